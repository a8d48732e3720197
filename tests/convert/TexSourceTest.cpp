/*
 * Tests of MakeTexSource, ElementTexLine and FigureExtent against expected lines worked out by
 * hand. FixedMeasure gives every text the same size and the helpers push records straight into the
 * model's vectors, so each case knows where each element lands. The tests pin the comment header,
 * the \setlength and \begin{picture} lines that carry the extent, the wrappers chosen by document
 * class and figure style, one \put line per element with a comment line before each box, the dash
 * length of dashboxes, and how the extent starts, grows and rounds. A refused conversion must
 * leave the earlier TexLines and counts as they were.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "TexSource.h"

using namespace zuviver;
using Lines = std::vector<std::string>;

namespace {

// Every text measures the same, so expected positions can be worked out by hand.
struct FixedMeasure final : TextMeasure {
  // Adjustable, though every test here uses 300 by 180.
  double width = 300, height = 180;
  double TextWidth(const std::string&) const override { return width; }
  double TextHeight(const std::string&) const override { return height; }
};

LineRec segment(float x1, float y1, float x2, float y2, int16_t run, int16_t rise, float length) {
  LineRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.Run = run, r.Rise = rise, r.Length = length;
  return r;
}

void addLine(FigureModel& m, const LineRec& r) {
  m.Lines.push_back(r);
  m.LineCount++;
}
void addVector(FigureModel& m, const LineRec& r) {
  m.Vectors.push_back(r);
  m.VectorCount++;
}
void addCircle(FigureModel& m, float x, float y, float radius, int16_t kind) {
  m.Circles.push_back({x, y, radius, kind});
  m.CircleCount++;
}
void addText(FigureModel& m, float x, float y, float w, float h, const std::string& text) {
  TextRec t;
  t.X = x, t.Y = y, t.Width = w, t.Height = h, t.Text = text;
  m.Texts.push_back(t);
  m.TextCount++;
}
void addBox(FigureModel& m, float x, float y, float w, float h, int16_t frame, int16_t position,
            const std::string& text, const std::string& comment) {
  // The first call puts an empty record at index 0, so real boxes start at index 1.
  if (m.Boxes.empty()) m.Boxes.emplace_back();
  BoxRec b;
  b.X = x, b.Y = y, b.Width = w, b.Height = h, b.Frame = frame, b.Position = position;
  b.Text = text, b.Comment = comment;
  m.Boxes.push_back(b);
  m.BoxCount++;
}

// One horizontal line from (1000, 2000) to (3000, 2000), 100 mm wide.
FigureModel oneLineFigure() {
  FigureModel m;
  m.FigureWidthMm = 100;
  addLine(m, segment(1000, 2000, 3000, 2000, 1, 0, 2000));
  return m;
}

// Takes the model by reference so callers can also read TexLineCount and the other fields
// MakeTexSource sets.
Lines convert(FigureModel& m) {
  const FixedMeasure measure;
  const Status made = MakeTexSource(m, measure);
  EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
  return m.TexLines;
}

}  // namespace

TEST(MakeTexSource, OneLineFigureGivesTwelveLines) {
  FigureModel m = oneLineFigure();
  // The extent runs from 999 to 3000 across and 999 to 2000 down, giving 2001 by 1001 units; 100
  // mm / 2001 = .049975 mm per unit. The line's canvas y 2000 equals y_max, so its TeX y is 0.
  const Lines expected = {"%",
                          "%   ",
                          "%",
                          "\\setlength{\\unitlength}{.049975mm}",
                          "\\begin{picture}(2001,1001)(999,0)",
                          "%   x_min=999.",
                          "%   x_max=3000.",
                          "%   y_min=999.",
                          "%   y_max=2000.",
                          "%   図の幅を100. mm にスケーリングしています",
                          "   \\put(1000,0){\\line(1,0){2000}}",
                          "\\end{picture}"};
  EXPECT_EQ(convert(m), expected);
  EXPECT_EQ(m.TexLineCount(), 12);
}

TEST(MakeTexSource, PreambleAndFigureEnvironmentWrapThePicture) {
  FigureModel m = oneLineFigure();
  m.DocumentClass = 1;
  m.FigureStyle = 1;
  m.Caption = "十字の表";
  // Class 1 with style 1 adds the document and figure wrappers, and the caption appears both in
  // the header comment and in \caption.
  const Lines expected = {"%",
                          "%   十字の表",
                          "%",
                          "\\documentclass[a4paper]{jarticle}",
                          "\\begin{document}",
                          "\\begin{figure}",
                          "\\setlength{\\unitlength}{.049975mm}",
                          "\\begin{picture}(2001,1001)(999,0)",
                          "%   x_min=999.",
                          "%   x_max=3000.",
                          "%   y_min=999.",
                          "%   y_max=2000.",
                          "%   図の幅を100. mm にスケーリングしています",
                          "   \\put(1000,0){\\line(1,0){2000}}",
                          "\\end{picture}",
                          "\\caption{十字の表}",
                          "\\end{figure}",
                          "\\end{document}"};
  EXPECT_EQ(convert(m), expected);
}

TEST(MakeTexSource, DocumentClassesAndStylesChooseTheWrappers) {
  const struct {
    int16_t documentClass, figureStyle;
    const char* fourth;
    const char* last;
    size_t count;
  } cases[] = {
      {2, 0, "\\documentstyle[a4j]{jarticle}", "\\end{document}", 15},
      {1, 0, "\\documentclass[a4paper]{jarticle}", "\\end{document}", 15},
      {3, 0, "\\documentclass[a4paper]{ujarticle}", "\\end{document}", 15},
      {0, 1, "\\begin{figure}", "\\end{figure}", 15},
      {0, -1, "\\setlength{\\unitlength}{.049975mm}", "\\end{picture}", 12},  // typed style
      {7, 2, "\\documentstyle[a4j]{jarticle}", "\\end{document}", 15},
  };
  for (const auto& c : cases) {
    FigureModel m = oneLineFigure();
    m.DocumentClass = c.documentClass;
    m.FigureStyle = c.figureStyle;
    const Lines lines = convert(m);
    ASSERT_EQ(lines.size(), c.count) << c.documentClass << "/" << c.figureStyle;
    EXPECT_EQ(lines[3], c.fourth);
    EXPECT_EQ(lines.back(), c.last);
    const bool hasDocument =
        std::find(lines.begin(), lines.end(), "\\begin{document}") != lines.end();
    EXPECT_EQ(hasDocument, c.documentClass != 0);
  }
}

TEST(MakeTexSource, ElementLinesOfEveryKind) {
  FigureModel m = oneLineFigure();
  addLine(m, segment(1500, 1900, 1500, 900, 0, 1, 1000));  // vertical, going up
  addLine(m, segment(1500, 1900, 1666.67f, 900, 1, 6, 166.67f));
  addVector(m, segment(1200, 1800, 2200, 1300, 2, 1, 1000));
  addCircle(m, 2000, 1500, 140, 0);
  addCircle(m, 2500, 1500, 62.5, 1);
  addText(m, 1000, 1200, 300, 200, "ラベル");  // as wide as its text
  addText(m, 2000, 1200, 320, 200, "A");       // 20 twips wider: centred
  const Lines lines = convert(m);
  // Skips the ten header lines and \end{picture}, leaving only element lines.
  const Lines elements(lines.begin() + 10, lines.end() - 1);
  // TeX y is 2000 minus canvas y, so the vertical line at 1900 starts at 100. A text's y is 2000 -
  // (1200 + 90) = 710, half of the measured 180 below its top; "A" is 20 twips wider than the
  // measured 300, so it shifts right by half, to 2010. Circle diameters are written with a
  // trailing dot.
  const Lines expected = {"   \\put(1000,0){\\line(1,0){2000}}",
                          "   \\put(1500,100){\\line(0,1){1000}}",
                          "   \\put(1500,100){\\line(1,6){166.67}}",
                          "   \\put(1200,200){\\vector(2,1){1000}}",
                          "   \\put(2000,500){\\circle*{280.}}",
                          "   \\put(2500,500){\\circle{125.}}",
                          "   \\put(1000,710){ラベル}",
                          "   \\put(2010,710){A}"};
  EXPECT_EQ(elements, expected);
}

TEST(ElementTexLine, IsTheLineTheConversionWritesForThatElement) {
  FigureModel m = oneLineFigure();
  addVector(m, segment(1200, 1800, 2200, 1300, 2, 1, 1000));
  addCircle(m, 2500, 1500, 62.5, 1);
  addText(m, 2000, 1200, 320, 200, "A");
  addBox(m, 1000, 1000, 500, 300, 1, 6, "B", "Box-1");
  const Lines lines = convert(m);
  const FixedMeasure measure;
  const struct {
    int16_t kind;
    size_t line;
  } cases[] = {
      {Kind::Line, 10}, {Kind::Vector, 11}, {Kind::Circle, 12}, {Kind::Text, 13}, {Kind::Box, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(ElementTexLine(m, c.kind, 1, measure), lines[c.line]) << c.kind;
  }
  // An index past the end, box index 0, Kind::Select and a zero-radius circle all give an empty
  // string.
  EXPECT_EQ(ElementTexLine(m, Kind::Line, 2, measure), "");
  EXPECT_EQ(ElementTexLine(m, Kind::Box, 0, measure), "");
  EXPECT_EQ(ElementTexLine(m, Kind::Select, 1, measure), "");
  FigureModel flat;
  addCircle(flat, 100, 100, 0, 1);
  EXPECT_EQ(ElementTexLine(flat, Kind::Circle, 1, measure), "");
}

TEST(MakeTexSource, BoxesWriteFrameAndPositionAtTheirLowerLeftCorner) {
  FigureModel m = oneLineFigure();
  addBox(m, 1000, 1000, 500, 300, 1, 6, "A", "Box-1");
  const Lines lines = convert(m);
  EXPECT_EQ(lines[11], "%   Box-1");
  // The box's lower edge is at canvas y 1000 + 300 = 1300, so its TeX y is 2000 - 1300 = 700;
  // position 6 writes [br].
  EXPECT_EQ(lines[12], "   \\put(1000,700){\\dashbox{16.01}(500,300)[br]{A}}");

  const char* frames[] = {"\\framebox", "\\dashbox{16.01}", "\\makebox"};
  const char* places[] = {"[bl]", "", "[tr]", "[l]", "[r]", "[b]", "[br]", "[tl]", "[t]"};
  for (int16_t frame = 0; frame < 3; ++frame) {
    for (int16_t position = 0; position < 9; ++position) {
      FigureModel b = oneLineFigure();
      addBox(b, 1200.5f, 1100, 640.7f, 360, frame, position, "箱", "注");
      const Lines out = convert(b);
      // Canvas x 1200.5 and width 640.7 are written as 1200 and 640; the lower edge 1100 + 360 =
      // 1460 gives TeX y 540. Position 1 writes no place option.
      EXPECT_EQ(out[12], std::string("   \\put(1200,540){") + frames[frame] + "(640,360)" +
                             places[position] + "{箱}}");
    }
  }
}

TEST(MakeTexSource, DashesAreEightTenthsOfAMillimetreOnPaper) {
  // The figure is 2001 units wide; below a millimetre a unit, the dash is 0.8 mm in units.
  const struct {
    double widthMm;
    const char* dash;
  } cases[] = {{100, "16.01"}, {1000, "1.6"}, {2001, "0.8"}, {4002, "0.8"}};
  for (const auto& c : cases) {
    FigureModel m = oneLineFigure();
    m.FigureWidthMm = c.widthMm;
    addBox(m, 1000, 1000, 500, 300, 1, 1, "", "Box-1");
    const Lines out = convert(m);
    EXPECT_EQ(out[12], std::string("   \\put(1000,700){\\dashbox{") + c.dash + "}(500,300){}}")
        << c.widthMm;
  }
}

TEST(MakeTexSource, FiftyBoxesWithEveryWrapperLoseNoLine) {
  FigureModel m;
  m.FigureWidthMm = 120;
  m.DocumentClass = 1;
  m.FigureStyle = 1;
  for (int n = 1; n <= 50; ++n) {
    addBox(m, 100.0f * n, 200, 180, 180, n % 3, n % 9, "T" + std::to_string(n),
           "Box-" + std::to_string(n));
  }
  const Lines lines = convert(m);
  // The wrappers with an empty caption take 17 lines, and each box adds a comment and a \put: 17 +
  // 2 × 50 = 117.
  ASSERT_EQ(lines.size(), 117u);
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(lines[13 + 2 * (n - 1)], "%   Box-" + std::to_string(n));
    EXPECT_NE(lines[14 + 2 * (n - 1)].find("{T" + std::to_string(n) + "}}"), std::string::npos);
  }
  EXPECT_EQ(lines.back(), "\\end{document}");
}

TEST(FigureExtent, StartsAt999AndMinusOne) {
  FigureModel m;
  addLine(m, segment(1500, 1200, 3000, 1200, 1, 0, 1500));  // right of and below 999
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  EXPECT_EQ(x_min, 999);
  EXPECT_EQ(y_min, 999);
  EXPECT_EQ(x_max, 3000);
  EXPECT_EQ(y_max, 1200);
  m.FigureWidthMm = 50;
  // Height 1200 - 999 = 201; the 50 mm width only sets the unit length.
  EXPECT_EQ(convert(m)[4], "\\begin{picture}(2001,201)(999,0)");
}

TEST(FigureExtent, CirclesCountWhole) {
  FigureModel m;
  addCircle(m, 2000, 1000, 150, 1);
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  // The whole circle counts: radius 150 about y 1000 gives 850 to 1150, while its left edge at
  // 1850 leaves x_min at 999.
  EXPECT_EQ(y_min, 850);
  EXPECT_EQ(y_max, 1150);
  EXPECT_EQ(x_max, 2150);
  EXPECT_EQ(x_min, 999);
}

TEST(FigureExtent, BoxesAndTextsUseTheirRecordSize) {
  FigureModel m;
  addBox(m, 100, 200, 50, 60, 0, 1, "", "Box-1");  // smaller than a frame drawn on screen
  addText(m, 400, 100, 90, 30, "t");
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  // The box reaches to y 200 + 60 = 260 and the text to x 400 + 90 = 490, using the record sizes,
  // not any measured size.
  EXPECT_EQ(x_min, 100);
  EXPECT_EQ(y_min, 100);
  EXPECT_EQ(x_max, 490);
  EXPECT_EQ(y_max, 260);
}

TEST(FigureExtent, EachKindAloneDecidesEachEdge) {
  // A frame of lines spans 1000..5000 each way; one element at a time reaches past one edge.
  enum Edge { Left, Right, Top, Bottom };
  const struct {
    const char* name;
    Edge edge;
    std::function<void(FigureModel&)> add;
  } cases[] = {
      {"line left", Left,
       [](FigureModel& m) { addLine(m, segment(2000, 2000, 500, 2500, 0, 0, 0)); }},
      {"line right", Right,
       [](FigureModel& m) { addLine(m, segment(6000, 2000, 2000, 2500, 0, 0, 0)); }},
      {"line top", Top,
       [](FigureModel& m) { addLine(m, segment(2000, 2000, 2500, 500, 0, 0, 0)); }},
      {"line bottom", Bottom,
       [](FigureModel& m) { addLine(m, segment(2000, 6000, 2500, 2000, 0, 0, 0)); }},
      {"vector left", Left,
       [](FigureModel& m) { addVector(m, segment(2000, 2000, 500, 2500, 0, 0, 0)); }},
      {"vector right", Right,
       [](FigureModel& m) { addVector(m, segment(6000, 2000, 2000, 2500, 0, 0, 0)); }},
      {"vector top", Top,
       [](FigureModel& m) { addVector(m, segment(2000, 2000, 2500, 500, 0, 0, 0)); }},
      {"vector bottom", Bottom,
       [](FigureModel& m) { addVector(m, segment(2000, 6000, 2500, 2000, 0, 0, 0)); }},
      {"circle left", Left, [](FigureModel& m) { addCircle(m, 700, 3000, 200, 1); }},
      {"circle right", Right, [](FigureModel& m) { addCircle(m, 5800, 3000, 200, 1); }},
      {"circle top", Top, [](FigureModel& m) { addCircle(m, 3000, 700, 200, 1); }},
      {"circle bottom", Bottom, [](FigureModel& m) { addCircle(m, 3000, 5800, 200, 1); }},
      {"text left", Left, [](FigureModel& m) { addText(m, 500, 3000, 300, 100, "t"); }},
      {"text right", Right, [](FigureModel& m) { addText(m, 5700, 3000, 300, 100, "t"); }},
      {"text top", Top, [](FigureModel& m) { addText(m, 3000, 500, 300, 100, "t"); }},
      {"text bottom", Bottom, [](FigureModel& m) { addText(m, 3000, 5900, 300, 100, "t"); }},
      {"box left", Left, [](FigureModel& m) { addBox(m, 500, 3000, 400, 200, 0, 1, "", "b"); }},
      {"box right", Right, [](FigureModel& m) { addBox(m, 5600, 3000, 400, 200, 0, 1, "", "b"); }},
      {"box top", Top, [](FigureModel& m) { addBox(m, 3000, 500, 400, 200, 0, 1, "", "b"); }},
      {"box bottom", Bottom,
       [](FigureModel& m) { addBox(m, 3000, 5800, 400, 200, 0, 1, "", "b"); }},
  };
  for (const auto& c : cases) {
    FigureModel m;
    addLine(m, segment(1000, 1000, 5000, 1000, 1, 0, 4000));
    addLine(m, segment(1000, 5000, 5000, 5000, 1, 0, 4000));
    c.add(m);
    double x_max, x_min, y_max, y_min;
    FigureExtent(m, x_max, x_min, y_max, y_min);
    // Only the named edge moves; the others stay at the frame's 5000 or at the 999 start.
    EXPECT_EQ(x_min, c.edge == Left ? 500 : 999) << c.name;
    EXPECT_EQ(x_max, c.edge == Right ? 6000 : 5000) << c.name;
    EXPECT_EQ(y_min, c.edge == Top ? 500 : 999) << c.name;
    EXPECT_EQ(y_max, c.edge == Bottom ? 6000 : 5000) << c.name;
  }
}

TEST(FigureExtent, RoundsToSinglePrecisionAtEveryStep) {
  FigureModel m;
  addLine(m, segment(0.1f, 0.2f, 2000.3f, 0.2f, 1, 0, 2000));
  addCircle(m, 1000, 3000, 0.3f, 1);
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  // The extent keeps the float value widened to double, which differs from the double literal 0.1.
  EXPECT_EQ(x_min, double(0.1f));
  EXPECT_NE(x_min, 0.1);
  EXPECT_EQ(x_max, double(2000.3f));
  // The circle's bottom is summed in float, 3000.0f + 0.3f, before widening.
  EXPECT_EQ(y_max, double(3000.0f + 0.3f));
  EXPECT_NE(y_max, 3000.3);
}

TEST(MakeTexSource, RefusesAFigureWithoutWidthAndKeepsTheOldSource) {
  FigureModel m;
  m.FigureWidthMm = 100;
  addLine(m, segment(500, 1000, 500, 2000, 0, -1, 1000));
  m.TexLines = {"old"};
  const FixedMeasure measure;
  const Status made = MakeTexSource(m, measure);
  ASSERT_FALSE(made.ok());
  // A vertical line left of 999 leaves the extent without width; the error names it, and neither
  // TexLines nor the count changes.
  EXPECT_NE(made.error().find("図の幅が 0"), std::string::npos);
  EXPECT_EQ(m.TexLines, Lines{"old"});
  EXPECT_EQ(m.LineCount, 1);

  FigureModel empty;
  empty.TexLines = {"old"};
  const Status none = MakeTexSource(empty, measure);
  ASSERT_FALSE(none.ok());
  // A model with no elements fails with its own message and also keeps its old lines.
  EXPECT_EQ(none.error(), "図形がありません");
  EXPECT_EQ(empty.TexLines, Lines{"old"});
}

// Off by default; on, the picture starts at the elements' own smallest x and y, so a figure drawn
// in the middle of the canvas has no blank margin left of and above it.
TEST(FigureExtent, TightStartsAtTheElements) {
  const struct {
    bool tight;
    double x_min, y_min, x_max, y_max;
    const char* picture;
    const char* put;
  } cases[] = {
      {false, 999, 999, 3000, 2200, "\\begin{picture}(2001,1201)(999,0)", "\\put(1500,0)"},
      {true, 1500, 1200, 3000, 2200, "\\begin{picture}(1500,1000)(1500,0)", "\\put(1500,0)"},
  };
  for (const auto& c : cases) {
    FigureModel m;
    m.FigureWidthMm = 50;
    m.TexTight = c.tight;
    addLine(m, segment(1500, 2200, 3000, 2200, 1, 0, 1500));
    addCircle(m, 2000, 1400, 200, 1);
    double x_max, x_min, y_max, y_min;
    FigureExtent(m, x_max, x_min, y_max, y_min);
    EXPECT_EQ(x_min, c.x_min) << c.tight;
    EXPECT_EQ(y_min, c.y_min) << c.tight;
    EXPECT_EQ(x_max, c.x_max) << c.tight;
    EXPECT_EQ(y_max, c.y_max) << c.tight;
    const Lines lines = convert(m);
    EXPECT_EQ(lines[4], c.picture) << c.tight;
    EXPECT_EQ(lines[10].rfind(std::string("   ") + c.put, 0), 0u) << lines[10];
  }
  // Elements left of and above the canvas's origin count as they always have.
  FigureModel m;
  m.TexTight = true;
  addLine(m, segment(-200, -100, 400, -100, 1, 0, 600));
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  // With elements above and left of the origin the minima fall below any 999 start, and y_max
  // comes out at the line's -100.
  EXPECT_EQ(x_min, -200);
  EXPECT_EQ(y_min, -100);
  EXPECT_EQ(y_max, -100);
}
