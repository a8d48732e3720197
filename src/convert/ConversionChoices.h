// The conversion choices the program remembers across runs, in its settings rather than in the
// figure file: the output's encoding, whether upLaTeX was the class, and the tight extent.
#pragma once

#include <QString>

namespace zuviver {

struct ConversionChoices {
  bool utf8 = false;     // Shift_JIS otherwise
  bool uplatex = false;  // the class last chosen was upLaTeX; LaTeX2e shows otherwise
  bool tight = false;    // the picture's extent from the elements alone
  bool operator==(const ConversionChoices&) const = default;
};

// The settings file: zuviver.ini in the user's configuration folder for the program.
QString conversionSettingsPath();

// The choices last saved; the defaults when there are none or the file cannot be read.
ConversionChoices loadConversionChoices();
void saveConversionChoices(const ConversionChoices& choices);

}  // namespace zuviver
