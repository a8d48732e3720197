// The main window: start-up state, menus, the file commands, Quit and the pointer position.
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <cmath>

#include "FormSurface.h"
#include "MainWindowFixture.h"

using namespace zuviver;

namespace {

// The question New, Close and Quit ask when the figure is modified; LanguageTest shows it kept
// under non-English locales.
const QString DiscardText = QStringLiteral("編集内容を破棄していいですか？");

struct MenuItem {
  // Pointer to the frmMain member holding the action, so one table can check every item.
  QAction* frmMain::*item;
  const char* caption;
  QKeySequence shortcut;
  bool enabled;
  bool checked;
};

}  // namespace

TEST_F(MainWindowTest, MenuItemsStartWithTheirCaptionsShortcutsAndStates) {
  const MenuItem items[] = {
      {&frmMain::mnuNew, "新規(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), true, false},
      {&frmMain::mnuOpen, "開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), true, false},
      {&frmMain::mnuClose, "閉じる", {}, false, false},
      {&frmMain::mnuSave, "保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), false, false},
      {&frmMain::mnuAltSave, "別名保存(&A)", QKeySequence(Qt::CTRL | Qt::Key_A), false, false},
      {&frmMain::mnuTex, "TeXに変換", {}, false, false},
      {&frmMain::mnuPrint, "フォームの印刷(&P)", QKeySequence(Qt::CTRL | Qt::Key_P), false, false},
      {&frmMain::mnuQuit, "終了(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q), true, false},
      {&frmMain::mnuUndo, "元に戻す", QKeySequence(Qt::CTRL | Qt::Key_Z), false, false},
      {&frmMain::mnuRedo, "やり直し", QKeySequence(Qt::CTRL | Qt::Key_Y), false, false},
      {&frmMain::mnuCut, "カット(&X)", QKeySequence(Qt::CTRL | Qt::Key_X), false, false},
      {&frmMain::mnuCopy, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), false, false},
      {&frmMain::mnuPaste, "ペースト(&V)", QKeySequence(Qt::CTRL | Qt::Key_V), false, false},
      {&frmMain::mnuSelectAll, "すべて選択", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), true,
       false},
      {&frmMain::mnuGridSet, "設定", {}, true, false},
      {&frmMain::mnuGridShow, "表示", {}, true, true},
      {&frmMain::mnuGabsorb, "グリッドに吸着", {}, true, true},
      {&frmMain::mnuMouse, "マウス座標を表示", {}, true, false},
      {&frmMain::mnuSize, "要素のサイズを表示", {}, true, false},
      {&frmMain::mnuToolShow, "ツールボックスを表示", {}, true, true},
      {&frmMain::mnuHelpVersion, "バージョン情報", {}, true, false},
  };
  for (const MenuItem& m : items) {
    // Reads the action through the member pointer for the current row.
    const QAction* action = window.get()->*m.item;
    SCOPED_TRACE(m.caption);
    EXPECT_EQ(action->text(), QString::fromUtf8(m.caption));
    EXPECT_EQ(action->shortcut(), m.shortcut);
    EXPECT_EQ(action->isEnabled(), m.enabled);
    EXPECT_EQ(action->isChecked(), m.checked);
  }

  // Five menus in order, the file menu with its four separators where they belong.
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 5);
  const char* titles[] = {"ファイル", "編集(&E)", "グリッド(&G)", "表示(&V)", "ヘルプ(&H)"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(menus[i]->text(), QString::fromUtf8(titles[i]));
  const QList<QAction*> file = window->mnuFile->actions();
  // Thirteen entries, with separators at 3, 6, 9 and 11.
  ASSERT_EQ(file.size(), 13);
  for (int i : {3, 6, 9, 11}) EXPECT_TRUE(file[i]->isSeparator()) << i;
  // Convert and the PDF export sit between the separators at 6 and 9.
  EXPECT_EQ(file[7], window->mnuTex);
  EXPECT_EQ(file[8]->text(), QStringLiteral("PDFに書き出し"));
  // Undo and redo above cut, with a separator between; redo and cut take a second key.
  const QList<QAction*> edit = window->mnuEdit->actions();
  // Undo, redo, separator, cut, two entries not checked here, and Select All last.
  ASSERT_EQ(edit.size(), 7);
  EXPECT_EQ(edit[0], window->mnuUndo);
  EXPECT_EQ(edit[1], window->mnuRedo);
  EXPECT_TRUE(edit[2]->isSeparator());
  EXPECT_EQ(edit[3], window->mnuCut);
  EXPECT_EQ(edit[6], window->mnuSelectAll);
  // value(1) gives an empty sequence when there is no second key, so a missing key fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(window->mnuRedo->shortcuts().value(1), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(window->mnuCut->shortcuts().value(1), QKeySequence(Qt::Key_Delete));
  EXPECT_TRUE(window->mnuSize->isCheckable());
}

TEST_F(MainWindowTest, StartUpLeavesAnEmptyFigureWithItsDefaults) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zuviver Uzevor adi VuViD"));
  EXPECT_EQ(model.elementCount(), 0);
  // Slot 0 of each record list is unused, and elements start at index 1.
  EXPECT_EQ(model.Lines.size(), 1u);
  EXPECT_EQ(model.Texts.size(), 1u);
  EXPECT_TRUE(model.Boxes.empty());
  EXPECT_EQ(model.GridSpacing, 250);
  EXPECT_EQ(model.GridVisible, 1);
  EXPECT_EQ(model.GridSnap, 1);
  EXPECT_EQ(model.GridStyle, 1);
  EXPECT_EQ(model.CurrentFileName, "Temp");
  EXPECT_FALSE(model.Modified);
  EXPECT_EQ(model.CurrentTool, 0);
  // No folder remembered yet: the program's own.
  EXPECT_EQ(model.WorkDir, window->workDirPlaces.programDir.toStdString());
  // 56.7 twips make a millimetre (1440 per inch / 25.4), so for example a ScaleWidth of 6804 gives
  // 120 mm.
  EXPECT_DOUBLE_EQ(model.FigureWidthMm, window->ScaleWidth() / 56.7);
  EXPECT_GT(window->ScaleWidth(), 6000);
  // The start size is the outer size, frame included.
  EXPECT_NEAR(window->Width(), 7380, 15);
  EXPECT_NEAR(window->Height(), 4260, 15);

  // Three hidden, disabled handles of 80 twips.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(controls().picSelect.exists(i));
    EXPECT_EQ(controls().picSelect(i).Width(), 80);
    EXPECT_EQ(controls().picSelect(i).Height(), 80);
    EXPECT_FALSE(controls().picSelect(i).Visible());
    EXPECT_FALSE(controls().picSelect(i).Enabled());
  }
  EXPECT_FALSE(controls().picSelect.exists(3));

  // The entry box waits hidden where its home was recorded.
  EXPECT_FALSE(window->txtInput->isVisible());
  // The entry box's pixel geometry times twips per pixel matches the recorded home, so the home is
  // kept in twips.
  const double tpp = window->surface->twipsPerPixelX();
  EXPECT_EQ(model.InputHomeLeft, window->txtInput->Left());
  EXPECT_EQ(model.InputHomeWidth, window->txtInput->Width());
  EXPECT_EQ(model.InputHomeLeft, window->txtInput->x() * tpp);
  EXPECT_EQ(model.InputHomeWidth, window->txtInput->width() * tpp);

  // The palette is open and the grid is drawn.
  ASSERT_NE(window->toolPalette(), nullptr);
  EXPECT_TRUE(window->toolPalette()->isVisible());
  EXPECT_FALSE(window->surface->drawing().lines().empty());
}

TEST_F(MainWindowTest, WindowHasNoControlBox) {
  // No close button, system menu or min/max buttons.
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
}

namespace {

// DesktopClose stands for window->close().
enum class Command { New, Close, Quit, DesktopClose };

struct DiscardCase {
  Command command;
  bool modified;
  int answer;
  // Whether the discard question appears.
  bool asks;
  // Whether the command completes once asked or not asked.
  bool goesOn;
};

std::ostream& operator<<(std::ostream& os, const DiscardCase& c) {
  // Indexed in the enum's order, so the two must stay in step.
  const char* names[] = {"New", "Close", "Quit", "DesktopClose"};
  return os << names[static_cast<int>(c.command)] << (c.modified ? " modified" : " saved")
            << (c.answer == MsgOK ? " OK" : " Cancel");
}

class DiscardQuestion : public MainWindowTest, public ::testing::WithParamInterface<DiscardCase> {};

}  // namespace

TEST_P(DiscardQuestion, AsksOnlyWhenModifiedAndCancelChangesNothing) {
  const DiscardCase c = GetParam();
  // A line to show whether the figure was cleared.
  addLine(250, 250, 1000, 250);
  model.Modified = c.modified;
  // A set title, so an unchanged title shows that the command did nothing.
  window->setWindowTitle(QStringLiteral("fig1.fig"));
  answer = c.answer;

  switch (c.command) {
    case Command::New:
      window->mnuNew->trigger();
      break;
    case Command::Close:
      window->mnuClose->trigger();
      break;
    case Command::Quit:
      window->mnuQuit->trigger();
      break;
    case Command::DesktopClose:
      window->close();
      break;
  }

  // An ASSERT, so asked[0] is never read when nothing was asked.
  ASSERT_EQ(asked.size(), c.asks ? 1u : 0u);
  if (c.asks) {
    EXPECT_EQ(asked[0].text, DiscardText);
    EXPECT_EQ(asked[0].title, QStringLiteral("確認"));
    EXPECT_EQ(asked[0].buttons, MsgButtons::SaveDiscardCancel);
  }
  EXPECT_EQ(model.Modified, c.modified);  // no command here saves or clears it

  const bool quits = c.command == Command::Quit || c.command == Command::DesktopClose;
  // When cancelled, the line, its control, the title and Close all stay as they were.
  if (!c.goesOn) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model.LineCount, 1);
    EXPECT_TRUE(controls().LinNormal.exists(1));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("fig1.fig"));
    EXPECT_TRUE(window->mnuClose->isEnabled());
  } else if (quits) {
    EXPECT_FALSE(window->isVisible());
  } else {
    // New and Close clear the figure: control element 1 goes while element 0 stays, and the file
    // commands are disabled.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model.LineCount, 0);
    EXPECT_FALSE(controls().LinNormal.exists(1));
    EXPECT_TRUE(controls().LinNormal.exists(0));
    // New names the figure Newfile.fig, while Close returns to the program's caption.
    EXPECT_EQ(window->windowTitle(), c.command == Command::New
                                         ? QStringLiteral("Newfile.fig")
                                         : QStringLiteral("Zuviver Uzevor adi VuViD"));
    for (QAction* item : {window->mnuClose, window->mnuSave, window->mnuAltSave, window->mnuTex,
                          window->mnuPrint}) {
      EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DiscardQuestion,
    ::testing::Values(DiscardCase{Command::New, false, MsgCancel, false, true},
                      DiscardCase{Command::New, true, MsgCancel, true, false},
                      DiscardCase{Command::New, true, MsgOK, true, true},
                      DiscardCase{Command::Close, false, MsgCancel, false, true},
                      DiscardCase{Command::Close, true, MsgCancel, true, false},
                      DiscardCase{Command::Close, true, MsgOK, true, true},
                      DiscardCase{Command::Quit, false, MsgCancel, false, true},
                      DiscardCase{Command::Quit, true, MsgCancel, true, false},
                      DiscardCase{Command::Quit, true, MsgOK, true, true},
                      DiscardCase{Command::DesktopClose, true, MsgCancel, true, false},
                      DiscardCase{Command::DesktopClose, true, MsgOK, true, true}));

TEST_F(MainWindowTest, NewSetsTheFileNameAndAsksAgainUntilSaved) {
  // addLine sets Modified, so New asks, and the default answer is OK.
  addLine(0, 0, 500, 500);
  window->mnuNew->trigger();
  // The model keeps the name without the .fig the title shows.
  EXPECT_EQ(model.CurrentFileName, "Newfile");
  EXPECT_EQ(model.FileDialogMode, 0);
  window->mnuNew->trigger();
  EXPECT_EQ(asked.size(), 2u);  // Modified stays set after agreeing once
}

TEST_F(MainWindowTest, QuitEndsTheRunningProgramWhateverElseIsOpen) {
  ASSERT_TRUE(window->toolPalette()->isVisible());
  QWidget other;  // a window of its own, as a later dialog might be
  other.show();
  bool stuck = false;
  // Quit is triggered from inside the loop that exec() runs.
  QTimer::singleShot(0, window.get(), [&] { window->mnuQuit->trigger(); });
  // A watchdog: if the loop is still running after 5 seconds, it flags the test as stuck and exits
  // with 1.
  QTimer::singleShot(5000, qApp, [&] {
    stuck = true;
    QCoreApplication::exit(1);
  });
  // exec() returning 0 means Quit itself ended the loop.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(stuck);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, NewReopensAClosedPaletteAndEndsASelection) {
  addLine(0, 0, 500, 0);
  // Closes the palette, which leaves toolPalette() null.
  window->mnuToolShow->trigger();
  ASSERT_EQ(window->toolPalette(), nullptr);
  // Line 1 selected with its handles, Cut enabled.
  model.SelectedKind = Kind::Line;
  model.SelectedIndex = 1;
  for (int i = 0; i < 3; ++i) {
    controls().picSelect(i).setVisible(true);
    controls().picSelect(i).setEnabled(true);
  }
  window->mnuCut->setEnabled(true);

  window->mnuNew->trigger();

  ASSERT_NE(window->toolPalette(), nullptr);
  EXPECT_TRUE(window->mnuToolShow->isChecked());
  // New clears the selection to kind 0, index 0.
  EXPECT_EQ(model.SelectedKind, 0);
  EXPECT_EQ(model.SelectedIndex, 0);
  EXPECT_FALSE(window->mnuCut->isEnabled());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(controls().picSelect(i).Visible());
    EXPECT_FALSE(controls().picSelect(i).Enabled());
  }
}

TEST_F(MainWindowTest, ConvertWithoutElementsSaysSo) {
  // Enables Convert, which starts disabled, so the command runs on an empty figure.
  window->EnableFileMenus();
  window->mnuTex->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, QStringLiteral("図形がありません"));
  EXPECT_EQ(asked[0].buttons, MsgButtons::OK);
  EXPECT_EQ(asked[0].title, QCoreApplication::applicationName());
}

TEST_F(MainWindowTest, OpenSaveAndSaveAsTellTheFileDialogWhatToDo) {
  window->EnableFileMenus();
  window->mnuOpen->trigger();
  // Open sets mode 1, Save mode 2 and Save As mode 3, all with kind 0.
  EXPECT_EQ(model.FileDialogMode, 1);
  window->mnuSave->trigger();
  EXPECT_EQ(model.FileDialogMode, 2);
  window->mnuAltSave->trigger();
  EXPECT_EQ(model.FileDialogMode, 3);
  EXPECT_EQ(model.FileDialogKind, 0);

  // Open asks before the figure could be replaced; Cancel leaves the request unmade.
  addLine(0, 0, 250, 0);
  // Reset, so a mode that appears can only come from this Open.
  model.FileDialogMode = 0;
  answer = MsgCancel;
  window->mnuOpen->trigger();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(model.FileDialogMode, 0);
}

TEST_F(MainWindowTest, PointerPositionShowsRoundedTwipsWithZeroAsZero) {
  const struct {
    double x, y;
    const char* caption;
  } cases[] = {{1234.4, 567.6, "(1234,568)"},
               {-30, 15, "(-30,15)"},
               {2.5, -2.5, "(3,-3)"},
               {123456, 7, "(123456,7)"},
               {3250, 0, "(3250,0)"},
               {0, 1500, "(0,1500)"},
               {0, 0, "(0,0)"},
               {0.4, -0.4, "(0,0)"},
               {-0.5, 0.49, "(-1,0)"},
               {NAN, INFINITY, "(,)"}};
  for (const auto& c : cases) {
    window->ShowMousePosition(c.x, c.y);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.x << "," << c.y;
  }
}

TEST_F(MainWindowTest, PointerPositionFollowsMovesWhileTurnedOn) {
  // While the position display is off, moves leave the title alone.
  window->Form_MouseMove(0, 0, 1234, 568);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zuviver Uzevor adi VuViD"));

  window->mnuMouse->trigger();
  EXPECT_TRUE(model.ShowMousePos);
  EXPECT_TRUE(window->mnuMouse->isChecked());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zuviver Uzevor adi VuViD"));
  // Snapped to the nearest multiple of 250: 1234 / 250 = 4.94 gives 1250, and 568 / 250 = 2.27
  // gives 500.
  window->Form_MouseMove(0, 0, 1234, 568);  // snapped to the grid of 250
  EXPECT_EQ(window->windowTitle(), QStringLiteral("(1250,500)"));
  // Turns snapping off, so the raw position shows.
  window->mnuGabsorb->trigger();
  window->Form_MouseMove(0, 0, 1234, 568);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("(1234,568)"));

  window->mnuMouse->trigger();
  EXPECT_FALSE(model.ShowMousePos);
  EXPECT_FALSE(window->mnuMouse->isChecked());
  // Turning the display off sets a fixed caption of its own, which later moves leave alone.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("DeZeZ Ivazeri Vodeve"));
  window->Form_MouseMove(0, 0, 10, 10);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("DeZeZ Ivazeri Vodeve"));
}

TEST_F(MainWindowTest, VersionOpensOneModelessDialog) {
  window->mnuHelpVersion->trigger();
  frmAbout* about = window->aboutDialog();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(about->isModal());
  window->mnuHelpVersion->trigger();
  // A second trigger brings back the same dialog rather than opening another.
  EXPECT_EQ(window->aboutDialog(), about);
}
