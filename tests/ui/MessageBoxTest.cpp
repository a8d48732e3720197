// Message boxes: the answerer hook, and the real modal box answering 1 or 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "MessageBox.h"
#include "Translation.h"

namespace zuviver {
namespace {

// The answerer hook stands in for the real box, so this test needs no event loop; the title falls
// back to the application display name set on the next line unless MsgBox is given one.
TEST(MsgBox, AnswererSeesTheRequestAndDecides) {
  QApplication::setApplicationDisplayName("Zuviver");
  std::vector<MsgRequest> seen;
  const MsgAnswerer previous = setMsgAnswerer([&](const MsgRequest& r) {
    seen.push_back(r);
    return MsgCancel;
  });
  EXPECT_EQ(MsgBox("変更を破棄しますか？", MsgButtons::OKCancel), MsgCancel);
  EXPECT_EQ(MsgBox("text", MsgButtons::OK, "own title"), MsgCancel);
  // Restoring the previous answerer matters because the later tests in this file expect the real
  // modal box to appear.
  setMsgAnswerer(previous);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, QString("変更を破棄しますか？"));
  EXPECT_EQ(seen[0].title, QString("Zuviver"));
  EXPECT_EQ(seen[0].buttons, MsgButtons::OKCancel);
  EXPECT_EQ(seen[1].title, QString("own title"));
}

// Answers the next modal message box by pressing button.
void pressLater(QMessageBox::StandardButton button) {
  // The zero-delay timer is queued before MsgBox blocks, so it fires inside the modal box's own
  // event loop while that box is the active modal widget.
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed ASSERT here only leaves the lambda; the MsgBox call then stays blocked with no
    // button pressed.
    ASSERT_NE(box, nullptr);
    box->button(button)->click();
  });
}

TEST(MsgBox, RealBoxAnswersOneForOkAndTwoForCancel) {
  pressLater(QMessageBox::Cancel);
  EXPECT_EQ(MsgBox("q", MsgButtons::OKCancel), MsgCancel);
  pressLater(QMessageBox::Ok);
  EXPECT_EQ(MsgBox("q", MsgButtons::OKCancel), MsgOK);
  pressLater(QMessageBox::Ok);
  EXPECT_EQ(MsgBox("note"), MsgOK);
}

// Discard is expected to come back as MsgOK rather than a value of its own, and the labels are
// compared against their Japanese texts.
TEST(MsgBox, SaveDiscardCancelSpeaksJapaneseAndAnswersEach) {
  const struct {
    QMessageBox::StandardButton button;
    const char* label;
    int answer;
  } cases[] = {{QMessageBox::Save, "保存", MsgSave},
               {QMessageBox::Discard, "破棄", MsgOK},
               {QMessageBox::Cancel, "キャンセル", MsgCancel}};
  for (const auto& c : cases) {
    // Capturing c by reference works because MsgBox below runs the modal loop, in which this timer
    // fires, before the iteration ends.
    QTimer::singleShot(0, [&c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->buttons().size(), 3);
      EXPECT_EQ(box->button(c.button)->text(), QString::fromUtf8(c.label));
      box->button(c.button)->click();
    });
    // The empty braces leave the title to its default, and MsgCancel is passed as the default
    // answer.
    EXPECT_EQ(MsgBox("q", MsgButtons::SaveDiscardCancel, {}, nullptr, MsgCancel), c.answer);
  }
}

// Each case presses whatever button the box marks as default; with only OK shown, asking for
// MsgCancel still yields MsgOK because no Cancel button exists.
TEST(MsgBox, ReturnPressesTheDefaultAnswer) {
  const struct {
    MsgButtons buttons;
    int defaultAnswer;
    int expected;
  } cases[] = {{MsgButtons::OKCancel, MsgCancel, MsgCancel},
               {MsgButtons::OKCancel, MsgOK, MsgOK},
               {MsgButtons::OK, MsgCancel, MsgOK},
               {MsgButtons::SaveDiscardCancel, MsgCancel, MsgCancel}};
  for (const auto& c : cases) {
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->defaultButton(), nullptr);
      box->defaultButton()->click();
    });
    EXPECT_EQ(MsgBox("q", c.buttons, {}, nullptr, c.defaultAnswer), c.expected);
  }
}

}  // namespace
}  // namespace zuviver

// This test is defined outside the zuviver namespace, so the install call is qualified, and it
// fails with a setup hint if Qt's Japanese translation files are absent.
TEST(Translation, MessageBoxButtonsSpeakJapaneseWhenTheTranslationIsInstalled) {
  ASSERT_TRUE(zuviver::installJapaneseTranslation(*QCoreApplication::instance()))
      << "Qt's Japanese translation is missing: run scripts/setup";
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(box.button(QMessageBox::Save)->text(), QStringLiteral("保存"));
}
