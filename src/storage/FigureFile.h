// The figure file: a little-endian image of the five tables, the grid settings, the window size
// and three conversion settings. Reading checks the whole image before anything is replaced.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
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

// A character that code page 932 cannot hold and where it stands ("キャプション", "テキスト 2").
struct UnmappableChar {
  char32_t character;
  std::string where;
};

struct FigureImage {
  QByteArray bytes;
  std::vector<UnmappableChar> unmappable;  // written as '?'
  // Strings longer than a field holds (65,535 bytes), named; cut in bytes, so the image must not
  // be saved while any is listed.
  std::vector<std::string> tooLong;
};

// The file image of the model's figure with the given outer window size.
FigureImage encodeFigure(const FigureModel& model, float windowWidth, float windowHeight);

// Parses a whole file image; any fault gives an error and no figure.
Result<LoadedFigure> decodeFigure(QByteArrayView bytes);

// Reads and parses a file; errors name the path. Never creates the file.
Result<LoadedFigure> readFigureFile(const QString& path);

// Replaces the model's tables, counts, grid settings, figure style, width and caption.
void applyLoadedFigure(FigureModel& model, LoadedFigure figure);

}  // namespace zuviver
