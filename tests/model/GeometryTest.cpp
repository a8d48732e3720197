#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Geometry.h"

using namespace zuviver;

struct SnapCase {
  double v, s;
  float expected;
};

TEST(SnapToGrid, NearestMultipleHalfwayGoesUp) {
  const SnapCase cases[] = {
      {374, 250, 250},         {375, 250, 500},   {-100, 250, 0},
      {-125, 250, 0},          {-126, 250, -250}, {0, 250, 0},
      {1000, 250, 1000},       {62.5, 125, 125},  {12.3, 0.5, 12.5},
      {8191750, 250, 8191750},  // the last quotient that fits 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(SnapToGrid(c.v, c.s), c.expected) << c.v << " / " << c.s;
}

TEST(SnapToGrid, WithoutUsableGridReturnsValueUnchanged) {
  const SnapCase cases[] = {
      {374.5, 0, 374.5f},       // no spacing
      {374.5, -250, 374.5f},    // negative spacing
      {5000, 0.01, 5000.0f},    // quotient 500000 leaves 16 bits
      {-5000, 0.1, -5000.0f},   // quotient -50000 likewise
      {8192000, 250, 8192000},  // quotient 32768
      {374.5, std::numeric_limits<double>::infinity(), 374.5f},  // 1e39 typed as a spacing
      {374.5, std::nan(""), 374.5f},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapToGrid(c.v, c.s), c.expected) << c.v << " / " << c.s;
  EXPECT_TRUE(std::isnan(SnapToGrid(std::nan(""), 250)));
}

TEST(MinMaxSign, EqualArgumentsGiveTheFirstAndZeroCountsPositive) {
  EXPECT_EQ(MaxOf(3, 3), 3);
  EXPECT_EQ(MinOf(3, 3), 3);
  // Signed zeros tell which argument came back.
  EXPECT_TRUE(std::signbit(MaxOf(-0.0f, 0.0f)));
  EXPECT_FALSE(std::signbit(MinOf(0.0f, -0.0f)));
  EXPECT_EQ(MaxOf(2, 5), 5);
  EXPECT_EQ(MinOf(2, 5), 2);
  EXPECT_EQ(CopySign(1, 0), 1);
  EXPECT_EQ(CopySign(1, -0.5f), -1);
  EXPECT_EQ(CopySign(-2, 3), -2);
  EXPECT_EQ(CopySign(-2, -3), 2);
}

struct FitCase {
  double x2, y2;
  int run, rise;
  double length;
};

void expectFit(void (*fit)(double, double, double, double, int16_t&, int16_t&, double&),
               const FitCase& c) {
  int16_t run = 0, rise = 0;
  double length = 0;
  fit(0, 0, c.x2, c.y2, run, rise, length);
  EXPECT_EQ(run, c.run) << c.x2 << "," << c.y2;
  EXPECT_EQ(rise, c.rise) << c.x2 << "," << c.y2;
  EXPECT_NEAR(length, c.length, 1e-6 * std::max(1.0, c.length)) << c.x2 << "," << c.y2;
}

TEST(FitLineSlope, FitsToNearestDrawableSlope) {
  const FitCase cases[] = {
      {1000, 0, 1, 0, 1000},     {0, 1000, 0, 1, 1000},
      {0, -1000, 0, -1, 1000},   {1000, 1000, 1, 1, 1000},
      {1000, 300, 3, 1, 1000},   {300, 1000, 1, 3, 333.33},
      {-1000, 500, -2, 1, 1000}, {-1000, -500, -2, -1, 1000},
      {1000, 580, 5, 3, 1000},   // r 0.58 is nearer 0.6 than 0.5
      {600, -1000, 3, -5, 600},  // steep: keeps the height, width from the ratio 0.6
      {1000, 90, 6, 1, 1000},    // r 0.09 is nearer 0.16667 than 0
      {1000, 80, 1, 0, 1000},    // r 0.08 is nearer 0
  };
  for (const auto& c : cases) expectFit(FitLineSlope, c);
}

TEST(FitLineSlope, EveryRowOfTheTableIsReachable) {
  const auto& rows = lineSlopeRows();
  for (int k = 1; k <= 13; ++k) {
    const int run = rows[k].Run, rise = rows[k].Rise;
    expectFit(FitLineSlope, {600.0 * run, 600.0 * rise, run, rise, 600.0 * run});
    // The same direction drawn steeply swaps the pair and keeps the height.
    if (rise != 0 && rise != run) {
      expectFit(FitLineSlope, {600.0 * rise, 600.0 * run, rise, run, 600.0 * run * rows[k].Ratio});
    }
  }
}

TEST(FitLineSlope, AtExactly45DegreesIsNotSteep) {
  int16_t run = 0, rise = 0;
  double length = 0;
  FitLineSlope(100, 100, 100 - 700, 100 + 700, run, rise, length);
  EXPECT_EQ(run, -1);
  EXPECT_EQ(rise, 1);
  EXPECT_EQ(length, 700);
}

TEST(FitLineSlope, NoLengthKeepsTheCallersValues) {
  int16_t run = 7, rise = 8;
  double length = 9;
  FitLineSlope(5, 5, 5, 5, run, rise, length);
  FitLineSlope(5, 5, 5.00001, 5, run, rise, length);
  EXPECT_EQ(run, 7);
  EXPECT_EQ(rise, 8);
  EXPECT_EQ(length, 9);
  FitLineSlope(0, 0, 0.00003, 0, run, rise, length);  // just past the threshold
  EXPECT_EQ(run, 1);
  EXPECT_EQ(rise, 0);
  EXPECT_NEAR(length, 0.00003, 1e-12);
}

TEST(FitVectorSlope, FitsToNearestVectorSlope) {
  const FitCase cases[] = {
      {1000, 300, 3, 1, 1000},
      {1000, 600, 3, 2, 1000},
      {1000, 200, 4, 1, 1000},
      {1000, 875, 1, 1, 1000},  // equally near 0.75 and 1: the later row wins
      {1000, 100, 1, 0, 1000},
      {-400, -1000, -1, -3, 333.33},
      {1000, 166, 4, 1, 1000},  // r 0.166 is nearer 0.25 than 0: no 1:6 for vectors
      {1000, 124, 1, 0, 1000},
  };
  for (const auto& c : cases) expectFit(FitVectorSlope, c);
  const auto& rows = vectorSlopeRows();
  for (int k = 1; k <= 7; ++k) {
    expectFit(FitVectorSlope, {600.0 * rows[k].Run, 600.0 * rows[k].Rise, rows[k].Run, rows[k].Rise,
                               600.0 * rows[k].Run});
  }
}

TEST(FitVectorSlope, NoLengthGivesAHorizontalVectorOfLengthZero) {
  int16_t run = 7, rise = 8;
  double length = 9;
  FitVectorSlope(5, 5, 5, 5, run, rise, length);
  EXPECT_EQ(run, 1);
  EXPECT_EQ(rise, 0);
  EXPECT_EQ(length, 0);
  // Below the vector threshold the ratio is taken as 0 even when the segment is vertical.
  FitVectorSlope(0, 0, 0, 0.000001, run, rise, length);
  EXPECT_EQ(run, 0);
  EXPECT_EQ(rise, 1);
  EXPECT_NEAR(length, 0.000001, 1e-15);
}
