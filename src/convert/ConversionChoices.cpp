// Conversion choices kept in the program's settings.
#include "ConversionChoices.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zuviver {

namespace {

// Keys in the tex group of the INI file.
const char* const Utf8Key = "tex/utf8";
const char* const UplatexKey = "tex/uplatex";
const char* const TightKey = "tex/tight";

}  // namespace

// One INI file in the per-user configuration location.
QString conversionSettingsPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath(QStringLiteral("zuviver.ini"));
}

ConversionChoices loadConversionChoices() {
  const QSettings settings(conversionSettingsPath(), QSettings::IniFormat);
  ConversionChoices choices;
  // A missing key reads as false, so a first run has every choice off.
  choices.utf8 = settings.value(Utf8Key, false).toBool();
  choices.uplatex = settings.value(UplatexKey, false).toBool();
  choices.tight = settings.value(TightKey, false).toBool();
  return choices;
}

void saveConversionChoices(const ConversionChoices& choices) {
  // What is on disk is read first, so unchanged choices cause no write.
  if (choices == loadConversionChoices()) return;  // nothing to change on disk
  // QSettings writes the values out at the latest when it is destroyed at the end of this
  // function.
  QSettings settings(conversionSettingsPath(), QSettings::IniFormat);
  settings.setValue(Utf8Key, choices.utf8);
  settings.setValue(UplatexKey, choices.uplatex);
  settings.setValue(TightKey, choices.tight);
}

}  // namespace zuviver
