// The conversion dialog driven as the user drives it: opening, choosing, typing, converting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "ConversionFixture.h"
#include "TexSource.h"
#include "frmStyle.h"
#include "frmTex.h"

namespace zuviver {
namespace {

// clear() empties the field, and keyClicks then sends one key press per character, so whatever the
// dialog does on each edit runs as it would for a user.
void typeInto(QLineEdit* box, const QString& text) {
  box->clear();
  QTest::keyClicks(box, text);
}

// A QPointer turns null once its dialog is deleted, so a closed dialog reads as not open whether
// it was hidden or destroyed.
bool isOpen(const QPointer<frmStyle>& dialog) {
  return dialog && dialog->isVisible();
}

// Ends every line with one line feed, the last line included, which is the form the TeX window's
// text is compared against.
QString joinedWithLineBreaks(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + '\n';
  return text;
}

// The dialog shows LaTeX2e whatever class the figure holds and leaves that class untouched. The
// width box shows 128.042328042328 for a canvas start width of 7260.
TEST_F(ConversionTest, OpensWithLatex2eAndTheFigureSettings) {
  addThreeLines(model);
  model.setCanvasStartWidth(7260);
  model.Caption = "図1";
  model.DocumentClass = 2;  // not what the dialog shows

  frmStyle* dialog = openDialog();

  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("図の設定"));
  EXPECT_TRUE(dialog->OptClassLatex2e->isChecked());
  EXPECT_FALSE(dialog->OptClassLatex->isChecked());
  EXPECT_FALSE(dialog->OptClassNone->isChecked());
  ASSERT_EQ(dialog->cmbFigStyle->count(), 2);
  EXPECT_EQ(dialog->cmbFigStyle->itemText(0), QStringLiteral("Picture環境"));
  EXPECT_EQ(dialog->cmbFigStyle->itemText(1), QStringLiteral("Figure環境"));
  EXPECT_EQ(dialog->cmbFigStyle->currentText(), QStringLiteral("Picture環境"));
  EXPECT_EQ(dialog->txtFigWidth->text(), QStringLiteral("128.042328042328"));
  // Filling the box goes through the same rule as typing into it.
  EXPECT_EQ(model.FigureWidthMm, 128.042328042328);
  EXPECT_EQ(dialog->txtCaption->text(), QStringLiteral("図1"));
  EXPECT_EQ(model.Caption, "図1");
  EXPECT_EQ(model.DocumentClass, 2);
}

// Styles 0 and 1 select their items, and -1 leaves the combo's text empty. Cancelling leaves
// FigureStyle as it was in each case.
TEST_F(ConversionTest, StyleSelectsItsItem) {
  addThreeLines(model);
  const struct {
    int16_t style;
    const char* shown;
  } cases[] = {{0, "Picture環境"}, {1, "Figure環境"}, {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    model.FigureStyle = c.style;
    frmStyle* dialog = openDialog();
    EXPECT_EQ(dialog->cmbFigStyle->currentText(), QString::fromUtf8(c.shown));
    dialog->cmdCancel->click();
    EXPECT_EQ(model.FigureStyle, c.style);
  }
}

// A twip is 1/1440 inch, so at the asserted 96 dots per inch one pixel is 15 twips: 7695 by 4305
// twips gives a 513 by 287 pixel dialog.
TEST_F(ConversionTest, LaidOutInTwipsInTheSystemFont) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
  frmStyle* dialog = openDialog();
  const auto px = [](double twips) { return static_cast<int>(std::lround(twips / 15)); };

  EXPECT_EQ(dialog->size(), QSize(px(7695), px(4305)));
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);

  const struct {
    QWidget* control;
    QString caption;
    double left, top, width, height;
  } controls[] = {
      {dialog->Label1, "文書クラス", 240, 360, 1635, 330},
      {dialog->frmPreamble, "", 2040, 120, 5295, 1035},
      {dialog->OptClassLatex2e, "LaTex2e", 120, 120, 1335, 495},
      {dialog->OptClassLatex, "LaTex209", 1680, 120, 1455, 495},
      {dialog->OptClassNone, "なし", 3360, 120, 1455, 495},
      {dialog->OptClassUplatex, "upLaTeX", 120, 585, 1335, 435},
      {dialog->lblStyle, "スタイル", 210, 1200, 1275, 330},
      {dialog->cmbFigStyle, "", 2040, 1200, 2220, 390},
      {dialog->lblFWidth, "図の幅(mm)", 240, 1920, 1485, 330},
      {dialog->txtFigWidth, "", 2040, 1800, 960, 405},
      {dialog->lblComment, "キャプション", 240, 2520, 1590, 330},
      {dialog->txtCaption, "", 2040, 2400, 3480, 435},
      {dialog->lblEncoding, "文字コード", 240, 3060, 1590, 330},
      {dialog->cmbEncoding, "", 2040, 3000, 1800, 390},
      {dialog->chkTight, "余白を詰める", 4080, 3000, 3360, 390},
      {dialog->cmdConvert, "変換実行", 4440, 3600, 1425, 435},
      {dialog->cmdCancel, "取り消し", 6120, 3600, 1305, 435},
  };
  // Each control's rectangle, font and caption are checked. px rounds each value separately, so
  // the width field at 2040, 1800 twips sits at 136, 120 pixels.
  for (const auto& c : controls) {
    SCOPED_TRACE(c.caption.toStdString() + " " + c.control->metaObject()->className());
    EXPECT_EQ(c.control->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
    EXPECT_EQ(c.control->font().family(), QStringLiteral("System"));
    EXPECT_EQ(c.control->font().pointSizeF(), 13.5);
    if (auto* label = qobject_cast<QLabel*>(c.control)) {
      EXPECT_EQ(label->text(), c.caption);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(c.control)) {
      EXPECT_EQ(button->text(), c.caption);
    }
  }
  // Qt geometry is relative to the parent, so these two buttons' rectangles are measured from the
  // frame's corner, not the dialog's.
  EXPECT_EQ(dialog->OptClassNone->parentWidget(), dialog->frmPreamble);
  EXPECT_EQ(dialog->OptClassUplatex->parentWidget(), dialog->frmPreamble);
}

// A pointer to member picks each button. The figure gets class 1, 2, 0 or 3, and the fourth source
// line starts with that class's preamble, or with the unit length setting when no class is chosen.
TEST_F(ConversionTest, EachClassButtonGivesItsClassAndPreamble) {
  addThreeLines(model);
  const struct {
    QRadioButton* frmStyle::*button;
    int16_t documentClass;
    const char* preamble;  // the line after the caption comment
  } cases[] = {{&frmStyle::OptClassLatex2e, 1, "\\documentclass[a4paper]{jarticle}"},
               {&frmStyle::OptClassLatex, 2, "\\documentstyle[a4j]{jarticle}"},
               {&frmStyle::OptClassNone, 0, "\\setlength{\\unitlength}"},
               {&frmStyle::OptClassUplatex, 3, "\\documentclass[a4paper]{ujarticle}"}};
  for (const auto& c : cases) {
    // A fresh dialog is opened each round, since converting closes the previous one.
    QPointer<frmStyle> dialog = openDialog();
    (dialog->*c.button)->click();
    dialog->cmdConvert->click();
    EXPECT_EQ(model.DocumentClass, c.documentClass) << c.preamble;
    ASSERT_GT(model.TexLines.size(), 3u);
    // rfind from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(model.TexLines[3].rfind(c.preamble, 0), 0u) << model.TexLines[3];
  }
}

// Converting writes all four choices into the figure, closes the dialog without a message and
// shows the source in a TeX window.
TEST_F(ConversionTest, ConvertStoresTheChoicesAndShowsTheSource) {
  addThreeLines(model);
  model.DocumentClass = 1;
  QPointer<frmStyle> dialog = openDialog();

  dialog->OptClassNone->click();
  dialog->cmbFigStyle->setCurrentIndex(1);
  typeInto(dialog->txtFigWidth, "100");
  typeInto(dialog->txtCaption, "A");
  dialog->cmdConvert->click();

  EXPECT_EQ(model.DocumentClass, 0);
  EXPECT_EQ(model.FigureStyle, 1);
  EXPECT_EQ(model.FigureWidthMm, 100);
  EXPECT_EQ(model.Caption, "A");
  EXPECT_FALSE(isOpen(dialog));
  EXPECT_TRUE(messages.empty());

  frmTex* tex = findTexWindow(model);
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->isVisible());
  // The window outlives the dialog: it belongs to the main window.
  EXPECT_EQ(tex->parentWidget(), mainWindow.get());
  const QString text = tex->txtTex->toPlainText();
  // Figure style 1 wraps the picture in a figure environment, which comes after the caption set
  // between two bare % lines.
  EXPECT_TRUE(text.startsWith(QStringLiteral("%\n%   A\n%\n\\begin{figure}\n")))
      << text.toStdString();
  EXPECT_EQ(text, joinedWithLineBreaks(model.TexLines));
  // For these three lines the source has 17 lines, with the picture closing just before the
  // caption.
  EXPECT_EQ(model.TexLines.size(), 17u);
  EXPECT_EQ(model.TexLines[14], "\\end{picture}");
  EXPECT_EQ(model.TexLines[15], "\\caption{A}");
  EXPECT_EQ(fileDialogOpened, 0);
}

// Width and caption reach the figure as they are typed, while class and style are written only by
// a conversion. Cancelling therefore leaves class 2, style 0 and no source.
TEST_F(ConversionTest, CancelKeepsOnlyWhatWasTyped) {
  addThreeLines(model);
  model.DocumentClass = 2;
  QPointer<frmStyle> dialog = openDialog();

  dialog->OptClassNone->click();
  dialog->cmbFigStyle->setCurrentIndex(1);
  typeInto(dialog->txtFigWidth, "80");
  typeInto(dialog->txtCaption, "B");
  dialog->cmdCancel->click();

  EXPECT_FALSE(isOpen(dialog));
  EXPECT_EQ(model.FigureWidthMm, 80);
  EXPECT_EQ(model.Caption, "B");
  EXPECT_EQ(model.DocumentClass, 2);
  EXPECT_EQ(model.FigureStyle, 0);
  EXPECT_TRUE(model.TexLines.empty());
  EXPECT_EQ(findTexWindow(model), nullptr);
}

// Each edit rereads the leading number: an added unit suffix keeps 12.5, and an emptied field
// gives 0.
TEST_F(ConversionTest, WidthTakesEffectAsItIsTyped) {
  addThreeLines(model);
  frmStyle* dialog = openDialog();

  typeInto(dialog->txtFigWidth, "12.5");
  EXPECT_EQ(model.FigureWidthMm, 12.5);
  QTest::keyClicks(dialog->txtFigWidth, "mm");
  EXPECT_EQ(model.FigureWidthMm, 12.5);
  dialog->txtFigWidth->clear();
  EXPECT_EQ(model.FigureWidthMm, 0);
}

// The style combo takes free text. A name matching no item stores -1, and the source gets no
// figure environment.
TEST_F(ConversionTest, TypedStyleNamingNoItemConvertsABarePicture) {
  addThreeLines(model);
  model.FigureStyle = 1;
  frmStyle* dialog = openDialog();

  dialog->cmbFigStyle->lineEdit()->selectAll();
  QTest::keyClicks(dialog->cmbFigStyle->lineEdit(), "abc");
  dialog->cmdConvert->click();

  EXPECT_EQ(model.FigureStyle, -1);
  EXPECT_EQ(std::count(model.TexLines.begin(), model.TexLines.end(), "\\begin{figure}"), 0);
}

// Opening while a dialog is open returns that dialog with its choices. After cancel, with nothing
// saved, a new dialog starts on LaTeX2e.
TEST_F(ConversionTest, EveryOpeningIsFreshWithLatex2e) {
  addThreeLines(model);
  frmStyle* first = openDialog();
  first->OptClassNone->click();
  EXPECT_EQ(openDialog(), first);  // an open dialog is raised, not doubled
  EXPECT_TRUE(first->OptClassNone->isChecked());
  first->cmdCancel->click();

  frmStyle* second = openDialog();
  EXPECT_TRUE(second->OptClassLatex2e->isChecked());
}

// The second conversion puts its source into the TeX window already open, replacing the user's
// edit. The source has 18 lines, one more than for three lines.
TEST_F(ConversionTest, SecondConversionRefillsTheOpenTexWindow) {
  addThreeLines(model);
  openDialog()->cmdConvert->click();
  frmTex* tex = findTexWindow(model);
  ASSERT_NE(tex, nullptr);
  tex->txtTex->setPlainText(QStringLiteral("edited"));

  addLine(model, 500, 500, 4000, 500, 1, 0, 3500);
  QPointer<frmStyle> dialog = openDialog();
  typeInto(dialog->txtCaption, "second");
  dialog->cmdConvert->click();

  EXPECT_FALSE(isOpen(dialog));
  EXPECT_EQ(findTexWindow(model), tex);
  EXPECT_TRUE(tex->isVisible());
  EXPECT_EQ(tex->txtTex->toPlainText(), joinedWithLineBreaks(model.TexLines));
  EXPECT_EQ(model.TexLines[1], "%   second");
  EXPECT_EQ(model.TexLines.size(), 18u);
  int texWindows = 0;
  // Counts the visible TeX windows among all top-level widgets, so a second window would show up
  // here.
  for (QWidget* window : QApplication::topLevelWidgets())
    texWindows += qobject_cast<frmTex*>(window) && window->isVisible();
  EXPECT_EQ(texWindows, 1);
}

// A single vertical line has no width, so MakeTexSource refuses it. The dialog shows that refusal
// as a message and stays open, with the figure unchanged.
TEST_F(ConversionTest, FigureWithoutWidthGetsAMessageInsteadOfAConversion) {
  addLine(model, 500, 1000, 500, 2000, 0, 1, 1000);
  model.TexLines = {"old"};
  const FigureModel before = model;
  QPointer<frmStyle> dialog = openDialog();

  dialog->cmdConvert->click();

  // Converting a copy of the figure as it was yields the exact text the message must show.
  FigureModel probe = before;
  const Status refused = MakeTexSource(probe, measure);
  ASSERT_FALSE(refused.ok());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromStdString(refused.error()));
  EXPECT_TRUE(isOpen(dialog));
  EXPECT_EQ(model.TexLines, before.TexLines);
  EXPECT_EQ(model.Lines, before.Lines);
  EXPECT_EQ(model.LineCount, 1);
  EXPECT_EQ(findTexWindow(model), nullptr);
}

// With LineCount set to 0 while the dialog is open, Convert shows nothing, stores no style and
// keeps the old source.
TEST_F(ConversionTest, ConvertDoesNothingOnceTheFigureIsEmpty) {
  addThreeLines(model);
  model.TexLines = {"old"};
  QPointer<frmStyle> dialog = openDialog();
  dialog->cmbFigStyle->setCurrentIndex(1);
  model.LineCount = 0;  // cut while the dialog was open

  dialog->cmdConvert->click();

  EXPECT_TRUE(isOpen(dialog));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(model.TexLines, std::vector<std::string>{"old"});
  EXPECT_EQ(model.FigureStyle, 0);
  EXPECT_EQ(findTexWindow(model), nullptr);
}

}  // namespace
}  // namespace zuviver

namespace zuviver {
namespace {

// Only widths above 0 and up to 10000 pass: 10000.5 and 1e9 are refused, as are 0, negatives,
// empty and unreadable text. 80mm is read as 80 and passes.
TEST_F(ConversionTest, WidthThatMakesNoPictureIsRefusedAndTheDialogStaysOpen) {
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {{"abc", false}, {"0", false},    {"-5", false},   {"", false},   {"10000.5", false},
               {"1e9", false}, {"0.001", true}, {"10000", true}, {"80mm", true}};
  for (const auto& c : cases) {
    // Each case starts from a fresh figure, since an accepted width changes the figure and its
    // source.
    FigureModel fresh;
    model = fresh;
    addThreeLines(model);
    model.TexLines = {"old"};
    messages.clear();
    QPointer<frmStyle> dialog = openDialog();
    typeInto(dialog->txtFigWidth, QString::fromUtf8(c.typed));
    dialog->cmdConvert->click();
    if (c.taken) {
      EXPECT_TRUE(messages.empty()) << c.typed;
      EXPECT_FALSE(isOpen(dialog)) << c.typed;
      EXPECT_NE(model.TexLines, std::vector<std::string>{"old"}) << c.typed;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.typed;
      EXPECT_TRUE(messages[0].contains(QStringLiteral("図の幅"))) << c.typed;
      EXPECT_TRUE(isOpen(dialog)) << c.typed;
      // A refusal leaves the typed text in the box as it was.
      EXPECT_EQ(dialog->txtFigWidth->text(), QString::fromUtf8(c.typed));
      EXPECT_EQ(model.TexLines, std::vector<std::string>{"old"}) << c.typed;
      EXPECT_EQ(findTexWindow(model), nullptr) << c.typed;
      dialog->cmdCancel->click();
    }
    // An accepted case leaves a TeX window open; closing it keeps the next case's check for no
    // window meaningful.
    if (frmTex* tex = findTexWindow(model)) tex->close();
  }
}

}  // namespace
}  // namespace zuviver

namespace zuviver {
namespace {

// upLaTeX reads UTF-8 alone; the encoding and upLaTeX are remembered by the program, across
// runs, and not by the figure.
TEST_F(ConversionTest, UplatexIsUtf8AndRememberedWithTheEncoding) {
  addThreeLines(model);
  QPointer<frmStyle> dialog = openDialog();
  EXPECT_EQ(dialog->cmbEncoding->currentText(), QStringLiteral("Shift_JIS"));
  // Choosing upLaTeX replaces the default Shift_JIS with UTF-8 and disables the combo. Converting
  // then writes the settings file.
  dialog->OptClassUplatex->click();
  EXPECT_EQ(dialog->cmbEncoding->currentText(), QStringLiteral("UTF-8"));
  EXPECT_FALSE(dialog->cmbEncoding->isEnabled());
  dialog->cmdConvert->click();
  EXPECT_EQ(model.DocumentClass, 3);
  EXPECT_TRUE(texInUtf8(model));
  EXPECT_EQ(model.TexLines[3], "\\documentclass[a4paper]{ujarticle}");
  EXPECT_TRUE(QFile::exists(conversionSettingsPath()));

  dialog = openDialog();
  EXPECT_TRUE(dialog->OptClassUplatex->isChecked());
  EXPECT_FALSE(dialog->cmbEncoding->isEnabled());
  dialog->OptClassLatex2e->click();  // the encoding chosen before upLaTeX comes back
  EXPECT_EQ(dialog->cmbEncoding->currentText(), QStringLiteral("Shift_JIS"));
  EXPECT_TRUE(dialog->cmbEncoding->isEnabled());
  // Index 1 is UTF-8 here, so LaTeX2e source is also written in UTF-8, and that choice is saved.
  dialog->cmbEncoding->setCurrentIndex(1);
  dialog->cmdConvert->click();
  EXPECT_EQ(model.DocumentClass, 1);
  EXPECT_TRUE(texInUtf8(model));
  EXPECT_EQ(loadConversionChoices(), (ConversionChoices{true, false, false}));

  // Cancel keeps what the last conversion chose.
  dialog = openDialog();
  EXPECT_TRUE(dialog->OptClassLatex2e->isChecked());
  EXPECT_EQ(dialog->cmbEncoding->currentText(), QStringLiteral("UTF-8"));
  // Another encoding chosen and then cancelled is not saved, so the saved choices still match the
  // last conversion.
  dialog->cmbEncoding->setCurrentIndex(0);
  dialog->cmdCancel->click();
  EXPECT_EQ(loadConversionChoices(), (ConversionChoices{true, false, false}));
}

}  // namespace
}  // namespace zuviver

namespace zuviver {
namespace {

// Ticked, the picture is sized to the lines' extent: 2000 by 1000 from offset (1000,0). Unticked,
// it is one unit larger each way and starts one unit further left.
TEST_F(ConversionTest, TightExtentIsRememberedWithTheEncoding) {
  addThreeLines(model);  // from (1000, 1000) to (3000, 2000)
  QPointer<frmStyle> dialog = openDialog();
  EXPECT_FALSE(dialog->chkTight->isChecked());
  dialog->chkTight->click();
  dialog->cmdConvert->click();
  EXPECT_TRUE(model.TexTight);
  EXPECT_EQ(model.TexLines[6], "\\begin{picture}(2000,1000)(1000,0)");
  EXPECT_EQ(loadConversionChoices(), (ConversionChoices{false, false, true}));

  // The ticked box is remembered for the next opening.
  dialog = openDialog();
  EXPECT_TRUE(dialog->chkTight->isChecked());
  dialog->chkTight->click();
  dialog->cmdConvert->click();
  EXPECT_FALSE(model.TexTight);
  EXPECT_EQ(model.TexLines[6], "\\begin{picture}(2001,1001)(999,0)");
}

}  // namespace
}  // namespace zuviver
