// The text tool's four states: 1 idle, 2 entry box placed, 3 typed, 4 previewed.
#include "TextTool.h"

#include "ElementCreation.h"
#include "frmMain.h"

namespace zuviver {

namespace {
constexpr double LeastWidening = 5;  // twips the pointer must pass the box's left edge by
}

void TextTool::press(int16_t button, const Pointer& p) {
  TextEntryBox& input = *main_.txtInput;
  int16_t& state = model_.TextToolState;
  if (button == MouseButton::Left) {
    if (state != 1) return;
    // The box's bottom edge sits on the pointer, which is not snapped.
    input.setLeft(p.X);
    input.setTop(p.Y - input.Height());
    input.setVisible(true);
    state = 2;
  } else if (button == MouseButton::Right) {
    switch (state) {
      case 2:
        input.setVisible(false);
        state = 1;
        break;
      case 3:
        input.setText(QString());
        input.setVisible(false);
        state = 1;
        break;
      case 4:
        c_.lblText(0).setVisible(false);
        input.setVisible(true);
        state = 3;
        break;
      default:
        break;
    }
  }
}

void TextTool::move(const Pointer& p) {
  if (model_.TextToolState != 2) return;
  TextEntryBox& input = *main_.txtInput;
  const double w = p.x - input.Left();
  if (w > LeastWidening) input.setWidth(w);
}

void TextTool::release(int16_t button, const Pointer&) {
  if (button != MouseButton::Left) return;
  int16_t& state = model_.TextToolState;
  TextEntryBox& input = *main_.txtInput;
  switch (state) {
    case 2:
      input.setSelStart(0);
      input.setFocus(Qt::MouseFocusReason);
      break;
    case 3:
      AddText(main_, 0);
      state = 4;
      break;
    case 4:
      // A full table keeps the preview as it is.
      if (CommitDrawing(main_, Kind::Text)) state = 1;
      break;
    default:
      break;
  }
}

void TextTool::lostFocus() {
  int16_t& state = model_.TextToolState;
  if (state != 3) return;
  // When the focus goes elsewhere while the box is still shown, the preview is built here, so
  // that the commit takes the text and place as they are now.
  if (main_.txtInput->Visible()) AddText(main_, 0);
  state = 4;
}

}  // namespace zuviver
