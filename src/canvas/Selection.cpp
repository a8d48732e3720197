// Hit test regions and the looks of a selection.
#include "Selection.h"

#include <cmath>

#include "FigureModel.h"
#include "FormSurface.h"
#include "Handles.h"
#include "frmMain.h"

namespace zuviver {

namespace {

constexpr double Reach100 = 50;  // twips from a line, a circumference or a frame, at 100 %

// Within reach of the segment a-b, ahead of a and no farther from a than b is. A segment of no
// length is hit on its point only, at distance 0.
bool nearSegment(const LineControl& l, double px, double py, double Reach) {
  // ax² + ay² > d² rejects points farther from a than b is, using no square root. A negative dot
  // product rejects points behind a. The remaining distance to the line is |cross| / length.
  // Example: a = (0,0), b = (100,0), p = (50,30) gives d² = 10000, dot = 5000, cross = 3000, and
  // 3000 / 100 = 30 < 50, so p is a hit.
  const double dx = l.X2() - l.X1(), dy = l.Y2() - l.Y1();
  const double ax = px - l.X1(), ay = py - l.Y1();
  const double d2 = dx * dx + dy * dy;
  if (ax * ax + ay * ay > d2) return false;
  if (dx * ax + dy * ay < 0) return false;
  // With d² = 0 only p equal to a gets past the first test, so returning here avoids dividing by
  // zero.
  if (d2 == 0) return true;
  return std::fabs(dx * ay - dy * ax) / std::sqrt(d2) < Reach;
}

// As far on screen at any zoom.
double reach(const frmMain& main) {
  return main.surface->screenTwips(Reach100);
}

bool nearCircle(const CircleRec& rec, double x, double y, double Reach) {
  // Tests the distance to the circumference in a band of ±Reach around it, so a disc's inside is
  // not a hit. Example: radius 200 with the point 230 from the centre gives 30 < 50, a hit.
  return std::fabs(std::hypot(x - rec.X, y - rec.Y) - rec.Radius) < Reach;
}

bool nearFrame(const ShapeControl& f, double x, double y, double Reach) {
  // Tests the whole frame grown by Reach on every side, inside included, with strict edges.
  return f.Left() - Reach < x && x < f.Left() + f.Width() + Reach && f.Top() - Reach < y &&
         y < f.Top() + f.Height() + Reach;
}

}  // namespace

Hit findHit(const frmMain& main, double x, double y) {
  const FigureModel& m = main.model();
  const CanvasControls& c = main.controls;
  const double Reach = reach(main);
  // int counters: a table may hold 32,767 elements, the most an int16_t can count to.
  for (int i = 1; i <= m.LineCount; ++i)
    if (nearSegment(c.LinNormal(i), x, y, Reach)) return {Kind::Line, static_cast<int16_t>(i)};
  for (int i = 1; i <= m.VectorCount; ++i)
    if (nearSegment(c.linVectA(i), x, y, Reach)) return {Kind::Vector, static_cast<int16_t>(i)};
  for (int i = 1; i <= m.CircleCount; ++i)
    if (nearCircle(m.Circles[i], x, y, Reach)) return {Kind::Circle, static_cast<int16_t>(i)};
  for (int j = 1; j <= m.BoxCount; ++j)
    if (nearFrame(c.shpBox(j), x, y, Reach)) return {Kind::Box, static_cast<int16_t>(j)};
  // Kind 0 means nothing was hit.
  return {};
}

Hit HitTest(frmMain& main, double x, double y) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  const Hit hit = findHit(main, x, y);
  if (hit.kind == Kind::Vector) {
    c.linVectB(hit.index).setVisible(false);
    c.linVectC(hit.index).setVisible(false);
  } else if (hit.kind == Kind::Circle) {
    const CircleRec& rec = m.Circles[hit.index];
    m.CircleX = rec.X;
    m.CircleY = rec.Y;
    m.CircleRadius = rec.Radius;
    m.CircleKind = rec.Kind;
  }
  return hit;
}

bool withinReach(const frmMain& main, ElementRef e, double x, double y) {
  const FigureModel& m = main.model();
  const CanvasControls& c = main.controls;
  // A kind without a count, or an index outside 1..count, is never within reach.
  const int16_t* count = m.countOf(e.kind);
  if (!count || e.index < 1 || e.index > *count) return false;
  const double Reach = reach(main);
  switch (e.kind) {
    case Kind::Line:
      return nearSegment(c.LinNormal(e.index), x, y, Reach);
    case Kind::Vector:
      return nearSegment(c.linVectA(e.index), x, y, Reach);
    case Kind::Circle:
      return nearCircle(m.Circles[e.index], x, y, Reach);
    case Kind::Text:
      return c.lblText(e.index).contains(x, y);
    // Box, and any other kind with a count, is tested as a frame.
    default:
      return nearFrame(c.shpBox(e.index), x, y, Reach);
  }
}

void SelectElement(frmMain& main, int16_t kind, int16_t index) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  const double h = m.HandleHalfSize;
  switch (kind) {
    case Kind::Line:
    case Kind::Vector: {
      const LineRec& rec = kind == Kind::Line ? m.Lines[index] : m.Vectors[index];
      // Both segment kinds take their handles from the table record, not from the line control.
      showSegmentHandles(c, h, rec.X1, rec.Y1, rec.X2, rec.Y2);
      break;
    }
    case Kind::Circle: {
      const CircleRec& rec = m.Circles[index];
      showCircleHandles(c, h, rec.X, rec.Y, rec.Radius);
      if (isDisc(rec.Kind)) c.shpCircle(index).setFillColor(Colors::LightGrey);
      break;
    }
    case Kind::Box: {
      const BoxRec& rec = m.Boxes[index];
      // A box's handles go on its top-left and bottom-right corners.
      showHandle(c, 0, rec.X, rec.Y, h);
      showHandle(c, 2, rec.X + rec.Width, rec.Y + rec.Height, h);
      break;
    }
    default:
      // Other kinds return before the owner is recorded, so the previous handle owner stays.
      return;
  }
  // The recorded owner is what ClearSelection and endSelection later reset.
  m.HandleOwnerKind = kind;
  m.HandleOwnerIndex = index;
}

void ClearSelection(frmMain& main, int16_t kind, int16_t index) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  switch (kind) {
    case Kind::Line:
      hideHandles(c, {0, 2, 1});
      break;
    case Kind::Vector:
      hideHandles(c, {0, 2, 1});
      // Shows again the arrow head parts that HitTest hid.
      c.linVectB(index).setVisible(true);
      c.linVectC(index).setVisible(true);
      break;
    case Kind::Circle:
      // The disc's own kind, not the working one a tool picked since may have changed.
      if (isDisc(m.Circles[index].Kind)) c.shpCircle(index).setFillColor(Colors::Black);
      hideHandles(c, {1, 2});
      break;
    case Kind::Text:
      // A text only gets its white back; the handle owner is left as it is.
      c.lblText(index).setBackColor(Colors::White);
      return;
    case Kind::Box:
      hideHandles(c, {0, 2});
      break;
    default:
      return;
  }
  m.HandleOwnerKind = Kind::None;
  m.HandleOwnerIndex = 0;
}

}  // namespace zuviver
