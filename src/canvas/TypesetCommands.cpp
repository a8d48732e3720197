// Typesetting from the main window: the source from the figure and the remembered conversion
// choices, the preview window placed beside the canvas, and the PDF written whole or not at all.
#include "TypesetCommands.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>

#include "ConversionChoices.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "PictureSource.h"
#include "SafeFile.h"
#include "TexSource.h"
#include "frmMain.h"

namespace zuviver {

namespace {
// These are the values mnuPdf_Click puts into the model's FileDialogMode and FileDialogKind before
// it opens the file dialog.
constexpr int16_t ModeSaveAs = 3;
constexpr int16_t KindPdf = 2;
// The progress dialog shows only for a run that takes longer than this, ms.
constexpr int ProgressAfterMs = 400;
}  // namespace

// The object is parented to the main window, so it lives exactly as long as the window does. The
// PDF item goes into the file menu just before sep3.
TypesetCommands::TypesetCommands(frmMain& main) : QObject(&main), main_(main) {
  setObjectName(QStringLiteral("typesetCommands"));
  mnuPdf = new QAction(tr("PDFに書き出し"), &main);
  main.mnuFile->insertAction(main.sep3, mnuPdf);
  connect(mnuPdf, &QAction::triggered, this, &TypesetCommands::mnuPdf_Click);
  main.mnuShow->addSeparator();
  mnuPreview = main.mnuShow->addAction(tr("組版プレビュー"));
  mnuPreview->setShortcut(Qt::Key_F5);
  connect(mnuPreview, &QAction::triggered, this, &TypesetCommands::mnuPreview_Click);
}

Result<TypesetSource> TypesetCommands::typesetSource() {
  FigureModel& model = main_.model();
  // The empty figure and the figure width are checked first, so neither failure depends on the
  // stored conversion choices.
  if (model.elementCount() == 0)
    return Result<TypesetSource>::failure(tr("図形がありません").toStdString());
  if (!usableFigureWidth(model.FigureWidthMm)) {
    return Result<TypesetSource>::failure(
        tr("図の幅が 0 より大きく %1 mm 以下でないため組版できません。")
            .arg(MaxFigureWidthMm)
            .toStdString());
  }
  const ConversionChoices choices = loadConversionChoices();
  const TexEngine engine =
      engineFor(choices.uplatex ? TexClass::Uplatex : TexClass::None, choices.utf8 ? 1 : 0);
  std::vector<char32_t> unmappable;
  Result<std::string> picture = pictureSource(model, measure_, engine, choices.tight, unmappable);
  // When the picture source cannot be built, its error text becomes the failure reason unchanged.
  if (!picture) return Result<TypesetSource>::failure(picture.error());
  return Result<TypesetSource>::success({std::move(picture).value(), engine});
}

void TypesetCommands::figureChanged() {
  // preview_ is a QPointer, so it reads as null once the preview window has been destroyed, and
  // the call is then skipped.
  if (preview_) preview_->figureChanged();
}

void TypesetCommands::mnuPreview_Click() {
  // Only one preview exists at a time: asking again restores the open one from minimised and
  // brings it to the front.
  if (preview_) {
    preview_->showNormal();
    preview_->raise();
    preview_->activateWindow();
    return;
  }
  // The preview gets a callback rather than a source, so each time it typesets it reads the figure
  // and the choices as they are at that moment.
  preview_ = new frmPreview([this] { return typesetSource(); }, &main_);
  preview_->programs = programs;
  preview_->timeoutSeconds = timeoutSeconds;
  placeBeside(*preview_);
  preview_->show();
  preview_->refresh();
}

void TypesetCommands::placeBeside(QWidget& window) const {
  // As large as the canvas, right of the main window where the screen has room, else over its
  // right half.
  const QSize size = main_.surface->size();
  // The window is never smaller than 320 by 240, even when the canvas is smaller.
  window.resize(size.expandedTo(QSize(320, 240)));
  const QRect frame = main_.frameGeometry();
  const QScreen* screen = main_.screen();
  // When the main window has no screen, its own frame is taken as the room.
  const QRect room = screen ? screen->availableGeometry() : QRect(frame.topLeft(), frame.size());
  QPoint at(frame.right() + 1, frame.top());
  // Example: room 0 to 1919, frame right edge 1200, width 800. Then 1201 + 800 exceeds 1919, so x
  // becomes 1119, but never less than room.left().
  if (at.x() + window.width() > room.right()) {
    at.setX(std::max(room.left(), room.right() - window.width()));
  }
  window.move(at);
}

void TypesetCommands::mnuPdf_Click() {
  FigureModel& model = main_.model();
  if (model.elementCount() == 0) {
    MsgBox(tr("図形がありません"), MsgButtons::OK, {}, &main_);
    return;
  }
  // The dialog proposes the figure's own name and folder, with .pdf.
  if (const QString figure = main_.figureFile(); !figure.isEmpty()) {
    const QFileInfo file(figure);
    model.CurrentFileName = file.completeBaseName().toStdString();
    model.WorkDir = QDir::toNativeSeparators(file.absolutePath()).toStdString();
  }
  model.FileDialogMode = ModeSaveAs;
  model.FileDialogKind = KindPdf;
  // The dialog calls back through this object as its FileDialogClient, so its OK for a PDF arrives
  // in WritePdfFile.
  ShowFileDialog(model, *this, &main_, main_.workDirPlaces);
}

bool TypesetCommands::WritePdfFile(const QString& path) {
  Result<TypesetSource> source = typesetSource();
  if (!source) {
    MsgBox(QString::fromStdString(source.error()), MsgButtons::OK, {}, &main_);
    return false;
  }
  std::string pdf;
  // A PDF the preview already holds for this same source is reused, so the figure is not typeset a
  // second time.
  if (const std::string* shown = preview_ ? preview_->pdfOf(source.value()) : nullptr) {
    pdf = *shown;
  } else {
    const std::optional<TypesetResult> result = typesetWaiting(source.value());
    // An empty result means the user stopped the run, so no message is shown.
    if (!result) return false;
    if (result->outcome != TypesetOutcome::Done) {
      MsgBox(tr("PDFを作れませんでした。\n") + frmPreview::describe(*result, timeoutSeconds),
             MsgButtons::OK, {}, &main_);
      return false;
    }
    pdf = result->pdf;
  }
  const Status written =
      writeFileSafely(path, QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size())));
  if (!written) {
    MsgBox(tr("PDFファイルを保存できませんでした。\n") + QString::fromStdString(written.error()),
           MsgButtons::OK, {}, &main_);
    return false;
  }
  return true;
}

std::optional<TypesetResult> TypesetCommands::typesetWaiting(const TypesetSource& source) {
  // A nested event loop runs until the job's callback or the Cancel button quits it. The lambdas
  // capture locals by reference, which is why the function blocks here until one of them fires.
  BackgroundTypeset job;
  QEventLoop loop;
  std::optional<TypesetResult> result;
  job.start(source, programs, timeoutSeconds, [&](const TypesetSource&, const TypesetResult& done) {
    result = done;
    loop.quit();
  });
  // Both ends of the range are 0, which makes the dialog a busy indicator with no percentage.
  QProgressDialog progress(tr("組版中…"), tr("取消"), 0, 0, &main_);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(ProgressAfterMs);
  connect(&progress, &QProgressDialog::canceled, &loop, [&] {
    job.cancel();
    loop.quit();
  });
  // Setting a value starts the dialog's minimum-duration timer, so a run that finishes within 400
  // ms never shows the dialog.
  progress.setValue(0);
  loop.exec();
  return result;
}

// This and the following members pass the file dialog's other requests straight through to the
// main window.
bool TypesetCommands::LoadFigure(const QString& path) {
  return main_.LoadFigure(path);
}
bool TypesetCommands::SaveFigure(const QString& path) {
  return main_.SaveFigure(path);
}
bool TypesetCommands::WriteTexFile(const QString& path) {
  return main_.WriteTexFile(path);
}
void TypesetCommands::figureOpened() {
  main_.figureOpened();
}
QString TypesetCommands::figureFile() const {
  return main_.figureFile();
}

}  // namespace zuviver
