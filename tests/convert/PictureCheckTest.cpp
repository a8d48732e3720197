/*
 * Table-driven tests of checkTexPicture, which reports what pLaTeX's picture mode cannot draw or
 * typeset in a figure. Each case starts from a fresh pointFigure(), adds one element or changes
 * one setting, and compares the TexRule of every reported problem, in order, with the expected
 * list. The add helpers push a record and raise the matching count by hand, keeping each vector
 * and its count in step. A last test feeds several problems at once to describeTexProblem and
 * checks how each message begins and which engine it names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PictureCheck.h"
#include "PointFigure.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// Builds a horizontal record whatever Run and Rise say, so each case varies only the slope and
// Length; Kind::Line goes to Lines and any other kind to Vectors.
void addSegment(FigureModel& m, int16_t kind, int16_t run, int16_t rise, float length) {
  LineRec r;
  // X2 is X1 plus length, so a negative length puts X2 left of X1.
  r.X1 = 1200, r.Y1 = 1500, r.X2 = 1200 + length, r.Y2 = 1500, r.Run = run, r.Rise = rise;
  r.Length = length;
  if (kind == Kind::Line) {
    m.Lines.push_back(r);
    m.LineCount++;
  } else {
    m.Vectors.push_back(r);
    m.VectorCount++;
  }
}
// All circles share the centre (1500, 1500); the cases pass kind 1 for an outline circle and 0 for
// a filled disc.
void addCircle(FigureModel& m, float radius, int16_t kind) {
  m.Circles.push_back({1500, 1500, radius, kind});
  m.CircleCount++;
}
void addText(FigureModel& m, const std::string& text) {
  TextRec t;
  t.X = 1200, t.Y = 1200, t.Width = 300, t.Height = 200, t.Text = text;
  m.Texts.push_back(t);
  m.TextCount++;
}
// The comment "Box-1" is the name the box would carry; the describe test overwrites it to see how
// a name is shown.
void addBox(FigureModel& m, float width, float height, const std::string& text = "") {
  BoxRec b;
  b.X = 1200, b.Y = 1200, b.Width = width, b.Height = height, b.Text = text, b.Comment = "Box-1";
  m.Boxes.push_back(b);
  m.BoxCount++;
}

struct Case {
  const char* name;
  std::function<void(FigureModel&)> make;
  std::vector<TexRule> expected;  // empty: typesets cleanly
};

// Keeps only the rule of each problem, in report order, so a case checks both the order and how
// many times a rule fires.
std::vector<TexRule> rulesOf(const FigureModel& m) {
  std::vector<TexRule> rules;
  for (const TexProblem& p : checkTexPicture(m)) rules.push_back(p.rule);
  return rules;
}

// Each case gets its own pointFigure(), so elements from earlier cases never leak into later ones;
// the case name is printed on failure.
void checkAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    FigureModel m = pointFigure();
    c.make(m);
    EXPECT_EQ(rulesOf(m), c.expected) << c.name;
  }
}

}  // namespace

TEST(CheckTexPicture, SlopesPictureModeCanDraw) {
  using R = TexRule;
  const auto line = [](int16_t run, int16_t rise, float length = 100) {
    return [=](FigureModel& m) { addSegment(m, Kind::Line, run, rise, length); };
  };
  const auto vector = [](int16_t run, int16_t rise, float length = 100) {
    return [=](FigureModel& m) { addSegment(m, Kind::Vector, run, rise, length); };
  };
  // Lines accept (6,-6), (1,6) and even the non-coprime (2,4), and axis lines of any length, but
  // refuse (7,1); vectors accept (4,-4) and (0,5) yet refuse (5,0), so the vector limit holds even
  // along an axis. A zero direction gives NoDirection for both kinds.
  checkAll({
      {"line (6,-6)", line(6, -6), {}},
      {"line (1,6)", line(1, 6), {}},
      {"line (2,4), a common divisor pLaTeX draws", line(2, 4), {}},
      {"line (7,1)", line(7, 1), {R::LineSlope}},
      {"line (-1,7)", line(-1, 7), {R::LineSlope}},
      {"line (0,9) along an axis", line(0, 9), {}},
      {"line (12,0) along an axis", line(12, 0), {}},
      {"line (0,0)", line(0, 0), {R::NoDirection}},
      {"line of negative length", line(1, 1, -50), {R::NegativeLength}},
      {"vector (4,-4)", vector(4, -4), {}},
      {"vector (0,5) up", vector(0, 5), {}},
      {"vector (5,0)", vector(5, 0), {R::VectorSlope}},
      {"vector (-5,1)", vector(-5, 1), {R::VectorSlope}},
      {"vector (1,5)", vector(1, 5), {R::VectorSlope}},
      {"vector (0,0)", vector(0, 0), {R::NoDirection}},
  });
}

TEST(CheckTexPicture, SizesPictureModeCanDraw) {
  using R = TexRule;
  // Sizes are in points, as the names say; a radius of 21.5 is a 43 pt diameter. The passing and
  // failing pairs pin each limit between neighbours: 9.5/10.5 for (1,1) lines, 1.6/1.7 for (1,6),
  // 41/43 for circles, 15.4/15.6 for discs, and figure widths above 0 up to 10000 mm.
  checkAll({
      {"line (1,1) 9.5 pt",
       [](FigureModel& m) { addSegment(m, Kind::Line, 1, 1, 9.5f); },
       {R::TooShort}},
      {"line (1,1) 10.5 pt", [](FigureModel& m) { addSegment(m, Kind::Line, 1, 1, 10.5f); }, {}},
      {"line (1,6) 1.6 pt",
       [](FigureModel& m) { addSegment(m, Kind::Line, 1, 6, 1.6f); },
       {R::TooShort}},
      {"line (1,6) 1.7 pt", [](FigureModel& m) { addSegment(m, Kind::Line, 1, 6, 1.7f); }, {}},
      {"vector (3,1) 9 pt",
       [](FigureModel& m) { addSegment(m, Kind::Vector, 3, 1, 9); },
       {R::TooShort}},
      {"horizontal line 2 pt", [](FigureModel& m) { addSegment(m, Kind::Line, 1, 0, 2); }, {}},
      {"circle 43 pt", [](FigureModel& m) { addCircle(m, 21.5f, 1); }, {R::CircleTooLarge}},
      {"circle 41 pt, drawn at 40", [](FigureModel& m) { addCircle(m, 20.5f, 1); }, {}},
      {"disc 15.6 pt", [](FigureModel& m) { addCircle(m, 7.8f, 0); }, {R::DiscTooLarge}},
      {"disc 15.4 pt", [](FigureModel& m) { addCircle(m, 7.7f, 0); }, {}},
      {"circle of radius 0", [](FigureModel& m) { addCircle(m, 0, 1); }, {R::SizeNotPositive}},
      {"disc of negative radius",
       [](FigureModel& m) { addCircle(m, -5, 0); },
       {R::SizeNotPositive}},
      {"box 0 wide", [](FigureModel& m) { addBox(m, 0, 100); }, {R::SizeNotPositive}},
      {"box of negative height", [](FigureModel& m) { addBox(m, 100, -1); }, {R::SizeNotPositive}},
      {"box 1 × 1", [](FigureModel& m) { addBox(m, 1, 1); }, {}},
      {"figure 0 mm wide", [](FigureModel& m) { m.FigureWidthMm = 0; }, {R::FigureWidth}},
      {"figure -5 mm wide", [](FigureModel& m) { m.FigureWidthMm = -5; }, {R::FigureWidth}},
      {"figure 10001 mm wide", [](FigureModel& m) { m.FigureWidthMm = 10001; }, {R::FigureWidth}},
      {"figure 10000 mm wide", [](FigureModel& m) { m.FigureWidthMm = 10000; }, {}},
  });
}

TEST(CheckTexPicture, TextsThatStopTex) {
  using R = TexRule;
  const auto text = [](const char* t) { return [=](FigureModel& m) { addText(m, t); }; };
  // An escaped \& passes but \\& is a line break followed by a bare &; & inside a tabular passes,
  // after its end it fails. \{ is not a brace for balancing; ^ and _ pass inside $...$, \(...\)
  // and \ensuremath or when escaped; # passes only as \#; DEL fails while form feed and tab pass.
  checkAll({
      {"a&b", text("a&b"), {R::BareAmpersand}},
      {"\\&", text("50 \\& 60"), {}},
      {"\\\\&", text("a\\\\&b"), {R::BareAmpersand}},
      {"tabular", text("\\begin{tabular}{ll}a&b\\\\c&d\\end{tabular}"), {}},
      {"& after tabular", text("\\begin{tabular}{l}a\\end{tabular}&"), {R::BareAmpersand}},
      {"{a", text("{a"), {R::UnbalancedBraces}},
      {"a}", text("a}"), {R::UnbalancedBraces}},
      {"}{", text("}{"), {R::UnbalancedBraces}},
      {"\\{", text("\\{a"), {}},
      {"{\\bf a}$x^2$", text("{\\bf a}$x^{2}$"), {}},
      {"50% off, mended", text("50% off"), {}},
      {"x_1^2", text("x_1^2"), {R::ScriptOutsideMath}},
      {"$x_1^2$ and \\(y^2\\)", text("$x_1^2$ and \\(y^2\\)"), {}},
      {"\\^{o} \\_", text("\\^{o} \\_"), {}},
      {"$a$ b_c", text("$a$ b_c"), {R::ScriptOutsideMath}},
      {"\\ensuremath{x^2}", text("\\ensuremath{x^2}"), {}},
      {"a#b", text("a#b"), {R::ParameterCharacter}},
      {"\\#1", text("\\#1"), {}},
      {"DEL", text("a\x7f"), {R::InvalidCharacter}},
      {"form feed", text("a\fb"), {}},
      {"tab", text("a\tb"), {}},
      {"box text",
       [](FigureModel& m) { addBox(m, 500, 300, "x&{"); },
       {R::BareAmpersand, R::UnbalancedBraces}},
      {"caption of a figure",
       [](FigureModel& m) {
         // Style 1 puts the caption into the source, so it is checked; with pointFigure's own
         // style the caption lands only in a comment line and passes, as the next case shows.
         m.FigureStyle = 1;
         m.Caption = "a&b";
       },
       {R::BareAmpersand}},
      {"caption in a comment only", [](FigureModel& m) { m.Caption = "a&b{"; }, {}},
  });
}

// Document class and encoding decide the character set: with encoding 0, half-width kana get their
// own rule and ① is outside JIS; with encoding 1, kana count as outside JIS and 😀 is reported too.
// Class 3 passes every case under both encodings.
TEST(CheckTexPicture, CharactersEachEngineReads) {
  using R = TexRule;
  const struct {
    const char* text;
    int16_t documentClass, encoding;
    std::vector<TexRule> expected;
  } cases[] = {
      {"表十ソ能 ～ ∥", 1, 0, {}},
      {"ｱ", 1, 0, {R::HalfWidthKana}},
      {"①", 1, 0, {R::OutsideJis}},
      {"㈱①①", 2, 0, {R::OutsideJis, R::OutsideJis}},  // once a character
      {"髙", 0, 0, {R::OutsideJis}},
      {"😀", 1, 0, {}},  // written as ?, which the conversion warns of
      {"表十ソ能", 1, 1, {}},
      {"ｱ", 1, 1, {R::OutsideJis}},
      {"①😀", 0, 1, {R::OutsideJis, R::OutsideJis}},
      {"①ｱ髙😀", 3, 1, {}},
      {"①ｱ髙😀", 3, 0, {}},  // upLaTeX is UTF-8 whatever the encoding says
  };
  for (const auto& c : cases) {
    FigureModel m = pointFigure();
    m.DocumentClass = c.documentClass;
    m.TexEncoding = c.encoding;
    addText(m, c.text);
    // The expected list holds one rule per distinct character, so ㈱①① yields two problems, not
    // three.
    EXPECT_EQ(rulesOf(m), c.expected) << c.text << " class " << c.documentClass;
  }
}

// One problem of each kind in order: line, vector, circle, disc, text, then two for the box and
// one for the caption; each message must start with the element's Japanese name and number and
// mention pLaTeX.
TEST(DescribeTexProblem, NamesTheElementAsTheSourceDoes) {
  FigureModel m = pointFigure();
  addSegment(m, Kind::Line, 7, 1, 100);
  addSegment(m, Kind::Vector, 1, 1, 5);
  addCircle(m, 30, 1);
  addCircle(m, 10, 0);
  addText(m, "ｱ");
  addBox(m, 0, 100, "a&b");
  // The CR LF inside the comment shows in the name as a single space, as the expected starts below
  // require.
  m.Boxes[1].Comment = "入力\r\n段";
  m.FigureStyle = 1;
  m.Caption = "{";
  std::vector<std::string> lines;
  for (const TexProblem& p : checkTexPicture(m)) lines.push_back(describeTexProblem(m, p));
  // Eight: line slope, short vector, large circle, large disc, half-width kana, the box's zero
  // width and its bare &, and the caption's braces.
  ASSERT_EQ(lines.size(), 8u);
  const char* starts[] = {"直線 2: 傾き (7, 1)",
                          "ベクトル 1: 長さ 5",
                          "円 1: 直径 60",
                          "円盤 2: 直径 20",
                          "テキスト 1: 半角カナ U+FF71",
                          "ボックス 1 (入力 段): 幅 0 × 高さ 100",
                          "ボックス 1 (入力 段): 表の外の &",
                          "キャプション: { と }"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find("pLaTeX"), std::string::npos) << lines[i];
  }
  // Only the half-width kana message also points to upLaTeX.
  EXPECT_NE(lines[4].find("upLaTeX"), std::string::npos) << lines[4];
}
