// zuviver-tex --pdf: the figure typeset into a PDF file, or TeX's error and no file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AddElements.h"
#include "FigureFile.h"
#include "PdfFacts.h"
#include "SafeFile.h"
#include "TestFiles.h"

using namespace zuviver;

namespace {

// Exit status, or -1 after an abnormal end, and standard error decoded as UTF-8.
struct CommandRun {
  int exitCode;
  QString err;
};

CommandRun zuviverTex(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With every locale variable cleared, the messages come in Japanese, as the language test shows
  // for no locale; the offscreen platform lets Qt start without a display.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY"})
    env.remove(QString::fromLatin1(name));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUVIVER_TEX_COMMAND), args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

// A figure 80 mm wide: a line, a disc and a text, the text as given.
FigureModel figureWith(const std::string& text) {
  // TexTight makes the page span only the elements; the text goes to TeX as written, which the
  // error and loop tests rely on.
  FigureModel m;
  m.FigureWidthMm = 80;
  m.TexTight = true;
  LineRec line;
  line.X1 = 1000, line.Y1 = 2000, line.X2 = 4000, line.Y2 = 2000;
  line.Run = 1, line.Rise = 0, line.Length = 3000;
  addLine(m, line);
  addCircle(m, {2500, 1500, 100, 0});
  TextRec t;
  t.X = 1200, t.Y = 1100, t.Width = 900, t.Height = 225, t.Text = text;
  addText(m, t);
  m.Boxes.resize(1);
  return m;
}

// fig and pdf follow dir in declaration order, so both name files in the fresh directory.
class TexPdfCommand : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString fig = dir.filePath("sample.fig");
  QString pdf = dir.filePath("sample.pdf");
  void write(const FigureModel& m) {
    ASSERT_TRUE(writeFileSafely(fig, encodeFigure(m, 7380, 4260).bytes).ok());
  }
};

TEST_F(TexPdfCommand, WritesTheTypesetFigureBesideTheInput) {
  write(figureWith("図の文字"));
  for (const QStringList& options :
       {QStringList{}, QStringList{"--encoding", "utf-8"}, QStringList{"--class", "uplatex"}}) {
    SCOPED_TRACE(options.join(' ').toStdString());
    // Removing the PDF first makes each option set prove it wrote its own file.
    QFile::remove(pdf);
    const CommandRun run = zuviverTex(QStringList{"--pdf"} + options + QStringList{fig});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PdfFacts facts = pdfFacts(pdf.toStdString());
    // The page must come out 4 mm wider than the 80 mm figure, within one point.
    EXPECT_NEAR(facts.widthPt, (80 + 4) * PointsPerMm, 1);
    EXPECT_TRUE(facts.allEmbedded);
    EXPECT_NE(facts.text.find("図の文字"), std::string::npos) << facts.text;
  }
}

TEST_F(TexPdfCommand, TexErrorSaysWhereAndWritesNothing) {
  write(figureWith("a \\nosuchcommand"));
  // An existing PDF must survive a TeX error unchanged.
  ASSERT_TRUE(writeFileSafely(pdf, "old").ok());
  const CommandRun run = zuviverTex({"--pdf", fig});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("TeX のエラー: Undefined control sequence."))
      << run.err.toStdString();
  // The message gives the source line number and the \put line holding the text.
  EXPECT_TRUE(run.err.contains(QRegularExpression(
      "図のソースの \\d+ 行目: \\\\put\\(\\d+,\\d+\\)\\{a \\\\nosuchcommand\\}")))
      << run.err.toStdString();
  EXPECT_EQ(readAll(pdf), "old");
}

TEST_F(TexPdfCommand, EndlessLoopStopsAtTheTimeLimitGiven) {
  write(figureWith("\\loop\\iftrue\\repeat"));
  QElapsedTimer clock;
  clock.start();
  // The loop never ends, so only the 0.5 second limit stops it; the whole run must finish within 5
  // seconds.
  const CommandRun run = zuviverTex({"--pdf", "--timeout", "0.5", fig});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("組版が 0.5 秒で終わらないので止めました")) << run.err.toStdString();
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TexPdfCommand, RefusesAnUnusableTimeLimit) {
  write(figureWith("x"));
  // Zero, negative, non-numeric, NaN, huge and empty limits are each refused, and no PDF appears.
  for (const char* limit : {"0", "-1", "abc", "nan", "1e9", ""}) {
    const CommandRun run = zuviverTex({"--pdf", "--timeout", limit, fig});
    EXPECT_EQ(run.exitCode, 1) << limit;
    EXPECT_TRUE(run.err.startsWith("zuviver-tex: --timeout は正の秒数です: ")) << limit;
  }
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
