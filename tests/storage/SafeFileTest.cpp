// Whole-file writes that leave the old file alone when they fail.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "SafeFile.h"

using namespace zuviver;

namespace {

class SafeFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  static QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  QTemporaryDir dir;
};

TEST_F(SafeFile, ReplacesLongerFileWhole) {
  const QString path = dir.filePath("a.fig");
  ASSERT_TRUE(writeFileSafely(path, "old contents, longer"));
  ASSERT_TRUE(writeFileSafely(path, "new"));
  EXPECT_EQ(contents(path), "new");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.fig"});  // no stray copy
}

TEST_F(SafeFile, MissingFolderFailsNamingPath) {
  const QString path = dir.filePath("no such folder/a.fig");
  const Status written = writeFileSafely(path, "data");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(path.toStdString()), std::string::npos) << written.error();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
}

TEST_F(SafeFile, FolderAsTargetFailsAndStaysAsItWas) {
  const QString target = dir.filePath("figures");
  ASSERT_TRUE(QDir(dir.path()).mkdir("figures"));
  ASSERT_TRUE(writeFileSafely(target + "/kept.fig", "kept"));
  const Status written = writeFileSafely(target, "data");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(target.toStdString()), std::string::npos) << written.error();
  EXPECT_TRUE(QFileInfo(target).isDir());
  EXPECT_EQ(contents(target + "/kept.fig"), "kept");
}

TEST_F(SafeFile, ReadOnlyFolderFailsAndKeepsOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
  const QString path = dir.filePath("a.fig");
  ASSERT_TRUE(writeFileSafely(path, "old"));
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const Status written = writeFileSafely(path, "new");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(path.toStdString()), std::string::npos) << written.error();
  EXPECT_EQ(contents(path), "old");
}

}  // namespace
