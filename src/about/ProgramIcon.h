// The program's icon: a sheet with a grid, a line, an arrow and a circle, drawn in code.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zuviver {

// The icon painted at size x size pixels (small sizes leave the grid out). Needs a Qt GUI
// application.
QPixmap programIconPixmap(int size);

// The icon at the usual sizes from 16 to 256 pixels. Needs a Qt GUI application.
QIcon programIcon();

}  // namespace zuviver
