// The selection handles: small black squares centred on the points that reshape an element.
#pragma once

#include <initializer_list>

#include "CanvasControls.h"

namespace zuviver {

// Puts handle i (h its half size) centred on (x, y) and shows it.
void showHandle(CanvasControls& c, int i, double x, double y, double h);
// Hides and disables the handles named.
void hideHandles(CanvasControls& c, std::initializer_list<int> which);

// A segment's handles: 0 on the start, 1 on the midpoint, 2 on the end.
void showSegmentHandles(CanvasControls& c, double h, double x1, double y1, double x2, double y2);
// A circle's handles: 1 on the centre, 2 on the rightmost point.
void showCircleHandles(CanvasControls& c, double h, double x, double y, double radius);
// A box's handles: 0 on the top left corner of frame, 2 on its bottom right corner.
void showBoxHandles(CanvasControls& c, double h, const ShapeControl& frame);

}  // namespace zuviver
