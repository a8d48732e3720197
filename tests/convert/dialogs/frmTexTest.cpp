// The TeX source window: its text, its shape, its menu and who it hands saving to.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "ConversionFixture.h"
#include "frmStyle.h"
#include "frmTex.h"

namespace zuviver {
namespace {

// Each test starts from the same five TeX lines. Through show(), the window gets a file-dialog
// opener that only counts its calls, so saving can be checked without a real dialog.
class TexWindowTest : public ConversionTest {
 protected:
  void SetUp() override {
    ConversionTest::SetUp();
    // Five lines, each given its own line break, make six text blocks.
    model.TexLines = {"%", "%   A", "%", "\\begin{picture}(2001,1001)(999,0)", "\\end{picture}"};
  }

  // The window is parented to the main window, and a second call returns the window already open.
  frmTex* show() {
    return ShowTexWindow(
        model, [this] { ++fileDialogOpened; }, mainWindow.get());
  }

  // The client area below the menu bar.
  static QRect clientArea(const frmTex* tex) {
    // QRect::bottom() is inclusive, so adding 1 gives the first row below the menu bar: a bar
    // spanning y 0 to 20 gives a top of 21.
    const int top = tex->menuBar()->geometry().bottom() + 1;
    return QRect(0, top, tex->width(), tex->height() - top);
  }
};

// Every line gets CR LF, the last one too, and an empty list gives an empty string with no lone
// line break.
TEST(TexWindowText, EveryLineEndsWithCrLf) {
  EXPECT_EQ(texWindowText({"%", "%   A", "\\end{picture}"}),
            QStringLiteral("%\r\n%   A\r\n\\end{picture}\r\n"));
  EXPECT_EQ(texWindowText({}), QString());
}

TEST_F(TexWindowTest, ShowsTheLinesOneBelowTheOther) {
  frmTex* tex = show();
  // toPlainText reads each CR LF pair back as a single \n.
  EXPECT_EQ(tex->txtTex->toPlainText(),
            QStringLiteral("%\n%   A\n%\n\\begin{picture}(2001,1001)(999,0)\n\\end{picture}\n"));
  // The trailing line break opens an empty sixth block.
  EXPECT_EQ(tex->txtTex->document()->blockCount(), 6);  // the last line break too
}

TEST_F(TexWindowTest, ShapeFontAndTitle) {
  // The size below divides by 15, which holds only at 96 dots per inch, so on any other screen the
  // test stops here.
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
  frmTex* tex = show();

  EXPECT_EQ(tex->windowTitle(), QStringLiteral("TeXソースファイル"));
  // 5955 / 15 and 3810 / 15 round to 397 by 254 pixels.
  EXPECT_EQ(tex->size(), QSize(std::lround(5955 / 15.0), std::lround(3810 / 15.0)));
  EXPECT_FALSE(tex->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(tex->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(tex->txtTex->font().family(), QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(tex->txtTex->font().pointSizeF(), 12);
  EXPECT_EQ(tex->txtTex->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(tex->txtTex->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(tex->txtTex->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(TexWindowTest, TextBoxFillsTheClientAreaThroughResizes) {
  frmTex* tex = show();
  // Pending resize and layout events must run before geometries are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(tex->txtTex->geometry(), clientArea(tex));

  // 640 by 480 grows the default 397 by 254 window and 200 by 120 shrinks it, so the text box must
  // follow both ways.
  for (QSize size : {QSize(640, 480), QSize(200, 120)}) {
    tex->resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(tex->size(), size);
    EXPECT_EQ(tex->txtTex->geometry(), clientArea(tex)) << size.width();
  }
}

TEST_F(TexWindowTest, MenuCaptionsAndShortcuts) {
  frmTex* tex = show();
  EXPECT_EQ(tex->mnuFile->title(), QStringLiteral("ファイル"));
  const struct {
    QAction* item;
    const char* caption;
    const char* shortcut;
  } items[] = {{tex->mnuSave, "保存(&S)", "Ctrl+S"},
               {tex->mnuAltsave, "別名保存(&A)", "Ctrl+A"},
               {tex->mnuClose, "閉じる(&Q)", "Ctrl+Q"}};
  for (const auto& i : items) {
    EXPECT_EQ(i.item->text(), QString::fromUtf8(i.caption));
    EXPECT_EQ(i.item->shortcut(), QKeySequence(QString::fromUtf8(i.shortcut)));
  }
  const QList<QAction*> order = tex->mnuFile->actions();
  // Exactly four entries: the two saves, a separator, then close.
  ASSERT_EQ(order.size(), 4);
  EXPECT_EQ(order[0], tex->mnuSave);
  EXPECT_EQ(order[1], tex->mnuAltsave);
  EXPECT_TRUE(order[2]->isSeparator());
  EXPECT_EQ(order[3], tex->mnuClose);
}

// The text box is only a view. Save (mode 2) and Save As (mode 3) each open the dialog once with
// kind 1, and the model's generated lines, not the hand-edited text, are what gets written.
TEST_F(TexWindowTest, SaveAndSaveAsHandTheGeneratedLinesToTheFileDialog) {
  frmTex* tex = show();
  const std::vector<std::string> generated = model.TexLines;
  const struct {
    QAction* item;
    int16_t mode;
  } cases[] = {{tex->mnuSave, 2}, {tex->mnuAltsave, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Clearing these first shows that each trigger set them itself.
    model.FileDialogMode = 0;
    model.FileDialogKind = 0;
    fileDialogOpened = 0;
    tex->txtTex->setPlainText(QStringLiteral("edited by hand"));

    c.item->trigger();

    EXPECT_EQ(model.FileDialogMode, c.mode);
    EXPECT_EQ(model.FileDialogKind, 1);
    EXPECT_EQ(fileDialogOpened, 1);
    EXPECT_EQ(model.TexLines, generated);  // what the file dialog writes
  }
}

TEST_F(TexWindowTest, ShortcutsWorkWhileTypingInTheTextBox) {
  frmTex* tex = show();
  // Shortcuts reach only an active window, so the test waits until this one is active.
  QApplication::setActiveWindow(tex);
  ASSERT_TRUE(QTest::qWaitForWindowActive(tex));
  tex->txtTex->setFocus();

  QTest::keyClick(tex->txtTex, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(model.FileDialogMode, 3);
  QTest::keyClick(tex->txtTex, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(model.FileDialogMode, 2);
  EXPECT_EQ(fileDialogOpened, 2);
  // Ctrl+A would otherwise select all the text; no selection shows that the menu took the key.
  EXPECT_FALSE(tex->txtTex->textCursor().hasSelection());

  // The QPointer turns null if Ctrl+Q deletes the window, so this passes whether the window is
  // hidden or gone.
  QPointer<frmTex> closing = tex;
  QTest::keyClick(tex->txtTex, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(closing && closing->isVisible());
}

TEST_F(TexWindowTest, CloseEndsTheWindowAndTheNextConversionOpensANewOne) {
  QPointer<frmTex> first = show();
  first->mnuClose->trigger();
  // Runs pending deleteLater calls so that a deleted window shows up as a null QPointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(findTexWindow(model), nullptr);

  model.TexLines = {"%", "%   B"};
  frmTex* second = show();
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->txtTex->toPlainText(), QStringLiteral("%\n%   B\n"));
}

TEST_F(TexWindowTest, RefillingKeepsOneWindowAndTheNewestOpener) {
  frmTex* tex = show();
  model.TexLines = {"%", "%   new"};
  int secondOpener = 0;
  // Showing again returns the same window, refills its text and replaces its opener.
  EXPECT_EQ(ShowTexWindow(
                model, [&] { ++secondOpener; }, mainWindow.get()),
            tex);
  EXPECT_EQ(tex->txtTex->toPlainText(), QStringLiteral("%\n%   new\n"));

  tex->mnuSave->trigger();
  EXPECT_EQ(secondOpener, 1);
  // Saving calls only the newest opener; the first one's count stays 0.
  EXPECT_EQ(fileDialogOpened, 0);
}

// A conversion lists what pLaTeX will make of the figure under the source, one line a problem and
// no message box; a clean figure's source fills the window again.
TEST_F(ConversionTest, ProblemsAreListedUnderTheSource) {
  addThreeLines(model);
  addLine(model, 1000, 1000, 1700, 900, 7, 1, 700);  // a slope from another program
  openDialog()->cmdConvert->click();
  frmTex* tex = findTexWindow(model);
  ASSERT_NE(tex, nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(tex->dckProblems->isVisible());
  ASSERT_EQ(tex->lstProblems->count(), 1);
  EXPECT_TRUE(tex->lstProblems->item(0)->text().startsWith(QStringLiteral("直線 4: 傾き (7, 1)")))
      << tex->lstProblems->item(0)->text().toStdString();
  // The problem dock sits under the text box, less than 20 pixels below its bottom.
  EXPECT_LT(tex->dckProblems->geometry().top() - tex->txtTex->geometry().bottom(), 20);
  EXPECT_GT(tex->dckProblems->geometry().top(), tex->txtTex->geometry().top());

  // Slope 6:1 is row 2 of the line table, so the next conversion finds no problem.
  model.Lines[4].Run = 6;
  openDialog()->cmdConvert->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(tex->lstProblems->count(), 0);
  EXPECT_FALSE(tex->dckProblems->isVisible());
  // With no problems, the text box again fills everything below the menu bar.
  EXPECT_EQ(tex->txtTex->geometry().height(),
            tex->height() - tex->menuBar()->geometry().bottom() - 1);
}

}  // namespace
}  // namespace zuviver
