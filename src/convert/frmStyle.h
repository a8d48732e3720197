// The conversion dialog: document class, figure style, width and caption, then the conversion.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "FigureModel.h"
#include "TextMeasure.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuviver {

// The conversion settings a figure file keeps: part of the figure, changed as a whole.
struct FigureSettings {
  int16_t FigureStyle = 0;
  double FigureWidthMm = 0;
  std::string Caption;
  bool operator==(const FigureSettings&) const = default;
};
FigureSettings figureSettingsOf(const FigureModel& model);
void applyFigureSettings(FigureModel& model, const FigureSettings& settings);

// Told after the dialog has changed the figure's settings, with what they were before the change;
// session is the same for every change one showing of the dialog makes.
using FigureSettingsChanged = std::function<void(uint64_t session, const FigureSettings& before)>;

class frmStyle : public QWidget {
  Q_OBJECT

 public:
  // Modeless and closed for good by either button. openFileDialog goes to the TeX window.
  frmStyle(FigureModel& model, const TextMeasure& measure, std::function<void()> openFileDialog,
           QWidget* parent = nullptr, FigureSettingsChanged settingsChanged = {});

  const FigureModel& model() const { return model_; }

  QLabel* Label1;
  QFrame* frmPreamble;
  QRadioButton* OptClassLatex2e;
  QRadioButton* OptClassLatex;
  QRadioButton* OptClassNone;
  QRadioButton* OptClassUplatex;
  QLabel* lblStyle;
  QComboBox* cmbFigStyle;
  QLabel* lblFWidth;
  QLineEdit* txtFigWidth;
  QLabel* lblComment;
  QLineEdit* txtCaption;
  QLabel* lblEncoding;
  QComboBox* cmbEncoding;  // Shift_JIS, UTF-8
  QCheckBox* chkTight;     // the picture's extent from the elements alone
  QPushButton* cmdConvert;
  QPushButton* cmdCancel;

  void cmdConvert_Click();
  void cmdCancel_Click();
  void txtFigWidth_Change();
  void txtCaption_Change();
  void OptClassUplatex_Toggled(bool on);

 private:
  void Form_Load();
  // The combo box's list index: the item its text names, -1 for a typed text that names none.
  int cmbFigStyleListIndex() const;
  int16_t selectedDocumentClass() const;
  // Reports a change of the figure's settings made since they were last reported.
  void reportSettings();

  FigureModel& model_;
  const TextMeasure& measure_;
  std::function<void()> openFileDialog_;
  FigureSettingsChanged settingsChanged_;
  FigureSettings reported_;
  uint64_t session_;
  bool loading_ = true;
  int encodingChosen_ = 0;  // the encoding shown before upLaTeX, which is UTF-8 alone, was chosen
};

// The open conversion dialog of this figure, or null.
frmStyle* findStyleDialog(const FigureModel& model);

}  // namespace zuviver
