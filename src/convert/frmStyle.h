// The conversion dialog: document class, figure style, width and caption, then the conversion.
#pragma once

#include <QWidget>
#include <functional>

#include "FigureModel.h"
#include "TextMeasure.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuviver {

class frmStyle : public QWidget {
  Q_OBJECT

 public:
  // Modeless and closed for good by either button. openFileDialog goes to the TeX window.
  frmStyle(FigureModel& model, const TextMeasure& measure, std::function<void()> openFileDialog,
           QWidget* parent = nullptr);

  const FigureModel& model() const { return model_; }

  QLabel* Label1;
  QFrame* frmPreamble;
  QRadioButton* OptClassLatex2e;
  QRadioButton* OptClassLatex;
  QRadioButton* OptClassNone;
  QLabel* lblStyle;
  QComboBox* cmbFigStyle;
  QLabel* lblFWidth;
  QLineEdit* txtFigWidth;
  QLabel* lblComment;
  QLineEdit* txtCaption;
  QPushButton* cmdConvert;
  QPushButton* cmdCancel;

  void cmdConvert_Click();
  void cmdCancel_Click();
  void txtFigWidth_Change();
  void txtCaption_Change();

 private:
  void Form_Load();
  // The combo box's list index: the item its text names, -1 for a typed text that names none.
  int cmbFigStyleListIndex() const;
  int16_t selectedDocumentClass() const;

  FigureModel& model_;
  const TextMeasure& measure_;
  std::function<void()> openFileDialog_;
};

// The open conversion dialog of this figure, or null.
frmStyle* findStyleDialog(const FigureModel& model);

}  // namespace zuviver
