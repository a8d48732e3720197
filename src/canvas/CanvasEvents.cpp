// The canvas's event handlers: mouse events handed to the current tool's gesture, the entry
// box's events, and the handle and text drags.
#include "FigureModel.h"
#include "FormSurface.h"
#include "Geometry.h"
#include "Gestures.h"
#include "TextDrag.h"
#include "ToolFeedback.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// The pointer with its working point, snapped to the grid when snapping is on.
Pointer pointerAt(const FigureModel& m, double X, double Y) {
  if (m.GridSnap == 1) return {X, Y, SnapToGrid(X, m.GridSpacing), SnapToGrid(Y, m.GridSpacing)};
  return {X, Y, X, Y};
}

bool isHandle(CanvasControls& c, const Control& source) {
  for (int i = 0; i < 3; ++i)
    if (&c.picSelect(i) == &source) return true;
  return false;
}

}  // namespace

void frmMain::wireCanvasEvents() {
  FormEvents& form = surface->events;
  form.MouseDown = [this](int16_t b, int16_t s, double x, double y) { Form_MouseDown(b, s, x, y); };
  form.MouseMove = [this](int16_t b, int16_t s, double x, double y) { Form_MouseMove(b, s, x, y); };
  form.MouseUp = [this](int16_t b, int16_t s, double x, double y) { Form_MouseUp(b, s, x, y); };
  form.DragOver = [this](Control& src, double x, double y, int16_t state) {
    Form_DragOver(src, x, y, state);
  };
  form.DragDrop = [this](Control& src, double x, double y) { Form_DragDrop(src, x, y); };

  txtInput->Change = [this] { txtInput_Change(); };
  txtInput->LostFocus = [this] { txtInput_LostFocus(); };

  controls.picSelect.events.MouseDown = [this](int16_t i, int16_t b, int16_t s, double x,
                                               double y) { picSelect_MouseDown(i, b, s, x, y); };
  ControlEvents& labels = controls.lblText.events;
  labels.MouseDown = [this](int16_t i, int16_t b, int16_t s, double x, double y) {
    lblText_MouseDown(i, b, s, x, y);
  };
  labels.DragOver = [this](int16_t i, Control& src, double x, double y, int16_t state) {
    lblText_DragOver(i, src, x, y, state);
  };
  labels.DragDrop = [this](int16_t i, Control& src, double x, double y) {
    lblText_DragDrop(i, src, x, y);
  };
  controls.picBox.events.DragDrop = [this](int16_t i, Control& src, double x, double y) {
    picBox_DragDrop(i, src, x, y);
  };
}

void frmMain::Form_MouseDown(int16_t Button, int16_t, double X, double Y) {
  if (Gesture* g = gestures_->forTool(model_.CurrentTool))
    g->press(Button, pointerAt(model_, X, Y));
}

void frmMain::Form_MouseMove(int16_t Button, int16_t, double X, double Y) {
  const Pointer p = pointerAt(model_, X, Y);
  if (model_.ShowMousePos) ShowMousePosition(p.x, p.y);
  if (Button != MouseButton::Left) return;
  if (Gesture* g = gestures_->forTool(model_.CurrentTool)) g->move(p);
}

void frmMain::Form_MouseUp(int16_t Button, int16_t, double X, double Y) {
  if (Gesture* g = gestures_->forTool(model_.CurrentTool))
    g->release(Button, pointerAt(model_, X, Y));
}

void frmMain::txtInput_Change() {
  model_.TextToolState = 3;  // typed
}

void frmMain::txtInput_LostFocus() {
  gestures_->text.lostFocus();
}

void frmMain::picSelect_MouseDown(int16_t Index, int16_t, int16_t, double, double) {
  gestures_->handles.press(Index);
}

void frmMain::Form_DragOver(Control& Source, double X, double Y, int16_t) {
  const Pointer p = pointerAt(model_, X, Y);
  if (model_.ShowMousePos) ShowMousePosition(p.x, p.y);
  if (isHandle(controls, Source)) gestures_->handles.over(X, Y);
}

void frmMain::Form_DragDrop(Control& Source, double X, double Y) {
  if (isHandle(controls, Source)) {
    Source.Drag(DragAction::End);
    gestures_->handles.drop();
  } else if (model_.SelectedKind == Kind::Text) {
    dropText(*this, X, Y);
  }
}

void frmMain::lblText_MouseDown(int16_t Index, int16_t, int16_t, double X, double Y) {
  grabText(*this, Index, X, Y);
}

void frmMain::lblText_DragOver(int16_t Index, Control&, double X, double Y, int16_t) {
  const LabelControl& label = controls.lblText(Index);
  if (model_.ShowMousePos) ShowMousePosition(X + label.Left(), Y + label.Top());
}

void frmMain::lblText_DragDrop(int16_t Index, Control& Source, double X, double Y) {
  if (isHandle(controls, Source)) {
    Source.Drag(DragAction::End);
    gestures_->handles.restore();
    return;
  }
  if (model_.SelectedKind != Kind::Text) return;
  // Read before anything moves: the target is often the dragged label itself.
  const LabelControl& label = controls.lblText(Index);
  dropText(*this, X + label.Left(), Y + label.Top());
}

void frmMain::picBox_DragDrop(int16_t, Control& Source, double, double) {
  if (!isHandle(controls, Source)) return;
  Source.Drag(DragAction::End);
  gestures_->handles.restore();
}

void frmMain::abandonDrawing() {
  if (Control* dragged = surface->dragSource()) dragged->Drag(DragAction::End);
  ResetToolFeedback(*this, model_.FeedbackTool);
  if (int16_t* state = model_.toolState(model_.FeedbackTool)) *state = 1;
}

}  // namespace zuviver
