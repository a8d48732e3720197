// A started main window with a tool picked on the palette and the canvas driven in twips, as
// the window system would drive it.
#pragma once

#include "FormSurface.h"
#include "MainWindowFixture.h"
#include "frmTool.h"

namespace zuviver {

// Palette buttons.
namespace Tool {
inline constexpr int Select = 0, Line = 1, Vector = 2, Circle = 3, Disc = 4, Text = 5, Box = 6;
}

class DrawingTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    model.GridSnap = 0;
  }

  void pick(int button) { window->toolPalette()->picTool_Click(button); }

  void press(double x, double y, int16_t button = MouseButton::Left) {
    window->Form_MouseDown(button, 0, x, y);
  }
  void moveTo(double x, double y, int16_t buttons = MouseButton::Left) {
    window->Form_MouseMove(buttons, 0, x, y);
  }
  void release(double x, double y, int16_t button = MouseButton::Left) {
    window->Form_MouseUp(button, 0, x, y);
  }
  void drag(double x0, double y0, double x1, double y1) {
    press(x0, y0);
    moveTo(x1, y1);
    release(x1, y1);
  }
  void click(double x, double y, int16_t button = MouseButton::Left) {
    press(x, y, button);
    release(x, y, button);
  }

  // Elements of the figure as committing or loading them leaves them.
  void addVector(float x1, float y1, float x2, float y2) {
    model.Vectors.push_back(LineRec{x1, y1, x2, y2});
    ShowVector(model, controls(), ++model.VectorCount);
  }
  void addCircle(float x, float y, float radius, int16_t kind) {
    model.Circles.push_back(CircleRec{x, y, radius, kind});
    ShowCircle(model, controls(), ++model.CircleCount);
  }
  void addText(float x, float y, const std::string& text) {
    model.Texts.push_back(TextRec{x, y, 0, 0, "", 0, text});
    ShowText(model, controls(), ++model.TextCount);
  }
  void addBox(float x, float y, float width, float height, const std::string& text = "") {
    if (model.Boxes.empty()) model.Boxes.emplace_back();
    ++model.BoxCount;
    model.Boxes.push_back(
        BoxRec{x, y, width, height, text, "Box-" + std::to_string(model.BoxCount), 0, 1});
    ShowBox(model, controls(), model.BoxCount);
  }

  // The centre of handle i.
  QPointF handleAt(int i) {
    const PictureBoxControl& h = controls().picSelect(i);
    return {h.Left() + 40, h.Top() + 40};
  }
  bool handleShown(int i) {
    return controls().picSelect(i).Visible() && controls().picSelect(i).Enabled();
  }

  // Drags handle i to (x, y) on the bare canvas, through the surface as the mouse would.
  void dragHandle(int i, double x, double y) {
    const QPointF from = handleAt(i);
    window->surface->pointerPress(from.x(), from.y(), MouseButton::Left);
    window->surface->pointerMove(x, y, MouseButton::Left);
    window->surface->pointerRelease(x, y, MouseButton::Left);
  }
};

}  // namespace zuviver
