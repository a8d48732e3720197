// Several elements at once: the rubber band, Shift + click, the group's looks, the group drag with
// its snapping and holding, the arrow keys, cut, copy and paste of several, and select all.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <ostream>
#include <set>

#include "Clipboard.h"
#include "DrawingFixture.h"
#include "EditHistory.h"
#include "GroupSelection.h"
#include "TestFiles.h"

using namespace zuviver;

namespace {

using Refs = std::vector<ElementRef>;

constexpr ElementRef line1{Kind::Line, 1}, line2{Kind::Line, 2}, line3{Kind::Line, 3};

}  // namespace

// Fixture for selections of several elements, with the Select tool picked. Its helpers send
// pointer events through the surface and read the selection, grey marking, frame, file bytes and
// history position back.
class GroupSelectionTest : public DrawingTest {
 protected:
  // The base SetUp runs first; the tool pick and the activation below both use the window it
  // leaves.
  void SetUp() override {
    DrawingTest::SetUp();
    pick(Tool::Select);
    // Shortcuts reach an active window only.
    QApplication::setActiveWindow(window.get());
  }

  // Mouse events through the surface, as the window system delivers them.
  void pressAt(double x, double y, int16_t shift = 0) {
    // shift is passed on as the modifier state: 0 for a plain press, ShiftKey::Shift to add
    // elements to, or take them out of, the selection.
    window->surface->pointerPress(x, y, MouseButton::Left, shift);
  }
  // The left button is reported as held, so a move between pressAt and releaseAt is a drag, not a
  // hover.
  void moveAt(double x, double y) { window->surface->pointerMove(x, y, MouseButton::Left); }
  // Callers give the same shift here as to the press, so a Shift + click or Shift + band carries
  // the modifier at both ends.
  void releaseAt(double x, double y, int16_t shift = 0) {
    window->surface->pointerRelease(x, y, MouseButton::Left, shift);
  }
  // Press and release at one point with no move between, so the pointer never travels the few
  // pixels a band needs and the gesture counts as a click.
  void clickAt(double x, double y, int16_t shift = 0) {
    pressAt(x, y, shift);
    releaseAt(x, y, shift);
  }
  // The pointer reaches the end through the midpoint, so the surface sees two moves. For
  // band(1000, 1000, 4000, 3000) it moves to (2500, 2000) and then to (4000, 3000).
  void band(double x0, double y0, double x1, double y1, int16_t shift = 0) {
    pressAt(x0, y0, shift);
    moveAt((x0 + x1) / 2, (y0 + y1) / 2);
    moveAt(x1, y1);
    releaseAt(x1, y1, shift);
  }

  // Order matters, since tests compare whole vectors: elements added with Shift are appended after
  // those already selected, and one taken out leaves the others in their order.
  Refs selected() { return selectedElements(*window); }
  // A selected element in a group is marked LightGrey. For a text that is the label's back colour;
  // for the other kinds it is the border colour.
  bool grey(ElementRef e) {
    switch (e.kind) {
      case Kind::Line:
        return controls().LinNormal(e.index).BorderColor() == Colors::LightGrey;
      case Kind::Text:
        return controls().lblText(e.index).BackColor() == Colors::LightGrey;
      case Kind::Box:
        return controls().shpBox(e.index).BorderColor() == Colors::LightGrey;
      default:
        return controls().shpCircle(e.index).BorderColor() == Colors::LightGrey;
    }
  }
  // The frame drawn round a group of several; the tests show it is gone once a single element, or
  // nothing, is selected.
  bool frameShown() { return marqueeShown(*window, Marquee::Frame); }

  // Three level lines, 1500 long, one under the other.
  void threeLines() {
    // Each line ends at x 3000, so a band whose right edge reaches 3100 holds it wholly.
    for (int i = 1; i <= 3; ++i) addLine(1500, 1000.0f * i, 3000, 1000.0f * i);
  }

  // Saving then reading the file gives bytes that two states of the figure can be compared by.
  // EXPECT_TRUE lets the bytes be read back even after a failed save.
  QByteArray saved(const QString& name) {
    const QString path = places.filePath(name);
    EXPECT_TRUE(window->SaveFigure(path));
    return readAll(path);
  }
  // Index of the undo stack, which rises by one for each command pushed and falls by one for each
  // undo.
  int steps() { return window->history().stack().index(); }
};

// --- rubber band ---------------------------------------------------------------------------------

struct BandCase {
  const char* what;
  // Compared against the Kind constants in the test's switch; any kind not listed there is added
  // as a box.
  int16_t kind;
  float a, b, c, d;  // end points; centre and radius; left and top (and width, height of a box)
  // Whether the element lies wholly inside the band and so must end up selected.
  bool inside;
};

// Prints only the case's name, so a failing case is reported by name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const BandCase& c) {
  return out << c.what;
}

class BandTest : public GroupSelectionTest, public ::testing::WithParamInterface<BandCase> {};

// The band runs from (1000, 1000) to (4000, 3000).
TEST_P(BandTest, SelectsWhatLiesWhollyInside) {
  // Each case adds exactly one element, so when it is selected it is the first of its kind, index
  // 1.
  const BandCase& t = GetParam();
  switch (t.kind) {
    case Kind::Line:
      addLine(t.a, t.b, t.c, t.d);
      break;
    case Kind::Vector:
      addVector(t.a, t.b, t.c, t.d);
      break;
    case Kind::Circle:
      addCircle(t.a, t.b, t.c, 1);
      break;
    case Kind::Text:
      addText(t.a, t.b, "Abc");
      break;
    default:
      addBox(t.a, t.b, t.c, t.d);
      break;
  }
  // The band runs from (1000, 1000) to (4000, 3000). Only elements wholly within those bounds may
  // be picked.
  band(1000, 1000, 4000, 3000);
  const Refs expected = t.inside ? Refs{{t.kind, 1}} : Refs{};
  EXPECT_EQ(selected(), expected);
  // The band's own marquee disappears on release, whatever was caught.
  EXPECT_FALSE(marqueeShown(*window, Marquee::Band));
}

// Worked edges: circle_rim_out has its centre at 3800, inside, but a radius of 400 carries its rim
// to 4200, past 4000. box_corner_out reaches 3500 + 1000 = 4500 across and 2500 + 750 = 3250 down.
// vector_tip_out has its tip at y 3500, past 3000. text_label_out is anchored at 3990, so the
// label's width runs past 4000. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BandTest,
    ::testing::Values(BandCase{"line", Kind::Line, 1500, 2000, 3000, 2000, true},
                      BandCase{"line_one_end_out", Kind::Line, 1500, 2000, 4500, 2000, false},
                      BandCase{"line_outside", Kind::Line, 5000, 2000, 6000, 2000, false},
                      BandCase{"vertical_vector", Kind::Vector, 2000, 2900, 2000, 1100, true},
                      BandCase{"vector_tip_out", Kind::Vector, 2000, 2000, 2000, 3500, false},
                      BandCase{"circle", Kind::Circle, 2000, 2000, 400, 0, true},
                      BandCase{"circle_rim_out", Kind::Circle, 3800, 2000, 400, 0, false},
                      BandCase{"circle_outside", Kind::Circle, 6000, 2000, 400, 0, false},
                      BandCase{"text", Kind::Text, 1200, 1200, 0, 0, true},
                      BandCase{"text_label_out", Kind::Text, 3990, 1200, 0, 0, false},
                      BandCase{"box", Kind::Box, 2000, 1500, 1000, 750, true},
                      BandCase{"box_corner_out", Kind::Box, 3500, 2500, 1000, 750, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GroupSelectionTest, ABandSelectsSeveralWithTheGroupsLooks) {
  threeLines();
  addText(1600, 3300, "Abc");
  band(1400, 900, 3100, 3600);  // the three lines and the text
  // Lines come first, then the text, in the order the selection reports them.
  EXPECT_EQ(selected(), (Refs{line1, line2, line3, {Kind::Text, 1}}));
  for (ElementRef e : selected()) EXPECT_TRUE(grey(e));
  // No single-selection handles while several are selected; the frame stands in for them.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
  EXPECT_TRUE(frameShown());
  // Cut and Copy become available as soon as a group is selected.
  EXPECT_TRUE(window->mnuCut->isEnabled());
  EXPECT_TRUE(window->mnuCopy->isEnabled());

  // The right button drops them all, their own looks back.
  press(6000, 6000, MouseButton::Right);
  EXPECT_EQ(selected(), Refs{});
  EXPECT_FALSE(grey(line1));
  // Dropped elements return to their own colours: WindowText borders for lines and a White back
  // for texts.
  EXPECT_EQ(controls().LinNormal(1).BorderColor(), Colors::WindowText);
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::White);
  EXPECT_FALSE(frameShown());
  EXPECT_FALSE(window->mnuCut->isEnabled());

  band(1400, 900, 3100, 2100);
  window->actEscape->trigger();  // so does Escape
  EXPECT_EQ(selected(), Refs{});
  EXPECT_FALSE(grey(line2));
}

// The band's four edges are dashed on screen, each drawn once along its pixel row or column.
TEST_F(GroupSelectionTest, TheBandIsDashed) {
  // Pressed and moved but not released, so the band is still on screen when the surface is
  // rendered.
  pressAt(1500, 1500);
  moveAt(4500, 3000);
  ASSERT_TRUE(marqueeShown(*window, Marquee::Band));
  QImage shown(window->surface->size(), QImage::Format_RGB32);
  window->surface->render(&shown);
  const QPoint topLeft = window->surface->toPixel({1500, 1500});
  // The far edges are checked one pixel inside the end point's pixel.
  const QPoint bottomRight = window->surface->toPixel({4500, 3000}) - QPoint(1, 1);
  // A pixel counts as drawn when its grey level is under 60.
  const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 60; };
  const auto share = [](int n, int of) { return double(n) / of; };
  for (int y : {topLeft.y(), bottomRight.y()}) {
    int n = 0;
    for (int x = topLeft.x(); x <= bottomRight.x(); ++x) n += dark(x, y);
    // The share of drawn pixels along the edge. Between 0.4 and 0.9 means the edge is neither
    // solid nor missing; for example, 120 dark pixels out of 200 gives 0.6 and passes.
    const double part = share(n, bottomRight.x() - topLeft.x() + 1);
    EXPECT_GT(part, 0.4) << "row " << y;
    EXPECT_LT(part, 0.9) << "row " << y;
  }
  for (int x : {topLeft.x(), bottomRight.x()}) {
    int n = 0;
    for (int y = topLeft.y(); y <= bottomRight.y(); ++y) n += dark(x, y);
    const double part = share(n, bottomRight.y() - topLeft.y() + 1);
    EXPECT_GT(part, 0.4) << "column " << x;
    EXPECT_LT(part, 0.9) << "column " << x;
  }
  // Ends the gesture, so the window is not left in the middle of a band.
  releaseAt(4500, 3000);
}

TEST_F(GroupSelectionTest, AClickOnBareCanvasChangesNothingAndAShortMoveDrawsNoBand) {
  threeLines();
  band(1400, 900, 3100, 2100);
  ASSERT_EQ(selected(), (Refs{line1, line2}));
  // A click on empty canvas keeps the group, unlike a band round nothing (below).
  clickAt(6000, 6000);
  band(6000, 6000, 6020, 6020);  // not past the few pixels a band needs
  EXPECT_EQ(selected(), (Refs{line1, line2}));

  // A band round nothing replaces the selection with nothing.
  band(5000, 5000, 7000, 7000);
  EXPECT_EQ(selected(), Refs{});
}

TEST_F(GroupSelectionTest, ShiftAddsWithABandAndAddsOrTakesOutWithAClick) {
  threeLines();
  addText(1600, 4000, "Abc");
  addBox(4000, 1000, 1000, 750);
  clickAt(2000, 1000);  // a plain click: line 1 with its handles
  ASSERT_EQ(selected(), Refs{line1});
  // A single selection shows its handles.
  EXPECT_TRUE(handleShown(2));

  // Adding a second element turns the selection into a group and hides the handles.
  clickAt(2000, 2000, ShiftKey::Shift);
  EXPECT_EQ(selected(), (Refs{line1, line2}));
  EXPECT_FALSE(handleShown(2));
  clickAt(1700, 4100, ShiftKey::Shift);  // a text's label
  clickAt(4500, 1375, ShiftKey::Shift);  // a box's text area
  EXPECT_EQ(selected(), (Refs{line1, line2, {Kind::Text, 1}, {Kind::Box, 1}}));
  EXPECT_TRUE(grey({Kind::Box, 1}));

  clickAt(1700, 4100, ShiftKey::Shift);  // out again
  clickAt(2000, 1000, ShiftKey::Shift);
  EXPECT_EQ(selected(), (Refs{line2, {Kind::Box, 1}}));
  // The text leaving the group gets its White back again.
  EXPECT_EQ(controls().lblText(1).BackColor(), Colors::White);

  band(1400, 2500, 3100, 3500, ShiftKey::Shift);  // line 3 joins
  EXPECT_EQ(selected(), (Refs{line2, {Kind::Box, 1}, line3}));

  // Taken out down to one, the last is a single selection with its handles again.
  clickAt(2000, 2000, ShiftKey::Shift);
  clickAt(2000, 3000, ShiftKey::Shift);
  EXPECT_EQ(selected(), (Refs{{Kind::Box, 1}}));
  // The model records the remaining element as the single selected one.
  EXPECT_EQ(model.SelectedKind, Kind::Box);
  // Handle 0 is checked for the box's return to a single selection.
  EXPECT_TRUE(handleShown(0));
  EXPECT_FALSE(frameShown());
}

TEST_F(GroupSelectionTest, APlainClickOnAnotherElementSelectsItAlone) {
  threeLines();
  band(1400, 900, 3100, 2100);
  clickAt(2000, 3000);
  EXPECT_EQ(selected(), Refs{line3});
  EXPECT_FALSE(grey(line1));
  EXPECT_TRUE(handleShown(1));
}

TEST_F(GroupSelectionTest, SelectAllHasAShortcutNoOtherCommandUses) {
  threeLines();
  addCircle(5000, 5000, 200, 0);
  // With the Line tool picked, Select All switches back to the Select tool.
  pick(Tool::Line);
  window->mnuSelectAll->trigger();
  EXPECT_EQ(model.CurrentTool, Kind::Select);
  EXPECT_EQ(selected(), (Refs{line1, line2, line3, {Kind::Circle, 1}}));
  EXPECT_EQ(controls().shpCircle(1).FillColor(), Colors::LightGrey);  // a disc shows grey

  // Every shortcut of every action in the window must be new to the set. insert().second is false
  // on a repeat, and the failure names the key.
  std::set<QString> seen;
  for (QAction* action : window->findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts())
      EXPECT_TRUE(seen.insert(key.toString()).second) << key.toString().toStdString();
  }
  EXPECT_EQ(window->mnuSelectAll->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
}

TEST_F(GroupSelectionTest, TheCaptionGivesTheFrameOfSeveral) {
  addLine(1500, 1000, 3000, 1000);
  addCircle(2000, 2000, 300, 1);
  window->mnuSize->trigger();
  // The band takes both elements. Across, the line's 1500 to 3000 is the widest. Down, the circle
  // of radius 300 round (2000, 2000) reaches 2300, so the frame spans 1000 to 2300.
  band(1000, 500, 3500, 2500);
  // 1500 to 3000 across, 1000 to 2300 down.
  EXPECT_TRUE(
      window->windowTitle().startsWith(QStringLiteral("2個の要素: 幅 1500 × 高さ 1300 twip")))
      << window->windowTitle().toStdString();
}

// --- moving ------------------------------------------------------------------------------------

struct OffsetCase {
  const char* what;
  // Turns the grid's snapping on, with a spacing of 150.
  bool snap;
  double dx, dy;        // pointer travel
  double wantX, wantY;  // offset the records take; NAN: held at the area's edge
};

std::ostream& operator<<(std::ostream& out, const OffsetCase& c) {
  return out << c.what;
}

class GroupDragTest : public GroupSelectionTest,
                      public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(GroupDragTest, MovesAllByOneOffset) {
  const OffsetCase& t = GetParam();
  model.GridSpacing = 150;
  model.GridSnap = t.snap ? 1 : 0;
  addLine(1500, 1500, 3000, 1500);
  // Run and Length are set so the test can check that the drag carries them through unchanged.
  model.Lines[1].Run = 1, model.Lines[1].Length = 1500;
  addCircle(3000, 3000, 300, 0);
  addText(1500, 2400, "Abc");
  // The band holds all three elements: the line, the circle and the text.
  band(1000, 1000, 3500, 3500);
  ASSERT_EQ(selected().size(), 3u);
  // The area and the selection's extent are taken before the drag; the held offsets are computed
  // from them.
  const QRectF area = window->canvasArea();
  const QRectF extent = selectionExtent(*window);
  const int before = steps();

  pressAt(2250, 1500);  // on the line
  moveAt(2250 + t.dx / 2, 1500 + t.dy / 2);
  moveAt(2250 + t.dx, 1500 + t.dy);
  releaseAt(2250 + t.dx, 1500 + t.dy);

  // Held: as far as the area allows, in whole grid steps when the grid snaps.
  const double held = area.left() - extent.left();
  // With snapping on, the held offset rounds up to a whole grid step, so the group stays inside
  // the area. For example, held = -1420 gives ceil(-9.47) · 150 = -1350.
  const double ox = !std::isnan(t.wantX) ? t.wantX : t.snap ? std::ceil(held / 150) * 150 : held;
  // Only the case without snapping holds y at the edge, so oy is never rounded here.
  const double oy = std::isnan(t.wantY) ? area.top() - extent.top() : t.wantY;
  // Both ends move by one offset, while the slope and length fields (1, 0, 1500) stay unchanged.
  EXPECT_EQ(model.Lines[1], (LineRec{float(1500 + ox),
                                     float(1500 + oy),
                                     float(3000 + ox),
                                     float(1500 + oy),
                                     {},
                                     1,
                                     0,
                                     1500,
                                     {}}));
  EXPECT_EQ(model.Circles[1].X, float(3000 + ox));
  EXPECT_EQ(model.Circles[1].Y, float(3000 + oy));
  EXPECT_EQ(model.Texts[1].X, float(1500 + ox));
  // The circle's shape sits at its centre minus the radius: 3000 − 300 = 2700, plus the offset.
  EXPECT_EQ(controls().shpCircle(1).Left(), 2700 + ox);
  EXPECT_EQ(controls().lblText(1).Top(), 2400 + oy);
  // The whole group's move is a single step of history.
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(selected().size(), 3u);  // still selected
  // No drag source remains once the pointer is released.
  EXPECT_EQ(window->surface->dragSource(), nullptr);

  // A single undo puts every element back.
  window->mnuUndo_Click();
  EXPECT_EQ(model.Lines[1].X1, 1500);
  EXPECT_EQ(model.Circles[1].Y, 3000);
}

// Snapping rounds each travel to the nearest grid step. 170 / 150 = 1.13 gives 150 and -80 / 150 =
// -0.53 gives -150; 220 / 150 = 1.47 gives 150 and 74 / 150 = 0.49 gives 0. In held_in_steps the
// travel of 10 down rounds to 0.
INSTANTIATE_TEST_SUITE_P(Offsets, GroupDragTest,
                         ::testing::Values(OffsetCase{"free", false, 170, -80, 170, -80},
                                           OffsetCase{"whole_steps", true, 170, -80, 150, -150},
                                           OffsetCase{"nearest_step", true, 220, 74, 150, 0},
                                           OffsetCase{"held_left_and_up", false, -90000, -90000,
                                                      NAN, NAN},
                                           OffsetCase{"held_in_steps", true, -90000, 10, NAN, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GroupSelectionTest, AGroupDragGivenUpByACutAnUndoOrNew) {
  threeLines();
  const QByteArray before = saved("before.fig");
  band(1400, 900, 3100, 2100);
  pressAt(2000, 1000);
  moveAt(2600, 1700);
  ASSERT_EQ(controls().LinNormal(1).X1(), 2100);

  window->mnuCut_Click();  // what is cut is the pair as it was
  EXPECT_EQ(model.LineCount, 1);
  // The cut ends the drag, so the release that follows has nothing to drop.
  EXPECT_EQ(window->surface->dragSource(), nullptr);
  releaseAt(2600, 1700);
  window->mnuUndo_Click();
  // The file after the undo matches the file from before byte for byte.
  EXPECT_EQ(saved("undone.fig"), before);

  band(1400, 900, 3100, 2100);
  window->nudgeSelection(1, 0, true);
  pressAt(2015, 1000);
  moveAt(2600, 1700);
  window->mnuUndo_Click();  // the drag is given up, then the nudge undone
  EXPECT_EQ(window->surface->dragSource(), nullptr);
  releaseAt(2600, 1700);
  EXPECT_EQ(saved("nudge-undone.fig"), before);
  EXPECT_EQ(controls().LinNormal(2).X1(), 1500);

  band(1400, 900, 3100, 2100);
  pressAt(2000, 1000);
  moveAt(2600, 1700);
  // New arrives while the drag is under way; the release after it must not bring anything back.
  window->mnuNew_Click();
  releaseAt(2600, 1700);
  EXPECT_EQ(model.elementCount(), 0);
  EXPECT_EQ(selected(), Refs{});
  EXPECT_FALSE(frameShown());
  pick(Tool::Line);  // and drawing goes on as usual
  // Drawing a line with the Line tool still works afterwards, giving exactly one line.
  drag(1000, 1000, 2500, 1000);
  click(2500, 1000);
  EXPECT_EQ(model.LineCount, 1);
}

TEST_F(GroupSelectionTest, ALargeGroupIsDraggedAsItsFrameAndFollowsAtTheDrop) {
  // Lines go 100 to a row, 10 twips apart each way. Line i + 1 starts at (1000 + 10·(i % 100),
  // 1000 + 10·(i / 100)), so the last one, i = 1000, starts at (1000, 1100).
  for (int i = 0; i < 1001; ++i)
    addLine(float(1000 + 10 * (i % 100)), float(1000 + 10 * (i / 100)),
            float(1300 + 10 * (i % 100)), float(1000 + 10 * (i / 100)));
  window->mnuSelectAll->trigger();
  // The frame's place before the drag, for comparing with its place during and after.
  const QRectF frame = marqueeRect(*window, Marquee::Frame);
  pressAt(1150, 1000);
  moveAt(1450, 1600);
  EXPECT_EQ(controls().LinNormal(1).X1(), 1000);  // the elements wait
  // While the elements wait, only the frame follows the pointer, moved by (300, 600).
  EXPECT_EQ(marqueeRect(*window, Marquee::Frame), frame.translated(300, 600));
  releaseAt(1450, 1600);
  EXPECT_EQ(controls().LinNormal(1).X1(), 1300);
  EXPECT_EQ(model.Lines[1001].Y1, 1700);
  EXPECT_EQ(controls().LinNormal(1001).Y2(), 1700);

  pressAt(1450, 1600);  // given up with Escape: nothing moved
  moveAt(1000, 1000);
  window->actEscape->trigger();
  // The frame stays where the first drop left it, and no element moves.
  EXPECT_EQ(marqueeRect(*window, Marquee::Frame), frame.translated(300, 600));
  EXPECT_EQ(controls().LinNormal(1).X1(), 1300);
}

struct NudgeCase {
  const char* what;
  bool snap;
  Qt::Key key;
  bool shift;
  // Travel per key press, in twips.
  double dx, dy;
};

std::ostream& operator<<(std::ostream& out, const NudgeCase& c) {
  return out << c.what;
}

class NudgeTest : public GroupSelectionTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(NudgeTest, ArrowKeysMoveTheSelectionAStepOfHistoryEach) {
  const NudgeCase& t = GetParam();
  model.GridSpacing = 150;
  model.GridSnap = t.snap ? 1 : 0;
  addVector(1500, 1500, 3000, 1500);
  model.Vectors[1].Run = 1, model.Vectors[1].Length = 1500;
  addBox(2000, 2000, 900, 600);
  // The loop runs once with the vector alone and once with both selected; the box moves only in
  // the second pass. Each pass starts from records restored by two undos.
  for (const bool several : {false, true}) {
    SCOPED_TRACE(several ? "several" : "one");
    if (several) {
      window->mnuSelectAll->trigger();
    } else {
      // On the vector, which runs level at y 1500.
      clickAt(2000, 1500);
    }
    // Copies taken before the keys, so they can be compared after the undos.
    const LineRec vector = model.Vectors[1];
    const BoxRec box = model.Boxes[1];
    const int before = steps();
    QTest::keyClick(window.get(), t.key, t.shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::keyClick(window.get(), t.key, t.shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Each key press is its own step of history.
    EXPECT_EQ(steps(), before + 2);
    const LineRec& v = model.Vectors[1];
    EXPECT_EQ(v.X1, vector.X1 + 2 * t.dx);
    EXPECT_EQ(v.Y2, vector.Y2 + 2 * t.dy);
    EXPECT_EQ(v.Run, 1);
    EXPECT_EQ(v.Length, 1500);
    // The shown vector follows its record.
    EXPECT_EQ(controls().linVectA(1).X2(), v.X2);
    EXPECT_EQ(model.Boxes[1].X, several ? box.X + 2 * t.dx : box.X);
    EXPECT_EQ(selected().size(), several ? 2u : 1u);
    window->mnuUndo_Click();
    // The first undo takes back only the second press.
    EXPECT_EQ(model.Vectors[1].X1, vector.X1 + t.dx);
    window->mnuUndo_Click();
    EXPECT_EQ(model.Vectors[1], vector);
    EXPECT_EQ(model.Boxes[1], box);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NudgeTest,
    ::testing::Values(NudgeCase{"grid_right", true, Qt::Key_Right, false, 150, 0},
                      NudgeCase{"grid_up", true, Qt::Key_Up, false, 0, -150},
                      NudgeCase{"shift_left_on_grid", true, Qt::Key_Left, true, -15, 0},
                      NudgeCase{"no_snap_down", false, Qt::Key_Down, false, 0, 15},
                      NudgeCase{"no_snap_shift_right", false, Qt::Key_Right, true, 15, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GroupSelectionTest, ArrowKeysStopAtTheAreasEdge) {
  // Snapping is off, so each Shift + Left is a fine step.
  model.GridSnap = 0;
  addLine(1500, 1500, 3000, 1500);
  addLine(1500, 2000, 3000, 2000);
  window->mnuSelectAll->trigger();
  const QRectF area = window->canvasArea();
  // 400 presses add up to 6000 twips of travel, if each is the fine step of 15 the nudge cases
  // show.
  for (int n = 0; n < 400; ++n) QTest::keyClick(window.get(), Qt::Key_Left, Qt::ShiftModifier);
  // The group stops exactly on the area's left edge, not short of it.
  EXPECT_EQ(model.Lines[1].X1, area.left());
  // The group is stopped, not squeezed: the second line keeps its length of 1500.
  EXPECT_EQ(model.Lines[2].X2 - model.Lines[2].X1, 1500);
}

// --- cut, copy, paste ----------------------------------------------------------------------------

TEST_F(GroupSelectionTest, ACutOfSeveralIsOneStepAndItsUndoGivesTheFileBack) {
  // Five level lines at y 500, 1000, 1500, 2000 and 2500.
  for (int i = 1; i <= 5; ++i) addLine(1500, 500.0f * i, 3000, 500.0f * i);
  addVector(4000, 500, 5000, 500);
  addText(4000, 1000, "Abc");
  addText(4000, 1500, "Def");
  addBox(4000, 2000, 900, 600, "x");
  addBox(4000, 3000, 900, 600, "y");
  const std::vector<LineRec> lines = model.Lines;
  const QByteArray before = saved("before.fig");
  const int stepsBefore = steps();

  // Lines 2 and 4, the first text and the first box.
  clickAt(2000, 1000);
  for (auto [x, y] : {std::pair{2000, 2000}, {4100, 1100}, {4400, 2300}})
    clickAt(x, y, ShiftKey::Shift);
  ASSERT_EQ(selected().size(), 4u);
  window->mnuCut->trigger();
  // The whole cut is a single step of history.
  EXPECT_EQ(steps(), stepsBefore + 1);
  // Line 4 goes first and line 5 takes its slot; then line 2, and line 5 moves on into it.
  ASSERT_EQ(model.LineCount, 3);
  EXPECT_EQ(model.Lines[1], lines[1]);
  EXPECT_EQ(model.Lines[2], lines[5]);
  EXPECT_EQ(model.Lines[3], lines[3]);
  ASSERT_EQ(model.TextCount, 1);
  EXPECT_EQ(model.Texts[1].Text, "Def");
  ASSERT_EQ(model.BoxCount, 1);
  // The box left is the second one added.
  EXPECT_EQ(model.Boxes[1].Comment, "Box-2");
  // The vector was not selected, so it stays.
  EXPECT_EQ(model.VectorCount, 1);
  EXPECT_EQ(selected(), Refs{});
  const QByteArray cut = saved("cut.fig");

  window->mnuUndo_Click();
  // Undo gives back the file byte for byte, and redo gives back the cut file.
  EXPECT_EQ(saved("undone.fig"), before);
  window->mnuRedo_Click();
  EXPECT_EQ(saved("redone.fig"), cut);
}

TEST_F(GroupSelectionTest, AnUndoneCutStacksTheElementsAsTheyWere) {
  // A box over a line and a text it overlaps: its frame shows over them.
  addLine(500, 1250, 3000, 1250);
  addText(600, 1100, "Overlapping text");
  addBox(1000, 900, 900, 600, "");
  // Repainted before the grab, so the picture matches the current figure.
  window->surface->repaint();
  const QImage before = window->surface->grab().toImage();
  window->mnuSelectAll->trigger();
  window->mnuCut->trigger();
  window->mnuUndo_Click();
  // Escape drops the grey marking left on the restored elements, so only their stacking order can
  // differ from the first picture.
  window->actEscape->trigger();
  EXPECT_TRUE(window->surface->grab().toImage() == before);
}

TEST_F(GroupSelectionTest, CopyAndPasteOfSeveralKeepTheirPlacesAndGiveBoxesTheirOwnComments) {
  model.GridSpacing = 150;
  model.GridSnap = 1;
  model.FigureWidthMm = 100;
  addLine(1500, 1500, 3000, 1500);
  model.Lines[1].Run = 1, model.Lines[1].Length = 1500;
  addText(1500, 2000, "Abc");
  addBox(2000, 2400, 900, 600, "x");
  addCircle(5000, 5000, 200, 1);  // left out
  band(1000, 1000, 3500, 3500);
  window->mnuCopy->trigger();

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The clipboard holds both the program's own element format and plain text.
  ASSERT_TRUE(data->hasFormat(QString::fromLatin1(ElementsMimeType)));
  // One line of TeX per element, in the order line, text, box; the circle was outside the band.
  const QStringList tex = data->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(tex.size(), 3);
  EXPECT_TRUE(tex[0].contains(QStringLiteral("\\line(1,0)")));
  EXPECT_TRUE(tex[1].contains(QStringLiteral("Abc")));
  EXPECT_TRUE(tex[2].contains(QStringLiteral("box")));
  // Paste is enabled once the clipboard holds elements.
  EXPECT_TRUE(window->mnuPaste->isEnabled());

  const int before = steps();
  window->mnuPaste->trigger();
  // The paste of three elements is one step of history.
  EXPECT_EQ(steps(), before + 1);
  ASSERT_EQ(model.LineCount, 2);
  // The copy lands one grid step of 150 down and right: 1500 becomes 1650. The Run and Length
  // fields are carried over.
  EXPECT_EQ(model.Lines[2], (LineRec{1650, 1650, 3150, 1650, {}, 1, 0, 1500, {}}));
  EXPECT_EQ(model.Texts[2].X, 1650);
  EXPECT_EQ(model.Texts[2].Y, 2150);
  EXPECT_EQ(model.Boxes[2].X, 2150);
  EXPECT_EQ(model.Boxes[2].Text, "x");
  // The pasted box gets a comment of its own rather than the original's.
  EXPECT_EQ(model.Boxes[2].Comment, "Box-2");
  // The pasted elements become the selection, and the originals lose their grey.
  EXPECT_EQ(selected(), (Refs{line2, {Kind::Text, 2}, {Kind::Box, 2}}));
  EXPECT_FALSE(grey(line1));

  window->mnuUndo_Click();
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_EQ(model.TextCount, 1);
  EXPECT_EQ(model.BoxCount, 1);
  // The undo removes all three pasted elements; the circle was never copied and stays.
  EXPECT_EQ(model.CircleCount, 1);
}

TEST_F(GroupSelectionTest, APasteAKindHasNoRoomForIsRefusedWhole) {
  addCircle(1000, 1000, 100, 1);
  // The model already holds a single unused slot 0, so pushing 32766 records fills slots 1 to
  // 32766.
  for (int i = 1; i < 32767; ++i) {
    model.Lines.push_back(LineRec{1000, 2000, 2500, 2000, {}, 1, 0, 1500, {}});
    ++model.LineCount;
  }
  ShowLine(model, controls(), 1);
  ShowLine(model, controls(), 2);
  selectElements(*window, {line1, line2, {Kind::Circle, 1}});
  window->mnuCopy->trigger();
  const int before = steps();
  // Pasting two more lines would need 32768, above the 32767 the message names.
  window->mnuPaste->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.contains(QStringLiteral("32767")));
  // The paste is refused whole: neither the lines nor the circle is added, and no step is
  // recorded.
  EXPECT_EQ(model.LineCount, 32766);
  EXPECT_EQ(model.CircleCount, 1);
  EXPECT_EQ(steps(), before);
}

TEST(ElementsClipboard, RefusesDamagedData) {
  ElementState line;
  line.kind = Kind::Line;
  line.segment = LineRec{0, 0, 1500, 0, {}, 1, 0, 1500, {}};
  ElementState bad = line;
  bad.segment.Run = 0;  // a slope of (0, 0)
  const QByteArray good = encodeElements({line, line});
  // Two good records encode and decode back to two elements.
  ASSERT_TRUE(decodeElements(good));
  EXPECT_EQ(decodeElements(good)->size(), 2u);
  // A single bad record makes the whole list fail.
  EXPECT_FALSE(decodeElements(encodeElements({line, bad})));
  // An empty list is refused.
  EXPECT_FALSE(decodeElements(encodeElements({})));
  // Data one byte short is refused, and so is data with one byte too many.
  EXPECT_FALSE(decodeElements(good.left(good.size() - 1)));
  EXPECT_FALSE(decodeElements(good + QByteArray(1, '\0')));
  QByteArray huge = good;
  huge[4] = char(0x7f);  // a count of billions
  EXPECT_FALSE(decodeElements(huge));
}
