// The main window's menu bar: captions, access keys, shortcuts and start states.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QUndoStack>

#include "EditHistory.h"
#include "TypesetCommands.h"

#include "frmMain.h"

namespace zuviver {

namespace {

// Adds a menu item with caption and shortcut, where an empty shortcut sets none. A null handler
// leaves the item unconnected; otherwise triggered runs the handler on window. The action is
// returned so the caller can keep it in a member.
QAction* item(QMenu* menu, const QString& caption, void (frmMain::*handler)(), frmMain* window,
              QKeySequence shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setShortcut(shortcut);
  if (handler) QObject::connect(action, &QAction::triggered, window, handler);
  return action;
}

// A checkable action flips its own check mark when triggered. The grid handlers shown then set the
// mark again from the model's value.
QAction* checkItem(QMenu* menu, const QString& caption, void (frmMain::*handler)(),
                   frmMain* window) {
  QAction* action = item(menu, caption, handler, window);
  action->setCheckable(true);
  return action;
}

}  // namespace

// Builds the menu bar, Escape and the arrow-key actions. The undo stack must exist by now, because
// its signals drive Undo and Redo.
void frmMain::buildMenus() {
  QMenuBar* bar = menuBar();

  mnuFile = bar->addMenu(tr("ファイル"));
  mnuNew = item(mnuFile, tr("新規(&N)"), &frmMain::mnuNew_Click, this, Qt::CTRL | Qt::Key_N);
  mnuOpen = item(mnuFile, tr("開く(&O)"), &frmMain::mnuOpen_Click, this, Qt::CTRL | Qt::Key_O);
  mnuClose = item(mnuFile, tr("閉じる"), &frmMain::mnuClose_Click, this);
  sep1 = mnuFile->addSeparator();
  mnuSave = item(mnuFile, tr("保存(&S)"), &frmMain::mnuSave_Click, this, Qt::CTRL | Qt::Key_S);
  mnuAltSave =
      item(mnuFile, tr("別名保存(&A)"), &frmMain::mnuAltSave_Click, this, Qt::CTRL | Qt::Key_A);
  sep2 = mnuFile->addSeparator();
  mnuTex = item(mnuFile, tr("TeXに変換"), &frmMain::mnuTex_Click, this);
  sep3 = mnuFile->addSeparator();
  mnuPrint =
      item(mnuFile, tr("フォームの印刷(&P)"), &frmMain::mnuPrint_Click, this, Qt::CTRL | Qt::Key_P);
  sep4 = mnuFile->addSeparator();
  mnuQuit = item(mnuFile, tr("終了(&Q)"), &frmMain::mnuQuit_Click, this, Qt::CTRL | Qt::Key_Q);

  // Undo and redo name the step they take; cut and copy belong to the selection, paste to what
  // the clipboard holds.
  mnuEdit = bar->addMenu(tr("編集(&E)"));
  mnuUndo = item(mnuEdit, tr("元に戻す"), &frmMain::mnuUndo_Click, this, Qt::CTRL | Qt::Key_Z);
  mnuRedo = item(mnuEdit, tr("やり直し"), &frmMain::mnuRedo_Click, this, Qt::CTRL | Qt::Key_Y);
  // setShortcuts replaces the single shortcut item set, so Ctrl+Shift+Z also redoes. The first
  // shortcut in the list is the one the menu shows.
  mnuRedo->setShortcuts({Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
  sep5 = mnuEdit->addSeparator();
  mnuCut = item(mnuEdit, tr("カット(&X)"), &frmMain::mnuCut_Click, this, Qt::CTRL | Qt::Key_X);
  // Delete cuts too.
  mnuCut->setShortcuts({Qt::CTRL | Qt::Key_X, Qt::Key_Delete});
  mnuCopy = item(mnuEdit, tr("コピー(&C)"), &frmMain::mnuCopy_Click, this, Qt::CTRL | Qt::Key_C);
  mnuPaste =
      item(mnuEdit, tr("ペースト(&V)"), &frmMain::mnuPaste_Click, this, Qt::CTRL | Qt::Key_V);
  // Ctrl+A is 別名保存 already.
  mnuSelectAll = item(mnuEdit, tr("すべて選択"), &frmMain::mnuSelectAll_Click, this,
                      Qt::CTRL | Qt::SHIFT | Qt::Key_A);
  // Undo and redo stay disabled until the stack reports a step. Cut and copy stay disabled until
  // something is selected.
  mnuUndo->setEnabled(false);
  mnuRedo->setEnabled(false);
  mnuCut->setEnabled(false);
  mnuCopy->setEnabled(false);
  // Copy follows Cut's enabled state, so code that switches mnuCut switches both.
  connect(mnuCut, &QAction::enabledChanged, mnuCopy, &QAction::setEnabled);
  QUndoStack& stack = history_->stack();
  // The verb is captured once, at connect time, so each change rebuilds the caption from the bare
  // verb instead of stacking prefixes. Step text s gives "元に戻す: s", and an empty step gives back
  // "元に戻す".
  const auto named = [](QAction* action, const QString& verb) {
    return [action, verb](const QString& step) {
      action->setText(step.isEmpty() ? verb : verb + QStringLiteral(": ") + step);
    };
  };
  connect(&stack, &QUndoStack::canUndoChanged, mnuUndo, &QAction::setEnabled);
  connect(&stack, &QUndoStack::canRedoChanged, mnuRedo, &QAction::setEnabled);
  connect(&stack, &QUndoStack::undoTextChanged, this, named(mnuUndo, mnuUndo->text()));
  connect(&stack, &QUndoStack::redoTextChanged, this, named(mnuRedo, mnuRedo->text()));
  // Paste is updated on every clipboard change, and once here so that it starts in the right
  // state.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &frmMain::updatePaste);
  updatePaste();

  mnuOption = bar->addMenu(tr("グリッド(&G)"));
  mnuGridSet = item(mnuOption, tr("設定"), &frmMain::mnuGridSet_Click, this);
  mnuGridShow = checkItem(mnuOption, tr("表示"), &frmMain::mnuGridShow_Click, this);
  mnuGabsorb = checkItem(mnuOption, tr("グリッドに吸着"), &frmMain::mnuGabsorb_Click, this);
  // The start check marks are set only here; the grid handlers keep them in step with the model
  // afterwards.
  mnuGridShow->setChecked(true);
  mnuGabsorb->setChecked(true);

  mnuShow = bar->addMenu(tr("表示(&V)"));
  mnuMouse = checkItem(mnuShow, tr("マウス座標を表示"), &frmMain::mnuMouse_Click, this);
  mnuSize = checkItem(mnuShow, tr("要素のサイズを表示"), &frmMain::mnuSize_Click, this);
  mnuToolShow = checkItem(mnuShow, tr("ツールボックスを表示"), &frmMain::mnuToolShow_Click, this);
  mnuShow->addSeparator();
  mnuZoomIn = item(mnuShow, tr("拡大"), &frmMain::mnuZoomIn_Click, this, Qt::CTRL | Qt::Key_Plus);
  mnuZoomIn->setShortcuts({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal,
                           Qt::CTRL | Qt::SHIFT | Qt::Key_Semicolon});
  mnuZoomOut =
      item(mnuShow, tr("縮小"), &frmMain::mnuZoomOut_Click, this, Qt::CTRL | Qt::Key_Minus);
  mnuZoomReset =
      item(mnuShow, tr("等倍"), &frmMain::mnuZoomReset_Click, this, Qt::CTRL | Qt::Key_0);
  mnuZoomFit =
      item(mnuShow, tr("全体表示"), &frmMain::mnuZoomFit_Click, this, Qt::CTRL | Qt::Key_9);

  mnuHelp = bar->addMenu(tr("ヘルプ(&H)"));
  mnuHelpVersion = item(mnuHelp, tr("バージョン情報"), &frmMain::mnuHelpVersion_Click, this);

  // Escape is a window action with no menu item, so it works while this window is active.
  actEscape = new QAction(this);
  actEscape->setShortcut(Qt::Key_Escape);
  connect(actEscape, &QAction::triggered, this, &frmMain::escapePressed);
  addAction(actEscape);

  // 組版プレビュー and PDFに書き出し.
  new TypesetCommands(*this);

  // The arrow keys move the selection, by a grid step or with Shift by 15 twips; cut is enabled
  // while there is one.
  const struct {
    // Key with its step direction; -1 is left or up, 1 is right or down.
    Qt::Key key;
    int dx, dy;
  } arrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  // Makes eight actions: each arrow key alone and with Shift.
  for (const auto& arrow : arrows) {
    for (const bool fine : {false, true}) {
      auto* action = new QAction(this);
      // Shift gives fine = true, so Shift+Left calls nudgeSelection(-1, 0, true).
      action->setShortcut(fine ? QKeySequence(Qt::SHIFT | arrow.key) : QKeySequence(arrow.key));
      connect(action, &QAction::triggered, this,
              [this, arrow, fine] { nudgeSelection(arrow.dx, arrow.dy, fine); });
      // Only while something is selected, so that the keys reach other windows' fields.
      action->setEnabled(mnuCut->isEnabled());
      // The signal reports only changes, so the setEnabled call above gives the state at build
      // time.
      connect(mnuCut, &QAction::enabledChanged, action, &QAction::setEnabled);
      addAction(action);
    }
  }
}

}  // namespace zuviver
