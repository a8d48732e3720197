// The grid settings dialog.
#include "frmGrid.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "DialogTwips.h"
#include "FigureModel.h"
#include "Grid.h"
#include "MessageBox.h"

namespace zuviver {

double leadingNumber(const QString& text) {
  // All blanks are removed, including inner ones, so "1 2" reads as 12.
  static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]"));
  // The pattern is anchored at the start and takes the longest numeric prefix: "3.", ".5" and
  // "-2e3" all match, while "abc" does not and gives 0.
  static const QRegularExpression number(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eEdD][+-]?[0-9]+)?"));
  QString compact = text;
  compact.remove(blanks);
  const QRegularExpressionMatch match = number.match(compact);
  if (!match.hasMatch()) return 0;
  QString digits = match.captured(0);
  digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
  return digits.toDouble();
}

namespace {

// Rounds to single precision; what single precision cannot hold becomes an infinity.
double toSingle(double value) {
  // 1e39 is beyond the float maximum and becomes +infinity. Smaller values are rounded to float,
  // so 0.1 becomes 0.100000001490116.
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<double>::infinity(), value);
  }
  return static_cast<float>(value);
}

// The spacing as the text box first shows it: rounded down to a whole number.
QString wholeSpacingText(double spacing) {
  // An infinity or NaN shows as "0". floor rounds toward minus infinity, so 12.7 shows "12" and
  // -0.5 shows "-1".
  if (!std::isfinite(spacing)) return QStringLiteral("0");
  return QString::number(std::floor(spacing), 'f', 0);
}

}  // namespace

frmGrid::frmGrid(FigureModel& model, std::function<void()> drawGrid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblGrid(new QLabel(tr("間隔"), this)),
      txtGrid(new QLineEdit(this)),
      lblGrid_Type(new QLabel(tr("種類"), this)),
      cmbGrid(new QComboBox(this)),
      cmdOK(new QPushButton(tr("実行"), this)),
      cmdCancel(new QPushButton(tr("取消"), this)),
      model_(model),
      drawGrid_(std::move(drawGrid)) {
  setWindowTitle(tr("グリッドの設定"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(13.5);
  setFont(font);

  // Outer size 4020 x 2100 less the frame and title bar.
  setFixedSize(twipsToPixels(3900), twipsToPixels(1920));
  lblGrid->move(twipsToPixels(210), twipsToPixels(210));
  txtGrid->setGeometry(twipsRect(1365, 105, 750, 405));
  lblGrid_Type->move(twipsToPixels(210), twipsToPixels(735));
  cmbGrid->setGeometry(twipsRect(1365, 630, 2325, 390));
  cmdOK->setGeometry(twipsRect(1785, 1365, 855, 435));
  cmdCancel->setGeometry(twipsRect(2835, 1365, 855, 435));
  lblGrid->adjustSize();
  lblGrid_Type->adjustSize();
  // Neither button becomes the default, so Enter in the text field presses neither.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  // Form_Load runs before the signals are connected, which is why it calls the handlers itself.
  Form_Load();
  connect(txtGrid, &QLineEdit::textChanged, this, &frmGrid::txtGrid_Change);
  connect(cmbGrid, &QComboBox::activated, this, &frmGrid::cmbGrid_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmGrid::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmGrid::cmdCancel_Click);
}

void frmGrid::Form_Load() {
  // Kept before the field is filled, because txtGrid_Change then rewrites GridSpacing from the
  // whole-number text: a spacing of 12.7 becomes 12 on opening.
  spacingAtOpen_ = model_.GridSpacing;
  const QString spacing = wholeSpacingText(model_.GridSpacing);
  if (txtGrid->text() != spacing) {
    txtGrid->setText(spacing);
    txtGrid_Change();
  }
  cmbGrid->clear();
  cmbGrid->addItem(tr("ドット"));
  cmbGrid->addItem(tr("メッシュ"));
  // A style other than 0 or 1, from a file, is drawn as a mesh; show it as one.
  cmbGrid->setCurrentIndex(model_.GridStyle == 0 ? 0 : 1);
  cmbGrid_Click();
  // Both handlers above set the flag, so it is cleared last and loading alone never counts as a
  // change.
  GridChanged = false;
}

void frmGrid::txtGrid_Change() {
  model_.GridSpacing = toSingle(leadingNumber(txtGrid->text()));
  GridChanged = true;
}

void frmGrid::cmbGrid_Click() {
  // Any index other than 0 stores 1. activated fires only on the user's choice, never on
  // setCurrentIndex.
  model_.GridStyle = cmbGrid->currentIndex() == 0 ? 0 : 1;
  GridChanged = true;
}

void frmGrid::cmdOK_Click() {
  // A spacing that makes no grid is refused; the dialog stays open with the spacing it had.
  const double pixel = 1440.0 / logicalDpiX();
  if (!usableGridSpacing(model_.GridSpacing, pixel)) {
    MsgBox(tr("グリッドの間隔は %1 から %2 までの数で指定してください（twip 単位）。")
               .arg(std::ceil(pixel))
               .arg(MaxGridSpacing),
           MsgButtons::OK, {}, this);
    model_.GridSpacing = spacingAtOpen_;
    // The blocker keeps textChanged from running txtGrid_Change, so the restored text does not set
    // GridChanged or rewrite the spacing again.
    const QSignalBlocker quiet(txtGrid);
    txtGrid->setText(wholeSpacingText(spacingAtOpen_));
    return;
  }
  if (GridChanged) {
    setCursor(Qt::WaitCursor);
    // Redraws only when something changed and the grid is shown (GridVisible is 1).
    if (model_.GridVisible == 1) drawGrid_();
    unsetCursor();
  }
  close();
}

void frmGrid::cmdCancel_Click() {
  close();
}

}  // namespace zuviver
