// The undoable changes to the figure, one class per kind of change. Each holds the change as
// values (elements before and after) and applies or reverts it through the element functions,
// so that records, counts, display and looks come back exactly as they were.
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <vector>

#include "ElementState.h"
#include "SelectionSet.h"
#include "frmStyle.h"

namespace zuviver {

class frmMain;

// A change the window has made already when it is recorded: the stack's first redo passes.
class DoneCommand : public QUndoCommand {
 public:
  void redo() final;

 protected:
  DoneCommand(frmMain& main, const QString& text);
  virtual void apply() = 0;

  frmMain& main_;

 private:
  bool done_ = true;
};

// Element state became the last of its kind.
class AddCommand : public DoneCommand {
 public:
  void undo() override;

 protected:
  AddCommand(frmMain& main, const ElementState& added, const QString& text);
  void apply() override;

 private:
  ElementState added_;
};

// A drawing committed.
class DrawCommand final : public AddCommand {
 public:
  DrawCommand(frmMain& main, const ElementState& added);
};

// A copy pasted from the clipboard.
class PasteCommand final : public AddCommand {
 public:
  PasteCommand(frmMain& main, const ElementState& added);
};

// Element index went from before to after, in its own slot.
class ReplaceCommand : public DoneCommand {
 public:
  void undo() override;

 protected:
  ReplaceCommand(frmMain& main, int16_t index, const ElementState& before,
                 const ElementState& after, const QString& text);
  void apply() override;

 private:
  int16_t index_;
  ElementState before_, after_;
};

// A handle dragged and dropped: handle is the one that moved (the middle or centre one, or the
// top left corner of a box, moves the element; the others reshape it).
class HandleDropCommand final : public ReplaceCommand {
 public:
  HandleDropCommand(frmMain& main, int16_t index, const ElementState& before,
                    const ElementState& after, int16_t handle);
};

// A text dragged to another place.
class TextMoveCommand final : public ReplaceCommand {
 public:
  TextMoveCommand(frmMain& main, int16_t index, const ElementState& before,
                  const ElementState& after);
};

// The box dialog's 設定.
class BoxSettingsCommand final : public ReplaceCommand {
 public:
  BoxSettingsCommand(frmMain& main, int16_t index, const ElementState& before,
                     const ElementState& after);
};

// The figure's conversion settings changed. The changes one showing of the conversion dialog
// makes are one step; a step that brings them back to where they were is none.
class SettingsCommand final : public DoneCommand {
 public:
  SettingsCommand(frmMain& main, uint64_t session, const FigureSettings& before,
                  const FigureSettings& after);
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;
  void undo() override;

 protected:
  void apply() override;

 private:
  uint64_t session_;
  FigureSettings before_, after_;
};

// Element k of kind cut; the last of its kind moves into its slot. Done by the stack's push;
// k must be an element of the figure.
class CutCommand final : public QUndoCommand {
 public:
  CutCommand(frmMain& main, int16_t kind, int16_t k);
  void redo() override;
  void undo() override;

 private:
  frmMain& main_;
  int16_t k_, lastIndex_;
  ElementState cut_, last_;
};

// Elements moved together, each in its own slot: a group dragged, or the selection moved by an
// arrow key.
class MoveCommand final : public DoneCommand {
 public:
  MoveCommand(frmMain& main, std::vector<ElementChange> changes);
  void undo() override;

 protected:
  void apply() override;

 private:
  std::vector<ElementChange> changes_;
};

// Several elements added at the ends of their tables by one paste, in the order given.
class GroupPasteCommand final : public DoneCommand {
 public:
  GroupPasteCommand(frmMain& main, std::vector<ElementState> added);
  void undo() override;

 protected:
  void apply() override;

 private:
  std::vector<ElementState> added_;
  bool boxes_ = false;
};

// Several elements cut as one step. Each kind's elements go from the highest index down, each by
// the rule of a single cut (the last of its kind moves into the freed slot): since every
// selected element above a slot is gone before the slot is freed, the element that moves into it
// is always one that stays, and the same selection always gives the same tables. Undo takes the
// cuts back in the reverse order. Done by the stack's push.
class GroupCutCommand final : public QUndoCommand {
 public:
  GroupCutCommand(frmMain& main, std::vector<ElementRef> elements);
  void redo() override;
  void undo() override;

 private:
  struct Step {
    int16_t k, lastIndex;
    ElementState cut, last;
  };
  frmMain& main_;
  std::vector<ElementRef> order_;
  std::vector<Step> steps_;
  bool boxes_ = false;
};

}  // namespace zuviver
