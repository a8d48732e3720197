// The display control arrays of the main window that show the figure's elements, and the
// selection handles. Member n shows element n of its kind; member 0 is the drawing tool's own.
#pragma once

#include "ControlArray.h"
#include "Controls.h"

namespace zuviver {

struct CanvasControls {
  // Gives every member 0 its template look.
  CanvasControls();

  ControlArray<LineControl> LinNormal;  // lines
  ControlArray<LineControl> linVectA;   // vector shafts
  ControlArray<LineControl> linVectB;   // arrow-head strokes
  ControlArray<LineControl> linVectC;
  ControlArray<ShapeControl> shpCircle;       // circles and discs
  ControlArray<LabelControl> lblText;         // texts
  ControlArray<ShapeControl> shpBox;          // box frames
  ControlArray<PictureBoxControl> picBox;     // box texts
  ControlArray<PictureBoxControl> picSelect;  // selection handles: black, hidden, disabled
  // Dashed edges, hidden until used: the select tool's rubber band (members 1 to 4) and the
  // frame round several selected elements (5 to 8). Each rectangle is four thin edges, so that
  // moving it repaints only along them.
  ControlArray<ShapeControl> shpMarquee;

  // Puts every array on host (the main window's surface); the windowless ones stack in the
  // order circles, box frames, lines, vectors, texts.
  void attach(ControlHost* host);
};

}  // namespace zuviver
