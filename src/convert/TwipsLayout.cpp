// Twips to pixels for the conversion windows.
#include "TwipsLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zuviver {

int pixelsFromTwips(double twips) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, the logical 96 dpi is assumed instead.
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  // An inch is 1440 twips, rounded to the nearest pixel: 1635 twips at 96 dpi gives 109 pixels.
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QSize sizeFromTwips(double width, double height) {
  return QSize(pixelsFromTwips(width), pixelsFromTwips(height));
}

QRect rectFromTwips(double left, double top, double width, double height) {
  // Position and size are rounded apart, so the right edge need not equal the rounded left plus
  // width.
  return QRect(QPoint(pixelsFromTwips(left), pixelsFromTwips(top)), sizeFromTwips(width, height));
}

}  // namespace zuviver
