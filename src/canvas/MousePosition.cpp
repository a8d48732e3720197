// Formatting of the pointer position.
#include "MousePosition.h"

#include <cmath>

namespace zuviver {

QString formatHashes(double value) {
  // Halves round away from zero, as the pattern does; what does not round to a finite
  // whole number shows as nothing.
  const double rounded = std::round(value);
  if (rounded == 0 || !std::isfinite(rounded)) return QString();
  return QString::number(rounded, 'f', 0);
}

QString mousePositionText(double x, double y) {
  return QStringLiteral("(") + formatHashes(x) + QStringLiteral(",") + formatHashes(y) +
         QStringLiteral(")");
}

}  // namespace zuviver
