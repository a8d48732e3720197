/*
 * Tests two readers of the chain's intermediate output: scanDvi over a one-page DVI file built
 * byte by byte, and firstTexError over short TeX logs. The scanner must report the pages, counts,
 * specials and fonts of a whole file. It must refuse any truncated file and any file holding an
 * unknown command.
 */
#include <gtest/gtest.h>

#include "DviScan.h"
#include "TexLog.h"

using namespace zuviver;

namespace {

// value big-endian in bytes bytes; beyond four, the high ones are zero.
void putValue(std::string& out, uint32_t value, int bytes) {
  // Writes from the most significant byte down. Positions 4 and up are written as zero, so
  // putValue(dvi, 0, 12) gives fnt_def's checksum, scale and design size as twelve zero bytes.
  for (int i = bytes - 1; i >= 0; --i)
    out += static_cast<char>(i >= 4 ? 0 : (value >> (8 * i)) & 0xff);
}

// One page with counts 1000 and 2000 in \count1 and \count2, a font, a Latin and a Kanji
// character, a special and pTeX's direction command, then the postamble's first byte.
std::string onePageDvi() {
  std::string dvi;
  dvi += '\xf7';  // pre
  dvi += '\x02';
  // pre: DVI id 2, then num 25400000, den 473628672, magnification 1000 and an empty comment.
  putValue(dvi, 25400000, 4);
  putValue(dvi, 473628672, 4);
  putValue(dvi, 1000, 4);
  dvi += '\x00';
  dvi += '\x8b';  // bop
  for (uint32_t count : {0u, 1000u, 2000u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) putValue(dvi, count, 4);
  // The bop's pointer to the previous page, −1 for the first page.
  putValue(dvi, 0xffffffff, 4);
  dvi += '\xf3';  // fnt_def1
  dvi += '\x00';
  putValue(dvi, 0, 12);
  dvi += '\x00';
  // Font area length 0, then name length 5 for "cmr10".
  dvi += '\x05';
  dvi += "cmr10";
  dvi += '\xab';  // fnt_num_0
  dvi += 'A';
  dvi += '\x81';  // set2, a Kanji
  putValue(dvi, 0x3021, 2);
  dvi += '\xef';  // xxx1
  dvi += '\x03';
  dvi += "abc";
  // dir takes one parameter byte. The scanner must know it, or it would refuse the file as it does
  // 0xfa below.
  dvi += '\xff';  // dir
  dvi += '\x01';
  dvi += '\x8c';  // eop
  dvi += '\xf8';  // post
  return dvi;
}

TEST(DviScan, FindsPagesCountsSpecialsAndFonts) {
  const auto dvi = scanDvi(onePageDvi());
  ASSERT_TRUE(dvi);
  EXPECT_EQ(dvi->pages, 1);
  EXPECT_EQ(dvi->firstPageCounts[1], 1000);
  EXPECT_EQ(dvi->firstPageCounts[2], 2000);
  EXPECT_EQ(dvi->specials, std::vector<std::string>{"abc"});
  EXPECT_EQ(dvi->fonts, std::vector<std::string>{"cmr10"});
}

TEST(DviScan, RefusesEveryCutAndAnUnknownCommand) {
  const std::string whole = onePageDvi();
  // Every proper prefix, the empty one included, must be refused.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(scanDvi(std::string_view(whole).substr(0, size))) << size;
  }
  std::string unknown = whole;
  // Opcode 0xfa goes in two bytes from the end, just before eop.
  unknown.insert(unknown.size() - 2, 1, '\xfa');
  EXPECT_FALSE(scanDvi(unknown));
}

TEST(TexLog, FirstErrorWithFileAndLine) {
  const struct {
    const char* log;
    const char* file;
    int line;
    const char* message;
  } cases[] = {
      {"(./page.tex\n./figure.tex:12: Undefined control sequence.\nl.12 \\put\n"
       "./page.tex:5: Emergency stop.\n",
       "./figure.tex", 12, "Undefined control sequence."},
      {"./figure.tex:3: LaTeX Error: File `x.tex' not found.\n", "./figure.tex", 3,
       "LaTeX Error: File `x.tex' not found."},
      {"noise (./figure.tex)\n! TeX capacity exceeded, sorry [main memory size=5000000].\n"
       "<*> page.tex\n\nl.44 \\put\n",
       "", 44, "TeX capacity exceeded, sorry [main memory size=5000000]."},
  };
  // In case 1 the first file:line error wins over the later Emergency stop. Case 3 has no file,
  // and its line comes from the "l.44" context line.
  for (const auto& c : cases) {
    const auto error = firstTexError(c.log);
    ASSERT_TRUE(error) << c.log;
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->message, c.message);
  }
  // A log without an error gives no result.
  EXPECT_FALSE(firstTexError("(./page.tex [1] )\nOutput written on page.dvi (1 page).\n"));
}

}  // namespace
