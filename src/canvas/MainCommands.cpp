// The main window's menu commands and the file items they switch.
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "ConversionDialog.h"
#include "DialogTwips.h"
#include "EditHistory.h"
#include "ElementDisplay.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"
#include "GroupSelection.h"
#include "MessageBox.h"
#include "WindowSize.h"
#include "frmAbout.h"
#include "frmGrid.h"
#include "frmMain.h"
#include "frmStyle.h"
#include "frmTex.h"
#include "frmTool.h"

namespace zuviver {

void frmMain::setFileMenusEnabled(bool enabled) {
  for (QAction* item : {mnuClose, mnuSave, mnuAltSave, mnuTex, mnuPrint}) item->setEnabled(enabled);
}

void frmMain::DisableFileMenus() {
  setFileMenusEnabled(false);
}
void frmMain::EnableFileMenus() {
  setFileMenusEnabled(true);
}

bool frmMain::confirmDiscard() {
  if (!model_.Modified) return true;
  // Return keeps the work: losing it takes a deliberate choice.
  const int answer = MsgBox(tr("編集内容を破棄していいですか？"), MsgButtons::SaveDiscardCancel,
                            tr("確認"), this, MsgCancel);
  if (answer == MsgSave) return saveBeforeLeaving();
  return answer == MsgOK;
}

bool frmMain::saveBeforeLeaving() {
  if (!figureFile_.isEmpty()) return saveInPlace();
  // A figure without a file is named in the file dialog, waited for here.
  CloseFileDialog();
  proposeFigureName();
  model_.FileDialogMode = 2;
  model_.FileDialogKind = 0;
  QPointer<frmFIO> dialog = new frmFIO(model_, *this, workDirPlaces, this);
  dialog->exec();
  return !model_.Modified;
}

bool frmMain::saveInPlace() {
  if (!SaveFigure(figureFile_)) return false;
  model_.CurrentFileName = QFileInfo(figureFile_).fileName().toStdString();
  return true;
}

void frmMain::proposeFigureName() {
  if (figureFile_.isEmpty()) {
    model_.CurrentFileName = untitledName_;
    return;
  }
  const QFileInfo file(figureFile_);
  model_.CurrentFileName = file.fileName().toStdString();
  model_.WorkDir = QDir::toNativeSeparators(file.absolutePath()).toStdString();
}

void frmMain::closeSettingsDialog() {
  if (frmStyle* open = findStyleDialog(model_)) open->close();
}

// The elements are about to go with the canvas: so do the handles, a selection and Cut.
void frmMain::endSelection() {
  dropGroup(*this);
  for (int i = 0; i < 3; ++i) {
    controls.picSelect(i).setVisible(false);
    controls.picSelect(i).setEnabled(false);
  }
  model_.HandleOwnerKind = Kind::None;
  model_.HandleOwnerIndex = 0;
  mnuCut->setEnabled(false);
  model_.SelectedKind = Kind::None;
  model_.SelectedIndex = 0;
  ShowElementSize();
}

void frmMain::leaveFigure() {
  abandonDrawing();
  endSelection();
  if (frmBox_) frmBox_->figureCleared();
  // They show and would save or change the figure that is going.
  closeSettingsDialog();
  if (frmTex* tex = findTexWindow(model_)) tex->close();
}

void frmMain::mnuNew_Click() {
  if (!confirmDiscard()) return;
  CloseFileDialog();
  leaveFigure();
  ClearCanvas(model_, controls);
  history_->forget();
  forgetFigureFile();
  showToolPalette();
  model_.FileDialogMode = 0;
  model_.FileDialogKind = 0;
  model_.CurrentFileName = "Newfile";
  untitledName_ = model_.CurrentFileName;
  setWindowTitle(QStringLiteral("Newfile") + QStringLiteral(".fig"));
  DisableFileMenus();
}

void frmMain::mnuOpen_Click() {
  if (!confirmDiscard()) return;
  CloseFileDialog();
  model_.FileDialogMode = 1;
  model_.FileDialogKind = 0;
  showFileDialog();
}

void frmMain::mnuClose_Click() {
  if (!confirmDiscard()) return;
  CloseFileDialog();
  leaveFigure();
  ClearCanvas(model_, controls);
  history_->forget();
  forgetFigureFile();
  untitledName_ = "Newfile";
  setWindowTitle(QString::fromUtf8(StartCaption));
  DisableFileMenus();
}

// A figure that has a file is saved over it at once; one without is named in the file dialog.
void frmMain::mnuSave_Click() {
  if (!figureFile_.isEmpty()) {
    saveInPlace();
    return;
  }
  proposeFigureName();
  model_.FileDialogMode = 2;
  model_.FileDialogKind = 0;
  showFileDialog();
}

void frmMain::mnuAltSave_Click() {
  proposeFigureName();
  model_.FileDialogMode = 3;
  model_.FileDialogKind = 0;
  showFileDialog();
}

void frmMain::mnuTex_Click() {
  if (model_.elementCount() == 0) {
    MsgBox(tr("図形がありません"), MsgButtons::OK, {}, this);
    return;
  }
  ShowConversionDialog(
      model_, measure_,
      [this] {
        proposeFigureName();
        showFileDialog();
      },
      this,
      [this](uint64_t session, const FigureSettings& before) {
        history_->settingsChanged(session, before);
      });
}

// Quit goes the way of a close request, which asks before edits are lost.
void frmMain::mnuQuit_Click() {
  close();
}

void frmMain::DrawGrid() {
  setCursor(Qt::WaitCursor);
  gridZoom_ = surface->zoom();
  gridArea_ = canvasArea();
  zuviver::DrawGrid(model_, surface->drawing(), gridArea_,
                    {surface->twipsPerPixelX(), surface->twipsPerPixelY()}, gridZoom_);
  unsetCursor();
}

void frmMain::mnuGridSet_Click() {
  if (frmGrid_ && frmGrid_->isVisible()) {
    frmGrid_->raise();
    frmGrid_->activateWindow();
    return;
  }
  frmGrid_ = new frmGrid(
      model_, [this] { DrawGrid(); }, this);
  frmGrid_->show();
}

void frmMain::mnuGridShow_Click() {
  if (model_.GridVisible != 0) {
    surface->drawing().Cls();
    mnuGridShow->setChecked(false);
    model_.GridVisible = 0;
  } else {
    mnuGridShow->setChecked(true);
    model_.GridVisible = 1;
    DrawGrid();
  }
}

void frmMain::mnuGabsorb_Click() {
  model_.GridSnap = model_.GridSnap != 0 ? 0 : 1;
  mnuGabsorb->setChecked(model_.GridSnap != 0);
}

void frmMain::mnuMouse_Click() {
  model_.ShowMousePos = !model_.ShowMousePos;
  mnuMouse->setChecked(model_.ShowMousePos);
  if (!model_.ShowMousePos) setWindowTitle(QStringLiteral("DeZeZ Ivazeri Vodeve"));
  ShowElementSize();
}

void frmMain::mnuToolShow_Click() {
  if (frmTool_) {
    unloadToolPalette();
  } else {
    showToolPalette();
  }
}

void frmMain::showToolPalette() {
  if (!frmTool_) {
    frmTool_ = new frmTool(model_, *this);
    connect(frmTool_, &frmTool::unloaded, this, [this] { frmTool_ = nullptr; });
  }
  // A palette put on the screen before its main window is no tool window of it: the window
  // manager lets the main window cover it. Until then it waits for showEvent.
  if (isVisible()) frmTool_->show();
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The main window is mapped once this event has been handled; the palette follows it.
  QTimer::singleShot(0, this, [this] {
    takeStartSize();
    if (frmTool_ && !frmTool_->isVisible()) frmTool_->show();
  });
}

void frmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The window manager's frame is known once it has placed the window.
  takeStartSize();
}

void frmMain::takeStartSize() {
  if (!startSizePending_ || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  startSizePending_ = false;
  // No figure has been opened yet: the new one is as wide in millimetres as its canvas, once
  // the canvas has its size.
  startWidthPending_ = true;
  resize(twipsToPixels(StartWindowWidth) - frame.left() - frame.right(),
         twipsToPixels(StartWindowHeight) - frame.top() - frame.bottom());
}

void frmMain::unloadToolPalette() {
  if (frmTool_) frmTool_->close();
}

void frmMain::mnuHelpVersion_Click() {
  if (!frmAbout_ || !frmAbout_->isVisible()) {
    frmAbout_ = new frmAbout(this);
    frmAbout_->setAttribute(Qt::WA_DeleteOnClose);
  }
  frmAbout_->show();
  frmAbout_->raise();
  frmAbout_->activateWindow();
}

}  // namespace zuviver
