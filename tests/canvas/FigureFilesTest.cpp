// Opening, saving and converting figures through the main window and its dialogs.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <functional>
#include <limits>

#include "FigureFile.h"
#include "FileLists.h"
#include "FormSurface.h"
#include "MainWindowFixture.h"
#include "SafeFile.h"
#include "TexFile.h"
#include "WindowSize.h"
#include "frmFIO.h"
#include "frmStyle.h"
#include "frmTex.h"

using namespace zuviver;

namespace {

// An unopenable file yields an empty array, so a missing file and an empty file read back the
// same, and two missing files compare equal.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A figure as a file brings it: a line, a disc and a box, with its own grid and window size.
FigureModel storedFigure(const std::string& boxText) {
  FigureModel m;
  m.GridSpacing = 500;
  m.GridStyle = 0;
  m.GridSnap = 0;
  m.GridVisible = 0;
  m.FigureStyle = 1;
  m.FigureWidthMm = 90;
  m.Caption = "十字の表";
  m.Lines.push_back(LineRec{1000, 2000, 3000, 2000, {}, 1, 0, 2000, {}});
  m.Circles.push_back(CircleRec{2000, 1500, 140, 0});
  // The first box entry is left empty so the real box sits at index 1, which later tests reach as
  // Boxes[1] after opening the file.
  m.Boxes = {BoxRec{}, BoxRec{1200, 600, 900, 360, boxText, "Box-1", 1, 6}};
  // The counts are kept by hand beside the vectors, so a test that adds a text or vector record
  // also raises its own count.
  m.LineCount = m.CircleCount = m.BoxCount = 1;
  return m;
}

// Each test gets its own temporary folder. SetUp points WorkDir at it, so the file dialogs start
// there and a name given to confirm lands in that folder.
class FigureFilesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // WorkDir holds the folder in native separator form; later checks compare folders through QDir
    // rather than as strings.
    model.WorkDir = QDir::toNativeSeparators(folder.path()).toStdString();
  }

  QString path(const QString& name) const { return folder.filePath(name); }

  // The width and height are the window size recorded in the file; opening the file is expected to
  // resize the window to them.
  void store(const FigureModel& m, const QString& name, float width = 9000, float height = 6000) {
    ASSERT_TRUE(writeFileSafely(path(name), encodeFigure(m, width, height).bytes).ok());
  }

  // The file is opened through the menu and its dialog, as a user would; confirm finishes the
  // dialog that mnuOpen_Click shows.
  void open(const QString& name) {
    window->mnuOpen_Click();
    confirm(name);
  }

  // QTemporaryDir removes the folder and its files when the fixture is destroyed, so no test sees
  // another's files.
  QTemporaryDir folder;
};

}  // namespace

TEST_F(FigureFilesTest, OpenShowsTheStoredFigureWithItsWindowAndGrid) {
  store(storedFigure("A"), "sample.fig", 9000, 6000);
  open("sample.fig");
  EXPECT_EQ(window->windowTitle(), "sample.fig");
  EXPECT_EQ(model.CurrentFileName, "sample");
  // Each of these items needs an open figure, so all of them must be enabled after a successful
  // open.
  for (QAction* item :
       {window->mnuClose, window->mnuSave, window->mnuAltSave, window->mnuTex, window->mnuPrint}) {
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
  }
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_EQ(model.CircleCount, 1);
  EXPECT_EQ(model.BoxCount, 1);
  EXPECT_TRUE(controls().LinNormal.exists(1));
  EXPECT_TRUE(controls().shpCircle.exists(1));
  EXPECT_TRUE(controls().picBox.exists(1));
  // The 15-twip tolerance allows one pixel of rounding at 15 twips per pixel.
  EXPECT_NEAR(window->Width(), 9000, 15);
  EXPECT_NEAR(window->Height(), 6000, 15);
  EXPECT_EQ(model.GridSpacing, 500);
  // The stored figure has GridVisible and GridSnap both 0, so both menu ticks must come off.
  EXPECT_FALSE(window->mnuGridShow->isChecked());
  EXPECT_FALSE(window->mnuGabsorb->isChecked());
  EXPECT_EQ(model.Caption, "十字の表");
  EXPECT_FALSE(model.Modified);  // as the file has it, although the box's text was shown
  EXPECT_EQ(fileDialog(), nullptr);
}

// The stored grid is visible, and the grid is hidden through the menu beforehand, so a ticked item
// afterwards can only come from the file.
TEST_F(FigureFilesTest, OpenLeavesModifiedAloneWithoutBoxText) {
  FigureModel m = storedFigure("");
  m.GridVisible = 1;
  store(m, "plain.fig");
  window->mnuGridShow_Click();  // hidden before: opening shows it again
  ASSERT_FALSE(window->mnuGridShow->isChecked());
  open("plain.fig");
  EXPECT_FALSE(model.Modified);
  EXPECT_TRUE(window->mnuGridShow->isChecked());
  // A non-empty drawing shows that the grid was redrawn for the opened figure.
  EXPECT_FALSE(window->surface->drawing().empty());
}

// Each broken file must fail without touching the two lines already drawn, the caption or the open
// dialog. The files are empty, a cut header, a cut last record, a line count of -1 and one of
// 32767.
TEST_F(FigureFilesTest, CorruptFilesLeaveTheFigureAsItWas) {
  const QByteArray good = encodeFigure(storedFigure("A"), 9000, 6000).bytes;
  QByteArray negative = good;
  negative[0] = '\xff';
  negative[1] = '\xff';  // -1 lines
  QByteArray tooMany = good;
  tooMany[0] = '\xff';
  tooMany[1] = '\x7f';  // 32767 lines
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {{"empty.fig", {}},
               {"header.fig", good.left(20)},
               {"record.fig", good.left(good.size() - 3)},
               {"negative.fig", negative},
               {"toomany.fig", tooMany}};
  addLine(500, 500, 1500, 500);
  addLine(500, 900, 1500, 900);
  window->setWindowTitle("before.fig");
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(writeFileSafely(path(f.name), f.bytes).ok());
    asked.clear();
    // The two drawn lines make the figure modified, so opening asks to discard it first; MsgOK
    // answers that question and the error message after it.
    answer = MsgOK;  // the discard question, then the message
    open(f.name);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(asked.back().text.contains(f.name)) << asked.back().text.toStdString();
    EXPECT_EQ(model.LineCount, 2);
    EXPECT_TRUE(controls().LinNormal.exists(2));
    // Lines are numbered from 1, so Lines[2] with Y1 900 is the second added line, still in place.
    EXPECT_EQ(model.Lines[2].Y1, 900);
    EXPECT_EQ(window->windowTitle(), "before.fig");
    ASSERT_NE(fileDialog(), nullptr);  // still open for another try
    // The failed open leaves its dialog up; closing it lets the next case start from a fresh
    // dialog.
    fileDialog()->close();
  }
}

TEST_F(FigureFilesTest, RoundTripThroughTheWindowKeepsTheFileImage) {
  FigureModel m = storedFigure("表の中");
  // The text and vector records fill every field, including the non-empty arrays, so the byte
  // comparison below covers those fields as well.
  m.Texts.push_back(TextRec{300, 300, 400, 200, "spare", 7, "ラベル"});
  m.TextCount = 1;
  m.Vectors.push_back(LineRec{100, 100, 400, 400, {1, 2, 3, 4, 5, 6, 7, 8}, 1, -1, 300, {9}});
  m.VectorCount = 1;
  store(m, "original.fig", 9000, 6000);
  open("original.fig");
  window->mnuAltSave_Click();
  confirm("copy.fig");
  EXPECT_FALSE(model.Modified);
  EXPECT_EQ(window->windowTitle(), "copy.fig");  // the caption names the file saved to
  // The copy must match byte for byte, so every field that is read is written back unchanged.
  EXPECT_EQ(readAll(path("copy.fig")), readAll(path("original.fig")));
}

TEST_F(FigureFilesTest, FailedSaveSaysSoAndKeepsModified) {
  addLine(500, 500, 1500, 500);
  // The folder the dialog shows goes away before OK.
  ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
  // The save dialog starts in this subfolder; it is removed after the dialog opens, so writing to
  // it fails.
  model.WorkDir = QDir::toNativeSeparators(path("gone")).toStdString();
  window->mnuSave_Click();
  ASSERT_TRUE(QDir(path("gone")).removeRecursively());
  asked.clear();
  confirm("lost.fig");
  ASSERT_FALSE(asked.empty());
  EXPECT_TRUE(asked.back().text.contains("lost.fig")) << asked.back().text.toStdString();
  // A failed save leaves Modified set, so the figure still counts as unsaved.
  EXPECT_TRUE(model.Modified);
  EXPECT_FALSE(QFile::exists(path("gone/lost.fig")));
}

TEST_F(FigureFilesTest, CharactersWithoutShiftJisFormAreAskedAbout) {
  addLine(500, 500, 1500, 500);
  // U+1F600 has no Shift_JIS form, so saving must ask about it and name its code point and the
  // field, the caption.
  model.Caption = "a😀b";
  window->mnuSave_Click();
  answer = MsgCancel;
  asked.clear();
  confirm("odd.fig");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.contains("U+1F600")) << asked[0].text.toStdString();
  EXPECT_TRUE(asked[0].text.contains("キャプション"));
  EXPECT_FALSE(QFile::exists(path("odd.fig")));
  EXPECT_TRUE(model.Modified);

  answer = MsgOK;
  // Cancelling the question leaves the dialog open; pressing its OK again asks again, and MsgOK
  // now lets the save go on with the character written as '?'.
  fileDialog()->cmdAllRight_Click();
  EXPECT_FALSE(model.Modified);
  Result<LoadedFigure> saved = readFigureFile(path("odd.fig"));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().header.Caption, "a?b");
}

TEST_F(FigureFilesTest, ConvertShowsTheSourceAndSavesExactlyTexLines) {
  for (int i = 0; i < 3; ++i) addLine(500, 500.0f + 400 * i, 2500, 500.0f + 400 * i);
  model.CurrentFileName = "typed.tex";  // a name typed in another dialog is not proposed
  window->mnuTex_Click();
  frmStyle* style = window->findChild<frmStyle*>();
  ASSERT_NE(style, nullptr);
  EXPECT_TRUE(style->OptClassLatex2e->isChecked());
  // The figure's three lines give 3 + 2 + 7 + 3 + 1 + 1 = 17 TeX lines, 3 of them the lines.
  style->cmdConvert_Click();
  frmTex* tex = findTexWindow(model);
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(model.TexLineCount(), 3 + 2 + 7 + 3 + 1 + 1);
  // Text edited in the window is not what is saved: the file must equal texFileImage of
  // model.TexLines.
  tex->txtTex->setPlainText("edited, not saved");
  tex->mnuSave_Click();
  ASSERT_NE(fileDialog(), nullptr);
  EXPECT_EQ(fileDialog()->txtFname->text(), "Temp.tex");  // the figure's own name
  confirm("fig1.tex");
  EXPECT_TRUE(model.Modified);  // the figure itself is still unsaved
  EXPECT_EQ(readAll(path("fig1.tex")), texFileImage(model.TexLines).bytes);
  EXPECT_TRUE(readAll(path("fig1.tex")).endsWith("\\end{document}\r\n"));
}

// openFile must leave the same state as Open: title, name without extension, enabled Save, and a
// Save As dialog proposing that name in the file's folder.
TEST_F(FigureFilesTest, CommandLineOpensAFigureAsOpenWould) {
  store(storedFigure(""), "cli.fig");
  ASSERT_TRUE(window->openFile(path("cli.fig")));
  EXPECT_EQ(window->windowTitle(), "cli.fig");
  EXPECT_EQ(model.CurrentFileName, "cli");
  EXPECT_TRUE(window->mnuSave->isEnabled());
  EXPECT_EQ(model.LineCount, 1);
  // Save As proposes the figure's own name, where it came from.
  window->mnuAltSave_Click();
  ASSERT_NE(fileDialog(), nullptr);
  EXPECT_EQ(fileDialog()->txtFname->text(), "cli.fig");
  EXPECT_EQ(QDir(fileDialog()->flsFlist->Path()), QDir(folder.path()));
}

// A file that cannot be read gives exactly one message naming it. openFile returns false, the
// editor stays empty with Save disabled, and no file is created.
TEST_F(FigureFilesTest, CommandLineFileThatCannotBeReadLeavesAnEmptyEditor) {
  asked.clear();
  EXPECT_FALSE(window->openFile(path("missing.fig")));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.contains("missing.fig"));
  EXPECT_EQ(model.elementCount(), 0);
  EXPECT_FALSE(window->mnuSave->isEnabled());
  EXPECT_FALSE(QFile::exists(path("missing.fig")));
}

TEST_F(FigureFilesTest, FolderChosenInTheDialogIsShownAtTheNextStart) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("drawings"));
  window->mnuOpen_Click();
  ASSERT_NE(fileDialog(), nullptr);
  // Setting the folder list's path changes the remembered folder even though the dialog is
  // cancelled.
  fileDialog()->dirDlist->setPath(path("drawings"));
  fileDialog()->cmdCancel_Click();  // remembered even so

  FigureModel next;
  // A new window built on a fresh model and the same workDirPlaces must start in the remembered
  // folder.
  frmMain restarted(next, window->workDirPlaces);
  EXPECT_EQ(QDir(QString::fromStdString(next.WorkDir)), QDir(path("drawings")));
}

TEST_F(FigureFilesTest, AStoredWindowSizeIsHeldToTheScreen) {
  const double start = StartWindowWidth;
  // The screen's available pixels times twips per pixel give the widest window, in twips, that
  // fits.
  const QSizeF room =
      QSizeF(window->screen()->availableGeometry().size()) * window->surface->twipsPerPixelX();
  const struct {
    float stored;
    double expected;
  } cases[] = {{1e9f, room.width()}, {std::numeric_limits<float>::quiet_NaN(), start}, {0, start},
               {-5, start},          {std::numeric_limits<float>::infinity(), start},  {10, 3000},
               {6000, 6000}};
  for (const auto& c : cases) {
    store(storedFigure(""), "sized.fig", c.stored, 5000);
    ASSERT_TRUE(window->LoadFigure(path("sized.fig"))) << c.stored;
    EXPECT_NEAR(window->Width(), c.expected, 15) << c.stored;
    EXPECT_EQ(model.LineCount, 1);
    // Each case starts from the start width, so one case's result cannot pass for the next one's.
    window->setWidth(start);
  }
}

TEST_F(FigureFilesTest, NewOpenAndCloseCloseAFileDialogLeftOpen) {
  store(storedFigure("A"), "rt.fig");
  const QByteArray before = readAll(path("rt.fig"));
  // Each of New, Open and Close must hide a Save As dialog still left open, and none of them may
  // write over the file.
  const std::function<void()> commands[] = {[&] { window->mnuNew_Click(); },
                                            [&] { window->mnuOpen_Click(); },
                                            [&] { window->mnuClose_Click(); }};
  for (const auto& command : commands) {
    open("rt.fig");
    window->mnuAltSave_Click();
    // Declining the overwrite question leaves the Save As dialog open, which is the state each
    // command must clean up.
    answer = MsgCancel;  // not over the file, for now
    confirm("rt.fig");
    answer = MsgOK;
    frmFIO* left = fileDialog();
    ASSERT_NE(left, nullptr);
    command();
    EXPECT_FALSE(left->isVisible());
    // After mnuOpen_Click a new file dialog is up; cancelling it keeps the next round's open free
    // of it.
    if (frmFIO* now = fileDialog()) now->cmdCancel_Click();  // Open's own dialog
    EXPECT_EQ(readAll(path("rt.fig")), before);
  }
}

TEST_F(FigureFilesTest, NoSaveCutsAString) {
  FigureModel m = storedFigure("");
  m.Caption = std::string(40000, 'c');
  store(m, "long.fig");
  open("long.fig");
  ASSERT_EQ(model.Caption.size(), 40000u);
  window->mnuTex_Click();
  frmStyle* style = window->findChild<frmStyle*>();
  ASSERT_NE(style, nullptr);
  style->cmdCancel_Click();
  // The style dialog is cancelled, and the 40,000-character caption must come through unshortened.
  EXPECT_EQ(model.Caption.size(), 40000u);  // the caption box takes it whole

  // 70,000 bytes do not fit a field: the save says which text and writes nothing.
  model.Boxes[1].Text = std::string(35000, 'x') + std::string(35000 / 3 * 3, 'y');
  // 35000 / 3 * 3 is 34,998 by integer division, so the box text is 69,998 bytes, too long for one
  // field.
  for (int i = 0; i < 12000; ++i) model.Boxes[1].Comment += "図";
  const QByteArray before = readAll(path("long.fig"));
  asked.clear();
  // The save fails as a whole: exactly one message, naming box 1's text and not its comment, and
  // the file unchanged.
  EXPECT_FALSE(window->SaveFigure(path("long.fig")));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.indexOf(QStringLiteral("ボックス 1 のテキスト")), -1);
  EXPECT_EQ(asked[0].text.indexOf(QStringLiteral("コメント")), -1);  // 24,000 bytes fit
  EXPECT_EQ(readAll(path("long.fig")), before);
}

TEST_F(FigureFilesTest, NoHourglassWhileAMessageIsOnScreen) {
  QFile broken(path("broken.fig"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // Two bytes are too short for a figure file, so opening it brings up an error message.
  broken.write("\x01\x00", 2);
  broken.close();
  bool hourglass = true;
  // The answerer records whether a busy cursor is set while the message is shown.
  setMsgAnswerer([&](const MsgRequest&) {
    hourglass = QGuiApplication::overrideCursor() != nullptr;
    return MsgOK;
  });
  open("broken.fig");
  EXPECT_FALSE(hourglass);
}

TEST_F(FigureFilesTest, PrintProposesTheFiguresNameForThePdf) {
  // Either form of the current name, with or without .fig, must lead to the same fig1.pdf.
  model.CurrentFileName = "fig1.fig";  // as a save leaves it
  EXPECT_TRUE(window->pdfProposal().endsWith(QStringLiteral("/fig1.pdf")));
  model.CurrentFileName = "fig1";  // as an open leaves it
  EXPECT_TRUE(window->pdfProposal().endsWith(QStringLiteral("/fig1.pdf")));
}

TEST_F(FigureFilesTest, OpeningOverALargerFigureLeavesNothingOfIt) {
  for (int i = 1; i <= 3; ++i) addLine(500, 500.0f * i, 2500, 500.0f * i);
  window->toolPalette()->picTool_Click(0);
  // With tool 0 chosen, a press at (1500, 1500) lands on the third line, which runs along y =
  // 1500.
  window->Form_MouseDown(MouseButton::Left, 0, 1500, 1500);  // line 3 picked
  ASSERT_EQ(model.SelectedIndex, 3);
  ASSERT_TRUE(window->mnuCut->isEnabled());
  store(storedFigure(""), "small.fig");
  // Clearing Modified keeps LoadFigure from asking to discard the three lines.
  model.Modified = false;
  ASSERT_TRUE(window->LoadFigure(path("small.fig")));
  EXPECT_EQ(model.LineCount, 1);
  // Controls, selection marks, the Cut item and the selection left from the larger figure must all
  // be gone once the one-line figure is loaded.
  EXPECT_FALSE(controls().LinNormal.exists(2));
  EXPECT_FALSE(controls().LinNormal.exists(3));
  EXPECT_FALSE(controls().picSelect(2).Visible());
  EXPECT_FALSE(window->mnuCut->isEnabled());
  EXPECT_EQ(model.SelectedKind, Kind::None);

  // Nothing to ask about a figure Shift_JIS holds whole.
  asked.clear();
  EXPECT_TRUE(window->SaveFigure(path("small.fig")));
  EXPECT_TRUE(asked.empty());
}
