// The editor's entry point: one figure model for the whole run and the main window over it.
#include <QApplication>
#include <QLocale>
#include <QStringList>

#include "FigureModel.h"
#include "LabelFont.h"
#include "ProgramIcon.h"
#include "Translation.h"
#include "frmAbout.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(zuviver::ProgramTitle));
  QApplication::setApplicationVersion(QStringLiteral(ZUVIVER_VERSION));
  // The installed desktop entry's id: Wayland docks link the window to the entry (and its icon)
  // by it.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZUVIVER_APP_ID));
  QApplication::setWindowIcon(zuviver::programIcon());
  zuviver::registerLabelFont();
  // English for a user whose locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) asks for it, the
  // Japanese texts otherwise. Without Debian's translation package Qt's own buttons stay in
  // English; the program runs all the same.
  zuviver::installProgramTranslation(app, QLocale::system());

  zuviver::FigureModel model;
  zuviver::frmMain window(model);
  window.show();
  // A figure named on the command line (from a file manager or a terminal) opens as Open would.
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window.openFile(args.at(1));
  return app.exec();
}
