// The editor's entry point.
#include <QApplication>
#include <QMainWindow>

#include "LabelFont.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zuviver::registerLabelFont();
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Zuviver Uzevor adi VuViD"));
  window.show();
  return app.exec();
}
