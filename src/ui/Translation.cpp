// Loading the program's English translation from its resources, or Qt's Japanese translation
// from where Qt keeps its translations.
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Language.h"

namespace zuviver {

// The translator is parented to app. Qt looks for a qtbase file for the Japanese locale in its
// translations directory, and a translator that does not load is deleted.
bool installJapaneseTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

// The first English or Japanese entry, in the user's order, decides: fr-FR, en-US, ja gives true;
// fr-FR, ja, en gives false.
bool wantsEnglish(const QLocale& locale) {
  if (locale.language() == QLocale::C) return false;
  for (const QString& name : locale.uiLanguages()) {
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::English) return true;
    if (language == QLocale::Japanese) return false;
  }
  return false;
}

// Whether Qt's Japanese file is found does not change the result. An English file that fails to
// load or install returns false before setEnglishMessages(true) is reached.
bool installProgramTranslation(QCoreApplication& app, const QLocale& locale) {
  if (!wantsEnglish(locale)) {
    setEnglishMessages(false);
    installJapaneseTranslation(app);
    return false;
  }
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral(":/i18n/zuviver_en.qm"))) {
    delete translator;
    return false;
  }
  if (!QCoreApplication::installTranslator(translator)) return false;
  // The messages built without Qt follow.
  setEnglishMessages(true);
  return true;
}

}  // namespace zuviver
