// The conversion settings belong to the figure: a change is an edit, undone like any other; and
// the conversion's windows never outlive the figure they were opened for.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "FigureFile.h"
#include "MainWindowFixture.h"
#include "SafeFile.h"
#include "frmStyle.h"
#include "frmTex.h"

using namespace zuviver;

namespace {

class ConversionSettingsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    addLine(500, 500, 2500, 500);
    model.Modified = false;
  }
  frmStyle* settings() {
    window->mnuTex_Click();
    return findStyleDialog(model);
  }
};

struct SettingCase {
  const char* name;
  std::function<void(frmStyle&)> change;
  std::function<bool(const FigureSettings&)> changed;
};

TEST_F(ConversionSettingsTest, EachSettingIsAnEditUndoneAsOneStep) {
  const SettingCase cases[] = {
      {"width",
       [](frmStyle& d) {
         for (const char* typed : {"1", "12", "120"}) d.txtFigWidth->setText(typed);
       },
       [](const FigureSettings& s) { return s.FigureWidthMm == 120; }},
      {"caption",
       [](frmStyle& d) {
         for (const char* typed : {"図", "図1"}) d.txtCaption->setText(QString::fromUtf8(typed));
       },
       [](const FigureSettings& s) { return s.Caption == "図1"; }},
      {"style",
       [](frmStyle& d) {
         d.cmbFigStyle->setCurrentIndex(1);
         d.cmdConvert_Click();
       },
       [](const FigureSettings& s) { return s.FigureStyle == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmStyle* dialog = settings();
    ASSERT_NE(dialog, nullptr);
    const FigureSettings shown = figureSettingsOf(model);  // as the dialog's digits give it
    c.change(*dialog);
    EXPECT_TRUE(c.changed(figureSettingsOf(model)));
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(window->mnuUndo->text(), QStringLiteral("元に戻す: 図の設定の変更"));
    window->mnuUndo_Click();
    EXPECT_EQ(figureSettingsOf(model), shown);
    EXPECT_FALSE(model.Modified);
    EXPECT_EQ(findStyleDialog(model), nullptr);  // it showed what is undone
    window->mnuRedo_Click();
    EXPECT_TRUE(c.changed(figureSettingsOf(model)));
    window->mnuUndo_Click();
    EXPECT_FALSE(window->mnuUndo->isEnabled());  // the typing was one step
    if (frmTex* tex = findTexWindow(model)) tex->close();
  }
}

TEST_F(ConversionSettingsTest, TypingBackToWhatItWasIsNoEdit) {
  frmStyle* dialog = settings();
  ASSERT_NE(dialog, nullptr);
  const QString width = dialog->txtFigWidth->text();
  dialog->txtFigWidth->setText(width + "5");
  ASSERT_TRUE(model.Modified);
  dialog->txtFigWidth->setText(width);
  EXPECT_FALSE(model.Modified);
  EXPECT_FALSE(window->mnuUndo->isEnabled());
  // Opening the dialog and converting unchanged is none either.
  dialog->cmdConvert_Click();
  EXPECT_FALSE(model.Modified);
}

TEST_F(ConversionSettingsTest, TheTexWindowGoesWithItsFigure) {
  QTemporaryDir folder;
  const QString stored = folder.filePath("stored.fig");
  ASSERT_TRUE(writeFileSafely(stored, encodeFigure(model, 9000, 6000).bytes));
  // Shows the TeX window and the settings dialog again for the figure on the canvas.
  const auto convertAndReopen = [&] {
    if (model.elementCount() == 0) addLine(500, 500, 2500, 500);
    model.Modified = false;
    frmStyle* dialog = settings();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdConvert_Click();
    ASSERT_NE(findTexWindow(model), nullptr);
    EXPECT_TRUE(findTexWindow(model)->txtTex->isReadOnly());
    ASSERT_NE(settings(), nullptr);
  };
  const std::function<void()> commands[] = {[&] { window->mnuNew_Click(); },
                                            [&] { window->mnuClose_Click(); },
                                            [&] { ASSERT_TRUE(window->LoadFigure(stored)); }};
  for (const auto& command : commands) {
    convertAndReopen();
    command();
    EXPECT_EQ(findTexWindow(model), nullptr);
    EXPECT_EQ(findStyleDialog(model), nullptr);
  }
  // A file that cannot be read leaves the figure, and its windows, as they were.
  convertAndReopen();
  EXPECT_FALSE(window->LoadFigure(folder.filePath("missing.fig")));
  EXPECT_NE(findTexWindow(model), nullptr);
  EXPECT_NE(findStyleDialog(model), nullptr);
}

}  // namespace
