// A drawing tool's handling of the canvas's mouse events, and the three-state machine (idle,
// dragging, drawn) that the line, vector, circle and box tools share.
#pragma once

#include <cstdint>

#include "FigureModel.h"

namespace zuviver {

class frmMain;
struct CanvasControls;

// Where the pointer is: raw as the event gave it, and the working point (snapped to the grid
// when snapping is on). Twips on the canvas.
struct Pointer {
  double X, Y;
  double x, y;
  int16_t Shift = 0;  // ShiftKey codes held
};

class Gesture {
 public:
  explicit Gesture(frmMain& main);
  virtual ~Gesture() = default;
  Gesture(const Gesture&) = delete;
  Gesture& operator=(const Gesture&) = delete;

  virtual void press(int16_t button, const Pointer& p) = 0;
  // A move with the left button alone held.
  virtual void move(const Pointer& p) = 0;
  virtual void release(int16_t button, const Pointer& p) = 0;

 protected:
  // v held inside the canvas with margin m; on a canvas narrower than 2m the far bound wins.
  double clampX(double v, double m) const;
  double clampY(double v, double m) const;

  frmMain& main_;
  FigureModel& model_;
  CanvasControls& c_;
};

// Idle (1), dragging (2), drawn (3): the press starts, moves update, the release finishes and
// shows the handles, a further click commits; the right button steps back one state.
class ThreeStateGesture : public Gesture {
 public:
  void press(int16_t button, const Pointer& p) final;
  void move(const Pointer& p) final;
  void release(int16_t button, const Pointer& p) final;

 protected:
  // kind is the element kind drawn; state the model's state variable of the tool.
  ThreeStateGesture(frmMain& main, int16_t kind, int16_t FigureModel::*state);

  virtual void start(double x, double y) = 0;
  virtual void update(double x, double y) = 0;
  // Fits or sizes the drawing and shows its handles.
  virtual void finish() = 0;
  // Right press while dragging: the rubber band goes.
  virtual void hideFeedback() = 0;
  // Right press while drawn: the handles go, the drawing stays.
  virtual void hideHandles() = 0;

 private:
  int16_t& state() { return model_.*state_; }

  int16_t kind_;
  int16_t FigureModel::*state_;
};

}  // namespace zuviver
