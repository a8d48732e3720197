// The select tool: a left press picks the element under the raw pointer, unless handles are
// shown already; the right button drops the selection.
#include <QAction>

#include "Gestures.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

namespace {

class SelectTool final : public Gesture {
 public:
  using Gesture::Gesture;

  void press(int16_t button, const Pointer& p) override {
    if (button == MouseButton::Left) {
      if (c_.picSelect(2).Visible()) return;
      const Hit hit = HitTest(main_, p.X, p.Y);
      if (hit.kind == Kind::None) return;
      model_.SelectedKind = hit.kind;
      model_.SelectedIndex = hit.index;
      SelectElement(main_, hit.kind, hit.index);
      main_.mnuCut->setEnabled(true);
    } else if (button == MouseButton::Right) {
      if (model_.SelectedKind != Kind::None) {
        ClearSelection(main_, model_.SelectedKind, model_.SelectedIndex);
        main_.mnuCut->setEnabled(false);
        model_.SelectedKind = Kind::None;
        model_.SelectedIndex = 0;
      }
      // Handles left standing by a text picked since go too, or no click could pick again.
      if (model_.HandleOwnerKind != Kind::None && c_.picSelect(2).Visible())
        ClearSelection(main_, model_.HandleOwnerKind, model_.HandleOwnerIndex);
    }
  }

  void move(const Pointer&) override {}
  void release(int16_t, const Pointer&) override {}
};

}  // namespace

std::unique_ptr<Gesture> makeSelectTool(frmMain& main) {
  return std::make_unique<SelectTool>(main);
}

}  // namespace zuviver
