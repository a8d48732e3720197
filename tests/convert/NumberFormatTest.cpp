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
  int wrong = 0;
  const auto expect = [&wrong](double d, const std::string& digits) {
    if (FormatI(d) != digits && ++wrong <= 5) ADD_FAILURE() << digits << ": " << FormatI(d);
  };

  // Up to 19 digits, as a long long holds them: about every power of ten, and about the fast
  // path's limit of 9 x 10^18 up to 2^63 - 1024, the largest double below 2^63. Every value and
  // every step stays inside a long long.
  std::vector<long long> values;
  for (long long v = -1000; v <= 200000; ++v) values.push_back(v);
  constexpr long long last = 1000000000000000000LL;  // 10^18; ten times it is no long long
  for (long long ten = 10;; ten *= 10) {
    for (long long v : {ten - 1, ten, ten + 1, 2 * ten - 1}) values.push_back(v);
    if (ten == last) break;
    values.push_back(9 * ten + ten / 2);
  }
  for (long long v : {9 * last - 1024, 9 * last, 9 * last + 1024, 9223372036854774784LL}) {
    values.push_back(v);
  }
  for (long long v : values) {
    for (long long signed_v : {v, -v}) {
      // Beyond 2^53 a double holds only some whole numbers; test those it holds.
      const auto d = static_cast<double>(signed_v);
      if (static_cast<long long>(d) == signed_v) expect(d, std::to_string(signed_v));
    }
  }

  // Past a long long, up to DBL_MAX's 309 digits: 2^k and (2^53 - 1) x 2^k, their digits worked
  // out by doubling a decimal string. The powers of two alone take every length up to 308.
  const auto doubled = [](std::string digits) {
    int carry = 0;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
      const int d = (*c - '0') * 2 + carry;
      *c = static_cast<char>('0' + d % 10);
      carry = d / 10;
    }
    return carry ? "1" + digits : digits;
  };
  std::string power = "1", widest = "9007199254740991";
  double p = 1, w = 9007199254740991.0;
  for (int k = 0; k <= 1023; ++k) {
    expect(p, power);
    expect(-p, "-" + power);
    if (std::isfinite(w)) {
      expect(w, widest);
      expect(-w, "-" + widest);
    }
    power = doubled(power);
    widest = doubled(widest);
    p *= 2;
    w *= 2;
  }
  EXPECT_EQ(wrong, 0);
}
