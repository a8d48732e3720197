// Holding a stored window size to the screen, and the window's outer size.
#include "WindowSize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace zuviver {

double heldWindowSide(double stored, double start, double least, double available) {
  const double room = available > 0 ? available : start;
  if (!std::isfinite(stored) || !(stored > 0)) return std::min(start, room);
  return std::clamp(stored, std::min(least, room), room);
}

OuterSize& OuterSize::of(QWidget& window) {
  if (auto* kept = window.findChild<OuterSize*>(QString(), Qt::FindDirectChildrenOnly))
    return *kept;
  return *new OuterSize(window);
}

OuterSize::OuterSize(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
  watchNativeWindow();
}

void OuterSize::watchNativeWindow() {
  // Its exposure tells when the window is on screen, framed.
  if (QWindow* handle = window_.windowHandle()) handle->installEventFilter(this);
}

std::optional<QMargins> OuterSize::frameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || !window.isVisible()) return std::nullopt;
  const QMargins margins = handle->frameMargins();
  // A window manager that draws no frame leaves the margins null once the window is on screen.
  if (margins.isNull() && !handle->isExposed()) return std::nullopt;
  return margins;
}

QSize OuterSize::sizeOf(const QWidget& window) {
  const std::optional<QMargins> margins = frameOf(window);
  const QSize outer = margins ? window.size().grownBy(*margins) : window.frameGeometry().size();
  const auto* kept = window.findChild<const OuterSize*>(QString(), Qt::FindDirectChildrenOnly);
  if (!kept) return outer;
  return QSize(kept->width_.value_or(outer.width()), kept->height_.value_or(outer.height()));
}

void OuterSize::setWidth(int pixels) {
  width_ = pixels;
  apply();
}

void OuterSize::setHeight(int pixels) {
  height_ = pixels;
  apply();
}

void OuterSize::apply() {
  if (!width_ && !height_) return;
  const std::optional<QMargins> margins = frameOf(window_);
  // Unframed, the window gets the whole size for now, and its frame is taken off it later.
  const QMargins m = margins.value_or(QMargins());
  const int width = width_ ? std::max(1, *width_ - m.left() - m.right()) : window_.width();
  const int height = height_ ? std::max(1, *height_ - m.top() - m.bottom()) : window_.height();
  if (margins) width_.reset(), height_.reset();
  window_.resize(width, height);
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched == &window_) watchNativeWindow();
      apply();
      break;
    case QEvent::Move:  // the window manager has placed the window in its frame
    case QEvent::Expose:
      apply();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zuviver
