// Element display: the Show procedures, arrow heads, box layout and clearing the canvas.
#include "ElementDisplay.h"

#include <cassert>
#include <cmath>

namespace zuviver {

namespace {
constexpr double ArrowStroke = 150;    // twips
constexpr double Cos30 = 0.866025404;  // the strokes leave the tip at 30 degrees
constexpr double Sin30 = 0.5;
constexpr double TextInsetLeftTop = 40;  // text area inside a box frame
constexpr double TextInsetTotal = 90;    // 40 left or top + 50 right or bottom
}  // namespace

namespace {

// Loads slot i only if it is missing, so the display functions work both after a Show (already
// loaded) and from DisplayElement (maybe not).
template <class T>
T& member(ControlArray<T>& array, int16_t i) {
  if (!array.exists(i)) array.Load(i);
  return array(i);
}

void displayLine(const FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Lines.size());
  const LineRec& rec = model.Lines[i];
  LineControl& line = member(controls.LinNormal, i);
  line.setPoints(rec.X1, rec.Y1, rec.X2, rec.Y2);
  line.setVisible(true);
}

void displayVector(const FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Vectors.size());
  const VectorRec& rec = model.Vectors[i];
  member(controls.linVectA, i).setPoints(rec.X1, rec.Y1, rec.X2, rec.Y2);
  member(controls.linVectB, i);
  member(controls.linVectC, i);
  DrawArrowHead(model, controls, i);
  controls.linVectA(i).setVisible(true);
  controls.linVectB(i).setVisible(true);
  controls.linVectC(i).setVisible(true);
}

void displayCircle(const FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Circles.size());
  const CircleRec& rec = model.Circles[i];
  ShapeControl& circle = member(controls.shpCircle, i);
  // Example: X 1000, Y 2000 and Radius 300 give a shape at (700, 1700), 600 by 600.
  circle.Move(rec.X - rec.Radius, rec.Y - rec.Radius, 2 * rec.Radius, 2 * rec.Radius);
  // A circle is transparent, a disc filled black, as the TeX source draws them.
  const bool disc = isDisc(rec.Kind);
  circle.setFillStyle(disc ? 0 : 1);
  circle.setFillColor(disc ? Colors::Black : Colors::LightGrey);
  circle.setVisible(true);
}

void displayText(const FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Texts.size());
  const TextRec& rec = model.Texts[i];
  LabelControl& label = member(controls.lblText, i);
  label.setCaption(rec.Text);  // the label sizes itself to the text
  label.Move(rec.X, rec.Y);
  label.setBackColor(Colors::White);
  label.setVisible(true);
}

void displayBox(FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Boxes.size());
  const BoxRec& rec = model.Boxes[i];
  ShapeControl& frame = member(controls.shpBox, i);
  PictureBoxControl& text = member(controls.picBox, i);
  frame.Move(rec.X, rec.Y, rec.Width, rec.Height);
  placeBoxTextArea(controls, i);
  LayoutBox(model, controls, i);
  frame.setVisible(true);
  text.setVisible(true);
  text.setEnabled(true);  // so that it takes clicks
}

}  // namespace

void ShowLine(const FigureModel& model, CanvasControls& controls, int16_t i) {
  // The Show procedures load unconditionally, then display; member then finds the slot already
  // loaded.
  controls.LinNormal.Load(i);
  displayLine(model, controls, i);
}

void ShowVector(const FigureModel& model, CanvasControls& controls, int16_t i) {
  controls.linVectA.Load(i);
  controls.linVectB.Load(i);
  controls.linVectC.Load(i);
  displayVector(model, controls, i);
}

void ShowCircle(const FigureModel& model, CanvasControls& controls, int16_t i) {
  controls.shpCircle.Load(i);
  displayCircle(model, controls, i);
}

void ShowText(const FigureModel& model, CanvasControls& controls, int16_t i) {
  controls.lblText.Load(i);
  displayText(model, controls, i);
}

void ShowBox(FigureModel& model, CanvasControls& controls, int16_t i) {
  controls.shpBox.Load(i);
  controls.picBox.Load(i);
  displayBox(model, controls, i);
}

// Displays without a forced load, for slots that may already exist; an unknown kind does nothing.
void DisplayElement(FigureModel& model, CanvasControls& controls, int16_t kind, int16_t i) {
  switch (kind) {
    case Kind::Line:
      displayLine(model, controls, i);
      break;
    case Kind::Vector:
      displayVector(model, controls, i);
      break;
    case Kind::Circle:
      displayCircle(model, controls, i);
      break;
    case Kind::Text:
      displayText(model, controls, i);
      break;
    case Kind::Box:
      displayBox(model, controls, i);
      break;
    default:
      break;
  }
}

void DrawArrowHead(const FigureModel& model, CanvasControls& controls, int16_t i) {
  // The head is computed from shaft control A, not from the record, so A must be placed first.
  const LineControl& shaft = controls.linVectA(i);
  const double x1 = shaft.X1(), y1 = shaft.Y1(), x2 = shaft.X2(), y2 = shaft.Y2();
  const double dx = x2 - x1;
  const double dy = y1 - y2;  // upward positive
  double length = std::sqrt(dx * dx + dy * dy);
  // A short shaft gets a head shrunk in proportion, down to nothing.
  if (model.GridSpacing / 10 > length) length = model.GridSpacing / 10;
  // With no grid spacing a shaft of no length would divide by zero: leave the strokes at the tip.
  const double ux = length > 0 ? dx / length : 0;
  const double uy = length > 0 ? dy / length : 0;

  LineControl& b = controls.linVectB(i);
  // Each stroke is the reversed shaft direction turned by 30 degrees one way or the other, with y
  // flipped back to screen direction. Example: a shaft pointing right (ux 1, uy 0) ends its
  // strokes at (x2 - 129.9, y2 - 75) and (x2 - 129.9, y2 + 75).
  b.setPoints(x2, y2, x2 - (Cos30 * ux + Sin30 * uy) * ArrowStroke,
              y2 + (Cos30 * uy - Sin30 * ux) * ArrowStroke);
  LineControl& c = controls.linVectC(i);
  c.setPoints(x2, y2, x2 - (Cos30 * ux - Sin30 * uy) * ArrowStroke,
              y2 + (Cos30 * uy + Sin30 * ux) * ArrowStroke);
  b.setVisible(true);
  c.setVisible(true);
}

void placeBoxTextArea(CanvasControls& controls, int16_t i) {
  const ShapeControl& frame = controls.shpBox(i);
  // Example: a 1000 by 600 frame at (500, 500) gives a text area at (540, 540), 910 by 510.
  controls.picBox(i).Move(frame.Left() + TextInsetLeftTop, frame.Top() + TextInsetLeftTop,
                          frame.Width() - TextInsetTotal, frame.Height() - TextInsetTotal);
}

void LayoutBox(FigureModel& model, CanvasControls& controls, int16_t i) {
  assert(i >= 0 && static_cast<size_t>(i) < model.Boxes.size());
  const BoxRec& rec = model.Boxes[i];
  ShapeControl& frame = controls.shpBox(i);
  // A Frame value outside 0 to 2 leaves the border as it was.
  switch (rec.Frame) {
    case 0:  // solid
      frame.setBorderStyle(1);
      frame.setBorderColor(Colors::Black);
      break;
    case 1:  // dotted, shown dashed
      frame.setBorderStyle(2);
      frame.setBorderColor(Colors::Black);
      break;
    case 2:  // none: a light outline marks the box on screen only
      frame.setBorderStyle(1);
      frame.setBorderColor(Colors::LightGrey);
      break;
    default:
      break;
  }

  PictureBoxControl& area = controls.picBox(i);
  // Cleared on each layout, so an empty text leaves the area blank.
  area.Cls();
  if (rec.Text.empty()) return;
  // The space left over beside and below the text; it can be negative when the text is larger than
  // the area.
  const double fx = area.ScaleWidth() - area.TextWidth(rec.Text);
  const double fy = area.ScaleHeight() - area.TextHeight(rec.Text);
  // Print position per place: 0 bottom left, 1 centre, 2 top right, 3 left, 4 right,
  // 5 bottom, 6 bottom right, 7 top left, 8 top.
  struct Place {
    double x, y;  // fractions of the free width and height
  };
  static constexpr Place places[9] = {{0, 1},   {0.5, 0.5}, {1, 0}, {0, 0.5}, {1, 0.5},
                                      {0.5, 1}, {1, 1},     {0, 0}, {0.5, 0}};
  // Example: with 600 twips of free width, Position 1 prints at x = 300. A position outside 0 to 8
  // sets nothing and prints where the area's current position stands.
  if (rec.Position >= 0 && rec.Position <= 8) {
    area.setCurrentX(places[rec.Position].x * fx);
    area.setCurrentY(places[rec.Position].y * fy);
  }
  area.Print(rec.Text);
  // Every layout marks the figure modified, including one done while only displaying a box.
  model.Modified = true;
}

void ClearCanvas(FigureModel& model, CanvasControls& controls) {
  // Unloads only slots that exist, from the highest down; slot 0 is never unloaded, and the tables
  // keep their size while the counts go to zero.
  auto unload = [](auto& array, int n) {
    if (array.exists(n)) array.Unload(n);
  };
  for (int n = model.LineCount; n >= 1; --n) unload(controls.LinNormal, n);
  for (int n = model.VectorCount; n >= 1; --n) {
    unload(controls.linVectA, n);
    unload(controls.linVectB, n);
    unload(controls.linVectC, n);
  }
  for (int n = model.CircleCount; n >= 1; --n) unload(controls.shpCircle, n);
  for (int n = model.TextCount; n >= 1; --n) unload(controls.lblText, n);
  for (int n = model.BoxCount; n >= 1; --n) {
    unload(controls.picBox, n);
    unload(controls.shpBox, n);
  }
  model.LineCount = 0;
  model.VectorCount = 0;
  model.CircleCount = 0;
  model.TextCount = 0;
  model.BoxCount = 0;
}

}  // namespace zuviver
