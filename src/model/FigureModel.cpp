// Start values of the figure model and the two slope tables of picture mode.
#include "FigureModel.h"

namespace zuviver {

const LineSlopeTable& lineSlopeRows() {
  // Built once on first use and shared by every model. Ratios rise from row 1 to the last row,
  // which nearestRow depends on, and stop at 1; fitSlope reaches steeper slopes by swapping run
  // and rise.
  static const LineSlopeTable rows{{{0, 0, 0},
                                    {0, 1, 0},
                                    {0.16667, 6, 1},
                                    {0.2, 5, 1},
                                    {0.25, 4, 1},
                                    {0.33333, 3, 1},
                                    {0.4, 5, 2},
                                    {0.5, 2, 1},
                                    {0.6, 5, 3},
                                    {0.66667, 3, 2},
                                    {0.75, 4, 3},
                                    {0.8, 5, 4},
                                    {0.83333, 6, 5},
                                    {1, 1, 1}}};
  return rows;
}

const VectorSlopeTable& vectorSlopeRows() {
  // Fewer rows than the line table: no run or rise beyond 4.
  static const VectorSlopeTable rows{{{0, 0, 0},
                                      {0, 1, 0},
                                      {0.25f, 4, 1},
                                      {0.33333f, 3, 1},
                                      {0.5f, 2, 1},
                                      {0.66667f, 3, 2},
                                      {0.75f, 4, 3},
                                      {1, 1, 1}}};
  return rows;
}

// The pointer refers into this model, so it is valid only as long as the model is. Codes 0, 1, 5
// and any unlisted code give null, which callers must check.
int16_t* FigureModel::countOf(int16_t kind) {
  switch (kind) {
    case Kind::Line:
      return &LineCount;
    case Kind::Vector:
      return &VectorCount;
    case Kind::Circle:
      return &CircleCount;
    case Kind::Text:
      return &TextCount;
    case Kind::Box:
      return &BoxCount;
    default:
      return nullptr;
  }
}

int16_t* FigureModel::toolState(int16_t tool) {
  switch (tool) {
    case Kind::Line:
      return &LineToolState;
    case Kind::Vector:
      return &VectorToolState;
    case Kind::Circle:
      return &CircleToolState;
    case Kind::Text:
      return &TextToolState;
    case Kind::Box:
      return &BoxToolState;
    default:
      return nullptr;
  }
}

// Lines, Vectors, Circles and Texts start with only the scratch slot 0; Boxes starts empty. The
// slope tables are copied, so changing a model's tables leaves the shared rows alone.
FigureModel::FigureModel()
    : Lines(1),
      Vectors(1),
      Circles(1),
      Texts(1),
      LineSlopes(lineSlopeRows()),
      VectorSlopes(vectorSlopeRows()) {}

}  // namespace zuviver
