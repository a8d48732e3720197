// Modal message boxes: a text, a title and OK or OK/Cancel; the answer is 1 for OK, 2 for Cancel.
// Tests install an answerer so that no box blocks them.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zuviver {

enum class MsgButtons { OK, OKCancel };

inline constexpr int MsgOK = 1;
inline constexpr int MsgCancel = 2;

struct MsgRequest {
  QString text;
  QString title;
  MsgButtons buttons;
  int defaultAnswer = MsgOK;  // what Return answers
};

// Shows the box and waits for the user. An empty title means the program's title; Return presses
// the button of defaultAnswer (MsgCancel where OK would lose work).
int MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, const QString& title = {},
           QWidget* parent = nullptr, int defaultAnswer = MsgOK);

// While set, MsgBox shows nothing and returns what the answerer says. Returns the previous one.
using MsgAnswerer = std::function<int(const MsgRequest&)>;
MsgAnswerer setMsgAnswerer(MsgAnswerer answerer);

}  // namespace zuviver
