// zuviver-tex speaks English where the locale asks for it, as the editor does, and Japanese
// everywhere else.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Locale {
  const char* what;
  QStringList variables;  // NAME=value; LANGUAGE, LC_ALL, LC_MESSAGES and LANG are unset first
  bool english;
};

QByteArray messageUnder(const Locale& locale, const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    env.remove(QString::fromLatin1(name));
  for (const QString& v : locale.variables) env.insert(v.section('=', 0, 0), v.section('=', 1));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUVIVER_TEX_COMMAND), args);
  EXPECT_TRUE(p.waitForFinished(60000)) << locale.what;
  return p.readAllStandardError() + p.readAllStandardOutput();
}

TEST(TexCommandLanguage, MessagesFollowTheLocale) {
  const Locale locales[] = {
      {"no locale", {}, false},
      {"C", {"LANG=C"}, false},
      {"C.UTF-8", {"LANG=C.UTF-8"}, false},
      {"C, whatever LANGUAGE says", {"LANG=C", "LANGUAGE=en"}, false},
      // As Qt reads it, only the bare C locale passes over LANGUAGE.
      {"C.UTF-8 and LANGUAGE", {"LANG=C.UTF-8", "LANGUAGE=en"}, true},
      {"Japanese", {"LANG=ja_JP.UTF-8"}, false},
      {"German", {"LANG=de_DE.UTF-8"}, false},
      {"English", {"LANG=en_US.UTF-8"}, true},
      {"LC_ALL before LANG", {"LANG=ja_JP.UTF-8", "LC_ALL=en_GB.UTF-8"}, true},
      {"LANGUAGE before LANG", {"LANG=en_US.UTF-8", "LANGUAGE=ja"}, false},
      {"the first language spoken", {"LANG=de_DE.UTF-8", "LANGUAGE=de:en"}, true},
  };
  for (const Locale& locale : locales) {
    EXPECT_EQ(messageUnder(locale, {"--bogus"}),
              locale.english ? QByteArray("zuviver-tex: unknown option: --bogus\n")
                             : QByteArray("zuviver-tex: 知らないオプションです: --bogus\n"))
        << locale.what;
    EXPECT_TRUE(messageUnder(locale, {"--help"})
                    .startsWith(locale.english ? "Usage: zuviver-tex" : "使い方: zuviver-tex"))
        << locale.what;
  }
}

}  // namespace
