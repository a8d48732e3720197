// The creation procedures, each doing its steps in the same order: display controls, feedback
// hidden, controls shown, table grown, record filled, Modified, file commands.
#include "ElementCreation.h"

#include <QString>
#include <cstdlib>
#include <limits>
#include <string>

#include "EditHistory.h"
#include "ElementDisplay.h"
#include "FigureModel.h"
#include "Geometry.h"
#include "MessageBox.h"
#include "ToolFeedback.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// Slots 0 to n, keeping 0 to n - 1; slot n starts as a fresh record. References into the table
// do not survive this.
template <class Rec>
Rec& grow(std::vector<Rec>& table, int16_t n) {
  // resize keeps slot n if the table was already longer, so slot n is explicitly reset; a table
  // longer than n + 1 is cut to n + 1.
  table.resize(static_cast<size_t>(n) + 1);
  table[n] = Rec{};
  return table[n];
}

// The last step of every creation, after the record is complete.
void finishCreation(frmMain& main) {
  main.model().Modified = true;
  main.EnableFileMenus();
}

// The new segment takes its end points from scratch control 0, which the drawing tool (or AddCopy)
// has already set.
void addSegment(ControlArray<LineControl>& shafts, int16_t n) {
  shafts.Load(n);
  const LineControl& from = shafts(0);
  shafts(n).setPoints(from.X1(), from.Y1(), from.X2(), from.Y2());
}

}  // namespace

void AddLine(frmMain& main, int16_t n) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  addSegment(c.LinNormal, n);
  ResetToolFeedback(main, Kind::Line);
  c.LinNormal(n).setVisible(true);
  // Copied out before grow, because a reallocation in grow would leave a reference to Lines[0]
  // dangling.
  const LineRec drawn = m.Lines[0];
  grow(m.Lines, n) = drawn;
  finishCreation(main);
}

void AddVector(frmMain& main, int16_t n) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  addSegment(c.linVectA, n);
  addSegment(c.linVectB, n);
  addSegment(c.linVectC, n);
  ResetToolFeedback(main, Kind::Vector);
  c.linVectA(n).setVisible(true);
  c.linVectB(n).setVisible(true);
  c.linVectC(n).setVisible(true);
  // Copied first for the same reason as in AddLine.
  const VectorRec drawn = m.Vectors[0];
  grow(m.Vectors, n) = drawn;
  finishCreation(main);
}

void AddCircle(frmMain& main, int16_t n) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  c.shpCircle.Load(n);
  const ShapeControl& from = c.shpCircle(0);
  ShapeControl& circle = c.shpCircle(n);
  circle.Move(from.Left(), from.Top(), from.Width(), from.Height());
  circle.setFillStyle(from.FillStyle());
  circle.setFillColor(from.FillColor());
  // Kind 0 overrides the fill colour copied from the scratch shape with black.
  if (m.CircleKind == 0) circle.setFillColor(Colors::Black);
  ResetToolFeedback(main, Kind::Circle);
  circle.setVisible(true);
  // The record comes from the model's working values, narrowed to float, not from the control.
  CircleRec& rec = grow(m.Circles, n);
  rec.X = static_cast<float>(m.CircleX);
  rec.Y = static_cast<float>(m.CircleY);
  rec.Radius = static_cast<float>(m.CircleRadius);
  rec.Kind = m.CircleKind;
  finishCreation(main);
}

void AddBox(frmMain& main, int16_t n) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  c.shpBox.Load(n);
  c.picBox.Load(n);
  ShapeControl& frame = c.shpBox(n);
  // Each side is the absolute distance between the corners, but at least BoxMinimumSize; for
  // example, BoxX1 1000 and BoxX2 700 give a width of 300 (or the minimum, if larger), with the
  // left edge still at 1000.
  frame.Move(m.BoxX1, m.BoxY1,
             MaxOf(BoxMinimumSize, static_cast<float>(std::abs(m.BoxX2 - m.BoxX1))),
             MaxOf(BoxMinimumSize, static_cast<float>(std::abs(m.BoxY2 - m.BoxY1))));
  // The text area is derived from the frame, so it is placed only after the frame has moved.
  placeBoxTextArea(c, n);
  PictureBoxControl& area = c.picBox(n);
  area.setEnabled(true);
  ResetToolFeedback(main, Kind::Box);
  frame.setVisible(true);
  area.setVisible(true);
  // The table holds no slot 0 until the first box.
  BoxRec& rec = grow(m.Boxes, n);
  rec.X = static_cast<float>(m.BoxX1);
  rec.Y = static_cast<float>(m.BoxY1);
  // Read back from the frame, so the record holds the size after the minimum was applied.
  rec.Width = static_cast<float>(frame.Width());
  rec.Height = static_cast<float>(frame.Height());
  // For example, box 3 gets the comment "Box-3"; Frame 0 and Position 1 are the solid border and
  // the centred text in LayoutBox.
  rec.Comment = "Box-" + std::to_string(n);
  rec.Frame = 0;
  rec.Position = 1;
  finishCreation(main);
}

void AddText(frmMain& main, int16_t n) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  TextEntryBox& input = *main.txtInput;
  LabelControl& preview = c.lblText(0);
  // The preview path: it only shows the text and returns before any record, Modified or file-menu
  // change.
  if (n == 0) {
    // Centred on the entry box by the label's height before its caption changes.
    preview.Move(input.Left(), input.Top() + (input.Height() - preview.Height()) / 2);
    preview.setCaption(input.text().toStdString());
    input.setVisible(false);
    preview.setBackColor(Colors::LightGrey);
    preview.setVisible(true);
    return;
  }
  c.lblText.Load(n);
  LabelControl& label = c.lblText(n);
  label.setBackColor(Colors::White);
  // The new label takes the preview's place and caption; the preview is then hidden and reset to
  // white, and the entry box returns home empty.
  label.Move(preview.Left(), preview.Top());
  label.setCaption(preview.Caption());
  preview.setVisible(false);
  preview.setBackColor(Colors::White);
  label.setVisible(true);
  input.setLeft(m.InputHomeLeft);
  input.setTop(m.InputHomeTop);
  input.setWidth(m.InputHomeWidth);
  input.setText(QString());
  // Filled from the label after its caption is set, so the width and height are the size the label
  // took for the text.
  TextRec& rec = grow(m.Texts, n);
  rec.X = static_cast<float>(label.Left());
  rec.Y = static_cast<float>(label.Top());
  rec.Width = static_cast<float>(label.Width());
  rec.Height = static_cast<float>(label.Height());
  rec.Text = label.Caption();
  finishCreation(main);
}

bool AddDrawnElement(frmMain& main, int16_t kind) {
  FigureModel& m = main.model();
  static constexpr struct {
    int16_t kind;
    void (*add)(frmMain&, int16_t);
  } creators[] = {{Kind::Line, AddLine},
                  {Kind::Vector, AddVector},
                  {Kind::Circle, AddCircle},
                  {Kind::Text, AddText},
                  {Kind::Box, AddBox}};
  // Both a count for the kind and a creation procedure are needed; a kind lacking either is
  // refused without changes.
  int16_t* count = m.countOf(kind);
  void (*add)(frmMain&, int16_t) = nullptr;
  for (const auto& c : creators)
    if (c.kind == kind) add = c.add;
  if (!count || !add) return false;
  // The check comes before raising the count, so a full kind is neither raised nor given controls.
  if (*count >= std::numeric_limits<int16_t>::max()) {
    MsgBox(frmMain::tr("この種類の図形はこれ以上追加できません（上限 %1 個）。")
               .arg(std::numeric_limits<int16_t>::max()),
           MsgButtons::OK, {}, &main);
    return false;
  }
  ++*count;
  // The count is raised first, so each procedure receives the new element's index.
  add(main, *count);
  return true;
}

}  // namespace zuviver

namespace zuviver {

bool CommitDrawing(frmMain& main, int16_t kind) {
  if (!AddDrawnElement(main, kind)) return false;
  // Recorded only after the element exists, with its index equal to the kind's new count.
  main.history().drawn(kind, *main.model().countOf(kind));
  return true;
}

namespace {

// What the drawing tools keep between drawings, which a paste borrows.
struct WorkingValues {
  // Takes a snapshot of the scratch records, the circle and box working values, and scratch circle
  // 0's fill; the destructor writes them all back.
  explicit WorkingValues(frmMain& main)
      : model(main.model()),
        circle(main.controls.shpCircle(0)),
        line(model.Lines[0]),
        vector(model.Vectors[0]),
        circleX(model.CircleX),
        circleY(model.CircleY),
        circleRadius(model.CircleRadius),
        circleKind(model.CircleKind),
        boxX1(model.BoxX1),
        boxY1(model.BoxY1),
        boxX2(model.BoxX2),
        boxY2(model.BoxY2),
        fillStyle(circle.FillStyle()),
        fillColor(circle.FillColor()) {}
  ~WorkingValues() {
    model.Lines[0] = line;
    model.Vectors[0] = vector;
    model.CircleX = circleX, model.CircleY = circleY;
    model.CircleRadius = circleRadius, model.CircleKind = circleKind;
    model.BoxX1 = boxX1, model.BoxY1 = boxY1, model.BoxX2 = boxX2, model.BoxY2 = boxY2;
    circle.setFillStyle(fillStyle);
    circle.setFillColor(fillColor);
  }
  WorkingValues(const WorkingValues&) = delete;
  WorkingValues& operator=(const WorkingValues&) = delete;

  FigureModel& model;
  ShapeControl& circle;
  LineRec line, vector;
  double circleX, circleY, circleRadius;
  int16_t circleKind;
  double boxX1, boxY1, boxX2, boxY2;
  int16_t fillStyle;
  OleColor fillColor;
};

}  // namespace

bool AddCopy(frmMain& main, const ElementState& e) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  // Declared before any scratch value changes, so its destructor restores them on every return
  // path, including the false ones.
  const WorkingValues kept(main);
  // The copy is drawn into the tool's scratch element, which the creation procedure commits.
  switch (e.kind) {
    case Kind::Line: {
      const LineRec& r = e.segment;
      // Both the record and control 0 are set, because AddLine copies the record from Lines[0] and
      // the control's points from control 0.
      m.Lines[0] = r;
      c.LinNormal(0).setPoints(r.X1, r.Y1, r.X2, r.Y2);
      break;
    }
    case Kind::Vector: {
      const LineRec& r = e.segment;
      m.Vectors[0] = r;
      c.linVectA(0).setPoints(r.X1, r.Y1, r.X2, r.Y2);
      // The head is computed from shaft control 0; AddVector then copies all three scratch
      // strokes.
      DrawArrowHead(m, c, 0);
      break;
    }
    case Kind::Circle: {
      const CircleRec& r = e.circle;
      m.CircleX = r.X, m.CircleY = r.Y, m.CircleRadius = r.Radius, m.CircleKind = r.Kind;
      ShapeControl& circle = c.shpCircle(0);
      // Control 0's geometry and fill are set because AddCircle copies both from it; the record
      // comes from the working values set above.
      circle.Move(r.X - r.Radius, r.Y - r.Radius, 2.0 * r.Radius, 2.0 * r.Radius);
      circle.setFillStyle(isDisc(r.Kind) ? 0 : 1);
      circle.setFillColor(isDisc(r.Kind) ? Colors::Black : Colors::LightGrey);
      break;
    }
    case Kind::Text: {
      LabelControl& preview = c.lblText(0);
      // AddText with n >= 1 copies the preview's caption and place into the new label and record.
      preview.setCaption(e.text.Text);
      preview.Move(e.text.X, e.text.Y);
      break;
    }
    case Kind::Box: {
      const BoxRec& r = e.box;
      // AddBox rebuilds the frame from these corners, so the copy keeps its size unless it is
      // below the minimum.
      m.BoxX1 = r.X, m.BoxY1 = r.Y, m.BoxX2 = r.X + r.Width, m.BoxY2 = r.Y + r.Height;
      break;
    }
    default:
      // Any other kind is refused before anything is added.
      return false;
  }
  if (!AddDrawnElement(main, e.kind)) return false;
  if (e.kind == Kind::Box) {
    // The copy keeps its looks; its comment is its own.
    const int16_t n = m.BoxCount;
    BoxRec& rec = m.Boxes[n];
    rec.Text = e.box.Text;
    rec.Frame = e.box.Frame;
    rec.Position = e.box.Position;
    // Laid out again, because AddBox drew the default frame and text position.
    LayoutBox(m, c, n);
  }
  return true;
}

}  // namespace zuviver
