// Taking an element as values and putting it back: records through the tables, display through
// the element's own controls.
#include "ElementState.h"

#include <QCoreApplication>

#include "ElementDisplay.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// The tables keep slot 0 unused, so a table's size is its count plus one: 2 texts means size 3,
// and growing gives count 3, size 4, with slot 3 value-initialised.
template <class Rec>
void growBy1(std::vector<Rec>& table, int16_t& count) {
  ++count;
  table.resize(static_cast<size_t>(count) + 1);
}

// Drops the last slot and keeps size equal to count plus one.
template <class Rec>
void shrinkBy1(std::vector<Rec>& table, int16_t& count) {
  --count;
  table.resize(static_cast<size_t>(count) + 1);
}

// x2 and y2 take the width and height here, not a second corner.
void takePlace(ElementState& s, const BoxedControl& c) {
  s.x1 = c.Left(), s.y1 = c.Top(), s.x2 = c.Width(), s.y2 = c.Height();
}

}  // namespace

// The kinds and all five records are compared, never x1 to y2. Records of other kinds stay default
// in captured states, so they compare equal.
bool sameRecord(const ElementState& a, const ElementState& b) {
  return a.kind == b.kind && a.segment == b.segment && a.circle == b.circle && a.text == b.text &&
         a.box == b.box;
}

// Texts are looked up under the "EditHistory" translation context. A circle is named by whether
// its Kind is a disc, and an unknown kind gives an empty string.
QString elementName(const ElementState& e) {
  switch (e.kind) {
    case Kind::Line:
      return QCoreApplication::translate("EditHistory", "直線");
    case Kind::Vector:
      return QCoreApplication::translate("EditHistory", "ベクトル");
    case Kind::Circle:
      return isDisc(e.circle.Kind) ? QCoreApplication::translate("EditHistory", "円盤")
                                   : QCoreApplication::translate("EditHistory", "円");
    case Kind::Text:
      return QCoreApplication::translate("EditHistory", "テキスト");
    case Kind::Box:
      return QCoreApplication::translate("EditHistory", "ボックス");
    default:
      return QString();
  }
}

// Only the record and display of the given kind are filled; an unknown kind gives a state with
// just its kind set. i is not checked here.
ElementState captureElement(const frmMain& main, int16_t kind, int16_t i) {
  const FigureModel& m = main.model();
  const CanvasControls& c = main.controls;
  ElementState s;
  s.kind = kind;
  switch (kind) {
    case Kind::Line:
    case Kind::Vector: {
      // Lines and vectors share the segment field, and a vector's place is taken from its linVectA
      // shaft.
      s.segment = kind == Kind::Line ? m.Lines[i] : m.Vectors[i];
      const LineControl& shaft = kind == Kind::Line ? c.LinNormal(i) : c.linVectA(i);
      s.x1 = shaft.X1(), s.y1 = shaft.Y1(), s.x2 = shaft.X2(), s.y2 = shaft.Y2();
      break;
    }
    case Kind::Circle:
      s.circle = m.Circles[i];
      takePlace(s, c.shpCircle(i));
      break;
    case Kind::Text:
      s.text = m.Texts[i];
      takePlace(s, c.lblText(i));
      break;
    case Kind::Box:
      s.box = m.Boxes[i];
      takePlace(s, c.shpBox(i));
      break;
    default:
      break;
  }
  return s;
}

// An unknown kind writes nothing.
void writeRecord(frmMain& main, int16_t i, const ElementState& s) {
  FigureModel& m = main.model();
  switch (s.kind) {
    case Kind::Line:
      m.Lines[i] = s.segment;
      break;
    case Kind::Vector:
      m.Vectors[i] = s.segment;
      break;
    case Kind::Circle:
      m.Circles[i] = s.circle;
      break;
    case Kind::Text:
      m.Texts[i] = s.text;
      break;
    case Kind::Box:
      m.Boxes[i] = s.box;
      break;
    default:
      break;
  }
}

void placeElement(frmMain& main, const ElementState& s, int16_t i) {
  // Returning here leaves an unknown kind with no slot written and no display touched.
  if (s.kind != Kind::Line && s.kind != Kind::Vector && s.kind != Kind::Circle &&
      s.kind != Kind::Text && s.kind != Kind::Box) {
    return;
  }
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  writeRecord(main, i, s);
  // DisplayElement builds the display from the record first; the steps below then set it back to
  // the exact captured coordinates.
  DisplayElement(m, c, s.kind, i);
  // The display stands where it stood, which a record rounded to floats may not say exactly.
  switch (s.kind) {
    case Kind::Line:
      c.LinNormal(i).setPoints(s.x1, s.y1, s.x2, s.y2);
      break;
    case Kind::Vector:
      c.linVectA(i).setPoints(s.x1, s.y1, s.x2, s.y2);
      // The arrow head is drawn after setPoints, so it is drawn from the restored shaft.
      DrawArrowHead(m, c, i);
      break;
    case Kind::Circle:
      c.shpCircle(i).Move(s.x1, s.y1, s.x2, s.y2);
      break;
    case Kind::Text:
      c.lblText(i).Move(s.x1, s.y1);
      break;
    case Kind::Box: {
      ShapeControl& frame = c.shpBox(i);
      // A frame already in place is left alone, so its text area and layout are not redone.
      if (frame.Left() == s.x1 && frame.Top() == s.y1 && frame.Width() == s.x2 &&
          frame.Height() == s.y2)
        break;
      frame.Move(s.x1, s.y1, s.x2, s.y2);
      // The text area is placed from the moved frame before the box's contents are laid out in it.
      placeBoxTextArea(c, i);
      LayoutBox(m, c, i);
      break;
    }
    default:
      break;
  }
}

// Grows the kind's table and count by one, then places the state in the new last slot: with 2
// texts, the new text goes to slot 3. An unknown kind returns before anything is placed.
void appendElement(frmMain& main, const ElementState& s) {
  FigureModel& m = main.model();
  switch (s.kind) {
    case Kind::Line:
      growBy1(m.Lines, m.LineCount);
      break;
    case Kind::Vector:
      growBy1(m.Vectors, m.VectorCount);
      break;
    case Kind::Circle:
      growBy1(m.Circles, m.CircleCount);
      break;
    case Kind::Text:
      growBy1(m.Texts, m.TextCount);
      break;
    case Kind::Box:
      // The table holds no slot 0 until the first box.
      if (m.Boxes.empty()) m.Boxes.emplace_back();
      growBy1(m.Boxes, m.BoxCount);
      break;
    default:
      return;
  }
  placeElement(main, s, *m.countOf(s.kind));
}

// Only the last slot is taken away, and nothing happens for an unknown kind or a count below 1. n
// is read before the count shrinks, so the controls unloaded are the last slot's.
void removeLastElement(frmMain& main, int16_t kind) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  const int16_t* count = m.countOf(kind);
  if (!count || *count < 1) return;
  const int16_t n = *count;
  switch (kind) {
    case Kind::Line:
      c.LinNormal.Unload(n);
      shrinkBy1(m.Lines, m.LineCount);
      break;
    case Kind::Vector:
      c.linVectA.Unload(n);
      // A vector's display is three controls, all unloaded at slot n.
      c.linVectB.Unload(n);
      c.linVectC.Unload(n);
      shrinkBy1(m.Vectors, m.VectorCount);
      break;
    case Kind::Circle:
      c.shpCircle.Unload(n);
      shrinkBy1(m.Circles, m.CircleCount);
      break;
    case Kind::Text:
      c.lblText.Unload(n);
      shrinkBy1(m.Texts, m.TextCount);
      break;
    case Kind::Box:
      c.shpBox.Unload(n);
      // A box has both a frame and a picBox to unload.
      c.picBox.Unload(n);
      shrinkBy1(m.Boxes, m.BoxCount);
      break;
    default:
      break;
  }
}

}  // namespace zuviver
