// Choosing several elements, their looks, and the geometry of moving them as one piece.
#include "GroupSelection.h"

#include <QAction>
#include <algorithm>
#include <cmath>

#include "ElementDisplay.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// Screen pixels, at 100 %, between the group's frame and its elements.
constexpr double FrameGapPx = 4;

// countOf gives no count for a kind it does not know, and indexes run from 1 to the count. A
// reference left over after elements are removed therefore fails here.
bool inFigure(const FigureModel& m, ElementRef e) {
  const int16_t* count = m.countOf(e.kind);
  return count && e.index >= 1 && e.index <= *count;
}

// Normalized so that a segment drawn backwards (X2 < X1 or Y2 < Y1) still has a positive width and
// height.
QRectF segmentBounds(const LineControl& l) {
  return QRectF(QPointF(l.X1(), l.Y1()), QPointF(l.X2(), l.Y2())).normalized();
}

QRectF boxedBounds(const BoxedControl& b) {
  return QRectF(b.Left(), b.Top(), b.Width(), b.Height());
}

// QRectF::contains and united pass over rectangles of no width or height, as a vertical line's.
bool holds(const QRectF& outer, const QRectF& r) {
  // Edges are compared inclusively, so a vertical line of width 0 on the band's edge still counts
  // as inside.
  return r.left() >= outer.left() && r.right() <= outer.right() && r.top() >= outer.top() &&
         r.bottom() <= outer.bottom();
}

// The smallest rectangle over both sets of edges. Unlike united, a zero-width or zero-height
// rectangle still widens the result.
QRectF joined(const QRectF& a, const QRectF& b) {
  return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// The grey look of a group member, or the element's own look again.
void setGroupLook(frmMain& main, ElementRef e, bool grey) {
  // Each control goes back to its own colour: a vector's shaft is Black and its two head strokes
  // are WindowText. Only a disc has its fill changed, so an outline circle's fill is left alone.
  CanvasControls& c = main.controls;
  const int16_t i = e.index;
  const OleColor mark = Colors::LightGrey;
  switch (e.kind) {
    case Kind::Line:
      c.LinNormal(i).setBorderColor(grey ? mark : Colors::WindowText);
      break;
    case Kind::Vector:
      c.linVectA(i).setBorderColor(grey ? mark : Colors::Black);
      c.linVectB(i).setBorderColor(grey ? mark : Colors::WindowText);
      c.linVectC(i).setBorderColor(grey ? mark : Colors::WindowText);
      break;
    case Kind::Circle: {
      ShapeControl& circle = c.shpCircle(i);
      circle.setBorderColor(grey ? mark : Colors::WindowText);
      if (isDisc(main.model().Circles[i].Kind)) circle.setFillColor(grey ? mark : Colors::Black);
      break;
    }
    case Kind::Text:
      c.lblText(i).setBackColor(grey ? mark : Colors::White);
      break;
    case Kind::Box:
      c.shpBox(i).setBorderColor(grey ? mark : Colors::Black);
      break;
    default:
      break;
  }
}

// Every selection look goes: the group's, the handles, a grey disc, a hidden arrow head, grey
// labels. A drawing's own handles (index 0) stay.
void unselectEverything(frmMain& main) {
  // dropGroup runs first so that group members get their own looks back and the frame is hidden.
  // The handle owner and the single selection are then cleared, and only if they are still in the
  // figure. Text labels are reset to white one by one because a selected text shows only a grey
  // background.
  FigureModel& m = main.model();
  dropGroup(main);
  const auto unselect = [&](int16_t kind, int16_t index) {
    if (inFigure(m, {kind, index})) ClearSelection(main, kind, index);
  };
  if (m.HandleOwnerIndex >= 1) unselect(m.HandleOwnerKind, m.HandleOwnerIndex);
  unselect(m.SelectedKind, m.SelectedIndex);
  for (int i = 1; i <= m.TextCount; ++i) {
    LabelControl& label = main.controls.lblText(i);
    if (label.BackColor() != Colors::White) label.setBackColor(Colors::White);
  }
  m.SelectedKind = Kind::None;
  m.SelectedIndex = 0;
  main.mnuCut->setEnabled(false);
}

// e becomes the selection as a click of the select tool on it makes it.
void selectOne(frmMain& main, ElementRef e) {
  // A text shows its selection only by a grey background and gets no handles. A vector's head
  // strokes are hidden, and a circle's record is copied into the model's current-circle fields
  // before SelectElement runs.
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  m.SelectedKind = e.kind;
  m.SelectedIndex = e.index;
  if (e.kind == Kind::Text) {
    c.lblText(e.index).setBackColor(Colors::LightGrey);
  } else {
    if (e.kind == Kind::Vector) {
      c.linVectB(e.index).setVisible(false);
      c.linVectC(e.index).setVisible(false);
    } else if (e.kind == Kind::Circle) {
      const CircleRec& rec = m.Circles[e.index];
      m.CircleX = rec.X, m.CircleY = rec.Y, m.CircleRadius = rec.Radius, m.CircleKind = rec.Kind;
    }
    SelectElement(main, e.kind, e.index);
  }
  main.mnuCut->setEnabled(true);
}

}  // namespace

// The Marquee value is the index of the first of four consecutive shpMarquee members, placed as
// top, bottom, left and right bars. Each bar is one screen pixel thick, and the bottom and right
// bars sit inside r.
void showMarquee(frmMain& main, Marquee m, const QRectF& r) {
  const FormSurface& s = *main.surface;
  const double w = s.screenTwips(s.twipsPerPixelX()), h = s.screenTwips(s.twipsPerPixelY());
  const int first = static_cast<int>(m);
  CanvasControls& c = main.controls;
  c.shpMarquee(first).Move(r.left(), r.top(), r.width(), h);
  c.shpMarquee(first + 1).Move(r.left(), r.bottom() - h, r.width(), h);
  c.shpMarquee(first + 2).Move(r.left(), r.top(), w, r.height());
  c.shpMarquee(first + 3).Move(r.right() - w, r.top(), w, r.height());
  for (int i = first; i < first + 4; ++i) c.shpMarquee(i).setVisible(true);
}

void hideMarquee(frmMain& main, Marquee m) {
  const int first = static_cast<int>(m);
  for (int i = first; i < first + 4; ++i) main.controls.shpMarquee(i).setVisible(false);
}

// Only the first bar is checked, since showMarquee and hideMarquee change all four together.
bool marqueeShown(const frmMain& main, Marquee m) {
  return main.controls.shpMarquee(static_cast<int>(m)).Visible();
}

// Reads back what showMarquee set: position and width from the top bar, height from the left bar.
QRectF marqueeRect(const frmMain& main, Marquee m) {
  const int first = static_cast<int>(m);
  const ShapeControl &top = main.controls.shpMarquee(first),
                     &left = main.controls.shpMarquee(first + 2);
  return QRectF(top.Left(), top.Top(), top.Width(), left.Height());
}

// Taken from the controls' present places rather than the records, so during a drag it follows
// what is on screen. An unknown kind gives an empty rectangle.
QRectF shownBounds(const frmMain& main, ElementRef e) {
  const CanvasControls& c = main.controls;
  switch (e.kind) {
    case Kind::Line:
      return segmentBounds(c.LinNormal(e.index));
    case Kind::Vector:
      return segmentBounds(c.linVectA(e.index));
    case Kind::Circle:
      return boxedBounds(c.shpCircle(e.index));
    case Kind::Text:
      return boxedBounds(c.lblText(e.index));
    case Kind::Box:
      return boxedBounds(c.shpBox(e.index));
    default:
      return {};
  }
}

// For a line or vector, x2 and y2 are the second end point; for the other kinds they are used as
// width and height.
QRectF shownBounds(const ElementState& s) {
  if (s.kind == Kind::Line || s.kind == Kind::Vector)
    return QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)).normalized();
  return QRectF(s.x1, s.y1, s.x2, s.y2);
}

// An element is taken only when it lies wholly inside the band. Results come kind by kind in the
// order Line, Vector, Circle, Text, Box, with rising index within each kind.
std::vector<ElementRef> elementsInside(const frmMain& main, const QRectF& band) {
  const FigureModel& m = main.model();
  std::vector<ElementRef> inside;
  for (int16_t kind : {Kind::Line, Kind::Vector, Kind::Circle, Kind::Text, Kind::Box}) {
    const int count = *m.countOf(kind);
    for (int i = 1; i <= count; ++i) {
      const ElementRef e{kind, static_cast<int16_t>(i)};
      if (holds(band, shownBounds(main, e))) inside.push_back(e);
    }
  }
  return inside;
}

std::vector<ElementRef> allElements(const frmMain& main) {
  const FigureModel& m = main.model();
  std::vector<ElementRef> all;
  all.reserve(static_cast<size_t>(m.elementCount()));
  for (int16_t kind : {Kind::Line, Kind::Vector, Kind::Circle, Kind::Text, Kind::Box}) {
    const int count = *m.countOf(kind);
    for (int i = 1; i <= count; ++i) all.push_back({kind, static_cast<int16_t>(i)});
  }
  return all;
}

std::vector<ElementRef> selectedElements(const frmMain& main) {
  // A group of two or more wins. Otherwise the single selection is returned if it is still in the
  // figure, and nothing is returned in any other case.
  if (severalSelected(main)) return main.selection.items();
  const FigureModel& m = main.model();
  const ElementRef single{m.SelectedKind, m.SelectedIndex};
  if (inFigure(m, single)) return {single};
  return {};
}

bool severalSelected(const frmMain& main) {
  return main.selection.size() >= 2;
}

void selectElements(frmMain& main, std::vector<ElementRef> elements) {
  SelectionSet chosen;
  for (ElementRef e : elements)
    if (inFigure(main.model(), e)) chosen.add(e);
  // The old selection is cleared before the new one is shown. No valid element leaves nothing
  // selected, one becomes a single selection with its handles, and two or more become a grey group
  // with a frame.
  unselectEverything(main);
  if (chosen.size() == 1) {
    selectOne(main, chosen.items().front());
  } else if (chosen.size() >= 2) {
    main.selection = std::move(chosen);
    showGroup(main);
    main.mnuCut->setEnabled(true);
  }
}

void toggleSelected(frmMain& main, ElementRef e) {
  // The list includes a single selection, so adding a second element makes a group of two.
  // Removing one member from a group of two leaves a single selection.
  std::vector<ElementRef> now = selectedElements(main);
  const auto in = std::find(now.begin(), now.end(), e);
  if (in != now.end()) {
    now.erase(in);
  } else {
    now.push_back(e);
  }
  selectElements(main, std::move(now));
}

void dropGroup(frmMain& main) {
  // Members no longer in the figure are skipped when looks are restored.
  for (ElementRef e : main.selection.items())
    if (inFigure(main.model(), e)) setGroupLook(main, e, false);
  main.selection.clear();
  hideMarquee(main, Marquee::Frame);
}

void showGroup(frmMain& main) {
  for (ElementRef e : main.selection.items()) setGroupLook(main, e, true);
  const QRectF extent = selectionExtent(main);
  // The gap of FrameGapPx screen pixels is turned into twips, so the frame stands the same few
  // pixels off the elements at any zoom.
  const double gap = main.surface->screenTwips(FrameGapPx * main.surface->twipsPerPixelX());
  if (severalSelected(main)) {
    showMarquee(main, Marquee::Frame, extent.adjusted(-gap, -gap, gap, gap));
  } else {
    hideMarquee(main, Marquee::Frame);
  }
}

QRectF selectionExtent(const frmMain& main) {
  const std::vector<ElementRef> elements = selectedElements(main);
  if (elements.empty()) return {};
  // Starting from the first element's bounds keeps the origin out of the extent.
  QRectF extent = shownBounds(main, elements.front());
  for (ElementRef e : elements) extent = joined(extent, shownBounds(main, e));
  return extent;
}

// Keeps the extent inside area while never pushing it further out. For extent left 100 and right
// 300 in area 0 to 1000, the limits are -100 and 700. With step 60, a wanted 800 rounds to 780 and
// the limits round inward to -60 and 660, giving 660. The limits stay on either side of 0, so
// clamp always receives least ≤ most.
QPointF heldOffset(const QRectF& extent, const QRectF& area, QPointF wanted, double step) {
  const auto axis = [step](double want, double low, double high, double start, double end) {
    double least = std::min(start - low, 0.0), most = std::max(end - high, 0.0);
    if (step > 0) {
      want = std::round(want / step) * step;
      least = std::ceil(least / step) * step;
      most = std::floor(most / step) * step;
    }
    return std::clamp(want, least, most);
  };
  return {axis(wanted.x(), extent.left(), extent.right(), area.left(), area.right()),
          axis(wanted.y(), extent.top(), extent.bottom(), area.top(), area.bottom())};
}

// Record coordinates are floats; each is moved in double and then narrowed. x2 and y2 move only
// for segments, since for other kinds they hold width and height. An unknown kind is returned
// unmoved.
ElementState movedBy(ElementState s, QPointF d) {
  const double dx = d.x(), dy = d.y();
  const auto move = [](float& v, double by) { v = static_cast<float>(v + by); };
  switch (s.kind) {
    case Kind::Line:
    case Kind::Vector:
      move(s.segment.X1, dx), move(s.segment.X2, dx);
      move(s.segment.Y1, dy), move(s.segment.Y2, dy);
      s.x2 += dx, s.y2 += dy;
      break;
    case Kind::Circle:
      move(s.circle.X, dx), move(s.circle.Y, dy);
      break;
    case Kind::Text:
      move(s.text.X, dx), move(s.text.Y, dy);
      break;
    case Kind::Box:
      move(s.box.X, dx), move(s.box.Y, dy);
      break;
    default:
      return s;
  }
  s.x1 += dx, s.y1 += dy;
  return s;
}

// Places are computed from s plus d, not from the controls' present places, so calling again with
// a larger d does not add offsets up. The arrow head and a box's text area are placed after their
// shaft or frame because both are taken from it.
void showMoved(frmMain& main, int16_t i, const ElementState& s, QPointF d) {
  CanvasControls& c = main.controls;
  const double dx = d.x(), dy = d.y();
  switch (s.kind) {
    case Kind::Line:
      c.LinNormal(i).setPoints(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy);
      break;
    case Kind::Vector:
      c.linVectA(i).setPoints(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy);
      DrawArrowHead(main.model(), c, i);
      break;
    case Kind::Circle:
      c.shpCircle(i).Move(s.x1 + dx, s.y1 + dy);
      break;
    case Kind::Text:
      c.lblText(i).Move(s.x1 + dx, s.y1 + dy);
      break;
    case Kind::Box:
      c.shpBox(i).Move(s.x1 + dx, s.y1 + dy);
      placeBoxTextArea(c, i);
      break;
    default:
      break;
  }
}


}  // namespace zuviver
