// Print: the figure as shown, without the grid, scaled onto the page or saved as a PDF.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "FormSurface.h"
#include "MainWindowFixture.h"

using namespace zuviver;

namespace {
bool gridGreen(QColor c) {
  return c.green() > 150 && c.red() < 120 && c.blue() < 120;
}
int countPixels(const QImage& image, bool (*test)(QColor)) {
  int hits = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) hits += test(image.pixelColor(x, y));
  return hits;
}
}  // namespace

TEST_F(MainWindowTest, RenderedPageHoldsTheElementsScaledToFitWithoutTheGrid) {
  ASSERT_TRUE(window->mnuGridShow->isChecked());
  addLine(0, 1000, 3000, 1000);  // black-ish window text colour, on a grid line
  // The screen shows the grid under the line.
  ASSERT_GT(countPixels(window->surface->grab().toImage(), gridGreen), 0);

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
  auto dark = [](QColor c) { return c.lightness() < 100; };
  EXPECT_GT(near(1625, 1000, dark), 0);  // the line
  EXPECT_EQ(near(1625, 1120, dark), 0);  // beside it
  EXPECT_EQ(near(4125, 1000, dark), 0);  // past the line's end
  // No grid and no window colour: the canvas is the page's white wherever no element is.
  EXPECT_EQ(countPixels(page, gridGreen), 0);
  EXPECT_EQ(page.pixelColor(static_cast<int>(4125 * scale), static_cast<int>(2000 * scale)),
            QColor(Qt::white));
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
  ASSERT_EQ(asked.size(), 3u);
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
  EXPECT_NE(asked[2].text.indexOf(QStringLiteral("canvas.pdf")), -1);  // where it went

  // A place that cannot be written is reported.
  window->choosePdfFile = [&] { return dir.filePath(QStringLiteral("no/such/folder/x.pdf")); };
  window->mnuPrint->trigger();
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[4].buttons, MsgButtons::OK);
  EXPECT_NE(asked[4].text.indexOf(QStringLiteral("できませんでした")), -1);
}

// Runs a poppler tool on a file; its standard output.
static QByteArray poppler(const char* tool, const QStringList& args) {
  const QString program = QStandardPaths::findExecutable(QString::fromUtf8(tool));
  EXPECT_FALSE(program.isEmpty()) << tool << " is missing: run scripts/setup";
  if (program.isEmpty()) return {};
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return p.readAllStandardOutput();
}

TEST_F(MainWindowTest, ThePrintedPdfHoldsTheFigureWithoutTheGridInEitherStyle) {
  ASSERT_TRUE(window->mnuGridShow->isChecked());
  addLine(1500, 1500, 4500, 1500);
  QTemporaryDir dir;
  for (const int16_t style : {int16_t{1}, int16_t{0}}) {
    SCOPED_TRACE(style == 1 ? "mesh" : "dots");
    model.GridStyle = style;
    window->DrawGrid();
    ASSERT_GT(countPixels(window->surface->grab().toImage(), gridGreen), 0);
    const QString file = dir.filePath(QStringLiteral("grid%1.pdf").arg(style));
    ASSERT_TRUE(window->printPdf(file));
    const QString image = dir.filePath(QStringLiteral("grid%1").arg(style));
    poppler("pdftoppm", {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), file, image});
    const QImage page(image + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(countPixels(page, gridGreen), 0);
    EXPECT_GT(countPixels(page, [](QColor c) { return c.lightness() < 100; }), 0);  // the line
  }
}

TEST_F(MainWindowTest, ThePdfIsVectorWithTheTextsAndStrokesAsWideAsOnScreen) {
  addLine(1500, 1500, 4500, 1500);
  model.CurrentFileName = "sample.fig";
  QTemporaryDir dir;

  // The line alone: at 288 dpi a quarter point is one pixel, and the line must be wider.
  const QString lineFile = dir.filePath(QStringLiteral("line.pdf"));
  ASSERT_TRUE(window->printPdf(lineFile));
  poppler("pdftoppm",
          {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), lineFile, dir.filePath(QStringLiteral("page"))});
  QImage page(dir.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  int widest = 0;
  for (int x = 0; x < page.width(); x += 5) {
    int run = 0;
    for (int y = 0; y < page.height(); ++y) {
      run = page.pixelColor(x, y).lightness() < 160 ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  EXPECT_GE(widest, 2);

  // Every kind: drawn, not pictured; the texts are text; the title is the figure's name.
  model.Boxes = {BoxRec{}, BoxRec{1500, 2250, 1500, 500, "框", "Box-1", 1, 1}};
  ShowBox(model, controls(), ++model.BoxCount);
  model.Texts.push_back(TextRec{1500, 600, 0, 0, "", 0, "Label"});
  ShowText(model, controls(), ++model.TextCount);
  model.Circles.push_back(CircleRec{5000, 1500, 300, 0});
  ShowCircle(model, controls(), ++model.CircleCount);
  model.Vectors.push_back(LineRec{1500, 3000, 3000, 3000, {}, 1, 0, 1500, {}});
  ShowVector(model, controls(), ++model.VectorCount);
  const QString file = dir.filePath(QStringLiteral("out.pdf"));
  ASSERT_TRUE(window->printPdf(file));
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_EQ(bytes.indexOf("/Subtype /Image"), -1);  // no picture of the screen
  EXPECT_LT(bytes.size(), 100000);
  const QString text = QString::fromUtf8(poppler("pdftotext", {file, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains(QStringLiteral("Label"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("框"))) << text.toStdString();
  // As big on paper, beside the figure, as on screen: a line of text some 15 points high.
  const QString boxes =
      QString::fromUtf8(poppler("pdftotext", {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
  const QRegularExpressionMatch word =
      QRegularExpression(
          QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Label<"))
          .match(boxes);
  ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
  EXPECT_LT(word.captured(2).toDouble() - word.captured(1).toDouble(), 30);
  const QString info = QString::fromUtf8(poppler("pdfinfo", {file}));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+sample\\n"))))
      << info.toStdString();
}
