// The file dialog driven as the file commands drive it, over real temporary folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include "Cp932.h"
#include "FigureModel.h"
#include "FileLists.h"
#include "MessageBox.h"
#include "frmFIO.h"

namespace zuviver {
namespace {

// One client call: the callback's name and its path, which is empty for figureOpened. The
// defaulted == lets whole sequences be compared.
struct Call {
  std::string what;
  QString path;
  bool operator==(const Call&) const = default;
};

// Lets gtest print call sequences readably as name(path) when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << call.what << "(" << call.path.toStdString() << ")";
}

// Records each file operation and returns succeeds, so a test sets succeeds to false to drive the
// dialog's failure paths.
class FakeClient : public FileDialogClient {
 public:
  explicit FakeClient(FigureModel& model) : model_(model) {}
  bool LoadFigure(const QString& path) override { return record("LoadFigure", path); }
  bool SaveFigure(const QString& path) override { return record("SaveFigure", path); }
  bool WriteTexFile(const QString& path) override { return record("WriteTexFile", path); }
  void figureOpened() override {
    calls.push_back({"figureOpened", {}});
    // Captures CurrentFileName at notification time, to check the dialog has already stored the
    // stripped name.
    nameWhenOpened = model_.CurrentFileName;
  }

  std::vector<Call> calls;
  bool succeeds = true;
  std::string nameWhenOpened;

 private:
  bool record(const char* what, const QString& path) {
    calls.push_back({what, path});
    return succeeds;
  }
  FigureModel& model_;
};

class FileDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    for (const char* dir : {"program", "figs/sub"}) ASSERT_TRUE(QDir(root.path()).mkpath(dir));
    places = {root.filePath("program"), root.filePath("config")};
    figs = root.filePath("figs");
    model.WorkDir = figs.toStdString();
    // Replaces real message boxes: each request is recorded in asked and answered with answer. The
    // previous answerer is kept so TearDown can restore it after this fixture is gone.
    previous = setMsgAnswerer([this](const MsgRequest& request) {
      asked.push_back(request);
      return answer;
    });
  }
  // Dialogs are top-level windows and would outlive the test, so every frmFIO left open is
  // deleted. The answerer and the current folder saved at construction are then restored for the
  // next test.
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<frmFIO*>(window)) delete window;
    }
    setMsgAnswerer(previous);
    QDir::setCurrent(startFolder);
  }

  // The dialog reads mode and kind from the model. In these tests mode 1 opens, modes 2 and 3
  // save, kind 0 is the figure and kind 1 the TeX file.
  frmFIO* show(int16_t mode, int16_t kind = 0) { return show(client, mode, kind); }
  frmFIO* show(FakeClient& by, int16_t mode, int16_t kind) {
    model.FileDialogMode = mode;
    model.FileDialogKind = kind;
    // Passes this test's places, so any folder the dialog remembers is written into the temporary
    // program folder.
    return ShowFileDialog(model, by, nullptr, places);
  }
  void put(const QString& name, const QByteArray& bytes) {
    QFile file(QDir(figs).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QString inFigs(const QString& name) const { return QDir(figs).filePath(name); }

  QTemporaryDir root;
  QString figs;
  WorkDirPlaces places;
  FigureModel model;
  FakeClient client{model};
  std::vector<MsgRequest> asked;
  int answer = MsgOK;
  MsgAnswerer previous;
  const QString startFolder = QDir::currentPath();
};

// Save modes propose the current name with the kind's extension: "Temp" becomes "Temp.fig", and
// "fig1.fig" with kind 1 becomes "fig1.tex". Mode 1 puts the pattern in the box and leaves
// "a.b.fig" as "a.b".
TEST_F(FileDialog, OpeningFillsNameBoxAndPatternFromModeAndKind) {
  const struct {
    const char* name;
    int16_t mode, kind;
    const char* box;
    const char* pattern;
    const char* nameAfter;
  } cases[] = {
      {"Temp", 2, 0, "Temp.fig", "*.fig", "Temp.fig"},
      {"Newfile", 2, 0, "Newfile.fig", "*.fig", "Newfile.fig"},
      {"fig1.tex", 2, 0, "fig1.fig", "*.fig", "fig1.fig"},
      {"fig1.fig", 2, 1, "fig1.tex", "*.tex", "fig1.tex"},
      {"a.b.fig", 1, 0, "*.fig", "*.fig", "a.b"},
      {"a.b.fig", 2, 0, "a.b.fig", "*.fig", "a.b.fig"},
      {"fig1.fig", 3, 0, "fig1.fig", "*.fig", "fig1.fig"},
      {"fig1.fig", 3, 1, "fig1.tex", "*.tex", "fig1.tex"},
  };
  for (const auto& c : cases) {
    model.CurrentFileName = c.name;
    frmFIO* dialog = show(c.mode, c.kind);
    EXPECT_EQ(dialog->txtFname->text(), c.box) << c.name << " mode " << c.mode;
    EXPECT_EQ(dialog->flsFlist->Pattern(), c.pattern) << c.name << " mode " << c.mode;
    EXPECT_EQ(model.CurrentFileName, c.nameAfter) << c.name << " mode " << c.mode;
    EXPECT_EQ(dialog->windowTitle(), QString("ファイル入出力"));
    // Deleted each pass because a second show of the same kind would reuse the open dialog rather
    // than build a new one.
    delete dialog;
  }
}

// b.fig is written first but listed second, so the list is sorted. Only *.fig files appear, and
// the drive box offers the filesystem root and selects the root that holds figs.
TEST_F(FileDialog, FileListShowsMatchingFilesOfWorkDir) {
  put("b.fig", "");
  put("a.fig", "");
  put("c.tex", "");
  put("d.txt", "");
  frmFIO* dialog = show(1);
  EXPECT_EQ(dialog->flsFlist->Path(), figs);
  EXPECT_EQ(dialog->dirDlist->Path(), figs);
  QStringList shown;
  for (int i = 0; i < dialog->flsFlist->ListCount(); ++i) shown << dialog->flsFlist->List(i);
  EXPECT_EQ(shown, QStringList({"a.fig", "b.fig"}));
  EXPECT_GE(dialog->drvDrive->findData(QDir::rootPath()), 0);
  EXPECT_EQ(dialog->drvDrive->Drive(), QStorageInfo(figs).rootPath());
}

TEST_F(FileDialog, ClickedFileGoesToNameBoxAndCurrentFileName) {
  put("fig1.fig", "");
  model.CurrentFileName = "Temp";
  frmFIO* dialog = show(1);
  EXPECT_EQ(model.CurrentFileName, "Temp");  // the pattern is no name
  // Selecting an item copies its name into the box, and edits to the box reach CurrentFileName at
  // once, without OK.
  dialog->flsFlist->item(0)->setSelected(true);
  EXPECT_EQ(dialog->txtFname->text(), "fig1.fig");
  EXPECT_EQ(model.CurrentFileName, "fig1.fig");
  dialog->txtFname->setText("図形.fig");
  EXPECT_EQ(model.CurrentFileName, "図形.fig");
}

// Kind 0 calls SaveFigure and clears Modified; kind 1 calls WriteTexFile and leaves Modified set.
// figs is empty, so neither asks about overwriting.
TEST_F(FileDialog, SaveWritesFigureOrTexAndOnlyTheFigureClearsModified) {
  for (int16_t kind : {0, 1}) {
    client.calls.clear();
    model.Modified = true;
    model.CurrentFileName = "fig1";
    QPointer<frmFIO> dialog = show(2, kind);
    dialog->cmdAllRight_Click();
    const Call expected = kind == 0 ? Call{"SaveFigure", inFigs("fig1.fig")}
                                    : Call{"WriteTexFile", inFigs("fig1.tex")};
    EXPECT_EQ(client.calls, std::vector<Call>{expected});
    EXPECT_EQ(model.Modified, kind == 1);  // the TeX source is no copy of the figure
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(model.CurrentFileName, kind == 0 ? "fig1.fig" : "fig1.tex");
    EXPECT_TRUE(asked.empty());
  }
}

// A reported failure must leave the dialog open and Modified set, after exactly one attempt.
TEST_F(FileDialog, FailedSaveKeepsDialogAndModified) {
  client.succeeds = false;
  model.Modified = true;
  frmFIO* dialog = show(3);
  dialog->txtFname->setText("fig1.fig");
  dialog->cmdAllRight_Click();
  EXPECT_EQ(client.calls.size(), 1u);
  EXPECT_TRUE(model.Modified);
  EXPECT_TRUE(dialog->isVisible());
}

// Cancel is tried first, then OK, each against an existing file. The question is asked once each
// time; only OK lets SaveFigure run, and Cancel keeps the old bytes.
TEST_F(FileDialog, ExistingFileIsOverwrittenOnlyAfterOK) {
  for (int reply : {MsgCancel, MsgOK}) {
    put("fig1.fig", "old");
    asked.clear();
    client.calls.clear();
    answer = reply;
    model.Modified = true;
    model.CurrentFileName = "fig1";
    QPointer<frmFIO> dialog = show(2);
    dialog->cmdAllRight_Click();

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QString("同名のファイルが存在します。上書きしていいですか？"));
    EXPECT_EQ(asked[0].title, QString("上書き確認"));
    EXPECT_EQ(asked[0].buttons, MsgButtons::OKCancel);
    if (reply == MsgCancel) {
      EXPECT_TRUE(client.calls.empty());
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_TRUE(model.Modified);
      EXPECT_EQ(contents(inFigs("fig1.fig")), "old");
      // A cancelled save keeps this dialog open, so it is deleted to give the next pass a fresh
      // one.
      delete dialog;
    } else {
      EXPECT_EQ(client.calls, (std::vector<Call>{{"SaveFigure", inFigs("fig1.fig")}}));
      EXPECT_FALSE(dialog->isVisible());
      EXPECT_FALSE(model.Modified);
    }
  }
}

// The existence check is case-sensitive here: "Fig1.fig" beside "fig1.fig" is saved unasked, with
// the typed case kept in the path.
TEST_F(FileDialog, NameDifferingOnlyInCaseIsNotAsked) {
  put("fig1.fig", "old");
  frmFIO* dialog = show(3);
  dialog->txtFname->setText("Fig1.fig");
  dialog->cmdAllRight_Click();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(client.calls, (std::vector<Call>{{"SaveFigure", inFigs("Fig1.fig")}}));
}

// The figure dialog lists only *.fig, yet an existing fig1.tex typed in the box still raises the
// question. With Cancel, nothing is called.
TEST_F(FileDialog, TexSaveOverFileHiddenByPatternIsAsked) {
  put("fig1.tex", "old");
  answer = MsgCancel;
  frmFIO* dialog = show(3, 0);
  dialog->txtFname->setText("fig1.tex");
  dialog->cmdAllRight_Click();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(client.calls.empty());
}

// Each box is unusable for its mode: a bare pattern, empty or blank text, or a missing file to
// open. Each must raise exactly one message, call nothing, and keep both the dialog and Modified.
TEST_F(FileDialog, UnusableNameIsRefusedAndCallsNothing) {
  const struct {
    int16_t mode, kind;
    const char* box;
  } cases[] = {
      {1, 0, "*.fig"}, {2, 0, ""},   {3, 0, "*.fig"},
      {3, 1, "*.tex"}, {2, 0, "  "}, {1, 0, "missing.fig"},
  };
  for (const auto& c : cases) {
    asked.clear();
    model.Modified = true;
    frmFIO* dialog = show(c.mode, c.kind);
    dialog->txtFname->setText(c.box);
    dialog->cmdAllRight_Click();
    EXPECT_EQ(asked.size(), 1u) << c.box;
    EXPECT_TRUE(client.calls.empty()) << c.box;
    EXPECT_TRUE(dialog->isVisible()) << c.box;
    EXPECT_TRUE(model.Modified) << c.box;
    delete dialog;
  }
  // Refused names create nothing: figs must end with no regular files at all.
  EXPECT_FALSE(QFileInfo::exists(inFigs("missing.fig")));
  EXPECT_EQ(QDir(figs).entryList(QDir::Files), QStringList());
}

// A box naming an existing folder, relative to WorkDir or absolute, moves both lists and WorkDir
// there instead of acting on a file. For example ".." leads to root.
TEST_F(FileDialog, ATypedFolderIsOpened) {
  ASSERT_TRUE(QDir(figs).mkpath("sub/deeper"));
  const struct {
    int16_t mode;
    QString typed;
    QString shown;
  } cases[] = {{1, "sub", inFigs("sub")},
               {2, "sub/deeper", inFigs("sub/deeper")},
               {3, inFigs("sub"), inFigs("sub")},
               {2, "..", root.path()}};
  for (const auto& c : cases) {
    model.WorkDir = figs.toStdString();
    model.CurrentFileName = "fig1";
    frmFIO* dialog = show(c.mode);
    const QString proposed = dialog->txtFname->text();
    dialog->txtFname->setText(c.typed);
    dialog->cmdAllRight_Click();
    EXPECT_TRUE(dialog->isVisible()) << c.typed.toStdString();
    EXPECT_EQ(QDir(dialog->flsFlist->Path()), QDir(c.shown)) << c.typed.toStdString();
    EXPECT_EQ(QDir(QString::fromStdString(model.WorkDir)), QDir(c.shown));
    EXPECT_EQ(dialog->txtFname->text(), proposed);  // the folder's name is no file's
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(client.calls.empty());
    delete dialog;
  }
}

// Escape may hide or delete the dialog, and the guarded pointer accepts either; either way no
// client call may happen.
TEST_F(FileDialog, EscapeCancels) {
  QPointer<frmFIO> dialog = show(2);
  dialog->activateWindow();
  QTest::keyClick(dialog->txtFname, Qt::Key_Escape);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  EXPECT_TRUE(client.calls.empty());
}

// Growing by 200×100 splits the extra width between the lists: the file list widens by 100, and
// the folder list moves right by 100 and widens by 100. OK moves right by the full 200, and both
// lists gain the full 100 in height.
TEST_F(FileDialog, TheListsGrowWithTheDialog) {
  frmFIO* dialog = show(1);
  const QRect files = dialog->flsFlist->geometry(), folders = dialog->dirDlist->geometry();
  const QRect ok = dialog->cmdAllRight->geometry();
  dialog->resize(dialog->size() + QSize(200, 100));
  EXPECT_EQ(dialog->flsFlist->geometry(), files.adjusted(0, 0, 100, 100));
  EXPECT_EQ(dialog->dirDlist->geometry(), folders.adjusted(100, 0, 200, 100));
  EXPECT_EQ(dialog->cmdAllRight->geometry(), ok.translated(200, 0));
  // Never smaller than its controls need.
  dialog->resize(10, 10);
  // The dialog has a minimum size, so the resize stops there and the file list returns to its
  // first geometry.
  EXPECT_EQ(dialog->flsFlist->geometry(), files);
}

// A successful open loads the full path, then calls figureOpened with CurrentFileName already cut
// to "fig1".
TEST_F(FileDialog, OpenLoadsAndReportsStrippedName) {
  put("fig1.fig", "figure");
  model.Modified = true;
  QPointer<frmFIO> dialog = show(1);
  dialog->txtFname->setText("fig1.fig");
  dialog->cmdAllRight_Click();
  EXPECT_EQ(client.calls,
            (std::vector<Call>{{"LoadFigure", inFigs("fig1.fig")}, {"figureOpened", {}}}));
  EXPECT_EQ(client.nameWhenOpened, "fig1");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(model.Modified);  // loading is no save
  // No override cursor may remain once loading ends, here or after the failed load below.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A failed load calls no figureOpened and keeps the dialog open with the typed name.
TEST_F(FileDialog, FailedOpenKeepsDialogAndName) {
  put("fig1.fig", "broken");
  client.succeeds = false;
  frmFIO* dialog = show(1);
  dialog->txtFname->setText("fig1.fig");
  dialog->cmdAllRight_Click();
  EXPECT_EQ(client.calls, (std::vector<Call>{{"LoadFigure", inFigs("fig1.fig")}}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->txtFname->text(), "fig1.fig");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A second request of the same kind returns the open dialog switched to the new mode: the save
// proposal "fig1.fig" gives way to the open pattern.
TEST_F(FileDialog, SecondCommandOfTheSameKindRaisesTheOpenDialogWithItsMode) {
  model.CurrentFileName = "fig1";
  frmFIO* dialog = show(2, 0);
  ASSERT_EQ(dialog->txtFname->text(), "fig1.fig");

  EXPECT_EQ(show(1, 0), dialog);
  EXPECT_EQ(dialog->txtFname->text(), "*.fig");
  EXPECT_EQ(dialog->flsFlist->Pattern(), "*.fig");
}

// A request of the other kind gets a new dialog bound to the client that asked, and the earlier
// dialog is closed. OK then reaches only the TeX window's client.
TEST_F(FileDialog, TheOtherKindClosesTheOpenDialogAndShowsItsOwn) {
  model.CurrentFileName = "fig1";
  QPointer<frmFIO> figureDialog = show(2, 0);
  ASSERT_EQ(figureDialog->txtFname->text(), "fig1.fig");

  // The TeX window asks last: OK writes its TeX file through a dialog of its own.
  FakeClient texWindow(model);
  frmFIO* texDialog = show(texWindow, 2, 1);
  EXPECT_NE(texDialog, figureDialog.data());
  EXPECT_TRUE(!figureDialog || !figureDialog->isVisible());
  EXPECT_EQ(texDialog->txtFname->text(), "fig1.tex");
  EXPECT_EQ(texDialog->flsFlist->Pattern(), "*.tex");
  texDialog->cmdAllRight_Click();
  EXPECT_EQ(texWindow.calls, (std::vector<Call>{{"WriteTexFile", inFigs("fig1.tex")}}));
  EXPECT_TRUE(client.calls.empty());
}

// Choosing a folder moves the file list and WorkDir at once. After Cancel the folder is already in
// the working-folder file, as one line a fresh model reads back.
TEST_F(FileDialog, ChosenFolderIsRememberedEvenWhenCancelled) {
  const QString sub = inFigs("sub");
  {
    QPointer<frmFIO> dialog = show(1);
    dialog->dirDlist->setPath(sub);
    EXPECT_EQ(dialog->flsFlist->Path(), sub);
    EXPECT_EQ(model.WorkDir, sub.toStdString());
    dialog->cmdCancel_Click();
    EXPECT_FALSE(dialog->isVisible());
  }
  EXPECT_EQ(contents(QDir(places.programDir).filePath(WorkDirFileName)),
            encodeCp932(sub.toStdString()).bytes + "\r\n");
  EXPECT_TRUE(client.calls.empty());

  FigureModel next;
  ReadWorkDir(next, WorkDirFileName, places);
  EXPECT_EQ(next.WorkDir, sub.toStdString());
}

// A vanished WorkDir makes both lists show the program folder. With CurrentFileName left
// untouched, OK saves "Temp.fig" there.
TEST_F(FileDialog, VanishedWorkDirShowsProgramFolder) {
  model.WorkDir = root.filePath("gone").toStdString();
  frmFIO* dialog = show(2);
  EXPECT_EQ(dialog->dirDlist->Path(), places.programDir);
  EXPECT_EQ(dialog->flsFlist->Path(), places.programDir);
  dialog->cmdAllRight_Click();
  EXPECT_EQ(client.calls,
            (std::vector<Call>{{"SaveFigure", QDir(places.programDir).filePath("Temp.fig")}}));
}

TEST_F(FileDialog, EnterInFolderListOpensFolderNotTheFile) {
  frmFIO* dialog = show(2);
  DirListBox* folders = dialog->dirDlist;
  // The folder list holds full paths, so the row for figs/sub is matched by path.
  for (int row = 0; row < folders->count(); ++row) {
    if (folders->List(row) == inFigs("sub")) folders->setCurrentRow(row);
  }
  ASSERT_EQ(folders->List(folders->currentRow()), inFigs("sub"));
  // Return must enter the highlighted folder; it must not press OK and save.
  QTest::keyClick(folders, Qt::Key_Return);
  EXPECT_EQ(folders->Path(), inFigs("sub"));
  EXPECT_EQ(dialog->flsFlist->Path(), inFigs("sub"));
  EXPECT_TRUE(client.calls.empty());
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace

// Save modes add the kind's extension only to a name without one. A name with its own extension,
// such as "notes.txt" in the figure dialog, is written as typed.
TEST_F(FileDialog, ANameSavedWithoutExtensionGetsTheOneOfItsKind) {
  const struct {
    int16_t mode, kind;
    const char* typed;
    const char* written;
  } cases[] = {{2, 0, "plain", "plain.fig"},     {3, 0, "plain", "plain.fig"},
               {2, 1, "plain", "plain.tex"},     {3, 1, "plain", "plain.tex"},
               {3, 0, "notes.txt", "notes.txt"}, {3, 1, "fig.tex", "fig.tex"}};
  for (const auto& c : cases) {
    client.calls.clear();
    frmFIO* dialog = show(c.mode, c.kind);
    dialog->txtFname->setText(QString::fromUtf8(c.typed));
    dialog->cmdAllRight_Click();
    ASSERT_EQ(client.calls.size(), 1u) << c.typed;
    EXPECT_EQ(client.calls[0].path, inFigs(QString::fromUtf8(c.written))) << c.typed;
    delete dialog;
  }
}

// The click selects the item; the double click then loads it and reports figureOpened, as OK
// would.
TEST_F(FileDialog, ADoubleClickOnAFileChoosesItAndActsAsOk) {
  put("one.fig", "x");
  frmFIO* dialog = show(1);
  ASSERT_EQ(dialog->flsFlist->count(), 1);
  QListWidgetItem* item = dialog->flsFlist->item(0);
  const QRect at = dialog->flsFlist->visualItemRect(item);
  QTest::mouseClick(dialog->flsFlist->viewport(), Qt::LeftButton, {}, at.center());
  QTest::mouseDClick(dialog->flsFlist->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_EQ(client.calls,
            (std::vector<Call>{{"LoadFigure", inFigs("one.fig")}, {"figureOpened", {}}}));
}

}  // namespace zuviver
