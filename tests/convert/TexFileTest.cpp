#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TexFile.h"

using namespace zuviver;

namespace {
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(WriteTexFile, WritesCodePage932LinesEndingInCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("figure.tex");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(500, 'x'));  // a longer old file leaves nothing behind
  }
  const std::vector<std::string> lines = {"%", "%   十字の表", "\\end{picture}"};
  ASSERT_TRUE(WriteTexFile(path, lines).ok());
  EXPECT_EQ(readAll(path), QByteArray("%\r\n%   \x8f\x5c\x8e\x9a\x82\xcc\x95\x5c\r\n"
                                      "\\end{picture}\r\n"));
}

TEST(TexFileImage, ListsCharactersWithoutACodePage932Form) {
  const Cp932Bytes image = texFileImage({"a😀b", "c"});
  EXPECT_EQ(image.bytes, QByteArray("a?b\r\nc\r\n"));
  ASSERT_EQ(image.unmappable.size(), 1u);
  EXPECT_EQ(image.unmappable[0], U'😀');
}

TEST(WriteTexFile, FailureNamesThePathAndCreatesNothing) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("no/such/folder/figure.tex");
  const Status status = WriteTexFile(missing, {"%"});
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(missing.toStdString()), std::string::npos);
  EXPECT_FALSE(QFile::exists(missing));

  // A folder in the way fails even for a user who may write anywhere.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.tex"));
  EXPECT_FALSE(WriteTexFile(dir.filePath("taken.tex"), {"%"}).ok());
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.tex")).isDir());
}
