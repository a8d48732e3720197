// The main window's side of the file dialog: opening and saving figures and saving the TeX
// source, each checked before anything is replaced, with the user told of every failure.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include "Cp932.h"
#include "EditHistory.h"
#include "ElementDisplay.h"
#include "FigureFile.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "TexFile.h"
#include "TexRead.h"
#include "TexSource.h"
#include "WindowSize.h"
#include "WorkDir.h"
#include "frmFIO.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// "U+1F600 (😀)（キャプション）" lines for the code page 932 question.
QString listUnmappable(const std::vector<UnmappableChar>& chars) {
  QString list;
  const size_t shown = std::min<size_t>(chars.size(), 10);
  for (size_t i = 0; i < shown; ++i) {
    list += QString::fromStdString("  " + describeCharacter(chars[i].character) + "（" +
                                   chars[i].where + "）\n");
  }
  if (chars.size() > shown) list += frmMain::tr("  ほか %1 文字\n").arg(chars.size() - shown);
  return list;
}

}  // namespace

bool frmMain::askToWriteUnmappable(const std::vector<UnmappableChar>& chars) {
  if (chars.empty()) return true;
  const QString text = tr("次の文字は Shift_JIS で表せないため、「?」に置き換えて保存します。\n") +
                       listUnmappable(chars) + tr("保存していいですか？");
  return MsgBox(text, MsgButtons::OKCancel, tr("保存の確認"), this) == MsgOK;
}

// Sizes are outer sizes, window frame included, as figure files keep them, measured and set
// alike even while the window manager has not yet framed the window.
double frmMain::Width() const {
  return OuterSize::sizeOf(*this).width() * surface->twipsPerPixelX();
}
double frmMain::Height() const {
  return OuterSize::sizeOf(*this).height() * surface->twipsPerPixelY();
}

void frmMain::setWidth(double twips) {
  startSizePending_ = startWidthPending_ = false;
  OuterSize::of(*this).setWidth(int(std::lround(twips / surface->twipsPerPixelX())));
}
void frmMain::setHeight(double twips) {
  startSizePending_ = false;
  OuterSize::of(*this).setHeight(int(std::lround(twips / surface->twipsPerPixelY())));
}

bool frmMain::LoadFigure(const QString& path) {
  // The whole file is read and checked before the figure in memory is touched.
  Result<LoadedFigure> loaded = readFigureFile(path);
  if (!loaded) {
    MsgBox(tr("図形ファイルを読み込めませんでした。\n") + QString::fromStdString(loaded.error()),
           MsgButtons::OK, {}, this);
    return false;
  }
  const FigHeader header = loaded.value().header;
  leaveFigure();
  ClearCanvas(model_, controls);
  applyLoadedFigure(model_, std::move(loaded).value());

  // The stored size as long as the screen holds it; the figure itself is as the file has it.
  const QSizeF room = screen() ? QSizeF(screen()->availableGeometry().size()) : QSizeF();
  setWidth(heldWindowSide(header.WindowWidth, StartWindowWidth, LeastWindowWidth,
                          room.width() * surface->twipsPerPixelX()));
  setHeight(heldWindowSide(header.WindowHeight, StartWindowHeight, LeastWindowHeight,
                           room.height() * surface->twipsPerPixelY()));

  showLoadedFigure();
  rememberFigureFile(path);
  return true;
}

void frmMain::showLoadedFigure() {
  for (int n = 1; n <= model_.LineCount; ++n) ShowLine(model_, controls, n);
  for (int n = 1; n <= model_.VectorCount; ++n) ShowVector(model_, controls, n);
  for (int n = 1; n <= model_.CircleCount; ++n) ShowCircle(model_, controls, n);
  for (int n = 1; n <= model_.TextCount; ++n) ShowText(model_, controls, n);
  for (int n = 1; n <= model_.BoxCount; ++n) ShowBox(model_, controls, n);

  // The grid follows the file: its visibility, and its spacing and style even when the window
  // keeps its size.
  if (model_.GridVisible == 0) {
    surface->drawing().Cls();
    mnuGridShow->setChecked(false);
  } else {
    mnuGridShow->setChecked(true);
    DrawGrid();
  }
  mnuGabsorb->setChecked(model_.GridSnap != 0);
  // As opened, the figure is the file's own, with nothing to undo.
  history_->clear();
}

bool frmMain::LoadTexSource(const QString& path) {
  const QFileInfo info(path);
  Result<TexReading> read = readTexFileAt(QFile::encodeName(info.absoluteFilePath()).toStdString(),
                                          path.toStdString(), measure_);
  if (!read) {
    MsgBox(tr("TeXソースを読み込めませんでした。\n") + QString::fromStdString(read.error()),
           MsgButtons::OK, {}, this);
    return false;
  }
  TexReading reading = std::move(read).value();
  leaveFigure();
  ClearCanvas(model_, controls);
  applyLoadedFigure(model_, std::move(reading.figure));
  // The window keeps its size, as for a new figure.
  showLoadedFigure();
  // A figure without a file of its own: Save asks for one, proposing the source's name, and never
  // writes over the source.
  forgetFigureFile();
  untitledName_ = stripFileKind(info.fileName().toStdString());
  model_.CurrentFileName = untitledName_;
  model_.WorkDir = QDir::toNativeSeparators(info.absolutePath()).toStdString();
  setWindowTitle(tr("%1 (TeXソースから)").arg(info.fileName()));
  showToolPalette();
  EnableFileMenus();
  if (!reading.skipped.empty()) reportSkippedLines(reading.skipped);
  return true;
}

void frmMain::reportSkippedLines(const std::vector<SkippedLine>& skipped) {
  QString list;
  const size_t shown = std::min<size_t>(skipped.size(), 20);
  for (size_t i = 0; i < shown; ++i) {
    list += tr("  %1 行目: %2\n")
                .arg(skipped[i].number)
                .arg(QString::fromStdString(printableLine(skipped[i].text)));
  }
  if (skipped.size() > shown) list += tr("  ほか %1 行\n").arg(skipped.size() - shown);
  MsgBox(tr("TeXソースの次の行は読めないため、読み飛ばしました。\n") + list, MsgButtons::OK, {},
         this);
}

void frmMain::rememberFigureFile(const QString& path) {
  figureFile_ = QFileInfo(path).absoluteFilePath();
  figureStamp_ = fileStampOf(QFile::encodeName(figureFile_).toStdString());
}

void frmMain::forgetFigureFile() {
  figureFile_.clear();
  figureStamp_.reset();
}

bool frmMain::askIfChangedOnDisk(const QString& path) {
  if (figureFile_.isEmpty() || QFileInfo(path).absoluteFilePath() != figureFile_) return true;
  const std::optional<FileStamp> now = fileStampOf(QFile::encodeName(figureFile_).toStdString());
  // Gone or untouched: nothing of another program's would be lost.
  if (!now || now == figureStamp_) return true;
  return MsgBox(tr("ほかのプログラムがこのファイルを変更しています。\n%1\n"
                   "上書きしますか？")
                    .arg(QDir::toNativeSeparators(path)),
                MsgButtons::OKCancel, tr("上書き確認"), this, MsgCancel) == MsgOK;
}

bool frmMain::SaveFigure(const QString& path) {
  const FigureImage image =
      encodeFigure(model_, static_cast<float>(Width()), static_cast<float>(Height()));
  // A string cut to fit its field would lose the end of a text: nothing is written.
  if (!image.tooLong.empty()) {
    QString names;
    for (const std::string& where : image.tooLong)
      names += QStringLiteral("  ") + QString::fromStdString(where) + u'\n';
    MsgBox(
        tr("次の文字列は図形ファイルに収まらないため (65535 バイトまで)、保存しません。\n") + names,
        MsgButtons::OK, {}, this);
    return false;
  }
  if (!askIfChangedOnDisk(path)) return false;
  if (!writeAfterAsking(path, image.bytes, image.unmappable,
                        tr("図形ファイルを保存できませんでした。")))
    return false;
  history_->saved();
  rememberFigureFile(path);
  // The caption names the file the figure now lives in, after Save As too.
  setWindowTitle(QFileInfo(path).fileName());
  return true;
}

bool frmMain::WriteTexFile(const QString& path) {
  // In the encoding the lines were made for.
  const Cp932Bytes image = texFileImage(model_.TexLines, texInUtf8(model_));
  std::vector<UnmappableChar> chars;
  for (char32_t c : image.unmappable) chars.push_back({c, "TeXソース"});
  return writeAfterAsking(path, image.bytes, chars,
                          tr("TeXソースファイルを保存できませんでした。"));
}

bool frmMain::writeAfterAsking(const QString& path, const QByteArray& bytes,
                               const std::vector<UnmappableChar>& unmappable,
                               const QString& failure) {
  if (!askToWriteUnmappable(unmappable)) return false;
  const Status written = writeFileSafely(path, bytes);
  if (!written) {
    MsgBox(failure + "\n" + QString::fromStdString(written.error()), MsgButtons::OK, {}, this);
    return false;
  }
  return true;
}

void frmMain::figureOpened() {
  setWindowTitle(QString::fromStdString(model_.CurrentFileName) + QStringLiteral(".fig"));
  showToolPalette();
  EnableFileMenus();
}

void frmMain::showFileDialog() {
  ShowFileDialog(model_, *this, this, workDirPlaces);
}

bool frmMain::openFile(const QString& path) {
  const QFileInfo info(path);
  if (isTexSourceName(path)) return LoadTexSource(info.absoluteFilePath());
  if (!LoadFigure(info.absoluteFilePath())) return false;
  model_.CurrentFileName = stripFileKind(info.fileName().toStdString());
  // The dialog goes on in the file's folder, so that Save writes where the figure came from.
  model_.WorkDir = QDir::toNativeSeparators(info.absolutePath()).toStdString();
  figureOpened();
  return true;
}

}  // namespace zuviver
