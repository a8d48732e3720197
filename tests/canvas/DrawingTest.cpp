// The drawing tools' gestures driven in twips: rubber bands, fits, handles, stepping back and
// committing, and element creation.
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <array>
#include <cmath>

#include "DrawingFixture.h"
#include "FormSurface.h"

using namespace zuviver;

namespace {

// Each case is one drag, from the press (x0, y0) to the release (x1, y1). It also gives the fit
// expected at the release: the slope as Run and Rise, the Length, and the fitted end (endX, endY).
struct SegmentCase {
  const char* name;
  int tool;
  double x0, y0, x1, y1;
  int16_t run, rise;
  float length;
  double endX, endY;
};

// Take the first row: 1000 across and 500 down gives the slope (2, -1) with a length of 1000, the
// horizontal extent; down counts as negative rise. For the vertical row, the 10 twips across are
// dropped and the length is the height, 800. A drag of no length gives (0, 0) for a line but (1,
// 0) for a vector.
const SegmentCase Segments[] = {
    {"down to the right", Tool::Line, 1000, 1000, 2000, 1500, 2, -1, 1000, 2000, 1500},
    {"end moved onto the slope", Tool::Line, 1000, 1000, 2000, 1520, 2, -1, 1000, 2000, 1500},
    {"steep keeps its height", Tool::Line, 1000, 1000, 1500, 2000, 1, -2, 500, 1500, 2000},
    {"vertical", Tool::Line, 1000, 2000, 1010, 1200, 0, 1, 800, 1000, 1200},
    {"line of no length", Tool::Line, 1000, 1000, 1000, 1000, 0, 0, 0, 1000, 1000},
    {"vector up to the left", Tool::Vector, 2000, 2000, 1000, 1500, -2, 1, 1000, 1000, 1500},
    {"vector of no length", Tool::Vector, 1000, 1000, 1000, 1000, 1, 0, 0, 1000, 1000},
};

}  // namespace

TEST_F(DrawingTest, SegmentsAreFittedAtTheReleaseAndCommittedByAClick) {
  for (const SegmentCase& t : Segments) {
    SCOPED_TRACE(t.name);
    const bool vector = t.tool == Tool::Vector;
    pick(t.tool);
    // The release fits the segment into slot 0 of Lines or Vectors. Committed elements live from
    // slot 1 up.
    drag(t.x0, t.y0, t.x1, t.y1);

    const LineRec& rec = vector ? model.Vectors[0] : model.Lines[0];
    EXPECT_EQ(rec.Run, t.run);
    EXPECT_EQ(rec.Rise, t.rise);
    EXPECT_EQ(rec.Length, t.length);
    EXPECT_EQ(rec.X1, t.x0);
    EXPECT_EQ(rec.Y1, t.y0);
    EXPECT_FLOAT_EQ(rec.X2, t.endX);
    EXPECT_FLOAT_EQ(rec.Y2, t.endY);
    const LineControl& band = vector ? controls().linVectA(0) : controls().LinNormal(0);
    EXPECT_TRUE(band.Visible());
    EXPECT_NEAR(band.X2(), t.endX, 1e-9);
    EXPECT_NEAR(band.Y2(), t.endY, 1e-9);
    EXPECT_EQ(vector ? model.VectorToolState : model.LineToolState, 3);
    EXPECT_EQ(model.SelectedKind, vector ? Kind::Vector : Kind::Line);
    EXPECT_EQ(model.SelectedIndex, 0);
    // Handle 0 sits on the start, handle 1 at the midpoint and handle 2 on the fitted end. Only a
    // vector shows its head, linVectB.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(handleShown(i)) << i;
    EXPECT_EQ(handleAt(0), QPointF(t.x0, t.y0));
    EXPECT_NEAR(handleAt(2).x(), t.endX, 1e-9);
    EXPECT_NEAR(handleAt(1).y(), (t.y0 + t.endY) / 2, 1e-9);
    EXPECT_EQ(controls().linVectB(0).Visible(), vector);

    // A click anywhere on the bare canvas, however far away, commits.
    click(5000, 3000);
    // The commit copies slot 0 into the new last slot n and draws it in control n. The band is
    // hidden and the tool drops from state 3 back to 1, while the kind stays selected.
    const int16_t n = vector ? model.VectorCount : model.LineCount;
    const LineRec& committed = vector ? model.Vectors[n] : model.Lines[n];
    EXPECT_EQ(committed, vector ? model.Vectors[0] : model.Lines[0]);
    const LineControl& shown = vector ? controls().linVectA(n) : controls().LinNormal(n);
    EXPECT_TRUE(shown.Visible());
    EXPECT_EQ(shown.X2(), band.X2());
    EXPECT_FALSE(band.Visible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i)) << i;
    EXPECT_EQ(vector ? model.VectorToolState : model.LineToolState, 1);
    EXPECT_EQ(model.SelectedKind, vector ? Kind::Vector : Kind::Line);
  }
  // The seven cases commit five lines and two vectors. Lines.size() is 6 because slot 0 stays as
  // the drawing.
  EXPECT_EQ(model.LineCount, 5);
  EXPECT_EQ(model.VectorCount, 2);
  EXPECT_EQ(model.Lines.size(), 6u);
}

TEST_F(DrawingTest, ACommitClickThatSlipsALittleCommitsTheDrawingAsShown) {
  // Where element index of kind shows: a shaft's ends, or a shape's left, top, width, height.
  const auto shown = [&](int16_t kind, int16_t index) -> std::array<double, 4> {
    if (kind == Kind::Line || kind == Kind::Vector) {
      const LineControl& shaft =
          kind == Kind::Line ? controls().LinNormal(index) : controls().linVectA(index);
      return {shaft.X1(), shaft.Y1(), shaft.X2(), shaft.Y2()};
    }
    const ShapeControl& shape =
        kind == Kind::Circle ? controls().shpCircle(index) : controls().shpBox(index);
    return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
  };
  const struct {
    const char* name;
    int tool;
    // circleKind is the CircleRec kind each tool commits: 1 for an outlined circle, 0 for a disc.
    int16_t kind, circleKind;
  } tools[] = {{"line", Tool::Line, Kind::Line, 0},
               {"vector", Tool::Vector, Kind::Vector, 0},
               {"circle", Tool::Circle, Kind::Circle, 1},
               {"disc", Tool::Disc, Kind::Circle, 0},
               {"box", Tool::Box, Kind::Box, 0}};
  for (const auto& t : tools) {
    SCOPED_TRACE(t.name);
    pick(t.tool);
    drag(1000, 1000, 2000, 1500);
    // These are the control values of slot 0 just before the commit. For shapes the fitted record
    // is read but never compared.
    const std::array<double, 4> drawn = shown(t.kind, 0);
    const LineRec fitted = t.kind == Kind::Vector ? model.Vectors[0] : model.Lines[0];

    // The click that commits, pressed and let go a little apart, as a hand clicks.
    press(4000, 3000);
    // The click slips 30 across and 20 down between press and release. It must neither move the
    // drawing nor start a new one.
    moveTo(4030, 3020);
    release(4030, 3020);
    ASSERT_EQ(*model.toolState(t.kind), 1);
    const int16_t n = *model.countOf(t.kind);
    // Control n must show exactly what slot 0 showed before the commit click.
    EXPECT_EQ(shown(t.kind, n), drawn);
    const auto [left, top, width, height] = drawn;
    switch (t.kind) {
      case Kind::Line:
      case Kind::Vector: {
        const LineRec& rec = t.kind == Kind::Line ? model.Lines[n] : model.Vectors[n];
        EXPECT_EQ(rec, fitted);
        // For a segment the array holds X1, Y1, X2, Y2, so the bound names width and height are
        // really the end point.
        EXPECT_EQ(rec.X2, static_cast<float>(width));  // the end the handles stood on
        EXPECT_EQ(rec.Y2, static_cast<float>(height));
        break;
      }
      case Kind::Circle:
        // The committed circle's centre is the shape's left plus half its width, and its radius is
        // half the width.
        EXPECT_EQ(model.Circles[n], (CircleRec{static_cast<float>(left + width / 2),
                                               static_cast<float>(top + height / 2),
                                               static_cast<float>(width / 2), t.circleKind}));
        break;
      default:
        // The committed box takes the shape's bounds, an empty text and the comment Box-n, where n
        // is its slot.
        EXPECT_EQ(model.Boxes[n], (BoxRec{static_cast<float>(left), static_cast<float>(top),
                                          static_cast<float>(width), static_cast<float>(height), "",
                                          "Box-" + std::to_string(n), 0, 1}));
        break;
    }
  }
}

TEST_F(DrawingTest, FirstLineBecomesSlotOneAndEnablesTheFileCommands) {
  EXPECT_FALSE(window->mnuSave->isEnabled());
  pick(Tool::Line);
  drag(1000, 1000, 2000, 1500);
  EXPECT_FALSE(model.Modified);  // drawn is not yet part of the figure
  EXPECT_EQ(model.LineCount, 0);
  click(300, 300);
  EXPECT_EQ(model.LineCount, 1);
  // The first commit grows Lines from one entry to two, and slot 1 is a copy of slot 0.
  ASSERT_EQ(model.Lines.size(), 2u);
  EXPECT_EQ(model.Lines[1], model.Lines[0]);
  EXPECT_TRUE(controls().LinNormal.exists(1));
  EXPECT_TRUE(model.Modified);
  // Once the figure holds an element, close, save, save-as, conversion and print are all enabled.
  for (QAction* item :
       {window->mnuClose, window->mnuSave, window->mnuAltSave, window->mnuTex, window->mnuPrint})
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(DrawingTest, GridSnapsThePressAndTheDragButNotTheTextPress) {
  model.GridSnap = 1;
  model.GridSpacing = 250;
  pick(Tool::Line);
  // With a spacing of 250, the press at (1130, 990) goes to the nearest grid point. 1130 / 250 =
  // 4.52 rounds to 5, giving 1250, and 990 gives 1000.
  press(1130, 990);
  EXPECT_EQ(model.LineX1, 1250);
  EXPECT_EQ(model.LineY1, 1000);
  // The dragged end snaps the same way: 2120 / 250 = 8.48 rounds to 8, giving 2000.
  moveTo(2120, 1010);
  EXPECT_EQ(model.LineX2, 2000);
  release(2120, 1010);

  pick(Tool::Text);
  // The text tool's press is not snapped, so the input box's left edge stays at 1130.
  press(1130, 990);
  EXPECT_EQ(window->txtInput->Left(), 1130);
}

TEST_F(DrawingTest, DraggingPastAnEdgeHoldsTheEndInsideButNeverThePress) {
  const double W = window->ScaleWidth(), H = window->ScaleHeight();
  pick(Tool::Line);
  press(10, 20);
  EXPECT_EQ(model.LineX1, 10);  // the press point is not clamped
  EXPECT_EQ(model.LineY1, 20);
  // The dragged end is held 40 twips inside the canvas: W - 40 past the right edge, and 40 above
  // the top.
  moveTo(W + 500, -300);
  EXPECT_EQ(model.LineX2, static_cast<float>(W - 40));
  EXPECT_EQ(model.LineY2, 40);
  EXPECT_EQ(controls().LinNormal(0).X2(), model.LineX2);
  release(W + 500, -300);

  // A circle stops where it just touches the edge, keeping its size.
  pick(Tool::Circle);
  // The drag moves the circle's centre while the radius stays 140. The centre stops at (W - 140, H
  // - 140), so the shape's right edge meets W.
  drag(1000, 1000, W + 900, H + 900);
  const ShapeControl& circle = controls().shpCircle(0);
  EXPECT_EQ(model.CircleX, static_cast<float>(W - 140));
  EXPECT_EQ(model.CircleY, static_cast<float>(H - 140));
  EXPECT_EQ(circle.Left() + circle.Width(), W);
  EXPECT_EQ(circle.Width(), 280);
  // For a circle, handle 1 sits on the centre and handle 2 at the end of the radius. Handle 0 is
  // not shown.
  EXPECT_EQ(handleAt(1), QPointF(model.CircleX, model.CircleY));
  EXPECT_EQ(handleAt(2), QPointF(model.CircleX + 140, model.CircleY));
  EXPECT_FALSE(controls().picSelect(0).Visible());
}

TEST_F(DrawingTest, CircleAndDiscAreCommittedWithTheirLooks) {
  const struct {
    int tool;
    int16_t kind;
    int16_t fillStyle;
    OleColor committedFill;
  } cases[] = {{Tool::Circle, 1, 1, Colors::LightGrey}, {Tool::Disc, 0, 0, Colors::Black}};
  for (const auto& t : cases) {
    pick(t.tool);
    press(2000, 1500);
    EXPECT_EQ(controls().shpCircle(0).FillStyle(), t.fillStyle);
    EXPECT_EQ(controls().shpCircle(0).FillColor(), Colors::LightGrey);
    moveTo(2100, 1600);
    release(2100, 1600);
    EXPECT_EQ(model.CircleToolState, 3);
    EXPECT_EQ(model.SelectedKind, Kind::Circle);
    click(500, 500);
    const int16_t n = model.CircleCount;
    // The drag moved the centre to (2100, 1600), with a radius of 140.
    EXPECT_EQ(model.Circles[n], (CircleRec{2100, 1600, 140, t.kind}));
    const ShapeControl& shown = controls().shpCircle(n);
    EXPECT_TRUE(shown.Visible());
    EXPECT_EQ(shown.FillStyle(), t.fillStyle);
    EXPECT_EQ(shown.FillColor(), t.committedFill);
    // The bounds are the centre less the radius, with a diameter of 280.
    EXPECT_EQ(shown.bounds(), QRectF(1960, 1460, 280, 280));
    EXPECT_FALSE(controls().shpCircle(0).Visible());
  }
}

TEST_F(DrawingTest, BoxesAreAtLeast180AndGrowFromThePressCorner) {
  pick(Tool::Box);
  press(1000, 1000);
  // A bare press shows a 50 by 50 box.
  EXPECT_EQ(controls().shpBox(0).bounds(), QRectF(1000, 1000, 50, 50));
  moveTo(1100, 1060);
  // Any move raises each side to at least 180, so a 100 by 60 drag gives 180 by 180.
  EXPECT_EQ(controls().shpBox(0).bounds(), QRectF(1000, 1000, 180, 180));
  release(1100, 1060);
  EXPECT_EQ(handleAt(0), QPointF(1000, 1000));
  // Handle 2 sits on the far corner and handle 1 is hidden for a box.
  EXPECT_EQ(handleAt(2), QPointF(1180, 1180));
  EXPECT_FALSE(controls().picSelect(1).Visible());
  click(4000, 3000);
  ASSERT_EQ(model.BoxCount, 1);
  ASSERT_EQ(model.Boxes.size(), 2u);
  const BoxRec& box = model.Boxes[1];
  EXPECT_EQ(box, (BoxRec{1000, 1000, 180, 180, "", "Box-1", 0, 1}));
  // The committed picture box starts 40 twips inside the shape's corner and is 90 by 90.
  EXPECT_EQ(controls().picBox(1).bounds(), QRectF(1040, 1040, 90, 90));
  EXPECT_TRUE(controls().picBox(1).Visible());
  EXPECT_TRUE(controls().picBox(1).Enabled());

  // Dragged to the left, the box keeps its corner and grows to the right.
  drag(2000, 1000, 1700, 1500);
  // A drag 300 to the left and 500 down gives a width of 300, but the left edge stays at the
  // press, 2000.
  EXPECT_EQ(controls().shpBox(0).bounds(), QRectF(2000, 1000, 300, 500));
  click(4000, 3000);
  EXPECT_EQ(model.Boxes[2], (BoxRec{2000, 1000, 300, 500, "", "Box-2", 0, 1}));

  // A click without a drag makes the least box at its corner, not one from the last corners.
  click(3000, 500);
  // The click starts its box at (3000, 500) with the least size, not the 300 by 500 of the last
  // box.
  EXPECT_EQ(controls().shpBox(0).bounds(), QRectF(3000, 500, 180, 180));
  EXPECT_EQ(handleAt(2), QPointF(3180, 680));
  click(4000, 3000);
  EXPECT_EQ(model.Boxes[3], (BoxRec{3000, 500, 180, 180, "", "Box-3", 0, 1}));
}

TEST_F(DrawingTest, RightButtonStepsBackOneStateAtATime) {
  pick(Tool::Vector);
  drag(1000, 1000, 2000, 1500);
  ASSERT_EQ(model.VectorToolState, 3);
  // A right click in state 3 goes back to state 2. The handles and the head are hidden, but the
  // shaft stays.
  click(3000, 3000, MouseButton::Right);
  EXPECT_EQ(model.VectorToolState, 2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
  EXPECT_FALSE(controls().linVectB(0).Visible());
  EXPECT_TRUE(controls().linVectA(0).Visible());  // the drawing stays as it was

  // The next drag goes on from the same start; its release draws the head again.
  moveTo(2000, 3000);
  // In state 2 a move only stretches the shaft; the head waits for the release.
  EXPECT_FALSE(controls().linVectB(0).Visible());
  release(2000, 3000);
  EXPECT_EQ(model.VectorToolState, 3);
  EXPECT_EQ(model.Vectors[0].X1, 1000);
  // The end at (2000, 3000) is 1000 across and 2000 down from (1000, 1000), which gives the slope
  // (1, -2).
  EXPECT_EQ(model.Vectors[0].Run, 1);
  EXPECT_EQ(model.Vectors[0].Rise, -2);
  EXPECT_TRUE(controls().linVectB(0).Visible());

  // Two more right clicks step from 3 to 2 and then to 1, and the shaft is hidden.
  click(3000, 3000, MouseButton::Right);
  click(3000, 3000, MouseButton::Right);
  EXPECT_EQ(model.VectorToolState, 1);
  EXPECT_FALSE(controls().linVectA(0).Visible());
  click(3000, 3000);  // idle: a click starts and ends a new drawing, commits nothing
  EXPECT_EQ(model.VectorCount, 0);
  EXPECT_FALSE(model.Modified);
}

TEST_F(DrawingTest, OtherButtonsAndMovesWithoutTheLeftButtonDoNothing) {
  pick(Tool::Line);
  press(1000, 1000, MouseButton::Right);
  // A right press while idle starts nothing.
  EXPECT_EQ(model.LineToolState, 1);
  press(1000, 1000);
  moveTo(2000, 1000, 0);
  moveTo(2000, 1000, MouseButton::Left | MouseButton::Right);
  // A move with no button, or with left and right together, leaves the end at the press.
  EXPECT_EQ(model.LineX2, 1000);
  release(2000, 1000, MouseButton::Right);
  // After the right release the tool reads state 2.
  EXPECT_EQ(model.LineToolState, 2);
  press(3000, 1000);  // a second left press while dragging changes nothing
  EXPECT_EQ(model.LineX1, 1000);
}

TEST_F(DrawingTest, NoToolPickedDrawsNothingButShowsThePointer) {
  model.ShowMousePos = true;
  // With no tool picked, the drag and the click add no element.
  drag(1000, 1000, 2000, 1500);
  click(1000, 1000);
  EXPECT_EQ(model.elementCount(), 0);
  EXPECT_FALSE(controls().LinNormal(0).Visible());
  // The title shows the last point moved over, (2000, 1500). The later click, which has no move,
  // leaves it.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("(2000,1500)"));
}

TEST_F(DrawingTest, HandlesReshapeTheDrawingBeforeItIsCommitted) {
  pick(Tool::Line);
  drag(1000, 1000, 2000, 1500);
  // The end handle moved straight up is held to a slope again at the drop.
  dragHandle(2, 2000, 760);
  // Handle 2 is moved straight up to (2000, 760). That is 1000 across and 240 up, fitted to the
  // slope (4, 1): 1000 / 4 = 250, so Y2 = 1000 - 250 = 750.
  EXPECT_EQ(model.Lines[0].Run, 4);
  EXPECT_EQ(model.Lines[0].Rise, 1);
  EXPECT_EQ(model.Lines[0].X2, 2000);
  EXPECT_EQ(model.Lines[0].Y2, 750);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(handleShown(i));
  EXPECT_EQ(model.LineToolState, 3);
  // The middle handle carries the whole segment.
  dragHandle(1, 2000, 1375);
  // Handle 1 sat at (1500, 875), the midpoint of (1000, 1000) and (2000, 750). Dropping it at
  // (2000, 1375) shifts the whole segment by (500, 500).
  EXPECT_EQ(model.Lines[0].X1, 1500);
  EXPECT_EQ(model.Lines[0].Y1, 1500);
  EXPECT_EQ(model.Lines[0].X2, 2500);
  click(4000, 3000);
  EXPECT_EQ(model.Lines[1], model.Lines[0]);
  EXPECT_EQ(controls().LinNormal(1).X1(), 1500);

  // A box resized by its corner handle is committed at the new size.
  pick(Tool::Box);
  drag(1000, 1000, 1500, 1500);
  dragHandle(2, 2000, 1800);
  // The 500 by 500 box grows to 1000 by 800 when its corner is dropped at (2000, 1800).
  EXPECT_EQ(controls().shpBox(0).bounds(), QRectF(1000, 1000, 1000, 800));
  click(4000, 3000);
  EXPECT_EQ(model.Boxes[1].Width, 1000);
  EXPECT_EQ(model.Boxes[1].Height, 800);

  // A disc's radius handle is held to 140; the committed disc takes it and its new centre.
  pick(Tool::Disc);
  drag(2000, 2000, 2000, 2000);
  dragHandle(2, 2100, 1000);
  // The radius handle sets the radius from the 100 across and ignores the vertical move.
  EXPECT_EQ(model.CircleRadius, 100);
  dragHandle(1, 2500, 2200);
  dragHandle(2, 5000, 2200);
  // Handle 1 moves the centre to (2500, 2200). Dragging the radius handle far out stops the radius
  // at 140.
  EXPECT_EQ(model.CircleRadius, 140);
  click(4000, 3000);
  EXPECT_EQ(model.Circles[1], (CircleRec{2500, 2200, 140, 0}));
}

TEST_F(DrawingTest, HandleLetGoOverATextPutsTheDrawingBack) {
  // A committed label at (3000, 2000) is placed straight into slot 1.
  model.Texts.resize(2);
  model.Texts[1] = TextRec{3000, 2000, 0, 0, "", 0, "label"};
  model.TextCount = 1;
  ShowText(model, controls(), 1);
  pick(Tool::Vector);
  drag(1000, 1000, 2000, 1500);
  const LineRec drawn = model.Vectors[0];
  const QPointF tip = handleAt(2);
  window->surface->pointerPress(tip.x(), tip.y(), MouseButton::Left);
  window->surface->pointerMove(2500, 2500, MouseButton::Left);
  // During the handle drag the shaft follows the pointer.
  EXPECT_EQ(controls().linVectA(0).X2(), 2500);
  window->surface->pointerMove(3010, 2010, MouseButton::Left);
  window->surface->pointerRelease(3010, 2010, MouseButton::Left);
  // Letting go over the label puts back the record, the band's end and VectX2. The head and
  // handles show again, and the surface drops its drag source.
  EXPECT_EQ(model.Vectors[0], drawn);
  EXPECT_EQ(controls().linVectA(0).X2(), 2000);
  EXPECT_EQ(model.VectX2, 2000);
  EXPECT_TRUE(controls().linVectB(0).Visible());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(handleShown(i));
  EXPECT_EQ(window->surface->dragSource(), nullptr);
  click(4000, 3000);
  // The later commit takes the drawing as it was before the handle drag.
  EXPECT_EQ(model.Vectors[1], drawn);
}

TEST_F(DrawingTest, NewOpenOrCloseAbandonsADrawingNotCommitted) {
  const QString saved = places.filePath("empty.fig");
  // The empty figure is saved first so that LoadFigure has a file to read.
  ASSERT_TRUE(window->SaveFigure(saved));
  const std::function<void()> commands[] = {[&] { window->mnuNew_Click(); },
                                            [&] { window->mnuClose_Click(); },
                                            [&] { ASSERT_TRUE(window->LoadFigure(saved)); }};
  for (const auto& command : commands) {
    pick(Tool::Line);
    drag(1000, 1000, 2000, 1500);
    command();
    // GridSnap is set back to 0 after each command, so the following clicks land unsnapped.
    model.GridSnap = 0;
    EXPECT_FALSE(controls().LinNormal(0).Visible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
    EXPECT_EQ(model.LineToolState, 1);
    click(3000, 3000);  // starts a new drawing; nothing of the old one is committed
    EXPECT_EQ(model.LineCount, 0);
    // State 3 after the click shows a new drawing started, while LineCount stays 0.
    EXPECT_EQ(model.LineToolState, 3);
  }

  // A handle in the middle of its drag is let go too.
  pick(Tool::Box);
  drag(1000, 1000, 1500, 1500);
  const QPointF corner = handleAt(2);
  window->surface->pointerPress(corner.x(), corner.y(), MouseButton::Left);
  window->surface->pointerMove(2500, 2500, MouseButton::Left);
  // New arrives in the middle of the handle drag. The release after it must not show the box
  // again.
  window->mnuNew_Click();
  EXPECT_EQ(window->surface->dragSource(), nullptr);
  window->surface->pointerRelease(2500, 2500, MouseButton::Left);
  EXPECT_FALSE(controls().shpBox(0).Visible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
  EXPECT_EQ(model.BoxToolState, 1);
}

TEST_F(DrawingTest, ACommitIntoAFullTableIsRefusedAndKeepsTheDrawing) {
  // Only the count is raised, not the table, so the refusal rests on LineCount alone.
  model.LineCount = 32767;  // as many lines as a figure holds
  pick(Tool::Line);
  drag(1000, 1000, 2000, 1500);
  const LineRec drawn = model.Lines[0];
  click(3000, 3000);
  // The refusal asks exactly one message, and that message names the limit 32767.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.indexOf(QStringLiteral("32767")), -1);
  EXPECT_EQ(model.LineCount, 32767);
  EXPECT_EQ(model.Lines.size(), 1u);
  EXPECT_FALSE(model.Modified);
  // The drawing stays in slot 0 in state 3, with its band and handles. No control 32768 is
  // created.
  EXPECT_EQ(model.LineToolState, 3);
  EXPECT_TRUE(controls().LinNormal(0).Visible());
  EXPECT_TRUE(handleShown(2));
  EXPECT_EQ(model.Lines[0], drawn);
  EXPECT_FALSE(controls().LinNormal.exists(32768));
}

TEST_F(DrawingTest, TheGridIsPaintedAndARubberBandCrossesTextsAndBoxes) {
  // Pending events are processed first so the painting is done. Then every third row and column of
  // a grab of the surface is scanned, counting pixels with green above 150 and red and blue below
  // 100.
  auto greenPixels = [&] {
    QCoreApplication::processEvents();
    const QImage shot = window->surface->grab().toImage();
    int green = 0;
    for (int y = 0; y < shot.height(); y += 3)
      for (int x = 0; x < shot.width(); x += 3) {
        const QColor c = shot.pixelColor(x, y);
        green += c.green() > 150 && c.red() < 100 && c.blue() < 100;
      }
    return green;
  };
  window->mnuGridShow->trigger();  // hidden, and painted so
  EXPECT_EQ(greenPixels(), 0);
  window->mnuGridShow->trigger();  // drawn into the empty drawing: it must show
  EXPECT_GT(greenPixels(), 50);

  model.GridSnap = 0;
  addText(3000, 1000, "over");
  addBox(3000, 2000, 1000, 500);
  pick(Tool::Line);
  window->surface->pointerPress(1000, 1000, MouseButton::Left);
  // Label 1 is the text added just above.
  const LabelControl& label = controls().lblText(1);
  window->surface->pointerMove(label.Left() + 10, label.Top() + 5, MouseButton::Left);
  EXPECT_EQ(model.LineX2, label.Left() + 10);  // the form holds the mouse: the band goes on
  window->surface->pointerMove(3500, 2250, MouseButton::Left);  // over the box's text area
  EXPECT_EQ(model.LineX2, 3500);
  window->surface->pointerRelease(3500, 2250, MouseButton::Left);
  // The release over the box's text area still fits the line and leaves state 3.
  EXPECT_EQ(model.LineToolState, 3);
}
