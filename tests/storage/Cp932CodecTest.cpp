// The program's code page 932 tables against Qt's converter: every character, every one- and
// two-byte input, and random mixed text, including UTF-8 that is broken.
#include <gtest/gtest.h>

#include <random>

#include "Cp932Codec.h"
#include "Cp932Reference.h"

using namespace zuviver;

namespace {

std::string utf8(char32_t c) {
  std::string s;
  appendUtf8(s, c);
  return s;
}

std::string hexOf(std::string_view bytes) {
  std::string out;
  char part[4];
  for (unsigned char b : bytes) {
    std::snprintf(part, sizeof part, "%02X ", b);
    out += part;
  }
  return out;
}

ReferenceCp932 encoded(std::string_view text) {
  ReferenceCp932 out;
  appendCp932(out.bytes, text, out.unmappable);
  return out;
}

// Counts disagreements, showing the first few.
class Disagreements {
 public:
  void encode(const std::string& text) {
    const ReferenceCp932 ours = encoded(text);
    const ReferenceCp932 qt = referenceEncodeCp932(text);
    if (ours.bytes != qt.bytes || ours.unmappable != qt.unmappable) {
      if (count_++ < 5) {
        ADD_FAILURE() << "encoding " << hexOf(text) << ": ours " << hexOf(ours.bytes) << ", Qt's "
                      << hexOf(qt.bytes);
      }
    }
  }
  void decode(const std::string& bytes) {
    const std::string ours = cp932ToUtf8(bytes);
    const std::string qt = referenceDecodeCp932(bytes);
    if (ours != qt && count_++ < 5) {
      ADD_FAILURE() << "decoding " << hexOf(bytes) << ": ours " << hexOf(ours) << ", Qt's "
                    << hexOf(qt);
    }
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace

TEST(Cp932Codec, EveryCharacterEncodesAsQtDoes) {
  Disagreements d;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c != 0xFEFF) d.encode(utf8(c));  // Qt drops it at the start of a text: see below
    if (c < 0x10000) d.encode("表" + utf8(c) + "a");
  }
  EXPECT_EQ(d.count(), 0);
}

TEST(Cp932Codec, EveryOneAndTwoByteInputDecodesAsQtDoes) {
  Disagreements d;
  for (int a = 0; a < 256; ++a) {
    d.decode(std::string(1, char(a)));
    for (int b = 0; b < 256; ++b) {
      d.decode(std::string{char(a), char(b)});
      d.decode(std::string{'\x95', '\x5C', char(a), char(b)});
    }
  }
  EXPECT_EQ(d.count(), 0);
}

TEST(Cp932Codec, RandomTextAgreesWithQtBothWays) {
  // Bytes drawn mostly from where the two encodings have their edges.
  const std::vector<unsigned char> pool = {
      0x00, 0x1A, 0x1C, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x8F, 0x9F, 0xA0, 0xA1,
      0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFC,
      0xFD, 0xFF, 0x40, 0x60, 0x95, 0x90, 0x82, 0xA4, 0x9C, 0x88, 0xB5, 0x87};
  std::mt19937 random(932);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> length(0, 10);
  Disagreements d;
  for (int round = 0; round < 200000; ++round) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes += static_cast<char>(pool[pick(random)]);
    d.encode(bytes);
    d.decode(bytes);
  }
  EXPECT_EQ(d.count(), 0);
}

TEST(Cp932Codec, ByteOrderMarkAtTheStartIsReportedNotDropped) {
  // Qt's UTF-8 reading drops U+FEFF at the start of a text without a word; the codec holds to
  // never losing a character silently.
  const ReferenceCp932 ours = encoded("\uFEFF表");
  EXPECT_EQ(hexOf(ours.bytes), hexOf("?\x95\x5C"));
  EXPECT_EQ(ours.unmappable, std::vector<char32_t>{0xFEFF});
}

TEST(Cp932Codec, DescribeCharacterNamesEvenWhatIsNoCharacter) {
  EXPECT_EQ(describeCharacter(0), std::string("U+0000 (") + '\0' + ")");
  EXPECT_EQ(describeCharacter(0xD800), "U+D800 (\uFFFD)");
  EXPECT_EQ(describeCharacter(0x110000), "U+110000 (\uFFFD)");
}
