// The box settings dialog, laid out in twips.
#include "frmBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "DialogTwips.h"
#include "FigureModel.h"
#include "MessageBox.h"

namespace zuviver {

namespace {

// Twips: each cell is 300 wide and the cells start 420 apart, leaving 120 between them.
constexpr double CellSide = 300;
constexpr double CellColumns[3] = {630, 1050, 1470};
constexpr double CellRows[3] = {2310, 2730, 3150};
// Position codes by row and column: top left, top, top right; left, centre, right; bottom left,
// bottom, bottom right.
constexpr int CellCodes[3][3] = {{7, 8, 2}, {3, 1, 4}, {0, 5, 6}};

}  // namespace

// at() throws std::out_of_range when index is past the box table. WA_DeleteOnClose makes close()
// destroy the dialog, so nothing may use it after a button has closed it.
frmBox::frmBox(FigureModel& model, int16_t index,
               std::function<void(int16_t, const BoxRec&)> written, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model),
      index_(index),
      position_(model.Boxes.at(index).Position),
      written_(std::move(written)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("ボックスの設定"));
  setFont(systemDialogFont());
  // Outer size 5715 x 4230 less the frame and title bar.
  setFixedSize(twipsSize(5595, 4050));

  lblComment = placeTwips(new QLabel(tr("コメント"), this), 630, 210);
  txtComment = placeTwips(new QLineEdit(this), 1800, 105, 3375, 405);
  lblStyle = placeTwips(new QLabel(tr("スタイル"), this), 630, 735);
  cmbStyle = placeTwips(new QComboBox(this), 1785, 630, 2010, 390);
  Label1 = placeTwips(new QLabel(tr("テキスト"), this), 630, 1260);
  txtText = placeTwips(new QLineEdit(this), 1785, 1155, 3375, 405);
  lblPosition = placeTwips(new QLabel(tr("テキストの位置"), this), 105, 1785);
  // Cells are stored by the position code of their place, not in screen order: the centre cell,
  // row 1 column 1, is picPosition[1], and the top left is picPosition[7].
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      QLabel* cell =
          placeTwips(new QLabel(this), CellColumns[column], CellRows[row], CellSide, CellSide);
      cell->setFrameStyle(QFrame::Box | QFrame::Plain);
      cell->setAutoFillBackground(true);
      // The filter sends presses on each cell to eventFilter, since a QLabel has no click signal.
      cell->installEventFilter(this);
      picPosition[CellCodes[row][column]] = cell;
    }
  }
  cmdOK = placeTwips(new QPushButton(tr("設定"), this), 3360, 3360, 960, 540);
  cmdCancel = placeTwips(new QPushButton(tr("取消"), this), 4515, 3360, 960, 540);
  // The user may type into the style's field; a text that names no entry keeps the frame.
  cmbStyle->setEditable(true);
  // With NoInsert, text typed into the field is never added to the list.
  cmbStyle->setInsertPolicy(QComboBox::NoInsert);
  txtComment->setMaxLength(FigureStringChars);
  txtText->setMaxLength(FigureStringChars);

  connect(cmdOK, &QPushButton::clicked, this, &frmBox::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBox::cmdCancel_Click);
  Form_Load();
}

void frmBox::Form_Load() {
  cmbStyle->addItems({tr("実線の枠"), tr("点線の枠"), tr("枠なし")});
  const BoxRec& box = model_.Boxes.at(index_);
  // A Frame outside 0 to 2 selects no entry, so the field shows blank.
  cmbStyle->setCurrentIndex(box.Frame >= 0 && box.Frame <= 2 ? box.Frame : -1);
  txtComment->setText(QString::fromStdString(box.Comment));
  txtText->setText(QString::fromStdString(box.Text));
  // The box's own place is marked; a code of no place marks none until one is chosen.
  for (int i = 0; i < 9; ++i) paintCell(i, i == position_);
}

void frmBox::paintCell(int index, bool chosen) {
  QPalette p = picPosition[index]->palette();
  // Light grey marks the chosen place, as a selected text is marked.
  p.setColor(QPalette::Window, chosen ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
  picPosition[index]->setPalette(p);
}

void frmBox::picPosition_Click(int Index) {
  // Out-of-range codes and a click on the cell already chosen do nothing. The old cell is
  // unpainted only when it was a real code.
  if (Index < 0 || Index > 8 || Index == position_) return;
  if (position_ >= 0 && position_ <= 8) paintCell(position_, false);
  paintCell(Index, true);
  position_ = static_cast<int16_t>(Index);
}

void frmBox::cmdOK_Click() {
  // index_ is 0 once the box was cut or the figure cleared. The dialog then closes without writing
  // anything or calling written_.
  if (index_ < 1 || index_ > model_.BoxCount) {
    MsgBox(tr("このボックスはもう図にないため、設定は書き込みません。"), MsgButtons::OK, {}, this);
    close();
    return;
  }
  BoxRec& box = model_.Boxes[index_];
  // The copy is taken before any field is written, so written_ gets the record as it was.
  const BoxRec before = box;
  box.Text = txtText->text().toStdString();
  box.Comment = txtComment->text().toStdString();
  const int frame = comboListIndex(*cmbStyle);
  // A negative result leaves Frame as it was, which keeps the frame when the typed style names no
  // entry.
  if (frame >= 0) box.Frame = static_cast<int16_t>(frame);
  box.Position = position_;
  setCursor(Qt::WaitCursor);
  // The new record is already in the model when written_ runs.
  written_(index_, before);
  unsetCursor();
  close();
}

void frmBox::cmdCancel_Click() {
  close();
}

void frmBox::boxCut(int16_t k, int16_t last) {
  // The box's own cut wins over the move: cutting box 5 of 5 gives k = last = 5 and index 0.
  // Editing box 5 while box 2 is cut moves the dialog to slot 2.
  if (index_ == k) {
    index_ = 0;
  } else if (index_ == last) {
    index_ = k;
  }
}

bool frmBox::eventFilter(QObject* watched, QEvent* event) {
  // Only left presses are handled; a press on a cell is consumed, and everything else goes on to
  // QWidget.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const auto found = std::find(picPosition.begin(), picPosition.end(), watched);
    if (found != picPosition.end()) {
      // The offset in picPosition is the position code itself, since the array is indexed by code.
      picPosition_Click(static_cast<int>(found - picPosition.begin()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zuviver
