// The grid: its lines and dots, the menu items that show it and snap to it, and its dialog.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <limits>

#include "FormSurface.h"
#include "Gesture.h"
#include "Grid.h"
#include "MainWindowFixture.h"
#include "frmGrid.h"

using namespace zuviver;

namespace {

// Returns true for an empty drawing too, so callers check for content separately.
bool allGreen(const PersistentDrawing& d) {
  for (const auto& l : d.lines())
    if (l.Color != Colors::Green) return false;
  for (const auto& p : d.points())
    if (p.Color != Colors::Green) return false;
  return true;
}

}  // namespace

TEST(DrawGrid, MeshOnA7000By3600CanvasHasNoLineOnTheLeftOrTopEdge) {
  FigureModel model;
  PersistentDrawing drawing;
  // 3600 / 250 gives 14 horizontal lines at 250 to 3500, and 7000 / 250 gives 28 vertical ones at
  // 250 to 7000; neither set has a line at 0.
  DrawGrid(model, drawing, 7000, 3600);

  const auto& lines = drawing.lines();
  ASSERT_EQ(lines.size(), 14u + 28u);
  for (int k = 1; k <= 14; ++k) {  // horizontal ones first, from the top
    const auto& l = lines[k - 1];
    EXPECT_EQ(l.Y1, 250.0 * k);
    EXPECT_EQ(l.Y2, 250.0 * k);
    EXPECT_EQ(l.X1, 0);
    EXPECT_EQ(l.X2, 7000);
  }
  for (int k = 1; k <= 28; ++k) {
    // The 14 horizontal lines take indices 0 to 13, so vertical line k is at index 13 + k.
    const auto& l = lines[13 + k];
    EXPECT_EQ(l.X1, 250.0 * k);
    EXPECT_EQ(l.X2, 250.0 * k);
    EXPECT_EQ(l.Y1, 0);
    EXPECT_EQ(l.Y2, 3600);
  }
  EXPECT_EQ(lines.back().X1, 7000);  // on the right edge, 7000 being a multiple of 250
  EXPECT_EQ(lines.front().Width, 1);
  EXPECT_TRUE(drawing.points().empty());
  EXPECT_TRUE(allGreen(drawing));
}

TEST(DrawGrid, DotsOnA7000By3600CanvasGoRowByRow) {
  FigureModel model;
  model.GridStyle = 0;
  PersistentDrawing drawing;
  drawing.Line(0, 0, 100, 100, Colors::Black);  // whatever was drawn before goes
  DrawGrid(model, drawing, 7000, 3600);

  EXPECT_TRUE(drawing.lines().empty());
  const auto& dots = drawing.points();
  // The 28 columns times 14 rows give 392 dots, stored row by row: dot i sits at column i % 28 + 1
  // and row i / 28 + 1, so dot 29 is at (500, 500).
  ASSERT_EQ(dots.size(), 392u);
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_EQ(dots[i].X, 250.0 * (i % 28 + 1));
    EXPECT_EQ(dots[i].Y, 250.0 * (i / 28 + 1));
    EXPECT_EQ(dots[i].Width, 2);
  }
  EXPECT_TRUE(allGreen(drawing));
}

TEST(DrawGrid, UnusableSpacingsDrawNothing) {
  const double spacings[] = {0,
                             -250,
                             0.01,  // 700,000 lines in a row
                             7000.0 / 40000,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
  // Both dot and mesh styles must refuse every spacing in the list and draw nothing.
  for (int style : {0, 1}) {
    for (double s : spacings) {
      FigureModel model;
      model.GridStyle = static_cast<int16_t>(style);
      model.GridSpacing = s;
      PersistentDrawing drawing;
      DrawGrid(model, drawing, 7000, 3600);
      EXPECT_TRUE(drawing.empty()) << "spacing " << s << " style " << style;
    }
  }
}

TEST(DrawGrid, SpacingFinerThanAPixelDrawsNothing) {
  FigureModel model;
  model.GridSpacing = 1;  // 7000 lines across, 15 to a pixel
  PersistentDrawing drawing;
  // The last argument is twips per pixel; spacing 1 is far below one pixel, so nothing is drawn.
  DrawGrid(model, drawing, 7000, 3600, {15, 15});
  EXPECT_TRUE(drawing.empty());

  // A pixel-wide spacing keeps every fourth mark, four pixels apart.
  model.GridSpacing = 15;
  DrawGrid(model, drawing, 7000, 3600, {15, 15});
  // Spacing 15 keeps every fourth mark, 60 twips apart: 3600 / 60 gives 60 horizontal lines and
  // 7000 / 60 gives 116 vertical ones.
  EXPECT_EQ(drawing.lines().size(), 60u + 116u);
}

TEST_F(MainWindowTest, HidingTheGridClearsItAndKeepsTheElements) {
  addLine(250, 250, 1000, 250);
  window->mnuGridShow->trigger();
  EXPECT_EQ(model.GridVisible, 0);
  EXPECT_FALSE(window->mnuGridShow->isChecked());
  EXPECT_TRUE(window->surface->drawing().empty());
  // Hiding the grid clears only the drawing layer; the line's control stays visible.
  EXPECT_TRUE(controls().LinNormal(1).Visible());

  // Resizing a canvas without grid draws none.
  window->resize(window->width() + 60, window->height() + 30);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->surface->drawing().empty());

  window->mnuGridShow->trigger();
  EXPECT_EQ(model.GridVisible, 1);
  EXPECT_TRUE(window->mnuGridShow->isChecked());
  EXPECT_FALSE(window->surface->drawing().empty());
}

TEST_F(MainWindowTest, ResizingRedrawsTheGridForTheNewSize) {
  window->resize(window->width() + 150, window->height() + 90);
  QCoreApplication::processEvents();
  const auto& lines = window->surface->drawing().lines();
  ASSERT_FALSE(lines.empty());
  // The lines are ordered horizontal first, so the line just before the first non-horizontal one
  // is the last horizontal line.
  const auto lastHorizontal =
      std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.Y1 != l.Y2; }) - 1;
  EXPECT_EQ(lastHorizontal->X2, static_cast<float>(window->ScaleWidth()));
  EXPECT_EQ(lines.back().Y2, static_cast<float>(window->ScaleHeight()));
  // The last vertical line sits on the largest multiple of 250 within the canvas width.
  EXPECT_EQ(lines.back().X1, 250 * std::floor(window->ScaleWidth() / 250));
}

TEST_F(MainWindowTest, SnapItemFlipsSnapping) {
  // Snapping starts on, so the first trigger turns it off.
  window->mnuGabsorb->trigger();
  EXPECT_EQ(model.GridSnap, 0);
  EXPECT_FALSE(window->mnuGabsorb->isChecked());
  window->mnuGabsorb->trigger();
  EXPECT_EQ(model.GridSnap, 1);
  EXPECT_TRUE(window->mnuGabsorb->isChecked());
}

class GridDialogTest : public MainWindowTest {
 protected:
  // Returns the window's one grid dialog, shown by the menu item.
  frmGrid* open() {
    window->mnuGridSet->trigger();
    return window->gridDialog();
  }
  static void type(frmGrid* dialog, const QString& text) {
    dialog->txtGrid->selectAll();
    // Replacing the text by selection and insert changes it as typing would, which applies the
    // spacing at once.
    dialog->txtGrid->insert(text);
  }
  // Vertical grid lines show the spacing the grid was last drawn with.
  double drawnSpacing() const {
    // The first vertical line lies one spacing in from the left edge, so its X is the spacing; 0
    // means no vertical line is drawn.
    for (const auto& l : window->surface->drawing().lines())
      if (l.X1 == l.X2) return l.X1;
    return 0;
  }
};

TEST_F(GridDialogTest, OpensWithTheWholeSpacingAndTheStyle) {
  model.GridSpacing = 250.5;
  frmGrid* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("グリッドの設定"));
  // A spacing of 250.5 opens as "250", and the model is cut to 250 as well.
  EXPECT_EQ(dialog->txtGrid->text(), QStringLiteral("250"));
  EXPECT_EQ(model.GridSpacing, 250);
  ASSERT_EQ(dialog->cmbGrid->count(), 2);
  EXPECT_EQ(dialog->cmbGrid->itemText(0), QStringLiteral("ドット"));
  EXPECT_EQ(dialog->cmbGrid->itemText(1), QStringLiteral("メッシュ"));
  EXPECT_EQ(dialog->cmbGrid->currentIndex(), 1);
  EXPECT_FALSE(dialog->GridChanged);
  EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("実行"));
  EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("取消"));

  // Asking again brings the same dialog forward.
  EXPECT_EQ(open(), dialog);
}

TEST_F(GridDialogTest, TypedSpacingTakesEffectAtOnceEvenWhenCancelled) {
  const struct {
    const char* text;
    double spacing;
  } cases[] = {{"100", 100},  {"12.5mm", 12.5}, {" 1 2 0", 120},
               {"mm", 0},     {"", 0},          {"-40", -40},
               {"1e3", 1000}, {".5", 0.5},      {"0.01", static_cast<float>(0.01)},
               {"１２", 0}};
  frmGrid* dialog = open();
  for (const auto& c : cases) {
    type(dialog, QString::fromUtf8(c.text));
    EXPECT_EQ(model.GridSpacing, c.spacing) << c.text;
    EXPECT_TRUE(dialog->GridChanged);
  }
  type(dialog, QStringLiteral("100"));
  QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  // Cancel keeps the typed spacing in the model but draws nothing, so the screen still shows the
  // 250 grid.
  EXPECT_EQ(model.GridSpacing, 100);
  EXPECT_EQ(drawnSpacing(), 250);  // the screen keeps the old grid until it is next drawn
}

TEST_F(GridDialogTest, ChoosingDotsTakesEffectAtOnceAndOkRedraws) {
  frmGrid* dialog = open();
  dialog->cmbGrid->setFocus();
  // Key_Up moves from mesh (index 1) to dots (index 0); the model follows at once, but the lines
  // stay until OK.
  QTest::keyClick(dialog->cmbGrid, Qt::Key_Up);
  EXPECT_EQ(dialog->cmbGrid->currentIndex(), 0);
  EXPECT_EQ(model.GridStyle, 0);
  EXPECT_FALSE(window->surface->drawing().lines().empty());

  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(window->surface->drawing().lines().empty());
  EXPECT_FALSE(window->surface->drawing().points().empty());
}

TEST_F(GridDialogTest, OkDrawsOnlyAfterAChangeAndOnlyAVisibleGrid) {
  // The model changes without the dialog's knowledge, so GridChanged stays false and OK must not
  // redraw.
  model.GridSpacing = 500;  // changed behind the screen's back
  frmGrid* dialog = open();
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(drawnSpacing(), 250);  // no change in the dialog: nothing drawn

  // With the grid hidden, OK after a change still draws nothing.
  window->mnuGridShow->trigger();  // hidden
  dialog = open();
  type(dialog, QStringLiteral("300"));
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_TRUE(window->surface->drawing().empty());

  window->mnuGridShow->trigger();
  dialog = open();
  type(dialog, QStringLiteral("400"));
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_EQ(drawnSpacing(), 400);
}

TEST_F(GridDialogTest, ASpacingThatMakesNoGridIsRefusedAndTheOldOneStays) {
  // 0, 0.01, 14 and -5 are below 15, and 1e39 and 14401 are above 14400. Each is refused with one
  // message naming that range; the dialog stays open, and text, model and screen go back to 250.
  for (const char* text : {"0", "0.01", "14", "-5", "1e39", "14401"}) {
    frmGrid* dialog = open();
    type(dialog, QString::fromUtf8(text));
    asked.clear();
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u) << text;
    EXPECT_NE(asked[0].text.indexOf(QStringLiteral("15 から 14400")), -1) << text;
    EXPECT_TRUE(dialog->isVisible()) << text;
    EXPECT_EQ(dialog->txtGrid->text(), QStringLiteral("250")) << text;
    EXPECT_EQ(model.GridSpacing, 250) << text;
    EXPECT_EQ(drawnSpacing(), 250) << text;
    dialog->cmdCancel_Click();
  }
}

TEST_F(GridDialogTest, ASpacingFromAFileThatMakesNoGridIsKeptAndNeitherDrawsNorSnaps) {
  model.GridSnap = 1;
  for (double spacing : {0.0, -5.0, 0.5, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), 1e9}) {
    // A spacing set directly, as a file could, is kept, but DrawGrid draws nothing and pointerAt
    // returns the point without snapping.
    model.GridSpacing = spacing;
    window->DrawGrid();
    EXPECT_TRUE(window->surface->drawing().empty()) << spacing;
    const Pointer p = window->pointerAt(1234, 568);
    EXPECT_EQ(p.x, 1234) << spacing;
    EXPECT_EQ(p.y, 568) << spacing;
  }
  model.GridSpacing = 250;
  // With 250 restored, snapping rounds x 1234 to 5 × 250 = 1250.
  EXPECT_EQ(window->pointerAt(1234, 568).x, 1250);
}

TEST_F(GridDialogTest, AStyleFromOutsideTheListOpensAsMesh) {
  // A style outside the two list entries opens as mesh and is written back to the model as 1.
  model.GridStyle = 5;
  frmGrid* dialog = open();
  EXPECT_EQ(dialog->cmbGrid->currentIndex(), 1);
  EXPECT_EQ(model.GridStyle, 1);
}
