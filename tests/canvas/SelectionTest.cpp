// Picking elements with the select tool, their looks, and moving and reshaping them by their
// handles; texts dragged by their labels.
#include <QAction>
#include <QFile>

#include "DrawingFixture.h"
#include "EditHistory.h"
#include "FigureFile.h"
#include "FormSurface.h"
#include "Selection.h"

using namespace zuviver;

// Fixture drawing with three lines, a vector, a circle, a disc and a box, placed so that the
// reach, order and handle tests below can tell them apart, and the select tool taken up last.
class SelectionTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    addLine(1000, 1000, 3000, 1000);
    addLine(1000, 1000, 3500, 1000);  // under line 1, and longer
    addLine(5000, 2500, 5000, 2500);  // of no length
    addVector(1000, 3000, 2000, 3000);
    addCircle(2000, 1140, 140, 1);
    addCircle(4500, 1000, 100, 0);
    // Box 1 spans x 1000 to 2000 and y 2000 to 2500; later tests drop handles at (1500,2250),
    // inside it.
    addBox(1000, 2000, 1000, 500);
    pick(Tool::Select);
  }
  Hit hitAt(double x, double y) { return HitTest(*window, x, y); }
  // (6000,3500) lies away from every element of the fixture, so this click acts only as the right
  // button.
  void rightClick() { click(6000, 3500, MouseButton::Right); }
};

TEST_F(SelectionTest, HitTestFindsTheFirstElementWithinReach) {
  const struct {
    const char* name;
    double x, y;
    int16_t kind, index;
  } cases[] = {
      {"49 twips from a line", 2000, 1049, Kind::Line, 1},
      {"50 twips from a line", 2000, 1050, Kind::None, 0},
      {"lines before circles", 2000, 1010, Kind::Line, 1},
      {"beyond line 1's end, on line 2", 3200, 1000, Kind::Line, 2},
      {"beyond every end", 3600, 1000, Kind::None, 0},
      {"behind the start", 970, 1000, Kind::None, 0},
      {"near a circumference", 2000, 1290, Kind::Circle, 1},
      {"centre of a disc", 4500, 1000, Kind::None, 0},
      {"30 twips outside a disc's rim", 4630, 1000, Kind::Circle, 2},
      {"40 twips outside a box", 960, 2250, Kind::Box, 1},
      {"60 twips outside a box", 940, 2250, Kind::None, 0},
      {"on a line of no length", 5000, 2500, Kind::Line, 3},
      {"beside a line of no length", 5010, 2500, Kind::None, 0},
      {"on a vector", 1500, 3020, Kind::Vector, 1},
  };
  for (const auto& t : cases) {
    const Hit hit = hitAt(t.x, t.y);
    EXPECT_EQ(hit.kind, t.kind) << t.name;
    // The index is checked only when something was hit.
    if (t.kind != Kind::None) {
      EXPECT_EQ(hit.index, t.index) << t.name;
    }
  }
}

TEST_F(SelectionTest, PickingShowsHandlesAndEnablesCutAndTheRightButtonUndoesIt) {
  EXPECT_FALSE(window->mnuCut->isEnabled());
  click(2000, 1020);
  EXPECT_EQ(model.SelectedKind, Kind::Line);
  EXPECT_EQ(model.SelectedIndex, 1);
  EXPECT_TRUE(window->mnuCut->isEnabled());
  EXPECT_EQ(handleAt(0), QPointF(1000, 1000));
  EXPECT_EQ(handleAt(1), QPointF(2000, 1000));
  EXPECT_EQ(handleAt(2), QPointF(3000, 1000));

  // While handles show, clicks on the canvas pick nothing else.
  click(1500, 3000);
  EXPECT_EQ(model.SelectedKind, Kind::Line);
  rightClick();
  EXPECT_EQ(model.SelectedKind, Kind::None);
  EXPECT_FALSE(window->mnuCut->isEnabled());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
  click(960, 2250);  // a click a little outside a box picks it
  EXPECT_EQ(model.SelectedKind, Kind::Box);
  // A box shows handles at its top-left and bottom-right corners; handle 1 stays hidden.
  EXPECT_EQ(handleAt(0), QPointF(1000, 2000));
  EXPECT_EQ(handleAt(2), QPointF(2000, 2500));
  EXPECT_FALSE(controls().picSelect(1).Visible());
}

TEST_F(SelectionTest, DiscsTurnGreyAndVectorsLoseTheirHeadWhilePicked) {
  // 30 twips outside the disc's rim picks circle 2 and loads its radius and kind into the working
  // values.
  click(4630, 1000);
  EXPECT_EQ(controls().shpCircle(2).FillColor(), Colors::LightGrey);
  EXPECT_EQ(model.CircleRadius, 100);
  EXPECT_EQ(model.CircleKind, 0);
  rightClick();
  EXPECT_EQ(controls().shpCircle(2).FillColor(), Colors::Black);

  click(2000, 1290);  // a circle keeps its colours
  EXPECT_EQ(controls().shpCircle(1).FillColor(), Colors::LightGrey);
  EXPECT_EQ(controls().shpCircle(1).FillStyle(), 1);
  rightClick();

  click(1500, 3020);
  // Part B of a picked vector is hidden.
  EXPECT_FALSE(controls().linVectB(1).Visible());
  dragHandle(2, 2500, 3000);
  // After a drag on its end handle, part B shows again while the vector stays picked, and its X2
  // is 2500.
  EXPECT_TRUE(controls().linVectB(1).Visible());
  EXPECT_EQ(model.SelectedKind, Kind::Vector);
  EXPECT_EQ(model.Vectors[1].X2, 2500);
  rightClick();
  // Once it is no longer picked, part C shows.
  EXPECT_TRUE(controls().linVectC(1).Visible());
}

TEST_F(SelectionTest, HandlesMoveAndReshapeCommittedElements) {
  // Snapping on; only end handles are snapped, the middle one is not.
  model.GridSnap = 1;
  // The middle handle follows the pointer unsnapped; the line keeps its slope and length.
  model.Modified = false;
  click(2000, 1020);
  // Worked: the middle handle goes from (2000,1000) to (2010,1510), shifting both ends by (10,510)
  // to give (1010,1510) to (3010,1510).
  dragHandle(1, 2010, 1510);
  EXPECT_TRUE(model.Modified);
  // Marks the present state as saved, which clears Modified, so the next drop must not set it
  // again.
  window->history().saved();
  dragHandle(1, 2010, 1510);  // let go where it was: nothing changed
  EXPECT_FALSE(model.Modified);
  // A flat line is stored with Run 1 and Rise 0; the eighth field here, 2000, equals X2 minus X1,
  // as it does in every record below.
  EXPECT_EQ(model.Lines[1], (LineRec{1010, 1510, 3010, 1510, {}, 1, 0, 2000, {}}));
  EXPECT_EQ(controls().LinNormal(1).X1(), 1010);
  // An end handle snaps to the grid before the fit.
  dragHandle(2, 3110, 2010);
  // The start stays; the end's x snaps to 3000, leaving a run of 1990, and a Rise of -1 over a Run
  // of 4 puts Y2 at 1510 + 1990/4 = 2007.5.
  EXPECT_EQ(model.Lines[1].X1, 1010);
  EXPECT_EQ(model.Lines[1].X2, 3000);
  EXPECT_EQ(model.Lines[1].Run, 4);
  EXPECT_EQ(model.Lines[1].Rise, -1);
  EXPECT_EQ(model.Lines[1].Y2, 1510 + 1990 / 4.0f);
  EXPECT_TRUE(handleShown(2));
  EXPECT_EQ(model.SelectedIndex, 1);  // the selection stays after a drop
  rightClick();

  // The radius handle: up or down changes nothing, far to the side stops at the most a circle
  // or disc may have, onto the centre at the least.
  const struct {
    double x, y;
    int circle;
    float radius;
  } radii[] = {
      {2140, 500, 1, 140}, {3500, 1140, 1, 400}, {2000, 1140, 1, 50}, {6000, 1000, 2, 140}};
  for (const auto& r : radii) {
    // Copied on each pass, so the click follows the radius the last case left: after the 400 case,
    // circle 1 is clicked at x 2430.
    const CircleRec rec = model.Circles[r.circle];
    click(rec.X + rec.Radius + 30, rec.Y);
    ASSERT_EQ(model.SelectedKind, Kind::Circle);
    dragHandle(2, r.x, r.y);
    EXPECT_EQ(model.Circles[r.circle].Radius, r.radius);
    // The shape's width is the diameter.
    EXPECT_EQ(controls().shpCircle(r.circle).Width(), 2 * r.radius);
    // Handle 2 sits on the rim, level with the centre.
    EXPECT_EQ(handleAt(2), QPointF(rec.X + r.radius, rec.Y));
    rightClick();
  }
}

TEST_F(SelectionTest, TheStartHandleMovesTheStartAndRefitsTowardTheFarEnd) {
  // Drawings made just before leave their own ends in the tools' working values.
  pick(Tool::Line);
  // These drags leave (4000,3300) and (5000,3400) in the line and vector tools' working values;
  // the refit below must use the picked element's own far end.
  drag(4000, 3300, 5000, 3400);
  pick(Tool::Vector);
  drag(4000, 3300, 5000, 3400);
  pick(Tool::Select);
  // Worked: from far end (3000,1000), a start at (1000,500) is 2000 across and 500 up, a slope of
  // 1 in 4 that the far end already lies on. From (3500,1000), a start at (1000,480) is 2500
  // across and 520 up; the nearest fit is Run 5, Rise -1, moving the far end to 480 + 2500/5 =
  // 980. The vector is 500 across and 500 up: Run 1.
  const struct {
    const char* name;
    int16_t kind;
    QPointF pick, to;
    LineRec moved;
  } cases[] = {
      {"the far end on the new slope stays",
       Kind::Line,
       {2000, 1020},
       {1000, 500},
       {1000, 500, 3000, 1000, {}, 4, -1, 2000, {}}},
      {"the far end moves onto the nearest slope",
       Kind::Line,
       {3200, 1000},
       {1000, 480},
       {1000, 480, 3500, 980, {}, 5, -1, 2500, {}}},
      {"a vector",
       Kind::Vector,
       {1500, 3020},
       {1500, 2500},
       {1500, 2500, 2000, 3000, {}, 1, -1, 500, {}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    click(t.pick.x(), t.pick.y());
    ASSERT_EQ(model.SelectedKind, t.kind);
    const int16_t i = model.SelectedIndex;
    dragHandle(0, t.to.x(), t.to.y());
    // Lines and vectors share the LineRec layout.
    const LineRec& rec = t.kind == Kind::Line ? model.Lines[i] : model.Vectors[i];
    EXPECT_EQ(rec, t.moved);
    // The control that draws the element's line or the vector's shaft.
    const LineControl& shaft =
        t.kind == Kind::Line ? controls().LinNormal(i) : controls().linVectA(i);
    EXPECT_EQ(shaft.X2(), t.moved.X2);
    EXPECT_EQ(shaft.Y2(), t.moved.Y2);
    EXPECT_EQ(handleAt(0), QPointF(t.moved.X1, t.moved.Y1));
    EXPECT_EQ(handleAt(2), QPointF(t.moved.X2, t.moved.Y2));
    rightClick();
  }
}

TEST_F(SelectionTest, BoxesAndCirclesMovedByTheirHandleStayWhollyOnTheCanvas) {
  const double W = window->ScaleWidth(), H = window->ScaleHeight();
  const struct {
    const char* name;
    double x, y;
  } edges[] = {{"left", -500, 1500},
               {"right", W + 500, 1500},
               {"top", 3000, -500},
               {"bottom", 3000, H + 500}};
  for (const int16_t kind : {Kind::Box, Kind::Circle}) {
    // A box keeps the handles' margin from the edges; a circle may touch them.
    const double margin = kind == Kind::Box ? 40 : 0;
    // The side index selects both the edge pushed at and its entry in the reached array, whose
    // order matches.
    for (int side = 0; side < 4; ++side) {
      const auto& edge = edges[side];
      SCOPED_TRACE(std::string(kind == Kind::Box ? "box, " : "circle, ") + edge.name);
      if (kind == Kind::Box) {
        // The box is picked through its own picture control; its handle 0 is its top-left corner,
        // while handle 1 of a circle is its centre.
        window->picBox_Click(1);
      } else {
        // Clicks the bottom of the rim, within reach.
        click(model.Circles[1].X, model.Circles[1].Y + model.Circles[1].Radius);
      }
      ASSERT_EQ(model.SelectedKind, kind);
      ASSERT_EQ(model.SelectedIndex, 1);
      // The drawing area reaches a grid step past the other elements, wherever they were left.
      const QRectF area = window->canvasArea();
      // Left and top targets lie 500 past zero; right and bottom targets lie 500 past the area's
      // actual edge, which need not equal the window's scale size.
      dragHandle(kind == Kind::Box ? 0 : 1, edge.x < 0 ? edge.x : edge.x + area.right() - W,
                 edge.y < 0 ? edge.y : edge.y + area.bottom() - H);

      const ShapeControl& shape =
          kind == Kind::Box ? controls().shpBox(1) : controls().shpCircle(1);
      const double left = shape.Left(), top = shape.Top();
      const double right = left + shape.Width(), bottom = top + shape.Height();
      EXPECT_GE(left, area.left() + margin);
      EXPECT_GE(top, area.top() + margin);
      // The 1e-3 allowance absorbs float rounding between record and shape.
      EXPECT_LE(right, area.right() - margin + 1e-3);
      EXPECT_LE(bottom, area.bottom() - margin + 1e-3);
      // It stops against the edge it was pushed at, and the record is where it shows.
      const double reached[] = {left - area.left() - margin, area.right() - margin - right,
                                top - area.top() - margin, area.bottom() - margin - bottom};
      EXPECT_NEAR(reached[side], 0, 1e-3);
      if (kind == Kind::Box) {
        // A box's record holds its top-left corner; a circle's, below, holds its centre, one
        // radius in from the shape's corner.
        EXPECT_EQ(model.Boxes[1].X, static_cast<float>(left));
        EXPECT_EQ(model.Boxes[1].Y, static_cast<float>(top));
      } else {
        EXPECT_EQ(model.Circles[1].X, static_cast<float>(left + model.Circles[1].Radius));
        EXPECT_EQ(model.Circles[1].Y, static_cast<float>(top + model.Circles[1].Radius));
      }
      rightClick();
    }
  }
}

TEST_F(SelectionTest, BoxesKeepTheirLeastSizeAndMargin) {
  // Snapping off, so the sizes below are not rounded to a grid.
  model.GridSnap = 0;
  click(960, 2250);
  dragHandle(2, 1050, 2100);  // resized from its own corner, never below 180
  // X stays 1000: handle 2 moves only the bottom-right corner.
  EXPECT_EQ(model.Boxes[1].X, 1000);
  EXPECT_EQ(model.Boxes[1].Width, 180);
  EXPECT_EQ(model.Boxes[1].Height, 180);
  EXPECT_EQ(controls().picBox(1).bounds(), QRectF(1040, 2040, 90, 90));
  EXPECT_TRUE(controls().picBox(1).Visible());
  EXPECT_TRUE(controls().picBox(1).Enabled());
  dragHandle(0, -500, 99999);  // moved against an edge it stays 40 twips inside
  const double H = window->ScaleHeight();
  // X is 40, and Y is H − 180 − 40, so the bottom stays 40 above the lower edge; handle 2 is then
  // at x 40 + 180 = 220.
  EXPECT_EQ(model.Boxes[1].X, 40);
  EXPECT_EQ(model.Boxes[1].Y, static_cast<float>(H - 180 - 40));
  EXPECT_EQ(handleAt(2), QPointF(220, model.Boxes[1].Y + 180));
}

TEST_F(SelectionTest, AHandleLetGoOnABoxTextAreaPutsTheElementBack) {
  click(2000, 1020);
  const LineRec before = model.Lines[1];
  const QPointF end = handleAt(2);
  // Presses on the end handle, moves it so the line follows, then releases over box 1's text area.
  window->surface->pointerPress(end.x(), end.y(), MouseButton::Left);
  window->surface->pointerMove(4000, 1800, MouseButton::Left);
  EXPECT_EQ(controls().LinNormal(1).X2(), 4000);
  window->surface->pointerRelease(1500, 2250, MouseButton::Left);  // inside box 1
  // Record, shaft and all three handles are restored to their state before the press.
  EXPECT_EQ(model.Lines[1], before);
  EXPECT_EQ(controls().LinNormal(1).X2(), 3000);
  EXPECT_EQ(controls().LinNormal(1).Y2(), 1000);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(handleShown(i));
}

TEST_F(SelectionTest, ACircleLetGoWhereItCannotLandGoesBackWhole) {
  addText(4000, 3000, "label");
  const LabelControl& label = controls().lblText(1);
  // One point 5 twips inside the label's top-left corner, and one inside box 1.
  const QPointF overText(label.Left() + 5, label.Top() + 5), overBoxText(1500, 2250);
  const struct {
    const char* name;
    bool drawn;  // a drawing not yet committed, or circle 1 of the figure
    int handle;
    QPointF to;
  } cases[] = {{"drawn, moved, over a text", true, 1, overText},
               {"drawn, resized, over a box's text", true, 2, overBoxText},
               {"committed, moved, over a box's text", false, 1, overBoxText},
               {"committed, resized, over a text", false, 2, overText}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    if (t.drawn) {
      pick(Tool::Circle);
      drag(3000, 1500, 3000, 1500);
    } else {
      pick(Tool::Select);
      click(2000, 1290);
    }
    // Index 0 is the circle drawn and not yet committed; index 1 is circle 1 of the figure.
    const int16_t i = t.drawn ? 0 : 1;
    ASSERT_EQ(model.SelectedKind, Kind::Circle);
    ASSERT_EQ(model.SelectedIndex, i);
    const QRectF bounds = controls().shpCircle(i).bounds();
    // The tool's working values and the table record, kept apart to check that neither changes.
    const CircleRec before{static_cast<float>(model.CircleX), static_cast<float>(model.CircleY),
                           static_cast<float>(model.CircleRadius), model.CircleKind};
    const CircleRec record = model.Circles[i];
    const QPointF centre = handleAt(1), rim = handleAt(2);
    // Cleared so that a drop which restores everything leaves it false.
    model.Modified = false;

    const QPointF from = handleAt(t.handle);
    window->surface->pointerPress(from.x(), from.y(), MouseButton::Left);
    // Moves far enough first for the circle to leave its place, so the equal bounds afterwards
    // prove a restore and not a shape that never moved.
    window->surface->pointerMove(5500, 800, MouseButton::Left);
    ASSERT_NE(controls().shpCircle(i).bounds(), bounds);
    window->surface->pointerMove(t.to.x(), t.to.y(), MouseButton::Left);
    window->surface->pointerRelease(t.to.x(), t.to.y(), MouseButton::Left);

    // The drag has ended; no drag source is left behind.
    EXPECT_EQ(window->surface->dragSource(), nullptr);
    EXPECT_EQ(controls().shpCircle(i).bounds(), bounds);
    EXPECT_EQ(model.Circles[i], record);
    EXPECT_EQ((CircleRec{static_cast<float>(model.CircleX), static_cast<float>(model.CircleY),
                         static_cast<float>(model.CircleRadius), model.CircleKind}),
              before);
    EXPECT_TRUE(handleShown(1));
    EXPECT_TRUE(handleShown(2));
    EXPECT_EQ(handleAt(1), centre);
    EXPECT_EQ(handleAt(2), rim);
    EXPECT_FALSE(model.Modified);
    if (t.drawn) {
      click(6000, 3500);  // the commit takes the drawing as it went back
      // The newest record, at CircleCount, equals the working values as they were before the drag.
      EXPECT_EQ(model.Circles[model.CircleCount], before);
    } else {
      rightClick();
    }
  }
}

TEST_F(SelectionTest, TextsArePickedByTheirLabelAndDraggedExactly) {
  model.GridSnap = 1;
  addText(3000, 2000, "first");
  addText(3000, 3000, "second");
  // Presses 5 twips inside the label's top-left corner, moves by (dx,dy) and releases there; with
  // zero travel this is a plain click.
  auto pressLabel = [&](int i, double dx, double dy) {
    const LabelControl& l = controls().lblText(i);
    window->surface->pointerPress(l.Left() + 5, l.Top() + 5, MouseButton::Left);
    window->surface->pointerMove(l.Left() + 5 + dx, l.Top() + 5 + dy, MouseButton::Left);
    window->surface->pointerRelease(l.Left() + 5 + dx, l.Top() + 5 + dy, MouseButton::Left);
  };
  pressLabel(1, 0, 0);  // a click: white labels are picked, not dragged
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::LightGrey);
  EXPECT_EQ(model.SelectedKind, Kind::Text);
  EXPECT_EQ(model.SelectedIndex, 1);
  EXPECT_TRUE(window->mnuCut->isEnabled());
  pressLabel(2, 0, 0);
  // Picking the second label returns the first to white.
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::White);
  EXPECT_EQ(controls().lblText(2).BackColor(), Colors::LightGrey);

  model.Modified = false;
  pressLabel(2, 300, 0);  // grabbed while grey, moved by exactly the pointer's travel
  // The move is exactly 300 twips although snapping is on.
  EXPECT_EQ(controls().lblText(2).Left(), 3300);
  EXPECT_EQ(model.Texts[2].X, 3300);
  EXPECT_EQ(model.Texts[2].Y, 3000);
  EXPECT_EQ(controls().lblText(2).BackColor(), Colors::LightGrey);
  EXPECT_TRUE(model.Modified);  // so that quitting asks before the move is lost
}

TEST_F(SelectionTest, DrawingToolsNeitherPickTextsNorBoxes) {
  addText(3000, 2000, "label");
  pick(Tool::Line);
  const LabelControl& label = controls().lblText(1);
  // A click on a label with the line tool neither greys nor picks it.
  window->surface->pointerPress(label.Left() + 5, label.Top() + 5, MouseButton::Left);
  window->surface->pointerRelease(label.Left() + 5, label.Top() + 5, MouseButton::Left);
  EXPECT_EQ(label.BackColor(), Colors::White);
  window->picBox_Click(1);
  EXPECT_EQ(model.SelectedKind, Kind::None);
  // Still the three lines the fixture added.
  EXPECT_EQ(model.LineCount, 3);  // and a click on them commits nothing
}

TEST_F(SelectionTest, HandlesLeftByATextPickedSinceStillWorkAndGoWithTheRightButton) {
  addText(3000, 2000, "label");
  click(2000, 1020);
  // Picking a text after the line leaves the line's handles on show.
  window->lblText_Click(1);
  EXPECT_EQ(model.SelectedKind, Kind::Text);
  EXPECT_TRUE(handleShown(2));  // the line's handles stay

  // Its handle drags the line it stands on, not the text.
  dragHandle(2, 3000, 1300);
  // Dragging one of those handles picks the line again; its end at (3000,1300) lies below its
  // start, so the fit gives Rise -1, and the text stays at x 3000.
  EXPECT_EQ(model.SelectedKind, Kind::Line);
  EXPECT_EQ(model.Lines[1].Rise, -1);
  EXPECT_EQ(model.Texts[1].X, 3000);

  window->lblText_Click(1);
  // The right button clears both the text's grey and the leftover handles, and the canvas picks
  // again.
  rightClick();
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::White);
  EXPECT_FALSE(handleShown(2));
  click(960, 2250);  // the canvas picks again
  EXPECT_EQ(model.SelectedKind, Kind::Box);
}

TEST_F(SelectionTest, ACommittedElementDraggedWithADrawingToolStaysWhole) {
  click(2000, 1020);  // line 1 picked, then another tool taken up
  pick(Tool::Box);
  dragHandle(2, 3000, 1500);
  EXPECT_EQ(model.Lines[1].X1, 1000);
  EXPECT_EQ(model.Lines[1].Y1, 1000);
  EXPECT_EQ(model.Lines[1].Rise, -1);
  EXPECT_EQ(controls().LinNormal(1).X1(), 1000);

  // Drawing takes the handles over from it.
  drag(4000, 3000, 4500, 3300);
  // The new box's handle 0 sits on the corner where its drag started.
  EXPECT_EQ(handleAt(0), QPointF(4000, 3000));
  EXPECT_FALSE(controls().picSelect(1).Visible());
  EXPECT_FALSE(window->mnuCut->isEnabled());
}

TEST_F(SelectionTest, AFullTableOpensAndAClickMissingEveryElementFindsNothing) {
  FigureModel full;
  // 32768 entries with a count of 32767, the largest int16_t value, so index 32767 is in use.
  full.Lines.resize(32768, LineRec{100, 100, 200, 100, {}, 1, 0, 100, {}});
  full.LineCount = 32767;
  full.Texts.resize(32768, TextRec{100, 300, 0, 0, "", 0, "t"});
  full.TextCount = 32767;
  const QString path = places.filePath("full.fig");
  // The figure is encoded and written as bytes, then loaded through the window like any file.
  const FigureImage image = encodeFigure(full, 7000, 4000);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(image.bytes);
  file.close();
  ASSERT_TRUE(window->LoadFigure(path));
  ASSERT_EQ(model.LineCount, 32767);
  EXPECT_TRUE(controls().LinNormal.exists(32767));
  // Every element sits near (100,100) to (200,300), so a click at (5000,3000) must look through
  // the whole table and find none.
  EXPECT_EQ(HitTest(*window, 5000, 3000).kind, Kind::None);
  // The text at the last index can still be picked.
  window->lblText_Click(32767);
  EXPECT_EQ(controls().lblText(32767).BackColor(), Colors::LightGrey);
}
