// The size of an element as the caption shows it, in twips and in millimetres on paper.
#pragma once

#include <QString>

#include "ElementState.h"

namespace zuviver {

// Millimetres on paper per twip at the figure's present width: FigureWidthMm over the width of
// the figure's extent; 0 when the figure has no width to scale.
double paperMmPerTwip(const FigureModel& model);

// "直線: 幅 1500 × 高さ 750, 長さ 1500 twip (26.46 × 13.23, 26.46 mm)": a line's or
// vector's extent and TeX length, a circle's diameter, a box's width and height. The millimetres
// are left out when mmPerTwip is 0. Empty for a text.
QString elementSizeText(const ElementState& element, double mmPerTwip);

// "3個の要素: 幅 1500 × 高さ 750 twip (26.46 × 13.23 mm)": the frame round count elements.
QString groupSizeText(int count, double width, double height, double mmPerTwip);

}  // namespace zuviver
