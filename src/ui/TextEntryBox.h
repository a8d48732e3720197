// A text entry box on a form surface, placed in twips. Left, Top and Width are kept as values of
// their own, so that a handler reads back exactly what it set; the widget shows them rounded to
// whole pixels. The box takes typing and the platform's input methods as any line edit does.
#pragma once

#include <QLineEdit>
#include <functional>

namespace zuviver {

class FormSurface;

class TextEntryBox final : public QLineEdit {
 public:
  explicit TextEntryBox(FormSurface* surface);

  // Raised on every change of the text, including changes the program makes.
  std::function<void()> Change;
  // Raised when the box loses the focus to another control of the program.
  std::function<void()> LostFocus;

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const;
  void setLeft(double twips);
  void setTop(double twips);
  void setWidth(double twips);

  // Whether the program has shown the box; set before the widget is shown or hidden, so that
  // the focus loss of hiding it already reads False.
  bool Visible() const { return visible_; }
  void setVisible(bool visible) override;

  void setSelStart(int position) { setCursorPosition(position); }
  // Puts the box where its twips are in the view, after a zoom or a scroll.
  void place();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  FormSurface* surface_;
  double left_ = 0, top_ = 0, width_ = 0;
  bool visible_ = false;
};

}  // namespace zuviver
