// The label font of texts and box texts, and measuring strings in it.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include "TextMeasure.h"

namespace zuviver {

// The font's name as the program knows it; the system stands IPAMincho in for it.
inline constexpr const char* LabelFontFamily = "ＭＳ 明朝";
inline constexpr double LabelFontPoints = 9.75;

// Makes the label font's name resolve to an installed Mincho face. Needs a Qt GUI application.
void registerLabelFont();

// The label font at its size; registerLabelFont must have run.
QFont labelFont();

// Measures in the label font at a fixed 96 dpi (15 twips a pixel), whole pixels rounded up, so
// that the editor and the command-line converter give the same widths on any screen.
class LabelTextMeasure final : public TextMeasure {
 public:
  LabelTextMeasure();
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;

 private:
  QImage device_;
  QFontMetricsF metrics_;
};

}  // namespace zuviver
