// The tool palette: a floating strip of seven picture buttons that pick the drawing tool.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace zuviver {

class FigureModel;
class frmMain;

class frmTool : public QWidget {
  Q_OBJECT

 public:
  // Loads the palette beside the main window; it is not shown yet.
  frmTool(FigureModel& model, frmMain& main);

  std::array<QLabel*, 7> picTool{};

  void Form_Load();
  void Form_Unload();
  void picTool_Click(int Index);

 signals:
  // The palette was closed; it deletes itself.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FigureModel& model_;
  frmMain& main_;
};

}  // namespace zuviver
