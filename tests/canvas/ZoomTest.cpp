// The canvas as a view: the drawing area, zooming about a point, what stays a screen size, the
// grid at a zoom, printing the whole area, and drawing and editing through real Qt events.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "DrawingArea.h"
#include "DrawingFixture.h"
#include "FigureFile.h"
#include "Geometry.h"
#include "Grid.h"
#include "PersistentDrawing.h"
#include "SafeFile.h"

using namespace zuviver;

namespace {

// The area is built from the elements' extent, one grid step and the view. With no elements it is
// just the view, here 9000 by 6000 twips.
TEST(DrawingArea, ReachesTheElementsAndAGridStepBeyondThemNegativeOnesIncluded) {
  const QSizeF client(9000, 6000);
  const QRectF view(0, 0, 9000, 6000);
  FigureModel m;
  EXPECT_EQ(drawingArea(elementExtent(m), 250, client, view), QRectF(0, 0, 9000, 6000));

  m.Lines.push_back(LineRec{-500, 200, 300, -80});
  m.LineCount = 1;
  m.Circles.push_back(CircleRec{30000, 1000, 400, 1});
  // A circle whose centre is NaN must neither widen the extent nor spoil it. It is still counted
  // in CircleCount.
  m.Circles.push_back(CircleRec{std::numeric_limits<float>::quiet_NaN(), 0, 1, 1});
  m.CircleCount = 2;
  // Slot 0 of each record list is left unused. The counts number the records from 1.
  m.Boxes = {BoxRec{}, BoxRec{100, 7000, 500, 300, "", "Box-1", 0, 1}};
  m.BoxCount = 1;
  const std::optional<QRectF> extent = elementExtent(m);
  ASSERT_TRUE(extent);
  // Each edge comes from a different element: left -500 and top -80 from the line's ends, right
  // 30000 + 400 from the circle, bottom 7000 + 300 from box 1.
  EXPECT_EQ(*extent, QRectF(QPointF(-500, -80), QPointF(30400, 7300)));
  // One grid step of 250 is added only past the far edges: 30400 + 250 = 30650 and 7300 + 250 =
  // 7550. The negative near edges stay where the elements put them.
  EXPECT_EQ(drawingArea(extent, 250, client, view),
            QRectF(QPointF(-500, -80), QPointF(30650, 7550)));
  // A view zoomed out past everything shows more than the elements need.
  EXPECT_EQ(drawingArea(extent, 250, client, QRectF(0, 0, 40000, 24000)).bottomRight(),
            QPointF(40000, 24000));
}

// With 15 twips a pixel, 60 twips at zoom 0.25 is 1 pixel, so every 4th mark is kept, making 4
// pixels. 30 twips at 1/3 is about 0.67 pixels, and stride 8 gives about 5.3 pixels. 15 twips at
// zoom 8 is 8 pixels, so no mark is dropped.
TEST(DrawGrid, MarksCloserThanFourPixelsAreThinnedAtEveryZoom) {
  const struct {
    double spacing, zoom;
    size_t stride;
  } cases[] = {{250, 1, 1}, {250, 0.25, 1},   {60, 0.25, 4}, {15, 1, 4},
               {15, 8, 1},  {30, 1.0 / 3, 8}, {100, 0.5, 2}};
  for (const auto& c : cases) {
    FigureModel model;
    model.GridStyle = 1;
    model.GridSpacing = c.spacing;
    PersistentDrawing drawing;
    const QRectF area(0, 0, 12000, 9000);
    // {15, 15} are the twips per pixel across and down, the same 15 the checks below divide by.
    DrawGrid(model, drawing, area, {15, 15}, c.zoom);
    std::vector<double> xs;
    // Only the vertical grid lines are collected, those whose two ends share an x.
    for (const auto& line : drawing.lines())
      if (line.X1 == line.X2) xs.push_back(line.X1);
    ASSERT_GE(xs.size(), 2u) << c.spacing << " at " << c.zoom;
    // Every stride-th multiple, and never closer than four pixels at the zoom.
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], c.spacing * c.stride) << c.spacing << " at " << c.zoom;
    // For example, spacing 60 gives floor(12000 / 60) = 200 multiples, and 200 / 4 = 50 marks.
    EXPECT_EQ(xs.size(), size_t(std::floor(12000 / c.spacing)) / c.stride);
    // The 1e-9 slack lets an exact 4 pixels pass despite floating-point rounding.
    EXPECT_GE((xs[1] - xs[0]) * c.zoom / 15, 4 - 1e-9);
  }
}

class ZoomTest : public DrawingTest {
 protected:
  FormSurface& surface() { return *window->surface; }
  QPointF centre() { return QPointF(surface().width() / 2.0, surface().height() / 2.0); }
  // Each notch is an angle delta of 120 up. A negative count turns the wheel down.
  void wheel(QPointF at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, surface().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&surface(), &event);
  }
};

// Zoom steps run 1, 1.5, 2, 3 and down to a floor of 0.25. The title shows the zoom as a percent,
// except at 100 %.
TEST_F(ZoomTest, KeysZoomAboutTheCentreAndTheWheelAboutThePointer) {
  window->setWindowTitle("fig.fig");
  const QPointF middle = surface().toTwips(centre());
  window->mnuZoomIn->trigger();
  EXPECT_EQ(surface().zoom(), 1.5);
  EXPECT_EQ(window->windowTitle(), "fig.fig (150%)");
  // The twips point that was at the centre before zooming must still lie within a pixel of the
  // centre.
  QPointF moved = surface().toPixels(QRectF(middle, QSizeF())).topLeft() - centre();
  EXPECT_LE(std::abs(moved.x()), 1);
  EXPECT_LE(std::abs(moved.y()), 1);

  const QPointF pointer(120, 90);
  const QPointF under = surface().toTwips(pointer);
  // Two notches from 150 % go 2 and then 3.
  wheel(pointer, 2, Qt::ControlModifier);
  EXPECT_EQ(surface().zoom(), 3);
  EXPECT_EQ(window->windowTitle(), "fig.fig (300%)");
  const QPointF after = surface().toTwips(pointer);
  // 15 / 3 twips is one pixel at 300 %.
  EXPECT_LE(std::abs(after.x() - under.x()), 15 / 3.0);
  EXPECT_LE(std::abs(after.y() - under.y()), 15 / 3.0);

  // Without Ctrl the wheel scrolls: down, then right with Shift.
  const QPoint before = surface().scrollPosition();
  wheel(pointer, -1, Qt::NoModifier);
  EXPECT_GT(surface().scrollPosition().y(), before.y());
  wheel(pointer, -1, Qt::ShiftModifier);
  EXPECT_GT(surface().scrollPosition().x(), before.x());

  window->mnuZoomReset->trigger();
  EXPECT_EQ(surface().zoom(), 1);
  EXPECT_EQ(window->windowTitle(), "fig.fig");
  for (int i = 0; i < 20; ++i) window->mnuZoomOut->trigger();
  EXPECT_EQ(surface().zoom(), 0.25);
}

// The hit tolerance is about three screen pixels at every zoom. At 1, 45 twips is 3 px and hits,
// while 55 is about 3.7 px and misses. At 0.25, 150 twips is 2.5 px. At 8, 7 twips is about 3.7 px
// and misses.
TEST_F(ZoomTest, TheHitToleranceAndTheHandlesAreScreenSizes) {
  addLine(1000, 3000, 5000, 3000);
  pick(Tool::Select);
  const struct {
    double zoom, off;
    bool hit;
  } cases[] = {{0.25, 150, true}, {0.25, 210, false}, {1, 45, true},
               {1, 55, false},    {8, 5, true},       {8, 7, false}};
  for (const auto& c : cases) {
    surface().setView(c.zoom, QPoint(0, 0));
    click(3000, 3000 + c.off);
    EXPECT_EQ(model.SelectedKind == Kind::Line, c.hit) << c.zoom << " " << c.off;
    if (model.SelectedKind == Kind::Line) {
      // The handle is as large on screen as at 100 %.
      EXPECT_DOUBLE_EQ(controls().picSelect(0).Width() * c.zoom, 80);
      click(3000, 3000, MouseButton::Right);
    }
  }
}

// At 200 % a pixel is 7.5 twips, so the pointer falls between grid points and only snapping puts
// the ends on multiples of 250.
TEST_F(ZoomTest, ALineDrawnZoomedInHoldsTheSnappedTwips) {
  model.GridSnap = 1;
  model.GridSpacing = 250;
  pick(Tool::Line);
  const QPointF over(200, 150);
  wheel(over, 2, Qt::ControlModifier);  // to 200 %
  ASSERT_EQ(surface().zoom(), 2);
  // Real mouse events on the canvas, in its pixels.
  const QPoint from(210, 160), to(330, 160);
  QTest::mousePress(&surface(), Qt::LeftButton, {}, from);
  QTest::mouseMove(&surface(), to);
  QTest::mouseRelease(&surface(), Qt::LeftButton, {}, to);
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(100, 300));
  ASSERT_EQ(model.LineCount, 1);
  // The test converts the pressed pixel's centre, half a pixel in.
  const QPointF start = surface().toTwips(QPointF(from) + QPointF(0.5, 0.5));
  EXPECT_EQ(model.Lines[1].X1, SnapToGrid(start.x(), 250));
  EXPECT_EQ(model.Lines[1].Y1, SnapToGrid(start.y(), 250));
  // Both ends were on pixel row 160, so they snap to the same y.
  EXPECT_EQ(model.Lines[1].Y2, model.Lines[1].Y1);
  EXPECT_EQ(std::fmod(model.Lines[1].X2, 250.0f), 0);
}

TEST_F(ZoomTest, AFarCircleIsShownByFitAndCanBePickedAndCut) {
  QTemporaryDir dir;
  FigureModel far;
  // The centre at x 60000 lies far right of the initial 9000-twip view.
  far.Circles.push_back(CircleRec{60000, 2000, 300, 1});
  far.CircleCount = 1;
  const QString file = dir.filePath("far.fig");
  ASSERT_TRUE(writeFileSafely(file, encodeFigure(far, 9000, 6000).bytes));
  ASSERT_TRUE(window->LoadFigure(file));
  EXPECT_FALSE(surface().viewTwips().contains(QPointF(60000, 2000)));
  EXPECT_GT(surface().scrollRange().width(), 0);  // but within reach

  // Zoomed out until it shows, then fitted: the largest step that shows it.
  while (!surface().viewTwips().contains(QRectF(59700, 1700, 600, 600)) &&
         surface().zoom() > 0.25) {
    window->mnuZoomOut->trigger();
    surface().scrollTo(surface().scrollRange().topRight());
  }
  EXPECT_TRUE(surface().viewTwips().contains(QRectF(59700, 1700, 600, 600)));
  window->mnuZoomFit->trigger();
  EXPECT_EQ(surface().zoom(),
            fittingZoomStep(QRectF(59700, 1700, 600, 600), QSizeF(surface().size()), 15));
  EXPECT_TRUE(surface().viewTwips().contains(QRectF(59700, 1700, 600, 600)));
  pick(Tool::Select);
  // This is the circle's rightmost rim point, 300 to the right of the centre, which lies within
  // hit reach.
  const QRect rim = surface().toPixels(QRectF(60000 + 300, 2000, 0, 0));
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, rim.topLeft());
  ASSERT_EQ(model.SelectedKind, Kind::Circle);
  window->mnuCut->trigger();
  EXPECT_EQ(model.CircleCount, 0);
}

TEST_F(ZoomTest, ASmallWindowKeepsEveryElementReachable) {
  addLine(500, 500, 8000, 5000);
  window->figureChanged();
  // In a window of 300 by 200 pixels, the line from (500, 500) to (8000, 5000) must still lie
  // within the scrollable area.
  window->resize(300, 200);
  QCoreApplication::processEvents();
  const QRectF area = window->canvasArea();
  EXPECT_TRUE(area.contains(QRectF(500, 500, 7500, 4500)));
  const QRect range = surface().scrollRange();
  surface().scrollTo(range.bottomRight());
  EXPECT_TRUE(surface().viewTwips().contains(QPointF(8000, 5000)));
}

// Rendering the same canvas before and after a 300 % scrolled view must give identical images.
TEST_F(ZoomTest, PrintShowsTheWholeAreaAt100WhateverTheView) {
  addLine(500, 500, 3000, 2000);
  addBox(4000, 1000, 1500, 600, "box");
  const auto page = [&] {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    window->renderCanvas(painter, QRectF(0, 0, 600, 400));
    return image;
  };
  const QImage plain = page();
  surface().setView(3, QPoint(200, 100));
  EXPECT_EQ(page(), plain);
}

}  // namespace
