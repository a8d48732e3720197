// Twips to pixels for dialog layout.
#include "DialogTwips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zuviver {

// Twips are 1/1440 inch: at 96 dpi, 1500 twips give 1500 * 96 / 1440 = 100 pixels, rounded to the
// nearest pixel.
int twipsToPixels(double twips) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the conversion assumes 96 dpi.
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QSize twipsSize(double width, double height) {
  return QSize(twipsToPixels(width), twipsToPixels(height));
}

QRect twipsRect(double left, double top, double width, double height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
               twipsToPixels(height));
}

QFont systemDialogFont() {
  static const QString family = QStringLiteral("System");
  // Qt falls back to these faces, in order, where no face named System is installed.
  QFont::insertSubstitutions(family,
                             {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                              QStringLiteral("IPAMincho")});
  QFont font(family);
  font.setPointSizeF(13.5);
  return font;
}

int comboListIndex(const QComboBox& combo) {
  // Only a whole, case-sensitive match counts, so text differing in case gives -1; with duplicate
  // entries the first one's index is returned.
  return combo.findText(combo.currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

}  // namespace zuviver
