// Picking an element on the canvas, and marking and unmarking the selection.
#pragma once

#include <cstdint>

#include "SelectionSet.h"

namespace zuviver {

class frmMain;

struct Hit {
  int16_t kind = 0;  // 0: nothing under the point
  int16_t index = 0;
};

// The first element within reach of the raw point (x, y): lines, then vectors, circles and
// boxes, each from index 1 up. A hit vector's arrow head is hidden; a hit circle's centre,
// radius and kind become the working values.
Hit HitTest(frmMain& main, double x, double y);

// The element HitTest would find at (x, y), without touching anything.
Hit findHit(const frmMain& main, double x, double y);

// Whether (x, y) is within reach of element e as a hit test counts it; a text is reached on its
// label.
bool withinReach(const frmMain& main, ElementRef e, double x, double y);

// Shows the handles of element index of kind (2, 3, 4 or 7) and gives a disc its grey fill.
void SelectElement(frmMain& main, int16_t kind, int16_t index);

// Hides the handles of kind and gives element index its normal look again (kinds 2, 3, 4, 6
// and 7).
void ClearSelection(frmMain& main, int16_t kind, int16_t index);

}  // namespace zuviver
