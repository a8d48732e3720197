// Display controls: plain objects holding the properties the editing logic sets, in twips. A
// host (the form surface) watches them and repaints what changed; without a host they are inert.
#pragma once

#include <QRectF>
#include <cstdint>
#include <functional>
#include <string>

#include "OleColor.h"
#include "PersistentDrawing.h"
#include "TextMeasure.h"

namespace zuviver {

class Control;

// Watches controls; implemented by FormSurface.
class ControlHost {
 public:
  virtual void controlAdded(Control& control) = 0;
  virtual void controlRemoved(Control& control) = 0;
  virtual void controlChanged(Control& control) = 0;
  // action 1 begins a manual drag of control, 2 ends it.
  virtual void controlDrag(Control& control, int16_t action) = 0;

 protected:
  ~ControlHost() = default;
};

// Handlers of a control array, shared by its members; Index names the member. X and Y are
// twips relative to the member's top left corner.
struct ControlEvents {
  std::function<void(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)> MouseDown;
  std::function<void(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)> MouseMove;
  std::function<void(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)> MouseUp;
  std::function<void(int16_t Index)> Click;
  std::function<void(int16_t Index)> DblClick;
  std::function<void(int16_t Index, Control& Source, double X, double Y, int16_t State)> DragOver;
  std::function<void(int16_t Index, Control& Source, double X, double Y)> DragDrop;
};

// Mouse buttons and shift keys as the handlers receive them.
namespace MouseButton {
inline constexpr int16_t Left = 1;
inline constexpr int16_t Right = 2;
inline constexpr int16_t Middle = 4;
}  // namespace MouseButton
namespace ShiftKey {
inline constexpr int16_t Shift = 1;
inline constexpr int16_t Ctrl = 2;
inline constexpr int16_t Alt = 4;
}  // namespace ShiftKey

// Drag actions and DragOver states.
namespace DragAction {
inline constexpr int16_t Begin = 1;
inline constexpr int16_t End = 2;
}  // namespace DragAction
namespace DragState {
inline constexpr int16_t Enter = 0;
inline constexpr int16_t Leave = 1;
inline constexpr int16_t Over = 2;
}  // namespace DragState

enum class ControlKind { Line, Shape, Label, PictureBox };

class Control {
 public:
  virtual ~Control() = default;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  int16_t Index() const { return index_; }

  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Whether it stays above every control without it, as selection handles must; set before the
  // control is put on a host.
  bool OnTop() const { return onTop_; }
  void setOnTop(bool onTop) { onTop_ = onTop; }
  // Whether it is drawn over the view rather than in it, as a rubber band is: moving it repaints
  // nothing under it. Set before the control is put on a host.
  bool Overlay() const { return overlay_; }
  void setOverlay(bool overlay) { overlay_ = overlay; }

  // The area it paints, in twips.
  virtual QRectF bounds() const = 0;
  // Whether it receives mouse events; lines and shapes let them through to the form.
  virtual bool takesEvents() const { return false; }
  // Whether (x, y), twips on the form, lies on the control for mouse purposes.
  bool contains(double x, double y) const;

  // Manual drag: 1 begins, 2 ends.
  void Drag(int16_t action);

  // Wiring done by ControlArray and the host.
  void attach(ControlHost* host, const ControlEvents* events, int16_t index);
  ControlHost* host() const { return host_; }
  const ControlEvents* events() const { return events_; }
  int hostSlot() const { return hostSlot_; }
  void setHostSlot(int slot) { hostSlot_ = slot; }
  // Called by a host that is going away.
  void dropHost() {
    host_ = nullptr;
    hostSlot_ = -1;
  }

 protected:
  explicit Control(ControlKind kind) : kind_(kind) {}
  // Copies the properties only: the copy belongs to no host and no array yet.
  Control(const Control& other);

  // Every property setter ends here so the host can repaint.
  void changed();

 private:
  ControlKind kind_;
  bool visible_ = true;
  bool enabled_ = true;
  bool onTop_ = false;
  bool overlay_ = false;
  int16_t index_ = 0;
  ControlHost* host_ = nullptr;
  const ControlEvents* events_ = nullptr;
  int hostSlot_ = -1;
};

// A straight line between two points; takes no mouse events.
class LineControl final : public Control {
 public:
  LineControl() : Control(ControlKind::Line) {}
  LineControl(const LineControl&) = default;

  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void setX1(double v);
  void setY1(double v);
  void setX2(double v);
  void setY2(double v);
  // All four end-point coordinates at once.
  void setPoints(double x1, double y1, double x2, double y2);
  OleColor BorderColor() const { return borderColor_; }
  void setBorderColor(OleColor c);

  QRectF bounds() const override;

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  OleColor borderColor_ = Colors::WindowText;
};

// Geometry shared by the rectangular controls.
class BoxedControl : public Control {
 public:
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void setLeft(double v);
  void setTop(double v);
  void setWidth(double v);
  void setHeight(double v);
  // Moves, and resizes when width or height are given (negative means keep).
  void Move(double left, double top, double width = -1, double height = -1);

  QRectF bounds() const override;

 protected:
  using Control::Control;
  BoxedControl(const BoxedControl&) = default;
  // Sets the size without going through the setters, for controls that size themselves.
  void resizeTo(double width, double height);

 private:
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

enum class ShapeForm { Rectangle, Circle };

// A rectangle or a circle inscribed in its bounds; takes no mouse events.
class ShapeControl final : public BoxedControl {
 public:
  explicit ShapeControl(ShapeForm form = ShapeForm::Rectangle)
      : BoxedControl(ControlKind::Shape), form_(form) {}
  ShapeControl(const ShapeControl&) = default;

  ShapeForm Shape() const { return form_; }
  void setShape(ShapeForm form);
  int16_t BorderStyle() const { return borderStyle_; }  // 0 none, 1 solid, 2 dashed, 3 dotted
  void setBorderStyle(int16_t style);
  OleColor BorderColor() const { return borderColor_; }
  void setBorderColor(OleColor c);
  OleColor FillColor() const { return fillColor_; }
  void setFillColor(OleColor c);
  int16_t FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
  void setFillStyle(int16_t style);

 private:
  ShapeForm form_;
  int16_t borderStyle_ = 1;
  OleColor borderColor_ = Colors::WindowText;
  OleColor fillColor_ = Colors::Black;
  int16_t fillStyle_ = 1;
};

// A text on an opaque background that sizes itself to its Caption.
class LabelControl final : public BoxedControl {
 public:
  // measure gives the caption's size; null means the label font.
  explicit LabelControl(const TextMeasure* measure = nullptr)
      : BoxedControl(ControlKind::Label), measure_(measure) {}
  LabelControl(const LabelControl&) = default;

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  OleColor BackColor() const { return backColor_; }
  void setBackColor(OleColor c);
  OleColor ForeColor() const { return foreColor_; }
  void setForeColor(OleColor c);

  bool takesEvents() const override { return true; }

 private:
  const TextMeasure* measure_;
  std::string caption_;
  OleColor backColor_ = Colors::White;
  OleColor foreColor_ = Colors::WindowText;
};

// A borderless window with its own persistent drawing (it keeps what is printed into it).
// The selection handles are picture boxes too.
class PictureBoxControl final : public BoxedControl {
 public:
  explicit PictureBoxControl(const TextMeasure* measure = nullptr);
  PictureBoxControl(const PictureBoxControl& other);

  OleColor BackColor() const { return backColor_; }
  void setBackColor(OleColor c);
  double ScaleWidth() const { return Width(); }
  double ScaleHeight() const { return Height(); }

  // Drawing into the box, coordinates relative to its top left corner.
  void Cls() { drawing_.Cls(); }
  void Print(const std::string& text) { drawing_.Print(text); }
  double CurrentX() const { return drawing_.CurrentX; }
  double CurrentY() const { return drawing_.CurrentY; }
  void setCurrentX(double v) { drawing_.CurrentX = v; }
  void setCurrentY(double v) { drawing_.CurrentY = v; }
  double TextWidth(const std::string& text) const { return drawing_.TextWidth(text); }
  double TextHeight(const std::string& text) const { return drawing_.TextHeight(text); }
  const PersistentDrawing& drawing() const { return drawing_; }

  bool takesEvents() const override { return true; }

 private:
  void hookDrawing();

  OleColor backColor_ = Colors::Window;
  PersistentDrawing drawing_;
};

// The label font's measure, made on first use; needs a Qt GUI application.
const TextMeasure& labelTextMeasure();

}  // namespace zuviver
