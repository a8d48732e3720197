// Label font registration and measurement.
#include "LabelFont.h"

#include <cmath>

namespace zuviver {

namespace {
constexpr double TwipsPerReferencePixel = 15;  // at 96 dpi
constexpr int ReferenceDotsPerMeter = 3780;    // 96 dpi

// A one-pixel image set to 3780 dots per metre (96 dpi) acts as the paint device, so the metrics
// come out at that resolution whatever screen the program runs on.
QImage referenceDevice() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.setDotsPerMeterX(ReferenceDotsPerMeter);
  image.setDotsPerMeterY(ReferenceDotsPerMeter);
  return image;
}
}  // namespace

void registerLabelFont() {
  const QString name = QString::fromUtf8(LabelFontFamily);
  // Qt tries these faces, in this order, for the program's font name.
  QFont::insertSubstitutions(name, {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                                    QStringLiteral("Noto Serif CJK JP")});
}

QFont labelFont() {
  QFont font(QString::fromUtf8(LabelFontFamily));
  font.setPointSizeF(LabelFontPoints);
  return font;
}

LabelTextMeasure::LabelTextMeasure()
    : device_(referenceDevice()), metrics_(labelFont(), &device_) {}

double LabelTextMeasure::TextWidth(const std::string& text) const {
  const double pixels = metrics_.horizontalAdvance(QString::fromStdString(text));
  // Whole pixels are rounded up before scaling: an advance of 40.3 pixels counts as 41, which is
  // 615 twips.
  return std::ceil(pixels) * TwipsPerReferencePixel;
}

// The text is ignored: every string gets one line height in the label font.
double LabelTextMeasure::TextHeight(const std::string&) const {
  return std::ceil(metrics_.height()) * TwipsPerReferencePixel;
}

}  // namespace zuviver
