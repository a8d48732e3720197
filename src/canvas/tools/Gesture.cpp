// The canvas clamp and the three-state machine of the line, vector, circle and box tools.
#include "Gesture.h"

#include "ElementCreation.h"
#include "Geometry.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

Gesture::Gesture(frmMain& main) : main_(main), model_(main.model()), c_(main.controls) {}

double Gesture::clampX(double v, double m) const {
  const QRectF area = main_.canvasArea();
  return MinOf(static_cast<float>(area.right() - m),
               MaxOf(static_cast<float>(v), static_cast<float>(area.left() + m)));
}
double Gesture::clampY(double v, double m) const {
  const QRectF area = main_.canvasArea();
  return MinOf(static_cast<float>(area.bottom() - m),
               MaxOf(static_cast<float>(v), static_cast<float>(area.top() + m)));
}

ThreeStateGesture::ThreeStateGesture(frmMain& main, int16_t kind, int16_t FigureModel::*state)
    : Gesture(main), kind_(kind), state_(state) {}

void ThreeStateGesture::press(int16_t button, const Pointer& p) {
  if (button == MouseButton::Left) {
    if (state() == 1) {
      start(p.x, p.y);
      state() = 2;
    }
  } else if (button == MouseButton::Right) {
    if (state() == 2) {
      hideFeedback();
      state() = 1;
    } else if (state() == 3) {
      hideHandles();
      state() = 2;
    }
  }
}

void ThreeStateGesture::move(const Pointer& p) {
  if (state() == 2) update(p.x, p.y);
}

void ThreeStateGesture::release(int16_t button, const Pointer&) {
  if (button != MouseButton::Left) return;
  if (state() == 2) {
    // The drawing's handles take the place of handles still shown on a committed element.
    if (model_.HandleOwnerIndex != 0 && c_.picSelect(2).Visible()) {
      ClearSelection(main_, model_.HandleOwnerKind, model_.HandleOwnerIndex);
      main_.mnuCut->setEnabled(false);
    }
    finish();
    state() = 3;
    model_.SelectedKind = kind_;
    model_.SelectedIndex = 0;
    model_.HandleOwnerKind = kind_;
    model_.HandleOwnerIndex = 0;
  } else if (state() == 3) {
    // A full table refuses the commit and keeps the drawing as it is.
    if (CommitDrawing(main_, kind_)) state() = 1;
  }
}

}  // namespace zuviver
