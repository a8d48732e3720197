// The interface's language: English for a locale that asks for it, the Japanese texts otherwise.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>

#include "MainWindowFixture.h"
#include "Translation.h"

namespace zuviver {
namespace {

// One character in the range U+3000 to U+9FFF or U+FF00 to U+FFEF is enough to count as Japanese.
bool isJapanese(const QString& text) {
  static const QRegularExpression kana(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
  return text.contains(kana);
}

// Every text the user reads in the windows on screen: captions, menus, buttons, labels, list
// items and tips.
QStringList textsOnScreen() {
  QStringList texts;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Hidden top-level windows are skipped, so closed dialogs that linger do not count.
    if (!top->isVisible()) continue;
    texts << top->windowTitle();
    for (QAction* action : top->findChildren<QAction*>()) texts << action->text();
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
      texts << button->text() << button->toolTip() << button->accessibleName();
    for (QLabel* label : top->findChildren<QLabel*>()) texts << label->text();
    for (QComboBox* box : top->findChildren<QComboBox*>()) {
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
  }
  // Empty strings from unlabelled widgets are dropped, so they cannot fail either language check.
  texts.removeAll(QString());
  return texts;
}

TEST(InterfaceLanguage, EnglishOnlyWhereTheLocaleNamesEnglishFirst) {
  // Only the en_ locales get English; the C locale and German fall back to the Japanese texts.
  const std::pair<const char*, bool> cases[] = {
      {"en_US", true}, {"en_GB", true}, {"ja_JP", false}, {"C", false}, {"de_DE", false}};
  for (const auto& [name, english] : cases)
    EXPECT_EQ(wantsEnglish(QLocale(QString::fromLatin1(name))), english) << name;
}

class LanguageTest : public MainWindowTest {
 protected:
  // The base removes the window first; deleting the translators afterwards uninstalls them before
  // the next test.
  void TearDown() override {
    MainWindowTest::TearDown();
    // The program's translator and Qt's, whichever were installed: deleted, they are removed.
    qDeleteAll(qApp->findChildren<QTranslator*>());
  }

  // A main window started under locale, with the version, grid, file and figure settings dialogs
  // open.
  QStringList startUnder(const char* locale) {
    // The old window goes first and the old translators are deleted, so the new window builds its
    // texts under the newly installed translation alone.
    window.reset();
    qDeleteAll(qApp->findChildren<QTranslator*>());
    installProgramTranslation(*qApp, QLocale(QString::fromLatin1(locale)));
    window = std::make_unique<frmMain>(
        model, WorkDirPlaces{places.filePath("program"), places.filePath("config")});
    window->show();
    // Lets the palette come up after the window.
    QCoreApplication::processEvents();
    window->mnuHelpVersion_Click();
    window->mnuGridSet_Click();
    window->mnuOpen_Click();
    // A line is added before Convert, because Convert on an empty figure only shows a message
    // rather than the figure settings dialog.
    addLine(0, 0, 1000, 0);
    window->mnuTex_Click();
    QCoreApplication::processEvents();
    return textsOnScreen();
  }
};

TEST_F(LanguageTest, EnglishLocaleShowsEnglishMenusDialogsAndMessages) {
  const QStringList texts = startUnder("en_US");
  const QList<QAction*> menus = window->menuBar()->actions();
  // Five menus, as under Japanese; File carries no mnemonic and Edit does.
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("File"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Edit"));
  EXPECT_EQ(window->mnuNew->text(), QStringLiteral("&New"));
  EXPECT_EQ(window->mnuGabsorb->text(), QStringLiteral("Snap to Grid"));
  for (const char* caption : {"About", "Grid Settings", "Open or Save a File", "Figure Settings"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
  // No Japanese character anywhere on screen.
  for (const QString& text : texts) EXPECT_FALSE(isJapanese(text)) << text.toStdString();

  // Cancel keeps New from clearing the figure.
  answer = MsgCancel;
  model.Modified = true;
  window->mnuNew_Click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, QStringLiteral("Discard your changes?"));
  EXPECT_EQ(asked[0].title, QStringLiteral("Confirm"));
}

TEST_F(LanguageTest, OtherLocalesKeepTheJapaneseTexts) {
  for (const char* locale : {"ja_JP", "C", "de_DE"}) {
    // Each locale starts a fresh window with its own translation.
    const QStringList texts = startUnder(locale);
    EXPECT_EQ(window->menuBar()->actions().at(0)->text(), QStringLiteral("ファイル")) << locale;
    EXPECT_EQ(window->mnuNew->text(), QStringLiteral("新規(&N)")) << locale;
    // Nothing but Japanese, except names (the program's, its windows' captions, Qt's OK, TeX's
    // classes and the encodings) and the file dialog's folders.
    const QStringList names = {QStringLiteral("Zuviver"),
                               QStringLiteral("Zuviver Uzevor adi VuViD"),
                               QStringLiteral("Zerod Edodedo Rizud"),
                               QStringLiteral("OK"),
                               QStringLiteral("LaTex2e"),
                               QStringLiteral("LaTex209"),
                               QStringLiteral("upLaTeX"),
                               QStringLiteral("Shift_JIS"),
                               QStringLiteral("UTF-8")};
    // Texts starting with '/' are folder paths in the file dialog.
    for (const QString& text : texts) {
      EXPECT_TRUE(isJapanese(text) || names.contains(text) || text.startsWith(u'/'))
          << locale << ": " << text.toStdString();
    }

    // Cleared, because each locale's window asks the question again.
    asked.clear();
    answer = MsgCancel;
    model.Modified = true;
    window->mnuNew_Click();
    ASSERT_EQ(asked.size(), 1u) << locale;
    EXPECT_EQ(asked[0].text, QStringLiteral("編集内容を破棄していいですか？")) << locale;
  }
}

}  // namespace
}  // namespace zuviver
