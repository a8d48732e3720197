/*
 * Checks how user text goes into generated LaTeX. TexArgumentText, for text inside a command's
 * argument, puts a backslash before each % that an even run of backslashes leaves bare. It also
 * turns each line break into one space and leaves other TeX as typed. TexCommentText only turns
 * breaks into spaces, since a % is harmless on a comment line. MakeTexSource is then run on a
 * small figure to show that the caption, a label and a box comment each stay on one source line.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexSource.h"
#include "TexText.h"

using namespace zuviver;

TEST(TexArgumentText, EscapesEveryPercentThatNoBackslashEscapes) {
  // A % after 0 to 3 backslashes, at the start, in the middle and at the end of a text: after an
  // even number it would comment out the rest of the line.
  for (int backslashes = 0; backslashes <= 3; ++backslashes) {
    const std::string run(backslashes, '\\');
    // Two backslashes before a % escape each other, so a third is added; with one or three the %
    // is already escaped and the text is kept.
    const std::string escaped = run + (backslashes % 2 == 0 ? "\\%" : "%");
    const struct {
      std::string text, expected;
    } cases[] = {
        {run + "%", escaped},
        {"50" + run + "% off", "50" + escaped + " off"},
        {"a" + run + "%", "a" + escaped},
        {run + "%" + run + "%", escaped + escaped},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(TexArgumentText(c.text), c.expected) << c.text;
      EXPECT_EQ(TexCommentText(c.text), c.text) << c.text;  // harmless in a comment
    }
  }
}

// CR LF counts as one break, while LF CR and two CR LF pairs count as two and give two spaces.
TEST(TexArgumentText, EveryLineBreakIsOneSpace) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a\r\nb", "a b"},       {"a\rb", "a b"},         {"a\nb", "a b"},
      {"a\n\rb", "a  b"},      {"a\r\n\r\nb", "a  b"},  {"\r\n", " "},
      {"a\r", "a "},           {"\\\\\n%", "\\\\ \\%"},  // the break ends the backslashes
      {"\\\r\n\\%", "\\ \\%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TexArgumentText(c.text), c.expected) << c.text;
    std::string comment = TexCommentText(c.text);
    EXPECT_EQ(comment.find_first_of("\r\n"), std::string::npos) << c.text;
  }
  EXPECT_EQ(TexCommentText("a\r\nb\rc\nd%"), "a b c d%");
}

TEST(TexArgumentText, LeavesTheUsersTexAsItIs) {
  for (const char* text : {"$x^2$", "\\\\", "\\%", "表\\%の{\\bf 値}", "", "&"}) {
    EXPECT_EQ(TexArgumentText(text), text);
  }
}

namespace {

// Reports zero width and height for every text, so MakeTexSource can run without any font.
struct NoMeasure final : TextMeasure {
  double TextWidth(const std::string&) const override { return 0; }
  double TextHeight(const std::string&) const override { return 0; }
};

}  // namespace

TEST(MakeTexSource, TextsCommentsAndTheCaptionCannotBreakTheSource) {
  FigureModel m;
  m.FigureWidthMm = 100;
  m.DocumentClass = 1;
  m.FigureStyle = 1;
  m.Caption = "第1図\r\n100% の\\%";
  TextRec text;
  text.X = 1000, text.Y = 1000, text.Width = 300, text.Height = 200, text.Text = "a%\nb";
  m.Texts.push_back(text);
  m.TextCount = 1;
  m.Boxes.resize(1);
  BoxRec box;
  box.X = 1000, box.Y = 1500, box.Width = 900, box.Height = 300, box.Position = 1;
  box.Text = "50% off", box.Comment = "Box-1\nend{picture}%";
  m.Boxes.push_back(box);
  m.BoxCount = 1;
  ASSERT_TRUE(MakeTexSource(m, NoMeasure()).ok());
  const std::vector<std::string>& lines = m.TexLines;
  // The caption's comment line keeps its bare and escaped % as typed, with CR LF as one space,
  // while the later caption argument escapes only the bare %.
  EXPECT_EQ(lines[1], "%   第1図 100% の\\%");
  EXPECT_EQ(lines[13], "   \\put(1150,800){a\\% b}");
  // The box comment's break and its % stay behind the leading %, so end{picture} cannot act as a
  // command.
  EXPECT_EQ(lines[14], "%   Box-1 end{picture}%");
  EXPECT_EQ(lines[15], "   \\put(1000,0){\\framebox(900,300){50\\% off}}");
  EXPECT_EQ(lines[17], "\\caption{第1図 100\\% の\\%}");
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}
