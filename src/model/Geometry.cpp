// Grid snapping and slope fitting with the 32-bit rounding that stored figures rely on.
#include "Geometry.h"

#include <cmath>

namespace zuviver {

// With v 260 and s 250: quotient 1, lower 250, upper 500, 10 < 240 gives 250. With v 375 both
// distances are 125, so the test fails and the result is 500. The range check keeps the int16 cast
// defined; a NaN v fails it and comes back as is.
float SnapToGrid(double v, double s) {
  if (!(s > 0) || !std::isfinite(s)) return static_cast<float>(v);
  const double quotient = std::floor(v / s);
  if (!(quotient >= -32768.0 && quotient <= 32767.0)) return static_cast<float>(v);
  const auto q = static_cast<int16_t>(quotient);
  const double lower = q * s;
  const double upper = (q + 1) * s;
  return static_cast<float>(v - lower < upper - v ? lower : upper);
}

namespace {

// The row whose ratio is nearest to r; of two equally near rows the later one wins.
template <class Table>
int nearestRow(const Table& rows, float r) {
  // The scan stops at the first row farther from r than the one before it. With r 0.3: row 4 is
  // 0.05 away, row 5 (0.33333) 0.033, row 6 0.1, so row 5 wins. Because equal distances do not
  // stop it, a tie goes to the later row.
  const int last = static_cast<int>(rows.size()) - 1;
  float d = static_cast<float>(std::fabs(rows[1].Ratio - r));
  for (int k = 2; k <= last; ++k) {
    const float previous = d;
    d = static_cast<float>(std::fabs(rows[k].Ratio - r));
    if (d > previous) return k - 1;
  }
  return last;
}

template <class Table>
void fitSlope(const Table& rows, double x1, double y1, double x2, double y2, float noLength,
              bool keepOutputsWhenNoLength, int16_t& run, int16_t& rise, double& length) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // A zero or negative-zero difference counts as positive here.
  const float sx = CopySign(1, static_cast<float>(dx));
  const float sy = CopySign(1, static_cast<float>(dy));
  const double ax = std::fabs(dx);
  const double ay = std::fabs(dy);
  const bool steep = ay > ax;
  const float longer = MaxOf(static_cast<float>(ax), static_cast<float>(ay));

  float r = 0;
  // A line of no length returns with its outputs untouched. A vector goes on with r 0 instead,
  // which lands on row 1 (run 1, rise 0).
  if (longer <= noLength) {
    if (keepOutputsWhenNoLength) return;
  } else {
    r = MinOf(static_cast<float>(ax), static_cast<float>(ay)) / longer;
  }

  const auto& row = rows[nearestRow(rows, r)];
  double fittedDx;
  double fittedDy;
  // With dx 100 and dy 300: steep, r 1/3, row 5 (run 3, rise 1) swapped to run 1, rise 3; fittedDx
  // is 99.999 and fittedDy is 300.
  if (steep) {
    fittedDx = row.Ratio * ay * sx;
    fittedDy = ay * sy;
    run = static_cast<int16_t>(row.Rise * sx);
    rise = static_cast<int16_t>(row.Run * sy);
  } else {
    fittedDx = ax * sx;
    fittedDy = row.Ratio * ax * sy;
    run = static_cast<int16_t>(row.Run * sx);
    rise = static_cast<int16_t>(row.Rise * sy);
  }
  // The length is the horizontal extent unless run is 0. With dx 0 and dy 50: steep, row 1, run 0,
  // rise 1, so the length is 50.
  length = run != 0 ? std::fabs(fittedDx) : std::fabs(fittedDy);
}

}  // namespace

void FitLineSlope(double x1, double y1, double x2, double y2, int16_t& run, int16_t& rise,
                  double& length) {
  // The two fitters differ in their zero-length threshold and in whether the outputs are kept.
  fitSlope(lineSlopeRows(), x1, y1, x2, y2, 0.00001f, true, run, rise, length);
}

void FitVectorSlope(double x1, double y1, double x2, double y2, int16_t& run, int16_t& rise,
                    double& length) {
  fitSlope(vectorSlopeRows(), x1, y1, x2, y2, 0.000001f, false, run, rise, length);
}

}  // namespace zuviver
