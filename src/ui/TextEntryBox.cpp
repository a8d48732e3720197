// The text entry box's twips geometry and its Change and LostFocus events.
#include "TextEntryBox.h"

#include <QFocusEvent>
#include <algorithm>
#include <cmath>

#include "DialogTwips.h"
#include "FormSurface.h"

namespace zuviver {

TextEntryBox::TextEntryBox(FormSurface* surface) : QLineEdit(surface), surface_(surface) {
  setMaxLength(FigureStringChars);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (Change) Change();
  });
}

double TextEntryBox::Height() const {
  return surface_->screenTwips(QLineEdit::height() * surface_->twipsPerPixelY());
}

void TextEntryBox::setLeft(double twips) {
  left_ = twips;
  place();
}
void TextEntryBox::setTop(double twips) {
  top_ = twips;
  place();
}
void TextEntryBox::setWidth(double twips) {
  width_ = twips;
  place();
}

void TextEntryBox::place() {
  // On the nearest pixel of the view; wild values stay on a pixel the window system can take.
  const QPoint at = surface_->toPixel(QPointF(left_, top_));
  const double perPixel = surface_->screenTwips(surface_->twipsPerPixelX());
  const int wide = static_cast<int>(std::clamp(std::round(width_ / perPixel), 1.0, 1e6));
  setGeometry(at.x(), at.y(), wide, QLineEdit::height());
}

void TextEntryBox::setVisible(bool visible) {
  visible_ = visible;
  // A hidden box must not keep the focus: with no other control to take it, keys would go on
  // changing the text nobody sees.
  if (!visible && hasFocus()) clearFocus();
  QLineEdit::setVisible(visible);
}

void TextEntryBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window coming to the front, or the box's own context menu, leaves the box in use.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (LostFocus) LostFocus();
}

}  // namespace zuviver
