// The view transform: zoom steps, twips to pixels and back, and the points zooming keeps.
#include <gtest/gtest.h>

#include <QSizeF>

#include "View.h"

namespace zuviver {
namespace {

TEST(View, PixelCentresGoToTwipsAndBackExactlyAtEveryStepAndScroll) {
  // Every zoom step and several scroll offsets, negative ones included, must survive the round
  // trip to within 1e-9.
  for (double zoom : ZoomSteps) {
    for (const QPoint scroll : {QPoint(0, 0), QPoint(37, 5), QPoint(-120, 900), QPoint(4000, -3)}) {
      const ViewTransform view{15, 15, zoom, scroll};
      for (const QPointF centre : {QPointF(0.5, 0.5), QPointF(333.5, 17.5), QPointF(-9.5, 700.5)}) {
        const QPointF back = view.toPixels(view.toTwips(centre));
        EXPECT_NEAR(back.x(), centre.x(), 1e-9) << zoom << " " << scroll.x();
        EXPECT_NEAR(back.y(), centre.y(), 1e-9) << zoom << " " << scroll.y();
      }
      // One pixel covers 15 / zoom twips, counted from the scroll position.
      EXPECT_DOUBLE_EQ(view.toTwips(QPointF(1, 0)).x() - view.toTwips(QPointF(0, 0)).x(),
                       15 / zoom);
      // Example: with scroll (37, 5) and zoom 1.5, pixel 0 maps to 37 * 15 / 1.5 = 370 twips.
      EXPECT_DOUBLE_EQ(view.toTwips(QPointF(0, 0)).x(), scroll.x() * 15 / zoom);
    }
  }
  // At 100 % with nothing scrolled, pixels are where they always were.
  const ViewTransform plain;
  // A default ViewTransform maps (100, 40) to (1500, 600), that is, 15 twips for each pixel.
  EXPECT_EQ(plain.toTwips(QPointF(100, 40)), QPointF(1500, 600));
}

TEST(View, StepsGoInAndOutAndStopAtTheEnds) {
  const struct {
    double zoom;
    int direction;
    double expected;
  } cases[] = {{1, +1, 1.5},       {1, -1, 2.0 / 3}, {2.0 / 3, -1, 0.5},
               {1.0 / 3, +1, 0.5}, {8, +1, 8},       {0.25, -1, 0.25},
               {1.2, +1, 1.5},     {1.2, -1, 1},     {2.0 / 3 + 1e-12, +1, 1}};
  // Off-step zooms move to the neighbouring step (1.2 goes up to 1.5 or down to 1), the ends clamp
  // at 8 and 0.25, and 2/3 plus 1e-12 still counts as 2/3, so stepping up gives 1.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(nextZoomStep(c.zoom, c.direction), c.expected);
}

TEST(View, TheFittingStepIsTheLargestThatShowsEverything) {
  const QSizeF view(800, 600);  // 12,000 x 9,000 twips at 100 %
  const struct {
    QRectF twips;
    double expected;
  } cases[] = {{QRectF(0, 0, 12000, 9000), 1}, {QRectF(0, 0, 12001, 100), 2.0 / 3},
               {QRectF(0, 0, 1500, 1125), 8},  {QRectF(-500, 0, 36000, 100), 1.0 / 3},
               {QRectF(0, 0, 1e9, 1e9), 0.25}, {QRectF(0, 0, 6000, 4500), 2}};
  // Example: 12001 twips wide just exceeds the 12,000 shown at 1, so 2/3 is the answer; 36000 fits
  // exactly at 1/3, since 800 * 15 / (1/3) = 36000; 1e9 clamps to 0.25.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(fittingZoomStep(c.twips, view, 15), c.expected) << c.twips.width();
}

TEST(View, ZoomingKeepsThePointUnderTheAnchor) {
  for (double from : {0.25, 1.0, 1.5, 8.0}) {
    for (double to : {1.0 / 3, 1.0, 3.0}) {
      const ViewTransform before{15, 15, from, QPoint(210, -40)};
      const QPointF anchor(123, 456);
      const QPointF twips = before.toTwips(anchor);
      ViewTransform after = before;
      after.zoom = to;
      // scrollKeeping picks the scroll for the new zoom that puts the same twips point back under
      // the anchor pixel.
      after.scroll = before.scrollKeeping(twips, anchor, to);
      // Within the half pixel that a whole scroll position allows.
      const QPointF moved = after.toPixels(twips) - anchor;
      EXPECT_LE(std::abs(moved.x()), 0.5) << from << " -> " << to;
      EXPECT_LE(std::abs(moved.y()), 0.5) << from << " -> " << to;
    }
  }
}

}  // namespace
}  // namespace zuviver
