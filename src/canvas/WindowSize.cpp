// Holding a stored window size to the screen.
#include "WindowSize.h"

#include <algorithm>
#include <cmath>

namespace zuviver {

double heldWindowSide(double stored, double start, double least, double available) {
  const double room = available > 0 ? available : start;
  if (!std::isfinite(stored) || !(stored > 0)) return std::min(start, room);
  return std::clamp(stored, std::min(least, room), room);
}

}  // namespace zuviver
