// Dragging a selection handle: the press, the live update over the canvas and the drop. Serves
// the drawn, not yet committed element of a drawing tool (index 0) and a selected element alike.
#pragma once

#include <cstdint>

#include "ElementState.h"
#include "FigureModel.h"

namespace zuviver {

class frmMain;

class HandleDrag {
 public:
  explicit HandleDrag(frmMain& main);

  // Handle index was pressed: the drag begins and the handles hide.
  void press(int16_t index);
  // The handle is over the canvas at (X, Y), raw; the element's display follows.
  void over(double X, double Y);
  // The handle was let go on the canvas: the element is refitted and its record written.
  void drop();
  // The handle was let go where it cannot land: the element goes back to where it was.
  void restore();

 private:
  // Whether the selection is an element of the figure rather than a drawing.
  bool committed() const;

  // What the press found, so that a drop that cannot land puts it all back.
  struct Start {
    int16_t kind = Kind::None, index = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // shaft ends, or frame left, top, width, height
    double lineX1 = 0, lineY1 = 0, lineX2 = 0, lineY2 = 0;
    double vectX1 = 0, vectY1 = 0, vectX2 = 0, vectY2 = 0;
    double circleX = 0, circleY = 0, circleRadius = 0;
    double boxX1 = 0, boxY1 = 0, boxX2 = 0, boxY2 = 0;
    bool textAreaShown = false;
  };

  frmMain& main_;
  FigureModel& model_;
  Start start_;
  ElementState before_;  // the element of the figure being dragged, as the press found it
};

}  // namespace zuviver
