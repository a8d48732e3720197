#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NumberFormat.h"

using namespace zuviver;

TEST(FormatI, FloorsToPlainDigits) {
  const struct {
    double v;
    const char* expected;
  } cases[] = {{2.7, "2"},
               {-0.5, "-1"},
               {-2, "-2"},
               {0, "0"},
               {-0.0, "0"},
               {1999.999, "1999"},
               {1e15 + 0.5, "1000000000000000"},
               {1e20, "100000000000000000000"}};
  for (const auto& c : cases) EXPECT_EQ(FormatI(c.v), c.expected) << c.v;
}

TEST(FormatG, ShortestFormWithSevenSignificantDigits) {
  const struct {
    float v;
    const char* expected;
  } cases[] = {{2000, "2000"},          {166.67f, "166.67"},    {333.33f, "333.33"},
               {-333.33f, "-333.33"},   {0.5f, "0.5"},          {-0.25f, "-0.25"},
               {1.0f / 3, "0.3333333"}, {1234567, "1234567"},   {12345678, "12345680"},
               {0.0001f, "0.0001"},     {0.00001f, "0.00001"},  {0, "0"},
               {1000.5f, "1000.5"},     {999999.9f, "999999.9"}};
  for (const auto& c : cases) EXPECT_EQ(FormatG(c.v), c.expected) << c.v;
}

TEST(FormatHash, RoundsHalfAwayFromZeroAndDropsZeros) {
  const struct {
    double v;
    int decimals;
    const char* expected;
  } cases[] = {
      {4250, 2, "4250."},
      {12.5, 2, "12.5"},
      {0.75, 2, ".75"},
      {0.0499750125, 6, ".049975"},
      {100.0 / 2001, 6, ".049975"},
      {280, 4, "280."},
      {125, 4, "125."},
      {100, 1, "100."},
      {999, 2, "999."},
      {-1, 2, "-1."},
      {-12.5, 2, "-12.5"},
      {0.125, 2, ".13"},
      {-0.125, 2, "-.13"},
      {2.675, 2, "2.68"},
      {999.995, 2, "1000."},
      {0.004, 2, "."},
      {0.006, 2, ".01"},
      {-0.004, 2, "."},
      {128.042328042328, 1, "128."},
      {0.00000049, 6, "."},
      {0.0000005, 6, ".000001"},
      {1234567.891, 4, "1234567.891"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHash(c.v, c.decimals), c.expected) << c.v;
}

TEST(NumberFormats, NonFiniteValuesDoNotCrash) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatI(std::nan("")), "nan");
  EXPECT_EQ(FormatI(-inf), "-inf");
  EXPECT_EQ(FormatG(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(FormatHash(inf, 2), "inf");
}

TEST(FormatI, WholeNumbersOfEveryLengthAreTheirDecimalDigits) {
  std::vector<long long> values;
  for (long long v = -1000; v <= 200000; ++v) values.push_back(v);
  for (long long ten = 10; ten <= 1000000000000000000LL; ten *= 10) {
    for (long long v : {ten - 1, ten, ten + 1, 2 * ten - 1, 9 * ten + ten / 2}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  int wrong = 0;
  for (long long v : values) {
    // Beyond 2^53 a double holds only some whole numbers; test those it holds.
    const auto d = static_cast<double>(v);
    if (static_cast<long long>(d) != v) continue;
    if (FormatI(d) != std::to_string(v) && ++wrong <= 5) ADD_FAILURE() << v << ": " << FormatI(d);
  }
  EXPECT_EQ(wrong, 0);
}
