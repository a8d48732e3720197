// The messages built without Qt (why a file cannot be read or written, what pLaTeX cannot draw)
// come in English where the program's user asks for it, and in Japanese otherwise.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "FigureRead.h"
#include "FigureWrite.h"
#include "Language.h"
#include "PictureCheck.h"
#include "PointFigure.h"
#include "SafeWrite.h"
#include "TexRead.h"
#include "TexSource.h"

namespace zuviver {
namespace {

struct FixedMeasure final : TextMeasure {
  double TextWidth(const std::string& text) const override { return 120.0 * text.size(); }
  double TextHeight(const std::string&) const override { return 255; }
};

// Whether text holds kana or kanji beyond the character a message names.
bool japanese(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // U+3000 to U+9FFF is E3 80 80 to E9 BF BF in UTF-8.
    if (b >= 0xE3 && b <= 0xE9) return true;
  }
  return false;
}

// The error of what must have failed.
template <class R>
std::string why(const R& result) {
  EXPECT_FALSE(result.ok());
  return result.ok() ? std::string() : result.error();
}

// One message of each kind the cores build, in the language set now.
std::vector<std::string> coreMessages() {
  std::vector<std::string> messages;
  FigureModel m = pointFigure();
  m.Lines.push_back(LineRec{});
  m.LineCount = 1;
  m.Lines[1].X2 = 500;
  m.Lines[1].Run = 1;
  m.Lines[1].Length = 500;
  const std::string image = encodeFigureBytes(m, 9000, 7000).bytes;
  for (const std::string_view bytes : {std::string_view(), std::string_view(image).substr(0, 12),
                                       std::string_view(image).substr(0, image.size() - 3)}) {
    messages.push_back(why(decodeFigureBytes(bytes)));
  }
  std::string negative = image;
  negative[1] = '\xFF';  // the line count's high byte: a negative count
  messages.push_back(why(decodeFigureBytes(negative)));
  messages.push_back(why(readFigureAt("/no/such/folder/a.fig", "a.fig")));
  messages.push_back(describeSystemError(ENOSPC));
  messages.push_back(why(writeFileAtomically("/no/such/folder/a.tex", "x")));
  const FixedMeasure measure;
  FigureModel empty;
  messages.push_back(why(MakeTexSource(empty, measure)));
  for (const std::string_view source :
       {std::string_view("\\documentclass{article}\n"),
        std::string_view("\\begin{picture}(1,1)\n\\end{picture}\n\\begin{picture}(1,1)\n"),
        std::string_view("\\begin{picture}(1,1)\n\\put(0,0){\\line(1,0){1}}\n")}) {
    messages.push_back(why(readTexSource(source, measure)));
  }
  messages.push_back(why(readTexFileAt("/no/such/folder/a.tex", "a.tex", measure)));
  // Every rule the checker words, on a line with an ASCII character.
  for (int rule = 0; rule <= static_cast<int>(TexRule::InvalidCharacter); ++rule) {
    TexProblem p{.kind = Kind::Line, .index = 1, .rule = static_cast<TexRule>(rule)};
    p.character = U'x';
    p.run = 7, p.rise = 1, p.value = 3, p.limit = 10;
    messages.push_back(describeTexProblem(m, p));
  }
  return messages;
}

TEST(MessageLanguage, CoreMessagesFollowTheLanguageAsked) {
  const std::vector<std::string> japaneseMessages = coreMessages();
  setEnglishMessages(true);
  const std::vector<std::string> englishMessages = coreMessages();
  setEnglishMessages(false);
  ASSERT_EQ(englishMessages.size(), japaneseMessages.size());
  for (size_t i = 0; i < englishMessages.size(); ++i) {
    EXPECT_FALSE(englishMessages[i].empty()) << i;
    EXPECT_FALSE(japanese(englishMessages[i])) << englishMessages[i];
    EXPECT_TRUE(japanese(japaneseMessages[i])) << japaneseMessages[i];
  }
  EXPECT_EQ(coreMessages(), japaneseMessages);
}

}  // namespace
}  // namespace zuviver
