// The box tool: a frame from the press corner, at least 180 twips each way; dragging left of or
// above the corner grows it to the right or downward by the same distance.
#include <cmath>

#include "ElementDisplay.h"
#include "Geometry.h"
#include "Gestures.h"
#include "Handles.h"
#include "frmMain.h"

namespace zuviver {

namespace {

constexpr double PressSize = 50;  // shown until the pointer moves

class BoxTool final : public ThreeStateGesture {
 public:
  explicit BoxTool(frmMain& main)
      : ThreeStateGesture(main, Kind::Box, &FigureModel::BoxToolState) {}

 private:
  void start(double x, double y) override {
    model_.BoxX1 = x;
    model_.BoxY1 = y;
    // A click without a drag makes a box of the least size at the press corner, never one
    // sized by the corners of the box drawn before.
    model_.BoxX2 = x;
    model_.BoxY2 = y;
    ShapeControl& frame = c_.shpBox(0);
    frame.Move(x, y, PressSize, PressSize);
    frame.setVisible(true);
  }

  void update(double x, double y) override {
    const double h = model_.HandleHalfSize;
    model_.BoxX2 = clampX(x, h);
    model_.BoxY2 = clampY(y, h);
    size();
  }

  void finish() override {
    size();
    showBoxHandles(c_, model_.HandleHalfSize, c_.shpBox(0));
  }

  void size() {
    ShapeControl& frame = c_.shpBox(0);
    frame.setWidth(
        MaxOf(BoxMinimumSize, static_cast<float>(std::abs(model_.BoxX2 - model_.BoxX1))));
    frame.setHeight(
        MaxOf(BoxMinimumSize, static_cast<float>(std::abs(model_.BoxY2 - model_.BoxY1))));
  }

  void hideFeedback() override { c_.shpBox(0).setVisible(false); }
  void hideHandles() override { zuviver::hideHandles(c_, {0, 2}); }
};

}  // namespace

std::unique_ptr<Gesture> makeBoxTool(frmMain& main) {
  return std::make_unique<BoxTool>(main);
}

}  // namespace zuviver
