// Rendering with poppler-qt6 at the resolution the zoom asks, sharp at every size.
#include "PdfPageView.h"

#include <poppler-qt6.h>

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

namespace zuviver {

namespace {
// Each zoom in or out multiplies or divides the zoom by this.
constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.05, MaxZoom = 40;
// The page's rendering is held below this many pixels a side; beyond, zooming in stops.
constexpr double MaxSidePixels = 12000;
}  // namespace

PdfPageView::PdfPageView(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
  canvas_->setAlignment(Qt::AlignCenter);
  // setWidget makes the scroll area the owner of canvas_.
  setWidget(canvas_);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
}

PdfPageView::~PdfPageView() = default;

bool PdfPageView::setPdf(const std::string& bytes) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // A locked or pageless document is refused before document_ is touched, so the old page stays
  // shown.
  if (!document || document->isLocked() || document->numPages() < 1) return false;
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  document_ = std::move(document);
  stale_ = false;
  // In fit mode the new page's size may differ, so the fitting zoom is worked out again.
  if (fit_) zoom_ = fitZoom();
  render();
  return true;
}

bool PdfPageView::hasPage() const {
  return document_ != nullptr;
}

QSizeF PdfPageView::pageSize() const {
  if (!document_) return {};
  const std::unique_ptr<Poppler::Page> page = document_->page(0);
  return page ? page->pageSizeF() : QSizeF();
}

double PdfPageView::fitZoom() const {
  const QSizeF page = pageSize();
  if (page.isEmpty()) return 1;
  // Keeps 4 pixels of the viewport free beyond the page.
  const QSize room = maximumViewportSize() - QSize(4, 4);
  // For example, a 200×100 point page in 600×600 pixels of room gives min(3, 6) = 3.
  return std::clamp(std::min(room.width() / page.width(), room.height() / page.height()), MinZoom,
                    MaxZoom);
}

void PdfPageView::setZoom(double zoom) {
  const QSizeF page = pageSize();
  // For example, an A4 page of 595×842 points caps the zoom at 12000/842 ≈ 14.25, under MaxZoom.
  const double largest =
      page.isEmpty() ? MaxZoom : MaxSidePixels / std::max(page.width(), page.height());
  zoom_ = std::clamp(zoom, MinZoom, std::min(MaxZoom, largest));
  render();
}

void PdfPageView::zoomIn() {
  // A chosen zoom leaves fit mode, so resizing no longer refits.
  fit_ = false;
  setZoom(zoom_ * ZoomStep);
}

void PdfPageView::zoomOut() {
  fit_ = false;
  setZoom(zoom_ / ZoomStep);
}

void PdfPageView::fitToView() {
  fit_ = true;
  setZoom(fitZoom());
}

void PdfPageView::setStale(bool stale) {
  // No new rendering when the dimming is already as asked.
  if (stale == stale_) return;
  stale_ = stale;
  render();
}

QImage PdfPageView::image() const {
  return canvas_->pixmap().toImage();
}

void PdfPageView::render() {
  if (!document_) return;
  const std::unique_ptr<Poppler::Page> page = document_->page(0);
  if (!page) return;
  const double ratio = devicePixelRatioF();
  // 72 points to the inch: zoom 1 on a ratio-1 screen gives one pixel per point, and ratio 2
  // renders twice as many pixels a side.
  const double dpi = 72 * zoom_ * ratio;
  QImage image = page->renderToImage(dpi, dpi);
  if (image.isNull()) return;
  if (stale_) {
    QPainter dim(&image);
    // White at alpha 140 of 255 washes the page out.
    dim.fillRect(image.rect(), QColor(255, 255, 255, 140));
  }
  // With the ratio set, the label shows the image at its logical size, and the canvas is sized to
  // match.
  image.setDevicePixelRatio(ratio);
  canvas_->setPixmap(QPixmap::fromImage(image));
  canvas_->resize(canvas_->pixmap().deviceIndependentSize().toSize());
}

void PdfPageView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Only fit mode follows the view's size.
  if (fit_ && document_) setZoom(fitZoom());
}

void PdfPageView::wheelEvent(QWheelEvent* event) {
  // Without Ctrl the wheel scrolls as usual.
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QScrollArea::wheelEvent(event);
    return;
  }
  // A purely horizontal wheel turn (y delta 0) changes nothing but is still accepted.
  if (event->angleDelta().y() > 0) {
    zoomIn();
  } else if (event->angleDelta().y() < 0) {
    zoomOut();
  }
  event->accept();
}

}  // namespace zuviver
