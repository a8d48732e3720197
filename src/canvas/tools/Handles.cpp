// Placing, showing and hiding the selection handles.
#include "Handles.h"

namespace zuviver {

// The handle is centred on the point. With h at 40, a handle at (1000,500) has its top left at
// (960,460).
void showHandle(CanvasControls& c, int i, double x, double y, double h) {
  PictureBoxControl& handle = c.picSelect(i);
  handle.Move(x - h, y - h);
  handle.setVisible(true);
  handle.setEnabled(true);
}

// Only the handles listed change; any not named keep their state.
void hideHandles(CanvasControls& c, std::initializer_list<int> which) {
  for (int i : which) {
    c.picSelect(i).setVisible(false);
    c.picSelect(i).setEnabled(false);
  }
}

void showSegmentHandles(CanvasControls& c, double h, double x1, double y1, double x2, double y2) {
  showHandle(c, 0, x1, y1, h);
  showHandle(c, 1, (x1 + x2) / 2, (y1 + y2) / 2, h);
  showHandle(c, 2, x2, y2, h);
}

void showCircleHandles(CanvasControls& c, double h, double x, double y, double radius) {
  // Only handles 1 and 2 are placed; handle 0 is left as it was.
  showHandle(c, 1, x, y, h);
  showHandle(c, 2, x + radius, y, h);
}

void showBoxHandles(CanvasControls& c, double h, const ShapeControl& frame) {
  showHandle(c, 0, frame.Left(), frame.Top(), h);
  showHandle(c, 2, frame.Left() + frame.Width(), frame.Top() + frame.Height(), h);
}

}  // namespace zuviver
