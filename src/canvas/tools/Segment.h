// What lines and vectors share: their working end points, display arrays, records and slope
// fitter, and fitting a segment to a slope picture mode can draw.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlArray.h"
#include "FigureModel.h"

namespace zuviver {

class frmMain;

// The pieces of the model and the canvas that hold the lines or the vectors.
struct SegmentParts {
  double& X1;
  double& Y1;
  double& X2;
  double& Y2;
  ControlArray<LineControl>& shafts;
  std::vector<LineRec>& records;
  void (*fit)(double, double, double, double, int16_t&, int16_t&, double&);
  bool arrow;  // vectors carry an arrow head
};

// kind is Kind::Line or Kind::Vector.
SegmentParts segmentParts(frmMain& main, int16_t kind);

// Fits segment index (its working end points) to the nearest picture slope keeping its start,
// moves the end of its shaft onto that slope, writes the fitted segment into record index, draws
// a vector's arrow head and shows the three handles.
void refitSegment(frmMain& main, int16_t kind, int16_t index);

}  // namespace zuviver
