// Figures built in code for tests and fuzz seeds: each call appends one element as a file would
// bring it, after the table's slot 0.
#pragma once

#include "FigureModel.h"

namespace zuviver {

inline void addLine(FigureModel& m, const LineRec& r) {
  m.Lines.push_back(r);
  ++m.LineCount;
}
inline void addVector(FigureModel& m, const VectorRec& r) {
  m.Vectors.push_back(r);
  ++m.VectorCount;
}
inline void addCircle(FigureModel& m, const CircleRec& r) {
  m.Circles.push_back(r);
  ++m.CircleCount;
}
inline void addText(FigureModel& m, const TextRec& r) {
  m.Texts.push_back(r);
  ++m.TextCount;
}
inline void addBox(FigureModel& m, const BoxRec& r) {
  if (m.Boxes.empty()) m.Boxes.emplace_back();
  m.Boxes.push_back(r);
  ++m.BoxCount;
}

}  // namespace zuviver
