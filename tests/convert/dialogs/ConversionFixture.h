// A stand-in main window, a figure and a recorder for message boxes and the file dialog.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "ConversionChoices.h"
#include "ConversionDialog.h"
#include "FigureModel.h"
#include "LabelFont.h"
#include "MessageBox.h"

namespace zuviver {

inline void addLine(FigureModel& model, float x1, float y1, float x2, float y2, int16_t run,
                    int16_t rise, float length) {
  LineRec line;
  line.X1 = x1;
  line.Y1 = y1;
  line.X2 = x2;
  line.Y2 = y2;
  line.Run = run;
  line.Rise = rise;
  line.Length = length;
  model.Lines.push_back(line);
  ++model.LineCount;
}

inline void addThreeLines(FigureModel& model) {
  addLine(model, 1000, 2000, 3000, 2000, 1, 0, 2000);
  addLine(model, 1000, 2000, 1000, 1000, 0, 1, 1000);
  addLine(model, 1000, 2000, 2000, 1000, 1, 1, 1000);
}

class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The remembered choices go to a folder of the test's own, which starts empty: tests run side
    // by side in processes of their own.
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
    // As the main window starts every figure: as wide as the canvas.
    model.setCanvasStartWidth(7260);
    previousAnswerer_ = setMsgAnswerer([this](const MsgRequest& request) {
      messages.push_back(request.text);
      return MsgOK;
    });
  }

  void TearDown() override {
    mainWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMsgAnswerer(std::move(previousAnswerer_));
    if (previousConfigHome_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    }
  }

  frmStyle* openDialog() {
    return ShowConversionDialog(
        model, measure, [this] { ++fileDialogOpened; }, mainWindow.get());
  }

  FigureModel model;
  LabelTextMeasure measure;
  std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
  int fileDialogOpened = 0;
  std::vector<QString> messages;

 private:
  MsgAnswerer previousAnswerer_;
  QTemporaryDir configHome_;
  QByteArray previousConfigHome_;
};

}  // namespace zuviver
