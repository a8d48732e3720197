// Drawing through the real window with mouse events: a tool picked on the palette, a drag and a
// click on the canvas, then the conversion's line for the element.
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "DrawingFixture.h"
#include "TexSource.h"
#include "frmStyle.h"

using namespace zuviver;

namespace {

struct EndToEndCase {
  const char* name;
  int tool;
  QPoint from, to;  // surface pixels, 15 twips each; the grid of 250 twips snaps them
  const char* typed;
  const char* texLine;
};

const EndToEndCase Cases[] = {
    // (1000, 1000) to (2000, 1500): two across, one down; y counts up from the figure's bottom.
    {"line", Tool::Line, {67, 67}, {133, 100}, nullptr, "   \\put(1000,500){\\line(2,-1){1000}}"},
    // (1000, 2000) to (1500, 1000): steep, so its length is the width, 500.
    {"vector", Tool::Vector, {67, 133}, {100, 67}, nullptr, "   \\put(1000,0){\\vector(1,2){500}}"},
    {"box", Tool::Box, {67, 67}, {133, 100}, nullptr, "   \\put(1000,0){\\framebox(1000,500){}}"},
    // Pressed at (1000, 1000), dragged to a centre of (1500, 1500) with the radius of 140.
    {"circle", Tool::Circle, {60, 60}, {100, 100}, nullptr, "   \\put(1500,140){\\circle{280.}}"},
    {"disc", Tool::Disc, {60, 60}, {100, 100}, nullptr, "   \\put(1500,140){\\circle*{280.}}"},
    // Texts are not snapped: the box's left edge is the press at 1005.
    {"text", Tool::Text, {67, 100}, {200, 100}, "Ab", "   \\put(1005,112){Ab}"},
};

}  // namespace

class DrawingEndToEndTest : public DrawingTest {
 protected:
  QWindow* handle() { return window->windowHandle(); }
  QPoint at(QPoint surfacePixels) { return window->surface->mapTo(window.get(), surfacePixels); }

  // Converts the figure as 変換実行 would, without a document around it.
  std::vector<std::string> converted() {
    window->mnuTex_Click();
    frmStyle* style = window->findChild<frmStyle*>();
    if (!style) return {};
    style->OptClassNone->setChecked(true);
    style->cmdConvert_Click();
    style->close();
    return model.TexLines;
  }
};

TEST_F(DrawingEndToEndTest, EachToolDrawsWithTheMouseWhatTheConversionWrites) {
  for (const EndToEndCase& t : Cases) {
    SCOPED_TRACE(t.name);
    window->mnuNew_Click();
    model.GridSnap = 1;
    QTest::mouseClick(window->toolPalette()->picTool[t.tool], Qt::LeftButton);
    QTest::mousePress(handle(), Qt::LeftButton, {}, at(t.from));
    QTest::mouseMove(handle(), at((t.from + t.to) / 2));
    QTest::mouseMove(handle(), at(t.to));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(t.to));
    if (t.typed) {
      QTest::keyClicks(window->txtInput, QString::fromUtf8(t.typed));
      QTest::mouseClick(handle(), Qt::LeftButton, {}, at({300, 200}));  // preview
    }
    QTest::mouseClick(handle(), Qt::LeftButton, {}, at({300, 200}));  // commit
    ASSERT_EQ(model.elementCount(), 1);

    const std::vector<std::string> lines = converted();
    const auto put = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find("\\put") != l.npos; });
    ASSERT_NE(put, lines.end());
    EXPECT_EQ(*put, t.texLine);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\\put") != l.npos; }),
              1);
    model.Modified = false;
  }
}
