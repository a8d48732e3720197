// The width field's number: shown in its shortest form, read by its leading number.
#include <gtest/gtest.h>

#include "WidthText.h"

namespace zuviver {
namespace {

// Up to fifteen significant digits are shown, with trailing zeros dropped: 1/3 shows fifteen 3s,
// and 7260/56.7 is cut to 128.042328042328.
TEST(WidthText, ShortestFormUpToFifteenDigits) {
  const struct {
    double mm;
    const char* shown;
  } cases[] = {
      {7260 / 56.7, "128.042328042328"}, {100, "100"}, {12.5, "12.5"}, {0.5, "0.5"}, {0, "0"},
      {1.0 / 3, "0.333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(widthText(c.mm), QString::fromUtf8(c.shown)) << c.mm;
}

// Exponent forms and negatives come back exactly, since the comparison is on the double itself.
TEST(WidthText, ShownWidthReadsBackAsItsValue) {
  for (double mm : {128.042328042328, 1e-7, 2.5e20, -4.25})
    EXPECT_EQ(widthValue(widthText(mm)), mm);
}

// Leading spaces are skipped and the longest number is read. Text with no number, inf, nan, an
// overflow or full-width digits give 0, and "1,5" stops at the comma.
TEST(WidthValue, LeadingNumberOrZero) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5mm", 12.5}, {"", 0},       {" 7.5e", 7.5},   {"  100", 100}, {"mm12", 0},
      {"-3", -3},       {"+2.5", 2.5}, {".5", 0.5},      {"5.", 5},      {" .", 0},
      {"-", 0},         {"1e3", 1000}, {"1E-2cm", 0.01}, {"1,5", 1},     {"1 2", 1},
      {"inf", 0},       {"nan", 0},    {"1e999", 0},     {"-0", 0},      {"１２", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(widthValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zuviver
