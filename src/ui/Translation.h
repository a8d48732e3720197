// The interface's language: the program's own texts in Japanese or English, and Qt's own texts
// (message box buttons, standard dialogs) in Japanese to go with the Japanese ones.
#pragma once

class QCoreApplication;
class QLocale;

namespace zuviver {

// Installs Qt's Japanese translation on app; false, changing nothing, where it is not installed.
bool installJapaneseTranslation(QCoreApplication& app);

// Whether a user of locale wants the English interface: the first of its interface languages
// that the program speaks is English. Japanese, any language the program does not speak and the
// C locale (where, as with gettext, LANGUAGE counts for nothing) keep the Japanese texts.
bool wantsEnglish(const QLocale& locale);

// The program's texts are written in Japanese; this installs their English translation, built
// into the program, for a locale that wants English (see wantsEnglish) and Qt's own Japanese
// translation otherwise. Returns whether the interface is English.
bool installProgramTranslation(QCoreApplication& app, const QLocale& locale);

}  // namespace zuviver
