// The main window's typesetting commands: 表示 → 組版プレビュー opens the typeset preview beside
// the canvas, ファイル → PDFに書き出し writes the typeset figure through the file dialog.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "BackgroundTypeset.h"
#include "LabelFont.h"
#include "frmFIO.h"
#include "frmPreview.h"

class QAction;

namespace zuviver {

class frmMain;

class TypesetCommands : public QObject, public FileDialogClient {
  Q_OBJECT

 public:
  // Puts its commands into the window's file and view menus.
  explicit TypesetCommands(frmMain& main);

  QAction* mnuPdf;
  QAction* mnuPreview;

  // The TeX programs run (names on PATH unless set) and their time limit, seconds.
  TexPrograms programs;
  double timeoutSeconds = DefaultTypesetSeconds;

  void mnuPdf_Click();
  void mnuPreview_Click();
  // The figure changed: an open preview typesets it again after a pause.
  void figureChanged();
  frmPreview* preview() const { return preview_; }

  // What the figure typesets from now, with the class, encoding and extent last chosen for a
  // conversion; or why it cannot be typeset.
  Result<TypesetSource> typesetSource();

  // The file dialog's OK for a PDF; the other kinds are the main window's.
  bool WritePdfFile(const QString& path) override;
  bool LoadFigure(const QString& path) override;
  bool SaveFigure(const QString& path) override;
  bool WriteTexFile(const QString& path) override;
  void figureOpened() override;
  QString figureFile() const override;

 private:
  // Typesets source while a progress dialog offers to stop; none when the user stopped it.
  std::optional<TypesetResult> typesetWaiting(const TypesetSource& source);
  void placeBeside(QWidget& window) const;

  frmMain& main_;
  LabelTextMeasure measure_;
  QPointer<frmPreview> preview_;
};

}  // namespace zuviver
