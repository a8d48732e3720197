// Code page 932 text codec: the characters where it differs from plain Shift_JIS, trail bytes
// that look like ASCII, and characters it cannot hold.
#include <gtest/gtest.h>

#include "Cp932.h"
#include "ImageBytes.h"

using namespace zuviver;

namespace {

struct Cp932Case {
  const char* utf8;
  QByteArray bytes;
};

class Cp932RoundTrip : public testing::TestWithParam<Cp932Case> {};

}  // namespace

TEST_P(Cp932RoundTrip, EncodesToExactBytesAndDecodesBack) {
  const Cp932Case& c = GetParam();
  const Cp932Bytes encoded = encodeCp932(c.utf8);
  EXPECT_EQ(hex(encoded.bytes), hex(c.bytes));
  EXPECT_TRUE(encoded.unmappable.empty());
  EXPECT_EQ(decodeCp932(c.bytes), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932RoundTrip,
    testing::Values(Cp932Case{"a\\b",
                              "a\x5C"
                              "b"},                                  // yen sign in Shift_JIS
                    Cp932Case{"～", "\x81\x60"},                     // wave dash in Shift_JIS
                    Cp932Case{"∥－￢", "\x81\x61\x81\x7C\x81\xCA"},  // further code page 932 forms
                    Cp932Case{"十表", "\x8F\x5C\x95\x5C"},           // trail byte 0x5C
                    Cp932Case{"ソ能", "\x83\x5C\x94\x5C"},
                    Cp932Case{"①", "\x87\x40"},  // NEC extension row
                    Cp932Case{"ｱ", "\xB1"},      // half-width katakana, one byte
                    Cp932Case{"図1の表",
                              "\x90\x7D"
                              "1"
                              "\x82\xCC\x95\x5C"},
                    Cp932Case{"", ""},
                    // Controls byte for byte, beside another character as when alone.
                    Cp932Case{"\x1A\x1C\x7F", "\x1A\x1C\x7F"},
                    Cp932Case{"\x1A\x1C\x7F図", "\x1A\x1C\x7F\x90\x7D"}));

TEST(Cp932, CharacterWithoutFormIsReportedAndWrittenAsQuestionMark) {
  const Cp932Bytes encoded = encodeCp932("表😀x😀");
  EXPECT_EQ(hex(encoded.bytes), hex("\x95\x5C?x?"));
  EXPECT_EQ(encoded.unmappable, (std::vector<char32_t>{U'😀', U'😀'}));
}

TEST(Cp932, UnmappableCharactersAmongAsciiAreReported) {
  const Cp932Bytes encoded = encodeCp932("a\u00E9b");  // é has no form
  EXPECT_EQ(encoded.bytes, QByteArray("a?b"));
  EXPECT_EQ(encoded.unmappable, std::vector<char32_t>{U'\u00E9'});
}

TEST(Cp932, BytesThatAreNoCharacterDecodeToReplacement) {
  const struct {
    const char* bytes;
    const char* utf8;
  } cases[] = {
      {"a\x81", "a\uFFFD"},          // lead byte at the end
      {"\x81 z", "\uFFFD z"},        // lead byte before a byte that cannot follow it
      {"\xFF\x95\x5C", "\uFFFD表"},  // no character begins with 0xFF
      {"\x85\x40", "\uFFFD"},        // a pair left unassigned
  };
  for (const auto& c : cases) EXPECT_EQ(decodeCp932(QByteArray(c.bytes)), c.utf8) << hex(c.bytes);
}

TEST(Cp932, ConvertersRecoverAfterAFault) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(encodeCp932("😀").unmappable.size(), 1u) << round;
    const Cp932Bytes encoded = encodeCp932("表");
    EXPECT_EQ(hex(encoded.bytes), hex("\x95\x5C")) << round;
    EXPECT_TRUE(encoded.unmappable.empty()) << round;
    EXPECT_EQ(decodeCp932(QByteArray("\xFF")), "\uFFFD") << round;
    EXPECT_EQ(decodeCp932(QByteArray("\x95\x5C")), "表") << round;
  }
}

TEST(Cp932, DescribeCharacterNamesCodePoint) {
  EXPECT_EQ(describeCharacter(U'😀'), "U+1F600 (😀)");
  EXPECT_EQ(describeCharacter(U'\\'), "U+005C (\\)");
}
