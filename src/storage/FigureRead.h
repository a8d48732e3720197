// Reading the figure file: a little-endian image of the five tables, the grid settings, the window
// size and three conversion settings. Free of Qt, for the command-line converter; the whole image
// is checked before anything is replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FigureModel.h"
#include "Result.h"

namespace zuviver {

struct FigCounts {
  int16_t LineCount = 0;
  int16_t CircleCount = 0;
  int16_t VectorCount = 0;
  int16_t TextCount = 0;
  int16_t BoxCount = 0;
};

struct FigHeader {
  float GridSpacing = 0;
  int16_t GridStyle = 0;
  int16_t GridSnap = 0;
  int16_t GridVisible = 0;
  float WindowWidth = 0;  // outer size of the main window, twips
  float WindowHeight = 0;
  int16_t FigureStyle = 0;
  float FigureWidthMm = 0;
  std::string Caption;
};

// A figure as read from a file: each table holds slots 0..count, slot 0 zeroed.
struct LoadedFigure {
  FigHeader header;
  std::vector<LineRec> Lines{1};
  std::vector<VectorRec> Vectors{1};
  std::vector<CircleRec> Circles{1};
  std::vector<TextRec> Texts{1};
  std::vector<BoxRec> Boxes{1};
};

// The sizes of the file's parts, in bytes.
namespace figfile {
constexpr size_t LineRecordSize = 38;
constexpr size_t CircleRecordSize = 14;
constexpr size_t MinTextRecordSize = 22;  // four floats, two empty strings, one code
constexpr size_t MinBoxRecordSize = 24;   // four floats, two empty strings, two codes
constexpr size_t CountsSize = 10;
constexpr size_t MinHeaderSize = 26;
// A file is read a window of this many bytes at a time, never whole: room for the longest string
// and then some, so that a refill reads a good deal at once.
constexpr size_t ReadWindowBytes = size_t(192) << 10;

// "テキスト 2": how messages name an element's record.
inline std::string numbered(const char* kind, int index) {
  return kind + (" " + std::to_string(index));
}
}  // namespace figfile

// Parses a whole file image; any fault gives an error and no figure.
Result<LoadedFigure> decodeFigureBytes(std::string_view bytes);

// Reads and parses the file at path (in the file system's own bytes); errors begin with name.
// Never creates the file, and refuses at once what is no regular file or too large to be a figure.
Result<LoadedFigure> readFigureAt(const std::string& path, const std::string& name);

// Replaces the model's tables, counts, grid settings, figure style, width and caption.
void applyLoadedFigure(FigureModel& model, LoadedFigure figure);

}  // namespace zuviver
