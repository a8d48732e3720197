// The tool palette: its seven buttons, what picking a tool sets, and closing and reopening it.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "DialogTwips.h"
#include "MainWindowFixture.h"
#include "frmTool.h"

using namespace zuviver;

namespace {

struct ToolCase {
  const char* tip;
  int16_t tool;
  int16_t FigureModel::*state;
  const char* caption;
};

const ToolCase Tools[] = {
    {"図形要素を選択して編集可能にします", 1, nullptr, "選択"},
    {"直線を描きます", 2, &FigureModel::LineToolState, "線"},
    {"ベクトルを描きます", 3, &FigureModel::VectorToolState, "ベクトル"},
    {"円を描きます", 4, &FigureModel::CircleToolState, "円"},
    {"塗りつぶした円を描きます", 4, &FigureModel::CircleToolState, "円盤"},
    {"枠のない文字列を描きます", 6, &FigureModel::TextToolState, "テキスト"},
    {"枠つきの文字列を描きます", 7, &FigureModel::BoxToolState, "ボックス"},
};

}  // namespace

TEST_F(MainWindowTest, PaletteOpensWithSevenButtonsInARow) {
  frmTool* palette = window->toolPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("Zerod Edodedo Rizud"));
  const int side = twipsToPixels(420);
  for (int i = 0; i < 7; ++i) {
    const QLabel* button = palette->picTool[i];
    EXPECT_EQ(button->geometry(), QRect(i * side, 0, side, side)) << i;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(Tools[i].tip));
    EXPECT_FALSE(button->pixmap().isNull());
  }
  EXPECT_EQ(palette->size(), QSize(7 * side, side));
  // Each button shows a picture of its own.
  for (int i = 1; i < 7; ++i) {
    EXPECT_NE(palette->picTool[i]->pixmap().toImage(), palette->picTool[0]->pixmap().toImage());
  }
}

TEST_F(MainWindowTest, ClickingAToolButtonPicksItsTool) {
  frmTool* palette = window->toolPalette();
  for (int i = 0; i < 7; ++i) {
    const ToolCase& t = Tools[i];
    SCOPED_TRACE(t.caption);
    if (t.state) model.*t.state = 0;
    QTest::mouseClick(palette->picTool[i], Qt::LeftButton);
    EXPECT_EQ(model.CurrentTool, t.tool);
    EXPECT_EQ(model.FeedbackTool, t.tool);
    EXPECT_EQ(palette->windowTitle(), QString::fromUtf8(t.caption));
    if (t.state) {
      EXPECT_EQ(model.*t.state, 1);
    }
  }
  QTest::mouseClick(palette->picTool[3], Qt::LeftButton);
  EXPECT_EQ(model.CircleKind, 1);
  QTest::mouseClick(palette->picTool[4], Qt::LeftButton);
  EXPECT_EQ(model.CircleKind, 0);

  // Only the left button picks.
  QTest::mouseClick(palette->picTool[1], Qt::RightButton);
  EXPECT_EQ(model.CurrentTool, 4);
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
  palette->picTool_Click(1);
  // A line drawn and not committed, with its handles.
  controls().LinNormal(0).setVisible(true);
  for (int i = 0; i < 3; ++i) {
    controls().picSelect(i).setVisible(true);
    controls().picSelect(i).setEnabled(true);
  }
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
  palette->picTool_Click(0);
  EXPECT_FALSE(controls().shpBox(0).Visible());
  EXPECT_FALSE(controls().picSelect(0).Visible());
  EXPECT_TRUE(controls().picSelect(1).Visible());
  EXPECT_FALSE(controls().picSelect(2).Visible());
}

TEST_F(MainWindowTest, ClosingAndReopeningThePaletteStartsItAfresh) {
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
  EXPECT_EQ(model.CurrentTool, 0);
  EXPECT_EQ(model.FeedbackTool, 3);
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("Zerod Edodedo Rizud"));

  // A close request from the desktop unloads it the same way.
  palette->close();
  EXPECT_EQ(window->toolPalette(), nullptr);
  EXPECT_FALSE(window->mnuToolShow->isChecked());
}
