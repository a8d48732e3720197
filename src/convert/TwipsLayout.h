// The conversion windows are laid out in twips; this turns them into pixels at the screen's
// logical resolution (15 twips a pixel at 96 dpi).
#pragma once

#include <QRect>
#include <QSize>

namespace zuviver {

int pixelsFromTwips(double twips);
QSize sizeFromTwips(double width, double height);
QRect rectFromTwips(double left, double top, double width, double height);

}  // namespace zuviver
