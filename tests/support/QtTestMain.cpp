// Test main for code that needs Qt's GUI: starts an offscreen application with the label font.
#include <gtest/gtest.h>

#include <QApplication>

#include "LabelFont.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zuviver::registerLabelFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
