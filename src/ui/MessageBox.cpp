// Message boxes over QMessageBox, with a hook for headless tests.
#include "MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace zuviver {

namespace {
MsgAnswerer& answerer() {
  static MsgAnswerer current;
  return current;
}

// Takes away the application's hourglass and one set on the parent's window while it lives.
class HourglassAside {
 public:
  explicit HourglassAside(QWidget* parent) {
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
      overrides_.push_back(c->shape());
      QGuiApplication::restoreOverrideCursor();
    }
    for (QWidget* w = parent; w; w = w->parentWidget()) {
      if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor) {
        w->unsetCursor();
        waiting_.push_back(w);
      }
    }
  }
  ~HourglassAside() {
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

MsgAnswerer setMsgAnswerer(MsgAnswerer next) {
  MsgAnswerer previous = std::move(answerer());
  answerer() = std::move(next);
  return previous;
}

int MsgBox(const QString& text, MsgButtons buttons, const QString& title, QWidget* parent,
           int defaultAnswer) {
  if (buttons == MsgButtons::OK) defaultAnswer = MsgOK;
  const MsgRequest request{text,
                           title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                           buttons, defaultAnswer};
  // No hourglass while the user reads and answers; it comes back afterwards.
  const HourglassAside aside(parent);
  if (answerer()) return answerer()(request);

  QMessageBox box(parent);
  box.setWindowTitle(request.title);
  box.setText(request.text);
  if (buttons == MsgButtons::OKCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  box.setDefaultButton(defaultAnswer == MsgCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? MsgOK : MsgCancel;
}

}  // namespace zuviver
