// Cutting: the last element moved into the cut one's slot, its own slot unloaded, the table
// shrunk.
#include "Cut.h"

#include "ElementState.h"
#include "FigureModel.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

void CutSelected(frmMain& main, int16_t kind, int16_t k) {
  FigureModel& m = main.model();
  const int16_t* count = m.countOf(kind);
  if (!count) return;
  const int16_t N = *count;
  if (k < 1 || k > N) return;

  if (k != N) placeElement(main, captureElement(main, kind, N), k);
  ClearSelection(main, kind, k);
  removeLastElement(main, kind);
  if (kind == Kind::Box) main.boxCut(k, N);

  if (m.elementCount() == 0) main.DisableFileMenus();
  m.Modified = true;
}

}  // namespace zuviver
