// The line and vector tools: a rubber band from the press point, fitted at the release to the
// nearest slope picture mode can draw. A vector is a line that gets its arrow head once drawn.
#include "Gestures.h"
#include "Handles.h"
#include "Segment.h"
#include "frmMain.h"

namespace zuviver {

namespace {

class SegmentTool final : public ThreeStateGesture {
 public:
  SegmentTool(frmMain& main, int16_t kind, int16_t FigureModel::*state)
      : ThreeStateGesture(main, kind, state), kind_(kind) {}

 private:
  SegmentParts parts() { return segmentParts(main_, kind_); }

  void start(double x, double y) override {
    SegmentParts s = parts();
    s.X1 = s.X2 = x;
    s.Y1 = s.Y2 = y;
    s.shafts(0).setPoints(x, y, x, y);
    s.shafts(0).setVisible(true);
  }

  void update(double x, double y) override {
    SegmentParts s = parts();
    const double h = model_.HandleHalfSize;
    s.X2 = clampX(x, h);
    s.Y2 = clampY(y, h);
    s.shafts(0).setX2(s.X2);
    s.shafts(0).setY2(s.Y2);
  }

  void finish() override { refitSegment(main_, kind_, 0); }

  void hideFeedback() override { parts().shafts(0).setVisible(false); }

  void hideHandles() override {
    zuviver::hideHandles(c_, {0, 1, 2});
    if (kind_ == Kind::Vector) {
      c_.linVectB(0).setVisible(false);
      c_.linVectC(0).setVisible(false);
    }
  }

  int16_t kind_;
};

}  // namespace

std::unique_ptr<Gesture> makeLineTool(frmMain& main) {
  return std::make_unique<SegmentTool>(main, Kind::Line, &FigureModel::LineToolState);
}

std::unique_ptr<Gesture> makeVectorTool(frmMain& main) {
  return std::make_unique<SegmentTool>(main, Kind::Vector, &FigureModel::VectorToolState);
}

}  // namespace zuviver
