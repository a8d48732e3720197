// Message boxes over QMessageBox, with a hook for headless tests.
#include "MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace zuviver {

namespace {
MsgAnswerer& answerer() {
  static MsgAnswerer current;
  return current;
}
}  // namespace

MsgAnswerer setMsgAnswerer(MsgAnswerer next) {
  MsgAnswerer previous = std::move(answerer());
  answerer() = std::move(next);
  return previous;
}

int MsgBox(const QString& text, MsgButtons buttons, const QString& title, QWidget* parent) {
  const MsgRequest request{
      text, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, buttons};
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
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? MsgOK : MsgCancel;
}

}  // namespace zuviver
