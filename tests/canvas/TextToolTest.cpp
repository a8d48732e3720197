// The text tool: placing and widening the entry box, typing, the grey preview, committing,
// stepping back, dragging the preview, and a focus lost on the way.
#include <QApplication>
#include <QTest>

#include "DrawingFixture.h"
#include "FormSurface.h"

using namespace zuviver;

class TextToolTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    pick(Tool::Text);
  }
  TextEntryBox& input() { return *window->txtInput; }
  LabelControl& preview() { return controls().lblText(0); }

  // Places the box with its bottom left corner at (x, y) and types text into it.
  void placeAndType(double x, double y, const QString& text) {
    click(x, y);
    input().setText(text);
  }
};

TEST_F(TextToolTest, PressPlacesTheBoxOnThePointerAndTheDragWidensIt) {
  press(1000, 2000);
  EXPECT_EQ(model.TextToolState, 2);
  EXPECT_TRUE(input().isVisible());
  EXPECT_EQ(input().Left(), 1000);
  EXPECT_EQ(input().Top(), 2000 - input().Height());
  EXPECT_EQ(input().Width(), model.InputHomeWidth);
  moveTo(1005, 2100);  // 5 twips right of the left edge: too little
  EXPECT_EQ(input().Width(), model.InputHomeWidth);
  moveTo(1006, 2100);
  EXPECT_EQ(input().Width(), 6);
  moveTo(3000, 2100);
  EXPECT_EQ(input().Width(), 2000);
  moveTo(900, 2100);  // left of the edge keeps the last width
  EXPECT_EQ(input().Width(), 2000);
  EXPECT_EQ(input().width(), 2000 / 15);
  release(900, 2100);
  EXPECT_EQ(model.TextToolState, 2);
  EXPECT_EQ(input().cursorPosition(), 0);
}

TEST_F(TextToolTest, TypedTextIsPreviewedInGreyThenCommitted) {
  placeAndType(1000, 2000, QStringLiteral("図の説明 A"));
  EXPECT_EQ(model.TextToolState, 3);
  const double labelHeight = preview().Height();
  ASSERT_GT(labelHeight, 0);  // an empty label is a line high
  click(4000, 3000);
  EXPECT_EQ(model.TextToolState, 4);
  EXPECT_FALSE(input().isVisible());
  EXPECT_TRUE(preview().Visible());
  EXPECT_EQ(preview().BackColor(), Colors::LightGrey);
  EXPECT_EQ(preview().Caption(), "図の説明 A");
  EXPECT_EQ(preview().Left(), 1000);
  EXPECT_EQ(preview().Top(), input().Top() + (input().Height() - labelHeight) / 2);
  EXPECT_EQ(model.TextCount, 0);

  click(4000, 3000);
  EXPECT_EQ(model.TextToolState, 1);
  ASSERT_EQ(model.TextCount, 1);
  const LabelControl& label = controls().lblText(1);
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.BackColor(), Colors::White);
  EXPECT_FALSE(preview().Visible());
  EXPECT_EQ(preview().BackColor(), Colors::White);
  const TextRec expected{static_cast<float>(label.Left()),
                         static_cast<float>(label.Top()),
                         static_cast<float>(label.Width()),
                         static_cast<float>(label.Height()),
                         "",
                         0,
                         "図の説明 A"};
  EXPECT_EQ(model.Texts[1], expected);
  EXPECT_EQ(label.Left(), 1000);
  EXPECT_GT(label.Width(), 0);
  EXPECT_TRUE(model.Modified);

  // The box goes home, empty, at the width it had before it was dragged.
  EXPECT_EQ(input().Left(), model.InputHomeLeft);
  EXPECT_EQ(input().Top(), model.InputHomeTop);
  EXPECT_EQ(input().Width(), model.InputHomeWidth);
  EXPECT_TRUE(input().text().isEmpty());
}

TEST_F(TextToolTest, TextTypedAndDeletedIsCommittedEmpty) {
  placeAndType(1000, 2000, QStringLiteral("x"));
  input().clear();
  EXPECT_EQ(model.TextToolState, 3);
  click(4000, 3000);
  click(4000, 3000);
  ASSERT_EQ(model.TextCount, 1);
  EXPECT_EQ(model.Texts[1].Text, "");
}

TEST_F(TextToolTest, RightButtonStepsBackFromThePreview) {
  placeAndType(1000, 2000, QStringLiteral("abc"));
  click(4000, 3000);
  ASSERT_EQ(model.TextToolState, 4);
  click(4000, 3000, MouseButton::Right);
  EXPECT_EQ(model.TextToolState, 3);
  EXPECT_FALSE(preview().Visible());
  EXPECT_TRUE(input().isVisible());
  EXPECT_EQ(input().text(), QStringLiteral("abc"));
  click(4000, 3000, MouseButton::Right);
  EXPECT_EQ(model.TextToolState, 1);
  EXPECT_FALSE(input().isVisible());
  EXPECT_TRUE(input().text().isEmpty());

  // Placed but not typed: the right button takes the box away.
  click(1000, 2000);
  click(1000, 2000, MouseButton::Right);
  EXPECT_EQ(model.TextToolState, 1);
  EXPECT_FALSE(input().isVisible());
  EXPECT_EQ(model.TextCount, 0);
}

TEST_F(TextToolTest, ThePreviewDraggedBeforeTheCommitLandsWhereItWasDropped) {
  model.GridSnap = 1;  // texts are never snapped
  placeAndType(1000, 2000, QStringLiteral("move me"));
  click(4000, 3000);
  const double left = preview().Left(), top = preview().Top();
  const QPointF grab(left + 20, top + 10);
  window->surface->pointerPress(grab.x(), grab.y(), MouseButton::Left);
  EXPECT_EQ(model.SelectedKind, Kind::Text);
  EXPECT_EQ(model.SelectedIndex, 0);
  window->surface->pointerMove(grab.x() + 300, grab.y() + 7, MouseButton::Left);
  EXPECT_EQ(preview().Left(), left);  // only the drop moves it
  window->surface->pointerRelease(grab.x() + 300, grab.y() + 7, MouseButton::Left);
  EXPECT_EQ(preview().Left(), left + 300);
  EXPECT_EQ(preview().Top(), top + 7);
  EXPECT_EQ(model.Texts[0].X, static_cast<float>(left + 300));
  EXPECT_EQ(model.TextToolState, 4);

  // A short drag that stays over the label itself lands as well.
  window->surface->pointerPress(left + 320, top + 17, MouseButton::Left);
  window->surface->pointerMove(left + 330, top + 17, MouseButton::Left);
  window->surface->pointerRelease(left + 330, top + 17, MouseButton::Left);
  EXPECT_EQ(preview().Left(), left + 310);

  click(4000, 3000);
  ASSERT_EQ(model.TextCount, 1);
  EXPECT_EQ(model.Texts[1].X, static_cast<float>(left + 310));
  EXPECT_EQ(model.Texts[1].Y, static_cast<float>(top + 7));
}

TEST_F(TextToolTest, FocusLostWhileTypingBuildsThePreviewTheCommitTakes) {
  click(1000, 2000);
  window->txtInput_LostFocus();  // nothing typed yet: nothing happens
  EXPECT_EQ(model.TextToolState, 2);
  EXPECT_TRUE(input().isVisible());

  input().setText(QStringLiteral("first"));
  window->txtInput_LostFocus();
  EXPECT_EQ(model.TextToolState, 4);
  EXPECT_EQ(preview().Caption(), "first");
  EXPECT_TRUE(preview().Visible());
  EXPECT_FALSE(input().isVisible());
  click(4000, 3000);
  ASSERT_EQ(model.TextCount, 1);
  EXPECT_EQ(model.Texts[1].Text, "first");
  EXPECT_EQ(model.Texts[1].X, 1000);
}

TEST_F(TextToolTest, TheBoxTakesKeysAndLosesTheFocusToTheCanvasPreview) {
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  click(1000, 2000);
  ASSERT_TRUE(input().hasFocus());
  QTest::keyClicks(&input(), QStringLiteral("key"));
  EXPECT_EQ(model.TextToolState, 3);
  click(4000, 3000);  // hiding the focused box loses its focus on the way to the preview
  EXPECT_EQ(model.TextToolState, 4);
  EXPECT_FALSE(input().hasFocus());
  EXPECT_EQ(preview().Caption(), "key");
  EXPECT_EQ(preview().Left(), 1000);
}
