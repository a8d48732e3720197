// The figure file for the editor: writing its image, and reading it with Qt's names and bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
#include <vector>

#include "FigureRead.h"
#include "FigureWrite.h"

namespace zuviver {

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

}  // namespace zuviver
