// The working-folder file: one code page 932 line, "empty", and the configuration folder fallback.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Cp932.h"
#include "FigureModel.h"
#include "WorkDir.h"

namespace zuviver {
namespace {

// Builds the exact bytes the working-folder file holds for one folder: the path in code page 932
// and a CRLF line end. Tests use it to seed files and to compare written files byte for byte.
QByteArray line(const QString& folder) {
  return encodeCp932(folder.toStdString()).bytes + "\r\n";
}

// Each test gets a fresh temporary root holding a "program" folder and a "図形/fig" folder.
class WorkDirFile : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("program"));
    ASSERT_TRUE(QDir(root.path()).mkpath("図形/fig"));
    // The config folder is left uncreated, so a test can check whether a write made it.
    places = {root.filePath("program"), root.filePath("config")};
  }
  // Makes the parent folders first, so a file can be put straight into the uncreated config
  // folder.
  static void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Returns "<missing>" rather than empty bytes, so a missing file never equals an expected empty
  // content.
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // Reads into a fresh model the way start-up would, so no WorkDir value from earlier in the test
  // leaks into the result.
  std::string readBack() {
    FigureModel model;
    ReadWorkDir(model, WorkDirFileName, places);
    return model.WorkDir;
  }
  // A folder that cannot be made: it would lie under a regular file (root can write anywhere).
  QString unmakeable(const QString& name) {
    put(root.filePath("plain"), "x");
    // For example "program" gives root/plain/program, which neither mkpath nor open can create.
    return root.filePath("plain/" + name);
  }

  QTemporaryDir root;
  WorkDirPlaces places;
};

// Only a readable, existing, absolute folder on the first line is taken. "empty", a missing or
// empty file, and a vanished or relative folder all fall back to the program folder.
TEST_F(WorkDirFile, ReadTakesFirstLineOrFallsBackToProgramFolder) {
  const QString figs = root.filePath("図形/fig");
  const struct {
    const char* what;
    std::optional<QByteArray> file;
    QString expected;
  } cases[] = {
      {"remembered folder, code page 932", line(figs), figs},
      {"no line end", encodeCp932(figs.toStdString()).bytes, figs},
      {"only the first line counts", line(figs) + line(root.path()), figs},
      {"empty", QByteArray("empty\r\n"), places.programDir},
      {"no file", std::nullopt, places.programDir},
      {"vanished folder", line(root.filePath("gone")), places.programDir},
      {"relative folder", QByteArray("図形\r\n"), places.programDir},
      {"empty file", QByteArray(), places.programDir},
  };
  for (const auto& c : cases) {
    // Removed before each case, so a case without a file does not read the previous case's bytes.
    QFile::remove(QDir(places.programDir).filePath(WorkDirFileName));
    if (c.file) put(QDir(places.programDir).filePath(WorkDirFileName), *c.file);
    EXPECT_EQ(readBack(), c.expected.toStdString()) << c.what;
  }
}

// The old, longer two-line content must be truncated away, leaving exactly one line in the
// writable program folder.
TEST_F(WorkDirFile, WriteReplacesFileWithOneCp932Line) {
  const QString file = QDir(places.programDir).filePath(WorkDirFileName);
  put(file, "a much longer line that was there before\r\nand a second one\r\n");
  FigureModel model;
  model.WorkDir = root.filePath("図形").toStdString();

  EXPECT_EQ(WriteWorkDir(model, WorkDirFileName, places), file);
  EXPECT_EQ(contents(file), line(root.filePath("図形")));
  EXPECT_TRUE(contents(file).contains("\x90\x7d\x8c\x60"));  // 図形 in code page 932
  EXPECT_FALSE(QFileInfo::exists(places.configDir));
  EXPECT_EQ(readBack(), model.WorkDir);
}

TEST_F(WorkDirFile, UnwritableProgramFolderMovesFileToConfigFolder) {
  places.programDir = unmakeable("program");
  FigureModel model;
  model.WorkDir = root.filePath("図形").toStdString();

  const QString written = WriteWorkDir(model, WorkDirFileName, places);
  EXPECT_EQ(written, QDir(places.configDir).filePath(WorkDirFileName));
  EXPECT_EQ(contents(written), line(root.filePath("図形")));
  EXPECT_EQ(readBack(), model.WorkDir);
}

// The config folder's file wins the read. A later write goes there again, even though the program
// folder is writable, so it stays the one read first.
TEST_F(WorkDirFile, ConfigFolderIsReadFirstAndKeepsTheFile) {
  put(QDir(places.programDir).filePath(WorkDirFileName), line(root.filePath("図形")));
  put(QDir(places.configDir).filePath(WorkDirFileName), line(root.filePath("図形/fig")));
  EXPECT_EQ(readBack(), root.filePath("図形/fig").toStdString());

  // The program's folder can be written, but the newer choice must win at the next start.
  FigureModel model;
  model.WorkDir = root.path().toStdString();
  EXPECT_EQ(WriteWorkDir(model, WorkDirFileName, places),
            QDir(places.configDir).filePath(WorkDirFileName));
  EXPECT_EQ(readBack(), root.path().toStdString());
}

TEST_F(WorkDirFile, ProgramInASystemFolderWritesOnlyToConfigFolder) {
  // Root could write beside an installed program in /usr/bin; the file must not land there.
  places.programDirIsOwn = false;
  FigureModel model;
  model.WorkDir = root.filePath("図形").toStdString();

  EXPECT_EQ(WriteWorkDir(model, WorkDirFileName, places),
            QDir(places.configDir).filePath(WorkDirFileName));
  EXPECT_FALSE(QFileInfo::exists(QDir(places.programDir).filePath(WorkDirFileName)));
  EXPECT_EQ(readBack(), model.WorkDir);
}

TEST_F(WorkDirFile, OnlyAFolderOfTheUsersOwnOutsideTheSystemsFoldersIsTheProgramsOwn) {
  const QString build = root.filePath("program");
  // The owner of a folder the test just made; me + 1 then stands for any other user.
  const uint me = QFileInfo(build).ownerId();
  ASSERT_TRUE(QFile::link(build, root.filePath("link")));
  put(root.filePath("plain"), "x");
  const uint rootUser = 0;
  const struct {
    const char* what;
    QString dir;
    uint uid;
    bool own;
  } cases[] = {
      {"build folder", build, me, true},
      {"through a link", root.filePath("link"), me, true},
      {"someone else's", build, me + 1, false},
      {"missing", root.filePath("gone"), me, false},
      {"a file", root.filePath("plain"), me, false},
      {"/usr/bin, even for root", "/usr/bin", rootUser, false},
      {"/usr/local/bin", "/usr/local/bin", rootUser, false},
      {"/bin", "/bin", rootUser, false},
      {"/", "/", rootUser, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isUsersOwnFolder(c.dir, c.uid), c.own) << c.what;
}

// With both places uncreatable, the write returns an empty path without failing, and the read
// falls back to the program folder's path.
TEST_F(WorkDirFile, NowhereToWriteIsQuiet) {
  places = {unmakeable("program"), unmakeable("config")};
  FigureModel model;
  model.WorkDir = root.path().toStdString();
  EXPECT_EQ(WriteWorkDir(model, WorkDirFileName, places), QString());
  EXPECT_EQ(readBack(), places.programDir.toStdString());
}

TEST_F(WorkDirFile, APipeOrAFolderInTheFilesPlaceIsPassedOver) {
  // Reading a pipe would wait for a writer that never comes: start-up must not.
  const QString file = root.filePath("program/" + QString::fromUtf8(WorkDirFileName));
  ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
  // Compared as QDir rather than as strings, so different spellings of the same folder still
  // match.
  EXPECT_EQ(QDir(QString::fromStdString(readBack())), QDir(places.programDir));
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QDir().mkpath(file));
  EXPECT_EQ(QDir(QString::fromStdString(readBack())), QDir(places.programDir));
}

// The cut is at the first dot: "a.b.fig" gives "a", a name without a dot stays whole, and ".fig"
// gives "".
TEST(StripExtension, KeepsWhatStandsBeforeTheFirstDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.b.fig", "a"}, {"fig1.fig", "fig1"}, {"x", "x"}, {"", ""}, {".fig", ""}};
  for (const auto& [name, stripped] : cases) EXPECT_EQ(StripExtension(name), stripped) << name;
}

}  // namespace
}  // namespace zuviver
