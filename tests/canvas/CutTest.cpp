// Cutting the selected element: the last of its kind moves into the freed slot with its looks.
#include <QAction>

#include "DrawingFixture.h"

using namespace zuviver;

class CutTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    pick(Tool::Select);
  }
  // Picks element index of kind as the select tool would and cuts it with the menu.
  void cut(int16_t kind, int16_t index) {
    // The selection is written straight into the model and mnuCut is enabled by hand, so a test
    // can ask for cuts the select tool never offers, such as index 0 or one past the count.
    model.SelectedKind = kind;
    model.SelectedIndex = index;
    window->mnuCut->setEnabled(true);
    window->mnuCut->trigger();
  }
};

TEST_F(CutTest, TheLastLineTakesTheCutOnesPlace) {
  // Three lines at y = 500, 1000 and 1500 fill slots 1 to 3. Slot 0 is kept for the drawing in
  // progress, so Lines.size() stays one above LineCount.
  for (int i = 1; i <= 3; ++i) addLine(1000, 500.0f * i, 2000, 500.0f * i);
  const LineRec first = model.Lines[1], third = model.Lines[3];
  // The point (1500, 1000) lies on the middle line, slot 2.
  click(1500, 1000);
  ASSERT_EQ(model.SelectedIndex, 2);
  window->mnuCut->trigger();
  EXPECT_EQ(model.LineCount, 2);
  // The cut copies the last line, slot 3, into slot 2 and shrinks the table from 4 to 3 entries.
  // Slot 1 is untouched and slot 2 now holds the y = 1500 line.
  ASSERT_EQ(model.Lines.size(), 3u);
  EXPECT_EQ(model.Lines[1], first);
  EXPECT_EQ(model.Lines[2], third);
  // Control 2 is redrawn at the moved line's y of 1500, and control 3 is removed rather than
  // hidden.
  EXPECT_EQ(controls().LinNormal(2).Y1(), 1500);
  EXPECT_FALSE(controls().LinNormal.exists(3));
  // After the cut nothing is selected, the cut command is off again and all three handles are
  // hidden.
  EXPECT_EQ(model.SelectedKind, Kind::None);
  EXPECT_FALSE(window->mnuCut->isEnabled());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));

  // Cutting the last slot has nothing to move in, so only the count and the table shrink. Save
  // stays enabled because one line is left.
  cut(Kind::Line, 2);  // the last one only goes
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_EQ(model.Lines[1], first);
  EXPECT_TRUE(window->mnuSave->isEnabled());
}

TEST_F(CutTest, MovedElementsKeepTheirOwnLooks) {
  addVector(1000, 500, 2000, 500);
  addVector(1000, 1000, 2000, 1000);
  click(1500, 510);  // the head of a picked vector is hidden
  window->mnuCut->trigger();
  // After the cut, slot 1 holds the second vector at y = 1000, and its head parts linVectB and
  // linVectC are shown. It does not keep the hidden head of the vector that was picked.
  EXPECT_EQ(model.Vectors[1].Y1, 1000);
  EXPECT_TRUE(controls().linVectB(1).Visible());
  EXPECT_TRUE(controls().linVectC(1).Visible());
  EXPECT_EQ(controls().linVectB(1).Y1(), 1000);

  addCircle(1000, 2000, 100, 0);  // disc
  addCircle(2000, 2000, 100, 1);  // circle
  addCircle(3000, 2000, 100, 0);  // disc
  click(1100, 2000);
  // The picked disc shows light grey. The disc moved in from slot 3 must be drawn black with fill
  // style 0. Its Left of 2900 is its centre, 3000, less its radius, 100.
  ASSERT_EQ(controls().shpCircle(1).FillColor(), Colors::LightGrey);
  window->mnuCut->trigger();  // the last disc moves in, black
  EXPECT_EQ(model.Circles[1], (CircleRec{3000, 2000, 100, 0}));
  EXPECT_EQ(controls().shpCircle(1).FillColor(), Colors::Black);
  EXPECT_EQ(controls().shpCircle(1).FillStyle(), 0);
  EXPECT_EQ(controls().shpCircle(1).Left(), 2900);
  click(3100, 2000);  // the disc now in slot 1, then the circle moves in as an outline
  window->mnuCut->trigger();
  // The second cut moves the outlined circle (kind 1) from slot 2 into slot 1 with fill style 1,
  // leaving one circle.
  EXPECT_EQ(model.Circles[1].Kind, 1);
  EXPECT_EQ(controls().shpCircle(1).FillStyle(), 1);
  EXPECT_EQ(model.CircleCount, 1);

  addText(4000, 500, "one");
  addText(4000, 1000, "two");
  // The text is picked through its label's click handler. After the cut, "two" moves into slot 1
  // with its caption, its top of 1000 and a white background, and label 2 is gone.
  window->lblText_Click(1);
  window->mnuCut->trigger();
  EXPECT_EQ(model.Texts[1].Text, "two");
  EXPECT_EQ(controls().lblText(1).Caption(), "two");
  EXPECT_EQ(controls().lblText(1).Top(), 1000);
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::White);
  EXPECT_FALSE(controls().lblText.exists(2));
}

TEST_F(CutTest, ABoxMovedInKeepsItsCommentAndText) {
  // This gives boxes at x = 1000, 2500 and 4000, each 1000 by 500, named Box-1 to Box-3 by addBox.
  for (int i = 0; i < 3; ++i) addBox(1000.0f + 1500 * i, 1000, 1000, 500, "T" + std::to_string(i));
  // The point (960, 1250) is 40 twips left of box 1's left edge, at mid height, and picks box 1.
  click(960, 1250);
  window->mnuCut->trigger();
  EXPECT_EQ(model.BoxCount, 2);
  EXPECT_EQ(model.Boxes[1].Comment, "Box-3");
  EXPECT_EQ(model.Boxes[1].X, 4000);
  EXPECT_EQ(controls().shpBox(1).Left(), 4000);
  // Box 3 keeps its comment and X of 4000 in slot 1. Its picture box sits 40 twips inside the
  // shape, at 4040.
  EXPECT_EQ(controls().picBox(1).Left(), 4040);
  EXPECT_FALSE(controls().picBox(1).drawing().empty());  // its text is printed anew
  EXPECT_FALSE(controls().shpBox.exists(3));
  EXPECT_FALSE(controls().picBox.exists(3));

  // The next box drawn takes index 3 and, with it, the same comment.
  pick(Tool::Box);
  // The box is drawn at (1000, 2500) and committed by the click at (5000, 3000). BoxCount is back
  // at 2, so the new box takes slot 3.
  click(1000, 2500);
  click(5000, 3000);
  EXPECT_EQ(model.Boxes[3].Comment, "Box-3");
}

TEST_F(CutTest, CuttingTheOnlyElementSwitchesTheFileCommandsOff) {
  addCircle(2000, 2000, 140, 1);
  model.Modified = false;
  // This is a circle of radius 140 centred at (2000, 2000). The click at (2140, 2000) lands on its
  // right edge.
  click(2140, 2000);
  window->mnuCut->trigger();
  EXPECT_EQ(model.elementCount(), 0);
  // The cut counts as a change even though the figure ends empty, while the file commands go off
  // because nothing is left.
  EXPECT_TRUE(model.Modified);
  for (QAction* item :
       {window->mnuClose, window->mnuSave, window->mnuAltSave, window->mnuTex, window->mnuPrint})
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(CutTest, NothingIsCutForADrawingAnotherToolOrAnIndexBeyondTheCount) {
  addLine(1000, 1000, 2000, 1000);
  model.Modified = false;
  pick(Tool::Line);
  drag(1000, 2000, 2000, 2000);  // a drawing is selection 0
  pick(Tool::Select);
  // Index 0 is the drawing slot and is refused. The count, the table size and control 1 all stay.
  cut(Kind::Line, 0);
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_EQ(model.Lines.size(), 2u);
  EXPECT_TRUE(controls().LinNormal.exists(1));

  pick(Tool::Line);
  // With the line tool picked, even the valid index 1 is not cut.
  cut(Kind::Line, 1);
  EXPECT_EQ(model.LineCount, 1);

  pick(Tool::Select);
  // Index 5 is past LineCount, which is 1, and is refused as well. None of the three attempts sets
  // Modified, and the cut command ends disabled.
  cut(Kind::Line, 5);
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_FALSE(model.Modified);
  EXPECT_FALSE(window->mnuCut->isEnabled());
}

TEST_F(CutTest, ACutInTheMiddleOfADragLeavesEveryBoxWhole) {
  addBox(1000, 1000, 1000, 500, "one");
  addBox(3000, 1000, 1000, 500, "two");
  click(960, 1250);
  // Handle 2 is box 1's corner. It is pressed and moved to (2500, 2500), and the cut arrives
  // before the release.
  const QPointF corner = handleAt(2);
  window->surface->pointerPress(corner.x(), corner.y(), MouseButton::Left);
  window->surface->pointerMove(2500, 2500, MouseButton::Left);
  window->mnuCut_Click();
  window->surface->pointerMove(2600, 2600, MouseButton::Left);
  window->surface->pointerRelease(2600, 2600, MouseButton::Left);
  // Box "two" moves into slot 1 with its own bounds. The later move and release must not resize it
  // to the dragged corner.
  ASSERT_EQ(model.BoxCount, 1);
  EXPECT_EQ(model.Boxes[1].Text, "two");
  EXPECT_EQ(controls().shpBox(1).bounds(), QRectF(3000, 1000, 1000, 500));
  EXPECT_TRUE(controls().picBox(1).Visible());
  EXPECT_TRUE(controls().picBox(1).Enabled());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
}
