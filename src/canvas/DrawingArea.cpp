// The elements' extent and the drawing area.
#include "DrawingArea.h"

#include <algorithm>
#include <cmath>

#include "FigureModel.h"

namespace zuviver {

namespace {

// Coordinates beyond this are a damaged file's, not a drawing's: the area does not follow them.
constexpr double FarthestTwips = 1e7;

// Extent starts inverted, with left and top at +infinity and right and bottom at -infinity, so the
// first add sets every side; while nothing has been added, left > right, which elementExtent reads
// as an empty figure.
struct Extent {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void add(double x0, double y0, double x1, double y1) {
    // A record with any non-finite corner is passed over whole, so a single NaN or infinity from a
    // file cannot spread into min and max.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
      return;
    left = std::min({left, x0, x1});
    right = std::max({right, x0, x1});
    top = std::min({top, y0, y1});
    bottom = std::max({bottom, y0, y1});
  }
};

}  // namespace

std::optional<QRectF> elementExtent(const FigureModel& m) {
  Extent e;
  for (int n = 1; n <= m.LineCount; ++n)
    e.add(m.Lines[n].X1, m.Lines[n].Y1, m.Lines[n].X2, m.Lines[n].Y2);
  for (int n = 1; n <= m.VectorCount; ++n)
    e.add(m.Vectors[n].X1, m.Vectors[n].Y1, m.Vectors[n].X2, m.Vectors[n].Y2);
  for (int n = 1; n <= m.CircleCount; ++n) {
    const CircleRec& c = m.Circles[n];
    e.add(c.X - c.Radius, c.Y - c.Radius, c.X + c.Radius, c.Y + c.Radius);
  }
  for (int n = 1; n <= m.TextCount; ++n) {
    const TextRec& t = m.Texts[n];
    e.add(t.X, t.Y, double(t.X) + t.Width, double(t.Y) + t.Height);
  }
  // Stops at whichever comes first, the table's last slot or BoxCount; a negative BoxCount is
  // taken as 0 and reads no box.
  for (size_t n = 1; n < m.Boxes.size() && n <= size_t(std::max<int>(m.BoxCount, 0)); ++n) {
    const BoxRec& b = m.Boxes[n];
    e.add(b.X, b.Y, double(b.X) + b.Width, double(b.Y) + b.Height);
  }
  // Still inverted means no record was added.
  if (!(e.left <= e.right)) return std::nullopt;
  // Each side is clamped on its own; for example, a box reaching x = 5e7 gives a right edge of
  // 1e7.
  const auto held = [](double v) { return std::clamp(v, -FarthestTwips, FarthestTwips); };
  return QRectF(QPointF(held(e.left), held(e.top)), QPointF(held(e.right), held(e.bottom)));
}

QRectF drawingArea(const std::optional<QRectF>& extent, double gridStep, QSizeF client,
                   const QRectF& view) {
  double left = 0, top = 0;
  // Example: a client 10000 wide, a view whose right edge is 12000, an extent right of 15000 and a
  // grid step of 240 give a right edge of max(12000, 15240) = 15240.
  double right = std::max(client.width(), view.right());
  double bottom = std::max(client.height(), view.bottom());
  if (extent) {
    // The grid step is added only on the right and bottom; an element at left -300 moves the left
    // edge to exactly -300.
    left = std::min(left, extent->left());
    top = std::min(top, extent->top());
    right = std::max(right, extent->right() + gridStep);
    bottom = std::max(bottom, extent->bottom() + gridStep);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace zuviver
