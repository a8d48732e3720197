// Whole-file writes that leave the old file alone when they fail.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "FullDisk.h"
#include "SafeFile.h"
#include "SafeWrite.h"

using namespace zuviver;

namespace {

class SafeFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  static QByteArray contents(const QString& path) {
    QFile f(path);
    // Gives a marker when the file cannot be opened, so a missing file never compares equal to
    // expected text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  QTemporaryDir dir;
};

TEST_F(SafeFile, ReplacesLongerFileWhole) {
  const QString path = dir.filePath("a.fig");
  ASSERT_TRUE(writeFileSafely(path, "old contents, longer"));
  ASSERT_TRUE(writeFileSafely(path, "new"));
  // The shorter write leaves no tail of the old bytes.
  EXPECT_EQ(contents(path), "new");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.fig"});  // no stray copy
}

TEST_F(SafeFile, KeepingExistingRefusesAFileThatCameMeanwhile) {
  const QString path = dir.filePath("new.fig");
  SafeFileWriter first(path.toStdString());
  // With keepExisting, the commit must fail if a file has appeared at the path since open.
  first.keepExisting();
  ASSERT_TRUE(first.open());
  first.write("mine");
  // Another program takes the name while the file is written.
  ASSERT_TRUE(writeFileSafely(path, "theirs"));
  const Status committed = first.commit();
  ASSERT_FALSE(committed.ok());
  EXPECT_NE(committed.error().find(path.toStdString()), std::string::npos);
  EXPECT_EQ(contents(path), "theirs");
  // Hidden files are listed too, so a leftover temporary with a leading dot would also fail this
  // check.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.fig"});

  // A second writer with the same setting, where nobody takes the name, commits normally.
  SafeFileWriter second(dir.filePath("other.fig").toStdString());
  second.keepExisting();
  ASSERT_TRUE(second.open());
  second.write("mine");
  ASSERT_TRUE(second.commit());
  EXPECT_EQ(contents(dir.filePath("other.fig")), "mine");
}

TEST_F(SafeFile, MissingFolderFailsNamingPath) {
  const QString path = dir.filePath("no such folder/a.fig");
  const Status written = writeFileSafely(path, "data");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(path.toStdString()), std::string::npos) << written.error();
  // The failed write must not create the missing folder.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
}

TEST_F(SafeFile, FolderAsTargetFailsAndStaysAsItWas) {
  const QString target = dir.filePath("figures");
  ASSERT_TRUE(QDir(dir.path()).mkdir("figures"));
  ASSERT_TRUE(writeFileSafely(target + "/kept.fig", "kept"));
  const Status written = writeFileSafely(target, "data");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(target.toStdString()), std::string::npos) << written.error();
  // The folder is neither replaced nor removed, and the file inside it keeps its contents.
  EXPECT_TRUE(QFileInfo(target).isDir());
  EXPECT_EQ(contents(target + "/kept.fig"), "kept");
}

TEST_F(SafeFile, ReadOnlyFolderFailsAndKeepsOldFile) {
  // Root ignores permission bits, so the write would succeed and the test would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
  const QString path = dir.filePath("a.fig");
  ASSERT_TRUE(writeFileSafely(path, "old"));
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const Status written = writeFileSafely(path, "new");
  // Permissions are restored before any assertion, so an early return cannot leave a folder the
  // temporary directory cannot clean up.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(path.toStdString()), std::string::npos) << written.error();
  EXPECT_EQ(contents(path), "old");
}

// Each step of a write failing in turn: the old file byte for byte as before, no temporary file
// left, and the message naming the cause in the system's words.
struct StepCase {
  const char* name;
  // The step whose calls the fault hook makes fail.
  WriteStep step;
  bool shortFirst;  // the step's first call writes a little, then the disk is full
};

class SafeFileSteps : public SafeFile, public testing::WithParamInterface<StepCase> {
 protected:
  // Clears the global fault hook even when the test fails, so later tests write normally.
  void TearDown() override { setWriteFaults({}); }
};

TEST_P(SafeFileSteps, FailureLeavesTheOldFileAndNoTemporary) {
  const StepCase c = GetParam();
  const QString path = dir.filePath("figure.fig");
  ASSERT_TRUE(writeFileSafely(path, "the old figure"));
  int calls = 0;
  // Only calls for the chosen step are faulted, and calls counts only those. With shortFirst the
  // first such call gets a short result, and every later one fails with ENOSPC.
  setWriteFaults([&](WriteStep step) {
    if (step != c.step) return StepFault{};
    if (c.shortFirst && calls++ == 0) return StepFault{0, 1000};
    return StepFault{ENOSPC};
  });

  // More than the buffer holds, then a tail: the data is written both while it comes and when
  // the file is committed.
  SafeFileWriter writer(path.toStdString());
  Status result = writer.open();
  // When the Open step is faulted, open itself fails and the writes are skipped. The checks below
  // hold either way.
  if (result) {
    writer.write(std::string(100000, 'x'));
    writer.write(std::string(30000, 't'));
    result = writer.commit();
  }
  ASSERT_FALSE(result) << c.name;
  EXPECT_NE(result.error().find(path.toStdString()), std::string::npos) << result.error();
  // The message must hold the system's own text for ENOSPC as well as the program's Japanese
  // wording for a full disk.
  EXPECT_NE(result.error().find(std::strerror(ENOSPC)), std::string::npos) << result.error();
  EXPECT_NE(result.error().find("ディスクに空きがありません"), std::string::npos) << result.error();
  EXPECT_EQ(contents(path), "the old figure") << c.name;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"figure.fig"});
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SafeFileSteps,
                         testing::Values(StepCase{"open", WriteStep::Open, false},
                                         StepCase{"write", WriteStep::Write, false},
                                         StepCase{"short write", WriteStep::Write, true},
                                         StepCase{"flush", WriteStep::Flush, false},
                                         StepCase{"short flush", WriteStep::Flush, true},
                                         StepCase{"sync", WriteStep::Sync, false},
                                         StepCase{"close", WriteStep::Close, false},
                                         StepCase{"rename", WriteStep::Rename, false}),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in parameter names,
                           // so spaces become underscores.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(SafeFile, ShortWritesThatGoOnWriteEverything) {
  const QString path = dir.filePath("figure.fig");
  // Every step of this write reports a short result of 777. The writer must keep going until all
  // 200,003 bytes are in the file.
  setWriteFaults([](WriteStep) { return StepFault{0, 777}; });
  const QByteArray bytes(200000, 'y');
  const Status written = writeFileSafely(path, bytes + "end");
  setWriteFaults({});
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(contents(path), bytes + "end");
}

TEST_F(SafeFile, NameAtTheFileSystemLimitIsSavedOverItself) {
  // One byte under the 255-byte name limit of common Linux file systems. The second save, over an
  // existing file, must still succeed.
  const QString path = dir.filePath(QString(250, u'n') + ".fig");  // 254 bytes
  ASSERT_TRUE(writeFileSafely(path, "first"));
  const Status again = writeFileSafely(path, "second");
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(contents(path), "second");
}

TEST_F(SafeFile, KeepsPermissionsAndFollowsLinks) {
  const QString path = dir.filePath("figure.fig");
  ASSERT_TRUE(writeFileSafely(path, "old"));
  // A mode unlikely to arise by default, so a replaced file that lost it would show.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  const QString link = dir.filePath("link.fig");
  ASSERT_TRUE(QFile::link(path, link));
  // Writing through the link must change the file it points to and leave the link a link.
  ASSERT_TRUE(writeFileSafely(link, "new"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(contents(path), "new");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SafeFile, APipeIsNotReplaced) {
  const QString path = dir.filePath("pipe.fig");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  // A named pipe is refused as not a regular file.
  const Status written = writeFileSafely(path, "data");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("通常のファイルではありません"), std::string::npos);
  struct stat info {};
  // lstat looks at the entry itself, which must still be the pipe.
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(SafeFile, FullDiskKeepsTheOldFile) {
  const FullDisk disk;
  // Skips where FullDisk is not available, giving its reason.
  if (!disk.available()) GTEST_SKIP() << disk.why();
  const QString path = QString::fromStdString(disk.file("figure.fig"));
  ASSERT_TRUE(writeFileSafely(path, "the old figure"));
  disk.fill();
  // A small and a larger payload, both of which must fail on the filled volume.
  for (const qsizetype size : {qsizetype(100), qsizetype(20000)}) {
    const Status written = writeFileSafely(path, QByteArray(size, 'z'));
    ASSERT_FALSE(written) << size;
    EXPECT_NE(written.error().find(std::strerror(ENOSPC)), std::string::npos) << written.error();
    EXPECT_EQ(contents(path), "the old figure");
    // Only the figure and the filler file remain, so no temporary is left after either failure.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"figure.fig", "filler"}));
  }
}

}  // namespace
