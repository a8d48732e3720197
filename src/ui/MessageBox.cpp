// Message boxes over QMessageBox, with a hook for headless tests.
#include "MessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace zuviver {

namespace {
// The hook lives in a function-local static; while it is empty, MsgBox shows a real QMessageBox.
MsgAnswerer& answerer() {
  static MsgAnswerer current;
  return current;
}

// Takes away the application's hourglass and one set on the parent's window while it lives.
class HourglassAside {
 public:
  explicit HourglassAside(QWidget* parent) {
    // Pops the whole override-cursor stack, recording each shape; the destructor pushes them back
    // in reverse, rebuilding the same stack.
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
      overrides_.push_back(c->shape());
      QGuiApplication::restoreOverrideCursor();
    }
    // Walks from the parent up through its ancestors, clearing only wait cursors set on a widget
    // itself.
    for (QWidget* w = parent; w; w = w->parentWidget()) {
      if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor) {
        w->unsetCursor();
        waiting_.push_back(w);
      }
    }
  }
  ~HourglassAside() {
    // QPointer turns null for a widget destroyed while the box was open, so it is skipped.
    for (QWidget* w : waiting_)
      if (w) w->setCursor(Qt::WaitCursor);
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it)
      QGuiApplication::setOverrideCursor(*it);
  }
  HourglassAside(const HourglassAside&) = delete;
  HourglassAside& operator=(const HourglassAside&) = delete;

 private:
  std::vector<Qt::CursorShape> overrides_;
  std::vector<QPointer<QWidget>> waiting_;
};

}  // namespace

// Returns the previous hook so that a test can put it back.
MsgAnswerer setMsgAnswerer(MsgAnswerer next) {
  MsgAnswerer previous = std::move(answerer());
  answerer() = std::move(next);
  return previous;
}

int MsgBox(const QString& text, MsgButtons buttons, const QString& title, QWidget* parent,
           int defaultAnswer) {
  // A lone OK button can only answer OK, and on OK/Cancel any default other than Cancel becomes
  // OK.
  if (buttons == MsgButtons::OK) defaultAnswer = MsgOK;
  if (buttons == MsgButtons::OKCancel && defaultAnswer != MsgCancel) defaultAnswer = MsgOK;
  const MsgRequest request{text,
                           title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                           buttons, defaultAnswer};
  // No hourglass while the user reads and answers; it comes back afterwards.
  const HourglassAside aside(parent);
  // A hook answers without any box, while the hourglass is still set aside.
  if (answerer()) return answerer()(request);

  QMessageBox box(parent);
  box.setWindowTitle(request.title);
  box.setText(request.text);
  // Discard answers MsgOK, so a caller treats it as going ahead without saving.
  const struct {
    QMessageBox::StandardButton button;
    int answer;
    const char* words;  // the program's own, whatever Qt's translation says
  } choices[] = {{QMessageBox::Save, MsgSave, QT_TRANSLATE_NOOP("MsgBox", "保存")},
                 {QMessageBox::Discard, MsgOK, QT_TRANSLATE_NOOP("MsgBox", "破棄")},
                 {QMessageBox::Ok, MsgOK, nullptr},
                 {QMessageBox::Cancel, MsgCancel, QT_TRANSLATE_NOOP("MsgBox", "キャンセル")}};
  QMessageBox::StandardButtons shown = QMessageBox::Ok;
  if (buttons == MsgButtons::OKCancel) shown = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == MsgButtons::SaveDiscardCancel)
    shown = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  box.setStandardButtons(shown);
  for (const auto& c : choices) {
    QAbstractButton* button = box.button(c.button);
    // Buttons left out of the shown set are absent, so their entries are skipped.
    if (!button) continue;
    // The buttons get the program's own wording only in the save dialog.
    if (c.words && buttons == MsgButtons::SaveDiscardCancel)
      button->setText(QCoreApplication::translate("MsgBox", c.words));
    if (c.answer == request.defaultAnswer) box.setDefaultButton(c.button);
  }
  box.setEscapeButton(buttons == MsgButtons::OK ? QMessageBox::Ok : QMessageBox::Cancel);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& c : choices) {
    if (c.button == pressed) return c.answer;
  }
  // A result that matches no entry answers OK for a plain box and Cancel otherwise.
  return buttons == MsgButtons::OK ? MsgOK : MsgCancel;
}

}  // namespace zuviver
