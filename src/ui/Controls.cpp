// Display control properties; every change is reported to the host.
#include "Controls.h"

#include <algorithm>

#include "LabelFont.h"

namespace zuviver {

// Only kind and flags are copied; index, host, events and slot keep their defaults.
Control::Control(const Control& other)
    : kind_(other.kind_),
      visible_(other.visible_),
      enabled_(other.enabled_),
      onTop_(other.onTop_),
      overlay_(other.overlay_) {}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed();
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed();
}

// Half-open: a point on the right or bottom edge is outside; for a line the box is that of its end
// points.
bool Control::contains(double x, double y) const {
  const QRectF b = bounds();
  return x >= b.left() && x < b.right() && y >= b.top() && y < b.bottom();
}

// Without a host the call does nothing.
void Control::Drag(int16_t action) {
  if (host_) host_->controlDrag(*this, action);
}

// The slot goes back to -1 for the host to assign again.
void Control::attach(ControlHost* host, const ControlEvents* events, int16_t index) {
  host_ = host;
  events_ = events;
  index_ = index;
  hostSlot_ = -1;
}

void Control::changed() {
  if (host_) host_->controlChanged(*this);
}

namespace {
// Returns whether the field changed, so a setter reports only real changes.
template <class T>
bool assign(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void LineControl::setX1(double v) {
  if (assign(x1_, v)) changed();
}
void LineControl::setY1(double v) {
  if (assign(y1_, v)) changed();
}
void LineControl::setX2(double v) {
  if (assign(x2_, v)) changed();
}
void LineControl::setY2(double v) {
  if (assign(y2_, v)) changed();
}
// |= keeps every assign running, unlike ||, and one changed() covers all four.
void LineControl::setPoints(double x1, double y1, double x2, double y2) {
  bool any = assign(x1_, x1);
  any |= assign(y1_, y1);
  any |= assign(x2_, x2);
  any |= assign(y2_, y2);
  if (any) changed();
}
void LineControl::setBorderColor(OleColor c) {
  if (assign(borderColor_, c)) changed();
}

// Normalised, so the end points may come in any order.
QRectF LineControl::bounds() const {
  return QRectF(QPointF(std::min(x1_, x2_), std::min(y1_, y2_)),
                QPointF(std::max(x1_, x2_), std::max(y1_, y2_)));
}

void BoxedControl::setLeft(double v) {
  if (assign(left_, v)) changed();
}
void BoxedControl::setTop(double v) {
  if (assign(top_, v)) changed();
}
void BoxedControl::setWidth(double v) {
  if (assign(width_, v)) changed();
}
void BoxedControl::setHeight(double v) {
  if (assign(height_, v)) changed();
}

void BoxedControl::Move(double left, double top, double width, double height) {
  bool any = assign(left_, left);
  any |= assign(top_, top);
  // Zero is a valid size; only negative means keep.
  if (width >= 0) any |= assign(width_, width);
  if (height >= 0) any |= assign(height_, height);
  if (any) changed();
}

void BoxedControl::resizeTo(double width, double height) {
  bool any = assign(width_, width);
  any |= assign(height_, height);
  if (any) changed();
}

QRectF BoxedControl::bounds() const {
  return QRectF(left_, top_, width_, height_);
}

void ShapeControl::setShape(ShapeForm form) {
  if (assign(form_, form)) changed();
}
void ShapeControl::setBorderStyle(int16_t style) {
  if (assign(borderStyle_, style)) changed();
}
void ShapeControl::setBorderColor(OleColor c) {
  if (assign(borderColor_, c)) changed();
}
void ShapeControl::setFillColor(OleColor c) {
  if (assign(fillColor_, c)) changed();
}
void ShapeControl::setFillStyle(int16_t style) {
  if (assign(fillStyle_, style)) changed();
}

// The size is measured on every call, even for the same caption; resizeTo reports a change of
// size, and a change of text is reported after it.
void LabelControl::setCaption(const std::string& caption) {
  const bool textChanged = assign(caption_, caption);
  const TextMeasure& m = measure_ ? *measure_ : labelTextMeasure();
  resizeTo(m.TextWidth(caption_), m.TextHeight(caption_));
  if (textChanged) changed();
}
void LabelControl::setBackColor(OleColor c) {
  if (assign(backColor_, c)) changed();
}
void LabelControl::setForeColor(OleColor c) {
  if (assign(foreColor_, c)) changed();
}

PictureBoxControl::PictureBoxControl(const TextMeasure* measure)
    : BoxedControl(ControlKind::PictureBox), drawing_(measure) {
  hookDrawing();
}

// The drawing is copied, then hooked again so its callback reaches this box, not the one copied
// from.
PictureBoxControl::PictureBoxControl(const PictureBoxControl& other)
    : BoxedControl(other), backColor_(other.backColor_), drawing_(other.drawing_) {
  hookDrawing();
}

void PictureBoxControl::hookDrawing() {
  // The changed area the drawing passes is ignored; the host is told the whole box changed.
  drawing_.onChanged = [this](std::optional<QRectF>) { changed(); };
}

void PictureBoxControl::setBackColor(OleColor c) {
  if (assign(backColor_, c)) changed();
}

// A function-local static: built on the first call, then shared by every label without its own
// measure.
const TextMeasure& labelTextMeasure() {
  static const LabelTextMeasure measure;
  return measure;
}

}  // namespace zuviver
