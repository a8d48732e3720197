// Numeric helpers of drawing and conversion: grid snapping, 32-bit min/max/sign, and the fitters
// that hold a segment to a slope picture mode can draw.
#pragma once

#include <cstdint>

#include "FigureModel.h"

namespace zuviver {

// The multiple of s nearest to v, halfway going up, as a 32-bit float. With s <= 0 or not
// finite, or when v / s leaves the 16-bit range (a spacing far too small for the canvas), there
// is no usable grid: v comes back unchanged, so snapping never corrupts a coordinate.
float SnapToGrid(double v, double s);

// b when a < b, otherwise a (equal arguments give the first).
inline float MaxOf(float a, float b) {
  return a < b ? b : a;
}
// a when a <= b, otherwise b.
inline float MinOf(float a, float b) {
  return a <= b ? a : b;
}
// -m when s < 0, otherwise m.
inline float CopySign(float m, float s) {
  return s < 0 ? -m : m;
}

// Fits (x1, y1)-(x2, y2), y measured upward, to the nearest row of LineSlopes. A segment of no
// length leaves run, rise and length as the caller set them.
void FitLineSlope(double x1, double y1, double x2, double y2, int16_t& run, int16_t& rise,
                  double& length);

// As FitLineSlope over VectorSlopes; a vector of no length gets run 1, rise 0, length 0.
void FitVectorSlope(double x1, double y1, double x2, double y2, int16_t& run, int16_t& rise,
                    double& length);

}  // namespace zuviver
