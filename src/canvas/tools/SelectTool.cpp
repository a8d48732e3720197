// The select tool: a left press picks the element under the raw pointer, unless handles are
// shown already; the right button drops the selection. A drag from bare canvas draws a rubber
// band that selects what lies wholly inside it, Shift + press adds an element or takes it out,
// and a press on one of several selected elements drags them all.
#include <QAction>
#include <cmath>

#include "FormSurface.h"
#include "Gestures.h"
#include "GroupSelection.h"
#include "Selection.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// Screen pixels, at 100 %, the pointer must travel before a press on bare canvas draws a band.
constexpr double BandStartPx = 3;

class SelectTool final : public Gesture {
 public:
  using Gesture::Gesture;

  void press(int16_t button, const Pointer& p) override {
    band_ = Band::None;
    if (button == MouseButton::Left) {
      pressLeft(p);
    } else if (button == MouseButton::Right) {
      hideMarquee(main_, Marquee::Band);
      if (severalSelected(main_)) {
        dropGroup(main_);
        main_.mnuCut->setEnabled(false);
      }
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

  void move(const Pointer& p) override {
    if (band_ == Band::None) return;
    const QPointF at(p.X, p.Y);
    if (band_ == Band::Pressed) {
      const FormSurface& s = *main_.surface;
      const QPointF moved = at - bandStart_;
      if (std::hypot(moved.x(), moved.y()) <= s.screenTwips(BandStartPx * s.twipsPerPixelX()))
        return;
      band_ = Band::Drawn;
    }
    showMarquee(main_, Marquee::Band, QRectF(bandStart_, at).normalized());
  }

  void release(int16_t button, const Pointer& p) override {
    if (button != MouseButton::Left || band_ == Band::None) return;
    const bool drawn = band_ == Band::Drawn;
    band_ = Band::None;
    if (!drawn) return;
    hideMarquee(main_, Marquee::Band);
    std::vector<ElementRef> chosen =
        elementsInside(main_, QRectF(bandStart_, QPointF(p.X, p.Y)).normalized());
    if (bandAdds_) {
      std::vector<ElementRef> now = selectedElements(main_);
      now.insert(now.end(), chosen.begin(), chosen.end());
      chosen = std::move(now);
    }
    selectElements(main_, std::move(chosen));
  }

 private:
  enum class Band { None, Pressed, Drawn };

  void pressLeft(const Pointer& p) {
    const bool shift = (p.Shift & ShiftKey::Shift) != 0;
    if (!shift && severalSelected(main_)) {
      for (ElementRef e : main_.selection.items()) {
        if (!withinReach(main_, e, p.X, p.Y)) continue;
        main_.gestures().group.begin(displayOf(e), p.X, p.Y);
        return;
      }
    }
    const Hit hit = findHit(main_, p.X, p.Y);
    if (hit.kind != Kind::None) {
      if (shift) {
        toggleSelected(main_, {hit.kind, hit.index});
      } else if (severalSelected(main_)) {
        selectElements(main_, {{hit.kind, hit.index}});
      } else if (!c_.picSelect(2).Visible()) {
        HitTest(main_, p.X, p.Y);
        model_.SelectedKind = hit.kind;
        model_.SelectedIndex = hit.index;
        SelectElement(main_, hit.kind, hit.index);
        main_.mnuCut->setEnabled(true);
      }
      return;
    }
    if (nearHandle(p)) return;
    band_ = Band::Pressed;
    bandAdds_ = shift;
    bandStart_ = {p.X, p.Y};
  }

  // Whether a shown handle is within reach of the pointer: a press there is meant for it.
  bool nearHandle(const Pointer& p) const {
    const double reach = main_.surface->screenTwips(50);
    for (int i = 0; i < 3; ++i) {
      const PictureBoxControl& h = c_.picSelect(i);
      if (h.Visible() && h.bounds().adjusted(-reach, -reach, reach, reach).contains(p.X, p.Y))
        return true;
    }
    return false;
  }

  // The control that stands for element e in a drag.
  Control& displayOf(ElementRef e) {
    switch (e.kind) {
      case Kind::Line:
        return c_.LinNormal(e.index);
      case Kind::Vector:
        return c_.linVectA(e.index);
      case Kind::Circle:
        return c_.shpCircle(e.index);
      case Kind::Text:
        return c_.lblText(e.index);
      default:
        return c_.shpBox(e.index);
    }
  }

  Band band_ = Band::None;
  bool bandAdds_ = false;
  QPointF bandStart_;
};

}  // namespace

std::unique_ptr<Gesture> makeSelectTool(frmMain& main) {
  return std::make_unique<SelectTool>(main);
}

}  // namespace zuviver
