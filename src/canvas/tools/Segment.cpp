// Fitting lines and vectors to picture slopes, for the drawing tools and the handle drops alike.
#include "Segment.h"

#include <cstdlib>

#include "ElementDisplay.h"
#include "Geometry.h"
#include "Handles.h"
#include "frmMain.h"

namespace zuviver {

// The references bind to the model's working values and arrays, so writing through the returned
// parts changes the model directly.
SegmentParts segmentParts(frmMain& main, int16_t kind) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  if (kind == Kind::Vector)
    return {m.VectX1, m.VectY1, m.VectX2, m.VectY2, c.linVectA, m.Vectors, FitVectorSlope, true};
  return {m.LineX1, m.LineY1, m.LineX2, m.LineY2, c.LinNormal, m.Lines, FitLineSlope, false};
}

void refitSegment(frmMain& main, int16_t kind, int16_t index) {
  const SegmentParts s = segmentParts(main, kind);
  const double H = main.ScaleHeight();
  int16_t run = 0, rise = 0;
  double length = 0;
  // The fitters count y upward, as TeX does.
  s.fit(s.X1, H - s.Y1, s.X2, H - s.Y2, run, rise, length);
  double drop;
  // The end is rebuilt from the start. With run 2, rise 1 and length 600, X2 becomes X1 + 600, the
  // drop is 300 and Y2 is Y1 − 300, which is higher on screen. When run is 0, the segment is
  // vertical and the drop is length × rise.
  if (run != 0) {
    s.X2 = s.X1 + CopySign(1, run) * length;
    drop = length * rise / std::abs(run);
  } else {
    s.X2 = s.X1;
    drop = length * rise;
  }
  s.Y2 = s.Y1 - drop;
  // Only the shaft's end moves; its start is already at X1 and Y1.
  s.shafts(index).setX2(s.X2);
  s.shafts(index).setY2(s.Y2);

  LineRec& rec = s.records[index];
  rec.X1 = static_cast<float>(s.X1);
  rec.Y1 = static_cast<float>(s.Y1);
  rec.X2 = static_cast<float>(s.X2);
  rec.Y2 = static_cast<float>(s.Y2);
  rec.Run = run;
  rec.Rise = rise;
  rec.Length = static_cast<float>(length);

  FigureModel& m = main.model();
  if (s.arrow) DrawArrowHead(m, main.controls, index);
  showSegmentHandles(main.controls, m.HandleHalfSize, s.X1, s.Y1, s.X2, s.Y2);
}

}  // namespace zuviver
