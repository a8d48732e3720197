// The group drag: displays follow the pointer, records change once at the drop.
#include "GroupDrag.h"

#include "EditHistory.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"
#include "GroupSelection.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// The most elements whose displays follow the pointer; a larger group is dragged as its frame
// alone and its elements follow at the drop, or a frame of the drag would take longer to paint
// than the screen shows it.
constexpr size_t MostShownMoving = 1000;

}  // namespace

GroupDrag::GroupDrag(frmMain& main) : main_(main) {}

void GroupDrag::begin(Control& source, double X, double Y) {
  elements_ = selectedElements(main_);
  before_.clear();
  before_.reserve(elements_.size());
  for (ElementRef e : elements_) before_.push_back(captureElement(main_, e.kind, e.index));
  extent_ = selectionExtent(main_);
  frame_ = marqueeRect(main_, Marquee::Frame);
  grab_ = {X, Y};
  frameAt_ = elementsAt_ = {};
  active_ = true;
  source_ = &source;
  source.Drag(DragAction::Begin);
}

QPointF GroupDrag::offsetAt(double X, double Y) const {
  const FigureModel& m = main_.model();
  const double pixel = main_.surface->twipsPerPixelX();
  // Whole grid steps keep elements that stand on the grid on it.
  const double step =
      m.GridSnap != 0 && usableGridSpacing(m.GridSpacing, pixel) ? m.GridSpacing : 0;
  return heldOffset(extent_, main_.canvasArea(), QPointF(X, Y) - grab_, step);
}

void GroupDrag::show(QPointF d, bool elements) {
  if (d != frameAt_) showMarquee(main_, Marquee::Frame, frame_.translated(d));
  frameAt_ = d;
  if ((elements || elements_.size() <= MostShownMoving) && d != elementsAt_) {
    for (size_t n = 0; n < elements_.size(); ++n)
      showMoved(main_, elements_[n].index, before_[n], d);
    elementsAt_ = d;
  }
}

void GroupDrag::over(double X, double Y) {
  if (active_) show(offsetAt(X, Y), false);
}

void GroupDrag::drop(double X, double Y) {
  if (!active_) return;
  const QPointF d = offsetAt(X, Y);
  show(d, true);
  active_ = false;
  source_->Drag(DragAction::End);
  if (d.isNull()) return;
  std::vector<ElementChange> changes;
  changes.reserve(elements_.size());
  for (size_t n = 0; n < elements_.size(); ++n) {
    ElementChange change{elements_[n].index, before_[n], movedBy(before_[n], d)};
    writeRecord(main_, change.index, change.after);
    changes.push_back(std::move(change));
  }
  main_.history().moved(std::move(changes));
}

void GroupDrag::restore() {
  if (!active_) return;
  show({}, true);
  forget();
}

void GroupDrag::forget() {
  active_ = false;
  source_ = nullptr;
  elements_.clear();
  before_.clear();
}

}  // namespace zuviver
