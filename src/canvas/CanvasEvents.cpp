// The canvas's event handlers: mouse events handed to the current tool's gesture, the entry
// box's events, and the handle and text drags.
#include <utility>

#include "EditHistory.h"
#include "ElementDisplay.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Geometry.h"
#include "Gestures.h"
#include "Grid.h"
#include "GroupSelection.h"
#include "Selection.h"
#include "TextDrag.h"
#include "ToolFeedback.h"
#include "frmMain.h"

namespace zuviver {

// The pointer with its working point, snapped to the grid when snapping is on.
Pointer frmMain::pointerAt(double X, double Y) const {
  // Both snapped coordinates use the horizontal twips-per-pixel, and the raw X and Y stay in the
  // first two fields for the position display; the last field starts at 0, and Form_MouseDown sets
  // Shift afterwards.
  const double pixel = surface->twipsPerPixelX();
  return {X, Y, snapToGrid(model_, X, pixel), snapToGrid(model_, Y, pixel), 0};
}

namespace {

// A handle is recognised by its address, and only picSelect members 0, 1 and 2 are checked, so a
// control that is not one of those three never counts as a handle.
bool isHandle(CanvasControls& c, const Control& source) {
  for (int i = 0; i < 3; ++i)
    if (&c.picSelect(i) == &source) return true;
  return false;
}

}  // namespace

// Each handler holds this, so none may fire once the form is gone; until this has run, the canvas,
// the entry box, the labels, the boxes and the handles have no handlers here.
void frmMain::wireCanvasEvents() {
  FormEvents& form = surface->events;
  form.MouseDown = [this](int16_t b, int16_t s, double x, double y) { Form_MouseDown(b, s, x, y); };
  form.MouseMove = [this](int16_t b, int16_t s, double x, double y) { Form_MouseMove(b, s, x, y); };
  form.MouseUp = [this](int16_t b, int16_t s, double x, double y) { Form_MouseUp(b, s, x, y); };
  form.DragOver = [this](Control& src, double x, double y, int16_t state) {
    Form_DragOver(src, x, y, state);
  };
  form.DragDrop = [this](Control& src, double x, double y) { Form_DragDrop(src, x, y); };

  // Every keystroke in the entry box, including the first, sets the text tool's state to 3.
  txtInput->Change = [this] { txtInput_Change(); };
  txtInput->LostFocus = [this] { txtInput_LostFocus(); };

  // Handles get only MouseDown here; where a dragged handle goes is reported by the DragOver and
  // DragDrop of whatever it is over: the form, a label or a box.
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
  labels.Click = [this](int16_t i) { lblText_Click(i); };
  labels.DblClick = [this](int16_t i) { lblText_DblClick(i); };
  ControlEvents& boxes = controls.picBox.events;
  boxes.DragDrop = [this](int16_t i, Control& src, double x, double y) {
    picBox_DragDrop(i, src, x, y);
  };
  boxes.MouseDown = [this](int16_t i, int16_t b, int16_t s, double x, double y) {
    picBox_MouseDown(i, b, s, x, y);
  };
  boxes.DragOver = [this](int16_t i, Control& src, double x, double y, int16_t state) {
    picBox_DragOver(i, src, x, y, state);
  };
  boxes.Click = [this](int16_t i) { picBox_Click(i); };
  boxes.DblClick = [this](int16_t i) { picBox_DblClick(i); };
}

// clickTaken_ is cleared on every press so that a flag left by an earlier Shift-pick cannot
// swallow the Click that follows this press; a tool with no gesture ignores the mouse, and only
// the press carries the Shift state.
void frmMain::Form_MouseDown(int16_t Button, int16_t Shift, double X, double Y) {
  clickTaken_ = false;
  Pointer p = pointerAt(X, Y);
  p.Shift = Shift;
  if (Gesture* g = gestures_->forTool(model_.CurrentTool)) g->press(Button, p);
  ShowElementSize();
}

// The position display follows every move, but only left-button moves reach the gesture.
void frmMain::Form_MouseMove(int16_t Button, int16_t, double X, double Y) {
  const Pointer p = pointerAt(X, Y);
  if (model_.ShowMousePos) ShowMousePosition(p.x, p.y);
  if (Button != MouseButton::Left) return;
  if (Gesture* g = gestures_->forTool(model_.CurrentTool)) g->move(p);
}

// Any button's release goes to the gesture, which decides what it means; the size display is
// refreshed either way.
void frmMain::Form_MouseUp(int16_t Button, int16_t, double X, double Y) {
  if (Gesture* g = gestures_->forTool(model_.CurrentTool)) g->release(Button, pointerAt(X, Y));
  ShowElementSize();
}

void frmMain::txtInput_Change() {
  model_.TextToolState = 3;  // typed
}

void frmMain::txtInput_LostFocus() {
  gestures_->text.lostFocus();
}

// Index says which of the handles was grabbed; clearing clickTaken_ matches the other press
// handlers.
void frmMain::picSelect_MouseDown(int16_t Index, int16_t, int16_t, double, double) {
  clickTaken_ = false;
  gestures_->handles.press(Index);
}

// Handles and group drags get the raw form coordinates, not the snapped ones; a handle drag is
// checked first, so it is never taken for a group drag.
void frmMain::Form_DragOver(Control& Source, double X, double Y, int16_t) {
  const Pointer p = pointerAt(X, Y);
  if (model_.ShowMousePos) ShowMousePosition(p.x, p.y);
  if (isHandle(controls, Source)) {
    gestures_->handles.over(X, Y);
  } else if (gestures_->group.active()) {
    gestures_->group.over(X, Y);
  }
}

// A dropped handle ends its drag before handles.drop() runs; the group drop comes next, and a
// single text is dropped only when a text is the selected element.
void frmMain::Form_DragDrop(Control& Source, double X, double Y) {
  if (isHandle(controls, Source)) {
    Source.Drag(DragAction::End);
    gestures_->handles.drop();
  } else if (gestures_->group.active()) {
    gestures_->group.drop(X, Y);
  } else if (model_.SelectedKind == Kind::Text) {
    dropText(*this, X, Y);
  }
  ShowElementSize();
}

// X and Y are relative to the label; adding its Left and Top gives form coordinates for the group
// drag, while grabText takes them label-relative. A Shift-pick comes first, then a group drag, and
// only then a single text drag.
void frmMain::lblText_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y) {
  clickTaken_ = false;
  LabelControl& label = controls.lblText(Index);
  if (pickedWithShift({Kind::Text, Index}, Button, Shift)) return;
  if (dragsGroup({Kind::Text, Index}, Button, label, X + label.Left(), Y + label.Top())) return;
  grabText(*this, Index, X, Y);
}

// Only a Shift+left press under the select tool toggles the element, and never member 0, which is
// the tool's own; clickTaken_ then keeps the Click that follows from replacing the selection.
bool frmMain::pickedWithShift(ElementRef e, int16_t Button, int16_t Shift) {
  if (model_.CurrentTool != Kind::Select || Button != MouseButton::Left ||
      (Shift & ShiftKey::Shift) == 0 || e.index < 1)
    return false;
  toggleSelected(*this, e);
  clickTaken_ = true;
  ShowElementSize();
  return true;
}

// A group drag starts only when several elements are selected and the pressed one is among them;
// otherwise the caller goes on with its own handling.
bool frmMain::dragsGroup(ElementRef e, int16_t Button, Control& source, double X, double Y) {
  if (model_.CurrentTool != Kind::Select || Button != MouseButton::Left ||
      !severalSelected(*this) || !selection.contains(e))
    return false;
  gestures_->group.begin(source, X, Y);
  return true;
}

void frmMain::lblText_DragOver(int16_t Index, Control&, double X, double Y, int16_t) {
  const LabelControl& label = controls.lblText(Index);
  if (model_.ShowMousePos) ShowMousePosition(X + label.Left(), Y + label.Top());
  if (gestures_->group.active()) gestures_->group.over(X + label.Left(), Y + label.Top());
}

// A handle let go over a label is put back where it was, not dropped there.
void frmMain::lblText_DragDrop(int16_t Index, Control& Source, double X, double Y) {
  if (isHandle(controls, Source)) {
    Source.Drag(DragAction::End);
    gestures_->handles.restore();
    return;
  }
  // Read before anything moves: the target is often the dragged label itself.
  const LabelControl& label = controls.lblText(Index);
  if (gestures_->group.active()) {
    gestures_->group.drop(X + label.Left(), Y + label.Top());
    ShowElementSize();
    return;
  }
  if (model_.SelectedKind != Kind::Text) return;
  dropText(*this, X + label.Left(), Y + label.Top());
}

// A group drag wins over everything else; a handle dropped on a box is restored, and any other
// source dropped on a box is ignored.
void frmMain::picBox_DragDrop(int16_t Index, Control& Source, double X, double Y) {
  if (gestures_->group.active()) {
    const PictureBoxControl& area = controls.picBox(Index);
    gestures_->group.drop(X + area.Left(), Y + area.Top());
    ShowElementSize();
    return;
  }
  if (!isHandle(controls, Source)) return;
  Source.Drag(DragAction::End);
  gestures_->handles.restore();
}

// The result of dragsGroup is not used: a box has no single drag of its own, so a press outside a
// group drag does nothing more here.
void frmMain::picBox_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y) {
  clickTaken_ = false;
  if (pickedWithShift({Kind::Box, Index}, Button, Shift)) return;
  PictureBoxControl& area = controls.picBox(Index);
  dragsGroup({Kind::Box, Index}, Button, area, X + area.Left(), Y + area.Top());
}

void frmMain::picBox_DragOver(int16_t Index, Control&, double X, double Y, int16_t) {
  const PictureBoxControl& area = controls.picBox(Index);
  if (model_.ShowMousePos) ShowMousePosition(X + area.Left(), Y + area.Top());
  if (gestures_->group.active()) gestures_->group.over(X + area.Left(), Y + area.Top());
}

// std::exchange reads and clears clickTaken_ in one step, so exactly one Click after a Shift-pick
// is swallowed. With several selected, a click narrows the selection to this text; otherwise grey
// is the selection mark. With texts 1 to 3 and text 2 grey, clicking text 3 turns 2 white, 3 grey
// and sets SelectedIndex to 3.
void frmMain::lblText_Click(int16_t Index) {
  if (model_.CurrentTool != Kind::Select || Index < 1) return;
  if (std::exchange(clickTaken_, false)) return;
  if (severalSelected(*this)) {
    selectElements(*this, {{Kind::Text, Index}});
    ShowElementSize();
    return;
  }
  for (int i = 1; i <= model_.TextCount; ++i) {
    LabelControl& label = controls.lblText(i);
    if (i != Index && label.BackColor() == Colors::LightGrey) label.setBackColor(Colors::White);
  }
  controls.lblText(Index).setBackColor(Colors::LightGrey);
  model_.SelectedIndex = Index;
  model_.SelectedKind = Kind::Text;
  mnuCut->setEnabled(true);
  ShowElementSize();
}

void frmMain::lblText_DblClick(int16_t) {}

// Works like lblText_Click, but a single box is marked by SelectElement, not by a background
// colour.
void frmMain::picBox_Click(int16_t Index) {
  if (model_.CurrentTool != Kind::Select) return;
  if (std::exchange(clickTaken_, false)) return;
  if (severalSelected(*this)) {
    selectElements(*this, {{Kind::Box, Index}});
    ShowElementSize();
    return;
  }
  model_.SelectedKind = Kind::Box;
  model_.SelectedIndex = Index;
  SelectElement(*this, Kind::Box, Index);
  mnuCut->setEnabled(true);
  ShowElementSize();
}

// The dialog is given its box; the selection is left as it is, so that no later command takes
// the box's index for an element of another kind.
void frmMain::picBox_DblClick(int16_t Index) {
  // Only boxes 1 to BoxCount open a dialog.
  if (Index < 1 || Index > model_.BoxCount) return;
  // A dialog whose box has gone gives way to one for this box.
  if (frmBox_ && frmBox_->boxIndex() == 0) {
    frmBox_->close();
    frmBox_ = nullptr;
  }
  if (!frmBox_) {
    // An open dialog for another box is only brought forward, and Index is used only when a new
    // dialog is made. The callback captures the box as it is now, puts the record from before the
    // dialog's change back into that capture, lays the box out again, and hands the capture to the
    // history as the box's old state.
    frmBox_ = new frmBox(
        model_, Index,
        [this](int16_t i, const BoxRec& before) {
          ElementState was = captureElement(*this, Kind::Box, i);
          was.box = before;
          LayoutBox(model_, controls, i);
          history_->boxSet(i, was);
        },
        this);
  }
  // All three calls are made each time, so a dialog that is already open also comes to the front
  // with focus.
  frmBox_->show();
  frmBox_->raise();
  frmBox_->activateWindow();
}

// k and last are passed on unchanged and only when a dialog is open, so that it can follow the
// removal of a box.
void frmMain::boxCut(int16_t k, int16_t last) {
  if (frmBox_) frmBox_->boxCut(k, last);
}

// With several selected, any drag is ended first so that every element is back in place, and the
// list is copied before dropGroup so the history still gets every element that was cut.
void frmMain::mnuCut_Click() {
  if (model_.CurrentTool != Kind::Select) return;
  if (severalSelected(*this)) {
    endDrag();
    const std::vector<ElementRef> elements = selection.items();
    dropGroup(*this);
    history_->cutAll(elements);
    mnuCut->setEnabled(false);
    ShowElementSize();
    return;
  }
  // A drawing not yet added is no element of the figure: there is nothing to cut.
  if (model_.SelectedIndex == 0) return;
  // Ctrl+X in the middle of a drag: the dragged element first goes back to where it was.
  endDrag();
  // The selection is cleared after the cut, so Cut stays disabled until something is picked again.
  history_->cut(model_.SelectedKind, model_.SelectedIndex);
  model_.SelectedKind = Kind::None;
  model_.SelectedIndex = 0;
  mnuCut->setEnabled(false);
  ShowElementSize();
}

// Only a handle drag puts back the handles; any other drag in progress is treated as a group drag
// and restored by the group gesture.
void frmMain::endDrag() {
  Control* dragged = surface->dragSource();
  if (!dragged) return;
  dragged->Drag(DragAction::End);
  if (isHandle(controls, *dragged)) {
    gestures_->handles.restore();
  } else {
    gestures_->group.restore();
  }
}

// unselect skips a kind with no count table and any index outside 1 to its count, so an owner of 0
// or a stale index is never cleared. Each label that is not white is reset, whatever its colour.
void frmMain::endEditing() {
  endDrag();
  abandonDrawing();
  // Everything shows unselected: handles, a grey disc, a vector's hidden head, grey labels.
  const auto unselect = [this](int16_t kind, int16_t index) {
    const int16_t* count = model_.countOf(kind);
    if (count && index >= 1 && index <= *count) ClearSelection(*this, kind, index);
  };
  unselect(model_.HandleOwnerKind, model_.HandleOwnerIndex);
  unselect(model_.SelectedKind, model_.SelectedIndex);
  for (int i = 1; i <= model_.TextCount; ++i) {
    LabelControl& label = controls.lblText(i);
    if (label.BackColor() != Colors::White) label.setBackColor(Colors::White);
  }
  endSelection();
}

// With no drag in progress, Escape sends the current tool's gesture a right-button press at the
// origin, so it has whatever effect a right click has on that tool.
void frmMain::escapePressed() {
  if (surface->dragSource()) {
    endDrag();
  } else if (Gesture* g = gestures_->forTool(model_.CurrentTool)) {
    g->press(MouseButton::Right, pointerAt(0, 0));
  }
  ShowElementSize();
}

// The group is restored even when no group drag is in progress; a tool for which toolState gives
// null keeps its state.
void frmMain::abandonDrawing() {
  if (Control* dragged = surface->dragSource()) dragged->Drag(DragAction::End);
  gestures_->group.restore();
  ResetToolFeedback(*this, model_.FeedbackTool);
  if (int16_t* state = model_.toolState(model_.FeedbackTool)) *state = 1;
}

}  // namespace zuviver
