// One element of the figure taken as values: its record and where its display stands. Enough to
// put the element back exactly as it was, into its own slot or at the end of its table.
#pragma once

#include <QString>
#include <cstdint>

#include "FigureModel.h"

namespace zuviver {

class frmMain;

struct ElementState {
  int16_t kind = Kind::None;
  LineRec segment;  // lines and vectors
  CircleRec circle;
  TextRec text;
  BoxRec box;
  // The display: a shaft's end points, or the left, top, width and height of a circle, a box
  // frame or a label (a label sizes itself to its text).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const ElementState&) const = default;
};

// Element index went from before to after, in its own slot.
struct ElementChange {
  int16_t index = 0;
  ElementState before, after;
};

// Whether a and b hold the same record, wherever their displays stand.
bool sameRecord(const ElementState& a, const ElementState& b);

// What the element is called in menus and the caption: "直線", "円盤", ...
QString elementName(const ElementState& element);

// Element index of kind as it stands.
ElementState captureElement(const frmMain& main, int16_t kind, int16_t index);

// Writes state's record into slot index of its kind, which must exist, leaving its display as it
// is (a display that shows it already).
void writeRecord(frmMain& main, int16_t index, const ElementState& state);

// Writes state into slot index of its kind, which must exist, and shows it there with its
// unselected looks, loading the display controls the slot lacks.
void placeElement(frmMain& main, const ElementState& state, int16_t index);

// Adds state as the last element of its kind.
void appendElement(frmMain& main, const ElementState& state);

// Takes away the last element of kind, display and record.
void removeLastElement(frmMain& main, int16_t kind);

}  // namespace zuviver
