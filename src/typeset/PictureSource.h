// The figure's picture as the typesetting chain reads it: what the converter writes without a
// preamble and without the figure environment, in the encoding of the engine that reads it.
#pragma once

#include <string>
#include <vector>

#include "FigureModel.h"
#include "Result.h"
#include "TextMeasure.h"
#include "TypesetChain.h"

namespace zuviver {

// The engine for a document class and encoding (0 Shift_JIS, 1 UTF-8): upLaTeX for its class,
// pLaTeX reading the encoding for any other.
TexEngine engineFor(int16_t documentClass, int16_t encoding);

// The picture's source for engine, with the extent from the elements alone when tight. The model
// is used as it stands and left as it was. Refuses what the converter refuses; the characters
// written as '?' in Shift_JIS are added to unmappable.
Result<std::string> pictureSource(FigureModel& model, const TextMeasure& measure, TexEngine engine,
                                  bool tight, std::vector<char32_t>& unmappable);

}  // namespace zuviver
