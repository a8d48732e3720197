// Cutting: display objects and record of the last element moved into the cut one's slot, the
// last slot unloaded, the table shrunk.
#include "Cut.h"

#include "ElementDisplay.h"
#include "FigureModel.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

namespace {

void copyPoints(ControlArray<LineControl>& lines, int16_t to, int16_t from) {
  const LineControl& l = lines(from);
  lines(to).setPoints(l.X1(), l.Y1(), l.X2(), l.Y2());
}

template <class Boxed>
void copyPlace(ControlArray<Boxed>& array, int16_t to, int16_t from) {
  const Boxed& b = array(from);
  array(to).Move(b.Left(), b.Top(), b.Width(), b.Height());
}

// Slots 0 to count - 1 are kept; the count goes down by one.
template <class Rec>
void shrink(std::vector<Rec>& table, int16_t& count) {
  --count;
  table.resize(static_cast<size_t>(count) + 1);
}

}  // namespace

void CutSelected(frmMain& main, int16_t kind, int16_t k) {
  FigureModel& m = main.model();
  CanvasControls& c = main.controls;
  const int16_t* count = m.countOf(kind);
  if (!count) return;
  const int16_t N = *count;
  if (k < 1 || k > N) return;

  switch (kind) {
    case Kind::Line:
      if (k != N) {
        copyPoints(c.LinNormal, k, N);
        m.Lines[k] = m.Lines[N];
      }
      ClearSelection(main, kind, k);
      c.LinNormal.Unload(N);
      shrink(m.Lines, m.LineCount);
      break;
    case Kind::Vector:
      if (k != N) {
        copyPoints(c.linVectA, k, N);
        copyPoints(c.linVectB, k, N);
        copyPoints(c.linVectC, k, N);
        m.Vectors[k] = m.Vectors[N];
      }
      ClearSelection(main, kind, k);
      c.linVectA.Unload(N);
      c.linVectB.Unload(N);
      c.linVectC.Unload(N);
      shrink(m.Vectors, m.VectorCount);
      break;
    case Kind::Circle:
      if (k != N) {
        copyPlace(c.shpCircle, k, N);
        c.shpCircle(k).setFillStyle(c.shpCircle(N).FillStyle());
        c.shpCircle(k).setFillColor(c.shpCircle(N).FillColor());
        m.Circles[k] = m.Circles[N];
      }
      ClearSelection(main, kind, k);
      c.shpCircle.Unload(N);
      shrink(m.Circles, m.CircleCount);
      break;
    case Kind::Text:
      if (k != N) {
        LabelControl& label = c.lblText(k);
        label.setBackColor(Colors::White);
        label.setCaption(c.lblText(N).Caption());
        label.Move(c.lblText(N).Left(), c.lblText(N).Top());
        m.Texts[k] = m.Texts[N];
      }
      c.lblText.Unload(N);
      shrink(m.Texts, m.TextCount);
      break;
    case Kind::Box:
      if (k != N) {
        copyPlace(c.shpBox, k, N);
        copyPlace(c.picBox, k, N);
        m.Boxes[k] = m.Boxes[N];
        LayoutBox(m, c, k);
      }
      ClearSelection(main, kind, k);
      c.shpBox.Unload(N);
      c.picBox.Unload(N);
      shrink(m.Boxes, m.BoxCount);
      break;
    default:
      break;
  }
  if (kind == Kind::Box) main.boxCut(k, N);

  if (m.elementCount() == 0) main.DisableFileMenus();
  m.Modified = true;
}

}  // namespace zuviver
