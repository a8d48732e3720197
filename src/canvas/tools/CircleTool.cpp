// The circle and disc tool: a circle of the current radius placed by dragging its centre,
// which stays far enough from the edges for the whole circle to show.
#include "Gestures.h"
#include "Handles.h"
#include "frmMain.h"

namespace zuviver {

namespace {

class CircleTool final : public ThreeStateGesture {
 public:
  explicit CircleTool(frmMain& main)
      : ThreeStateGesture(main, Kind::Circle, &FigureModel::CircleToolState) {}

 private:
  void start(double x, double y) override {
    model_.CircleX = x;
    model_.CircleY = y;
    const double r = model_.CircleRadius;
    ShapeControl& circle = c_.shpCircle(0);
    circle.Move(x - r, y - r, 2 * r, 2 * r);
    // A circle shows its outline; a disc is filled light grey until it is committed.
    if (model_.CircleKind == 1) {
      circle.setFillStyle(1);
    } else {
      circle.setFillStyle(0);
      circle.setFillColor(Colors::LightGrey);
    }
    circle.setVisible(true);
  }

  void update(double x, double y) override {
    const double r = model_.CircleRadius;
    model_.CircleX = clampX(x, r);
    model_.CircleY = clampY(y, r);
    c_.shpCircle(0).Move(model_.CircleX - r, model_.CircleY - r);
  }

  void finish() override {
    showCircleHandles(c_, model_.HandleHalfSize, model_.CircleX, model_.CircleY,
                      model_.CircleRadius);
  }

  void hideFeedback() override { c_.shpCircle(0).setVisible(false); }
  void hideHandles() override { zuviver::hideHandles(c_, {1, 2}); }
};

}  // namespace

std::unique_ptr<Gesture> makeCircleTool(frmMain& main) {
  return std::make_unique<CircleTool>(main);
}

}  // namespace zuviver
