// Reading a figure back from the TeX source the conversion writes, and from such a source edited by
// hand: the inverse of MakeTexSource. Free of Qt, for the command-line converter and the editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FigureRead.h"
#include "Result.h"
#include "TextMeasure.h"

namespace zuviver {

// A line of the source that the reader did not take: its number (from 1) and its text.
struct SkippedLine {
  int number = 0;
  std::string text;  // UTF-8
};

struct TexReading {
  // The figure, with the grid settings and the window size of a new figure, which the source does
  // not hold.
  LoadedFigure figure;
  // Lines that hold something and were passed over, in order.
  std::vector<SkippedLine> skipped;
  bool utf8 = false;   // the source was UTF-8 (or plain ASCII); Shift_JIS otherwise
  bool tight = false;  // its extent came from the elements alone, as --tight writes it
};

// The settings a figure gets when the source does not say: the grid and the window of a new one.
FigHeader newFigureHeader();

// Reads the figure out of a source's bytes: UTF-8 when they are valid UTF-8, code page 932
// otherwise. Texts are sized as labels size themselves, by measure. A source without a picture
// environment, with two, or with one that does not end is refused, as is one with more elements
// of a kind than a figure holds.
Result<TexReading> readTexSource(std::string_view bytes, const TextMeasure& measure);

// Reads the file at path (in the file system's own bytes) and then its figure; errors begin with
// name. Refuses at once what is no regular file or too large to be a figure's source.
Result<TexReading> readTexFileAt(const std::string& path, const std::string& name,
                                 const TextMeasure& measure);

// A skipped line's text as it is shown to the user: control characters as ^X, so that a line can
// never steer a terminal, and a very long line cut with "...".
std::string printableLine(std::string_view text);

}  // namespace zuviver
