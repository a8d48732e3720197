// Files as tests read them back, and the TeX source the editor writes for a figure file.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "FigureFile.h"
#include "LabelFont.h"
#include "TexFile.h"
#include "TexSource.h"

namespace zuviver {

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the editor's conversion writes, in code page 932, for the figure stored at figPath.
inline QByteArray expectedTex(const QString& figPath, int16_t documentClass = 1) {
  Result<LoadedFigure> loaded = readFigureFile(figPath);
  EXPECT_TRUE(loaded.ok());
  FigureModel m;
  applyLoadedFigure(m, std::move(loaded).value());
  m.DocumentClass = documentClass;
  EXPECT_TRUE(MakeTexSource(m, LabelTextMeasure()).ok());
  return texFileImage(m.TexLines).bytes;
}

}  // namespace zuviver
