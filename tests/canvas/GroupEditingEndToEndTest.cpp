// Several elements edited through the real window with mouse and key events: a rubber band, the
// arrow keys and their undos, a group drag, Shift + click and Delete, each stage saved and read
// back.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "DrawingFixture.h"
#include "FigureFile.h"
#include "GroupSelection.h"
#include "TestFiles.h"

using namespace zuviver;

class GroupEditingEndToEndTest : public DrawingTest {
 protected:
  QWindow* handle() { return window->windowHandle(); }
  // Twips on the canvas, which the test keeps on whole pixels of 15 twips.
  QPoint at(double x, double y) {
    return window->surface->mapTo(window.get(), QPoint(int(x / 15), int(y / 15)));
  }
  void dragAt(double x0, double y0, double x1, double y1) {
    QTest::mousePress(handle(), Qt::LeftButton, {}, at(x0, y0));
    QTest::mouseMove(handle(), at((x0 + x1) / 2, (y0 + y1) / 2));
    QTest::mouseMove(handle(), at(x1, y1));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(x1, y1));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(handle(), k, modifiers);
  }
  // The figure as saved now, read back.
  LoadedFigure stage(const QString& name) {
    const QString path = places.filePath(name);
    EXPECT_TRUE(window->SaveFigure(path));
    Result<LoadedFigure> read = readFigureFile(path);
    EXPECT_TRUE(read);
    return read ? read.value() : LoadedFigure{};
  }
};

TEST_F(GroupEditingEndToEndTest, ABandArrowKeysUndosAGroupDragShiftClickAndDelete) {
  addLine(1050, 1050, 2550, 1050);
  model.Lines[1].Run = 1, model.Lines[1].Length = 1500;
  addLine(1050, 1650, 2550, 1650);
  model.Lines[2].Run = 1, model.Lines[2].Length = 1500;
  addCircle(3000, 1350, 150, 0);
  addText(1050, 2400, "Abc");
  model.GridSpacing = 150;
  model.GridSnap = 1;
  model.FigureWidthMm = 100;
  const QString original = places.filePath("original.fig");
  ASSERT_TRUE(window->SaveFigure(original));
  window->mnuNew_Click();
  ASSERT_TRUE(window->openFile(original));
  ASSERT_EQ(model.elementCount(), 4);
  QApplication::setActiveWindow(window.get());
  QTest::mouseClick(window->toolPalette()->picTool[Tool::Select], Qt::LeftButton);

  // A band round the two lines and the disc; the text stays out.
  dragAt(600, 600, 3600, 2100);
  EXPECT_EQ(selectedElements(*window),
            (std::vector<ElementRef>{{Kind::Line, 1}, {Kind::Line, 2}, {Kind::Circle, 1}}));

  key(Qt::Key_Right);
  key(Qt::Key_Down);
  key(Qt::Key_Right, Qt::ShiftModifier);
  const LoadedFigure nudged = stage("nudged.fig");
  EXPECT_EQ(nudged.Lines[1], (LineRec{1215, 1200, 2715, 1200, {}, 1, 0, 1500, {}}));
  EXPECT_EQ(nudged.Lines[2].Y1, 1800);
  EXPECT_EQ(nudged.Circles[1], (CircleRec{3165, 1500, 150, 0}));
  EXPECT_EQ(nudged.Texts[1].X, 1050);

  for (int n = 0; n < 3; ++n) key(Qt::Key_Z, Qt::ControlModifier);
  stage("undone.fig");
  EXPECT_EQ(readAll(places.filePath("undone.fig")), readAll(original));

  // The undos dropped the selection: a band takes the three again, then a drag by a line moves
  // them by whole grid steps.
  dragAt(600, 600, 3600, 2100);
  dragAt(1800, 1050, 2115, 1380);
  const LoadedFigure dragged = stage("dragged.fig");
  EXPECT_EQ(dragged.Lines[1], (LineRec{1350, 1350, 2850, 1350, {}, 1, 0, 1500, {}}));
  EXPECT_EQ(dragged.Lines[2].Y2, 1950);
  EXPECT_EQ(dragged.Circles[1].X, 3300);
  EXPECT_EQ(dragged.Texts[1].X, 1050);

  QTest::mouseClick(handle(), Qt::LeftButton, Qt::ShiftModifier, at(1110, 2460));  // the text
  EXPECT_EQ(selectedElements(*window).size(), 4u);
  key(Qt::Key_Delete);
  const LoadedFigure emptied = stage("emptied.fig");
  EXPECT_EQ(emptied.Lines.size(), 1u);  // slot 0 alone
  EXPECT_EQ(emptied.Circles.size(), 1u);
  EXPECT_EQ(emptied.Texts.size(), 1u);
  EXPECT_EQ(model.elementCount(), 0);
  EXPECT_FALSE(window->mnuSave->isEnabled());

  key(Qt::Key_Z, Qt::ControlModifier);  // all four back, where the drag left them
  const LoadedFigure back = stage("back.fig");
  EXPECT_EQ(back.Lines, dragged.Lines);
  EXPECT_EQ(back.Circles, dragged.Circles);
  EXPECT_EQ(back.Texts, dragged.Texts);
}
