// Grid counts and drawing.
#include "Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "FigureModel.h"
#include "Geometry.h"
#include "PersistentDrawing.h"

namespace zuviver {

namespace {

constexpr double MaxMarks = std::numeric_limits<int16_t>::max();

// Positions s, 2s, ..., count s as single-precision values, one per pixel at most.
std::vector<float> markPositions(int count, double s, double pixel) {
  std::vector<float> positions;
  long lastPixel = std::numeric_limits<long>::min();
  for (int k = 1; k <= count; ++k) {
    const float at = static_cast<float>(k * s);
    if (pixel > 0) {
      const long onPixel = std::lround(at / pixel);
      if (onPixel == lastPixel) continue;
      lastPixel = onPixel;
    }
    positions.push_back(at);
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
  const double s = model.GridSpacing;
  const GridCounts n = usableGridSpacing(s, std::max(pixel.x, pixel.y))
                           ? gridCounts(s, scaleWidth, scaleHeight)
                           : GridCounts{};
  drawing.Cls();
  // The whole canvas changes: one notice in place of one per mark.
  auto notice = std::exchange(drawing.onChanged, nullptr);
  const std::vector<float> xs = markPositions(n.nx, s, pixel.x);
  const std::vector<float> ys = markPositions(n.ny, s, pixel.y);
  if (model.GridStyle != 0) {
    drawing.DrawWidth = 1;
    const float right = static_cast<float>(scaleWidth);
    const float bottom = static_cast<float>(scaleHeight);
    for (float y : ys) drawing.Line(0, y, right, y, Colors::Green);
    for (float x : xs) drawing.Line(x, 0, x, bottom, Colors::Green);
  } else {
    drawing.DrawWidth = 2;
    for (float y : ys) {
      for (float x : xs) drawing.PSet(x, y, Colors::Green);
    }
  }
  drawing.onChanged = std::move(notice);
  if (drawing.onChanged) drawing.onChanged(std::nullopt);
}

}  // namespace zuviver
