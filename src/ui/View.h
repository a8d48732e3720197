// The view onto the drawing: twips to the widget's pixels and back through one zoom and one
// scroll position. Everything the editor does stays in twips; only this turns them into pixels.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <array>

namespace zuviver {

// The zoom steps, smallest to largest; 1 is 100 %.
inline constexpr std::array<double, 11> ZoomSteps = {
    1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1.0, 3.0 / 2, 2.0, 3.0, 4.0, 6.0, 8.0};

// The step next to zoom, one further in (direction > 0) or out; zoom itself at either end.
double nextZoomStep(double zoom, int direction);

// The largest step at which a view of viewPixels shows all of twips, at pixelTwips twips a
// pixel at 100 %; the smallest step when none does.
double fittingZoomStep(const QRectF& twips, QSizeF viewPixels, double pixelTwips);

struct ViewTransform {
  double pixelTwipsX = 15;  // twips a screen pixel covers at 100 %
  double pixelTwipsY = 15;
  double zoom = 1;
  QPoint scroll;  // the pixel of the zoomed drawing at the widget's top left

  // Twips a widget pixel covers at this zoom.
  double twipsX() const { return pixelTwipsX / zoom; }
  double twipsY() const { return pixelTwipsY / zoom; }
  QPointF toPixels(QPointF twips) const {
    return QPointF(twips.x() / twipsX() - scroll.x(), twips.y() / twipsY() - scroll.y());
  }
  QPointF toTwips(QPointF pixels) const {
    return QPointF((pixels.x() + scroll.x()) * twipsX(), (pixels.y() + scroll.y()) * twipsY());
  }
  // The scroll position that keeps the twips point at widget pixel anchor after zooming to zoom.
  QPoint scrollKeeping(QPointF twips, QPointF anchor, double zoom) const;
};

}  // namespace zuviver
