/*
 * Checks a new FigureModel: how it starts, the figure width it takes from a canvas width, and its
 * two fixed slope tables. A new model has no elements, yet lines, vectors, circles and texts each
 * already hold one entry, while boxes hold none. The line table has 13 rows and the vector table
 * 7, both read from index 1, and the line rows rise in ratio from one row to the next.
 */
#include <gtest/gtest.h>

#include "FigureModel.h"

using namespace zuviver;

TEST(FigureModel, StartsEmptyWithDefaultSettings) {
  FigureModel m;
  EXPECT_EQ(m.elementCount(), 0);
  // Index 0 of each element list is a placeholder, so elementCount stays 0 while the lists are not
  // empty.
  EXPECT_EQ(m.Lines.size(), 1u);
  EXPECT_EQ(m.Vectors.size(), 1u);
  EXPECT_EQ(m.Circles.size(), 1u);
  EXPECT_EQ(m.Texts.size(), 1u);
  EXPECT_TRUE(m.Boxes.empty());
  EXPECT_EQ(m.GridSpacing, 250);
  EXPECT_EQ(m.GridVisible, 1);
  EXPECT_EQ(m.GridSnap, 1);
  EXPECT_EQ(m.GridStyle, 1);
  EXPECT_EQ(m.FigureStyle, 0);
  EXPECT_EQ(m.DocumentClass, 0);
  EXPECT_EQ(m.Caption, "");
  EXPECT_EQ(m.CurrentFileName, "Temp");
  EXPECT_EQ(m.CircleRadius, 140);
  EXPECT_EQ(m.HandleHalfSize, 40);
  EXPECT_FALSE(m.Modified);
  EXPECT_FALSE(m.ShowMousePos);
  EXPECT_EQ(m.CurrentTool, 0);
  EXPECT_EQ(m.TexLineCount(), 0);
}

TEST(FigureModel, CanvasWidthGivesStartFigureWidth) {
  FigureModel m;
  m.setCanvasStartWidth(7260);
  // 7260 / 56.7 gives a start width of about 128.04 mm.
  EXPECT_DOUBLE_EQ(m.FigureWidthMm, 7260 / 56.7);
}

TEST(FigureModel, SlopeTablesHoldPictureModeDirections) {
  const FigureModel m;
  const int lineRuns[] = {1, 6, 5, 4, 3, 5, 2, 5, 3, 4, 5, 6, 1};
  const int lineRises[] = {0, 1, 1, 1, 1, 2, 1, 3, 2, 3, 4, 5, 1};
  // Rows run from flat (1:0) to 45 degrees (1:1), each steeper than the one before.
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(m.LineSlopes[k].Run, lineRuns[k - 1]) << k;
    EXPECT_EQ(m.LineSlopes[k].Rise, lineRises[k - 1]) << k;
    // Ratios are the quotients rounded to five decimals, not exact fractions.
    EXPECT_NEAR(m.LineSlopes[k].Ratio, double(lineRises[k - 1]) / lineRuns[k - 1], 0.000005) << k;
    if (k > 1) {
      EXPECT_LT(m.LineSlopes[k - 1].Ratio, m.LineSlopes[k].Ratio) << k;
    }
  }
  // 1/6 stored rounded to five decimals is exactly 0.16667, so the stored value can be compared
  // with no tolerance.
  EXPECT_EQ(m.LineSlopes[2].Ratio, 0.16667);
  const int vectorRuns[] = {1, 4, 3, 2, 3, 4, 1};
  const int vectorRises[] = {0, 1, 1, 1, 2, 3, 1};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(m.VectorSlopes[k].Run, vectorRuns[k - 1]) << k;
    EXPECT_EQ(m.VectorSlopes[k].Rise, vectorRises[k - 1]) << k;
  }
  // The vector ratios are floats, so 1/3 is compared with the float literal 0.33333f and not with
  // a double.
  EXPECT_EQ(m.VectorSlopes[3].Ratio, 0.33333f);
}
