// Handle press, drag and drop for lines, vectors, circles and boxes.
#include "HandleDrag.h"

#include <cmath>

#include "EditHistory.h"
#include "ElementDisplay.h"
#include "Geometry.h"
#include "Gesture.h"
#include "Handles.h"
#include "Segment.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// How far inside the drawing area a dragged handle stays, twips.
constexpr double EdgeMargin = 40;

// Radius limits for dragging a circle's handle 2, in the same units as the pointer's X. A pointer
// 500 to the right of the centre gives 400 on a circle and 140 on a disc, while one 20 away gives
// 50.
constexpr double CircleMaxRadius = 400;
constexpr double DiscMaxRadius = 140;
constexpr double LeastRadius = 50;

// Lines and vectors share one path through SegmentParts; only circles and boxes need their own.
bool isSegment(int16_t kind) {
  return kind == Kind::Line || kind == Kind::Vector;
}

}  // namespace

HandleDrag::HandleDrag(frmMain& main) : main_(main), model_(main.model()) {}

// Index 0 holds the drawing tool's working element, so only indices from 1 are elements of the
// figure.
bool HandleDrag::committed() const {
  return model_.SelectedIndex >= 1;
}

void HandleDrag::press(int16_t index) {
  FigureModel& m = model_;
  // The handles stand on their owner, which a text picked since may have left as the latest
  // selection: the drag works on the owner, which becomes the selection again.
  const int16_t kind = m.HandleOwnerKind;
  // Any other owner kind, such as a text or none, leaves the press with no effect and no drag
  // begun.
  if (!isSegment(kind) && kind != Kind::Circle && kind != Kind::Box) return;
  m.SelectedKind = kind;
  m.SelectedIndex = m.HandleOwnerIndex;
  CanvasControls& c = main_.controls;
  const int16_t i = m.SelectedIndex;
  // A committed circle's record is copied into the working values, so over() and drop() work on
  // CircleX, CircleY and CircleRadius for drawn and committed circles alike.
  if (kind == Kind::Circle && committed()) {
    const CircleRec& rec = m.Circles[i];
    m.CircleX = rec.X, m.CircleY = rec.Y, m.CircleRadius = rec.Radius, m.CircleKind = rec.Kind;
  }

  // before_ is captured only for a committed element, and drop() writes history only in that case.
  start_ = Start{kind, i};
  if (committed()) before_ = captureElement(main_, kind, i);
  // The working values of every kind are saved, whatever the kind, because restore() writes all of
  // them back.
  start_.lineX1 = m.LineX1, start_.lineY1 = m.LineY1, start_.lineX2 = m.LineX2,
  start_.lineY2 = m.LineY2;
  start_.vectX1 = m.VectX1, start_.vectY1 = m.VectY1, start_.vectX2 = m.VectX2,
  start_.vectY2 = m.VectY2;
  start_.circleX = m.CircleX, start_.circleY = m.CircleY, start_.circleRadius = m.CircleRadius;
  start_.boxX1 = m.BoxX1, start_.boxY1 = m.BoxY1, start_.boxX2 = m.BoxX2, start_.boxY2 = m.BoxY2;
  // The display is saved as four numbers: shaft ends for a segment, and left, top, width and
  // height for a shape, which restore() passes back to setPoints or Move.
  if (isSegment(kind)) {
    const LineControl& shaft = segmentParts(main_, kind).shafts(i);
    start_.x1 = shaft.X1(), start_.y1 = shaft.Y1(), start_.x2 = shaft.X2(), start_.y2 = shaft.Y2();
  } else {
    const ShapeControl& shape = kind == Kind::Circle ? c.shpCircle(i) : c.shpBox(i);
    start_.x1 = shape.Left(), start_.y1 = shape.Top(), start_.x2 = shape.Width(),
    start_.y2 = shape.Height();
  }

  // HandleIndex must be set before the drag, since over() and drop() read it to know which handle
  // moves.
  m.HandleIndex = index;
  c.picSelect(index).Drag(DragAction::Begin);
  // All three handles hide, the pressed one included, while its drag proceeds.
  for (int h = 0; h < 3; ++h) c.picSelect(h).setVisible(false);

  // A drawing not yet committed holds its geometry in the working values; a committed element
  // gives its fixed parts to them now, whichever tool is in use.
  if (isSegment(kind)) {
    SegmentParts s = segmentParts(main_, kind);
    // For a committed segment, the end that stays is copied from its shaft into the working
    // values. Handle 0 keeps the end and handle 2 keeps the start; handle 1 copies nothing,
    // because over() rebuilds both ends from the record.
    if (committed()) {
      const LineControl& shaft = s.shafts(i);
      if (index == 0) s.X2 = shaft.X2(), s.Y2 = shaft.Y2();
      if (index == 2) s.X1 = shaft.X1(), s.Y1 = shaft.Y1();
    }
    // A vector's two arrow-head lines hide during the drag; refitSegment draws them again at the
    // drop.
    if (kind == Kind::Vector) {
      c.linVectB(i).setVisible(false);
      c.linVectC(i).setVisible(false);
    }
  } else if (kind == Kind::Box) {
    // The text area's visibility is saved, so restore() can show it again only if it was shown at
    // the press.
    start_.textAreaShown = c.picBox(i).Visible();
    c.picBox(i).setVisible(false);
    c.picBox(i).setEnabled(false);
    // Handle 2 sizes a committed box from BoxX1 and BoxY1, so the fixed corner comes from the
    // frame.
    if (committed() && index == 2) m.BoxX1 = c.shpBox(i).Left(), m.BoxY1 = c.shpBox(i).Top();
  }
}

void HandleDrag::over(double X, double Y) {
  FigureModel& m = model_;
  CanvasControls& c = main_.controls;
  const int16_t kind = m.SelectedKind, i = m.SelectedIndex, handle = m.HandleIndex;
  // sx and sy come from pointerAt. Moving a whole segment and sizing a circle use the raw X and Y
  // instead.
  const Pointer p = main_.pointerAt(X, Y);
  const double sx = p.x, sy = p.y;
  // Held inside the drawing area by the margin the handles have at 100 %, in twips at any zoom.
  const QRectF area = main_.canvasArea();
  const double h = EdgeMargin, L = area.left(), T = area.top(), W = area.right(), H = area.bottom();
  // With the area's left at 0, right at 5000 and the margin 40, a value of 10 becomes 40 and one
  // of 6000 becomes 4960.
  auto clampX = [&](double v) -> double { return MinOf(W - h, MaxOf(v, L + h)); };
  auto clampY = [&](double v) -> double { return MinOf(H - h, MaxOf(v, T + h)); };

  if (isSegment(kind)) {
    SegmentParts s = segmentParts(main_, kind);
    LineControl& shaft = s.shafts(i);
    if (handle == 0) {
      s.X1 = clampX(sx), s.Y1 = clampY(sy);
    } else if (handle == 1) {
      // The whole segment follows the raw pointer, from where its record has it.
      const LineRec& rec = s.records[i];
      // Only the midpoint is held inside. For a record (100,100)-(300,500), the midpoint is
      // (200,300); a pointer at (250,300) gives dx 50 and dy 0, so the segment becomes
      // (150,100)-(350,500).
      const double mx = (rec.X1 + rec.X2) / 2.0, my = (rec.Y1 + rec.Y2) / 2.0;
      const double dx = clampX(X) - mx, dy = clampY(Y) - my;
      s.X1 = rec.X1 + dx, s.Y1 = rec.Y1 + dy, s.X2 = rec.X2 + dx, s.Y2 = rec.Y2 + dy;
    } else if (handle == 2) {
      s.X2 = clampX(sx), s.Y2 = clampY(sy);
    }
    shaft.setPoints(s.X1, s.Y1, s.X2, s.Y2);
  } else if (kind == Kind::Circle) {
    ShapeControl& circle = c.shpCircle(i);
    double r = m.CircleRadius;
    if (handle == 1) {
      // The centre is held one radius inside the area, with no margin, so the whole circle stays
      // in; Move takes the top left corner of its bounds.
      m.CircleX = MinOf(W - r, MaxOf(sx, L + r));
      m.CircleY = MinOf(H - r, MaxOf(sy, T + r));
      circle.Move(m.CircleX - r, m.CircleY - r);
    } else if (handle == 2) {
      // The radius is the horizontal distance alone, since handle 2 sits on the rightmost point.
      r = std::fabs(X - m.CircleX);
      r = MinOf(r, isDisc(m.CircleKind) ? DiscMaxRadius : CircleMaxRadius);
      m.CircleRadius = MaxOf(r, LeastRadius);
      r = m.CircleRadius;
      circle.Move(m.CircleX - r, m.CircleY - r, 2 * r, 2 * r);
    }
  } else if (kind == Kind::Box) {
    ShapeControl& frame = c.shpBox(i);
    if (handle == 0) {
      const double w = frame.Width(), hb = frame.Height();
      // The box keeps its size, and its left, top corner is held so that the right and bottom
      // edges stay the margin inside.
      m.BoxX1 = MinOf(W - w - h, MaxOf(sx, L + h));
      m.BoxY1 = MinOf(H - hb - h, MaxOf(sy, T + h));
      m.BoxX2 = m.BoxX1 + w;
      m.BoxY2 = m.BoxY1 + hb;
      frame.Move(m.BoxX1, m.BoxY1);
    } else if (handle == 2) {
      m.BoxX2 = clampX(sx), m.BoxY2 = clampY(sy);
      // The frame's left and top stay put, and the size is the distance from BoxX1, BoxY1, at
      // least BoxMinimumSize. With BoxX1 at 1000 and the pointer at 1300, the width is 300.
      frame.setWidth(MaxOf(BoxMinimumSize, std::fabs(m.BoxX2 - m.BoxX1)));
      frame.setHeight(MaxOf(BoxMinimumSize, std::fabs(m.BoxY2 - m.BoxY1)));
    }
  }
}

void HandleDrag::drop() {
  FigureModel& m = model_;
  CanvasControls& c = main_.controls;
  const int16_t kind = m.SelectedKind, i = m.SelectedIndex;
  const double h = m.HandleHalfSize;
  if (isSegment(kind)) {
    // The segment is refitted into record i, record 0 for a drawing.
    refitSegment(main_, kind, i);
  } else if (kind == Kind::Circle) {
    showCircleHandles(c, h, m.CircleX, m.CircleY, m.CircleRadius);
    // A drawn circle keeps its geometry in the working values only; a committed one also has its
    // record written.
    if (committed()) {
      CircleRec& rec = m.Circles[i];
      rec.X = static_cast<float>(m.CircleX);
      rec.Y = static_cast<float>(m.CircleY);
      rec.Radius = static_cast<float>(m.CircleRadius);
    }
  } else if (kind == Kind::Box) {
    const ShapeControl& frame = c.shpBox(i);
    showBoxHandles(c, h, frame);
    if (committed()) {
      BoxRec& rec = m.Boxes[i];
      // The position comes from BoxX1 and BoxY1 and the size from the frame, which over() kept at
      // least BoxMinimumSize.
      rec.X = static_cast<float>(m.BoxX1);
      rec.Y = static_cast<float>(m.BoxY1);
      rec.Width = static_cast<float>(frame.Width());
      rec.Height = static_cast<float>(frame.Height());
      placeBoxTextArea(c, i);
      LayoutBox(m, c, i);
      PictureBoxControl& area = c.picBox(i);
      area.setVisible(true);
      area.setEnabled(true);
    }
  }
  // An element of the figure moved or reshaped is a step of its history.
  if (committed() && start_.kind == kind && start_.index == i)
    main_.history().handleDropped(i, before_, m.HandleIndex);
}

void HandleDrag::restore() {
  FigureModel& m = model_;
  CanvasControls& c = main_.controls;
  const Start& s = start_;
  const int16_t i = s.index;
  // A selection changed since the press means start_ describes another element, so nothing is put
  // back.
  if (s.kind != m.SelectedKind || s.index != m.SelectedIndex) return;
  m.LineX1 = s.lineX1, m.LineY1 = s.lineY1, m.LineX2 = s.lineX2, m.LineY2 = s.lineY2;
  m.VectX1 = s.vectX1, m.VectY1 = s.vectY1, m.VectX2 = s.vectX2, m.VectY2 = s.vectY2;
  m.CircleX = s.circleX, m.CircleY = s.circleY, m.CircleRadius = s.circleRadius;
  m.BoxX1 = s.boxX1, m.BoxY1 = s.boxY1, m.BoxX2 = s.boxX2, m.BoxY2 = s.boxY2;
  const double h = m.HandleHalfSize;
  if (isSegment(s.kind)) {
    segmentParts(main_, s.kind).shafts(i).setPoints(s.x1, s.y1, s.x2, s.y2);
    // The arrow head, hidden at the press, is drawn again along the restored shaft.
    if (s.kind == Kind::Vector) DrawArrowHead(m, c, i);
    showSegmentHandles(c, h, s.x1, s.y1, s.x2, s.y2);
  } else if (s.kind == Kind::Circle) {
    c.shpCircle(i).Move(s.x1, s.y1, s.x2, s.y2);
    showCircleHandles(c, h, m.CircleX, m.CircleY, m.CircleRadius);
  } else if (s.kind == Kind::Box) {
    ShapeControl& frame = c.shpBox(i);
    frame.Move(s.x1, s.y1, s.x2, s.y2);
    showBoxHandles(c, h, frame);
    c.picBox(i).setVisible(s.textAreaShown);
    c.picBox(i).setEnabled(s.textAreaShown);
  }
}

}  // namespace zuviver
