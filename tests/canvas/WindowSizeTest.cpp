// The window size a figure file keeps: stored and restored in the same measure, the outer size,
// so that a figure opened and saved again and again keeps its window as it was.
#include <QCoreApplication>
#include <QTest>
#include <utility>

#include "FigureFile.h"
#include "FormSurface.h"
#include "MainWindowFixture.h"
#include "SafeFile.h"
#include "WindowSize.h"

using namespace zuviver;

namespace {

class WindowSizeTest : public MainWindowTest {
 protected:
  QString path() const { return places.filePath(QStringLiteral("sized.fig")); }

  void store(float width, float height) {
    FigureModel figure;
    figure.Lines = {LineRec{}, LineRec{500, 500, 1500, 500, {}, 1, 0, 1000, {}}};
    figure.Vectors.resize(1);
    figure.Circles.resize(1);
    figure.Texts.resize(1);
    figure.Boxes.resize(1);
    figure.LineCount = 1;
    ASSERT_TRUE(writeFileSafely(path(), encodeFigure(figure, width, height).bytes).ok());
  }

  // Width and height, twips.
  using Size = std::pair<double, double>;

  Size stored() const {
    Result<LoadedFigure> figure = readFigureFile(path());
    EXPECT_TRUE(figure.ok());
    if (!figure.ok()) return {};
    return {figure.value().header.WindowWidth, figure.value().header.WindowHeight};
  }
};

// A figure opened in a window not yet framed (named on the command line, the window shown but not
// yet drawn by the window manager) or in one on screen, then saved, three times over.
TEST_F(WindowSizeTest, StoredAndRestoredSizesStayEqualOverOpenAndSave) {
  const struct {
    const char* when;
    bool openBeforeShowing;
    float width, height;
  } cases[] = {
      {"before the frame is known", true, 10500, 7500},
      {"before the frame is known, small", true, 4500, 3000},
      {"on screen", false, 10500, 7500},
      {"on screen, small", false, 4500, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    store(c.width, c.height);
    for (int cycle = 1; cycle <= 3; ++cycle) {
      SCOPED_TRACE(testing::Message() << "cycle " << cycle);
      FigureModel figure;
      frmMain opened(figure, window->workDirPlaces);
      if (c.openBeforeShowing) {
        ASSERT_TRUE(opened.LoadFigure(path()));
        // As asked for, until the frame is known.
        EXPECT_EQ(Size(opened.Width(), opened.Height()), Size(c.width, c.height));
        opened.show();
      } else {
        opened.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return OuterSize::frameOf(opened).has_value(); }));
        ASSERT_TRUE(opened.LoadFigure(path()));
      }
      // Framed (at once offscreen; once the window manager has drawn it on a display), the window
      // is as large as the file says, the frame included.
      const auto outer = [&] {
        const QSize pixels = opened.frameGeometry().size();
        return Size(pixels.width() * opened.surface->twipsPerPixelX(),
                    pixels.height() * opened.surface->twipsPerPixelY());
      };
      ASSERT_TRUE(QTest::qWaitFor([&] { return OuterSize::frameOf(opened).has_value(); }));
      EXPECT_TRUE(QTest::qWaitFor([&] { return outer() == Size(c.width, c.height); }, 2000))
          << "outer size " << outer().first << " x " << outer().second;
      EXPECT_LT(opened.width(), opened.frameGeometry().width());
      ASSERT_TRUE(opened.SaveFigure(path()));
      EXPECT_EQ(stored(), Size(c.width, c.height));
    }
  }
}

}  // namespace
