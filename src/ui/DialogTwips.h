// Dialogs and the palette are laid out in twips; this turns them into Qt's pixels at the
// screen's logical resolution (15 twips a pixel at 96 dpi).
#pragma once

#include <QRect>
#include <QSize>

namespace zuviver {

int twipsToPixels(double twips);
QSize twipsSize(double width, double height);
QRect twipsRect(double left, double top, double width, double height);

}  // namespace zuviver
