// The file dialog frmFIO and the single instance the file commands share.
#include "frmFIO.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "DialogTwips.h"
#include "FigureFile.h"
#include "FigureModel.h"
#include "FileLists.h"
#include "MessageBox.h"

namespace zuviver {

namespace {
constexpr int16_t ModeOpen = 1;
constexpr int16_t ModeSave = 2;
constexpr int16_t ModeSaveAs = 3;
constexpr int16_t KindTex = 1;
constexpr int16_t KindPdf = 2;

// The extension a saved file of a kind gets.
QString savedExtension(int16_t kind) {
  return kind == KindTex   ? QStringLiteral(".tex")
         : kind == KindPdf ? QStringLiteral(".pdf")
                           : QStringLiteral(".fig");
}

constexpr int KindChoiceTex = 1;

// A pattern or an empty box names no file.
bool namesFile(const QString& text) {
  return !text.trimmed().isEmpty() && !text.contains(u'*') && !text.contains(u'?');
}

// The hourglass while a figure loads, restored however the load ends.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
}  // namespace

frmFIO::frmFIO(FigureModel& model, FileDialogClient& client, WorkDirPlaces places, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblFname(new QLabel(tr("ファイル名"), this)),
      txtFname(new QLineEdit(QStringLiteral("*.fig"), this)),
      flsFlist(new FileListBox(this)),
      dirDlist(new DirListBox(this)),
      drvDrive(new DriveListBox(this)),
      cmdAllRight(new QPushButton(tr("了解"), this)),
      cmdCancel(new QPushButton(tr("取消"), this)),
      lblKind(new QLabel(tr("種類"), this)),
      cmbKind(new QComboBox(this)),
      model_(model),
      client_(&client),
      places_(std::move(places)) {
  setWindowTitle(tr("ファイル入出力"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  systemFont.setPointSizeF(13.5);
  cmbKind->addItems({tr("図形"), tr("TeXソース")});
  for (QWidget* w : {static_cast<QWidget*>(lblFname), static_cast<QWidget*>(cmdAllRight),
                     static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(lblKind)}) {
    w->setFont(systemFont);
  }

  // Outer size 6270 x 3810 less the frame and title bar, at least; larger, the lists grow.
  setMinimumSize(twipsSize(6150, 3630));
  resize(minimumSize());
  placeControls();
  cmdAllRight->setDefault(true);
  cmdCancel->setAutoDefault(false);

  connect(txtFname, &QLineEdit::textChanged, this, &frmFIO::txtFname_Change);
  connect(flsFlist, &QListWidget::itemSelectionChanged, this, &frmFIO::flsFlist_Click);
  connect(flsFlist, &QListWidget::itemDoubleClicked, this, &frmFIO::flsFlist_DblClick);
  connect(drvDrive, &QComboBox::activated, this, &frmFIO::drvDrive_Change);
  connect(dirDlist, &DirListBox::Change, this, &frmFIO::dirDlist_Change);
  connect(dirDlist, &DirListBox::refused, this, [this](const QString& path) {
    MsgBox(tr("フォルダ「%1」を開けません。").arg(QDir::toNativeSeparators(path)), MsgButtons::OK,
           {}, this);
  });
  connect(cmdAllRight, &QPushButton::clicked, this, &frmFIO::cmdAllRight_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFIO::cmdCancel_Click);
  connect(cmbKind, &QComboBox::activated, this, &frmFIO::cmbKind_Click);

  Form_Load();
}

void frmFIO::placeControls() {
  // What the window has beyond its least size goes to the two lists, half the width to each.
  const QSize extra = size() - minimumSize();
  const int wide = std::max(0, extra.width()) / 2, tall = std::max(0, extra.height());
  const int right = std::max(0, extra.width()) - wide;
  lblFname->setGeometry(twipsRect(135, 360, 1365, 315));
  txtFname->setGeometry(twipsRect(135, 720, 2775, 405).adjusted(0, 0, wide, 0));
  flsFlist->setGeometry(twipsRect(210, 1365, 2775, 2190).adjusted(0, 0, wide, tall));
  drvDrive->setGeometry(twipsRect(3360, 1470, 2775, 390).adjusted(wide, 0, wide + right, 0));
  dirDlist->setGeometry(twipsRect(3360, 1995, 2775, 1530).adjusted(wide, 0, wide + right, tall));
  cmdAllRight->setGeometry(twipsRect(4725, 240, 1335, 495).translated(wide + right, 0));
  cmdCancel->setGeometry(twipsRect(4725, 855, 1335, 495).translated(wide + right, 0));
  // Between the name box and the buttons, above the drives.
  lblKind->setGeometry(twipsRect(3360, 360, 1245, 315).translated(wide, 0));
  cmbKind->setGeometry(
      twipsRect(3360, 720, 1245, 405).translated(wide, 0).adjusted(0, 0, right, 0));
}

void frmFIO::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeControls();
}

void frmFIO::Form_Load() {
  model_.CurrentFileName = stripFileKind(model_.CurrentFileName);

  // A remembered folder that has gone away shows the program's folder instead.
  const QString folder = usableWorkDir(model_, places_);
  model_.WorkDir = folder.toStdString();
  drvDrive->showDriveOf(folder);
  dirDlist->setPath(folder);
  flsFlist->setPath(dirDlist->Path());

  ReadMode();
}

void frmFIO::ReadMode() {
  mode_ = model_.FileDialogMode;
  kind_ = model_.FileDialogKind;
  proposedName_ = model_.CurrentFileName;
  // Opening lists the kind chosen; saving, the kind saved.
  const QString extension = mode_ != ModeOpen                          ? savedExtension(kind_)
                            : cmbKind->currentIndex() == KindChoiceTex ? QStringLiteral(".tex")
                                                                       : QStringLiteral(".fig");
  const QString pattern = u'*' + extension;
  // Saving proposes the name, under either command; opening shows the pattern.
  const QString name = mode_ == ModeSave || mode_ == ModeSaveAs
                           ? QString::fromStdString(model_.CurrentFileName) + extension
                           : pattern;
  if (txtFname->text() != name) txtFname->setText(name);
  flsFlist->setPattern(pattern);
  lblKind->setVisible(mode_ == ModeOpen);
  cmbKind->setVisible(mode_ == ModeOpen);
}

void frmFIO::cmbKind_Click() {
  // A name typed or picked stays; the pattern shown follows the kind.
  const QString name = txtFname->text();
  const bool pattern = !namesFile(name);
  ReadMode();
  if (!pattern) txtFname->setText(name);
}

void frmFIO::Reopen(FileDialogClient& client) {
  client_ = &client;
  model_.CurrentFileName = stripFileKind(model_.CurrentFileName);
  ReadMode();
  raise();
  activateWindow();
}

void frmFIO::txtFname_Change() {
  // The pattern the dialog puts in the box is no name; the last real one is kept.
  const QString text = txtFname->text();
  if (namesFile(text)) model_.CurrentFileName = text.toStdString();
}

void frmFIO::flsFlist_Click() {
  const QList<QListWidgetItem*> chosen = flsFlist->selectedItems();
  if (!chosen.isEmpty()) txtFname->setText(chosen.front()->text());
}

void frmFIO::drvDrive_Change() {
  const QString root = drvDrive->Drive();
  if (!DirListBox::canShow(root)) {
    MsgBox(tr("ドライブ「%1」を読めません。").arg(QDir::toNativeSeparators(root)), MsgButtons::OK,
           {}, this);
    drvDrive->showDriveOf(dirDlist->Path());
    return;
  }
  QDir::setCurrent(root);
  dirDlist->setPath(root);
}

void frmFIO::dirDlist_Change() {
  const QString folder = dirDlist->Path();
  QDir::setCurrent(folder);
  flsFlist->setPath(folder);
  drvDrive->showDriveOf(folder);
  model_.WorkDir = folder.toStdString();
  WriteWorkDir(model_, QString::fromUtf8(WorkDirFileName), places_);
}

void frmFIO::cmdAllRight_Click() {
  if (mode_ != ModeOpen && mode_ != ModeSave && mode_ != ModeSaveAs) {
    close();
    return;
  }
  QString name = txtFname->text();
  // A name saved without an extension gets the one its kind is listed by; one with an extension
  // is used as typed.
  if (mode_ != ModeOpen && namesFile(name) && QFileInfo(name).suffix().isEmpty() &&
      !QFileInfo(QDir(flsFlist->Path()).filePath(name)).isDir()) {
    name += savedExtension(kind_);
    const QSignalBlocker quiet(txtFname);
    txtFname->setText(name);
  }
  const QString path = QDir(flsFlist->Path()).filePath(name);
  // A folder's name, or a path to one, goes to that folder, as file dialogs do.
  if (namesFile(name) && QFileInfo(path).isDir()) {
    openFolder(path);
    return;
  }
  if (!acceptName(name, path)) return;
  if (mode_ == ModeOpen) {
    openFigure(path);
  } else {
    saveFile(path);
  }
}

void frmFIO::openFolder(const QString& path) {
  if (!DirListBox::canShow(path)) {
    MsgBox(tr("フォルダ「%1」を開けません。").arg(QDir::toNativeSeparators(path)), MsgButtons::OK,
           {}, this);
    return;
  }
  dirDlist->setPath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  // The box goes back to what the dialog proposed, so that the folder's name is not taken for a
  // file's.
  model_.CurrentFileName = proposedName_;
  ReadMode();
}

void frmFIO::flsFlist_DblClick() {
  flsFlist_Click();
  cmdAllRight_Click();
}

void frmFIO::cmdCancel_Click() {
  close();
}

bool frmFIO::acceptName(const QString& name, const QString& path) {
  QString problem;
  if (!namesFile(name)) {
    problem = tr("ファイル名を入力するか、一覧から選んでください。");
  } else if (mode_ == ModeOpen && !QFileInfo(path).isFile()) {
    problem = tr("ファイル「%1」が見つかりません。").arg(QDir::toNativeSeparators(path));
  }
  if (problem.isEmpty()) return true;
  MsgBox(problem, MsgButtons::OK, {}, this);
  return false;
}

void frmFIO::openFigure(const QString& path) {
  const bool tex = cmbKind->currentIndex() == KindChoiceTex || isTexSourceName(path);
  bool loaded = false;
  {
    const WaitCursor hourglass;
    loaded = tex ? client_->LoadTexSource(path) : client_->LoadFigure(path);
  }
  if (!loaded) return;
  if (tex) {
    close();
    return;
  }
  model_.CurrentFileName = stripFileKind(QFileInfo(path).fileName().toStdString());
  client_->figureOpened();
  close();
}

bool frmFIO::holdsFigure(const QString& path) const {
  const QFileInfo target(path);
  if (!target.exists()) return false;
  const QString figure = client_->figureFile();
  if (!figure.isEmpty() && QFileInfo(figure).exists() &&
      target.canonicalFilePath() == QFileInfo(figure).canonicalFilePath()) {
    return true;
  }
  return readFigureFile(path).ok();
}

void frmFIO::saveFile(const QString& path) {
  if (kind_ == KindTex && holdsFigure(path)) {
    MsgBox(tr("「%1」は図形ファイルです。TeXソースで上書きすると図が失われるため、"
              "保存しません。別の名前を指定してください。")
               .arg(QFileInfo(path).fileName()),
           MsgButtons::OK, {}, this);
    return;
  }
  if (kind_ == KindPdf && holdsFigure(path)) {
    MsgBox(tr("「%1」は図形ファイルです。PDFで上書きすると図が失われるため、"
              "保存しません。別の名前を指定してください。")
               .arg(QFileInfo(path).fileName()),
           MsgButtons::OK, {}, this);
    return;
  }
  // Asked whenever the file is there, whatever the pattern shows.
  if (QFileInfo::exists(path) && MsgBox(tr("同名のファイルが存在します。上書きしていいですか？"),
                                        MsgButtons::OKCancel, tr("上書き確認"), this) != MsgOK) {
    return;
  }
  const bool saved = kind_ == KindTex   ? client_->WriteTexFile(path)
                     : kind_ == KindPdf ? client_->WritePdfFile(path)
                                        : client_->SaveFigure(path);
  if (!saved) return;
  model_.CurrentFileName = QFileInfo(path).fileName().toStdString();
  // A TeX source or a PDF is no copy of the figure: only saving the figure makes it safe to quit.
  if (kind_ != KindTex && kind_ != KindPdf) model_.Modified = false;
  close();
}

bool isTexSourceName(const QString& name) {
  return name.endsWith(QStringLiteral(".tex"), Qt::CaseInsensitive);
}

namespace {
frmFIO* openFileDialog() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* open = qobject_cast<frmFIO*>(window);
    if (open && open->isVisible()) return open;
  }
  return nullptr;
}
}  // namespace

void CloseFileDialog() {
  if (frmFIO* open = openFileDialog()) open->close();
}

frmFIO* ShowFileDialog(FigureModel& model, FileDialogClient& client, QWidget* parent,
                       const WorkDirPlaces& places) {
  if (frmFIO* open = openFileDialog()) {
    if (open->FileKind() == model.FileDialogKind) {
      open->Reopen(client);
      return open;
    }
    // The name box may hold a name typed for the other kind: this dialog starts afresh.
    open->close();
  }
  auto* dialog = new frmFIO(model, client, places, parent);
  dialog->show();
  return dialog;
}

}  // namespace zuviver
