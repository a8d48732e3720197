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
  return QLineEdit::height() * surface_->twipsPerPixelY();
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
  // Rounded to the nearest pixel; wild values stay on a pixel the window system can take.
  auto pixels = [](double twips, double perPixel) {
    return static_cast<int>(std::clamp(std::round(twips / perPixel), -1e6, 1e6));
  };
  const double tx = surface_->twipsPerPixelX(), ty = surface_->twipsPerPixelY();
  setGeometry(pixels(left_, tx), pixels(top_, ty), std::max(1, pixels(width_, tx)),
              QLineEdit::height());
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
