// Grid counts and drawing.
#include "Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "FigureModel.h"
#include "Geometry.h"
#include "PersistentDrawing.h"

namespace zuviver {

namespace {

constexpr double MaxMarks = std::numeric_limits<int16_t>::max();

// Marks closer than this on screen make a grey blur: only every second (fourth, ...) is drawn.
constexpr double LeastMarkPixels = 4;

// The multiples of s from low to high (none on 0 unless the area reaches past it), every stride-th
// where marks would be closer than LeastMarkPixels at viewPixel twips a pixel; none at all when
// there would be more than MaxMarks.
std::optional<std::vector<float>> markPositions(double low, double high, double s,
                                                double viewPixel) {
  long stride = 1;
  while (viewPixel > 0 && s * stride / viewPixel < LeastMarkPixels) stride *= 2;
  const double first = low < 0 ? std::ceil(low / (s * stride)) * stride : stride;
  const double last = std::floor(high / s);
  if (!(last >= first)) return std::vector<float>();
  if ((last - first) / stride > MaxMarks) return std::nullopt;
  std::vector<float> positions;
  for (double k = first; k <= last; k += stride) {
    if (k != 0 || low < 0) positions.push_back(static_cast<float>(k * s));
  }
  return positions;
}

}  // namespace

GridCounts gridCounts(double spacing, double scaleWidth, double scaleHeight) {
  if (!(spacing > 0) || !std::isfinite(spacing)) return {};
  const double nx = std::floor(scaleWidth / spacing);
  const double ny = std::floor(scaleHeight / spacing);
  if (!(nx <= MaxMarks) || !(ny <= MaxMarks)) return {};
  return {static_cast<int16_t>(std::max(nx, 0.0)), static_cast<int16_t>(std::max(ny, 0.0))};
}

bool usableGridSpacing(double spacing, double pixelTwips) {
  return std::isfinite(spacing) && spacing > 0 && spacing >= pixelTwips &&
         spacing <= MaxGridSpacing;
}

double snapToGrid(const FigureModel& model, double v, double pixelTwips) {
  if (model.GridSnap != 1 || !usableGridSpacing(model.GridSpacing, pixelTwips)) return v;
  return SnapToGrid(v, model.GridSpacing);
}

void DrawGrid(const FigureModel& model, PersistentDrawing& drawing, double scaleWidth,
              double scaleHeight, PixelSize pixel) {
  DrawGrid(model, drawing, QRectF(0, 0, scaleWidth, scaleHeight), pixel, 1);
}

void DrawGrid(const FigureModel& model, PersistentDrawing& drawing, const QRectF& area,
              PixelSize pixel, double zoom) {
  const double s = model.GridSpacing;
  const bool usable = usableGridSpacing(s, std::max(pixel.x, pixel.y));
  drawing.Cls();
  // The whole canvas changes: one notice in place of one per mark.
  auto notice = std::exchange(drawing.onChanged, nullptr);
  std::optional<std::vector<float>> xs, ys;
  if (usable) {
    xs = markPositions(area.left(), area.right(), s, pixel.x / zoom);
    ys = markPositions(area.top(), area.bottom(), s, pixel.y / zoom);
  }
  // A row too full to draw leaves the whole grid out.
  if (!xs || !ys) xs = ys = std::vector<float>();
  if (model.GridStyle != 0) {
    drawing.DrawWidth = 1;
    const float left = static_cast<float>(area.left()), right = static_cast<float>(area.right());
    const float top = static_cast<float>(area.top()), bottom = static_cast<float>(area.bottom());
    for (float y : *ys) drawing.Line(left, y, right, y, Colors::Green);
    for (float x : *xs) drawing.Line(x, top, x, bottom, Colors::Green);
  } else if (double(xs->size()) * double(ys->size()) <= MaxMarks * 64) {
    drawing.DrawWidth = 2;
    for (float y : *ys) {
      for (float x : *xs) drawing.PSet(x, y, Colors::Green);
    }
  }
  drawing.onChanged = std::move(notice);
  if (drawing.onChanged) drawing.onChanged(std::nullopt);
}

}  // namespace zuviver
