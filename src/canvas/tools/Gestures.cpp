// Which gesture serves which tool.
#include "Gestures.h"

namespace zuviver {

// The text, handle and group gestures are held directly; the other tools are made by their
// factories and owned here.
Gestures::Gestures(frmMain& main)
    : text(main),
      handles(main),
      group(main),
      select_(makeSelectTool(main)),
      line_(makeLineTool(main)),
      vector_(makeVectorTool(main)),
      circle_(makeCircleTool(main)),
      box_(makeBoxTool(main)) {}

// Every tool's gesture comes from here; a circle and a disc share one gesture, and Kind::None or
// any other value gives nullptr, which callers must check.
Gesture* Gestures::forTool(int16_t tool) {
  switch (tool) {
    case Kind::Select:
      return select_.get();
    case Kind::Line:
      return line_.get();
    case Kind::Vector:
      return vector_.get();
    case Kind::Circle:
      return circle_.get();
    case Kind::Text:
      return &text;
    case Kind::Box:
      return box_.get();
    default:
      return nullptr;
  }
}

}  // namespace zuviver
