// Turning the figure into the lines of a LaTeX picture environment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FigureModel.h"
#include "Result.h"
#include "TextMeasure.h"

namespace zuviver {

// Document classes the conversion writes.
namespace TexClass {
inline constexpr int16_t None = 0, Latex2e = 1, Latex209 = 2, Uplatex = 3;
}

// Whether the figure's TeX source is written in UTF-8: when chosen, and always for upLaTeX;
// otherwise in Shift_JIS (code page 932).
inline bool texInUtf8(const FigureModel& model) {
  return model.TexEncoding == 1 || model.DocumentClass == TexClass::Uplatex;
}

// The figure's extent in canvas twips, starting from 999 / -1 (from the elements alone when
// TexTight) and rounded to 32-bit floats at every step.
void FigureExtent(const FigureModel& model, double& x_max, double& x_min, double& y_max,
                  double& y_min);

// The figure's extent and its \unitlength: FigureWidthMm over the extent's width, in mm.
struct FigureScale {
  double x_max, x_min, y_max, y_min;
  double unitMm;
};

// The widest figure the conversion dialog takes, in mm: ten metres of paper.
inline constexpr double MaxFigureWidthMm = 10000;

// Whether a figure width is one the conversion dialog takes: a positive number of millimetres up
// to MaxFigureWidthMm.
inline bool usableFigureWidth(double mm) {
  return mm > 0 && mm <= MaxFigureWidthMm;
}

// The figure's scale; nullopt when its extent has no width to scale.
std::optional<FigureScale> figureScale(const FigureModel& model);

// Replaces TexLines with the TeX source of the figure. Refuses, changing nothing, when the figure
// is empty or its extent has no width to scale.
Status MakeTexSource(FigureModel& model, const TextMeasure& measure);

// Makes the bytes texFileImage gives for the lines MakeTexSource makes, in the figure's encoding,
// straight from the figure and without TexLines, and hands them to write in pieces of whole
// lines, some 64 KiB each; the characters written as '?' in Shift_JIS are added to unmappable.
// Refuses what MakeTexSource refuses, before anything is handed over.
Status MakeTexFile(const FigureModel& model, const TextMeasure& measure,
                   const std::function<void(std::string_view)>& write,
                   std::vector<char32_t>& unmappable);

// The \put line the conversion writes for element index of a kind (a box's without its comment
// line), at the figure's present \unitlength. Empty when there is no such element or the figure
// cannot be converted.
std::string ElementTexLine(const FigureModel& model, int16_t kind, int index,
                           const TextMeasure& measure);

// The \put lines of several elements, each (kind, index), one per line in the order the
// conversion writes them (by kind, then index), each ending in a line feed. Empty when the
// figure cannot be converted; elements that do not exist are left out.
std::string ElementTexLines(const FigureModel& model,
                            std::vector<std::pair<int16_t, int>> elements,
                            const TextMeasure& measure);

}  // namespace zuviver
