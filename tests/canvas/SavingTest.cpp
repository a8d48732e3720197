// Saving never loses a file: failed writes, a full disk, the TeX source kept off figures, a file
// changed by another program, and questions that keep the work by default.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "FigureFile.h"
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "SafeFile.h"
#include "SafeWrite.h"
#include "frmFIO.h"
#include "frmStyle.h"
#include "frmTex.h"

using namespace zuviver;

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison with expected contents fails
// instead of matching an empty file's bytes.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each test gets a fresh temporary folder as the model's working folder, so the names given to
// confirm and the paths read back through path() refer to the same place.
class SavingTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    useFolder(folder.path());
  }
  void TearDown() override {
    // The write-fault hook is cleared before the base teardown, so an injected failure never
    // outlives its test.
    setWriteFaults({});
    MainWindowTest::TearDown();
  }

  void useFolder(const QString& path) {
    // The working folder is kept with native separators as a std::string.
    model.WorkDir = QDir::toNativeSeparators(path).toStdString();
  }
  QString path(const QString& name) const { return folder.filePath(name); }

  // Save As always opens the file dialog; when the name already exists the overwrite question
  // comes before the write.
  void saveAs(const QString& name) {
    window->mnuAltSave_Click();
    confirm(name);
  }
  // Converts the figure and shows the TeX window.
  frmTex* convert() {
    // Conversion needs the style dialog first; if it is not found, the expectation fails and
    // nullptr is returned, which callers assert on.
    window->mnuTex_Click();
    frmStyle* style = window->findChild<frmStyle*>();
    EXPECT_NE(style, nullptr);
    if (!style) return nullptr;
    style->cmdConvert_Click();
    return findTexWindow(model);
  }
  // Lines enough that the figure file is larger than the writer's buffer.
  void addManyLines(int count) {
    for (int i = 0; i < count; ++i) {
      // Each line sits one unit lower than the last, so the lines stay distinct; LineCount is
      // advanced by the same count so the model's count matches the lines pushed.
      model.Lines.push_back(LineRec{500, 500.0f + i, 1500, 500.0f + i, {}, 1, 0, 1000, {}});
    }
    model.LineCount = static_cast<int16_t>(model.LineCount + count);
  }
  QStringList filesIn(const QString& dir) const {
    // Hidden files are listed too and sorted by name, so a leftover temporary file from a failed
    // save would show up in the comparison.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  QTemporaryDir folder;
};

// The step is the write step made to fail; with shortFirst, the first faulted call returns
// StepFault{0, 100} (the "short" cases) and later calls fail with ENOSPC.
struct StepCase {
  const char* name;
  WriteStep step;
  bool shortFirst;
  bool large;  // more than the writer buffers: the bytes go out as they come
};

class SavingSteps : public SavingTest, public testing::WithParamInterface<StepCase> {};

// Every failing step must leave the old bytes, no stray files, the figure still Modified and the
// dialog open, with a message naming both the file and the system's error text.
TEST_P(SavingSteps, AFailedStepKeepsTheOldFileAndModified) {
  const StepCase c = GetParam();
  addLine(500, 500, 1500, 500);
  if (c.large) addManyLines(2000);
  ASSERT_TRUE(writeFileSafely(path("figure.fig"), "the old figure"));
  int calls = 0;
  // The hook returns an empty fault for the other steps before calls is touched, so calls counts
  // only calls at the chosen step.
  setWriteFaults([&](WriteStep step) {
    if (step != c.step) return StepFault{};
    // calls++ == 0 holds only on the first faulted call, so exactly one short result precedes the
    // ENOSPC failures.
    if (c.shortFirst && calls++ == 0) return StepFault{0, 100};
    return StepFault{ENOSPC};
  });
  asked.clear();
  saveAs("figure.fig");  // the overwrite question, then the failure
  ASSERT_EQ(asked.size(), 2u);
  const QString message = asked.back().text;
  EXPECT_TRUE(message.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("figure.fig"))) << message.toStdString();
  // The message must not fall back to the unknown-error wording; the real errno text is expected.
  EXPECT_FALSE(message.contains(QStringLiteral("未知"))) << message.toStdString();
  EXPECT_EQ(readAll(path("figure.fig")), "the old figure");
  EXPECT_EQ(filesIn(folder.path()), QStringList{"figure.fig"});
  EXPECT_TRUE(model.Modified);
  EXPECT_NE(fileDialog(), nullptr);  // still open for another try
}

// The lambda turns each case's name into the test suffix, e.g.
// EveryStep/SavingSteps.AFailedStepKeepsTheOldFileAndModified/short_write.
INSTANTIATE_TEST_SUITE_P(EveryStep, SavingSteps,
                         testing::Values(StepCase{"open", WriteStep::Open, false, false},
                                         StepCase{"write", WriteStep::Write, false, true},
                                         StepCase{"short_write", WriteStep::Write, true, true},
                                         StepCase{"flush", WriteStep::Flush, false, false},
                                         StepCase{"short_flush", WriteStep::Flush, true, false},
                                         StepCase{"sync", WriteStep::Sync, false, false},
                                         StepCase{"close", WriteStep::Close, false, false},
                                         StepCase{"rename", WriteStep::Rename, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs a disk that can be filled; when FullDisk cannot provide one the test is skipped with its
// reason.
TEST_F(SavingTest, AFullDiskLosesNoFile) {
  const FullDisk disk;
  if (!disk.available()) GTEST_SKIP() << disk.why();
  const QString dir = QFileInfo(QString::fromStdString(disk.file("x"))).path();
  const QString figure = dir + "/figure.fig";
  const QString tex = dir + "/figure.tex";
  const QString pdf = dir + "/figure.pdf";
  addLine(500, 500, 1500, 500);
  // The old figure, TeX source and PDF are all written before the disk is filled, so each later
  // save has intact bytes at stake.
  ASSERT_TRUE(writeFileSafely(figure, encodeFigure(model, 9000, 6000).bytes));
  ASSERT_TRUE(writeFileSafely(tex, "% the old source\r\n"));
  ASSERT_TRUE(writeFileSafely(pdf, "%PDF- the old page"));
  const QByteArray oldFigure = readAll(figure);
  frmTex* texWindow = convert();
  ASSERT_NE(texWindow, nullptr);
  // From here the dialogs name files in the full disk's folder.
  useFolder(dir);
  disk.fill();
  // Every save on the full disk must end in an OK-only message carrying ENOSPC's text.
  const auto failedWith = [&](const char* what) {
    ASSERT_FALSE(asked.empty()) << what;
    EXPECT_TRUE(asked.back().text.contains(QString::fromUtf8(std::strerror(ENOSPC))))
        << what << ": " << asked.back().text.toStdString();
    EXPECT_EQ(asked.back().buttons, MsgButtons::OK) << what;
  };

  // A small figure and one larger than a disk block.
  for (const int lines : {0, 2000}) {
    // The first pass adds no lines, the second adds 2000, so both a small figure and a large one
    // are tried against the full disk.
    addManyLines(lines);
    asked.clear();
    saveAs("figure.fig");
    failedWith("figure");
    EXPECT_EQ(readAll(figure), oldFigure);
    EXPECT_TRUE(model.Modified);
    // The dialog stays open after a failure, so it is closed by hand before the next save.
    fileDialog()->close();
  }
  asked.clear();
  texWindow->mnuSave_Click();
  confirm("figure.tex");
  failedWith("TeX source");
  EXPECT_EQ(readAll(tex), "% the old source\r\n");
  fileDialog()->close();

  window->choosePdfFile = [&] { return pdf; };
  window->EnableFileMenus();
  asked.clear();
  window->mnuPrint_Click();  // there is no printer: a PDF is offered
  // The failure is checked only when a message followed the PDF offer; either way the old PDF must
  // be unchanged.
  if (asked.size() > 1) {
    failedWith("PDF");
    EXPECT_FALSE(asked.back().text.contains(QStringLiteral("保存しました")));
  }
  EXPECT_EQ(readAll(pdf), "%PDF- the old page");
  // Only the three old files and the disk's own filler remain: no temporary file survives the
  // failures.
  EXPECT_EQ(filesIn(dir), (QStringList{"figure.fig", "figure.pdf", "figure.tex", "filler"}));
}

TEST_F(SavingTest, TheTexSourceNeverReplacesAFigure) {
  addLine(500, 500, 1500, 500);
  saveAs("open.fig");
  ASSERT_FALSE(model.Modified);
  FigureModel other;
  // other.tex holds a figure's bytes under a TeX name, so refusing it shows the check goes by the
  // file's contents, not its extension.
  ASSERT_TRUE(writeFileSafely(path("other.tex"), encodeFigure(other, 9000, 6000).bytes));
  ASSERT_TRUE(writeFileSafely(path("old.tex"), "% an old source\r\n"));
  const QByteArray figure = readAll(path("open.fig"));
  frmTex* tex = convert();
  ASSERT_NE(tex, nullptr);

  // The figure's own save dialog is open with its name when the TeX window saves.
  window->mnuAltSave_Click();
  frmFIO* figureDialog = fileDialog();
  ASSERT_NE(figureDialog, nullptr);
  tex->mnuSave_Click();
  frmFIO* texDialog = fileDialog();
  ASSERT_NE(texDialog, nullptr);
  EXPECT_NE(texDialog, figureDialog);
  // While the TeX dialog is up, the figure's own dialog is hidden, and the dialog in use is of
  // kind 1.
  EXPECT_FALSE(figureDialog->isVisible());
  EXPECT_EQ(texDialog->FileKind(), 1);

  for (const char* name : {"open.fig", "other.tex"}) {
    asked.clear();
    confirm(name);
    // Each refusal is a single message naming the file, and the dialog stays open for another
    // name.
    ASSERT_EQ(asked.size(), 1u) << name;  // refused, without the overwrite question
    EXPECT_TRUE(asked[0].text.contains(QString::fromUtf8(name))) << asked[0].text.toStdString();
    EXPECT_NE(fileDialog(), nullptr);
  }
  EXPECT_EQ(readAll(path("open.fig")), figure);
  EXPECT_EQ(readAll(path("other.tex")), encodeFigure(other, 9000, 6000).bytes);

  confirm("old.tex");  // a TeX source is replaced as before
  EXPECT_EQ(fileDialog(), nullptr);
  // Replacing a real TeX source closes the dialog, and the new source begins with "%\r\n".
  EXPECT_TRUE(readAll(path("old.tex")).startsWith("%\r\n"));
}

TEST_F(SavingTest, ANameAtTheFileSystemLimitIsSavedOverItself) {
  // 250 characters plus ".fig" give 254 bytes, one below the common 255-byte name limit, so any
  // longer name made from this one would not fit in a directory entry.
  const QString name = QString(250, u'n') + ".fig";  // 254 bytes
  addLine(500, 500, 1500, 500);
  saveAs(name);
  ASSERT_FALSE(model.Modified);
  addLine(500, 900, 1500, 900);
  asked.clear();
  saveAs(name);
  EXPECT_FALSE(model.Modified);
  ASSERT_EQ(asked.size(), 1u);  // the overwrite question, and no failure
  Result<LoadedFigure> saved = readFigureFile(path(name));
  ASSERT_TRUE(saved.ok()) << saved.error();
  // Lines.size() counts one entry beyond the lines added: two addLine calls give 3.
  EXPECT_EQ(saved.value().Lines.size(), 3u);
}

TEST_F(SavingTest, AFileChangedByAnotherProgramIsAskedAbout) {
  addLine(500, 500, 1500, 500);
  saveAs("shared.fig");
  addLine(500, 900, 1500, 900);
  // A second save over the app's own file must not raise the other-program question.
  saveAs("shared.fig");  // our own save changes nothing to ask about
  ASSERT_EQ(std::count_if(asked.begin(), asked.end(),
                          [](const MsgRequest& r) { return r.text.contains("ほかのプログラム"); }),
            0);
  ASSERT_FALSE(model.Modified);

  // Another program writes the file; its bytes are the ones at stake.
  ASSERT_TRUE(writeFileSafely(path("shared.fig"), "another program's"));
  addLine(500, 1300, 1500, 1300);
  answer = MsgCancel;
  asked.clear();
  window->SaveFigure(path("shared.fig"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.contains("ほかのプログラム")) << asked[0].text.toStdString();
  // Cancel is the default answer, and answering it leaves the other program's bytes and keeps the
  // figure Modified.
  EXPECT_EQ(asked[0].defaultAnswer, MsgCancel);
  EXPECT_EQ(readAll(path("shared.fig")), "another program's");
  EXPECT_TRUE(model.Modified);

  answer = MsgOK;
  // Only an explicit OK overwrites the changed file, which then reads back as a figure.
  EXPECT_TRUE(window->SaveFigure(path("shared.fig")));
  EXPECT_TRUE(readFigureFile(path("shared.fig")).ok());
}

// New, Open, Close and Quit each ask once with unsaved work, defaulting to Cancel; answering
// Cancel keeps the line and the window.
TEST_F(SavingTest, TheDiscardQuestionKeepsTheWorkOnReturn) {
  addLine(500, 500, 1500, 500);
  answer = MsgCancel;
  const std::function<void()> commands[] = {
      [&] { window->mnuNew_Click(); }, [&] { window->mnuOpen_Click(); },
      [&] { window->mnuClose_Click(); }, [&] { window->mnuQuit_Click(); }};
  for (const auto& command : commands) {
    asked.clear();
    command();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].defaultAnswer, MsgCancel) << asked[0].text.toStdString();
    EXPECT_EQ(model.LineCount, 1);
  }
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SavingTest, ClosingTheWindowEndsTheProgramEvenBeforeItsLoopRuns) {
  // Closed while a message about a figure named at start-up is on screen, before the event
  // loop has begun: the loop must end as soon as it starts.
  window->close();
  ASSERT_FALSE(window->isVisible());
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  // The guard ends the loop with 1 after ten seconds, so a loop that never ends fails the test
  // instead of hanging it.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  guard.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
}

TEST_F(SavingTest, SaveWritesInPlaceOnceTheFigureHasAFile) {
  addLine(500, 500, 1500, 500);
  // With no file yet, Save behaves like Save As and proposes the figure's own name, Temp.fig.
  window->mnuSave_Click();  // no file yet: the dialog, with the figure's own name
  ASSERT_NE(fileDialog(), nullptr);
  EXPECT_EQ(fileDialog()->txtFname->text(), "Temp.fig");
  confirm("first.fig");
  EXPECT_EQ(window->windowTitle(), "first.fig");

  addLine(500, 900, 1500, 900);
  asked.clear();
  // Once the figure has a file, Save writes straight to it with no dialog and no question.
  window->mnuSave_Click();
  EXPECT_EQ(fileDialog(), nullptr);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(model.Modified);
  Result<LoadedFigure> saved = readFigureFile(path("first.fig"));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().Lines.size(), 3u);

  // Save As moves the figure to another file; the caption and the next Save follow it.
  saveAs("second.fig");
  EXPECT_EQ(window->windowTitle(), "second.fig");
  addLine(500, 1300, 1500, 1300);
  window->mnuSave_Click();
  EXPECT_EQ(fileDialog(), nullptr);
  EXPECT_EQ(readFigureFile(path("second.fig")).value().Lines.size(), 4u);
  // After Save As, first.fig keeps its three entries; only second.fig receives the later line.
  EXPECT_EQ(readFigureFile(path("first.fig")).value().Lines.size(), 3u);
}

TEST_F(SavingTest, TheSaveDialogNeverProposesANameTypedForTheTexSource) {
  addLine(500, 500, 1500, 500);
  frmTex* tex = convert();
  ASSERT_NE(tex, nullptr);
  tex->mnuSave_Click();
  // Naming the TeX source must not change the name the figure's dialog proposes; after New it
  // becomes Newfile.fig.
  confirm("source.tex");
  window->mnuSave_Click();
  ASSERT_NE(fileDialog(), nullptr);
  EXPECT_EQ(fileDialog()->txtFname->text(), "Temp.fig");
  fileDialog()->close();
  window->mnuNew_Click();
  addLine(500, 500, 1500, 500);
  window->mnuSave_Click();
  ASSERT_NE(fileDialog(), nullptr);
  EXPECT_EQ(fileDialog()->txtFname->text(), "Newfile.fig");
}

// The discard question's answers, for New: what the figure and its file are afterwards.
struct DiscardCase {
  // answer is the reply to the first save-or-discard question; hasFile says the figure was saved
  // before; saveFails makes the rename fail with EIO; goesOn says whether New clears the figure.
  const char* name;
  int answer;
  bool hasFile;
  bool saveFails;
  bool goesOn;
};

class DiscardAnswers : public SavingTest, public testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardAnswers, SaveGoesOnOnlyOnceSaved) {
  const DiscardCase c = GetParam();
  addLine(500, 500, 1500, 500);
  if (c.hasFile) saveAs("kept.fig");
  addLine(500, 900, 1500, 900);
  if (c.saveFails)
    setWriteFaults(
        [](WriteStep step) { return step == WriteStep::Rename ? StepFault{EIO} : StepFault{}; });
  if (!c.hasFile) {
    // The file dialog is waited for: named and confirmed by the user.
    QTimer::singleShot(0, [this] {
      frmFIO* dialog = fileDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->txtFname->text(), "Temp.fig");
      dialog->txtFname->setText("named.fig");
      dialog->cmdAllRight_Click();
      if (dialog->isVisible()) dialog->close();
    });
  }
  int questions = 0;
  setMsgAnswerer([&](const MsgRequest& request) {
    asked.push_back(request);
    // The && means questions counts only save-or-discard questions; the first gets the case's
    // answer and every other message gets OK.
    return request.buttons == MsgButtons::SaveDiscardCancel && questions++ == 0 ? c.answer : MsgOK;
  });
  window->mnuNew_Click();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].buttons, MsgButtons::SaveDiscardCancel);
  // LineCount is 0 when New went on and 2 when the figure was kept.
  EXPECT_EQ(model.LineCount, c.goesOn ? 0 : 2) << c.name;
  if (c.answer == MsgSave && !c.saveFails) {
    const QString file = path(c.hasFile ? "kept.fig" : "named.fig");
    Result<LoadedFigure> saved = readFigureFile(file);
    ASSERT_TRUE(saved.ok()) << c.name;
    EXPECT_EQ(saved.value().Lines.size(), 3u) << c.name;
  }
  if (!c.goesOn) {
    EXPECT_TRUE(model.Modified) << c.name;
  }
}

// Discard and a successful save, in place or through the dialog, let New go on; Cancel and a
// failing save keep the figure.
INSTANTIATE_TEST_SUITE_P(EveryAnswer, DiscardAnswers,
                         testing::Values(DiscardCase{"discard", MsgOK, true, false, true},
                                         DiscardCase{"cancel", MsgCancel, true, false, false},
                                         DiscardCase{"save_in_place", MsgSave, true, false, true},
                                         DiscardCase{"save_failing", MsgSave, true, true, false},
                                         DiscardCase{"save_through_the_dialog", MsgSave, false,
                                                     false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
