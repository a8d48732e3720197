// The typeset preview beside the canvas and the PDF export, with the real engines.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "ConversionChoices.h"
#include "MainWindowFixture.h"
#include "PdfPageView.h"
#include "TestFiles.h"
#include "TypesetCommands.h"

namespace zuviver {
namespace {

// Each test starts from a main window made by MainWindowTest with a one-line figure. It reaches
// the preview and the PDF export through the window's TypesetCommands.
class TypesetPreviewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The remembered conversion choices in a folder of the test's own.
    previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    // Set before MainWindowTest::SetUp, so the window it builds uses config_ for its choices;
    // TearDown restores the old value.
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    MainWindowTest::SetUp();
    commands = window->findChild<TypesetCommands*>();
    ASSERT_NE(commands, nullptr);
    // One line, so the figure has something to typeset from the start.
    addLine(1000, 2000, 4000, 2000);
  }

  // Text n of the figure, as the text tool would leave it, and the change told.
  void setText(const std::string& text) {
    // Texts is used from index 1. Resizing to 2 makes that slot exist and leaves slot 0 as it is.
    if (model.TextCount == 0) {
      model.TextCount = 1;
      model.Texts.resize(2);
    }
    TextRec& t = model.Texts[1];
    t.X = 1200, t.Y = 1200, t.Width = 900, t.Height = 225, t.Text = text;
    // Tells the window that the model was edited directly.
    window->figureChanged();
  }

  frmPreview* open() {
    commands->mnuPreview->trigger();
    frmPreview* preview = commands->preview();
    EXPECT_NE(preview, nullptr);
    return preview;
  }

  // Waits for the preview's next result; false when none came within the time.
  static bool nextResult(frmPreview* preview, int ms = 20000) {
    // The spy sees signals only from its creation on, so a result emitted before this call is
    // missed.
    QSignalSpy updated(preview, &frmPreview::updated);
    return updated.wait(ms);
  }

  void TearDown() override {
    MainWindowTest::TearDown();
    if (previousConfig_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
  }

  TypesetCommands* commands = nullptr;

 private:
  QTemporaryDir config_;
  QByteArray previousConfig_;
};

TEST_F(TypesetPreviewTest, OpensBesideTheCanvasAndShowsTheTypesetFigure) {
  EXPECT_EQ(commands->mnuPreview->shortcut(), QKeySequence(Qt::Key_F5));
  int f5 = 0;
  // Counts every action in the window bound to F5, over all of its shortcuts.
  for (QAction* action : window->findChildren<QAction*>())
    f5 += action->shortcuts().contains(QKeySequence(Qt::Key_F5));
  EXPECT_EQ(f5, 1) << "F5 belongs to the preview alone";

  frmPreview* preview = open();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->windowTitle(), "組版プレビュー");
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(preview->isModal());
  // Right after opening, before any result, the state shows that typesetting is under way.
  EXPECT_EQ(preview->lblState->text(), "組版中…");
  ASSERT_TRUE(nextResult(preview));
  ASSERT_TRUE(preview->shownResult());
  EXPECT_EQ(preview->shownResult()->outcome, TypesetOutcome::Done)
      << preview->lblState->text().toStdString();
  EXPECT_TRUE(preview->lblState->text().startsWith("最新の状態です（組版 "));
  EXPECT_TRUE(preview->page->hasPage());
  EXPECT_TRUE(preview->page->fitting());
  // The page fits the view; zooming makes it larger and 全体表示 fits it again.
  const double fit = preview->page->zoom();
  preview->cmdZoomIn->click();
  EXPECT_GT(preview->page->zoom(), fit);
  preview->cmdFit->click();
  EXPECT_DOUBLE_EQ(preview->page->zoom(), fit);

  // The editor goes on while the preview is open: F5 again brings the same window.
  commands->mnuPreview->trigger();
  EXPECT_EQ(commands->preview(), preview);
}

TEST_F(TypesetPreviewTest, AChangeGivesANewPageAndNoChangeNoRun) {
  frmPreview* preview = open();
  // The pause before a change is typeset; the 400 ms wait below is well past it.
  preview->setPause(50);
  ASSERT_TRUE(nextResult(preview));
  const QSizeF before = preview->page->pageSize();

  // A line further down makes the picture taller.
  addLine(1000, 3500, 4000, 3500);
  window->figureChanged();
  ASSERT_TRUE(nextResult(preview));
  EXPECT_EQ(preview->shownResult()->outcome, TypesetOutcome::Done);
  // The new line lies 1500 units below the first, so the cropped page must grow more than 10 in
  // height.
  EXPECT_GT(preview->page->pageSize().height(), before.height() + 10);

  // A change taken back before the pause ends, as an undo, and a change to nothing: no run.
  QSignalSpy updated(preview, &frmPreview::updated);
  addLine(0, 0, 500, 0);
  window->figureChanged();
  // Lowering the count takes back the line just added, so the figure is again what was typeset
  // last. The third figureChanged reports no change at all.
  --model.LineCount;
  window->figureChanged();
  window->figureChanged();
  QTest::qWait(400);
  EXPECT_FALSE(preview->busy());
  EXPECT_EQ(updated.count(), 0);
}

TEST_F(TypesetPreviewTest, ANewerChangeStopsTheRunStillGoing) {
  // A 60 s limit keeps the endless text running until something else stops it.
  commands->timeoutSeconds = 60;
  frmPreview* preview = open();
  preview->setPause(0);
  ASSERT_TRUE(nextResult(preview));
  setText("\\loop\\iftrue\\repeat");
  preview->refresh();
  ASSERT_TRUE(preview->busy());
  // 200 ms lets the endless run get going before the newer change arrives.
  QTest::qWait(200);
  QElapsedTimer clock;
  clock.start();
  setText("止まった");
  preview->refresh();
  // Made after the second refresh: it must see exactly one result, from the newer text.
  QSignalSpy updated(preview, &frmPreview::updated);
  ASSERT_TRUE(updated.wait(20000));
  EXPECT_LT(clock.elapsed(), 10000) << "the endless run was waited for";
  EXPECT_EQ(preview->shownResult()->outcome, TypesetOutcome::Done);
  // The stopped run never reports.
  QTest::qWait(300);
  // Still one signal after 300 ms more: the stopped run reported nothing.
  EXPECT_EQ(updated.count(), 1);
  EXPECT_FALSE(preview->busy());
}

TEST_F(TypesetPreviewTest, TheEngineLastChosenForAConversionIsTakenOnComingToTheFront) {
  frmPreview* preview = open();
  preview->setPause(0);
  ASSERT_TRUE(nextResult(preview));
  EXPECT_EQ(preview->shownSource()->engine, TexEngine::PlatexSjis);
  // Saves conversion choices; the preview reads them back when it comes to the front.
  saveConversionChoices({true, true, false});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // The main window is activated first, so that the preview really comes to the front afterwards.
  QSignalSpy updated(preview, &frmPreview::updated);
  preview->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  // The run may already have finished while the window was being activated. So either a signal
  // already counted or one within 20 s passes.
  ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
  EXPECT_EQ(preview->shownSource()->engine, TexEngine::Uplatex);
  EXPECT_EQ(preview->shownResult()->outcome, TypesetOutcome::Done);
}

TEST_F(TypesetPreviewTest, TexErrorShowsItsLine) {
  setText("a \\nosuchcommand");
  frmPreview* preview = open();
  ASSERT_TRUE(nextResult(preview));
  const QString state = preview->lblState->text();
  // The line number is matched by \d+, not fixed. The second line must be the picture's source
  // line holding the failing text.
  EXPECT_TRUE(state.contains(
      QRegularExpression("^TeXのエラー（図のソースの \\d+ 行目）: Undefined control sequence.\n"
                         "\\\\put\\(\\d+,\\d+\\)\\{a \\\\nosuchcommand\\}$")))
      << state.toStdString();
}

TEST_F(TypesetPreviewTest, MissingEngineSaysWhatToInstall) {
  // platex points at a path that doesn't exist. The message must name that path and the package to
  // install.
  commands->programs.platex = places.filePath("no-platex").toStdString();
  frmPreview* preview = open();
  ASSERT_TRUE(nextResult(preview));
  EXPECT_EQ(preview->lblState->text(),
            places.filePath("no-platex") +
                " が見つかりません。texlive-lang-japanese をインストールしてください（sudo apt "
                "install texlive-lang-japanese）。");
}

TEST_F(TypesetPreviewTest, PdfExportWritesThroughTheFileDialog) {
  const QString folder = places.filePath("out");
  ASSERT_TRUE(QDir().mkpath(folder));
  // First without the preview, so the export typesets on its own; then with the preview open and
  // its page ready.
  for (const bool previewOpen : {false, true}) {
    SCOPED_TRACE(previewOpen ? "from the preview's page" : "typeset for the export");
    if (previewOpen) {
      ASSERT_TRUE(nextResult(open()));
    }
    commands->mnuPdf->trigger();
    frmFIO* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->txtFname->text().endsWith(".pdf"));
    const QString name = previewOpen ? "second" : "first";
    // Given without extension: the dialog adds ".pdf", which the file check below expects.
    confirm(QDir(folder).filePath(name));
    EXPECT_EQ(fileDialog(), nullptr);
    EXPECT_TRUE(readAll(QDir(folder).filePath(name + ".pdf")).startsWith("%PDF-"));
  }
  // A figure file is never overwritten by a PDF.
  const QString figure = QDir(folder).filePath("figure.fig");
  ASSERT_TRUE(window->SaveFigure(figure));
  const QByteArray figureBytes = readAll(figure);
  commands->mnuPdf->trigger();
  // Confirming the figure file itself: its bytes must stay the same, and the last question asked
  // must warn that the figure would be lost.
  confirm(figure);
  EXPECT_EQ(readAll(figure), figureBytes);
  ASSERT_FALSE(asked.empty());
  EXPECT_TRUE(asked.back().text.contains("PDFで上書きすると図が失われる"));
}

}  // namespace
}  // namespace zuviver
