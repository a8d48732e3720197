// The pictures of the palette's seven tool buttons, drawn in code.
#pragma once

#include <QColor>
#include <QPixmap>

namespace zuviver {

// Picture of button index (0 select, 1 line, 2 vector, 3 circle, 4 disc, 5 text, 6 box),
// side pixels square, on the given background.
QPixmap toolIcon(int index, int side, const QColor& background);

}  // namespace zuviver
