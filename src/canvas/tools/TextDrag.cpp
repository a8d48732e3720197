// Grabbing and dropping a selected text label.
#include "TextDrag.h"

#include "EditHistory.h"
#include "FigureModel.h"
#include "frmMain.h"

namespace zuviver {

void grabText(frmMain& main, int16_t index, double X, double Y) {
  FigureModel& m = main.model();
  LabelControl& label = main.controls.lblText(index);
  if (label.BackColor() != Colors::LightGrey) return;
  m.SelectedKind = Kind::Text;
  m.SelectedIndex = index;
  m.DragStartLeft = label.Left();
  m.DragStartTop = label.Top();
  m.DragGrabX = X + label.Left();
  m.DragGrabY = Y + label.Top();
  label.Drag(DragAction::Begin);
}

void dropText(frmMain& main, double x, double y) {
  FigureModel& m = main.model();
  const int16_t i = m.SelectedIndex;
  LabelControl& label = main.controls.lblText(i);
  const double left = x - m.DragGrabX + m.DragStartLeft;
  const double top = y - m.DragGrabY + m.DragStartTop;
  const ElementState before = captureElement(main, Kind::Text, i);
  label.Drag(DragAction::End);
  label.Move(left, top);
  TextRec& rec = m.Texts[i];
  const float newX = static_cast<float>(label.Left()), newY = static_cast<float>(label.Top());
  rec.X = newX;
  rec.Y = newY;
  // A text of the figure moved is a step of its history; the preview is not in the figure yet.
  if (i >= 1) main.history().textMoved(i, before);
}

}  // namespace zuviver
