// Writes the program's icon as PNG files for the desktop's icon theme:
//   zuviver-icons FOLDER NAME SIZE...
// puts FOLDER/SIZExSIZE/apps/NAME.png for each size, the layout of the hicolor theme.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "ProgramIcon.h"

int main(int argc, char* argv[]) {
  // Painting needs Qt's GUI layer, never a display: this runs while the program is built, where
  // Qt's notes on the environment (no runtime folder) are noise.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "zuviver-icons: %s\n", qPrintable(message));
    }
  });
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 4) {
    std::fputs("usage: zuviver-icons FOLDER NAME SIZE...\n", stderr);
    return 2;
  }
  const QDir theme(args.at(1));
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool number = false;
    const int size = args.at(i).toInt(&number);
    if (!number || size < 1 || size > 1024) {
      std::fprintf(stderr, "zuviver-icons: not a size: %s\n", qPrintable(args.at(i)));
      return 2;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString file = theme.filePath(folder + '/' + args.at(2) + ".png");
    if (!theme.mkpath(folder) || !zuviver::programIconPixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "zuviver-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
