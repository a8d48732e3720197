// The program as a user installs it: `cmake --install` into a prefix of its own, the installed
// programs started from another folder with next to nothing in their environment, the desktop's
// files checked by the desktop's own validators, and the Debian package made by CPack.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "FigureFile.h"
#include "LabelFont.h"
#include "SafeFile.h"
#include "TestFiles.h"
#include "TexFile.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

struct Outcome {
  int exitCode;
  QByteArray out, err;
};

Outcome run(const QString& program, const QStringList& args, const QString& workDir = {},
            int timeoutMs = 300000) {
  QProcess p;
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.start(program, args);
  const bool finished = p.waitForFinished(timeoutMs);
  EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
  return {finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardOutput(), p.readAllStandardError()};
}

// A figure with texts, so that the converter needs its label module, and a caption.
void writeFigureWithTexts(const QString& path) {
  FigureModel m;
  m.FigureStyle = 1;
  m.FigureWidthMm = 60;
  m.Caption = "設置の確認";
  LineRec line;
  line.X1 = 500, line.Y1 = 2500, line.X2 = 3500, line.Y2 = 1000;
  line.Run = 2, line.Rise = 1, line.Length = 3000;
  m.Lines.push_back(line);
  m.LineCount = 1;
  for (const char* words : {"能力", "installed text"}) {
    TextRec text;
    text.X = 1200, text.Y = 700 + 600 * m.TextCount, text.Text = words;
    m.Texts.push_back(text);
    ++m.TextCount;
  }
  ASSERT_TRUE(writeFileSafely(path, encodeFigure(m, 7380, 4260).bytes).ok());
}

// Every file under a folder, by its path relative to it.
QSet<QString> filesUnder(const QString& root) {
  QSet<QString> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(root).relativeFilePath(it.next()));
  return files;
}

// The one file of its kind an installed folder holds, by its path relative to the prefix.
QString onlyFile(const QString& prefix, const QString& folder, const QString& pattern) {
  const QStringList found = QDir(prefix + '/' + folder).entryList({pattern}, QDir::Files);
  EXPECT_EQ(found.size(), 1) << folder.toStdString() << ": " << found.join(' ').toStdString();
  return found.isEmpty() ? QString() : folder + '/' + found.first();
}

// One installation for all the tests, into a prefix that is not the configured one, so that
// nothing can be found through a path fixed at build time.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefixDir = std::make_unique<QTemporaryDir>();
    const Outcome install = run(ZUVIVER_CMAKE_COMMAND,
                                {"--install", ZUVIVER_BINARY_DIR, "--prefix", prefixDir->path()});
    installLog = install.out + install.err;
    installed = install.exitCode == 0;
  }
  static void TearDownTestSuite() { prefixDir.reset(); }
  void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

  static QString at(const QString& relative) { return prefixDir->filePath(relative); }
  static QString desktopEntry() {
    return onlyFile(prefixDir->path(), ZUVIVER_INSTALL_DATADIR "/applications", "*.desktop");
  }
  static QString metainfo() {
    return onlyFile(prefixDir->path(), ZUVIVER_INSTALL_DATADIR "/metainfo", "*.metainfo.xml");
  }

  static std::unique_ptr<QTemporaryDir> prefixDir;
  static QByteArray installLog;
  static bool installed;
  QTemporaryDir elsewhere;
};
std::unique_ptr<QTemporaryDir> Installed::prefixDir;
QByteArray Installed::installLog;
bool Installed::installed = false;

}  // namespace

TEST_F(Installed, PutsEveryFileWhereTheDesktopLooks) {
  const QStringList programs = {ZUVIVER_INSTALL_BINDIR "/zuviver",
                                ZUVIVER_INSTALL_BINDIR "/zuviver-tex"};
  for (const QString& program : programs) {
    EXPECT_TRUE(QFileInfo(at(program)).isExecutable()) << program.toStdString();
  }
  const QStringList files = {ZUVIVER_INSTALL_MODULE, desktopEntry(), metainfo(),
                             ZUVIVER_INSTALL_MANDIR "/man1/zuviver.1.gz",
                             ZUVIVER_INSTALL_MANDIR "/man1/zuviver-tex.1.gz"};
  for (const QString& file : files) {
    EXPECT_TRUE(QFileInfo(at(file)).isFile()) << file.toStdString();
  }
  for (const QString& page : files.mid(3)) {
    EXPECT_TRUE(readAll(at(page)).startsWith("\x1f\x8b")) << page.toStdString() << " not gzip";
  }
}

// The icon at each usual size of the hicolor theme: that size exactly, drawn (not blank), with
// transparent corners outside the sheet.
TEST_F(Installed, IconAtTheUsualSizes) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file =
        QStringLiteral(ZUVIVER_INSTALL_DATADIR "/icons/hicolor/%1x%1/apps/zuviver.png").arg(size);
    const QImage icon(at(file));
    ASSERT_FALSE(icon.isNull()) << file.toStdString();
    EXPECT_EQ(icon.size(), QSize(size, size)) << file.toStdString();
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0) << file.toStdString();
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << file.toStdString();
  }
}

// Run from a folder of its own with an empty environment (as `env -i`), the installed converter
// finds its label module from where it is and writes what the editor writes.
TEST_F(Installed, ConverterMeasuresTextsFromAnotherFolderWithAnEmptyEnvironment) {
  writeFigureWithTexts(elsewhere.filePath("figure.fig"));
  const Outcome converted =
      run("env", {"-i", at(ZUVIVER_INSTALL_BINDIR "/zuviver-tex"), "figure.fig"}, elsewhere.path());
  EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
  EXPECT_TRUE(converted.err.isEmpty()) << converted.err.toStdString();
  EXPECT_EQ(readAll(elsewhere.filePath("figure.tex")),
            expectedTex(elsewhere.filePath("figure.fig")));
}

// The desktop entry's command, %f given a figure, starts the installed editor on an X display
// with only PATH, HOME and DISPLAY set, and the window's caption names the figure.
TEST_F(Installed, DesktopEntryCommandOpensTheFigure) {
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (xvfb.isEmpty() || xdotool.isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";

  QString exec;
  for (const QString& line : QString::fromUtf8(readAll(at(desktopEntry()))).split('\n')) {
    if (line.startsWith("Exec=")) exec = line.mid(5);
  }
  ASSERT_EQ(exec, "zuviver %f");
  const QString figure = elsewhere.filePath("opened from the menu.fig");
  writeFigureWithTexts(figure);

  QProcess display;
  display.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
  ASSERT_TRUE(display.waitForReadyRead(20000)) << "Xvfb did not start";
  const QString displayName = ':' + QString::fromLatin1(display.readLine().trimmed());

  QStringList command = {"-i", "PATH=" + at(ZUVIVER_INSTALL_BINDIR), "HOME=" + elsewhere.path(),
                         "DISPLAY=" + displayName};
  command += exec.split(' ').replaceInStrings("%f", figure);
  QProcess editor;
  editor.setWorkingDirectory(elsewhere.path());
  editor.start("env", command);
  ASSERT_TRUE(editor.waitForStarted(10000)) << editor.errorString().toStdString();

  QProcess search;
  QProcessEnvironment searchEnv = QProcessEnvironment::systemEnvironment();
  searchEnv.insert("DISPLAY", displayName);
  search.setProcessEnvironment(searchEnv);
  bool found = false;
  for (int i = 0; i < 100 && !found && editor.state() == QProcess::Running; ++i) {
    search.start(xdotool, {"search", "--name", "opened from the menu\\.fig"});
    search.waitForFinished(10000);
    found = search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
    if (!found) QThread::msleep(200);
  }
  const bool stillRunning = editor.state() == QProcess::Running;
  editor.kill();
  editor.waitForFinished(10000);
  display.terminate();
  display.waitForFinished(10000);
  EXPECT_TRUE(stillRunning) << editor.readAllStandardError().toStdString();
  EXPECT_TRUE(found) << "no window named after the figure";
}

TEST_F(Installed, DesktopEntryAndMetadataPassTheirValidators) {
  const struct {
    const char* tool;
    QStringList args;
  } checks[] = {{"desktop-file-validate", {at(desktopEntry())}},
                {"appstreamcli", {"validate", "--no-net", at(metainfo())}}};
  int ran = 0;
  for (const auto& check : checks) {
    const QString tool = QStandardPaths::findExecutable(check.tool);
    if (tool.isEmpty()) continue;
    ++ran;
    const Outcome result = run(tool, check.args);
    EXPECT_EQ(result.exitCode, 0) << check.tool << ":\n" << (result.out + result.err).toStdString();
    // desktop-file-validate passes a file with warnings; none are wanted either.
    EXPECT_FALSE(result.out.contains("warning") || result.err.contains("warning"))
        << (result.out + result.err).toStdString();
  }
  if (ran < 2) GTEST_SKIP() << "needs desktop-file-validate and appstreamcli";
}

// The entry's icon is in the theme and the metadata launches the installed entry.
TEST_F(Installed, EntryMetadataAndIconNameOneAnother) {
  const QString entry = QString::fromUtf8(readAll(at(desktopEntry())));
  const QRegularExpressionMatch icon =
      QRegularExpression("^Icon=(.+)$", QRegularExpression::MultilineOption).match(entry);
  ASSERT_TRUE(icon.hasMatch());
  EXPECT_TRUE(QFile::exists(
      at(ZUVIVER_INSTALL_DATADIR "/icons/hicolor/48x48/apps/" + icon.captured(1) + ".png")));
  // The metadata is named after its component, as is the entry it launches.
  const QString id =
      QFileInfo(metainfo()).fileName().chopped(QStringLiteral(".metainfo.xml").size());
  const QByteArray metadata = readAll(at(metainfo()));
  EXPECT_TRUE(metadata.contains("<id>" + id.toUtf8() + "</id>")) << id.toStdString();
  EXPECT_EQ(QFileInfo(desktopEntry()).fileName(), id + ".desktop");
  EXPECT_TRUE(metadata.contains("<launchable type=\"desktop-id\">" + id.toUtf8() +
                                ".desktop</launchable>"));
}

// `cpack -G DEB` packs the very files `cmake --install` puts down, under /usr, and the package asks
// for the libraries the programs link, the label font, and TeX.
TEST_F(Installed, DebianPackageHoldsTheInstalledFilesAndItsDependencies) {
  for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << "needs " << tool;
  }
  QTemporaryDir out;
  const Outcome cpack =
      run(ZUVIVER_CPACK_COMMAND,
          {"-G", "DEB", "--config", ZUVIVER_BINARY_DIR "/CPackConfig.cmake", "-B", out.path()});
  ASSERT_EQ(cpack.exitCode, 0) << (cpack.out + cpack.err).toStdString();
  const QStringList debs = QDir(out.path()).entryList({"zuviver_*.deb"}, QDir::Files);
  ASSERT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
  const QString deb = out.filePath(debs.first());

  const Outcome contents = run("dpkg-deb", {"--fsys-tarfile", deb});
  ASSERT_EQ(contents.exitCode, 0);
  QTemporaryDir unpacked;
  QProcess tar;
  tar.setWorkingDirectory(unpacked.path());
  tar.start("tar", {"-x"});
  tar.write(contents.out);
  tar.closeWriteChannel();
  ASSERT_TRUE(tar.waitForFinished(60000));
  const QString packedPrefix = unpacked.path() + QStringLiteral("/usr");
  EXPECT_EQ(filesUnder(packedPrefix), filesUnder(prefixDir->path()));
  EXPECT_EQ(filesUnder(unpacked.path()).size(), filesUnder(packedPrefix).size())
      << "files outside the prefix";

  const Outcome fields = run("dpkg-deb", {"--field", deb, "Depends", "Recommends", "Section"});
  ASSERT_EQ(fields.exitCode, 0);
  const QString control = QString::fromUtf8(fields.out);
  for (const char* wanted : {"libqt6widgets6", "libqt6gui6", "libc6", "fonts-ipafont-mincho",
                             "texlive-lang-japanese", "Section: graphics"}) {
    EXPECT_TRUE(control.contains(wanted)) << wanted << " missing in\n" << control.toStdString();
  }
  const QString depends = QRegularExpression("^Depends: (.*)$", QRegularExpression::MultilineOption)
                              .match(control)
                              .captured(1);
  EXPECT_FALSE(depends.contains("texlive")) << "TeX is recommended, not required";
}
