// The creation procedures, each doing its steps in the same order: display controls, feedback
// hidden, controls shown, table grown, record filled, Modified, file commands.
#include "ElementCreation.h"

#include <QString>
#include <cstdlib>
#include <limits>
#include <string>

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
  table.resize(static_cast<size_t>(n) + 1);
  table[n] = Rec{};
  return table[n];
}

void finishCreation(frmMain& main) {
  main.model().Modified = true;
  main.EnableFileMenus();
}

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
  if (m.CircleKind == 0) circle.setFillColor(Colors::Black);
  ResetToolFeedback(main, Kind::Circle);
  circle.setVisible(true);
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
  frame.Move(m.BoxX1, m.BoxY1,
             MaxOf(BoxMinimumSize, static_cast<float>(std::abs(m.BoxX2 - m.BoxX1))),
             MaxOf(BoxMinimumSize, static_cast<float>(std::abs(m.BoxY2 - m.BoxY1))));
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
  rec.Width = static_cast<float>(frame.Width());
  rec.Height = static_cast<float>(frame.Height());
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
  label.Move(preview.Left(), preview.Top());
  label.setCaption(preview.Caption());
  preview.setVisible(false);
  preview.setBackColor(Colors::White);
  label.setVisible(true);
  input.setLeft(m.InputHomeLeft);
  input.setTop(m.InputHomeTop);
  input.setWidth(m.InputHomeWidth);
  input.setText(QString());
  TextRec& rec = grow(m.Texts, n);
  rec.X = static_cast<float>(label.Left());
  rec.Y = static_cast<float>(label.Top());
  rec.Width = static_cast<float>(label.Width());
  rec.Height = static_cast<float>(label.Height());
  rec.Text = label.Caption();
  finishCreation(main);
}

bool CommitDrawing(frmMain& main, int16_t kind) {
  FigureModel& m = main.model();
  static constexpr struct {
    int16_t kind;
    void (*add)(frmMain&, int16_t);
  } creators[] = {{Kind::Line, AddLine},
                  {Kind::Vector, AddVector},
                  {Kind::Circle, AddCircle},
                  {Kind::Text, AddText},
                  {Kind::Box, AddBox}};
  int16_t* count = m.countOf(kind);
  void (*add)(frmMain&, int16_t) = nullptr;
  for (const auto& c : creators)
    if (c.kind == kind) add = c.add;
  if (!count || !add) return false;
  if (*count >= std::numeric_limits<int16_t>::max()) {
    MsgBox(QStringLiteral("この種類の図形はこれ以上追加できません（上限 %1 個）。")
               .arg(std::numeric_limits<int16_t>::max()),
           MsgButtons::OK, {}, &main);
    return false;
  }
  ++*count;
  add(main, *count);
  return true;
}

}  // namespace zuviver
