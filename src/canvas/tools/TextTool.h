// The text tool: an entry box placed at the press and widened by the drag, typed into, shown as
// a grey preview label by a click and committed by another.
#pragma once

#include "Gesture.h"

namespace zuviver {

class TextTool final : public Gesture {
 public:
  using Gesture::Gesture;

  void press(int16_t button, const Pointer& p) override;
  void move(const Pointer& p) override;
  void release(int16_t button, const Pointer& p) override;

  // The entry box lost the focus: typed text becomes the preview.
  void lostFocus();
};

}  // namespace zuviver
