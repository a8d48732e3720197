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
#include "TexSource.h"
#include "frmStyle.h"

using namespace zuviver;

class EditingEndToEndTest : public DrawingTest {
 protected:
  QWindow* handle() { return window->windowHandle(); }
  // Twips on the canvas, which the test keeps on whole pixels of 15 twips.
  QPoint at(double x, double y) {
    return window->surface->mapTo(window.get(), QPoint(int(x / 15), int(y / 15)));
  }
  void clickAt(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(handle(), button, {}, at(x, y));
  }
};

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
  model.GridSnap = 0;

  QTest::mouseClick(window->toolPalette()->picTool[Tool::Select], Qt::LeftButton);
  clickAt(1500, 1065);  // the line
  ASSERT_EQ(model.SelectedKind, Kind::Line);
  QTest::mousePress(handle(), Qt::LeftButton, {}, at(2550, 1050));  // its end handle
  QTest::mouseMove(handle(), at(2100, 1500));
  QTest::mouseMove(handle(), at(2550, 1800));
  QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(2550, 1800));
  EXPECT_EQ(model.Lines[1].Rise, -1);
  clickAt(6000, 3000, Qt::RightButton);

  QTest::mouseDClick(handle(), Qt::LeftButton, {}, at(3750, 1425));  // the box's text area
  frmBox* dialog = window->boxDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->txtText->setText(QStringLiteral("Hi"));
  dialog->cmbStyle->setCurrentIndex(1);
  QTest::mouseClick(dialog->picPosition[7], Qt::LeftButton);
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_EQ(model.Boxes[1].Text, "Hi");
  clickAt(6000, 3000, Qt::RightButton);

  clickAt(2160, 2520);  // the circle's rim
  ASSERT_EQ(model.SelectedKind, Kind::Circle);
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
