// The edit history: commands pushed as changes are made, undone and redone on the menu's word.
#include "EditHistory.h"

#include "EditCommands.h"
#include "frmMain.h"

namespace zuviver {

EditHistory::EditHistory(frmMain& main) : main_(main) {}

// QUndoStack::push runs the command's redo() at once and takes ownership of the command, so each
// command must cope with redoing a change that is already in the figure; follow() then brings the
// modified flag and menus up to date.
void EditHistory::record(QUndoCommand* command) {
  stack_.push(command);
  follow();
}

// Runs after every change to the stack. Modified is worked out from the stack's clean index, so
// undoing back to the last save clears it: save, draw one line, undo, and isClean() is true again.
// The file menus are switched on or off by whether any element is left.
void EditHistory::follow() {
  main_.figureChanged();
  FigureModel& m = main_.model();
  m.Modified = !stack_.isClean();
  if (m.elementCount() == 0) {
    main_.DisableFileMenus();
  } else {
    main_.EnableFileMenus();
  }
}

void EditHistory::drawn(int16_t kind, int16_t n) {
  record(new DrawCommand(main_, captureElement(main_, kind, n)));
}

void EditHistory::pasted(int16_t kind, int16_t n) {
  record(new PasteCommand(main_, captureElement(main_, kind, n)));
}

// Only the records are compared, so an element whose display moved while its record stayed equal
// counts as unchanged. after is filled either way.
bool EditHistory::changedSince(int16_t index, const ElementState& before, ElementState& after) {
  after = captureElement(main_, before.kind, index);
  return !sameRecord(before, after);
}

template <class Command, class... Extra>
void EditHistory::recordChange(int16_t index, const ElementState& before, Extra... extra) {
  ElementState after;
  if (changedSince(index, before, after)) {
    record(new Command(main_, index, before, after, extra...));
  } else {
    // With no command recorded, follow() still runs so the figure is refreshed and Modified is
    // recomputed.
    follow();
  }
}

void EditHistory::handleDropped(int16_t index, const ElementState& before, int16_t handle) {
  recordChange<HandleDropCommand>(index, before, handle);
}

void EditHistory::textMoved(int16_t index, const ElementState& before) {
  recordChange<TextMoveCommand>(index, before);
}

void EditHistory::boxSet(int16_t index, const ElementState& before) {
  recordChange<BoxSettingsCommand>(index, before);
}

void EditHistory::settingsChanged(uint64_t session, const FigureSettings& before) {
  record(new SettingsCommand(main_, session, before, figureSettingsOf(main_.model())));
}

void EditHistory::cut(int16_t kind, int16_t k) {
  const int16_t* count = main_.model().countOf(kind);
  // countOf gives null for a kind with no table. Slots run from 1 to the count, so with 3 circles
  // only k = 1, 2 or 3 is recorded.
  if (!count || k < 1 || k > *count) return;
  record(new CutCommand(main_, kind, k));
}

void EditHistory::moved(std::vector<ElementChange> changes) {
  if (changes.empty()) return;
  record(new MoveCommand(main_, std::move(changes)));
}

void EditHistory::cutAll(std::vector<ElementRef> elements) {
  const FigureModel& m = main_.model();
  // References outside their kind's slots are dropped; with 3 texts, refs to texts 0, 2 and 5
  // leave only text 2.
  std::erase_if(elements, [&m](ElementRef e) {
    const int16_t* count = m.countOf(e.kind);
    return !count || e.index < 1 || e.index > *count;
  });
  if (elements.empty()) return;
  record(new GroupCutCommand(main_, std::move(elements)));
}

void EditHistory::pastedAll(const std::vector<ElementRef>& added) {
  std::vector<ElementState> states;
  states.reserve(added.size());
  // Each element is captured in the order given, as it stands now, after the paste.
  for (ElementRef e : added) states.push_back(captureElement(main_, e.kind, e.index));
  record(new GroupPasteCommand(main_, std::move(states)));
}

void EditHistory::undo() {
  stack_.undo();
  follow();
}

void EditHistory::redo() {
  stack_.redo();
  follow();
}

void EditHistory::clear() {
  stack_.clear();
  follow();
}

void EditHistory::forget() {
  // Read before the stack is cleared, because follow() below rewrites Modified from the stack.
  const bool modified = main_.model().Modified;
  stack_.clear();
  // clear() leaves the empty stack clean; resetClean() makes no index clean, so isClean() stays
  // false and the figure counts as changed until saved.
  if (modified) stack_.resetClean();
  follow();
}

void EditHistory::saved() {
  // Marks the current index clean, so undoing or redoing back to this point later reports the
  // figure unchanged.
  stack_.setClean();
  follow();
}

}  // namespace zuviver
