// The figure's edit history: every change made to the figure, for undo and redo, and whether
// the figure differs from what was last saved or opened.
#pragma once

#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <vector>

#include "ElementState.h"
#include "SelectionSet.h"
#include "frmStyle.h"

namespace zuviver {

class frmMain;

class EditHistory {
 public:
  explicit EditHistory(frmMain& main);

  QUndoStack& stack() { return stack_; }

  // Element n of kind was just added by drawing it, or by pasting.
  void drawn(int16_t kind, int16_t n);
  void pasted(int16_t kind, int16_t n);
  // Element index was before and has changed in its slot; nothing is recorded when its record
  // is as it was. handle is the handle dragged.
  void handleDropped(int16_t index, const ElementState& before, int16_t handle);
  void textMoved(int16_t index, const ElementState& before);
  void boxSet(int16_t index, const ElementState& before);
  // The conversion dialog changed the figure's settings from before.
  void settingsChanged(uint64_t session, const FigureSettings& before);
  // Cuts element k of kind, as a step of its own.
  void cut(int16_t kind, int16_t k);
  // Elements moved together in their slots, already shown and written; one step.
  void moved(std::vector<ElementChange> changes);
  // Cuts the elements as one step; those not in the figure are left out.
  void cutAll(std::vector<ElementRef> elements);
  // The elements were just added by one paste; one step.
  void pastedAll(const std::vector<ElementRef>& added);

  void undo();
  void redo();
  // The figure was replaced by a file's: nothing is left to undo, and it is as its file.
  void clear();
  // The figure was cleared: nothing is left to undo, and a figure that differed from its file
  // still counts as changed until it is saved.
  void forget();
  // The figure was saved as it stands.
  void saved();

 private:
  // Records a change already made; the figure is modified unless the stack is back where it
  // was saved.
  void record(QUndoCommand* command);
  // Records Command for element index, which was before, when its record has changed since.
  template <class Command, class... Extra>
  void recordChange(int16_t index, const ElementState& before, Extra... extra);
  // Whether element index now differs in its record from before.
  bool changedSince(int16_t index, const ElementState& before, ElementState& after);
  void follow();

  frmMain& main_;
  QUndoStack stack_;
};

}  // namespace zuviver
