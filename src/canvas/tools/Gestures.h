// The drawing tools' gestures and the handle drag, owned by the main window, which hands each
// canvas event to the gesture of the current tool.
#pragma once

#include <cstdint>
#include <memory>

#include "Gesture.h"
#include "GroupDrag.h"
#include "HandleDrag.h"
#include "TextTool.h"

namespace zuviver {

std::unique_ptr<Gesture> makeSelectTool(frmMain& main);
std::unique_ptr<Gesture> makeLineTool(frmMain& main);
std::unique_ptr<Gesture> makeVectorTool(frmMain& main);
std::unique_ptr<Gesture> makeCircleTool(frmMain& main);
std::unique_ptr<Gesture> makeBoxTool(frmMain& main);

class Gestures {
 public:
  explicit Gestures(frmMain& main);

  // The gesture of tool (a CurrentTool code); null for no tool.
  Gesture* forTool(int16_t tool);

  TextTool text;
  HandleDrag handles;
  GroupDrag group;

 private:
  std::unique_ptr<Gesture> select_, line_, vector_, circle_, box_;
};

}  // namespace zuviver
