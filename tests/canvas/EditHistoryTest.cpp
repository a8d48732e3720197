// Undo and redo of every kind of change: the figure (records, counts, display, looks and the file
// it saves to) before and after each step, the menu items that name the step, Modified against
// the saved state, and the history emptied with the figure.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <iomanip>
#include <sstream>

#include "DrawingFixture.h"
#include "EditHistory.h"
#include "FigureFile.h"
#include "FormSurface.h"

using namespace zuviver;

namespace {

// Writes every field of a line record with 17 significant digits, so two records give the same
// string only when each coordinate and slope value is the same, not merely close.
std::string describe(const LineRec& r) {
  std::ostringstream out;
  out << std::setprecision(17) << r.X1 << ' ' << r.Y1 << ' ' << r.X2 << ' ' << r.Y2 << ' ' << r.Run
      << ' ' << r.Rise << ' ' << r.Length;
  return out.str();
}

// Gives a line member's end points and visibility, so a member left shown or at stale coordinates
// after undo makes the figure strings differ.
std::string place(const LineControl& l) {
  std::ostringstream out;
  out << std::setprecision(17) << l.X1() << ' ' << l.Y1() << ' ' << l.X2() << ' ' << l.Y2()
      << (l.Visible() ? " shown" : " hidden");
  return out.str();
}

// Adds " disabled" only for a disabled control, so the string also catches an enabled state that
// undo failed to restore.
std::string place(const BoxedControl& c) {
  std::ostringstream out;
  out << std::setprecision(17) << c.Left() << ' ' << c.Top() << ' ' << c.Width() << ' '
      << c.Height() << (c.Visible() ? " shown" : " hidden") << (c.Enabled() ? "" : " disabled");
  return out.str();
}

}  // namespace

class EditHistoryTest : public DrawingTest {
 protected:
  // Builds one figure shared by every test: three lines at Y 1000, 1500 and 2000, two vectors,
  // circles of kind 1 and kind 0, two texts and boxes B1 and B2. The history is then cleared, so
  // building the figure counts as no step and each test starts with nothing to undo.
  void SetUp() override {
    DrawingTest::SetUp();
    for (int i = 0; i < 3; ++i) addLine(1000, 1000.0f + 500 * i, 3000, 1000.0f + 500 * i);
    addVector(3500, 1000, 4500, 1500);
    addVector(3500, 1800, 4500, 1800);
    addCircle(1500, 3000, 200, 1);
    addCircle(2500, 3000, 100, 0);
    addText(5500, 700, "A");
    addText(5500, 1200, "図");
    addBox(3500, 2500, 900, 600, "B1");
    addBox(5000, 2500, 900, 600, "B2");
    window->history().clear();
  }

  EditHistory& history() { return window->history(); }

  // Everything of the figure that undo must give back, one line a part.
  std::vector<std::string> figure() {
    std::vector<std::string> out;
    CanvasControls& c = controls();
    // Each table is read from index 1 to its count, so slot 0 and anything past the count do not
    // enter the comparison.
    for (int i = 1; i <= model.LineCount; ++i)
      out.push_back("line " + describe(model.Lines[i]) + " | " + place(c.LinNormal(i)));
    for (int i = 1; i <= model.VectorCount; ++i)
      out.push_back("vector " + describe(model.Vectors[i]) + " | " + place(c.linVectA(i)) + " | " +
                    place(c.linVectB(i)) + " | " + place(c.linVectC(i)));
    for (int i = 1; i <= model.CircleCount; ++i) {
      const CircleRec& r = model.Circles[i];
      const ShapeControl& s = c.shpCircle(i);
      std::ostringstream line;
      line << "circle " << r.X << ' ' << r.Y << ' ' << r.Radius << ' ' << r.Kind << " | "
           << place(s) << " fill " << s.FillStyle();
      // The fill colour enters only for fill style 0, so a colour that does not show on a style-1
      // shape cannot make two equal figures differ.
      if (s.FillStyle() == 0) line << " colour " << s.FillColor();
      out.push_back(line.str());
    }
    for (int i = 1; i <= model.TextCount; ++i) {
      const TextRec& r = model.Texts[i];
      const LabelControl& l = c.lblText(i);
      std::ostringstream line;
      line << "text " << r.X << ' ' << r.Y << ' ' << r.Width << ' ' << r.Height << ' ' << r.Text
           << " | " << place(l) << ' ' << l.Caption() << " back " << l.BackColor();
      out.push_back(line.str());
    }
    for (int i = 1; i <= model.BoxCount; ++i) {
      const BoxRec& r = model.Boxes[i];
      const ShapeControl& f = c.shpBox(i);
      const PictureBoxControl& a = c.picBox(i);
      std::ostringstream line;
      line << "box " << r.X << ' ' << r.Y << ' ' << r.Width << ' ' << r.Height << ' ' << r.Text
           << ' ' << r.Comment << ' ' << r.Frame << ' ' << r.Position << " | " << place(f)
           << " border " << f.BorderStyle() << ' ' << f.BorderColor() << " | " << place(a);
      // Each text printed into the box's area is added with its position, so a box whose text was
      // laid out differently after undo does not compare equal.
      for (const auto& t : a.drawing().texts()) line << " print " << t.X << ',' << t.Y << t.Text;
      out.push_back(line.str());
    }
    // No display member is left over beyond the tables, nor missing.
    std::ostringstream members;
    members << "members " << c.LinNormal.loadedCount() << ' ' << c.linVectA.loadedCount() << ' '
            << c.linVectB.loadedCount() << ' ' << c.linVectC.loadedCount() << ' '
            << c.shpCircle.loadedCount() << ' ' << c.lblText.loadedCount() << ' '
            << c.shpBox.loadedCount() << ' ' << c.picBox.loadedCount() << " tables "
            << model.Lines.size() << ' ' << model.Vectors.size() << ' ' << model.Circles.size()
            << ' ' << model.Texts.size() << ' ' << model.Boxes.size();
    out.push_back(members.str());
    return out;
  }
  // The bytes the figure encodes to, so undo is checked against what would be saved, not only
  // against the display.
  QByteArray file() { return encodeFigure(model, 7380, 4260).bytes; }

  // Switches to the select tool before clicking, so the click picks an element instead of starting
  // a drawing.
  void selectAt(double x, double y) {
    pick(Tool::Select);
    click(x, y);
  }
};

// Declared early because Change's function takes an EveryChange&, and EveryChange::changes returns
// Changes.
class EveryChange;

namespace {

// One kind of change for the parametrised test: how to make it and the caption the undo and redo
// items must show for it.
struct Change {
  const char* caption;  // the step as the undo item names it
  std::function<void(EveryChange&, frmMain&)> make;
};

}  // namespace

// The test parameter is an index into changes(), which builds the same list on each call.
class EveryChange : public EditHistoryTest, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Change> changes();
};

std::vector<Change> EveryChange::changes() {
  using T = EveryChange;
  using W = frmMain;
  // Draws with a tool by a drag, then clicks the bare canvas at (6500, 3300) to commit the
  // drawing, so it becomes exactly one step.
  auto drawn = [](int tool, double x0, double y0, double x1, double y1) {
    return [=](T& t, W&) {
      t.pick(tool);
      t.drag(x0, y0, x1, y1);
      t.click(6500, 3300);
    };
  };
  return {
      {"直線の追加", drawn(Tool::Line, 300, 3300, 1300, 3000)},
      {"ベクトルの追加", drawn(Tool::Vector, 300, 3300, 1100, 2900)},
      {"円の追加", drawn(Tool::Circle, 4000, 1500, 4100, 1600)},
      {"円盤の追加", drawn(Tool::Disc, 4000, 1500, 4100, 1600)},
      {"ボックスの追加", drawn(Tool::Box, 300, 2500, 800, 3100)},
      {"テキストの追加",
       [](T& t, W& w) {
         t.pick(Tool::Text);
         t.click(3500, 3400);
         // The text is typed into the input field before the clicks on the bare canvas commit it.
         w.txtInput->setText(QStringLiteral("新しい"));
         t.click(6500, 3300);
         t.click(6500, 3300);
       }},
      {"直線の移動",
       [](T& t, W&) {
         t.selectAt(2000, 1500);
         t.dragHandle(1, 2200, 3300);
       }},
      {"ベクトルの変形",
       [](T& t, W&) {
         t.selectAt(4000, 1800);
         t.dragHandle(2, 4700, 1000);
       }},
      {"円盤の大きさの変更",
       [](T& t, W&) {
         // x 2600 lies on the rim of the radius-100 circle centred at (2500, 3000).
         t.selectAt(2600, 3000);
         t.dragHandle(2, 2560, 3000);
       }},
      {"ボックスの大きさの変更",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         // The box is picked through its text area's click handler rather than by a canvas click.
         w.picBox_Click(1);
         t.dragHandle(2, 4900, 3400);
       }},
      {"テキストの移動",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         w.lblText_Click(1);
         const LabelControl& label = t.controls().lblText(1);
         // Presses 10 twips inside the label's top-left corner, so the press lands on the label,
         // then moves it by (-1500, +100) in one drag.
         const double x = label.Left() + 10, y = label.Top() + 10;
         w.surface->pointerPress(x, y, MouseButton::Left);
         w.surface->pointerMove(x - 1500, y + 100, MouseButton::Left);
         w.surface->pointerRelease(x - 1500, y + 100, MouseButton::Left);
       }},
      {"ボックスの設定",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         // The double-click opens the box dialog; all four settings are applied by OK as a single
         // step.
         w.picBox_DblClick(1);
         frmBox* dialog = w.boxDialog();
         dialog->txtText->setText(QStringLiteral("設定後"));
         dialog->txtComment->setText(QStringLiteral("注"));
         dialog->cmbStyle->setCurrentIndex(1);
         dialog->picPosition_Click(7);
         dialog->cmdOK_Click();
       }},
      // Cuts of a first element: the last one moves into its slot.
      {"直線のカット",
       [](T& t, W& w) {
         t.selectAt(2000, 1000);
         w.mnuCut->trigger();
       }},
      {"ベクトルのカット",
       [](T& t, W& w) {
         // (3700, 1100) lies on vector 1 from (3500, 1000) to (4500, 1500): its slope is 0.5, so
         // 200 to the right gives 100 down.
         t.selectAt(3700, 1100);
         w.mnuCut->trigger();
       }},
      {"円のカット",
       [](T& t, W& w) {
         // x 1700 lies on the rim of the radius-200 circle centred at (1500, 3000).
         t.selectAt(1700, 3000);
         w.mnuCut->trigger();
       }},
      {"テキストのカット",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         w.lblText_Click(1);
         w.mnuCut->trigger();
       }},
      {"ボックスのカット",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         w.picBox_Click(1);
         w.mnuCut->trigger();
       }},
      {"ボックスの貼り付け",
       [](T& t, W& w) {
         t.pick(Tool::Select);
         w.picBox_Click(1);
         // Copy itself changes nothing; only the paste that adds box 3 must be recorded.
         w.mnuCopy->trigger();
         w.mnuPaste->trigger();
       }},
  };
}

TEST_P(EveryChange, UndoGivesBackTheFigureBeforeAndRedoTheFigureAfter) {
  const Change change = changes()[GetParam()];
  SCOPED_TRACE(change.caption);
  // Both the display and the encoded bytes are taken before the change, so undo is held to each.
  const std::vector<std::string> before = figure();
  const QByteArray beforeFile = file();
  change.make(*this, *window);
  window->escapePressed();  // the selection goes, so that the looks are the unselected ones
  const std::vector<std::string> after = figure();
  const QByteArray afterFile = file();
  // Guards against a change that did nothing, which would let the undo checks below pass without
  // testing anything.
  ASSERT_NE(after, before);
  EXPECT_TRUE(model.Modified);
  // However many events a change takes (press, moves, release, clicks), it must be recorded as one
  // step.
  EXPECT_EQ(history().stack().count(), 1);
  EXPECT_EQ(window->mnuUndo->text(),
            QStringLiteral("元に戻す: ") + QString::fromUtf8(change.caption));
  EXPECT_TRUE(window->mnuUndo->isEnabled());
  EXPECT_FALSE(window->mnuRedo->isEnabled());

  window->mnuUndo->trigger();
  EXPECT_EQ(figure(), before);
  EXPECT_EQ(file(), beforeFile);
  // Back at the point where the history was cleared, the figure counts as unchanged again.
  EXPECT_FALSE(model.Modified);
  // With nothing left to undo, the item loses its caption and goes back to the bare text.
  EXPECT_EQ(window->mnuUndo->text(), QStringLiteral("元に戻す"));
  EXPECT_FALSE(window->mnuUndo->isEnabled());
  EXPECT_EQ(window->mnuRedo->text(),
            QStringLiteral("やり直し: ") + QString::fromUtf8(change.caption));

  window->mnuRedo->trigger();
  // Redo must give back the exact figure and bytes from after the change, not merely some
  // equal-looking state.
  EXPECT_EQ(figure(), after);
  EXPECT_EQ(file(), afterFile);
  EXPECT_TRUE(model.Modified);

  window->mnuUndo->trigger();
  EXPECT_EQ(figure(), before);
  // After the second undo, none of the three handles that the redone step's selection might show
  // stays visible.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));
}

// One test instance per entry of changes(), from 0 up to its size.
INSTANTIATE_TEST_SUITE_P(Changes, EveryChange,
                         ::testing::Range(0, static_cast<int>(EveryChange::changes().size())));

TEST_F(EditHistoryTest, ACutMiddleElementUndoneIsBackAtItsIndexAndTheLastAtTheEnd) {
  const std::vector<std::string> before = figure();
  selectAt(2000, 1500);
  ASSERT_EQ(model.SelectedIndex, 2);
  window->mnuCut->trigger();
  EXPECT_EQ(model.Lines[2].Y1, 2000);  // the last line took the freed slot
  window->mnuUndo->trigger();
  EXPECT_EQ(model.Lines[2].Y1, 1500);
  EXPECT_EQ(model.Lines[3].Y1, 2000);
  EXPECT_EQ(figure(), before);
}

TEST_F(EditHistoryTest, StepsUndoAndRedoInOrderAndANewStepDropsTheRedo) {
  const std::vector<std::string> start = figure();
  pick(Tool::Line);
  drag(300, 3300, 1300, 3300);
  click(6500, 3300);
  const std::vector<std::string> oneLine = figure();
  selectAt(2000, 1000);
  window->mnuCut->trigger();
  EXPECT_EQ(history().stack().count(), 2);

  window->mnuUndo->trigger();
  EXPECT_EQ(figure(), oneLine);
  window->mnuUndo->trigger();
  EXPECT_EQ(figure(), start);
  window->mnuRedo->trigger();
  EXPECT_EQ(figure(), oneLine);
  EXPECT_TRUE(window->mnuRedo->isEnabled());
  pick(Tool::Circle);
  // A drag that starts and ends on one point still adds a circle, and that addition becomes the
  // step that replaces the redo.
  drag(4000, 1500, 4000, 1500);
  click(6500, 3300);
  EXPECT_FALSE(window->mnuRedo->isEnabled());
  EXPECT_EQ(window->mnuUndo->text(), QStringLiteral("元に戻す: 円の追加"));
}

// Modified follows whether the current point of the history is the one last saved, whichever way
// the history moved to reach it.
TEST_F(EditHistoryTest, ModifiedFollowsTheSavedStateAcrossUndoAndRedo) {
  const QString path = places.filePath("saved.fig");
  pick(Tool::Line);
  drag(300, 3300, 1300, 3300);
  click(6500, 3300);
  // Saving marks the point after the line's addition as the saved state.
  ASSERT_TRUE(window->SaveFigure(path));
  EXPECT_FALSE(model.Modified);
  window->mnuUndo->trigger();
  EXPECT_TRUE(model.Modified);  // differs from the file again
  window->mnuRedo->trigger();
  EXPECT_FALSE(model.Modified);
  // Undoing to before the line and then adding a box starts a new branch; the point with the line,
  // which was saved, is no longer reachable.
  window->mnuUndo->trigger();
  pick(Tool::Box);
  drag(300, 2500, 800, 3100);
  click(6500, 3300);
  EXPECT_TRUE(model.Modified);
  window->mnuUndo->trigger();
  EXPECT_TRUE(model.Modified);  // the saved state lay down the branch that is gone
  // A drop that changes nothing is no step and leaves the state as it is.
  ASSERT_TRUE(window->SaveFigure(path));
  pick(Tool::Select);
  window->picBox_Click(1);
  // Box 1 already starts at (3500, 2500), so dropping handle 0 there leaves the figure as it is.
  dragHandle(0, 3500, 2500);
  EXPECT_FALSE(model.Modified);
  EXPECT_FALSE(window->mnuUndo->isEnabled());
}

TEST_F(EditHistoryTest, NewOpenAndCloseEmptyTheHistory) {
  const QString path = places.filePath("figure.fig");
  ASSERT_TRUE(window->SaveFigure(path));
  // Set once before the loop, so each of the three commands meets the same reply.
  answer = MsgOK;
  const std::function<void()> commands[] = {[&] { window->mnuNew_Click(); },
                                            [&] { window->mnuClose_Click(); },
                                            [&] { ASSERT_TRUE(window->openFile(path)); }};
  for (const auto& command : commands) {
    // Each round reopens the saved file, so each command starts from the same figure with an empty
    // history.
    ASSERT_TRUE(window->openFile(path));
    selectAt(2000, 1000);
    window->mnuCut->trigger();
    // Cut, undo, then cut again: before the command runs, the history holds both a done step and a
    // step that was undone.
    window->mnuUndo->trigger();
    ASSERT_TRUE(window->mnuRedo->isEnabled());
    selectAt(2000, 1000);
    window->mnuCut->trigger();
    ASSERT_TRUE(window->mnuUndo->isEnabled());
    command();
    EXPECT_EQ(history().stack().count(), 0);
    EXPECT_FALSE(window->mnuUndo->isEnabled());
    EXPECT_FALSE(window->mnuRedo->isEnabled());
    EXPECT_EQ(window->mnuUndo->text(), QStringLiteral("元に戻す"));
  }
  // The last command is the open, so the figure ends exactly as it was loaded.
  EXPECT_FALSE(model.Modified);  // as opened
}

TEST_F(EditHistoryTest, UndoEndsADrawingAndADragInProgressFirst) {
  pick(Tool::Line);
  drag(300, 3300, 1300, 3300);
  click(6500, 3300);
  // A second drag leaves an uncommitted line in tool state 3, shown on the scratch member 0.
  drag(300, 2000, 900, 2000);  // drawn, not committed: handles on the scratch line
  ASSERT_EQ(model.LineToolState, 3);
  // Undo first ends the drawing in progress (state back to 1, scratch line hidden), then undoes
  // the committed line, bringing LineCount back to 3.
  window->mnuUndo->trigger();
  EXPECT_EQ(model.LineCount, 3);
  EXPECT_EQ(model.LineToolState, 1);
  EXPECT_FALSE(controls().LinNormal(0).Visible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(handleShown(i));

  // A handle held over the canvas: its element goes back before the step is undone.
  window->mnuRedo->trigger();
  const std::vector<std::string> redone = figure();
  selectAt(2000, 1500);
  const QPointF from = handleAt(1);
  window->surface->pointerPress(from.x(), from.y(), MouseButton::Left);
  window->surface->pointerMove(2000, 3000, MouseButton::Left);
  window->mnuUndo->trigger();
  // The release after the undo must not apply the drag to the restored line, which stays at Y
  // 1500.
  window->surface->pointerRelease(2000, 3000, MouseButton::Left);
  EXPECT_EQ(model.LineCount, 3);
  EXPECT_EQ(model.Lines[2].Y1, 1500);
  EXPECT_EQ(controls().LinNormal(2).Y1(), 1500);
  // Index 0: the redone line addition was undone, so no done step remains.
  EXPECT_EQ(history().stack().index(), 0);
}

TEST_F(EditHistoryTest, ABoxDialogLetsGoOfABoxThatUndoTakesAway) {
  pick(Tool::Box);
  drag(300, 2500, 800, 3100);
  click(6500, 3300);
  pick(Tool::Select);
  // Box 3 is the one just drawn; its dialog is open when undo removes it.
  window->picBox_DblClick(3);
  frmBox* dialog = window->boxDialog();
  ASSERT_NE(dialog, nullptr);
  window->mnuUndo->trigger();
  // The dialog no longer points at any box, so OK cannot write into box 3's slot or into another
  // box.
  EXPECT_EQ(dialog->boxIndex(), 0);
  dialog->txtText->setText(QStringLiteral("x"));
  dialog->cmdOK_Click();
  EXPECT_EQ(asked.size(), 1u);  // the box is gone: nothing is written
  EXPECT_EQ(model.Boxes[1].Text, "B1");
  EXPECT_EQ(model.Boxes[2].Text, "B2");
}

TEST_F(EditHistoryTest, EscapeStepsADrawingBackAndDropsASelection) {
  pick(Tool::Circle);
  press(4000, 1500);
  moveTo(4100, 1500);
  // The line was drawn and the circle tool is in its drag state when Escape comes.
  window->escapePressed();  // while dragging: the rubber band goes
  EXPECT_EQ(model.CircleToolState, 1);
  EXPECT_FALSE(controls().shpCircle(0).Visible());
  // The release after Escape adds nothing: the circle count stays at the two from setup.
  release(4100, 1500);
  EXPECT_EQ(model.CircleCount, 2);
  drag(4000, 1500, 4000, 1500);
  // A zero-length drag draws a circle; Escape then hides its handles but keeps the drawing in tool
  // state 2.
  window->escapePressed();  // drawn: the handles go, the drawing stays
  EXPECT_EQ(model.CircleToolState, 2);
  EXPECT_FALSE(handleShown(2));

  selectAt(2600, 3000);
  ASSERT_EQ(model.SelectedKind, Kind::Circle);
  window->escapePressed();
  EXPECT_EQ(model.SelectedKind, Kind::None);
  // With the selection gone, the disc is back in its unselected look, black, and nothing is left
  // to cut or copy.
  EXPECT_EQ(controls().shpCircle(2).FillColor(), Colors::Black);
  EXPECT_FALSE(window->mnuCut->isEnabled());
  EXPECT_FALSE(window->mnuCopy->isEnabled());
}
