// The TeX source window. Saving writes TexLines, never the edited text: the file dialog does it.
#include "frmTex.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "DialogTwips.h"
#include "PictureCheck.h"

namespace zuviver {

// Each line gets CR LF after it, the last one too, and an empty vector gives an empty string;
// {"a", "b"} becomes "a\r\na\r\n" with "b" in place of the second "a", that is "a\r\nb\r\n".
QString texWindowText(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines)
    text += QString::fromStdString(line) + QStringLiteral("\r\n");
  return text;
}

// Members are initialised in their order in the class, and that order is relied on here: mnuSave
// through mnuClose need mnuFile, and lstProblems needs dckProblems, so moving these fields in the
// class would hand them uninitialised pointers.
frmTex::frmTex(FigureModel& model, std::function<void()> openFileDialog, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mnuFile(menuBar()->addMenu(tr("ファイル"))),
      mnuSave(mnuFile->addAction(tr("保存(&S)"))),
      mnuAltsave(mnuFile->addAction(tr("別名保存(&A)"))),
      sep0(mnuFile->addSeparator()),
      mnuClose(mnuFile->addAction(tr("閉じる(&Q)"))),
      txtTex(new QPlainTextEdit(this)),
      dckProblems(new QDockWidget(this)),
      lstProblems(new QListWidget(dckProblems)),
      model_(model),
      openFileDialog_(std::move(openFileDialog)) {
  // Closing, whether by the menu or the title bar, deletes the window, so a pointer that
  // ShowTexWindow returned must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("TeXソースファイル"));
  mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Ctrl+A is also the text box's select-all; eventFilter lets this shortcut win.
  mnuAltsave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  mnuClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QFont font(QString::fromUtf8(TexFontFamily));
  font.setPointSizeF(TexFontPoints);
  txtTex->setFont(font);
  txtTex->setLineWrapMode(QPlainTextEdit::NoWrap);
  // What is saved is the conversion's lines: typing here would only seem to change them.
  txtTex->setReadOnly(true);
  txtTex->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtTex->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The central widget covers the client area and follows every resize.
  setCentralWidget(txtTex);
  // Without this filter the ShortcutOverride events of the text box would never reach eventFilter,
  // and the text box would keep Ctrl+A.
  txtTex->installEventFilter(this);
  resize(twipsSize(5955, 3810));
  // What pLaTeX will make of the source, one problem a line, under it; hidden when there is none.
  dckProblems->setObjectName(QStringLiteral("dckProblems"));
  dckProblems->setWindowTitle(tr("組版での問題"));
  dckProblems->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dckProblems->setWidget(lstProblems);
  addDockWidget(Qt::BottomDockWidgetArea, dckProblems);
  // The dock stays hidden until ShowTexLines finds at least one problem.
  dckProblems->hide();

  connect(mnuSave, &QAction::triggered, this, &frmTex::mnuSave_Click);
  connect(mnuAltsave, &QAction::triggered, this, &frmTex::mnuAltsave_Click);
  connect(mnuClose, &QAction::triggered, this, &frmTex::mnuClose_Click);
}

void frmTex::ShowTexLines() {
  txtTex->setPlainText(texWindowText(model_.TexLines));
  // The list is cleared first so that refilling an open window does not pile up the problems of
  // earlier conversions.
  lstProblems->clear();
  for (const TexProblem& problem : checkTexPicture(model_)) {
    lstProblems->addItem(QString::fromStdString(describeTexProblem(model_, problem)));
  }
  dckProblems->setVisible(lstProblems->count() > 0);
}

void frmTex::setFileDialogOpener(std::function<void()> openFileDialog) {
  openFileDialog_ = std::move(openFileDialog);
}

// Mode and kind (1, a TeX file) are written into the model before the opener runs, because the
// file dialog reads them from there; with no opener set, the fields still change and no dialog
// opens.
void frmTex::openFileDialogFor(int16_t mode) {
  model_.FileDialogMode = mode;
  model_.FileDialogKind = 1;
  if (openFileDialog_) openFileDialog_();
}

void frmTex::mnuSave_Click() {
  openFileDialogFor(2);
}

void frmTex::mnuAltsave_Click() {
  openFileDialogFor(3);
}

void frmTex::mnuClose_Click() {
  close();
}

// The text box would take Ctrl+A as select-all; the menu's shortcuts come first.
bool frmTex::eventFilter(QObject* watched, QEvent* event) {
  // Ignoring the override and returning true keeps the text box from claiming the key, so the
  // window's own shortcut fires; keys that match none of the three menu shortcuts go on to the
  // base class.
  if (watched == txtTex && event->type() == QEvent::ShortcutOverride) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* item : {mnuSave, mnuAltsave, mnuClose}) {
      if (item->shortcut() == pressed) {
        event->ignore();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

frmTex* findTexWindow(const FigureModel& model) {
  // Windows are matched by the model's address, and only visible ones count, so a hidden window of
  // the same figure is passed over.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* tex = qobject_cast<frmTex*>(window);
    if (tex && tex->isVisible() && &tex->model() == &model) return tex;
  }
  return nullptr;
}

frmTex* ShowTexWindow(FigureModel& model, std::function<void()> openFileDialog, QWidget* parent) {
  frmTex* tex = findTexWindow(model);
  if (!tex) {
    tex = new frmTex(model, std::move(openFileDialog), parent);
    tex->ShowTexLines();
    tex->show();
    return tex;
  }
  // The latest caller's opener replaces the old one; parent only applies when a window is created,
  // so an existing window keeps its first parent.
  tex->setFileDialogOpener(std::move(openFileDialog));
  tex->ShowTexLines();
  tex->raise();
  tex->activateWindow();
  return tex;
}

}  // namespace zuviver
