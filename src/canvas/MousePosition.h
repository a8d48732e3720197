// The pointer position in the main window's caption.
#pragma once

#include <QString>

namespace zuviver {

// A number as the pattern "###" writes it: rounded, no leading zeros, "-" for negatives,
// and nothing at all for a value that rounds to 0.
QString formatHashes(double value);

// "(x,y)" with both numbers written as formatHashes does.
QString mousePositionText(double x, double y);

}  // namespace zuviver
