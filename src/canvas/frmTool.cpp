// The tool palette and what picking a tool sets.
#include "frmTool.h"

#include <QCloseEvent>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "DialogTwips.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Geometry.h"
#include "ToolFeedback.h"
#include "ToolIcons.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// Side of each square tool button, in twips; the buttons stand in one row, so the palette is as
// many sides wide as there are buttons, and one side tall.
constexpr int ButtonTwips = 420;
// Room between the palette and the main window, twips.
constexpr int GapTwips = 120;

// One button's row: its tooltip, the tool kind put into CurrentTool, and the caption used as the
// button's accessible name and as the palette's title once it is picked. A row's position is the
// button index that toolIcon and picTool_Click's switch use.
struct ToolRow {
  const char* tip;
  int16_t tool;
  const char* caption;
};

// Rows 3 and 4 both give Kind::Circle; the circle and the disc differ only by the CircleKind that
// picTool_Click sets for each index.
const std::array<ToolRow, 7> ToolRows = {{
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "図形要素を選択して編集可能にします"), Kind::Select,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "選択")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "直線を描きます"), Kind::Line,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "線")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "ベクトルを描きます"), Kind::Vector,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "ベクトル")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "円を描きます"), Kind::Circle,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "円")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "塗りつぶした円を描きます"), Kind::Circle,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "円盤")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "枠のない文字列を描きます"), Kind::Text,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "テキスト")},
    {QT_TRANSLATE_NOOP("zuviver::frmTool", "枠つきの文字列を描きます"), Kind::Box,
     QT_TRANSLATE_NOOP("zuviver::frmTool", "ボックス")},
}};

}  // namespace

frmTool::frmTool(FigureModel& model, frmMain& main)
    : QWidget(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      main_(main) {
  // Closing destroys the palette, so frmMain's QPointer to it becomes null and the next showing
  // builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  // Each icon is three quarters of a button's side: a 28-pixel button holds a 21-pixel picture.
  const int side = twipsToPixels(ButtonTwips);
  const int picture = side * 3 / 4;
  for (int i = 0; i < static_cast<int>(picTool.size()); ++i) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(i * side, 0, side, side);
    button->setIconSize(QSize(picture, picture));
    button->setIcon(QIcon(toolIcon(i, picture, Qt::transparent)));
    button->setToolTip(tr(ToolRows[i].tip));
    button->setAccessibleName(tr(ToolRows[i].caption));
    // A click on the pressed button leaves it pressed: picking a tool always shows it in use.
    connect(button, &QToolButton::clicked, this, [this, i] { picTool_Click(i); });
    picTool[i] = button;
  }
  // The palette cannot be resized: the buttons exactly fill it.
  setFixedSize(side * static_cast<int>(picTool.size()), side);
  // Run here, so every newly built palette starts with no tool picked and the menu's check mark
  // set.
  Form_Load();
}

void frmTool::Form_Load() {
  setWindowTitle(QStringLiteral("Zerod Edodedo Rizud"));
  main_.mnuToolShow->setChecked(true);
  model_.CurrentTool = Kind::None;
  // Index -1 matches no button, so every button is left unchecked.
  showToolInUse(-1);
}

void frmTool::Form_Unload() {
  main_.mnuToolShow->setChecked(false);
}

void frmTool::picTool_Click(int Index) {
  // Indices outside the table are ignored, leaving the tool and the model as they were.
  if (Index < 0 || Index >= static_cast<int>(ToolRows.size())) return;
  // Clears the feedback of the tool picked before, named by the old FeedbackTool; FeedbackTool
  // takes the new tool only at the end.
  ResetToolFeedback(main_, model_.FeedbackTool);
  const ToolRow& row = ToolRows[Index];
  model_.CurrentTool = row.tool;
  // Each drawing tool's state goes back to 1, idle, so picking a tool, even the same one, abandons
  // any half-made drawing of it.
  switch (Index) {
    case 1:
      model_.LineToolState = 1;
      break;
    case 2:
      model_.VectorToolState = 1;
      break;
    case 3:
      model_.CircleKind = 1;
      model_.CircleToolState = 1;
      // The radius is only capped: 600 becomes 400 for a circle, while 250 stays 250.
      model_.CircleRadius = MinOf(400, static_cast<float>(model_.CircleRadius));
      break;
    case 4:
      model_.CircleKind = 0;
      model_.CircleToolState = 1;
      // A disc's cap is lower: 400 left by a circle becomes 140.
      model_.CircleRadius = MinOf(140, static_cast<float>(model_.CircleRadius));
      break;
    case 5:
      model_.TextToolState = 1;
      break;
    case 6:
      model_.BoxToolState = 1;
      break;
    default:
      break;
  }
  setWindowTitle(tr(row.caption));
  model_.FeedbackTool = row.tool;
  showToolInUse(Index);
}

void frmTool::showToolInUse(int index) {
  for (int i = 0; i < static_cast<int>(picTool.size()); ++i) picTool[i]->setChecked(i == index);
}

void frmTool::closeEvent(QCloseEvent* event) {
  // Unchecks the menu item before the close is accepted; unloaded is emitted last.
  Form_Unload();
  event->accept();
  emit unloaded();
}

void frmTool::showEvent(QShowEvent* event) {
  // Placed on the first showing only; later showings keep wherever the user moved it.
  if (!placed_) placeBesideMain();
  QWidget::showEvent(event);
}

void frmTool::placeBesideMain() {
  // Set before the screen test, so without a screen the palette is never placed later either.
  placed_ = true;
  const QScreen* screen = main_.screen();
  if (!screen) return;
  // The palette's frame is taken to be as wide as the main window's, which the window manager
  // has already drawn; the palette's own is not known before it is shown.
  const QRect mainFrame = main_.frameGeometry();
  const QRect client = main_.geometry();
  // The frame's width on each side, as the main window's frame minus its client area.
  const QMargins frame(client.left() - mainFrame.left(), client.top() - mainFrame.top(),
                       mainFrame.right() - client.right(), mainFrame.bottom() - client.bottom());
  const QRect canvas(main_.surface->mapToGlobal(QPoint(0, 0)), main_.surface->size());
  // The frame is added to the client size, so the screen test uses the palette's outer size.
  move(palettePlace(mainFrame, canvas, size().grownBy(frame), screen->availableGeometry()));
}

QPoint palettePlace(const QRect& mainFrame, const QRect& canvas, const QSize& palette,
                    const QRect& screen) {
  const int gap = twipsToPixels(GapTwips);
  // A top or left edge held inside the screen, as far as the palette fits.
  const auto held = [](int at, int low, int high, int length) {
    return std::max(low, std::min(at, high + 1 - length));
  };
  const int top = held(mainFrame.top(), screen.top(), screen.bottom(), palette.height());
  // QRect's right() is inclusive, so +1 starts one pixel past the frame before the gap.
  const QRect right(QPoint(mainFrame.right() + 1 + gap, top), palette);
  if (screen.contains(right)) return right.topLeft();
  const QRect left(QPoint(mainFrame.left() - gap - palette.width(), top), palette);
  if (screen.contains(left)) return left.topLeft();
  const QRect below(QPoint(held(mainFrame.left(), screen.left(), screen.right(), palette.width()),
                           mainFrame.bottom() + 1 + gap),
                    palette);
  if (screen.contains(below)) return below.topLeft();
  // Last choice: the canvas's top right, but never left of the canvas's left edge.
  return QPoint(std::max(canvas.left(), canvas.right() + 1 - palette.width()), canvas.top());
}

}  // namespace zuviver
