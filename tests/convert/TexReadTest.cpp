/*
 * Tests of readTexSource, which parses a picture environment back into a figure. The round-trip
 * test writes several figures with MakeTexFile under each document class, encoding and tight
 * setting, reads them back and requires the rewritten source to match byte for byte. Hand-written
 * sources then check how each \put form maps to canvas records, which lines are passed over and
 * reported with their numbers, which sources are refused with which message, how Shift_JIS and
 * UTF-8 are told apart and which strings are too long for a figure file. One ByteMeasure serves
 * both writing and reading, so labels come back with the sizes they were written with.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "AddElements.h"
#include "PointFigure.h"
#include "TexRead.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// Labels as wide as their bytes, an odd height so that half of it falls between twips.
struct ByteMeasure final : TextMeasure {
  double TextWidth(const std::string& text) const override { return 120.0 * text.size(); }
  double TextHeight(const std::string&) const override { return 255; }
};
// Shared by label, source and read, so a label built here and one read back are sized alike.
const ByteMeasure measure;

LineRec segment(float x1, float y1, float x2, float y2, int16_t run, int16_t rise, float length) {
  // Fields in order: first point, second point, an empty member, Run, Rise, Length and another
  // empty member.
  return {x1, y1, x2, y2, {}, run, rise, length, {}};
}

TextRec label(float x, float y, const std::string& text) {
  TextRec t;
  t.X = x, t.Y = y, t.Text = text;
  // Sized by measure as the reader sizes texts, so a label read back can compare equal to one
  // built here.
  t.Width = static_cast<float>(measure.TextWidth(text));
  t.Height = static_cast<float>(measure.TextHeight(text));
  return t;
}

// The figures the conversion's own tests pin byte for byte, with labels sized as the editor sizes
// them.
FigureModel oneLine() {
  FigureModel m;
  m.FigureWidthMm = 100;
  addLine(m, segment(1000, 2000, 3000, 2000, 1, 0, 2000));
  return m;
}

FigureModel everyKind() {
  FigureModel m = oneLine();
  m.FigureStyle = 1;
  m.Caption = "十字の表 50% off";
  addLine(m, segment(1500, 1900, 1500, 900, 0, 1, 1000));
  // A (1,6) slope whose far end lies between twips.
  addLine(m, segment(1500, 1900, 1666.6666f, 900, 1, 6, 166.67f));
  addVector(m, segment(1200, 1800, 2200, 1300, 2, 1, 1000));
  addVector(m, segment(600, 600, 600, 2000, 0, -1, 1400));
  addCircle(m, {2000, 1500, 140, 0});
  addCircle(m, {2500, 1500, 62.5f, 1});
  addText(m, label(1000, 1200, "ラベル"));
  // This label's top lies half a twip below a whole twip; the settings test expects 1200 back.
  addText(m, label(2000, 1200.5f, "$x^2$ 5% {\\bf A}"));
  for (int16_t frame = 0; frame < 3; ++frame) {
    // Frames 0 to 2 with positions 0, 3 and 6.
    addBox(m, {900.0f + 900 * frame, 2800, 720, 360, "表" + std::to_string(frame),
               "Box-" + std::to_string(frame + 1), frame, static_cast<int16_t>(frame * 3)});
  }
  return m;
}

// Nine text places, a comment with spaces around it and a %, a box that reaches above and left
// of 999.
FigureModel boxes() {
  FigureModel m;
  m.FigureWidthMm = 127.0423f;  // a canvas's width, as a new figure has it
  for (int16_t n = 0; n < 9; ++n) {
    // n runs through all nine positions; box 4 carries the padded comment with % and braces.
    addBox(m, {200.0f + 700 * n, 500.0f + 40 * n, 640, 360, "箱 " + std::to_string(n),
               n == 4 ? "  50% of {all}  " : "Box-" + std::to_string(n + 1),
               static_cast<int16_t>(n % 3), n});
  }
  return m;
}

// Slopes whose far ends fall between twips and define the extent.
FigureModel slopes() {
  FigureModel m;
  m.FigureWidthMm = 60;
  m.Caption = "傾き";
  addLine(m, segment(1000, 1000, 2000, 1333.3334f, 3, -1, 1000));
  addVector(m, segment(1000, 2000, 1750, 1500, 3, 2, 750));
  addLine(m, segment(3000, 3000, 3100, 2400, 1, 6, 100));
  return m;
}

// Takes the figure by value, sets class, encoding and tight on the copy and collects MakeTexFile's
// pieces into one string.
std::string source(FigureModel m, int16_t documentClass, int16_t encoding, bool tight) {
  m.DocumentClass = documentClass;
  m.TexEncoding = encoding;
  m.TexTight = tight;
  std::string bytes;
  std::vector<char32_t> unmappable;
  const Status made = MakeTexFile(
      m, measure, [&](std::string_view piece) { bytes += piece; }, unmappable);
  EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
  return bytes;
}

// Applies the reading to an empty model, as loading a figure would.
FigureModel modelOf(const TexReading& reading) {
  FigureModel m;
  applyLoadedFigure(m, reading.figure);
  return m;
}

// On failure it reports the error and returns an empty TexReading, so later checks still run.
TexReading read(std::string_view bytes) {
  Result<TexReading> reading = readTexSource(bytes, measure);
  EXPECT_TRUE(reading.ok()) << (reading.ok() ? "" : reading.error());
  return reading.ok() ? std::move(reading).value() : TexReading{};
}

// Formats each skipped line as "number: text", the form the expected lists use.
std::vector<std::string> lines(const std::vector<SkippedLine>& skipped) {
  std::vector<std::string> out;
  for (const SkippedLine& s : skipped) out.push_back(std::to_string(s.number) + ": " + s.text);
  return out;
}

}  // namespace

TEST(ReadTexSource, FigureSourceFigureGivesTheSameSourceForEveryClassAndEncoding) {
  const struct {
    const char* name;
    FigureModel figure;
  } figures[] = {{"one line", oneLine()},
                 {"every kind", everyKind()},
                 {"boxes", boxes()},
                 {"slopes", slopes()},
                 {"point", pointFigure()}};
  for (const auto& f : figures) {
    for (int16_t documentClass :
         {TexClass::None, TexClass::Latex2e, TexClass::Latex209, TexClass::Uplatex}) {
      for (int16_t encoding : {0, 1}) {
        for (bool tight : {false, true}) {
          // upLaTeX is never paired with encoding 0 here.
          if (documentClass == TexClass::Uplatex && encoding == 0) continue;
          const std::string first = source(f.figure, documentClass, encoding, tight);
          const TexReading reading = read(first);
          // The message is built only on failure, when skipped has at least one entry, so [0] is
          // never taken on an empty list.
          EXPECT_TRUE(reading.skipped.empty()) << f.name << ": " << lines(reading.skipped)[0];
          EXPECT_EQ(reading.utf8, encoding == 1 || documentClass == TexClass::Uplatex);
          // Writes again with the tight flag the reader found, so the round trip also checks that
          // tight is recovered from the source.
          const std::string second =
              source(modelOf(reading), documentClass, encoding, reading.tight);
          EXPECT_EQ(second, first) << f.name << ", class " << documentClass << ", encoding "
                                   << encoding << (tight ? ", tight" : "");
        }
      }
    }
  }
}

TEST(ReadTexSource, TakesTheFigureSettingsAndANewFiguresGridAndWindow) {
  const TexReading reading = read(source(everyKind(), TexClass::Latex2e, 0, false));
  const FigHeader& h = reading.figure.header;
  EXPECT_EQ(h.FigureStyle, 1);
  EXPECT_EQ(h.FigureWidthMm, 100);
  EXPECT_EQ(h.Caption, "十字の表 50% off");
  const FigHeader fresh = newFigureHeader();
  // Grid and window settings come from a new figure's header, not from the source.
  EXPECT_EQ(h.GridSpacing, 250);
  EXPECT_EQ(h.GridSpacing, fresh.GridSpacing);
  EXPECT_EQ(h.GridStyle, 1);
  EXPECT_EQ(h.GridSnap, 1);
  EXPECT_EQ(h.GridVisible, 1);
  EXPECT_EQ(h.WindowWidth, fresh.WindowWidth);
  EXPECT_EQ(h.WindowHeight, fresh.WindowHeight);
  // Records as the editor makes them: ends on the slope, labels sized to their texts.
  const FigureModel m = modelOf(reading);
  ASSERT_EQ(m.LineCount, 3);
  // Index 1 holds the first record of each kind, so [2] is the second line, the vertical one.
  EXPECT_EQ(m.Lines[2], segment(1500, 1900, 1500, 900, 0, 1, 1000));
  EXPECT_EQ(m.Vectors[2], segment(600, 600, 600, 2000, 0, -1, 1400));
  EXPECT_EQ(m.Circles[2], (CircleRec{2500, 1500, 62.5f, 1}));
  EXPECT_EQ(m.Texts[1], label(1000, 1200, "ラベル"));
  // The source holds \\% for the %: the text comes back as typed. Its top lay half a twip below a
  // whole one, which the \\put floored away; the whole twip comes back.
  EXPECT_EQ(m.Texts[2], label(2000, 1200, "$x^2$ 5% {\\bf A}"));
  // A whole box, frame, position, text and comment included, comes back unchanged.
  EXPECT_EQ(m.Boxes[3], everyKind().Boxes[3]);
}

namespace {

// A source around the given lines of a picture 3000 units wide, as the conversion writes it, with
// y_max 3000 so that TeX y and canvas y are easily told apart.
std::string handWritten(const std::string& body) {
  // The picture is 3000 units wide and 2001 tall with y_max 3000, so a \put at TeX y 200 lands at
  // canvas y 3000 - 200 = 2800.
  return "%\r\n%   \r\n%\r\n\\setlength{\\unitlength}{.05mm}\r\n"
         "\\begin{picture}(3000,2001)(0,0)\r\n%   x_min=0.\r\n%   x_max=3000.\r\n"
         "%   y_min=999.\r\n%   y_max=3000.\r\n%   図の幅を150. mm にスケーリングしています\r\n" +
         body + "\r\n\\end{picture}\r\n";
}

}  // namespace

TEST(ReadTexSource, TakesPutLinesAsTeXAllowsThemToBeWritten) {
  const struct {
    const char* line;
    int16_t kind;
    float x, y;  // canvas twips: the first point, the centre or the top left corner
    float size;  // length, radius or width
  } cases[] = {
      {"\\put(100,200){\\line(1,0){500}}", Kind::Line, 100, 2800, 500},
      {"  \\put( 100 , 200 ) { \\line( 1 , 0 ) { 500 } }", Kind::Line, 100, 2800, 500},
      {"\\put(+100,-200){\\line(-1,0){500.}}", Kind::Line, 100, 3200, 500},
      {"\\put(--100,+-200){\\line(1,-1){.5}}", Kind::Line, 100, 3200, 0.5f},
      {"\\put(100.5,200.25){\\vector(4,3){250.5}}", Kind::Vector, 100.5f, 2799.75f, 250.5f},
      {"\\put(100,200) {\\vector(0,-1){42}}   % kept short", Kind::Vector, 100, 2800, 42},
      {"\t\\put(100,200){\\circle{280}}", Kind::Circle, 100, 2800, 140},
      {"\\put(100,200){\\circle*{ 15.5 }}", Kind::Circle, 100, 2800, 7.75f},
      {"\\put(100,200){\\framebox(640,360){箱}}", Kind::Box, 100, 2440, 640},
      {"\\put(100,200){\\dashbox{2}(640,360)[tl]{箱}}", Kind::Box, 100, 2440, 640},
      {"\\put(100,200){\\makebox(640.4,360)[ rb ]{箱}}", Kind::Box, 100, 2440, 640.4f},
      {"\\put(100,200){\\framebox{箱}}", Kind::Text, 100, 2672, 0},
      {"\\put(100,200){箱 \\% 50} % a remark", Kind::Text, 100, 2672, 0},
  };
  for (const auto& c : cases) {
    const TexReading reading = read(handWritten(c.line));
    EXPECT_TRUE(reading.skipped.empty()) << c.line;
    const FigureModel m = modelOf(reading);
    ASSERT_EQ(m.elementCount(), 1) << c.line;
    ASSERT_EQ(*m.countOf(c.kind), 1) << c.line;
    float x = 0, y = 0, size = 0;
    switch (c.kind) {
      case Kind::Line:
      case Kind::Vector: {
        // Each case leaves one record, at index 1.
        const LineRec& r = c.kind == Kind::Line ? m.Lines[1] : m.Vectors[1];
        x = r.X1, y = r.Y1, size = r.Length;
        break;
      }
      case Kind::Circle:
        x = m.Circles[1].X, y = m.Circles[1].Y, size = m.Circles[1].Radius;
        break;
      case Kind::Text:
        x = m.Texts[1].X, y = m.Texts[1].Y;
        break;
      default:
        x = m.Boxes[1].X, y = m.Boxes[1].Y, size = m.Boxes[1].Width;
    }
    EXPECT_EQ(x, c.x) << c.line;
    EXPECT_EQ(y, c.y) << c.line;
    EXPECT_EQ(size, c.size) << c.line;
  }
  // The details the table leaves out: signs reach the slope, a box's frame, place and text, a
  // line comment ends the text, a comment before a box is its name.
  const FigureModel m =
      modelOf(read(handWritten("\\put(0,0){\\line(-1,-6){100}}\n%   "
                               "箱の名前\n\\put(0,0){\\dashbox{2}(640,360)[tl]{5\\% off}}"
                               "\n\\put(0,0){\\makebox(9,9){}}\n\\put(0,0){\\circle*{9}}")));
  // A (-1,-6) line of length 100 runs 100 units left and 600 down in TeX, so its far end is x -100
  // and canvas y 3000 + 600 = 3600.
  EXPECT_EQ(m.Lines[1].Run, -1);
  EXPECT_EQ(m.Lines[1].Rise, -6);
  EXPECT_EQ(m.Lines[1].X2, -100);
  EXPECT_EQ(m.Lines[1].Y2, 3600);
  // \dashbox is frame 1 and [tl] position 7; a \makebox with no place option is frame 2, position
  // 1, and with no comment before it gets the default name Box-2.
  EXPECT_EQ(m.Boxes[1].Frame, 1);
  EXPECT_EQ(m.Boxes[1].Position, 7);
  EXPECT_EQ(m.Boxes[1].Text, "5% off");
  EXPECT_EQ(m.Boxes[1].Comment, "箱の名前");
  EXPECT_EQ(m.Boxes[2].Frame, 2);
  EXPECT_EQ(m.Boxes[2].Position, 1);
  EXPECT_EQ(m.Boxes[2].Comment, "Box-2");
  EXPECT_EQ(m.Circles[1].Kind, 0);
}

TEST(ReadTexSource, NamesEveryLineItPassesOverAndReadsOn) {
  // Reported lines are numbered from 1 and include lines outside the picture, a remark not
  // followed by a box, a non-integer slope, \oval, \multiput and a \put split over two lines;
  // \begin{document}, the blank line, \begin{picture}, a lone % and \end{picture} are not
  // reported.
  const std::string source =
      "% my own notes\r\n\\documentclass{article}\r\n\\usepackage{graphicx}\r\n"
      "\\begin{document}\r\n\r\n\\begin{picture}(100,100)\r\n\\thicklines\r\n"
      "\\put(10,10){\\line(1,0){50}}\r\n%   a remark\r\n\\put(10,10){\\circle{20}}\r\n"
      "\\put(1,2){\\oval(3,4)}\r\n\\put(1,2){\\line(1.5,1){3}}\r\n\\multiput(0,0)(1,1){3}{x}\r\n"
      "\\put(1,2){\r\n}\r\n%\r\n\\end{picture}\r\n\\put(5,5){\\line(1,0){5}}\r\n"
      "\\end{figure}\r\n\\end{document}\r\n";
  const TexReading reading = read(source);
  const std::vector<std::string> expected = {"1: % my own notes",
                                             "2: \\documentclass{article}",
                                             "3: \\usepackage{graphicx}",
                                             "7: \\thicklines",
                                             "9: %   a remark",
                                             "11: \\put(1,2){\\oval(3,4)}",
                                             "12: \\put(1,2){\\line(1.5,1){3}}",
                                             "13: \\multiput(0,0)(1,1){3}{x}",
                                             "14: \\put(1,2){",
                                             "15: }",
                                             "18: \\put(5,5){\\line(1,0){5}}",
                                             "19: \\end{figure}"};
  EXPECT_EQ(lines(reading.skipped), expected);
  const FigureModel m = modelOf(reading);
  EXPECT_EQ(m.LineCount, 1);
  EXPECT_EQ(m.CircleCount, 1);
  EXPECT_EQ(m.elementCount(), 2);
  // Without the extent's comments the picture's top lies 999 twips down the canvas, as a
  // figure's extent starts there; without \unitlength a unit is a point.
  EXPECT_EQ(m.Lines[1].Y1, 999 + 100 - 10);
  // 60 points in millimetres, at TeX's 72.27 points to the inch.
  EXPECT_NEAR(reading.figure.header.FigureWidthMm, 60 * 25.4 / 72.27, 1e-4);
}

TEST(ReadTexSource, RefusesWhatHoldsNoPictureOrMoreThanOne) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"", "picture 環境がありません"},
      {"\\documentclass{article}\n\\begin{document}\nHello\n\\end{document}\n",
       "picture 環境がありません"},
      {"\x89\x50\x4e\x47\r\n\x1a\n\0\0\0", "picture 環境がありません"},
      {"\\begin{picture}(1,1)\n\\end{picture}\n\\begin{picture}(1,1)\n\\end{picture}\n",
       "picture 環境が二つ以上あります (一つの図だけを読み込めます)"},
      {"\\begin{picture}(1,1)\n\\begin{picture}(1,1)\n",
       "picture 環境が二つ以上あります (一つの図だけを読み込めます)"},
      {"\\begin{picture}(10,10)\n\\put(1,1){\\circle{4}}\n",
       "picture 環境が終わっていません (\\end{picture} がありません)"},
  };
  for (const auto& c : cases) {
    const Result<TexReading> reading = readTexSource(c.source, measure);
    ASSERT_FALSE(reading.ok()) << c.source;
    EXPECT_EQ(reading.error(), c.error) << c.source;
  }
  // An empty picture is a figure, of nothing.
  const Result<TexReading> empty = readTexSource("\\begin{picture}(0,0)\n\\end{picture}", measure);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(modelOf(empty.value()).elementCount(), 0);
}

TEST(ReadTexSource, RefusesMoreElementsOfAKindThanAFigureHolds) {
  std::string body;
  // n runs from 0 to 32767, one circle more than the 32767 a kind may hold; the error must state
  // the limit.
  for (int n = 0; n <= 32767; ++n) body += "\\put(1,1){\\circle{2}}\n";
  const Result<TexReading> reading = readTexSource(handWritten(body), measure);
  ASSERT_FALSE(reading.ok());
  EXPECT_NE(reading.error().find("32767"), std::string::npos);
}

TEST(ReadTexSource, ShiftJisOrUtf8ByTheBytes) {
  // 表 is 0x95 0x5C in Shift_JIS: its second byte is a backslash.
  const TexReading sjis = read(handWritten("\\put(0,0){\x95\x5C}"));
  EXPECT_FALSE(sjis.utf8);
  EXPECT_EQ(modelOf(sjis).Texts[1].Text, "表");
  // A UTF-8 byte order mark in front makes the reader take the bytes as UTF-8.
  const TexReading utf8 = read("\xEF\xBB\xBF" + handWritten("\\put(0,0){表😀}"));
  EXPECT_TRUE(utf8.utf8);
  EXPECT_EQ(modelOf(utf8).Texts[1].Text, "表😀");
}

TEST(PrintableLine, ShowsControlsAndCutsLongLines) {
  // Control bytes appear in caret notation, ESC as ^[ and DEL as ^?, while a tab stays as it is.
  EXPECT_EQ(printableLine("a\x1b[31mb\tc\x7f"), "a^[[31mb\tc^?");
  const std::string longLine = "\\put" + std::string(300, 'x');
  // Lines longer than 200 bytes are cut to 200 and end in "...".
  EXPECT_EQ(printableLine(longLine), longLine.substr(0, 200) + "...");
  // Not in the middle of a character.
  const std::string japanese = std::string(199, 'x') + "表表";
  // 199 x plus a three-byte character would pass 200 bytes, so the cut falls after the 199th byte.
  EXPECT_EQ(printableLine(japanese), std::string(199, 'x') + "...");
}

TEST(ReadTexSource, NamesStringsAFigureFileCannotHold) {
  // A field holds 65,535 bytes of Shift_JIS: 30,000 kanji fit although their UTF-8 does not.
  std::string kanji;
  // 30000 kanji are 60000 bytes in Shift_JIS but 90000 in UTF-8, so the limit is applied to the
  // Shift_JIS form.
  for (int n = 0; n < 30000; ++n) kanji += "表";
  const std::string tooLong(65536, 'x');
  const TexReading reading =
      read(handWritten("\\put(0,0){" + tooLong + "}\n\\put(0,0){" + kanji + "}\n%   " + tooLong +
                       "\n\\put(0,0){\\framebox(9,9){}}"));
  std::vector<int> numbers;
  for (const SkippedLine& line : reading.skipped) numbers.push_back(line.number);
  EXPECT_EQ(numbers, (std::vector<int>{11, 13}));
  const FigureModel m = modelOf(reading);
  ASSERT_EQ(m.TextCount, 1);
  EXPECT_EQ(m.Texts[1].Text, kanji);
  ASSERT_EQ(m.BoxCount, 1);
  // The box's comment line was skipped, so it takes the default name Box-1.
  EXPECT_EQ(m.Boxes[1].Comment, "Box-1");
}
