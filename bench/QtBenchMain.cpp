// Benchmark main for code that needs Qt's GUI: an offscreen application with the label font.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LabelFont.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zuviver::registerLabelFont();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
