// What each tool leaves on the canvas while drawing, and hiding it again.
#include "ToolFeedback.h"

#include "FigureModel.h"
#include "Handles.h"
#include "frmMain.h"

namespace zuviver {

// Each case hides the preview controls at index 0 and only the handles that kind of element uses,
// so a circle leaves handle 0 alone and a box leaves handle 1 alone. A tool value that matches no
// case does nothing.
void ResetToolFeedback(frmMain& main, int16_t tool) {
  CanvasControls& c = main.controls;
  switch (tool) {
    case Kind::Line:
      c.LinNormal(0).setVisible(false);
      hideHandles(c, {0, 1, 2});
      break;
    case Kind::Vector:
      hideHandles(c, {0, 1, 2});
      c.linVectA(0).setVisible(false);
      c.linVectB(0).setVisible(false);
      c.linVectC(0).setVisible(false);
      break;
    case Kind::Circle:
      hideHandles(c, {1, 2});
      c.shpCircle(0).setVisible(false);
      break;
    case Kind::Text:
      main.txtInput->setVisible(false);
      // The input is emptied as well as hidden, so the next text starts blank.
      main.txtInput->setText(QString());
      c.lblText(0).setVisible(false);
      break;
    case Kind::Box:
      c.shpBox(0).setVisible(false);
      hideHandles(c, {0, 2});
      break;
    default:
      break;
  }
}

}  // namespace zuviver
