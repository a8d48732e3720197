// Editing an opened figure through the real window with mouse and key events: pick, reshape by
// a handle, set a box in its dialog, cut, and the converted source that results.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "DrawingFixture.h"
#include "FigureFile.h"
#include "TexSource.h"
#include "frmStyle.h"

using namespace zuviver;

class EditingEndToEndTest : public DrawingTest {
 protected:
  // The native window that QTest sends mouse and key events to.
  QWindow* handle() { return window->windowHandle(); }
  // Twips on the canvas, which the test keeps on whole pixels of 15 twips.
  QPoint at(double x, double y) {
    // Divides twips by 15 to get surface pixels, then maps them into window coordinates; for
    // example (2550, 1050) becomes surface pixel (170, 70).
    return window->surface->mapTo(window.get(), QPoint(int(x / 15), int(y / 15)));
  }
  void clickAt(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(handle(), button, {}, at(x, y));
  }
};

// The figure is saved, cleared and opened again, so editing starts from what the file gives back,
// not from hand-set records.
TEST_F(EditingEndToEndTest, AnOpenedFigureIsEditedWithTheMouseAndConverted) {
  addLine(1050, 1050, 2550, 1050);
  model.Lines[1].Run = 1;
  model.Lines[1].Length = 1500;
  addBox(3000, 1050, 1500, 750);
  addCircle(2010, 2520, 150, 1);
  model.FigureWidthMm = 120;
  const QString path = places.filePath("edit.fig");
  ASSERT_TRUE(window->SaveFigure(path));
  window->mnuNew_Click();
  ASSERT_TRUE(window->openFile(path));
  ASSERT_EQ(model.elementCount(), 3);
  // With grid snap off, the handle lands exactly where the pointer is released.
  model.GridSnap = 0;

  QTest::mouseClick(window->toolPalette()->picTool[Tool::Select], Qt::LeftButton);
  // Y 1065 is one pixel, 15 twips, below the line, so the pick allows for being slightly off the
  // line.
  clickAt(1500, 1065);  // the line
  ASSERT_EQ(model.SelectedKind, Kind::Line);
  QTest::mousePress(handle(), Qt::LeftButton, {}, at(2550, 1050));  // its end handle
  QTest::mouseMove(handle(), at(2100, 1500));
  QTest::mouseMove(handle(), at(2550, 1800));
  // The end moves from Y 1050 down to 1800, 750 over a run of 1500, which is stored as a rise of
  // -1.
  QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(2550, 1800));
  EXPECT_EQ(model.Lines[1].Rise, -1);
  clickAt(6000, 3000, Qt::RightButton);

  // (3750, 1425) is the centre of the box, which spans 3000 to 4500 and 1050 to 1800.
  QTest::mouseDClick(handle(), Qt::LeftButton, {}, at(3750, 1425));  // the box's text area
  frmBox* dialog = window->boxDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->txtText->setText(QStringLiteral("Hi"));
  dialog->cmbStyle->setCurrentIndex(1);
  QTest::mouseClick(dialog->picPosition[7], Qt::LeftButton);
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_EQ(model.Boxes[1].Text, "Hi");
  clickAt(6000, 3000, Qt::RightButton);

  // 2160 is 2010 plus the radius 150, a point on the circle's rim.
  clickAt(2160, 2520);  // the circle's rim
  ASSERT_EQ(model.SelectedKind, Kind::Circle);
  // Key events reach the window's shortcuts only while it is the active window.
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(handle(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(model.CircleCount, 0);

  window->mnuTex_Click();
  frmStyle* style = window->findChild<frmStyle*>();
  ASSERT_NE(style, nullptr);
  style->OptClassNone->setChecked(true);
  style->cmdConvert_Click();
  std::vector<std::string> body;
  for (const std::string& line : model.TexLines)
    if (line.rfind("   \\put", 0) == 0 || line.rfind("%   Box", 0) == 0) body.push_back(line);
  const std::vector<std::string> expected = {
      "   \\put(1050,750){\\line(2,-1){1500}}", "%   Box-1",
      "   \\put(3000,0){\\dashbox{23.34}(1500,750)[tl]{Hi}}"  // 0.8 mm: 3501 units in 120 mm,
  };
  EXPECT_EQ(body, expected);
}

TEST_F(EditingEndToEndTest, StepsAreUndoneAndRedoneWithTheKeysAndABoxIsCopiedAndPasted) {
  auto tool = [&](int button) {
    QTest::mouseClick(window->toolPalette()->picTool[button], Qt::LeftButton);
  };
  auto drawTo = [&](double x0, double y0, double x1, double y1) {
    QTest::mousePress(handle(), Qt::LeftButton, {}, at(x0, y0));
    QTest::mouseMove(handle(), at((x0 + x1) / 2, (y0 + y1) / 2));
    QTest::mouseMove(handle(), at(x1, y1));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(x1, y1));
    // The drawing is committed, so each drawTo adds one step.
    clickAt(6000, 3000);  // the bare canvas: committed
  };
  auto key = [&](int k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(handle(), Qt::Key(k), modifiers);
  };
  QApplication::setActiveWindow(window.get());

  tool(Tool::Line);
  drawTo(1050, 1050, 2550, 1050);
  tool(Tool::Circle);
  // A drag of no length adds a circle of the default radius, 140 in the saved record below.
  drawTo(3000, 2010, 3000, 2010);
  tool(Tool::Box);
  drawTo(4500, 1050, 5505, 1800);
  ASSERT_EQ(model.elementCount(), 3);

  tool(Tool::Select);
  clickAt(1500, 1050);
  ASSERT_EQ(model.SelectedKind, Kind::Line);
  // Delete cuts the selected line, which is recorded as a cut step.
  key(Qt::Key_Delete);
  EXPECT_EQ(model.LineCount, 0);
  // Steps so far: line, circle, box, cut. The first undo takes back the cut, the second the box.
  key(Qt::Key_Z, Qt::ControlModifier);  // the cut line comes back
  EXPECT_EQ(model.LineCount, 1);
  key(Qt::Key_Z, Qt::ControlModifier);  // the box goes
  EXPECT_EQ(model.BoxCount, 0);
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // and comes back
  EXPECT_EQ(model.BoxCount, 1);
  // After the redo puts the box back, the cut is the next step to redo.
  EXPECT_EQ(window->mnuRedo->text(), QStringLiteral("やり直し: 直線のカット"));

  const QString path = places.filePath("steps.fig");
  ASSERT_TRUE(window->SaveFigure(path));
  // Each table in the read file keeps slot 0, so one element gives a size of 2.
  Result<LoadedFigure> saved = readFigureFile(path);
  ASSERT_TRUE(saved);
  const LoadedFigure& f = saved.value();
  ASSERT_EQ(f.Lines.size(), 2u);
  EXPECT_EQ(f.Lines[1], (LineRec{1050, 1050, 2550, 1050, {}, 1, 0, 1500, {}}));
  ASSERT_EQ(f.Circles.size(), 2u);
  EXPECT_EQ(f.Circles[1], (CircleRec{3000, 2010, 140, 1}));
  ASSERT_EQ(f.Boxes.size(), 2u);
  EXPECT_EQ(f.Boxes[1], (BoxRec{4500, 1050, 1005, 750, "", "Box-1", 0, 1}));
  EXPECT_FALSE(model.Modified);

  clickAt(5000, 1425);  // the box's text area picks it
  ASSERT_EQ(model.SelectedKind, Kind::Box);
  key(Qt::Key_C, Qt::ControlModifier);
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(model.BoxCount, 2);
  // The paste is offset by 250 on both axes (4500 to 4750, 1050 to 1300) and gets the next box
  // comment.
  EXPECT_EQ(model.Boxes[2], (BoxRec{4750, 1300, 1005, 750, "", "Box-2", 0, 1}));
  key(Qt::Key_Escape);
  EXPECT_EQ(model.SelectedKind, Kind::None);
  EXPECT_FALSE(handleShown(0));

  // The box that is lower on the canvas gets the smaller TeX y: Y 1050 gives 350 and Y 1300 gives
  // 100, the same 250 apart.
  ASSERT_TRUE(MakeTexSource(model, labelTextMeasure()).ok());
  std::vector<std::string> boxes;
  for (const std::string& line : model.TexLines)
    if (line.find("framebox") != std::string::npos || line.rfind("%   Box", 0) == 0)
      boxes.push_back(line);
  const std::vector<std::string> expected = {
      "%   Box-1", "   \\put(4500,350){\\framebox(1005,750){}}", "%   Box-2",
      "   \\put(4750,100){\\framebox(1005,750){}}"};
  EXPECT_EQ(boxes, expected);
}
