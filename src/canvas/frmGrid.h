// The grid settings dialog: edits the spacing and style in the figure model as they are typed.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuviver {

class FigureModel;

// The number a text starts with: blanks ignored, "." as the decimal point, an optional
// exponent; 0 when the text does not start with a number.
double leadingNumber(const QString& text);

class frmGrid : public QDialog {
  Q_OBJECT

 public:
  // drawGrid redraws the grid on the main window; OK calls it after a change while the grid
  // is shown.
  frmGrid(FigureModel& model, std::function<void()> drawGrid, QWidget* parent = nullptr);

  QLabel* lblGrid;
  QLineEdit* txtGrid;
  QLabel* lblGrid_Type;
  QComboBox* cmbGrid;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // Whether the spacing or the style was changed since the dialog opened.
  bool GridChanged = false;

  void Form_Load();
  void txtGrid_Change();
  void cmbGrid_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  FigureModel& model_;
  std::function<void()> drawGrid_;
  double spacingAtOpen_ = 0;  // given back when OK meets a spacing that makes no grid
};

}  // namespace zuviver
