// Print: the canvas as shown, grid and elements, scaled onto the page or saved as a PDF.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "FormSurface.h"
#include "MainWindowFixture.h"

using namespace zuviver;

TEST_F(MainWindowTest, RenderedPageHoldsTheGridAndTheElementsScaledToFit) {
  addLine(0, 1000, 3000, 1000);  // black-ish window text colour, between two grid lines
  const QSize canvas = window->surface->size();
  QImage page(canvas * 2 + QSize(0, 400), QImage::Format_RGB32);  // taller than needed
  page.fill(Qt::white);
  QPainter painter(&page);
  window->renderCanvas(painter, QRectF(QPointF(0, 0), page.size()));
  painter.end();

  // Pixels within 3 of where a point of the canvas lands on the page, twice the screen size.
  const double scale = 2.0 / window->surface->twipsPerPixelX();
  auto near = [&](double x, double y, auto test) {
    int hits = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        hits += test(
            page.pixelColor(static_cast<int>(x * scale) + dx, static_cast<int>(y * scale) + dy));
      }
    }
    return hits;
  };
  auto green = [](QColor c) { return c.green() > 200 && c.red() < 100 && c.blue() < 100; };
  auto dark = [](QColor c) { return c.lightness() < 100; };
  EXPECT_GT(near(250, 625, green), 0);   // the vertical grid line x = 250
  EXPECT_GT(near(1625, 1000, dark), 0);  // the line
  EXPECT_EQ(near(1625, 1120, dark), 0);  // between the line and the grid line under it
  EXPECT_EQ(near(4125, 1000, dark), 0);  // past the line's end
  EXPECT_EQ(near(1625, 1120, green), 0);
  // Nothing below the scaled canvas.
  EXPECT_EQ(page.pixelColor(10, page.height() - 5), QColor(Qt::white));
}

TEST_F(MainWindowTest, WithoutAPrinterPrintOffersAPdf) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("canvas.pdf"));
  window->choosePdfFile = [&] { return file; };
  window->EnableFileMenus();

  answer = MsgCancel;
  window->mnuPrint->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].buttons, MsgButtons::OKCancel);
  EXPECT_FALSE(QFile::exists(file));

  answer = MsgOK;
  window->mnuPrint->trigger();
  ASSERT_EQ(asked.size(), 2u);
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));

  // A place that cannot be written is reported.
  window->choosePdfFile = [&] { return dir.filePath(QStringLiteral("no/such/folder/x.pdf")); };
  window->mnuPrint->trigger();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[3].buttons, MsgButtons::OK);
}
