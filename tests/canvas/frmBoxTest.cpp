// The box dialog: what it opens with, the position cells, 設定 and 取消, and the box it keeps.
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "DialogTwips.h"
#include "DrawingFixture.h"
#include "FigureFile.h"
#include "FormSurface.h"

using namespace zuviver;

// The three boxes run from x 1000, 2500 and 4000 at y 1000 to (5000, 3500), as records 1 to 3.
// Modified is then cleared so each test sees only what the dialog changed.
class BoxDialogTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    pick(Tool::Box);
    for (int i = 0; i < 3; ++i) {
      click(1000.0f + 1500 * i, 1000);
      click(5000, 3500);
    }
    model.Modified = false;
  }
  // The box double-click handler opens the dialog, and the window hands back the dialog it holds.
  frmBox* open(int16_t box) {
    window->picBox_DblClick(box);
    return window->boxDialog();
  }
  // A place cell counts as chosen when its background is grey 192.
  static bool chosen(frmBox* dialog, int cell) {
    return dialog->picPosition[cell]->palette().color(QPalette::Window) == QColor(192, 192, 192);
  }
};

TEST_F(BoxDialogTest, ANewBoxOpensWithItsDefaultsAndTheCellsLaidOutAsPlaces) {
  frmBox* dialog = open(2);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ボックスの設定"));
  EXPECT_EQ(dialog->cmbStyle->currentText(), QStringLiteral("実線の枠"));
  EXPECT_EQ(dialog->cmbStyle->count(), 3);
  EXPECT_EQ(dialog->txtComment->text(), QStringLiteral("Box-2"));
  EXPECT_TRUE(dialog->txtText->text().isEmpty());
  // A new box offers place 1, the centre cell, and no other.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(chosen(dialog, i), i == 1) << i;
  // Top left, top, top right over left, centre, right over bottom left, bottom, bottom right.
  const int rows[3][3] = {{7, 8, 2}, {3, 1, 4}, {0, 5, 6}};
  // Cell numbers do not run in reading order. For example, cell 4 (middle row, right column) sits
  // at 630 + 840 = 1470, 2310 + 420 = 2730 twips, and each cell is 300 twips square.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(dialog->picPosition[rows[r][c]]->geometry(),
                twipsRect(630 + 420 * c, 2310 + 420 * r, 300, 300));
  EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("設定"));
  EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("取消"));
}

TEST_F(BoxDialogTest, SetWritesTheFieldsAndShowsTheBoxAnew) {
  const struct {
    int style;
    int16_t borderStyle;
    OleColor color;
  } frames[] = {{1, 2, Colors::Black}, {2, 1, Colors::LightGrey}, {0, 1, Colors::Black}};
  for (const auto& f : frames) {
    frmBox* dialog = open(1);
    dialog->cmbStyle->setCurrentIndex(f.style);
    dialog->txtText->setText(QStringLiteral("中身"));
    dialog->txtComment->setText(QStringLiteral("note"));
    dialog->picPosition_Click(7);
    dialog->cmdOK_Click();
    const BoxRec& box = model.Boxes[1];
    EXPECT_EQ(box.Frame, f.style);
    EXPECT_EQ(box.Text, "中身");
    EXPECT_EQ(box.Comment, "note");
    EXPECT_EQ(box.Position, 7);
    EXPECT_EQ(controls().shpBox(1).BorderStyle(), f.borderStyle);
    EXPECT_EQ(controls().shpBox(1).BorderColor(), f.color);
    // With text, the box's picture holds a drawing.
    EXPECT_FALSE(controls().picBox(1).drawing().empty());
    EXPECT_TRUE(model.Modified);
    QCoreApplication::processEvents();
  }

  // Emptying the text is a change too, and a typed style that names no entry keeps the frame.
  model.Modified = false;
  frmBox* dialog = open(1);
  dialog->txtText->clear();
  // After the loop the frame is 0. A typed name that matches no entry leaves it at 0.
  dialog->cmbStyle->setEditText(QStringLiteral("二重線"));
  dialog->cmdOK_Click();
  EXPECT_EQ(model.Boxes[1].Text, "");
  EXPECT_EQ(model.Boxes[1].Frame, 0);
  // Empty text leaves the box's picture blank.
  EXPECT_TRUE(controls().picBox(1).drawing().empty());
  EXPECT_TRUE(model.Modified);
}

TEST_F(BoxDialogTest, EachBoxOpensWithItsOwnFrameAndPlaceAndAnUnchangedSetChangesNothing) {
  // A figure file with a box of every frame and every text place, and codes of no frame and no
  // place as an older or foreign file may hold them.
  FigureModel figure;
  figure.Lines.resize(1);
  figure.Vectors.resize(1);
  figure.Circles.resize(1);
  figure.Texts.resize(1);
  figure.Boxes.resize(1);
  const struct {
    int16_t frame, position;
  } boxes[] = {{0, 7}, {1, 8}, {2, 2}, {0, 3}, {1, 1},  {2, 4},
               {0, 0}, {1, 5}, {2, 6}, {5, 1}, {0, 12}, {-1, -1}};
  for (const auto& b : boxes) {
    const int n = ++figure.BoxCount;
    // The boxes are laid out six to a row: x = 500 + 600 × (n mod 6), y = 500 + 900 × (n / 6).
    figure.Boxes.push_back(BoxRec{500.0f + 600 * (n % 6), 500.0f + 900 * (n / 6), 450, 300,
                                  "枠 " + std::to_string(n), "Box-" + std::to_string(n), b.frame,
                                  b.position});
  }
  const QString path = places.filePath(QStringLiteral("boxes.fig"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodeFigure(figure, static_cast<float>(window->Width()),
                            static_cast<float>(window->Height()))
                   .bytes);
  }
  ASSERT_TRUE(window->LoadFigure(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();

  for (int16_t i = 1; i <= model.BoxCount; ++i) {
    const auto& b = boxes[i - 1];
    SCOPED_TRACE(testing::Message()
                 << "box " << i << " frame " << b.frame << " place " << b.position);
    frmBox* dialog = open(i);
    ASSERT_NE(dialog, nullptr);
    // An out-of-range frame selects no entry, index -1, yet it is kept when 設定 writes.
    EXPECT_EQ(dialog->cmbStyle->currentIndex(), b.frame >= 0 && b.frame <= 2 ? b.frame : -1);
    EXPECT_EQ(dialog->txtText->text(), QString::fromStdString("枠 " + std::to_string(i)));
    for (int cell = 0; cell < 9; ++cell)
      EXPECT_EQ(chosen(dialog, cell), cell == b.position) << cell;
    dialog->cmdOK_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.Boxes[i].Frame, b.frame);
    EXPECT_EQ(model.Boxes[i].Position, b.position);
  }
  EXPECT_FALSE(model.Modified);
  EXPECT_FALSE(window->mnuUndo->isEnabled());
  // After 設定 on every box without touching anything, the model must encode to the same bytes the
  // file held.
  EXPECT_EQ(
      encodeFigure(model, static_cast<float>(window->Width()), static_cast<float>(window->Height()))
          .bytes,
      stored);
}

TEST_F(BoxDialogTest, APlaceChosenForOneBoxIsNotOfferedToAnother) {
  frmBox* dialog = open(1);
  dialog->picPosition_Click(7);
  EXPECT_TRUE(chosen(dialog, 7));
  EXPECT_FALSE(chosen(dialog, 1));
  // 取消 drops the click on cell 7.
  dialog->cmdCancel_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(model.Boxes[1].Position, 1);  // cancelled: nothing written

  dialog = open(1);
  EXPECT_TRUE(chosen(dialog, 1));  // the cancelled choice is gone with its dialog
  dialog->picPosition_Click(7);
  dialog->cmdOK_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(model.Boxes[1].Position, 7);
  EXPECT_TRUE(model.Modified);

  // Box 2 keeps its own place through a 設定 with nothing touched.
  dialog = open(2);
  EXPECT_TRUE(chosen(dialog, 1));
  EXPECT_FALSE(chosen(dialog, 7));
  dialog->cmdOK_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(model.Boxes[2].Position, 1);
  // Box 1 opens at the place 設定 stored.
  dialog = open(1);
  EXPECT_TRUE(chosen(dialog, 7));
  // Clicking the marked cell leaves it marked.
  dialog->picPosition_Click(7);
  EXPECT_TRUE(chosen(dialog, 7));
}

TEST_F(BoxDialogTest, CancelLeavesRecordAndScreenAsTheyWere) {
  const BoxRec before = model.Boxes[3];
  frmBox* dialog = open(3);
  dialog->cmbStyle->setCurrentIndex(1);
  dialog->txtText->setText(QStringLiteral("x"));
  dialog->txtComment->setText(QStringLiteral("y"));
  dialog->cmdCancel_Click();
  EXPECT_EQ(model.Boxes[3], before);
  // The canceled box keeps its style-0 border, style 1, and its blank picture, since it never had
  // text.
  EXPECT_EQ(controls().shpBox(3).BorderStyle(), 1);
  EXPECT_TRUE(controls().picBox(3).drawing().empty());
  EXPECT_FALSE(model.Modified);
}

TEST_F(BoxDialogTest, TheDialogKeepsItsBoxThroughCutsAndWritesNothingOnceItIsGone) {
  pick(Tool::Select);
  frmBox* dialog = open(3);
  dialog->txtText->setText(QStringLiteral("third"));
  window->picBox_Click(1);
  // Box 1 is cut, so the dialog's box index follows box 3 into slot 1, and its comment "Box-3"
  // goes along.
  window->mnuCut_Click();  // box 3 moves into slot 1; the dialog follows it
  EXPECT_EQ(dialog->boxIndex(), 1);
  dialog->cmdOK_Click();
  EXPECT_EQ(model.Boxes[1].Text, "third");
  EXPECT_EQ(model.Boxes[1].Comment, "Box-3");
  QCoreApplication::processEvents();

  dialog = open(2);
  dialog->txtText->setText(QStringLiteral("lost"));
  window->picBox_Click(2);
  window->mnuCut_Click();
  // Its box is gone, so 設定 asks one question and writes nothing. One box remains beside slot 0.
  dialog->cmdOK_Click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(model.BoxCount, 1);
  EXPECT_EQ(model.Boxes.size(), 2u);
  EXPECT_EQ(model.Boxes[1].Text, "third");
  QCoreApplication::processEvents();

  // Cleared by New while open: 設定 says so again and writes nothing.
  dialog = open(1);
  window->mnuNew_Click();  // asks first: answered OK
  dialog->txtText->setText(QStringLiteral("after new"));
  const size_t questions = asked.size();
  dialog->cmdOK_Click();
  EXPECT_EQ(asked.size(), questions + 1);
  EXPECT_EQ(model.BoxCount, 0);
}

TEST_F(BoxDialogTest, ADoubleClickOnATextAreaOpensTheDialogWithAnyTool) {
  pick(Tool::Line);
  const PictureBoxControl& area = controls().picBox(2);
  // A press, release, double-click and release at the same point is a double-click. With the line
  // tool it opens box 2's dialog and draws no line.
  window->surface->pointerPress(area.Left() + 20, area.Top() + 20, MouseButton::Left);
  window->surface->pointerRelease(area.Left() + 20, area.Top() + 20, MouseButton::Left);
  window->surface->pointerDoubleClick(area.Left() + 20, area.Top() + 20, MouseButton::Left);
  window->surface->pointerRelease(area.Left() + 20, area.Top() + 20, MouseButton::Left);
  ASSERT_NE(window->boxDialog(), nullptr);
  EXPECT_EQ(window->boxDialog()->boxIndex(), 2);
  EXPECT_EQ(model.LineCount, 0);
  EXPECT_EQ(model.SelectedKind, Kind::Box);  // the last drawing's, left as it was
}
