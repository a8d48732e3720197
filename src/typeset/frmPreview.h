// The typeset preview: a window beside the canvas showing the figure as TeX sets it, typeset
// again in the background a short pause after the figure last changed.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "BackgroundTypeset.h"
#include "Result.h"

class QLabel;
class QTimer;
class QToolButton;

namespace zuviver {

class PdfPageView;

class frmPreview : public QWidget {
  Q_OBJECT

 public:
  // What the figure typesets from as it stands, or why it cannot be typeset.
  using SourceOf = std::function<Result<TypesetSource>()>;

  explicit frmPreview(SourceOf source, QWidget* parent = nullptr);

  PdfPageView* page;
  QToolButton* cmdZoomIn;
  QToolButton* cmdZoomOut;
  QToolButton* cmdFit;
  QLabel* lblState;

  // The programs run and the time limit; names on PATH and the default limit unless set.
  TexPrograms programs;
  double timeoutSeconds = DefaultTypesetSeconds;
  // The pause after the last change before typesetting starts, ms.
  void setPause(int ms);

  // The figure changed: typesets again once it has rested for the pause.
  void figureChanged();
  // Typesets now unless the source is the one shown or being typeset.
  void refresh();

  bool busy() const { return jobs_.running() != nullptr; }
  // The result on show and the source it was made from; none before the first run ends.
  const std::optional<TypesetResult>& shownResult() const { return shown_; }
  const std::optional<TypesetSource>& shownSource() const { return shownSource_; }
  // The PDF of source when the preview holds it.
  const std::string* pdfOf(const TypesetSource& source) const;

  // The state line's words for a finished run.
  static QString describe(const TypesetResult& result, double timeoutSeconds);

 signals:
  // A run ended and its result is on show.
  void updated();

 protected:
  // Coming to the front, the preview looks again: the class or encoding chosen for a conversion
  // since may ask for another engine.
  void changeEvent(QEvent* event) override;

 private:
  void start(const TypesetSource& source);
  void showResult(const TypesetSource& source, const TypesetResult& result);
  void showState(const QString& text, bool problem);

  SourceOf source_;
  BackgroundTypeset jobs_;
  QTimer* pause_;
  std::optional<TypesetSource> shownSource_;
  std::optional<TypesetResult> shown_;
  std::string shownPdf_;  // the last page that typeset, kept while later runs fail
  TypesetSource pdfSource_;
};

}  // namespace zuviver
