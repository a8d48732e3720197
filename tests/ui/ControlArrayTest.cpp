// Control arrays: members copy member 0 and start hidden; loading twice is fatal.
#include <gtest/gtest.h>

#include "ControlArray.h"

namespace zuviver {
namespace {

// The template member 0 for the first test, with fill, place and size set so that a copy can be
// compared field by field.
ShapeControl greyDisc() {
  ShapeControl shape(ShapeForm::Circle);
  shape.setFillColor(Colors::LightGrey);
  shape.setFillStyle(0);
  shape.Move(10, 20, 30, 40);
  return shape;
}

TEST(ControlArray, LoadCopiesMemberZeroAsItIsThenAndStartsHidden) {
  ControlArray<ShapeControl> shapes(greyDisc());
  shapes(0).setVisible(true);
  shapes(0).setBorderStyle(2);
  // Load(3) copies member 0 as it is now, border style 2 included. The copy starts hidden although
  // member 0 was made visible.
  shapes.Load(3);

  const ShapeControl& copy = shapes(3);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Shape(), ShapeForm::Circle);
  EXPECT_EQ(copy.FillColor(), Colors::LightGrey);
  EXPECT_EQ(copy.BorderStyle(), 2);
  EXPECT_EQ(copy.bounds(), QRectF(10, 20, 30, 40));
  EXPECT_EQ(copy.Index(), 3);

  shapes(0).setLeft(500);  // the copy is its own object
  EXPECT_EQ(copy.Left(), 10);
  EXPECT_FALSE(shapes.exists(1));
  EXPECT_FALSE(shapes.exists(2));
}

TEST(ControlArray, MemberZeroStartsHidden) {
  ControlArray<LabelControl> labels;
  EXPECT_TRUE(labels.exists(0));
  EXPECT_FALSE(labels(0).Visible());
  EXPECT_EQ(labels.loadedCount(), 1);
}

TEST(ControlArray, UnloadRemovesAndFreesTheIndex) {
  ControlArray<LineControl> lines;
  lines.Load(1);
  lines.Load(2);
  lines(2).setX2(99);
  lines.Unload(2);
  EXPECT_FALSE(lines.exists(2));
  // UBound drops to 1 once the highest member is unloaded.
  EXPECT_EQ(lines.UBound(), 1);
  lines.Load(2);  // a fresh copy of member 0
  // The reloaded member is copied again from member 0, so the 99 set before the unload is gone.
  EXPECT_EQ(lines(2).X2(), 0);
  // Member 0 counts too: 0, 1 and 2 make 3.
  EXPECT_EQ(lines.loadedCount(), 3);
}

TEST(ControlArrayDeathTest, LoadingAnExistingMemberIsFatal) {
  // The threadsafe style runs each death statement in a fresh run of the test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ControlArray<LineControl> lines;
  lines.Load(1);
  EXPECT_DEATH(lines.Load(1), "already loaded");
  // Member 0 always exists, so loading it is fatal as well; so is unloading a member that doesn't
  // exist.
  EXPECT_DEATH(lines.Load(0), "already loaded");
  EXPECT_DEATH(lines.Unload(2), "no such member");
}

}  // namespace
}  // namespace zuviver
