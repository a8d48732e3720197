// The undoable changes: adding, replacing in place and cutting elements.
#include "EditCommands.h"

#include <QCoreApplication>
#include <algorithm>

#include "Cut.h"
#include "frmMain.h"

namespace zuviver {

DoneCommand::DoneCommand(frmMain& main, const QString& text) : main_(main) {
  setText(text);
}

void DoneCommand::redo() {
  // QUndoStack::push calls redo once; that first call is skipped because the window has already
  // made the change. Every later redo applies it.
  if (done_) {
    done_ = false;
    return;
  }
  apply();
}

AddCommand::AddCommand(frmMain& main, const ElementState& added, const QString& text)
    : DoneCommand(main, text), added_(added) {}

void AddCommand::apply() {
  appendElement(main_, added_);
  if (added_.kind == Kind::Box) main_.boxSlotsChanged();
}

void AddCommand::undo() {
  // This relies on the stack undoing later commands first, so that the added element is once more
  // the last of its kind.
  removeLastElement(main_, added_.kind);
  if (added_.kind == Kind::Box) main_.boxSlotsChanged();
}

DrawCommand::DrawCommand(frmMain& main, const ElementState& added)
    : AddCommand(main, added,
                 QCoreApplication::translate("EditHistory", "%1の追加").arg(elementName(added))) {}

PasteCommand::PasteCommand(frmMain& main, const ElementState& added)
    : AddCommand(
          main, added,
          QCoreApplication::translate("EditHistory", "%1の貼り付け").arg(elementName(added))) {}

SettingsCommand::SettingsCommand(frmMain& main, uint64_t session, const FigureSettings& before,
                                 const FigureSettings& after)
    : DoneCommand(main, QCoreApplication::translate("EditHistory", "図の設定の変更")),
      session_(session),
      before_(before),
      after_(after) {}

bool SettingsCommand::mergeWith(const QUndoCommand* other) {
  // QUndoStack merges only commands whose id() values match, and id 1 is SettingsCommand's.
  const auto* next = static_cast<const SettingsCommand*>(other);
  // Only changes from the same showing of the dialog merge. The first before_ is kept, and the
  // newest after_ replaces the old one.
  if (next->session_ != session_) return false;
  after_ = next->after_;
  // When the merged step ends where it began, it is marked obsolete, and the stack drops it.
  setObsolete(after_ == before_);
  return true;
}

void SettingsCommand::apply() {
  applyFigureSettings(main_.model(), after_);
}

void SettingsCommand::undo() {
  applyFigureSettings(main_.model(), before_);
}

ReplaceCommand::ReplaceCommand(frmMain& main, int16_t index, const ElementState& before,
                               const ElementState& after, const QString& text)
    : DoneCommand(main, text), index_(index), before_(before), after_(after) {}

void ReplaceCommand::apply() {
  placeElement(main_, after_, index_);
}

void ReplaceCommand::undo() {
  placeElement(main_, before_, index_);
}

namespace {

QString handleChange(const ElementState& e, int16_t handle) {
  // A box moves by handle 0 and every other kind by handle 1. For example, handle 2 of a circle
  // gives the resize text, while a line or vector is reshaped.
  const bool moves = e.kind == Kind::Box ? handle == 0 : handle == 1;
  const QString name = elementName(e);
  if (moves) return QCoreApplication::translate("EditHistory", "%1の移動").arg(name);
  return e.kind == Kind::Line || e.kind == Kind::Vector
             ? QCoreApplication::translate("EditHistory", "%1の変形").arg(name)
             : QCoreApplication::translate("EditHistory", "%1の大きさの変更").arg(name);
}

}  // namespace

HandleDropCommand::HandleDropCommand(frmMain& main, int16_t index, const ElementState& before,
                                     const ElementState& after, int16_t handle)
    : ReplaceCommand(main, index, before, after, handleChange(after, handle)) {}

TextMoveCommand::TextMoveCommand(frmMain& main, int16_t index, const ElementState& before,
                                 const ElementState& after)
    : ReplaceCommand(main, index, before, after,
                     QCoreApplication::translate("EditHistory", "テキストの移動")) {}

BoxSettingsCommand::BoxSettingsCommand(frmMain& main, int16_t index, const ElementState& before,
                                       const ElementState& after)
    : ReplaceCommand(main, index, before, after,
                     QCoreApplication::translate("EditHistory", "ボックスの設定")) {}

CutCommand::CutCommand(frmMain& main, int16_t kind, int16_t k)
    : main_(main),
      k_(k),
      lastIndex_(*main.model().countOf(kind)),
      cut_(captureElement(main, kind, k)),
      last_(captureElement(main, kind, lastIndex_)) {
  setText(QCoreApplication::translate("EditHistory", "%1のカット").arg(elementName(cut_)));
}

void CutCommand::redo() {
  // The cut is made here, including on the stack's first push.
  CutSelected(main_, cut_.kind, k_);
}

void CutCommand::undo() {
  // The last element goes back to the end, the cut one into its own slot.
  appendElement(main_, last_);
  // Example: with five elements, cutting element 2 moved element 5 into slot 2. Undo appends the
  // old element 5 back at the end, then puts the cut element back in slot 2. When the cut element
  // was itself the last, the append alone restores it.
  if (k_ != lastIndex_) placeElement(main_, cut_, k_);
  if (cut_.kind == Kind::Box) main_.boxSlotsChanged();
}

namespace {

// "直線の移動" for one element, "12個の要素の移動" for several.
QString severalText(const char* one, const char* several, const ElementState& first, size_t n) {
  if (n == 1) return QCoreApplication::translate("EditHistory", one).arg(elementName(first));
  return QCoreApplication::translate("EditHistory", several).arg(n);
}

}  // namespace

MoveCommand::MoveCommand(frmMain& main, std::vector<ElementChange> changes)
    : DoneCommand(main, severalText("%1の移動", "%1個の要素の移動",
                                    changes.empty() ? ElementState() : changes.front().after,
                                    changes.size())),
      changes_(std::move(changes)) {}

void MoveCommand::apply() {
  for (const ElementChange& c : changes_) placeElement(main_, c.after, c.index);
}

void MoveCommand::undo() {
  for (const ElementChange& c : changes_) placeElement(main_, c.before, c.index);
}

GroupPasteCommand::GroupPasteCommand(frmMain& main, std::vector<ElementState> added)
    : DoneCommand(main, severalText("%1の貼り付け", "%1個の要素の貼り付け",
                                    added.empty() ? ElementState() : added.front(), added.size())),
      added_(std::move(added)) {
  // boxes_ records whether any pasted element is a box, so box slots are reported once for the
  // whole group.
  for (const ElementState& e : added_) boxes_ = boxes_ || e.kind == Kind::Box;
}

void GroupPasteCommand::apply() {
  for (const ElementState& e : added_) appendElement(main_, e);
  if (boxes_) main_.boxSlotsChanged();
}

void GroupPasteCommand::undo() {
  // Removing in reverse order takes off, each time, the most recently appended element of its
  // kind.
  for (auto e = added_.rbegin(); e != added_.rend(); ++e) removeLastElement(main_, e->kind);
  if (boxes_) main_.boxSlotsChanged();
}

GroupCutCommand::GroupCutCommand(frmMain& main, std::vector<ElementRef> elements)
    : main_(main), order_(std::move(elements)) {
  // The order is by kind ascending, and within a kind by index descending. unique then drops
  // repeated references, which the sort has made adjacent: lines {1, 3, 3} become {3, 1}.
  std::sort(order_.begin(), order_.end(), [](ElementRef a, ElementRef b) {
    return a.kind != b.kind ? a.kind < b.kind : a.index > b.index;
  });
  order_.erase(std::unique(order_.begin(), order_.end()), order_.end());
  for (ElementRef e : order_) boxes_ = boxes_ || e.kind == Kind::Box;
  setText(severalText("%1のカット", "%1個の要素のカット",
                      order_.empty()
                          ? ElementState()
                          : captureElement(main, order_.front().kind, order_.front().index),
                      order_.size()));
}

void GroupCutCommand::redo() {
  // Steps are captured afresh on every redo, because each cut reads the current count and contents
  // of its kind.
  steps_.clear();
  steps_.reserve(order_.size());
  for (ElementRef e : order_) {
    const int16_t last = *main_.model().countOf(e.kind);
    steps_.push_back({e.index, last, captureElement(main_, e.kind, e.index),
                      captureElement(main_, e.kind, last)});
    CutSelected(main_, e.kind, e.index);
  }
}

void GroupCutCommand::undo() {
  // Each kind's steps undone from its last back, which the records need; the kinds in the order
  // a figure is shown (lines first, boxes last), so that the elements come back stacked as they
  // were, a box's frame over a text it overlaps.
  for (size_t begin = 0; begin < steps_.size();) {
    size_t end = begin + 1;
    while (end < steps_.size() && order_[end].kind == order_[begin].kind) ++end;
    // Within one kind, the steps are undone from the last back to the first.
    for (size_t i = end; i-- > begin;) {
      const Step& s = steps_[i];
      appendElement(main_, s.last);
      // As in a single cut, appending last restores the element that moved, and the cut element
      // goes back into its slot only when it was not the last itself.
      if (s.k != s.lastIndex) placeElement(main_, s.cut, s.k);
    }
    begin = end;
  }
  // Box slots are reported once, after all the elements are back.
  if (boxes_) main_.boxSlotsChanged();
}

}  // namespace zuviver
