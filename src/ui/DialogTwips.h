// Dialogs and the palette are laid out in twips; this turns them into Qt's pixels at the
// screen's logical resolution (15 twips a pixel at 96 dpi).
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QComboBox;

namespace zuviver {

int twipsToPixels(double twips);
QSize twipsSize(double width, double height);
QRect twipsRect(double left, double top, double width, double height);

// Places a dialog's control in twips and returns it; without a size it takes the size it needs.
template <class Control>
Control* placeTwips(Control* control, double left, double top, double width = -1,
                    double height = -1) {
  if (width < 0) {
    control->move(twipsToPixels(left), twipsToPixels(top));
    control->adjustSize();
  } else {
    control->setGeometry(twipsRect(left, top, width, height));
  }
  return control;
}

// The "System" face at 13.5 points of the dialogs' captions: a Japanese face whose half-width
// Latin letters keep the captions inside their twips.
QFont systemDialogFont();

// The most characters a text box takes: a figure file holds 65,535 bytes a string, and even a
// string of one-byte characters may be that long. Saving refuses what does not fit in bytes.
inline constexpr int FigureStringChars = 65535;

// The list entry a combo box's text names, -1 for a typed text that names none.
int comboListIndex(const QComboBox& combo);

}  // namespace zuviver
