// Turning the drawing tool's scratch element into a new element of the figure: a record at the
// end of its kind's table and display controls of the same index.
#pragma once

#include <cstdint>

#include "ElementState.h"

namespace zuviver {

class frmMain;

// Each creates element n (the kind's count, already raised by one) from the scratch drawing:
// display controls loaded and shown, the feedback hidden, the record filled, Modified set and
// the file commands enabled.
void AddLine(frmMain& main, int16_t n);
void AddVector(frmMain& main, int16_t n);
void AddCircle(frmMain& main, int16_t n);
void AddBox(frmMain& main, int16_t n);
// n = 0 shows the entry box's text as the grey preview label; n >= 1 commits the preview.
void AddText(frmMain& main, int16_t n);

// Adds the drawn element of kind (Kind::Line ... Kind::Box) as the kind's next element. False,
// with the user told and nothing changed, when the kind holds as many elements as a figure can.
bool AddDrawnElement(frmMain& main, int16_t kind);

// The same, as a step of the edit history.
bool CommitDrawing(frmMain& main, int16_t kind);

// Adds a copy of element e at the place its record gives, through the creation procedure of its
// kind (a box gets a comment of its own); as AddDrawnElement, false when the kind is full. The
// tools' working values are left as they were.
bool AddCopy(frmMain& main, const ElementState& e);

}  // namespace zuviver
