// Zoom steps and the view transform.
#include "View.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace zuviver {

namespace {
// Steps are compared with room for the rounding of thirds.
constexpr double Slack = 1e-9;
}  // namespace

// Zoom need not be a step: from 1.2, in gives 1.5 and out gives 1. A direction of 0 counts as out.
double nextZoomStep(double zoom, int direction) {
  if (direction > 0) {
    for (double step : ZoomSteps)
      if (step > zoom + Slack) return step;
    return ZoomSteps.back();
  }
  for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it)
    if (*it < zoom - Slack) return *it;
  return ZoomSteps.front();
}

// Steps are tried from the largest down: 6000 twips wide at 15 twips a pixel takes 6000 * 2 / 15 =
// 800 pixels at step 2.
double fittingZoomStep(const QRectF& twips, QSizeF viewPixels, double pixelTwips) {
  for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it) {
    const double perPixel = pixelTwips / *it;
    if (twips.width() / perPixel <= viewPixels.width() + Slack &&
        twips.height() / perPixel <= viewPixels.height() + Slack)
      return *it;
  }
  return ZoomSteps.front();
}

// 1500 twips at 15 a pixel and zoom 2 is zoomed pixel 200, so anchor 50 gives scroll 150. The
// clamp keeps lround inside int.
QPoint ViewTransform::scrollKeeping(QPointF twips, QPointF anchor, double next) const {
  const double x = twips.x() * next / pixelTwipsX - anchor.x();
  const double y = twips.y() * next / pixelTwipsY - anchor.y();
  return QPoint(static_cast<int>(std::lround(std::clamp(x, -1e9, 1e9))),
                static_cast<int>(std::lround(std::clamp(y, -1e9, 1e9))));
}

}  // namespace zuviver
