// The main window's outer size: held to the screen when a figure file brings one, and kept as
// asked for while the window manager has not yet drawn the window's frame.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <optional>

class QWidget;

namespace zuviver {

// The main window's outer size at start, twips.
inline constexpr double StartWindowWidth = 7380;
inline constexpr double StartWindowHeight = 4260;
// The least outer size a figure opens at, twips: room for the menus and some canvas.
inline constexpr double LeastWindowWidth = 3000;
inline constexpr double LeastWindowHeight = 2250;

// One side of the window, twips: the stored size when it fits in available; held inside available
// (never below least, unless the screen itself is smaller) when it does not; start when the stored
// size is no positive finite number.
double heldWindowSide(double stored, double start, double least, double available);

// The outer size of a top-level window, frame included, in pixels, measured and set in one
// measure. Until the window manager has framed the window (before it is shown, or shown and not
// yet mapped), its frame is not known: a size set then is held, reported as the outer size, and
// given to the window again, less the frame, as soon as the frame is known. Without this, the
// window would open larger by its frame than the size it was given, and a figure saved and opened
// again would grow by a frame's width each time.
class OuterSize : public QObject {
  Q_OBJECT

 public:
  // The one kept for window, made on first use; a child of the window.
  static OuterSize& of(QWidget& window);
  // The outer size of window: the size asked for while it is held, else the window's size with
  // its frame.
  static QSize sizeOf(const QWidget& window);

  void setWidth(int pixels);
  void setHeight(int pixels);

  // The window manager's frame around window, or nothing while it is not known.
  static std::optional<QMargins> frameOf(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OuterSize(QWidget& window);
  void watchNativeWindow();
  void apply();

  QWidget& window_;
  std::optional<int> width_, height_;  // asked for, frame not yet known
};

}  // namespace zuviver
