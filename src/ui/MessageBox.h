// Modal message boxes: a text, a title and OK, OK/Cancel or Save/Discard/Cancel; the answer is
// 1 for OK or Discard, 2 for Cancel, 3 for Save.
// Tests install an answerer so that no box blocks them.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zuviver {

// SaveDiscardCancel: 保存 / 破棄 / キャンセル, for a question whether work may be lost; 破棄
// answers it as OK does.
enum class MsgButtons { OK, OKCancel, SaveDiscardCancel };

inline constexpr int MsgOK = 1;
inline constexpr int MsgCancel = 2;
inline constexpr int MsgSave = 3;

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
