// The undoable changes to the figure, one class per kind of change. Each holds the change as
// values (elements before and after) and applies or reverts it through the element functions,
// so that records, counts, display and looks come back exactly as they were.
#pragma once

#include <QUndoCommand>
#include <cstdint>

#include "ElementState.h"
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

}  // namespace zuviver
