// A figure of one horizontal line 1001 units wide, scaled so that a unit is a point: the sizes
// the tests of picture mode's limits give read in pt.
#pragma once

#include "FigureModel.h"

namespace zuviver {

inline FigureModel pointFigure() {
  FigureModel m;
  m.FigureWidthMm = 1001 * 25.4 / 72.27;
  LineRec r;
  r.X1 = 1000, r.Y1 = 2000, r.X2 = 2000, r.Y2 = 2000, r.Run = 1, r.Rise = 0, r.Length = 1000;
  m.Lines.push_back(r);
  m.LineCount = 1;
  m.Boxes.resize(1);
  return m;
}

}  // namespace zuviver
