// A started main window over a fresh figure model, with message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ElementDisplay.h"
#include "FigureModel.h"
#include "MessageBox.h"
#include "frmFIO.h"
#include "frmMain.h"

namespace zuviver {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = setMsgAnswerer([this](const MsgRequest& request) {
      asked.push_back(request);
      return answer;
    });
    // Nothing a test before copied is there to paste.
    QGuiApplication::clipboard()->clear();
    // The remembered folder lives in a folder of the test's own.
    window = std::make_unique<frmMain>(
        model, WorkDirPlaces{places.filePath("program"), places.filePath("config")});
    window->show();
    QCoreApplication::processEvents();  // the palette comes up after the window
  }
  void TearDown() override {
    window.reset();
    setMsgAnswerer(previous_);
  }

  // Adds line n of the figure as drawing and committing it would leave it.
  void addLine(float x1, float y1, float x2, float y2) {
    ++model.LineCount;
    model.Lines.resize(model.LineCount + 1);
    model.Lines[model.LineCount] = LineRec{x1, y1, x2, y2};
    ShowLine(model, window->controls, model.LineCount);
    model.Modified = true;
    window->EnableFileMenus();
  }

  CanvasControls& controls() { return window->controls; }

  // The file dialog on screen, if any; a closed one may linger until the event loop deletes it.
  frmFIO* fileDialog() const {
    for (frmFIO* dialog : window->findChildren<frmFIO*>()) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  // Gives the open file dialog a name and presses its OK.
  void confirm(const QString& name) {
    frmFIO* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->txtFname->setText(name);
    dialog->cmdAllRight_Click();
  }

  QTemporaryDir places;
  FigureModel model;
  std::unique_ptr<frmMain> window;
  int answer = MsgOK;
  std::vector<MsgRequest> asked;

 private:
  MsgAnswerer previous_;
};

}  // namespace zuviver
