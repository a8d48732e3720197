// Qt's own texts (message box buttons, standard dialogs) in Japanese, like the rest of the program.
#pragma once

class QCoreApplication;

namespace zuviver {

// Installs Qt's Japanese translation on app; false, changing nothing, where it is not installed.
bool installJapaneseTranslation(QCoreApplication& app);

}  // namespace zuviver
