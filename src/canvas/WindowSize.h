// The size a figure file's stored window size is shown at.
#pragma once

namespace zuviver {

// The main window's outer size at start, twips.
inline constexpr double StartWindowWidth = 7380;
inline constexpr double StartWindowHeight = 4260;
// The least outer size a figure opens at, twips: room for the menus and some canvas.
inline constexpr double LeastWindowWidth = 3000;
inline constexpr double LeastWindowHeight = 2250;

// One side of the window, twips: the stored size when it fits in available; held inside available
// (never below least, unless the screen itself is smaller) when it does not; start when the stored
// size is no positive finite number.
double heldWindowSide(double stored, double start, double least, double available);

}  // namespace zuviver
