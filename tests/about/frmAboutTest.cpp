// The version dialog shows the build's version, the program's purpose and closes on OK.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frmAbout.h"

using namespace zuviver;

// Title and version come from ProgramTitle and the build's ZUVIVER_PROJECT_VERSION, so these
// expectations follow the build.
TEST(frmAbout, ShowsTitleVersionAndPurpose) {
  frmAbout dialog;
  EXPECT_EQ(dialog.lblTitle->text(), QString::fromUtf8(ProgramTitle));
  EXPECT_EQ(dialog.lblVersion->text(),
            QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(ZUVIVER_PROJECT_VERSION));
  EXPECT_EQ(dialog.lblDescription->text(),
            QStringLiteral("GUIで作成した図をLaTeXのpicture環境に変換するツールです。"));
  EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("OK"));
  ASSERT_FALSE(dialog.picIcon->pixmap().isNull());
  EXPECT_FALSE(dialog.windowIcon().isNull());
}

// show() returns at once for a modeless dialog, so the test can click OK itself; the click must
// hide the dialog.
TEST(frmAbout, IsModelessAndOkClosesIt) {
  frmAbout dialog;
  dialog.show();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
}
