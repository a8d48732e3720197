// Labels size themselves to their caption; picture boxes keep what is printed into them.
#include <gtest/gtest.h>

#include "ControlArray.h"
#include "Controls.h"

namespace zuviver {
namespace {

// Ten twips a character, one line 200 twips high.
class FixedMeasure final : public TextMeasure {
 public:
  // Width goes by byte count, so UTF-8 text of several bytes a character measures wider than its
  // character count.
  double TextWidth(const std::string& text) const override { return 10.0 * text.size(); }
  double TextHeight(const std::string&) const override { return 200; }
};

TEST(LabelControl, CaptionResizesTheLabelButKeepsItsPlace) {
  const FixedMeasure measure;
  LabelControl label(&measure);
  label.Move(100, 50, 5000, 5000);
  label.setCaption("abcd");
  // The caption sets the size from the measure, 4 × 10 = 40 wide and 200 high; left 100 and top 50
  // stay.
  EXPECT_EQ(label.bounds(), QRectF(100, 50, 40, 200));
  label.setCaption("");
  EXPECT_EQ(label.Width(), 0);
  // An empty caption still has one line's height, since TextHeight gives 200 whatever the text.
  EXPECT_EQ(label.Height(), 200);
}

TEST(LabelControl, MeasuresInTheLabelFontByDefault) {
  LabelControl label;
  label.setCaption("Box-1");
  // With no measure given, the label's width matches labelTextMeasure() for the same caption.
  EXPECT_EQ(label.Width(), labelTextMeasure().TextWidth("Box-1"));
  EXPECT_GT(label.Width(), 0);
}

TEST(PictureBoxControl, PrintGoesToTheNextLineAndClsStartsOver) {
  const FixedMeasure measure;
  PictureBoxControl box(&measure);
  box.setCurrentX(30);
  box.setCurrentY(40);
  box.Print("ab");
  box.Print("c");
  ASSERT_EQ(box.drawing().texts().size(), 2u);
  EXPECT_EQ(box.drawing().texts()[0].X, 30);
  EXPECT_EQ(box.drawing().texts()[0].Y, 40);
  EXPECT_EQ(box.drawing().texts()[1].X, 0);
  // The second Print starts a new line: x goes back to 0, and y goes from 40 to 40 + 200 = 240.
  EXPECT_EQ(box.drawing().texts()[1].Y, 240);
  // TextWidth uses the box's measure: three characters give 30.
  EXPECT_EQ(box.TextWidth("abc"), 30);

  box.Cls();
  EXPECT_TRUE(box.drawing().empty());
  EXPECT_EQ(box.CurrentX(), 0);
  EXPECT_EQ(box.CurrentY(), 0);
}

TEST(PictureBoxControl, LoadedMemberKeepsItsOwnDrawing) {
  const FixedMeasure measure;
  // Member 0 is a box with the fixed measure and is printed into before Load copies it.
  ControlArray<PictureBoxControl> boxes{PictureBoxControl(&measure)};
  boxes(0).Print("template");
  boxes.Load(1);
  // Cls on member 1 clears only its own drawing; member 0 keeps its one text.
  boxes(1).Cls();
  boxes(1).Print("x");
  ASSERT_EQ(boxes(0).drawing().texts().size(), 1u);
  EXPECT_EQ(boxes(0).drawing().texts()[0].Text, "template");
  ASSERT_EQ(boxes(1).drawing().texts().size(), 1u);
  EXPECT_EQ(boxes(1).drawing().texts()[0].Text, "x");
}

}  // namespace
}  // namespace zuviver
