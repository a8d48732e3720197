// The program's icon is painted at every size a desktop asks for.
#include <gtest/gtest.h>

#include <QImage>

#include "ProgramIcon.h"

using namespace zuviver;

TEST(ProgramIcon, EverySizeIsPaintedAndOpaqueAtItsCentre) {
  const QIcon icon = programIcon();
  for (int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // the sheet leaves the corner clear
  }
}
