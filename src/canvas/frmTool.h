// The tool palette: a floating strip of seven picture buttons that pick the drawing tool, the
// tool in use shown pressed.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QToolButton>
#include <QWidget>
#include <array>

namespace zuviver {

class FigureModel;
class frmMain;

class frmTool : public QWidget {
  Q_OBJECT

 public:
  // Loads the palette; it is not shown yet, and first shows beside the main window.
  frmTool(FigureModel& model, frmMain& main);

  // Checkable buttons: the one of the tool in use is checked, none before a tool is picked.
  std::array<QToolButton*, 7> picTool{};

  void Form_Load();
  void Form_Unload();
  void picTool_Click(int Index);

 signals:
  // The palette was closed; it deletes itself.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showToolInUse(int index);
  void placeBesideMain();

  FigureModel& model_;
  frmMain& main_;
  bool placed_ = false;
};

// Where a palette of outer size palette goes on first showing (its frame's top left, in screen
// pixels): right of the main window's frame, else left of it, else below it, wherever the
// screen's available area holds it whole; else inside the canvas at its top right, clear of the
// title bar and the menus.
QPoint palettePlace(const QRect& mainFrame, const QRect& canvas, const QSize& palette,
                    const QRect& screen);

}  // namespace zuviver
