// Formatting of the pointer position.
#include "MousePosition.h"

#include <cmath>

namespace zuviver {

QString formatCoordinate(double value) {
  const double rounded = std::round(value);
  if (!std::isfinite(rounded)) return QString();
  // -0.4 rounds to -0, which is shown as the 0 it is.
  if (rounded == 0) return QStringLiteral("0");
  return QString::number(rounded, 'f', 0);
}

QString mousePositionText(double x, double y) {
  return QStringLiteral("(") + formatCoordinate(x) + QStringLiteral(",") + formatCoordinate(y) +
         QStringLiteral(")");
}

}  // namespace zuviver
