// The form surface: which control a mouse event reaches, the manual drag protocol, and
// repainting only what a change touched.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "ControlArray.h"
#include "FormSurface.h"

namespace zuviver {
namespace {

// QString::number gives the shortest form, so 40 logs as "40" and −1100 as "-1100", as the
// expected strings have them.
std::string fmt(double v) {
  return QString::number(v).toStdString();
}

// A surface of 400 × 300 pixels with handles, labels, lines and shapes whose events are logged.
class SurfaceTest : public ::testing::Test {
 protected:
  // 400 × 300 pixels at 15 twips a pixel make a form of 6000 × 4500 twips, the unit of every
  // position below.
  SurfaceTest() {
    surface.resize(400, 300);
    PictureBoxControl handle;
    handle.setBackColor(Colors::Black);
    // The template handle is black, disabled and 80 twips square. Loaded handles copy it, and
    // addHandle sets place, visibility and enabling.
    handle.setEnabled(false);
    handle.Move(0, 0, 80, 80);
    handles = std::make_unique<ControlArray<PictureBoxControl>>(handle);
    // All four arrays attach to the one host. In the cases below, handle 4 stays above label 1
    // although the label was loaded later, so stacking across arrays does not follow load order.
    for (auto* host : {surface.host()}) {
      shapes.attach(host);
      lines.attach(host);
      labels.attach(host);
      handles->attach(host);
    }
    logEvents(handles->events, "handle");
    logEvents(labels.events, "label");
    // Form events give the button as a number (1 left, 2 right in these tests) and positions in
    // form twips. Control events give positions from the control's top-left.
    surface.events.MouseDown = [this](int16_t b, int16_t, double x, double y) {
      log.push_back("form down " + std::to_string(b) + " " + fmt(x) + "," + fmt(y));
    };
    surface.events.MouseUp = [this](int16_t, int16_t, double x, double y) {
      log.push_back("form up " + fmt(x) + "," + fmt(y));
    };
    surface.events.Click = [this] { log.push_back("form click"); };
    surface.events.DragOver = [this](Control& s, double x, double y, int16_t state) {
      log.push_back("form over " + name(s) + " " + fmt(x) + "," + fmt(y) + " " +
                    std::to_string(state));
    };
    surface.events.DragDrop = [this](Control& s, double x, double y) {
      log.push_back("form drop " + name(s) + " " + fmt(x) + "," + fmt(y));
    };
  }

  // Only labels and handles are dragged in these tests, so any other kind is named as a handle.
  static std::string name(const Control& c) {
    return (c.kind() == ControlKind::Label ? "label" : "handle") + std::to_string(c.Index());
  }

  // Events are set once per array and shared by all its members; the first argument is the
  // member's index.
  void logEvents(ControlEvents& ev, const std::string& who) {
    ev.MouseDown = [this, who](int16_t i, int16_t, int16_t, double x, double y) {
      log.push_back(who + std::to_string(i) + " down " + fmt(x) + "," + fmt(y));
    };
    ev.MouseUp = [this, who](int16_t i, int16_t, int16_t, double x, double y) {
      log.push_back(who + std::to_string(i) + " up " + fmt(x) + "," + fmt(y));
    };
    ev.Click = [this, who](int16_t i) { log.push_back(who + std::to_string(i) + " click"); };
    ev.DblClick = [this, who](int16_t i) { log.push_back(who + std::to_string(i) + " dblclick"); };
    ev.DragOver = [this, who](int16_t i, Control& s, double x, double y, int16_t state) {
      log.push_back(who + std::to_string(i) + " over " + name(s) + " " + fmt(x) + "," + fmt(y) +
                    " " + std::to_string(state));
    };
    ev.DragDrop = [this, who](int16_t i, Control& s, double x, double y) {
      log.push_back(who + std::to_string(i) + " drop " + name(s) + " " + fmt(x) + "," + fmt(y));
    };
  }

  PictureBoxControl& addHandle(int n, double left, double top, bool visible, bool enabled) {
    handles->Load(n);
    auto& h = (*handles)(n);
    // With only left and top, Move keeps the 80-twip size copied from the template.
    h.Move(left, top);
    h.setVisible(visible);
    h.setEnabled(enabled);
    return h;
  }

  LabelControl& addLabel(int n, double left, double top, const std::string& caption) {
    labels.Load(n);
    auto& l = labels(n);
    l.Move(left, top);
    l.setCaption(caption);
    // Shown at once, as loaded members start hidden.
    l.setVisible(true);
    return l;
  }

  // Hands back the log and leaves it empty for the next step.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  FormSurface surface;
  ControlArray<ShapeControl> shapes;
  ControlArray<LineControl> lines;
  ControlArray<LabelControl> labels;
  std::unique_ptr<ControlArray<PictureBoxControl>> handles;
  std::vector<std::string> log;
};

TEST_F(SurfaceTest, WorksInFifteenTwipsAPixel) {
  // 400 px × 15 = 6000 and 300 px × 15 = 4500.
  EXPECT_EQ(surface.twipsPerPixelX(), 15);
  EXPECT_EQ(surface.ScaleWidth(), 6000);
  EXPECT_EQ(surface.ScaleHeight(), 4500);
}

TEST_F(SurfaceTest, PressGoesToTheTopmostControlThatTakesEvents) {
  addHandle(1, 1000, 1000, true, true);
  addHandle(2, 2000, 1000, true, false);  // disabled
  addHandle(3, 3000, 1000, false, true);  // hidden
  addHandle(4, 1000, 2000, true, true);   // over the label loaded after it
  addLabel(1, 1000, 2000, "ラベル");
  addLabel(2, 2000, 2000, "under");
  addLabel(3, 2000, 2000, "over");
  lines.Load(1);
  lines(1).setPoints(0, 3000, 6000, 3000);
  lines(1).setVisible(true);
  shapes.Load(1);
  shapes(1).Move(3000, 2000, 600, 600);
  shapes(1).setFillStyle(0);
  shapes(1).setVisible(true);

  struct Case {
    double x, y;
    const char* expected;
  };
  // In order: handle 1 takes the press at local 40,30. Disabled handle 2 and hidden handle 3 let
  // it through to the form. Handle 4 lies above label 1. 1100,2050 lies past handle 4's 80 twips
  // and reaches label 1 at 100,50. Label 3 covers label 2 at the same spot. A visible line and a
  // filled shape take no press, so the form does.
  const Case cases[] = {
      {1040, 1030, "handle1 down 40,30"},    {2040, 1040, "form down 1 2040,1040"},
      {3040, 1040, "form down 1 3040,1040"}, {1010, 2010, "handle4 down 10,10"},
      {1100, 2050, "label1 down 100,50"},    {2010, 2010, "label3 down 10,10"},
      {3000, 3000, "form down 1 3000,3000"}, {3300, 2300, "form down 1 3300,2300"},
  };
  for (const Case& c : cases) {
    surface.pointerPress(c.x, c.y, MouseButton::Left);
    surface.pointerRelease(c.x, c.y, MouseButton::Left);
    const auto got = take();
    ASSERT_FALSE(got.empty());
    // Only the first entry is compared, since the release adds up and click entries after it.
    EXPECT_EQ(got.front(), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(SurfaceTest, QtMouseEventsArriveInTwips) {
  addHandle(1, 1000, 1000, true, true);
  surface.show();
  // Pixel 69,70 is 1035,1050 twips, so 35,50 inside the handle at 1000,1000. The right press at
  // 10,20 reaches the form as 150,300 with button 2.
  QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(69, 70));
  QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(69, 70));
  QTest::mousePress(&surface, Qt::RightButton, {}, QPoint(10, 20));
  EXPECT_EQ(take(), (std::vector<std::string>{"handle1 down 35,50", "handle1 up 35,50",
                                              "handle1 click", "form down 2 150,300"}));
}

TEST_F(SurfaceTest, ClickNeedsTheReleaseOnTheSameControl) {
  addLabel(1, 1000, 1000, "text");
  surface.pointerPress(1010, 1010, MouseButton::Left);
  // The label keeps the pointer from its press: its MouseUp comes at local 4000,3000 though the
  // release is far off. No Click follows, since the release is away from the label.
  surface.pointerMove(5000, 4000, MouseButton::Left);
  surface.pointerRelease(5000, 4000, MouseButton::Left);
  // The form pressed first, so the release over the label goes to the form, which then clicks.
  surface.pointerPress(100, 100, MouseButton::Left);
  surface.pointerRelease(1010, 1010, MouseButton::Left);  // captured by the form
  EXPECT_EQ(take(),
            (std::vector<std::string>{"label1 down 10,10", "label1 up 4000,3000",
                                      "form down 1 100,100", "form up 1010,1010", "form click"}));
}

TEST_F(SurfaceTest, DoubleClickGivesDblClickAndNoSecondClick) {
  addLabel(1, 1000, 1000, "text");
  surface.pointerPress(1010, 1010, MouseButton::Left);
  surface.pointerRelease(1010, 1010, MouseButton::Left);
  // The double click takes the place of the second press: DblClick is logged instead of a down and
  // a second click, then the up.
  surface.pointerDoubleClick(1010, 1010, MouseButton::Left);
  surface.pointerRelease(1010, 1010, MouseButton::Left);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"label1 down 10,10", "label1 up 10,10", "label1 click",
                                      "label1 dblclick", "label1 up 10,10"}));
}

TEST_F(SurfaceTest, ControlUnloadedByItsOwnPressIsForgotten) {
  addLabel(1, 1000, 1000, "text");
  // Replaces the logging handler and unloads the pressed label, so the press logs nothing. The
  // move and release that follow go to the form.
  labels.events.MouseDown = [this](int16_t i, int16_t, int16_t, double, double) {
    labels.Unload(i);
  };
  surface.pointerPress(1010, 1010, MouseButton::Left);
  surface.pointerMove(1020, 1020, MouseButton::Left);
  surface.pointerRelease(1020, 1020, MouseButton::Left);
  // The form gets up and click even though the press was not its own.
  EXPECT_EQ(take(), (std::vector<std::string>{"form up 1020,1020", "form click"}));
}

TEST_F(SurfaceTest, DragOverFollowsThePointerAndDropEndsTheDrag) {
  // A handle starts its drag when pressed and hides, as the selection handles do.
  handles->events.MouseDown = [this](int16_t i, int16_t, int16_t, double, double) {
    (*handles)(i).Drag(DragAction::Begin);
    (*handles)(i).setVisible(false);
  };
  // Pressed at 520,520, handle 1 begins its drag and hides, so it no longer covers the pointer
  // during the moves.
  addHandle(1, 500, 500, true, true);
  addHandle(2, 3000, 3000, true, false);  // disabled: dragging over it reaches the form
  addLabel(1, 2000, 1000, "target");

  surface.pointerPress(520, 520, MouseButton::Left);
  // The press itself makes handle 1 the drag source, with no DragOver at that point.
  EXPECT_EQ(surface.dragSource(), &(*handles)(1));
  surface.pointerMove(700, 600, MouseButton::Left);
  surface.pointerMove(3010, 3010, MouseButton::Left);
  surface.pointerMove(2030, 1040, MouseButton::Left);
  surface.pointerMove(2040, 1040, MouseButton::Left);
  surface.pointerMove(900, 900, MouseButton::Left);
  surface.pointerRelease(900, 900, MouseButton::Left);
  EXPECT_EQ(surface.dragSource(), nullptr);
  surface.pointerMove(950, 950, 0);

  // 700,600 enters the form (state 0). 3010,3010 is over disabled handle 2, so the form keeps it
  // (2). 2030,1040 leaves the form (1) and enters label 1 at local 30,40 (0); the next move stays
  // over it (2). 900,900 leaves the label at 900 − 2000, 900 − 1000 = −1100,−100 and enters the
  // form again. The release drops on the form, and the buttonless move logs nothing.
  EXPECT_EQ(take(), (std::vector<std::string>{
                        "form over handle1 700,600 0", "form over handle1 3010,3010 2",
                        "form over handle1 2030,1040 1", "label1 over handle1 30,40 0",
                        "label1 over handle1 40,40 2", "label1 over handle1 -1100,-100 1",
                        "form over handle1 900,900 0", "form drop handle1 900,900"}));
}

TEST_F(SurfaceTest, DropOnALabelGoesToTheLabelAndDragEndStopsDragOver) {
  labels.events.MouseDown = [this](int16_t i, int16_t, int16_t, double, double) {
    labels(i).Drag(DragAction::Begin);
  };
  addLabel(1, 1000, 1000, "dragged");
  surface.pointerPress(1010, 1010, MouseButton::Left);
  surface.pointerMove(1030, 1020, MouseButton::Left);  // still over itself
  surface.pointerRelease(1030, 1020, MouseButton::Left);
  // A control dragged over itself gets both DragOver and the drop, at local 30,20.
  EXPECT_EQ(take(),
            (std::vector<std::string>{"label1 over label1 30,20 0", "label1 drop label1 30,20"}));

  labels(1).Drag(DragAction::Begin);
  // Begin, then End with no press between: the drag is over, so no DragOver follows.
  labels(1).Drag(DragAction::End);
  surface.pointerMove(3000, 3000, 0);
  EXPECT_EQ(take(), std::vector<std::string>{});  // plain moves, no handler set
}

TEST_F(SurfaceTest, AControlWithoutDragHandlersSwallowsTheDrop) {
  // Like a box's text area: it takes the drop from the form, and nothing happens.
  ControlArray<PictureBoxControl> areas;
  // Attached, but none of the area's events are set.
  areas.attach(surface.host());
  areas.Load(1);
  areas(1).Move(3000, 3000, 900, 400);
  areas(1).setVisible(true);
  addLabel(1, 500, 500, "dragged");
  labels(1).Drag(DragAction::Begin);
  // 3100,3100 lies inside the area (3000–3900 by 3000–3400) from the first move. So nothing logs
  // an over, and the release ends the drag with nothing logged.
  surface.pointerMove(3100, 3100, MouseButton::Left);
  surface.pointerRelease(3100, 3100, MouseButton::Left);
  EXPECT_EQ(take(), std::vector<std::string>{});
  EXPECT_EQ(surface.dragSource(), nullptr);
}

// Repainting: the surface asks for little, and what it asks for is enough.
class RepaintTest : public SurfaceTest {
 protected:
  // Sixty shapes and lines in a grid, 600 twips apart across and 700 down; n = 12 sits at x 1250,
  // y 750. Odd n are circles, and every third shape is filled (style 0).
  RepaintTest() {
    for (int n = 1; n <= 60; ++n) {
      const double x = (n % 10) * 600 + 50, y = (n / 10) * 700 + 50;
      shapes.Load(n);
      shapes(n).Move(x, y, 280, 280);
      shapes(n).setShape(n % 2 ? ShapeForm::Circle : ShapeForm::Rectangle);
      shapes(n).setFillStyle(static_cast<int16_t>(n % 3 == 0 ? 0 : 1));
      shapes(n).setVisible(true);
      lines.Load(n);
      // Each line runs from below its shape up to the right, its end height set by n % 4.
      lines(n).setPoints(x, y + 400, x + 500, y + 100 + (n % 4) * 100);
      lines(n).setVisible(true);
    }
    addLabel(1, 1200, 1500, "ラベル text");
    boxes.attach(surface.host());
    boxes.Load(1);
    boxes(1).Move(3000, 2000, 900, 400);
    boxes(1).Print("box");
    boxes(1).setVisible(true);
    // image is the full picture each check starts from.
    image = render();
  }

  QImage render() {
    QImage img(surface.size(), QImage::Format_RGB32);
    surface.render(&img);
    return img;
  }

  // The last full image brought up to date by repainting only the pending region.
  QImage repaintPending() {
    // The region is in widget pixels. Rendering it at its own top-left puts the repainted part in
    // place in the copied image.
    const QRegion region = surface.pendingRegion();
    QImage img = image;
    if (!region.isEmpty()) surface.render(&img, region.boundingRect().topLeft(), region);
    return img;
  }

  ControlArray<PictureBoxControl> boxes;
  QImage image;
};

TEST_F(RepaintTest, RepaintingThePendingRegionMatchesAFullRepaint) {
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Each step changes one thing. The steps move lines and shapes, make a caption longer and
  // shorter, unload a line, print into a box, draw on the form, place a line far out and show a
  // new member.
  const Step steps[] = {
      {"move a line", [&] { lines(7).setPoints(100, 100, 2500, 1900); }},
      {"move a shape", [&] { shapes(12).Move(4000, 3000); }},
      {"fill a circle", [&] { shapes(13).setFillStyle(0); }},
      {"dash a frame", [&] { shapes(14).setBorderStyle(2); }},
      {"hide a shape", [&] { shapes(15).setVisible(false); }},
      {"recaption a label", [&] { labels(1).setCaption("a much longer caption"); }},
      {"shorten a label", [&] { labels(1).setCaption("a"); }},
      {"unload a line", [&] { lines.Unload(20); }},
      {"print into a box",
       [&] {
         boxes(1).Cls();
         boxes(1).setCurrentX(400);
         boxes(1).Print("moved");
       }},
      {"draw on the form", [&] { surface.drawing().Line(0, 4000, 6000, 100, Colors::Green); }},
      {"a line from afar", [&] { lines(8).setPoints(-1e12, -2e12, 1e12, 2e12); }},
      {"load and show",
       [&] {
         shapes.Load(70);
         shapes(70).setVisible(true);
       }},
  };
  for (const Step& step : steps) {
    step.change();
    const QRegion pending = surface.pendingRegion();
    EXPECT_FALSE(pending.isEmpty()) << step.what;
    // The pending box must be smaller than the whole 400 × 300 surface, so no step asks for a full
    // repaint.
    EXPECT_LT(pending.boundingRect().width() * pending.boundingRect().height(), 400 * 300)
        << step.what;
    // partial is built on the previous full image before image is replaced. Each step is thus
    // checked against the state the step before left.
    const QImage partial = repaintPending();
    image = render();
    EXPECT_TRUE(partial == image) << step.what;
  }
}

TEST_F(RepaintTest, AnOverlayMovesWithoutRepaintingWhatLiesUnder) {
  ShapeControl frame(ShapeForm::Rectangle);
  frame.setBorderStyle(2);
  frame.setOverlay(true);
  ControlArray<ShapeControl> overlays(frame);
  overlays.attach(surface.host());
  overlays.Load(1);
  overlays(1).Move(100, 100, 5000, 3800);
  overlays(1).setVisible(true);
  image = render();
  // The second place reaches past the surface at left and right.
  for (const QRectF& to : {QRectF(700, 500, 2000, 1500), QRectF(-300, 2000, 9000, 100)}) {
    overlays(1).Move(to.left(), to.top(), to.width(), to.height());
    const QImage partial = repaintPending();
    // Moving an overlay repaints no control under it, yet the partial result must still match a
    // full render.
    EXPECT_EQ(surface.lastPaintedControls(), 0);
    image = render();
    EXPECT_TRUE(partial == image);
  }
  // Gone, it leaves what lay under it as it was.
  overlays(1).setVisible(false);
  // Taken after hiding and before the unload; it must equal a full render without the overlay.
  const QImage partial = repaintPending();
  overlays.Unload(1);
  EXPECT_TRUE(partial == render());
}

TEST_F(RepaintTest, AChangeRepaintsOnlyItsNeighbours) {
  // A short line far from the others, then moved a little: old and new places only.
  lines.Load(61);
  lines(61).setPoints(5500, 4300, 5700, 4300);
  lines(61).setVisible(true);
  image = render();
  // From 5500..5700 at y 4300 to 5500..5750 at y 4350: in pixels about 367..383 across at rows 287
  // and 290. Both places fit within 30 × 12.
  lines(61).setPoints(5500, 4350, 5750, 4350);
  const QRect pending = surface.pendingRegion().boundingRect();
  EXPECT_TRUE(pending.contains(QRect(QPoint(367, 287), QPoint(383, 290))));
  EXPECT_LE(pending.width(), 30);
  EXPECT_LE(pending.height(), 12);
  repaintPending();
  EXPECT_EQ(surface.lastPaintedControls(), 1);
}

TEST_F(RepaintTest, WildCoordinatesStayWorkable) {
  // As a damaged figure file could bring them: far out, huge, spanning everything.
  addLabel(2, 1e15, 1e15, "far");
  // Shape 6 is filled (6 % 3 == 0) and now covers the whole form many times over.
  shapes(6).Move(-1e13, -1e13, 2e13, 2e13);  // a filled rectangle
  lines(9).setPoints(-1e300, 0, 1e300, 1);
  image = render();
  // A press 10 twips inside the label at 1e15 reaches it at local 10,10.
  surface.pointerPress(1e15 + 10, 1e15 + 10, MouseButton::Left);
  EXPECT_EQ(take(), std::vector<std::string>{"label2 down 10,10"});
  shapes(4).Move(1000, 1000);
  // Shape 4 goes from 2450,50 to 1000,1000, about 163..182 to 67..85 pixels across. The pending
  // box stays under 200 wide despite the huge shape and line.
  EXPECT_LT(surface.pendingRegion().boundingRect().width(), 200);
  EXPECT_TRUE(repaintPending() == render());
}

TEST_F(RepaintTest, SystemColoursFollowThePalette) {
  surface.drawing().Line(0, 0, 3000, 0, Colors::Green);  // the background has been painted
  render();
  QPalette palette = surface.palette();
  palette.setColor(QPalette::Base, Qt::yellow);
  surface.setPalette(palette);
  // Pixel 2,2 lies below the green line along row 0 and must show the new Base colour.
  EXPECT_EQ(render().pixelColor(2, 2), QColor(Qt::yellow));
}

TEST_F(RepaintTest, HiddenControlsAskForNothing) {
  lines.Load(61);
  lines(61).setPoints(0, 0, 3000, 3000);
  shapes(0).Move(100, 100, 500, 500);
  EXPECT_TRUE(surface.pendingRegion().isEmpty());
}

TEST_F(RepaintTest, ADiagonalLineDirtiesABandNotItsBoundingBox) {
  render();
  // Corner to corner, 0,0 to 400,300 pixels. The pending area must be under a quarter of the
  // 120,000 pixels yet include the middle, 200,150.
  lines(5).setPoints(0, 0, 6000, 4500);
  const QRegion pending = surface.pendingRegion();
  long long area = 0;
  for (const QRect& r : pending) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_LT(area, 400 * 300 / 4);
  EXPECT_TRUE(pending.contains(QPoint(200, 150)));
}

// A view over more controls than a frame can paint: a zoom shows the earlier view scaled, then
// paints itself afresh in bands between events, and ends exactly as a full repaint would.
class ProgressiveTest : public ::testing::Test {
 protected:
  // 100 columns 60 twips apart and 60 rows 75 apart fill 6000 × 4500 twips, the window at 100 %.
  // The drawing area is twice that each way.
  ProgressiveTest() {
    surface.resize(400, 300);
    shapes.attach(surface.host());
    lines.attach(surface.host());
    // 6,000 small squares or circles and as many lines over the window at 100 %.
    int n = 0;
    for (int row = 0; row < 60; ++row) {
      for (int col = 0; col < 100; ++col) {
        const double x = col * 60 + 5, y = row * 75 + 5;
        shapes.Load(++n);
        shapes(n).Move(x, y, 30, 30);
        shapes(n).setShape(n % 2 ? ShapeForm::Circle : ShapeForm::Rectangle);
        shapes(n).setVisible(true);
        lines.Load(n);
        lines(n).setPoints(x + 35, y, x + 55, y + 60);
        lines(n).setVisible(true);
      }
    }
    surface.setDrawingArea(QRectF(0, 0, 12000, 9000));
    surface.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&surface));
    // Lets the first paint happen before a test begins.
    QCoreApplication::processEvents();
  }

  // Turns of the event loop until what is asked is painted and the view is painted afresh.
  void settle() {
    QCoreApplication::processEvents();
    // At most 10,000 waits of 1 ms; a refinement still going after that fails the check below.
    for (int turns = 0; surface.refining() && turns < 10000; ++turns) QTest::qWait(1);
    EXPECT_FALSE(surface.refining());
  }

  // What a full repaint of the present view shows.
  QImage repainted() {
    surface.repaint();
    // copy() detaches the image, so later painting can't change what was taken.
    return surface.shownImage().copy();
  }

  FormSurface surface;
  ControlArray<ShapeControl> shapes;
  ControlArray<LineControl> lines;
};

TEST_F(ProgressiveTest, AZoomShowsTheScaledViewAndEndsAsAFullRepaint) {
  // Each zoom, up or down, must start refining and end equal to a full repaint.
  for (const double zoom : {1.5, 0.5, 1.0}) {
    surface.zoomAbout(zoom, QPointF(0, 0));
    EXPECT_TRUE(surface.refining()) << zoom;
    settle();
    const QImage bands = surface.shownImage().copy();
    EXPECT_TRUE(bands == repainted()) << zoom;
  }
}

TEST_F(ProgressiveTest, ChangesAndScrollsWhileRefiningEndAsAFullRepaint) {
  surface.zoomAbout(1.5, QPointF(0, 0));
  surface.repaint();  // the first frame: the scaled copy everywhere
  ASSERT_TRUE(surface.refining());
  // A change paints its place at once; a scroll moves the scaled copy with the rest.
  shapes(77).Move(1500, 1500, 900, 600);
  surface.scrollTo(surface.scrollPosition() + QPoint(0, 40));
  surface.repaint();
  ASSERT_TRUE(surface.refining());
  // A second change and a scroll both ways while still refining, before the final settle.
  lines(5).setPoints(0, 0, 3000, 2000);
  surface.scrollTo(surface.scrollPosition() + QPoint(30, -10));
  settle();
  const QImage bands = surface.shownImage().copy();
  EXPECT_TRUE(bands == repainted());
}

TEST_F(ProgressiveTest, ComingBackToTheWholeAreaShowsItAtOnceWithWhatChanged) {
  surface.zoomAbout(0.5, QPointF(0, 0));  // the whole area, 400 × 300 pixels
  settle();
  const QImage whole = surface.shownImage().copy();
  surface.zoomAbout(1.5, QPointF(0, 0));
  settle();
  surface.zoomAbout(0.5, QPointF(0, 0));
  // Back at 0.5 after 1.5, the whole area shows at once from what was painted before, with no
  // refining.
  EXPECT_FALSE(surface.refining());
  settle();
  EXPECT_TRUE(surface.shownImage() == whole);
  EXPECT_TRUE(whole == repainted());

  // Changes while a part shows, in view and out of it, are painted afresh on the way back.
  surface.zoomAbout(1.5, QPointF(0, 0));
  settle();
  shapes(3).Move(600, 600, 1200, 900);
  lines(2999).setPoints(9000, 7000, 11000, 8500);
  surface.zoomAbout(0.5, QPointF(0, 0));
  EXPECT_TRUE(surface.refining());
  settle();
  const QImage bands = surface.shownImage().copy();
  // The way back refines and so picks up both changes: the result differs from the earlier whole
  // image.
  EXPECT_FALSE(bands == whole);
  EXPECT_TRUE(bands == repainted());
}

TEST_F(ProgressiveTest, AScrollOverManyControlsPaintsTheUncoveredStripInBands) {
  // 140 pixels down at zoom 1.
  surface.scrollTo(QPoint(0, 140));
  settle();
  EXPECT_TRUE(surface.shownImage() == repainted());
  // The strip uncovered at the top holds some 5,600 controls.
  surface.scrollTo(QPoint(0, 0));
  // Coming back uncovers a 140-pixel strip at the top, which is painted in bands.
  EXPECT_TRUE(surface.refining());
  settle();
  const QImage bands = surface.shownImage().copy();
  EXPECT_TRUE(bands == repainted());
}

// Pixels where two images differ by more than a shade of blending.
int unlike(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // A pixel counts when any channel differs by more than 8 of 255.
      if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8 ||
          std::abs(p.blue() - q.blue()) > 8)
        ++count;
    }
  }
  return count;
}

TEST_F(ProgressiveTest, TheViewOfEveryElementIsPaintedAheadAndShownAtOnce) {
  // The fit view is zoom 0.5 at scroll 0,0, the whole area, which the surface can paint ahead
  // while another view shows.
  surface.events.FitView = [](double& zoom, QPoint& scroll) {
    zoom = 0.5, scroll = QPoint(0, 0);
    return true;
  };
  surface.zoomAbout(1.5, QPointF(0, 0));
  settle();
  // A change while it is painted ahead is painted into it too.
  shapes(3).Move(600, 600, 1200, 900);
  lines(2999).setPoints(4000, 3000, 5900, 4400);
  // Waits up to 10,000 × 1 ms for the fit view, the two changes included, to be painted ahead.
  for (int turns = 0; !surface.fitViewPrepared() && turns < 10000; ++turns) QTest::qWait(1);
  ASSERT_TRUE(surface.fitViewPrepared());
  surface.zoomAbout(0.5, QPointF(0, 0));
  surface.repaint();
  // Taken on the first frame after the zoom, before any band is painted.
  const QImage atOnce = surface.shownImage().copy();
  settle();
  const QImage exact = surface.shownImage().copy();
  EXPECT_TRUE(exact == repainted());
  // The image shown at once may differ from the exact one only by blending, no channel by more
  // than 8.
  EXPECT_EQ(unlike(atOnce, exact), 0);
}

TEST_F(ProgressiveTest, AFewControlsZoomAtOnce) {
  // Hiding members 100 to 6000 leaves 99 shapes and 99 lines visible. With so few, the zoom paints
  // at once, without refining.
  for (int n = 100; n <= 6000; ++n) {
    shapes(n).setVisible(false);
    lines(n).setVisible(false);
  }
  surface.zoomAbout(2, QPointF(0, 0));
  EXPECT_FALSE(surface.refining());
}

}  // namespace
}  // namespace zuviver
