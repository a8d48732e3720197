// The preview window: the page, its zoom buttons and a state line.
#include "frmPreview.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "PdfPageView.h"

namespace zuviver {

namespace {
// Typesetting waits this long after the last change.
constexpr int DefaultPauseMs = 300;
}

frmPreview::frmPreview(SourceOf source, QWidget* parent)
    : QWidget(parent, Qt::Window),
      page(new PdfPageView(this)),
      cmdZoomIn(new QToolButton(this)),
      cmdZoomOut(new QToolButton(this)),
      cmdFit(new QToolButton(this)),
      lblState(new QLabel(this)),
      source_(std::move(source)),
      jobs_(this),
      pause_(new QTimer(this)) {
  setWindowTitle(tr("組版プレビュー"));
  setAttribute(Qt::WA_DeleteOnClose);
  cmdZoomIn->setText(tr("拡大"));
  cmdZoomOut->setText(tr("縮小"));
  cmdFit->setText(tr("全体表示"));
  lblState->setWordWrap(true);
  // TeX's lines read as typed: a Japanese font first would show the backslash as a yen sign, so
  // Latin monospaced fonts come first and Japanese falls back to the system's.
  QFont state = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  state.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                     QStringLiteral("Noto Sans Mono"), state.family()});
  lblState->setFont(state);
  lblState->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  for (QToolButton* b : {cmdZoomIn, cmdZoomOut, cmdFit}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(page, 1);
  layout->addWidget(lblState);

  connect(cmdZoomIn, &QToolButton::clicked, page, &PdfPageView::zoomIn);
  connect(cmdZoomOut, &QToolButton::clicked, page, &PdfPageView::zoomOut);
  connect(cmdFit, &QToolButton::clicked, page, &PdfPageView::fitToView);
  pause_->setSingleShot(true);
  pause_->setInterval(DefaultPauseMs);
  // The timer is single-shot and each start restarts it, so a burst of changes ends in one
  // refresh.
  connect(pause_, &QTimer::timeout, this, &frmPreview::refresh);
}

void frmPreview::setPause(int ms) {
  pause_->setInterval(ms);
}

void frmPreview::figureChanged() {
  pause_->start();
}

void frmPreview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only once something has been shown: after a source that could not be typeset, shownSource_ is
  // empty and activation does nothing.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && shownSource_) {
    figureChanged();
  }
}

void frmPreview::refresh() {
  // Stops a pending countdown so a direct call is not followed by a second refresh from the timer.
  pause_->stop();
  Result<TypesetSource> source = source_();
  // The shown result is forgotten, but shownPdf_ is kept, so pdfOf still answers for the last page
  // that typeset.
  if (!source) {
    jobs_.cancel();
    shownSource_.reset();
    shown_.reset();
    page->setStale(true);
    showState(QString::fromStdString(source.error()), true);
    return;
  }
  const TypesetSource& now = source.value();
  // The same source is already being typeset, so no second job is started.
  if (const TypesetSource* running = jobs_.running(); running && *running == now) return;
  if (shownSource_ && *shownSource_ == now) {
    // Back to what is on show, as after an undo: nothing to typeset.
    jobs_.cancel();
    showResult(now, *shown_);
    return;
  }
  start(now);
}

void frmPreview::start(const TypesetSource& source) {
  showState(tr("組版中…"), false);
  page->setStale(true);
  // The callback shows the result first, so updated() comes after shownResult() and shownSource()
  // hold it.
  jobs_.start(source, programs, timeoutSeconds,
              [this](const TypesetSource& done, const TypesetResult& result) {
                showResult(done, result);
                emit updated();
              });
}

void frmPreview::showResult(const TypesetSource& source, const TypesetResult& result) {
  shownSource_ = source;
  shown_ = result;
  const bool done = result.outcome == TypesetOutcome::Done;
  // The kept page changes only when the run succeeded and the view accepted the bytes; otherwise
  // the previous page stays, marked stale.
  if (done && page->setPdf(result.pdf)) {
    shownPdf_ = result.pdf;
    pdfSource_ = source;
  }
  page->setStale(!done);
  showState(describe(result, timeoutSeconds), !done);
}

const std::string* frmPreview::pdfOf(const TypesetSource& source) const {
  // The pointer is to a member, replaced by the next page that typesets.
  return !shownPdf_.empty() && pdfSource_ == source ? &shownPdf_ : nullptr;
}

void frmPreview::showState(const QString& text, bool problem) {
  lblState->setText(text);
  // An empty style sheet brings back the default colour.
  lblState->setStyleSheet(problem ? QStringLiteral("color: #b00020;") : QString());
}

QString frmPreview::describe(const TypesetResult& result, double timeoutSeconds) {
  // The C locale always writes '.' as the decimal point: 1.234 seconds shows as "1.23".
  const QLocale c = QLocale::c();
  switch (result.outcome) {
    case TypesetOutcome::Done:
      return tr("最新の状態です（組版 %1 秒）").arg(c.toString(result.seconds, 'f', 2));
    case TypesetOutcome::TexError:
      // line is set only for an error in the picture, so a line above 0 also has lineText, shown
      // on a row of its own.
      if (result.line > 0) {
        return tr("TeXのエラー（図のソースの %1 行目）: %2\n%3")
            .arg(result.line)
            .arg(QString::fromStdString(result.texError), QString::fromStdString(result.lineText));
      }
      return tr("TeXのエラー: %1").arg(QString::fromStdString(result.texError));
    case TypesetOutcome::Refused:
      return tr("図に組版で使えない指定があるため組版しません: %1")
          .arg(QString::fromStdString(result.refusal));
    case TypesetOutcome::TimedOut:
      return tr("組版が %1 秒で終わらないため止めました").arg(c.toString(timeoutSeconds));
    case TypesetOutcome::Cancelled:
      return tr("組版を中断しました");
    case TypesetOutcome::EngineMissing:
      return tr("%1 が見つかりません。%2 をインストールしてください（sudo apt install %2）。")
          .arg(QString::fromStdString(result.missing), QString::fromLatin1(TexPackage));
    case TypesetOutcome::Failed:
      // Failed uses the general message below with the detail.
      break;
  }
  return tr("組版できませんでした: %1").arg(QString::fromStdString(result.detail));
}

}  // namespace zuviver
