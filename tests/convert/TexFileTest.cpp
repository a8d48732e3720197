/*
 * Tests of the byte form of the TeX source: texFileImage turns lines into CR LF-ended bytes, in
 * code page 932 by default, writing ? for and listing each character it cannot map, or in UTF-8
 * when asked. WriteTexFile puts such bytes at a path and reports failure with that path.
 * MakeTexFile hands the same bytes out piece by piece through a callback; its tests build one
 * figure full of awkward numbers and texts and compare the pieces, joined, with MakeTexSource
 * followed by texFileImage.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <string_view>

#include "AddElements.h"
#include "TexFile.h"
#include "TexSource.h"

using namespace zuviver;

namespace {
// Returns an empty array when the file cannot be opened, so a missing file shows up as a byte
// mismatch rather than a crash.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(WriteTexFile, WritesCodePage932LinesEndingInCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("figure.tex");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(500, 'x'));  // a longer old file leaves nothing behind
  }
  const std::vector<std::string> lines = {"%", "%   十字の表", "\\end{picture}"};
  // The expected bytes hold just the three new lines, each ended by CR LF, and none of the 500 old
  // bytes.
  ASSERT_TRUE(WriteTexFile(path, lines).ok());
  EXPECT_EQ(readAll(path), QByteArray("%\r\n%   \x8f\x5c\x8e\x9a\x82\xcc\x95\x5c\r\n"
                                      "\\end{picture}\r\n"));
}

TEST(TexFileImage, Utf8KeepsEveryCharacterAndCrLf) {
  // true selects UTF-8, where every character maps; the empty last line still gets its CR LF.
  const Cp932Bytes image = texFileImage({"%   十字の表", "a😀①ｱ", ""}, true);
  EXPECT_EQ(image.bytes, QByteArray("%   十字の表\r\na😀①ｱ\r\n\r\n"));
  EXPECT_TRUE(image.unmappable.empty());
}

TEST(TexFileImage, ListsCharactersWithoutACodePage932Form) {
  // 😀 has no code page 932 form, so it becomes ? and is listed once.
  const Cp932Bytes image = texFileImage({"a😀b", "c"});
  EXPECT_EQ(image.bytes, QByteArray("a?b\r\nc\r\n"));
  ASSERT_EQ(image.unmappable.size(), 1u);
  EXPECT_EQ(image.unmappable[0], U'😀');
}

TEST(WriteTexFile, FailureNamesThePathAndCreatesNothing) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("no/such/folder/figure.tex");
  // The folders do not exist, so the write fails; the error must contain the path and no file may
  // appear.
  const Status status = WriteTexFile(missing, {"%"});
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(missing.toStdString()), std::string::npos);
  EXPECT_FALSE(QFile::exists(missing));

  // A folder in the way fails even for a user who may write anywhere.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.tex"));
  // The write must fail and leave the folder standing.
  EXPECT_FALSE(WriteTexFile(dir.filePath("taken.tex"), {"%"}).ok());
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.tex")).isDir());
}

namespace {

// Texts land off the twip grid, each at its own place.
struct UnevenMeasure final : TextMeasure {
  // 37.3 twips per byte and a height of 181.7 give text sizes with fractions.
  double TextWidth(const std::string& text) const override { return 37.3 * text.size(); }
  double TextHeight(const std::string&) const override { return 181.7; }
};

// Every kind of element; texts in and out of code page 932 and longer than a line's buffer; lengths
// on every path of the number formats; an extent so wide that the scale and the dashes leave the
// integers.
FigureModel everyKindFigure() {
  FigureModel m;
  m.FigureWidthMm = 97.5;
  m.Caption = "十字の表 😀";
  const float inf = std::numeric_limits<float>::infinity();
  // NaN, both infinities, a huge value, a negative fraction and 16777216 (2^24, past which floats
  // skip odd integers) cover each path of the number formats.
  const float lengths[] = {std::nanf(""), inf, -inf, 1e30f, -0.3333f, 2.5f, 600, 16777216};
  float x = -1234.5f;
  for (float length : lengths) {
    addLine(m, {x, 300.25f, x + 600, 800, {}, 2, -1, length, {}});
    // Steps of 333.3 put each line's ends off the twip grid.
    x += 333.3f;
  }
  // A line at x 1e20 stretches the extent far enough that the scale and dash values leave the
  // integers.
  addLine(m, {1e20f, 100, 1e20f, 200, {}, 0, 1, 100, {}});
  addVector(m, {500, 2500, 3500, 1000, {}, -3, 2, 670.8204f, {}});
  addCircle(m, {2000.5f, 1500, 0.3f, 1});
  addCircle(m, {3000, 2000, 140, 0});
  const std::string texts[] = {"能力ソ表",     "a😀b",      "é",
                               "two\r\nlines", "\x1a\x7f", std::string(300, 'x') + "日本"};
  for (const std::string& text : texts) {
    TextRec t;
    t.X = 1200.7f, t.Y = -700, t.Width = 585, t.Height = 225.5f, t.Text = text;
    addText(m, t);
  }
  for (int16_t n = 0; n < 12; ++n) {
    const std::string text = n == 11 ? std::string(400, 'y') + "表" : "箱" + std::to_string(n);
    // Positions run from -1 to 10, beyond the nine places; even n carry a comment with 🙂 (six
    // boxes) and odd n the plain "Box-".
    addBox(m, {900.0f * n, 2800, 720.5f, 360, text, n % 2 ? "Box-" : "コメント🙂",
               static_cast<int16_t>(n % 3), static_cast<int16_t>(n - 1)});
  }
  return m;
}

std::string madeInPieces(const FigureModel& m, std::vector<char32_t>& unmappable,
                         std::vector<std::string>* pieces = nullptr) {
  std::string bytes;
  const Status made = MakeTexFile(
      m, UnevenMeasure(),
      [&](std::string_view piece) {
        bytes += piece;
        if (pieces) pieces->emplace_back(piece);
      },
      unmappable);
  EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
  return bytes;
}

}  // namespace

TEST(MakeTexFile, GivesTheBytesOfTheLinesMakeTexSourceMakesWithEveryWrapper) {
  for (int16_t documentClass : {0, 1, 2}) {
    for (int16_t figureStyle : {0, 1}) {
      FigureModel m = everyKindFigure();
      m.DocumentClass = documentClass;
      m.FigureStyle = figureStyle;
      std::vector<char32_t> unmappable;
      const std::string bytes = madeInPieces(m, unmappable);
      // MakeTexSource fills m.TexLines, which texFileImage turns into the expected bytes and
      // unmappable list.
      ASSERT_TRUE(MakeTexSource(m, UnevenMeasure()).ok());
      const Cp932Bytes expected = texFileImage(m.TexLines);
      EXPECT_EQ(QByteArray::fromStdString(bytes), expected.bytes)
          << documentClass << " " << figureStyle;
      EXPECT_EQ(unmappable, expected.unmappable);
      // The caption's 😀 (again in \\caption), a text's 😀 and é, six box comments' 🙂.
      EXPECT_EQ(unmappable.size(), figureStyle == 1 ? 10u : 9u);
    }
  }
}

TEST(MakeTexFile, HandsOverWholeLinesAPieceAtATime) {
  FigureModel m = everyKindFigure();
  // 5000 more circles make the output long enough to be handed over in more than one piece.
  for (int n = 0; n < 5000; ++n) addCircle(m, {100.0f + n, 900, 140, 1});
  std::vector<char32_t> unmappable;
  std::vector<std::string> pieces;
  const std::string bytes = madeInPieces(m, unmappable, &pieces);
  ASSERT_GT(pieces.size(), 1u);
  // Each piece must end in CR LF, so no line is ever split between two calls.
  for (const std::string& piece : pieces) EXPECT_TRUE(piece.ends_with("\r\n"));
  ASSERT_TRUE(MakeTexSource(m, UnevenMeasure()).ok());
  EXPECT_EQ(QByteArray::fromStdString(bytes), texFileImage(m.TexLines).bytes);
}

TEST(MakeTexFile, RefusesWhatMakeTexSourceRefusesHandingOverNothing) {
  FigureModel noWidth;
  noWidth.FigureWidthMm = 100;
  // The only line is vertical at x 500, left of where the extent starts, so the figure has no
  // width; the default FigureModel has no elements at all.
  addLine(noWidth, {500, 1000, 500, 2000, {}, 0, -1, 1000, {}});
  for (FigureModel m : {noWidth, FigureModel()}) {
    bool handed = false;
    std::vector<char32_t> unmappable;
    const Status made = MakeTexFile(
        m, UnevenMeasure(), [&](std::string_view) { handed = true; }, unmappable);
    const Status expected = MakeTexSource(m, UnevenMeasure());
    ASSERT_FALSE(made.ok());
    ASSERT_FALSE(expected.ok());
    // Both calls must fail with the same message, and the callback must never run.
    EXPECT_EQ(made.error(), expected.error());
    EXPECT_FALSE(handed);
  }
}
