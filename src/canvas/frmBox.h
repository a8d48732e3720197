// The box settings dialog: a box's text, comment, frame style and text position, each shown as
// the box has it. It keeps the box it was opened for, following it when a cut moves it into
// another slot.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuviver {

class FigureModel;
struct BoxRec;

class frmBox : public QWidget {
  Q_OBJECT

 public:
  // Edits Boxes(index); written is told of the box 設定 has written and its record before, to
  // show it anew. Modeless, closed for good by either button.
  frmBox(FigureModel& model, int16_t index,
         std::function<void(int16_t index, const BoxRec& before)> written,
         QWidget* parent = nullptr);

  QLabel* lblComment;
  QLineEdit* txtComment;
  QLabel* lblStyle;
  QComboBox* cmbStyle;
  QLabel* Label1;
  QLineEdit* txtText;
  QLabel* lblPosition;
  // The nine text places, indexed by position code and laid out as the places they stand for.
  std::array<QLabel*, 9> picPosition{};
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The box being edited; 0 once it is gone.
  int16_t boxIndex() const { return index_; }

  void picPosition_Click(int Index);
  void cmdOK_Click();
  void cmdCancel_Click();

  // Box k was cut and box last moved into its slot.
  void boxCut(int16_t k, int16_t last);
  // The figure was cleared or replaced.
  void figureCleared() { index_ = 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void paintCell(int index, bool chosen);

  FigureModel& model_;
  int16_t index_;
  // The text place marked in the grid, which 設定 stores: the box's own until one is chosen.
  int16_t position_;
  std::function<void(int16_t, const BoxRec&)> written_;
};

}  // namespace zuviver
