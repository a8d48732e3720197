// Dragging several selected elements as one piece: pressed on any of them, moved by one offset
// (whole grid steps when the grid snaps), held inside the drawing area, dropped as one step of
// the history.
#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

#include "ElementState.h"
#include "SelectionSet.h"

namespace zuviver {

class Control;
class frmMain;

class GroupDrag {
 public:
  explicit GroupDrag(frmMain& main);

  // The selected elements are grabbed at (X, Y) on the canvas through source, whose drag begins.
  void begin(Control& source, double X, double Y);
  bool active() const { return active_; }
  // The pointer is at (X, Y): the elements' displays follow.
  void over(double X, double Y);
  // Let go at (X, Y): the records take the offset, as one step of the history.
  void drop(double X, double Y);
  // Given up: everything goes back to where it was.
  void restore();
  // The drag is over without a drop: the canvas was cleared under it.
  void forget();

 private:
  QPointF offsetAt(double X, double Y) const;
  // Shows the group moved by d: its frame, and its elements when asked or when they are few.
  void show(QPointF d, bool elements);

  frmMain& main_;
  bool active_ = false;
  Control* source_ = nullptr;
  QPointF grab_;
  QRectF extent_;  // of the elements at the grab
  QRectF frame_;   // where the group's frame stood at the grab
  std::vector<ElementRef> elements_;
  std::vector<ElementState> before_;
  // The offsets the frame and the elements show at.
  QPointF frameAt_, elementsAt_;
};

}  // namespace zuviver
