// Dragging a text label shown as selected (light grey), the text tool's preview among them. The
// label moves by exactly the pointer's travel; texts are neither snapped nor held inside.
#pragma once

#include <cstdint>

namespace zuviver {

class frmMain;

// The press on label index at (X, Y), relative to the label: grabs it when it is selected.
void grabText(frmMain& main, int16_t index, double X, double Y);
// The grabbed label let go with the pointer at (x, y) on the canvas.
void dropText(frmMain& main, double x, double y);

}  // namespace zuviver
