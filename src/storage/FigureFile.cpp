// Writing figure-file images, and reading figure files named as Qt names them.
#include "FigureFile.h"

#include <QFile>

namespace zuviver {

FigureImage encodeFigure(const FigureModel& m, float windowWidth, float windowHeight) {
  FigureBytes made = encodeFigureBytes(m, windowWidth, windowHeight);
  return {QByteArray(made.bytes.data(), static_cast<qsizetype>(made.bytes.size())),
          std::move(made.unmappable), std::move(made.tooLong)};
}

Result<LoadedFigure> decodeFigure(QByteArrayView bytes) {
  return decodeFigureBytes(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
}

Result<LoadedFigure> readFigureFile(const QString& path) {
  return readFigureAt(QFile::encodeName(path).toStdString(), path.toStdString());
}

}  // namespace zuviver
