// The pointer position in the main window's caption.
#pragma once

#include <QString>

namespace zuviver {

// A coordinate as the caption shows it: rounded to a whole number (halves away from zero), "-"
// for negatives, "0" for a value that rounds to zero, and nothing for what is no finite number.
QString formatCoordinate(double value);

// "(x,y)" with both numbers written as formatCoordinate does.
QString mousePositionText(double x, double y);

}  // namespace zuviver
