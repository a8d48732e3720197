/*
 * Drives the zuviver-tex command as a child process against figures built in a temporary
 * directory. It checks the exit status, the one-line messages, the files left behind and, with the
 * TeX engines installed, that the written source typesets. Each TexCommand test starts from a
 * fresh directory holding sample.fig, which SetUp writes from everyKindFigure; tests needing other
 * figures edit a copy of that model or of pointFigure and write it beside it. Expected sources
 * come from expectedTex or, for --tight, from MakeTexSource run in process. Tests needing root or
 * a full disk skip themselves; those needing platex or uplatex fail when the engine is missing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>

#include "Cp932Codec.h"
#include "FigureFile.h"
#include "FullDisk.h"
#include "LabelFont.h"
#include "PointFigure.h"
#include "SafeFile.h"
#include "TestFiles.h"
#include "TexFile.h"
#include "TexSource.h"
#include "Typeset.h"

using namespace zuviver;

namespace {

// Exit status of the run, or -1 when the process did not end by a normal exit, with everything it
// wrote to each stream.
struct Outcome {
  int exitCode;
  QByteArray out, err;
};

// Runs the converter without a display and without any Qt platform chosen for it.
Outcome zuviverTex(const QStringList& args, const QString& workDir = {},
                   const QString& program = ZUVIVER_TEX_COMMAND) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display and no platform named, the command must convert without a window system; the
  // locale variables are inherited unchanged.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  // An empty workDir keeps the test's own working directory; program lets a test run a copy of the
  // command placed elsewhere.
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.start(program, args);
  // A run still going after 60 seconds fails the test here, yet the function still returns
  // whatever was read.
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// A figure with an element of every kind and a caption whose Shift_JIS holds 0x5C bytes.
FigureModel everyKindFigure() {
  // Counts are set by hand beside each push, and the tests address elements from index 1
  // (m.Circles[1], m.Boxes[2]), so the count fields, not the container sizes, say how many
  // elements there are.
  FigureModel m;
  m.FigureStyle = 1;
  m.FigureWidthMm = 80;
  m.Caption = "十字の表";
  LineRec line;
  // A sloped line: run 2 and rise 1 give its direction, and Length is given apart from the
  // endpoints.
  line.X1 = 500, line.Y1 = 2500, line.X2 = 3500, line.Y2 = 1000;
  line.Run = 2, line.Rise = 1, line.Length = 3000;
  m.Lines.push_back(line);
  m.LineCount = 1;
  LineRec vector;
  vector.X1 = 600, vector.Y1 = 600, vector.X2 = 600, vector.Y2 = 2000;
  vector.Run = 0, vector.Rise = -1, vector.Length = 1400;
  m.Vectors.push_back(vector);
  m.VectorCount = 1;
  // Circle 1 (kind 1, radius 300) and disc 2 (kind 0, radius 140) are the two the first test
  // expects warnings for, as 円 1 and 円盤 2.
  m.Circles.push_back({2000, 1500, 300, 1});
  m.Circles.push_back({3000, 2000, 140, 0});
  m.CircleCount = 2;
  TextRec text;
  // Like the caption, this text holds characters whose second Shift_JIS byte is 0x5C.
  text.X = 1200, text.Y = 700, text.Width = 585, text.Height = 225, text.Text = "能力ソ";
  m.Texts.push_back(text);
  m.TextCount = 1;
  // Slot 0 is left unused so the three boxes land at indices 1 to 3, matching BoxCount and the
  // later m.Boxes[1] and m.Boxes[2].
  m.Boxes.resize(1);
  // One box for each frame value 0, 1 and 2, at x 900, 1800 and 2700, with Position 0, 3 and 6, so
  // each frame kind and several positions reach the output.
  for (int16_t frame = 0; frame < 3; ++frame) {
    BoxRec box;
    box.X = 900 + 900 * frame, box.Y = 2800, box.Width = 720, box.Height = 360;
    box.Frame = frame, box.Position = static_cast<int16_t>(frame * 3);
    box.Text = "表" + std::to_string(frame);
    box.Comment = "Box-" + std::to_string(frame + 1);
    m.Boxes.push_back(box);
  }
  m.BoxCount = 3;
  return m;
}

// A fatal assertion in a void helper returns from the helper alone, so the calling test keeps
// running after a failed write.
void writeFigure(const FigureModel& m, const QString& path) {
  ASSERT_TRUE(writeFileSafely(path, encodeFigure(m, 7380, 4260).bytes).ok());
}

// Each test gets its own temporary directory, removed with the fixture, and SetUp writes
// sample.fig into it.
class TexCommand : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // dir is declared first, so it is constructed before this initialiser asks it for a path.
  QString fig = dir.filePath("sample.fig");
  void SetUp() override { writeFigure(everyKindFigure(), fig); }
};

}  // namespace

// Without -o the source goes to sample.tex beside sample.fig, with latex2e (code 1) as the default
// class.
TEST_F(TexCommand, WritesWhatTheEditorWouldBesideTheInput) {
  const Outcome run = zuviverTex({fig});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QByteArray tex = readAll(dir.filePath("sample.tex"));
  EXPECT_EQ(tex, expectedTex(fig, 1));
  // The source opens with the caption's Shift_JIS bytes in a comment line, then the class line,
  // every line ending in CR LF.
  EXPECT_TRUE(
      tex.startsWith("%\r\n%   \x8f\x5c\x8e\x9a\x82\xcc\x95\x5c\r\n%\r\n"
                     "\\documentclass[a4paper]{jarticle}\r\n"));
  // Its circle and disc are larger than pLaTeX draws them: warned of, and written all the same.
  const QStringList warnings = QString::fromUtf8(run.err).split('\n', Qt::SkipEmptyParts);
  // Exactly two warnings, for circle 1 and disc 2; the diameters after 直径 are not pinned down.
  ASSERT_EQ(warnings.size(), 2) << run.err.toStdString();
  EXPECT_TRUE(warnings[0].startsWith("zuviver-tex: 警告: " + fig + ": 円 1: 直径 "));
  EXPECT_TRUE(warnings[1].startsWith("zuviver-tex: 警告: " + fig + ": 円盤 2: 直径 "));
}

TEST_F(TexCommand, ClassOptionAndStandardOutput) {
  // Each --class name paired with the code expectedTex takes; -o - sends the source to standard
  // output.
  const struct {
    const char* name;
    int16_t code;
  } classes[] = {{"latex2e", 1}, {"latex209", 2}, {"none", 0}};
  for (const auto& c : classes) {
    const Outcome run = zuviverTex({"--class", c.name, "-o", "-", fig});
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(run.out, expectedTex(fig, c.code)) << c.name;
  }
  // With -o naming a file in a subdirectory, the default file beside the input must not also
  // appear; options may come before or after the input.
  const QString named = dir.filePath("out/named.tex");
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  EXPECT_EQ(zuviverTex({"-o", named, "--class", "none", fig}).exitCode, 0);
  EXPECT_EQ(readAll(named), expectedTex(fig, 0));
  EXPECT_FALSE(QFile::exists(dir.filePath("sample.tex")));
}

// Every bad invocation must exit 1 with exactly one line on standard error, prefixed zuviver-tex:
// and naming its cause, and must leave no output file.
TEST_F(TexCommand, BadInputFailsWithOneLineAndNoOutput) {
  QByteArray image = readAll(fig);
  const QString truncated = dir.filePath("truncated.fig");
  // The figure's image cut short by its last 5 bytes.
  ASSERT_TRUE(writeFileSafely(truncated, image.left(image.size() - 5)).ok());
  const QString empty = dir.filePath("empty.fig");
  // A default model encodes but has no elements, so the refusal comes from the converter, not from
  // reading the file.
  writeFigure(FigureModel(), empty);
  const QString zeroBytes = dir.filePath("zero.fig");
  ASSERT_TRUE(writeFileSafely(zeroBytes, {}).ok());

  // An empty output means there is no file to look for: no input was named, or the output would be
  // the input itself, which the last check covers.
  const struct {
    QStringList args;
    QString output;   // must not appear
    QString mention;  // the error names this
  } cases[] = {
      {{dir.filePath("missing.fig")}, dir.filePath("missing.tex"), "missing.fig"},
      {{truncated}, dir.filePath("truncated.tex"), "truncated.fig"},
      {{zeroBytes}, dir.filePath("zero.tex"), "zero.fig"},
      {{empty}, dir.filePath("empty.tex"), "図形がありません"},
      {{"--class", "latex3", fig}, dir.filePath("sample.tex"), "--class"},
      {{"--encoding", "euc", fig}, dir.filePath("sample.tex"), "--encoding"},
      {{"--class", "uplatex", "--encoding", "sjis", fig}, dir.filePath("sample.tex"), "UTF-8"},
      {{"-o"}, {}, "-o"},
      {{}, {}, "入力ファイル"},
      {{fig, fig}, dir.filePath("sample.tex"), "入力ファイル"},
      {{"--verbose", fig}, dir.filePath("sample.tex"), "--verbose"},
      {{"-o", fig, fig}, {}, "同じ"},
  };
  for (const auto& c : cases) {
    const Outcome run = zuviverTex(c.args);
    const QString err = QString::fromUtf8(run.err);
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(err.startsWith("zuviver-tex: ")) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(c.mention)) << err.toStdString();
    if (!c.output.isEmpty()) {
      EXPECT_FALSE(QFile::exists(c.output)) << c.output.toStdString();
    }
  }
  EXPECT_EQ(readAll(fig), image);  // the input given as output is left alone
}

TEST_F(TexCommand, AFailedWriteToADeviceLeavesTheDeviceAlone) {
  // A full device named as the output is written straight: the write fails, and the device is
  // left where it is.
  const QString full = dir.filePath("full");
  // Without the privilege to create a device node the test is skipped rather than failed.
  if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "making a device needs root";
  }
  const Outcome run = zuviverTex({"-o", full, fig});
  const QString err = QString::fromUtf8(run.err);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(err.contains("書き込めません")) << err.toStdString();
  struct stat after {};
  // lstat looks at the node itself, so a regular file or link left in the device's place fails the
  // next check.
  ASSERT_EQ(::lstat(QFile::encodeName(full).constData(), &after), 0) << "the device was removed";
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

// FullDisk provides a small filesystem; the old output is written before it is filled, so there is
// something to keep.
TEST_F(TexCommand, AFullDiskKeepsTheOldOutput) {
  const FullDisk disk;
  if (!disk.available()) GTEST_SKIP() << disk.why();
  const QString output = QString::fromStdString(disk.file("existing.tex"));
  ASSERT_TRUE(writeFileSafely(output, "% the old source\r\n").ok());
  disk.fill();
  const Outcome run = zuviverTex({"-o", output, fig});
  const QString err = QString::fromUtf8(run.err);
  EXPECT_EQ(run.exitCode, 1);
  // The message carries the system's own text for ENOSPC, in whatever language strerror gives
  // here.
  EXPECT_TRUE(err.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << err.toStdString();
  EXPECT_EQ(readAll(output), "% the old source\r\n");
  // Hidden files are listed too, so a temporary file left by the failed write would show; only the
  // old output and the disk's filler may remain.
  EXPECT_EQ(QDir(QFileInfo(output).path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"existing.tex", "filler"}));
}

// A figure refused as empty must not touch an existing output, while a good one replaces it, and
// neither leaves stray files.
TEST_F(TexCommand, ARefusedFigureLeavesTheOldOutput) {
  const QString output = dir.filePath("existing.tex");
  ASSERT_TRUE(writeFileSafely(output, "% kept\r\n").ok());
  const QString empty = dir.filePath("empty.fig");
  writeFigure(FigureModel(), empty);
  EXPECT_EQ(zuviverTex({"-o", output, empty}).exitCode, 1);
  EXPECT_EQ(readAll(output), "% kept\r\n");
  EXPECT_EQ(zuviverTex({"-o", output, fig}).exitCode, 0);
  EXPECT_EQ(readAll(output), expectedTex(fig, 1));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"empty.fig", "existing.tex", "sample.fig"}));
}

TEST_F(TexCommand, CharactersWithoutShiftJisFormAreWarnedAbout) {
  // A file can hold bytes that are no Shift_JIS character; they cannot be written back as such.
  FigureModel m = everyKindFigure();
  // A one-byte caption marks a known spot in the image; the ASSERT confirms that byte sits at
  // offset 36 before it is overwritten.
  m.Caption = "#";
  QByteArray image = encodeFigure(m, 7380, 4260).bytes;
  ASSERT_EQ(image[36], '#');
  // Reading turns this byte into U+FFFD, which has no Shift_JIS form and comes out as ?.
  image[36] = '\xff';
  ASSERT_TRUE(writeFileSafely(fig, image).ok());
  const Outcome run = zuviverTex({"-o", "-", fig});
  EXPECT_EQ(run.exitCode, 0);
  // Conversion still succeeds: the caption comment line holds ? and a warning names U+FFFD.
  EXPECT_TRUE(run.out.startsWith("%\r\n%   ?\r\n"));
  const QString err = QString::fromUtf8(run.err);
  EXPECT_TRUE(err.contains("警告") && err.contains("U+FFFD")) << err.toStdString();
}

// The label font comes with a module beside the program: a figure without texts converts without
// it, one with texts fails in one line that names it.
TEST_F(TexCommand, OnlyTextsNeedTheLabelModule) {
  // A copy of the program alone in its own directory has no label module beside it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
  const QString alone = dir.filePath("alone/zuviver-tex");
  ASSERT_TRUE(QFile::copy(ZUVIVER_TEX_COMMAND, alone));
  FigureModel m = everyKindFigure();
  // Keeping only slot 0 and a count of zero leaves the figure without texts.
  m.Texts.resize(1);
  m.TextCount = 0;
  const QString noTexts = dir.filePath("no-texts.fig");
  writeFigure(m, noTexts);

  const Outcome plain = zuviverTex({"-o", "-", noTexts}, {}, alone);
  EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
  EXPECT_EQ(plain.out, expectedTex(noTexts, 1));

  // The fixture's figure has a text, so the lone copy must fail in one line naming
  // zuviver-tex-labels and write no sample.tex.
  const Outcome texts = zuviverTex({fig}, {}, alone);
  const QString err = QString::fromUtf8(texts.err);
  EXPECT_EQ(texts.exitCode, 1);
  EXPECT_TRUE(err.startsWith("zuviver-tex: ")) << err.toStdString();
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  EXPECT_TRUE(err.contains("zuviver-tex-labels")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("sample.tex")));
}

TEST(TexCommandHelp, ExplainsTheOptions) {
  const Outcome run = zuviverTex({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // Every option and every class and encoding value must appear on standard output.
  for (const char* option : {"--class", "latex2e", "latex209", "uplatex", "none", "--encoding",
                             "sjis", "utf-8", "--tight", "--check", "-o"}) {
    EXPECT_TRUE(run.out.contains(option)) << option;
  }
}

// pLaTeX is the real reader of the output: both document classes must typeset.
TEST_F(TexCommand, OutputTypesetsWithPlatex) {
  // Unlike the device and disk tests, this one fails rather than skips when platex is absent.
  const QString platex = QStandardPaths::findExecutable("platex");
  ASSERT_FALSE(platex.isEmpty()) << "platex is missing: run scripts/setup";
  for (const char* documentClass : {"latex2e", "latex209"}) {
    const QString tex = dir.filePath(QString("typeset-%1.tex").arg(documentClass));
    ASSERT_EQ(zuviverTex({"--class", documentClass, "-o", tex, fig}).exitCode, 0);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The default output is Shift_JIS, hence -kanji=sjis; -halt-on-error with nonstopmode ends on
    // the first error with a non-zero status instead of waiting for input.
    p.start(platex, {"-kanji=sjis", "-halt-on-error", "-interaction=nonstopmode",
                     QFileInfo(tex).fileName()});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << documentClass << "\n"
                               << p.readAllStandardOutput().right(3000).toStdString();
    // A DVI beside the source shows a page was produced, not only that platex exited 0.
    EXPECT_TRUE(QFile::exists(dir.filePath(QString("typeset-%1.dvi").arg(documentClass))));
  }
}

// Whatever a text, a box's comment or the caption holds, the source stays whole: "50% off" as a
// box text used to comment out the closing braces, a line break in a comment to start live TeX.
TEST_F(TexCommand, TextsThatOnceBrokeTheSourceTypeset) {
  // A caption with % and CR LF, a text with % and a lone CR, a box text with %, and a box comment
  // with a line break before \end{picture}: each must still leave a source that typesets with exit
  // 0.
  FigureModel m = everyKindFigure();
  m.Caption = "50% の表\r\n次の行";
  m.Texts[0].Text = "a%b\rc";
  m.Boxes[1].Text = "50% off";
  m.Boxes[2].Comment = "Box\n\\end{picture}";
  writeFigure(m, fig);
  const QString tex = dir.filePath("mended.tex");
  ASSERT_EQ(zuviverTex({"-o", tex, fig}).exitCode, 0);
  // ran is false when the engine is not installed, which fails the test.
  const TypesetRun run = typeset(PlatexSjis, tex);
  ASSERT_TRUE(run.ran) << "platex is missing: run scripts/setup";
  EXPECT_EQ(run.exitCode, 0) << run.log.right(3000).toStdString();
}

// UTF-8 output holds the same lines, CR LF kept, as the Shift_JIS output for every class, and
// upLaTeX's is LaTeX2e's with its own class.
TEST_F(TexCommand, Utf8OutputHoldsTheSameLines) {
  // For each class the UTF-8 output must equal the Shift_JIS output passed through cp932ToUtf8,
  // byte for byte, CR LF included.
  const struct {
    const char* name;
    int16_t code;
  } classes[] = {{"latex2e", 1}, {"latex209", 2}, {"none", 0}};
  for (const auto& c : classes) {
    const Outcome sjis = zuviverTex({"--class", c.name, "--encoding", "sjis", "-o", "-", fig});
    const Outcome utf8 = zuviverTex({"--class", c.name, "--encoding", "utf-8", "-o", "-", fig});
    EXPECT_EQ(sjis.out, expectedTex(fig, c.code)) << c.name;
    EXPECT_EQ(utf8.exitCode, 0) << c.name;
    EXPECT_EQ(utf8.out.toStdString(), cp932ToUtf8(sjis.out.toStdString())) << c.name;
    EXPECT_EQ(utf8.err, sjis.err);  // the figure's large circles, warned of in both
  }
  const Outcome latex2e = zuviverTex({"--encoding", "utf-8", "-o", "-", fig});
  // --class uplatex with no --encoding gives UTF-8 output equal to latex2e's UTF-8 output once
  // ujarticle reads jarticle.
  const Outcome uplatex = zuviverTex({"--class", "uplatex", "-o", "-", fig});
  EXPECT_EQ(uplatex.exitCode, 0);
  EXPECT_EQ(QByteArray(uplatex.out).replace("{ujarticle}", "{jarticle}"), latex2e.out);
  EXPECT_TRUE(uplatex.out.contains("\\documentclass[a4paper]{ujarticle}\r\n"));
}

// Each output typesets with the engine that reads it: Shift_JIS with pLaTeX told so, UTF-8 with
// pLaTeX as it is and with upLaTeX, which also sets the characters beyond JIS X 0208.
TEST_F(TexCommand, EachOutputTypesetsWithItsEngine) {
  FigureModel m = everyKindFigure();
  // Characters the checker test shows pLaTeX stopping on, so only the upLaTeX case uses wide.fig.
  m.Texts[0].Text = "①㈱ｱｲｳ";
  const QString wide = dir.filePath("wide.fig");
  writeFigure(m, wide);
  const struct {
    QStringList args;
    const TypesetEngine& engine;
  } cases[] = {
      {{"--class", "latex2e", fig}, PlatexSjis},
      {{"--class", "latex209", fig}, PlatexSjis},
      {{"--class", "latex2e", "--encoding", "utf-8", fig}, PlatexUtf8},
      {{"--class", "latex209", "--encoding", "utf-8", fig}, PlatexUtf8},
      {{"--class", "uplatex", fig}, Uplatex},
      {{"--class", "uplatex", wide}, Uplatex},
  };
  // n numbers each output so no two cases share a .tex or its auxiliary files.
  int n = 0;
  for (const auto& c : cases) {
    const QString tex = dir.filePath(QString("engine-%1.tex").arg(++n));
    // -o and its path go first, then the case's own options and input.
    ASSERT_EQ(zuviverTex(QStringList{"-o", tex} + c.args).exitCode, 0);
    const TypesetRun run = typeset(c.engine, tex);
    ASSERT_TRUE(run.ran) << c.engine.name << " is missing: run scripts/setup";
    EXPECT_EQ(run.exitCode, 0) << c.engine.name << " " << c.args.join(' ').toStdString() << "\n"
                               << run.log.right(3000).toStdString();
  }
}

namespace {

// Returns an edit for a base figure: a horizontal line or vector of the given length from
// (1200,1500), but with run and rise set freely, so the slope under test comes from run and rise,
// not from the endpoints.
std::function<void(FigureModel&)> segment(int16_t kind, int16_t run, int16_t rise, float length) {
  return [=](FigureModel& m) {
    LineRec r;
    r.X1 = 1200, r.Y1 = 1500, r.X2 = 1200 + length, r.Y2 = 1500, r.Run = run, r.Rise = rise;
    r.Length = length;
    (kind == Kind::Line ? m.Lines : m.Vectors).push_back(r);
    ++(kind == Kind::Line ? m.LineCount : m.VectorCount);
  };
}
// Takes a diameter and stores half of it as the radius; kind 1 is a circle and kind 0 a disc, as
// the case names show.
std::function<void(FigureModel&)> circle(float diameter, int16_t kind) {
  return [=](FigureModel& m) {
    m.Circles.push_back({1500, 1500, diameter / 2, kind});
    m.CircleCount++;
  };
}
// One text of fixed place and size holding t as given, so cases differ only in its characters.
std::function<void(FigureModel&)> text(const char* t) {
  return [=](FigureModel& m) {
    TextRec r;
    r.X = 1200, r.Y = 1200, r.Width = 300, r.Height = 200, r.Text = t;
    m.Texts.push_back(r);
    m.TextCount++;
  };
}

}  // namespace

// Every rule of the checker against the engine that reads the output: the flagged form stops the
// engine or makes it warn, and its neighbour just inside the rule typesets cleanly and is not
// flagged. Each flagged figure is named by --check (exit status 1) and warned of by the conversion.
TEST_F(TexCommand, CheckerAgreesWithTheEngines) {
  // Clean typesets without error or size warning and --check is silent; Warns typesets but logs a
  // size warning; Stops makes the engine exit non-zero.
  enum Expected { Clean, Warns, Stops };
  // Shift_JIS for pLaTeX, UTF-8 for pLaTeX and upLaTeX's own class, each paired below with the
  // engine that reads it.
  const QStringList sjis{"--class", "latex2e"}, utf8{"--class", "latex2e", "--encoding", "utf-8"},
      uplatex{"--class", "uplatex"};
  const struct {
    const char* name;
    std::function<void(FigureModel&)> make;
    QStringList args;
    const TypesetEngine& engine;
    Expected outcome;
  } cases[] = {
      {"line (7,1)", segment(Kind::Line, 7, 1, 100), sjis, PlatexSjis, Stops},
      {"line (6,1)", segment(Kind::Line, 6, 1, 100), sjis, PlatexSjis, Clean},
      {"line (-1,-7)", segment(Kind::Line, -1, -7, 100), sjis, PlatexSjis, Stops},
      {"line (0,9)", segment(Kind::Line, 0, 9, 100), sjis, PlatexSjis, Clean},
      {"vector (1,5)", segment(Kind::Vector, 1, 5, 100), sjis, PlatexSjis, Stops},
      {"vector (1,4)", segment(Kind::Vector, 1, 4, 100), sjis, PlatexSjis, Clean},
      {"vector (5,0)", segment(Kind::Vector, 5, 0, 100), sjis, PlatexSjis, Stops},
      {"vector (0,5)", segment(Kind::Vector, 0, 5, 100), sjis, PlatexSjis, Clean},
      {"line of negative length", segment(Kind::Line, 1, 1, -50), sjis, PlatexSjis, Stops},
      {"line (1,1) 9.5 pt", segment(Kind::Line, 1, 1, 9.5f), sjis, PlatexSjis, Warns},
      {"line (1,1) 10.5 pt", segment(Kind::Line, 1, 1, 10.5f), sjis, PlatexSjis, Clean},
      {"vector (1,3) 3 pt", segment(Kind::Vector, 1, 3, 3), sjis, PlatexSjis, Warns},
      {"vector (1,3) 3.5 pt", segment(Kind::Vector, 1, 3, 3.5f), sjis, PlatexSjis, Clean},
      {"circle 44 pt", circle(44, 1), sjis, PlatexSjis, Warns},
      {"circle 40 pt", circle(40, 1), sjis, PlatexSjis, Clean},
      {"disc 15 pt", circle(15, 0), sjis, PlatexSjis, Clean},
      {"a&b", text("a&b"), sjis, PlatexSjis, Stops},
      {"a\\&b", text("a\\&b"), sjis, PlatexSjis, Clean},
      {"{a", text("{a"), sjis, PlatexSjis, Stops},
      {"a}", text("a}"), utf8, PlatexUtf8, Stops},
      {"{a}", text("{a}"), sjis, PlatexSjis, Clean},
      {"x_1^2", text("x_1^2"), sjis, PlatexSjis, Stops},
      {"$x_1^2$", text("$x_1^2$"), sjis, PlatexSjis, Clean},
      {"a#b", text("a#b"), sjis, PlatexSjis, Stops},
      {"a\\#b", text("a\\#b"), sjis, PlatexSjis, Clean},
      {"DEL", text("a\x7f"), sjis, PlatexSjis, Stops},
      {"form feed", text("a\fb"), utf8, PlatexUtf8, Clean},
      {"tab", text("a\tb"), sjis, PlatexSjis, Clean},
      {"half-width kana", text("ｱ"), sjis, PlatexSjis, Stops},
      {"full-width kana", text("アイ"), sjis, PlatexSjis, Clean},
      {"IBM extension", text("髙"), sjis, PlatexSjis, Stops},
      {"NEC extension in UTF-8", text("①"), utf8, PlatexUtf8, Stops},
      {"every character with upLaTeX", text("①㈱髙ｱ😀"), uplatex, Uplatex, Clean},
      {"caption a&b",
       [](FigureModel& m) {
         // With style 1 the caption reaches TeX, so its bare & must be flagged like a text's.
         m.FigureStyle = 1;
         m.Caption = "a&b";
       },
       sjis, PlatexSjis, Stops},
  };
  // n gives each case its own .fig and .tex names.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from pointFigure and adds one element or a caption, so any flag is
    // expected to come from that addition.
    FigureModel m = pointFigure();
    c.make(m);
    const QString figure = dir.filePath(QString("rule-%1.fig").arg(++n));
    const QString tex = dir.filePath(QString("rule-%1.tex").arg(n));
    writeFigure(m, figure);

    // --check reports on standard output, one line per problem, exits 1 when anything is flagged
    // and writes no source.
    const Outcome check = zuviverTex(c.args + QStringList{"--check", figure});
    const bool flagged = c.outcome != Clean;
    EXPECT_EQ(check.exitCode, flagged ? 1 : 0) << check.out.toStdString();
    EXPECT_EQ(check.out.isEmpty(), !flagged) << check.out.toStdString();
    EXPECT_FALSE(QFile::exists(tex));

    const Outcome convert = zuviverTex(c.args + QStringList{"-o", tex, figure});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    // Conversion still writes the source but warns on standard error once for each line --check
    // printed.
    EXPECT_EQ(convert.err.count('\n'), check.out.count('\n')) << convert.err.toStdString();

    const TypesetRun run = typeset(c.engine, tex);
    ASSERT_TRUE(run.ran) << c.engine.name << " is missing: run scripts/setup";
    // Warns cases are told apart by size unavailable in the log, Stops cases by a non-zero exit.
    const bool warned = run.log.contains("size unavailable");
    EXPECT_EQ(run.exitCode != 0, c.outcome == Stops) << run.log.right(2000).toStdString();
    EXPECT_EQ(warned, c.outcome == Warns) << run.log.right(2000).toStdString();
  }
}

// A figure drawn in the editor typesets cleanly and draws no warning.
TEST_F(TexCommand, CleanFiguresReportNothing) {
  // Shrinks circle 1 and disc 2, the two the first test warns about, so the figure breaks no rule.
  FigureModel m = everyKindFigure();
  m.Circles[1].Radius = 100;  // within \circle's sizes at this scale
  m.Circles[2].Radius = 50;
  writeFigure(m, fig);
  for (const QStringList& args :
       {QStringList{"--class", "latex2e"}, QStringList{"--class", "uplatex"}}) {
    const Outcome check = zuviverTex(args + QStringList{"--check", fig});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.isEmpty());
    const QString tex = dir.filePath("clean-" + args[1] + ".tex");  // an .aux of its own
    const Outcome convert = zuviverTex(args + QStringList{"-o", tex, fig});
    EXPECT_EQ(convert.exitCode, 0);
    EXPECT_TRUE(convert.err.isEmpty()) << convert.err.toStdString();
    // args[1] is the class name, which picks both the file name and the engine.
    const TypesetRun run = typeset(args[1] == "uplatex" ? Uplatex : PlatexSjis, tex);
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.exitCode, 0) << run.log.right(2000).toStdString();
    // Beyond exit 0, the log must hold no Warning at all.
    EXPECT_FALSE(run.log.contains("Warning")) << run.log.right(2000).toStdString();
  }
}

// --tight takes the picture's extent from the elements alone, as the editor does with the box
// checked, and the source typesets.
TEST_F(TexCommand, TightExtentStartsAtTheElements) {
  // Drawn in the middle of the canvas: 1000 twips right of and below the first figure.
  FigureModel m = everyKindFigure();
  for (LineRec* r : {&m.Lines[1], &m.Vectors[1]})
    r->X1 += 1000, r->X2 += 1000, r->Y1 += 1000, r->Y2 += 1000;
  for (CircleRec& c : m.Circles) c.X += 1000, c.Y += 1000;
  m.Texts[1].X += 1000, m.Texts[1].Y += 1000;
  for (BoxRec& b : m.Boxes) b.X += 1000, b.Y += 1000;
  // The file is written before DocumentClass and TexTight are set, so the command's tight extent
  // comes from --tight.
  writeFigure(m, fig);
  m.DocumentClass = 1;
  m.TexTight = true;
  // The same model converted in process with tight on gives the expected source in m.TexLines.
  ASSERT_TRUE(MakeTexSource(m, LabelTextMeasure()).ok());
  ASSERT_EQ(m.TexLines[7], "\\begin{picture}(3000,2560)(1500,0)");
  EXPECT_EQ(expectedTex(fig, 1).split('\n')[7], "\\begin{picture}(3501,3161)(999,0)\r");

  const QString tex = dir.filePath("tight.tex");
  const Outcome run = zuviverTex({"--tight", "-o", tex, fig});
  EXPECT_EQ(run.exitCode, 0);
  // The command's file must match texFileImage of those lines byte for byte.
  EXPECT_EQ(readAll(tex), texFileImage(m.TexLines).bytes);
  // The local TypesetRun is named typeset, so the function is reached through the global scope.
  const TypesetRun typeset = ::typeset(PlatexSjis, tex);
  ASSERT_TRUE(typeset.ran);
  EXPECT_EQ(typeset.exitCode, 0) << typeset.log.right(2000).toStdString();
}
