// The TeX source window: the lines of the last conversion, and saving them through the file
// dialog.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "FigureModel.h"

class QAction;
class QDockWidget;
class QListWidget;
class QMenu;
class QPlainTextEdit;

namespace zuviver {

// The font of the TeX source; the label font's substitution stands in for it.
inline constexpr const char* TexFontFamily = "ＭＳ 明朝";
inline constexpr double TexFontPoints = 12;

// The lines each followed by CR LF, as the window shows them.
QString texWindowText(const std::vector<std::string>& lines);

class frmTex : public QMainWindow {
  Q_OBJECT

 public:
  // openFileDialog shows the file dialog once Save or Save As has set its mode and kind.
  frmTex(FigureModel& model, std::function<void()> openFileDialog, QWidget* parent = nullptr);

  // Replaces the text with the lines of the last conversion, and the list under it with what
  // pLaTeX will make of them.
  void ShowTexLines();
  void setFileDialogOpener(std::function<void()> openFileDialog);
  const FigureModel& model() const { return model_; }

  QMenu* mnuFile;
  QAction* mnuSave;
  QAction* mnuAltsave;
  QAction* sep0;
  QAction* mnuClose;
  QPlainTextEdit* txtTex;
  QDockWidget* dckProblems;
  QListWidget* lstProblems;  // one line a problem

  void mnuSave_Click();
  void mnuAltsave_Click();
  void mnuClose_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openFileDialogFor(int16_t mode);

  FigureModel& model_;
  std::function<void()> openFileDialog_;
};

// The open TeX window of this figure, or null.
frmTex* findTexWindow(const FigureModel& model);

// Refills the open TeX window and brings it to the front, or opens one.
frmTex* ShowTexWindow(FigureModel& model, std::function<void()> openFileDialog, QWidget* parent);

}  // namespace zuviver
