// The first page of a PDF, rendered by Poppler, fitted to the view or at a zoom of its own.
#pragma once

#include <QScrollArea>
#include <memory>
#include <string>

class QLabel;

namespace Poppler {
class Document;
}

namespace zuviver {

class PdfPageView : public QScrollArea {
  Q_OBJECT

 public:
  explicit PdfPageView(QWidget* parent = nullptr);
  ~PdfPageView() override;

  // Shows the PDF's first page; false, the old page kept, when the bytes are no PDF.
  bool setPdf(const std::string& bytes);
  bool hasPage() const;
  // The page's size in points; empty without a page.
  QSizeF pageSize() const;

  // Scale from points to the screen's logical pixels.
  double zoom() const { return zoom_; }
  bool fitting() const { return fit_; }
  void zoomIn();
  void zoomOut();
  // The whole page in the view, following the view's size until zoomed.
  void fitToView();
  // Dims the page while it no longer shows the figure as it is.
  void setStale(bool stale);
  // The rendered page as shown.
  QImage image() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void setZoom(double zoom);
  void render();
  double fitZoom() const;

  std::unique_ptr<Poppler::Document> document_;
  QLabel* canvas_;
  double zoom_ = 1;
  bool fit_ = true;
  bool stale_ = false;
};

}  // namespace zuviver
