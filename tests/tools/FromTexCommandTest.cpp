// zuviver-tex --from-tex: a figure file made again from its TeX source.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "AddElements.h"
#include "FigureFile.h"
#include "LabelFont.h"
#include "SafeFile.h"
#include "TestFiles.h"

using namespace zuviver;

namespace {

// Exit code, or -1 when the process did not exit normally, plus everything it wrote to stdout and
// stderr.
struct Outcome {
  int exitCode;
  QByteArray out, err;
};

// Runs the command with every display variable removed, so it cannot rely on a GUI session.
Outcome zuviverTex(const QStringList& args, const QStringList& environment = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  // Extra "NAME=value" entries are split at the first '=', so a value that itself holds '=' stays
  // whole.
  for (const QString& v : environment) env.insert(v.section('=', 0, 0), v.section('=', 1));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUVIVER_TEX_COMMAND), args);
  // A command that never ends fails the test after 60 seconds instead of hanging it.
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// A figure as the editor draws one: labels sized by the label font, a caption whose Shift_JIS
// holds 0x5C bytes, and every kind of element.
FigureModel drawnFigure() {
  FigureModel m;
  m.FigureStyle = 1;
  m.FigureWidthMm = 80;
  m.Caption = "十字の表";
  addLine(m, {500, 2500, 3500, 1000, {}, 2, 1, 3000, {}});
  addVector(m, {600, 600, 600, 2000, {}, 0, -1, 1400, {}});
  addCircle(m, {2000, 1500, 300, 1});
  addCircle(m, {3000, 2000, 140, 0});
  const LabelTextMeasure measure;
  for (const char* text : {"能力ソ", "$x^2$ 50% off"}) {
    TextRec t;
    // Each text sits 400 units lower for every text already added.
    t.X = 1200, t.Y = 700.0f + 400 * m.TextCount, t.Text = text;
    // Sized with the label font's measure, so the texts carry the sizes the editor would store.
    t.Width = static_cast<float>(measure.TextWidth(text));
    t.Height = static_cast<float>(measure.TextHeight(text));
    addText(m, t);
  }
  // Three boxes 900 units apart; frame takes 0, 1 and 2, and the last field takes 0, 3 and 6.
  for (int16_t frame = 0; frame < 3; ++frame) {
    addBox(m, {900.0f + 900 * frame, 2800, 720, 360, "表" + std::to_string(frame),
               "Box-" + std::to_string(frame + 1), frame, static_cast<int16_t>(frame * 3)});
  }
  return m;
}

class FromTexCommand : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  static void write(const QString& file, const QByteArray& bytes) {
    ASSERT_TRUE(writeFileSafely(file, bytes).ok());
  }
};

}  // namespace

// For each option set the figure is converted, remade from the TeX alone, then converted again
// with the same options. Both TeX outputs must be identical.
TEST_F(FromTexCommand, TheFigureComesBackFromItsSourceForEveryClassAndEncoding) {
  write(path("drawn.fig"), encodeFigure(drawnFigure(), 7380, 4260).bytes);
  const struct {
    QStringList options;
  } cases[] = {{{"--class", "latex2e"}},
               {{"--class", "latex209"}},
               {{"--class", "none"}},
               {{"--class", "uplatex"}},
               {{"--class", "latex2e", "--encoding", "utf-8"}},
               {{"--class", "none", "--tight"}}};
  for (const auto& c : cases) {
    const QString label = c.options.join(' ');
    ASSERT_EQ(
        zuviverTex(c.options + QStringList{"-o", path("first.tex"), path("drawn.fig")}).exitCode,
        0);
    // The source alone: its figure goes beside it, and converts to the same bytes again.
    QFile::remove(path("first.fig"));
    const Outcome back = zuviverTex({"--from-tex", path("first.tex")});
    EXPECT_EQ(back.exitCode, 0) << label.toStdString() << back.err.toStdString();
    EXPECT_EQ(back.err, "") << label.toStdString();
    ASSERT_EQ(
        zuviverTex(c.options + QStringList{"-o", path("second.tex"), path("first.fig")}).exitCode,
        0);
    EXPECT_EQ(readAll(path("second.tex")), readAll(path("first.tex"))) << label.toStdString();
  }
  // The figure a new one would be, but for what the source held.
  const Result<LoadedFigure> read = readFigureFile(path("first.fig"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().header.GridSpacing, 250);
  // 7380 is the window width passed to encodeFigure, carried through the TeX and back.
  EXPECT_EQ(read.value().header.WindowWidth, 7380);
  EXPECT_EQ(read.value().header.Caption, "十字の表");
  EXPECT_EQ(read.value().Texts[2].Text, "$x^2$ 50% off");
}

// Without --force the existing figure keeps its bytes and the command exits 1 with the message
// shown. With --force the figure is replaced.
TEST_F(FromTexCommand, KeepsAnExistingFigureWithoutForce) {
  write(path("a.tex"), "\\begin{picture}(10,10)\n\\put(0,0){\\line(1,0){10}}\n\\end{picture}\n");
  write(path("a.fig"), "precious");
  const Outcome refused = zuviverTex({"--from-tex", path("a.tex")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zuviver-tex: " + path("a.fig").toUtf8() +
                             ": ファイルがあります (上書きするには --force を付けてください)\n");
  EXPECT_EQ(readAll(path("a.fig")), "precious");

  EXPECT_EQ(zuviverTex({"--from-tex", "--force", path("a.tex")}).exitCode, 0);
  const Result<LoadedFigure> read = readFigureFile(path("a.fig"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().Lines.size(), 2u);
  // Hidden files are listed too, so any temporary file left beside the figure would fail the test.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"a.fig", "a.tex"}));
}

// Lines the reader cannot use are skipped with a warning naming their line number and text, and a
// figure is still written. A source without exactly one picture is refused.
TEST_F(FromTexCommand, NamesSkippedLinesAndRefusesSourcesWithoutOnePicture) {
  write(path("edited.tex"),
        "\\begin{picture}(10,10)\r\n\\thicklines\r\n\\put(0,0){\\line(1,0){10}}\r\n"
        "\\put(0,0){\\oval(\x1b[2J)}\r\n\\end{picture}\r\n");
  const Outcome edited = zuviverTex({"--from-tex", "-o", path("edited.fig"), path("edited.tex")});
  EXPECT_EQ(edited.exitCode, 0);
  const QByteArray name = path("edited.tex").toUtf8();
  EXPECT_EQ(edited.err, "zuviver-tex: 警告: " + name +
                            ": 2 行目を読み飛ばしました: \\thicklines\n" + "zuviver-tex: 警告: " +
                            name + ": 4 行目を読み飛ばしました: \\put(0,0){\\oval(^[[2J)}\n");
  EXPECT_TRUE(QFile::exists(path("edited.fig")));
  // "-o -" sends the figure to stdout, where it must equal the file written before; LANG and
  // LANGUAGE switch the warnings to English.
  const Outcome english = zuviverTex({"--from-tex", "-o", "-", path("edited.tex")},
                                     {"LANG=en_US.UTF-8", "LANGUAGE=en"});
  EXPECT_TRUE(english.err.startsWith("zuviver-tex: warning: " + name + ": line 2 skipped: "));
  EXPECT_EQ(english.out, readAll(path("edited.fig")));

  const struct {
    const char* file;
    QByteArray source;
    const char* error;
  } refused[] = {
      {"prose.tex", "\\documentclass{article}\n\\begin{document}\nHello\n\\end{document}\n",
       "picture 環境がありません"},
      {"two.tex", "\\begin{picture}(1,1)\n\\end{picture}\n\\begin{picture}(1,1)\n\\end{picture}\n",
       "picture 環境が二つ以上あります (一つの図だけを読み込めます)"},
  };
  for (const auto& c : refused) {
    write(path(c.file), c.source);
    const Outcome run = zuviverTex({"--from-tex", path(c.file)});
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_EQ(run.err, "zuviver-tex: " + path(c.file).toUtf8() + ": " + c.error + "\n");
    // A refused source must leave no figure file beside it.
    EXPECT_FALSE(QFile::exists(QString(path(c.file)).replace(".tex", ".fig"))) << c.file;
  }
  // Two pictures are refused even with --class none.
  EXPECT_EQ(zuviverTex({"--from-tex", "--class", "none", path("two.tex")}).exitCode, 1);
}
