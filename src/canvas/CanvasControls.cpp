// Template looks of the display arrays' members 0.
#include "CanvasControls.h"

namespace zuviver {

namespace {
LineControl lineTemplate(OleColor color) {
  LineControl line;
  line.setBorderColor(color);
  return line;
}

ShapeControl circleTemplate() {
  ShapeControl circle(ShapeForm::Circle);
  circle.setFillColor(Colors::LightGrey);
  return circle;
}

ShapeControl boxTemplate() {
  ShapeControl frame(ShapeForm::Rectangle);
  frame.setBorderColor(Colors::Black);
  return frame;
}

LabelControl textTemplate() {
  LabelControl label;
  label.setBackColor(Colors::White);
  return label;
}

PictureBoxControl boxTextTemplate() {
  PictureBoxControl box;
  box.setBackColor(Colors::Window);
  box.setEnabled(false);
  return box;
}

PictureBoxControl handleTemplate() {
  PictureBoxControl handle;
  handle.setBackColor(Colors::Black);
  handle.setEnabled(false);
  // A handle inside another box's text area is still there to be grabbed.
  handle.setOnTop(true);
  return handle;
}

ShapeControl marqueeTemplate() {
  ShapeControl frame(ShapeForm::Rectangle);
  frame.setBorderStyle(2);
  frame.setBorderColor(Colors::Black);
  frame.setOnTop(true);
  // Drawn over the view: a band or a group's frame moving over ten thousand elements repaints
  // none of them.
  frame.setOverlay(true);
  return frame;
}
}  // namespace

CanvasControls::CanvasControls()
    : LinNormal(lineTemplate(Colors::WindowText)),
      linVectA(lineTemplate(Colors::Black)),
      linVectB(lineTemplate(Colors::WindowText)),
      linVectC(lineTemplate(Colors::WindowText)),
      shpCircle(circleTemplate()),
      lblText(textTemplate()),
      shpBox(boxTemplate()),
      picBox(boxTextTemplate()),
      picSelect(handleTemplate()),
      shpMarquee(marqueeTemplate()) {
  for (int i = 1; i <= 8; ++i) shpMarquee.Load(i);
}

void CanvasControls::attach(ControlHost* host) {
  shpCircle.attach(host);
  shpBox.attach(host);
  LinNormal.attach(host);
  linVectA.attach(host);
  linVectB.attach(host);
  linVectC.attach(host);
  lblText.attach(host);
  picBox.attach(host);
  picSelect.attach(host);
  shpMarquee.attach(host);
}

}  // namespace zuviver
