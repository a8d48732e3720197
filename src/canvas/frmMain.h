// The main window: the drawing canvas with its grid and element controls, the menu bar and its
// commands, and the windows it opens (tool palette, grid settings, version information).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CanvasControls.h"
#include "LabelFont.h"
#include "Result.h"
#include "SafeWrite.h"
#include "SelectionSet.h"
#include "TextEntryBox.h"
#include "WorkDir.h"
#include "frmAbout.h"
#include "frmBox.h"
#include "frmFIO.h"
#include "frmGrid.h"
#include "frmTool.h"

class QMenu;
class QPainter;
class QPrinter;

class QScrollBar;

namespace zuviver {

class EditHistory;
class FigureModel;
class FormSurface;
class Gestures;
struct Pointer;
struct SkippedLine;
struct UnmappableChar;

// The caption at start and after Close.
inline constexpr const char* StartCaption = "Zuviver Uzevor adi VuViD";

class frmMain : public QMainWindow, public FileDialogClient {
  Q_OBJECT

 public:
  // Builds the window and runs its start-up (Form_Load); show() then draws the grid. The
  // remembered folder is kept in places.
  explicit frmMain(FigureModel& model, WorkDirPlaces places = WorkDirPlaces::standard());
  ~frmMain() override;

  QMenu* mnuFile;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuClose;
  QAction* sep1;
  QAction* mnuSave;
  QAction* mnuAltSave;
  QAction* sep2;
  QAction* mnuTex;
  QAction* sep3;
  QAction* mnuPrint;
  QAction* sep4;
  QAction* mnuQuit;
  QMenu* mnuEdit;
  QAction* mnuUndo;
  QAction* mnuRedo;
  QAction* sep5;
  QAction* mnuCut;
  QAction* mnuCopy;
  QAction* mnuPaste;
  QAction* mnuSelectAll;
  QMenu* mnuOption;
  QAction* mnuGridSet;
  QAction* mnuGridShow;
  QAction* mnuGabsorb;
  QMenu* mnuShow;
  QAction* mnuMouse;
  QAction* mnuSize;
  QAction* mnuToolShow;
  QAction* mnuZoomIn;
  QAction* mnuZoomOut;
  QAction* mnuZoomReset;
  QAction* mnuZoomFit;
  QMenu* mnuHelp;
  QAction* mnuHelpVersion;
  // Escape, which belongs to no menu.
  QAction* actEscape;

  // The canvas: background drawing and element controls, in twips.
  FormSurface* surface;
  CanvasControls controls;
  // The elements selected together, while there are two or more; the single selection is
  // SelectedKind and SelectedIndex.
  SelectionSet selection;
  // The in-place text entry box of the text tool.
  TextEntryBox* txtInput;

  FigureModel& model() { return model_; }
  const FigureModel& model() const { return model_; }

  // Inner size of the canvas, twips.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // Outer size of the window, frame included, twips.
  double Width() const;
  double Height() const;
  void setWidth(double twips);
  void setHeight(double twips);

  // Where the file dialog remembers its folder.
  WorkDirPlaces workDirPlaces;

  // The windows this one opened, while they are open.
  frmTool* toolPalette() const { return frmTool_; }
  frmGrid* gridDialog() const { return frmGrid_; }
  frmAbout* aboutDialog() const { return frmAbout_; }

  void Form_Load();
  void Form_Resize();
  // The canvas's mouse events: the drawing tools' gestures.
  void Form_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
  void Form_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
  void Form_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
  void txtInput_Change();
  void txtInput_LostFocus();

  // Dragging handles and selected texts.
  void picSelect_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
  void Form_DragOver(Control& Source, double X, double Y, int16_t State);
  void Form_DragDrop(Control& Source, double X, double Y);
  void lblText_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
  void lblText_DragOver(int16_t Index, Control& Source, double X, double Y, int16_t State);
  void lblText_DragDrop(int16_t Index, Control& Source, double X, double Y);
  // A box's text area takes no drops: a handle let go there puts its element back.
  void picBox_DragDrop(int16_t Index, Control& Source, double X, double Y);
  // Shift + press on a box's text area picks it, and a press on a selected group drags it.
  void picBox_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
  void picBox_DragOver(int16_t Index, Control& Source, double X, double Y, int16_t State);

  // Selecting texts and boxes by their own controls, and the box dialog.
  void lblText_Click(int16_t Index);
  void lblText_DblClick(int16_t Index);
  void picBox_Click(int16_t Index);
  void picBox_DblClick(int16_t Index);
  frmBox* boxDialog() const { return frmBox_; }
  // Box k was cut and box last moved into its slot: an open box dialog follows its box.
  void boxCut(int16_t k, int16_t last);

  void mnuCut_Click();
  void mnuUndo_Click();
  void mnuRedo_Click();
  void mnuCopy_Click();
  void mnuPaste_Click();
  void mnuSelectAll_Click();
  // An arrow key: the selection moves by (dx, dy) grid steps, or by 15 twips each when fine or
  // when the grid does not snap; one step of the history.
  void nudgeSelection(int dx, int dy, bool fine);
  // Escape: a drawing steps back as with the right button, a drag is given up, and a selection
  // made with the select tool is dropped.
  void escapePressed();

  // Every change made to the figure, for undo and redo.
  EditHistory& history() { return *history_; }
  // The tools' gestures and the drags of handles, texts and groups.
  Gestures& gestures() { return *gestures_; }
  // Boxes were added, removed or renumbered by undo or redo: an open box dialog lets its box go.
  void boxSlotsChanged();

  // The pointer at (X, Y) with its working point, snapped when the grid snaps.
  Pointer pointerAt(double X, double Y) const;

  // Drops a drawing that is not committed (and any drag): feedback and handles hidden, the tool
  // ready to start again. New, Open and Close do this before the canvas changes.
  void abandonDrawing();

  void DisableFileMenus();
  void EnableFileMenus();
  void ShowMousePosition(double x, double y);
  // Shows the selected element's size in the caption while 要素のサイズを表示 is checked.
  void ShowElementSize();
  void DrawGrid();

  // Asks whether edits may be discarded when there are any; true to go on.
  bool confirmDiscard();

  void mnuNew_Click();
  void mnuOpen_Click();
  void mnuClose_Click();
  void mnuSave_Click();
  void mnuAltSave_Click();
  void mnuTex_Click();
  void mnuPrint_Click();
  void mnuQuit_Click();
  void mnuGridSet_Click();
  void mnuGridShow_Click();
  void mnuGabsorb_Click();
  void mnuMouse_Click();
  void mnuSize_Click();
  void mnuToolShow_Click();
  // Zoom by a step about the view's centre, back to 100 %, or to show every element.
  void mnuZoomIn_Click();
  void mnuZoomOut_Click();
  void mnuZoomReset_Click();
  void mnuZoomFit_Click();
  // The view 全体表示 takes: the largest step that shows every element, centred on them; false
  // without elements.
  bool fitView(double& zoom, QPoint& scroll);
  // The part of the plane the canvas shows and the tools draw in, twips.
  QRectF canvasArea() const;
  // The figure's elements changed: the drawing area follows them.
  void figureChanged();
  void mnuHelpVersion_Click();

  // The file dialog's work: false when it failed or the user declined; the user has been told.
  bool LoadFigure(const QString& path) override;
  // Reads the figure out of a TeX source into an untitled figure, and says which lines it skipped.
  bool LoadTexSource(const QString& path) override;
  bool SaveFigure(const QString& path) override;
  bool WriteTexFile(const QString& path) override;
  void figureOpened() override;
  QString figureFile() const override { return figureFile_; }
  // Shows the file dialog for FileDialogMode and FileDialogKind as they stand.
  void showFileDialog();
  // Opens a figure named on the command line as Open would; false when it could not be read.
  bool openFile(const QString& path);

  // Opens the palette, loading it afresh when it was closed; closing unloads it.
  void showToolPalette();
  void unloadToolPalette();

  // Paints the canvas as the screen shows it into page, scaled to fit and keeping its shape.
  void renderCanvas(QPainter& painter, const QRectF& page);
  // The same onto printer's page; false when the printer cannot be written.
  bool printCanvas(QPrinter& printer);
  // The same into a PDF file titled with the figure's name, written whole or not at all.
  Status printPdf(const QString& file);
  // The figure's name, as printed documents are titled.
  QString documentName() const;
  // Where Print saves a PDF when there is no printer; empty to cancel. Asks with a file dialog.
  std::function<QString()> choosePdfFile;
  // The file that dialog proposes: the figure's name with .pdf, in the working folder.
  QString pdfProposal() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void buildMenus();
  void buildCanvas();
  // The view moved or zoomed: scroll bars, caption, handle sizes and grid follow it.
  void viewChanged();
  void updateDrawingArea();
  void syncScrollBars();
  // Once the window manager's frame is known, makes the start size the outer size (frame
  // included) unless a figure has set a size already.
  void takeStartSize();
  void wireCanvasEvents();
  void setFileMenusEnabled(bool enabled);
  // Shift + left press with the select tool on e's own control: e joins or leaves the selection.
  bool pickedWithShift(ElementRef e, int16_t Button, int16_t Shift);
  // A left press with the select tool on e, one of several selected: they are dragged by source.
  bool dragsGroup(ElementRef e, int16_t Button, Control& source, double X, double Y);
  void endSelection();
  // Gives up a drag in progress; a handle's element goes back to where it was.
  void endDrag();
  // Before undo, redo or paste: any drag and drawing go, and the selection with its looks.
  void endEditing();
  // Paste is enabled while the clipboard holds an element.
  void updatePaste();
  // The caption with the size of the selected element after the pointer position, if shown.
  void showCaption(const QString& position);
  // Before the canvas is cleared: the drawing, the selection and the box dialog's box go.
  void leaveFigure();
  // Shows the figure just read, with its grid, and starts its history afresh.
  void showLoadedFigure();
  // One message naming the lines of a TeX source that were not read.
  void reportSkippedLines(const std::vector<SkippedLine>& skipped);
  QString askPdfFile();
  // Asks whether characters without a Shift_JIS form may be saved as '?'; true when none.
  bool askToWriteUnmappable(const std::vector<UnmappableChar>& chars);
  // Writes bytes to path once the user has agreed to the '?'s; a failure is shown under failure.
  bool writeAfterAsking(const QString& path, const QByteArray& bytes,
                        const std::vector<UnmappableChar>& unmappable, const QString& failure);

  FigureModel& model_;
  LabelTextMeasure measure_;
  QPointer<frmTool> frmTool_;
  QPointer<frmGrid> frmGrid_;
  QPointer<frmAbout> frmAbout_;
  QPointer<frmBox> frmBox_;
  std::unique_ptr<Gestures> gestures_;
  std::unique_ptr<EditHistory> history_;
  bool showSize_ = false;
  // A Shift + press on a label or text area took its click.
  bool clickTaken_ = false;
  // The caption a size took the place of, given back when the size goes.
  QString sizeCovered_;
  bool sizeShown_ = false;
  // The pointer position last shown in the caption.
  QString lastPosition_;
  // The file the figure came from or last went to, as it was on disk then: a save over it asks
  // first when another program has changed it since.
  void rememberFigureFile(const QString& path);
  void forgetFigureFile();
  bool askIfChangedOnDisk(const QString& path);
  // Save for the discard question: in place, or through the file dialog, waited for; true once
  // the figure is saved.
  bool saveBeforeLeaving();
  bool saveInPlace();
  // A save's dialog proposes the figure's own name and folder, not the last name typed in
  // another dialog.
  void proposeFigureName();
  void closeSettingsDialog();
  // What a figure without a file is called: "Temp" at start, "Newfile" after New.
  std::string untitledName_ = "Temp";
  QScrollBar* hbar_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  // The elements' extent, found again after figureChanged; the drawing area for a view.
  const std::optional<QRectF>& elementsExtent() const;
  QRectF areaFor(const QRectF& view) const;
  mutable std::optional<QRectF> extent_;
  mutable bool extentKnown_ = false;
  double gridZoom_ = 1;  // the zoom the grid was last drawn at
  QRectF gridArea_;      // and the area it covers
  QString figureFile_;
  std::optional<FileStamp> figureStamp_;
  bool startSizePending_ = true;
  bool startWidthPending_ = false;
};

}  // namespace zuviver
