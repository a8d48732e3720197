// The tool palette: its seven buttons, what picking a tool sets and shows pressed, where it first
// shows, and closing and reopening it.
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "DialogTwips.h"
#include "MainWindowFixture.h"
#include "frmTool.h"

using namespace zuviver;

namespace {

// One row per palette button, in button order: its tooltip, the CurrentTool and FeedbackTool a
// left click must set, a pointer to the tool's state member that the click sets to 1 (null for the
// select tool, which has none here), and the palette's expected title.
struct ToolCase {
  const char* tip;
  int16_t tool;
  int16_t FigureModel::*state;
  const char* caption;
};

// The circle and disc rows share tool 4 and CircleToolState; only CircleKind tells them apart,
// which button 3 sets to 1 and button 4 to 0.
const ToolCase Tools[] = {
    {"図形要素を選択して編集可能にします", 1, nullptr, "選択"},
    {"直線を描きます", 2, &FigureModel::LineToolState, "線"},
    {"ベクトルを描きます", 3, &FigureModel::VectorToolState, "ベクトル"},
    {"円を描きます", 4, &FigureModel::CircleToolState, "円"},
    {"塗りつぶした円を描きます", 4, &FigureModel::CircleToolState, "円盤"},
    {"枠のない文字列を描きます", 6, &FigureModel::TextToolState, "テキスト"},
    {"枠つきの文字列を描きます", 7, &FigureModel::BoxToolState, "ボックス"},
};

// The buttons shown pressed.
std::vector<int> checkedButtons(const frmTool* palette) {
  // Indices are collected in ascending order, so a result can be compared with a vector literal.
  std::vector<int> checked;
  for (int i = 0; i < 7; ++i)
    if (palette->picTool[i]->isChecked()) checked.push_back(i);
  return checked;
}

}  // namespace

TEST_F(MainWindowTest, PaletteOpensWithSevenButtonsInARow) {
  frmTool* palette = window->toolPalette();
  ASSERT_NE(palette, nullptr);
  // The title before any tool is picked.
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("Zerod Edodedo Rizud"));
  // The side of one square button: 420 twips converted to pixels.
  const int side = twipsToPixels(420);
  const auto picture = [&](int i) {
    return palette->picTool[i]->icon().pixmap(palette->picTool[i]->iconSize()).toImage();
  };
  for (int i = 0; i < 7; ++i) {
    const QToolButton* button = palette->picTool[i];
    // Button i starts i sides from the left at the top, so the seven fill one row and the palette
    // is seven sides wide and one side high.
    EXPECT_EQ(button->geometry(), QRect(i * side, 0, side, side)) << i;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(Tools[i].tip));
    EXPECT_FALSE(picture(i).isNull());
    EXPECT_FALSE(button->isChecked()) << i;  // no tool in use yet
  }
  EXPECT_EQ(palette->size(), QSize(7 * side, side));
  // Each button shows a picture of its own.
  for (int i = 1; i < 7; ++i) EXPECT_NE(picture(i), picture(0));
}

TEST_F(MainWindowTest, ClickingAToolButtonPicksItsTool) {
  frmTool* palette = window->toolPalette();
  for (int i = 0; i < 7; ++i) {
    const ToolCase& t = Tools[i];
    SCOPED_TRACE(t.caption);
    // Zeroed first, so that a 1 afterwards shows the click itself set it.
    if (t.state) model.*t.state = 0;
    QTest::mouseClick(palette->picTool[i], Qt::LeftButton);
    EXPECT_EQ(model.CurrentTool, t.tool);
    EXPECT_EQ(model.FeedbackTool, t.tool);
    EXPECT_EQ(palette->windowTitle(), QString::fromUtf8(t.caption));
    if (t.state) {
      EXPECT_EQ(model.*t.state, 1);
    }
    // Picking a tool leaves only its own button pressed.
    EXPECT_EQ(checkedButtons(palette), std::vector<int>{i});
  }
  QTest::mouseClick(palette->picTool[3], Qt::LeftButton);
  EXPECT_EQ(model.CircleKind, 1);
  QTest::mouseClick(palette->picTool[4], Qt::LeftButton);
  EXPECT_EQ(model.CircleKind, 0);
  // Picking the tool in use again leaves its button pressed.
  QTest::mouseClick(palette->picTool[4], Qt::LeftButton);
  EXPECT_EQ(checkedButtons(palette), std::vector<int>{4});

  // Only the left button picks.
  QTest::mouseClick(palette->picTool[1], Qt::RightButton);
  // A right click leaves the disc tool in use.
  EXPECT_EQ(model.CurrentTool, 4);
  EXPECT_EQ(checkedButtons(palette), std::vector<int>{4});
}

TEST_F(MainWindowTest, CircleAndDiscToolsOnlyLowerTheRadius) {
  frmTool* palette = window->toolPalette();
  const struct {
    double before;
    int button;
    double after;
  } cases[] = {{300, 3, 300}, {300, 4, 140}, {140, 3, 140},
               {500, 3, 400}, {100, 4, 100}, {100, 3, 100}};
  for (const auto& c : cases) {
    model.CircleRadius = c.before;
    palette->picTool_Click(c.button);
    EXPECT_EQ(model.CircleRadius, c.after) << c.before << " button " << c.button;
  }
}

TEST_F(MainWindowTest, PickingAToolHidesWhatTheLastOneLeftOnTheCanvas) {
  frmTool* palette = window->toolPalette();
  // Button index 1 is the line tool.
  palette->picTool_Click(1);
  // A line drawn and not committed, with its handles.
  controls().LinNormal(0).setVisible(true);
  for (int i = 0; i < 3; ++i) {
    controls().picSelect(i).setVisible(true);
    controls().picSelect(i).setEnabled(true);
  }
  // Picking the same tool again hides them, commits nothing and returns the line tool's state to
  // 1.
  palette->picTool_Click(1);
  EXPECT_FALSE(controls().LinNormal(0).Visible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(controls().picSelect(i).Visible());
    EXPECT_FALSE(controls().picSelect(i).Enabled());
  }
  EXPECT_EQ(model.LineCount, 0);
  EXPECT_EQ(model.LineToolState, 1);

  // A text being typed, with its preview.
  palette->picTool_Click(5);
  window->txtInput->setText(QStringLiteral("abc"));
  window->txtInput->show();
  controls().lblText(0).setVisible(true);
  palette->picTool_Click(6);
  EXPECT_FALSE(window->txtInput->isVisible());
  EXPECT_TRUE(window->txtInput->text().isEmpty());
  EXPECT_FALSE(controls().lblText(0).Visible());

  // A box keeps handle 1, which is not its own.
  controls().shpBox(0).setVisible(true);
  for (int i = 0; i < 3; ++i) controls().picSelect(i).setVisible(true);
  // Index 0 is the select tool.
  palette->picTool_Click(0);
  EXPECT_FALSE(controls().shpBox(0).Visible());
  EXPECT_FALSE(controls().picSelect(0).Visible());
  EXPECT_TRUE(controls().picSelect(1).Visible());
  EXPECT_FALSE(controls().picSelect(2).Visible());
}

TEST_F(MainWindowTest, ClosingAndReopeningThePaletteStartsItAfresh) {
  // Index 2 is the vector tool, which sets CurrentTool to 3; triggering the menu item then closes
  // the palette.
  window->toolPalette()->picTool_Click(2);
  window->mnuToolShow->trigger();
  EXPECT_EQ(window->toolPalette(), nullptr);
  EXPECT_FALSE(window->mnuToolShow->isChecked());
  EXPECT_EQ(model.CurrentTool, 3);  // the last tool stays in use while the palette is closed

  window->mnuToolShow->trigger();
  frmTool* palette = window->toolPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(window->mnuToolShow->isChecked());
  // A reopened palette puts CurrentTool back to 0 while FeedbackTool keeps 3.
  EXPECT_EQ(model.CurrentTool, 0);
  EXPECT_EQ(model.FeedbackTool, 3);
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("Zerod Edodedo Rizud"));
  EXPECT_TRUE(checkedButtons(palette).empty());  // no tool picked on it yet

  // A close request from the desktop unloads it the same way.
  palette->close();
  EXPECT_EQ(window->toolPalette(), nullptr);
  EXPECT_FALSE(window->mnuToolShow->isChecked());
}

TEST_F(MainWindowTest, ThePaletteFirstShowsBesideTheMainWindow) {
  frmTool* palette = window->toolPalette();
  ASSERT_TRUE(palette->isVisible());
  const QRect main = window->frameGeometry();
  const QRect place = palette->frameGeometry();
  // Beside the main window: not overlapping it, to its right and level with its top.
  EXPECT_FALSE(place.intersects(main));
  EXPECT_GT(place.left(), main.right());
  EXPECT_EQ(place.top(), main.top());
}

TEST(PalettePlace, BesideTheWindowWhereTheScreenHasRoomElseOnItsCanvas) {
  const QRect screen(0, 0, 1280, 900);
  const QSize palette(200, 50);
  // Worked: to the right, the frame ends at 80 + 500 = 580, so the palette goes at 580 + gap,
  // level with the top at 100. To the left, it goes at 700 − gap − 200. Below, y is 100 + 300 +
  // gap. A top of −30 is held to 0, and a left of −40 is held to 0. On a full screen it sits on
  // the canvas at 1 + 1278 − 200 = 1079, level with the canvas top at 40.
  const int gap = twipsToPixels(120);
  const struct {
    const char* where;
    QRect frame, canvas;
    QPoint place;
  } cases[] = {
      {"right", QRect(80, 100, 500, 300), QRect(81, 140, 498, 255), QPoint(580 + gap, 100)},
      {"left", QRect(700, 100, 500, 300), QRect(701, 140, 498, 255), QPoint(700 - gap - 200, 100)},
      {"below", QRect(100, 100, 1100, 300), QRect(101, 140, 1098, 255), QPoint(100, 400 + gap)},
      {"top held to the screen", QRect(80, -30, 500, 300), QRect(81, 10, 498, 255),
       QPoint(580 + gap, 0)},
      {"left held to the screen below", QRect(-40, 100, 1300, 300), QRect(-39, 140, 1298, 255),
       QPoint(0, 400 + gap)},
      {"on the canvas of a full screen", QRect(0, 0, 1280, 900), QRect(1, 40, 1278, 855),
       QPoint(1079, 40)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(palettePlace(c.frame, c.canvas, palette, screen), c.place) << c.where;
}
