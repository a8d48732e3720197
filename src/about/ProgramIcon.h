// The program's icon: a sheet with a grid, a line, an arrow and a circle, drawn in code.
#pragma once

#include <QIcon>

namespace zuviver {

// The icon at the usual sizes from 16 to 256 pixels. Needs a Qt GUI application.
QIcon programIcon();

}  // namespace zuviver
