// The main window's view: zoom commands, the drawing area, the scroll bars, and what follows the
// zoom (the caption, the handles' size, the grid).
#include <QEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>

#include "DrawingArea.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"
#include "TypesetCommands.h"
#include "frmMain.h"

namespace zuviver {

namespace {

// Handles are this many twips across at 100 %, whatever the zoom on screen.
constexpr double HandleHalfSize100 = 40;

// " (150%)" after the caption while the zoom is not 100 %.
QString zoomSuffix(double zoom) {
  // The comparison with 1 is exact. A zoom of 1.5 gives " (150%)", and 1.234 rounds to " (123%)".
  if (zoom == 1) return {};
  return QStringLiteral(" (%1%)").arg(std::lround(zoom * 100));
}

const QRegularExpression& suffixPattern() {
  // The pattern matches only at the end of the caption, so only a suffix that zoomSuffix added is
  // stripped. It is built once and then reused.
  static const QRegularExpression pattern(QStringLiteral(" \\(\\d+%\\)$"));
  return pattern;
}

}  // namespace

const std::optional<QRectF>& frmMain::elementsExtent() const {
  // The extent stays cached until figureChanged or mnuZoomFit_Click clears extentKnown_.
  if (!extentKnown_) {
    extent_ = elementExtent(model_);
    extentKnown_ = true;
  }
  return extent_;
}

QRectF frmMain::areaFor(const QRectF& view) const {
  // The grid spacing is passed on only when it is usable at the current twips per pixel; otherwise
  // the area is computed with a step of 0.
  const double step =
      usableGridSpacing(model_.GridSpacing, surface->twipsPerPixelX()) ? model_.GridSpacing : 0;
  return drawingArea(elementsExtent(), step, QSizeF(ScaleWidth(), ScaleHeight()), view);
}

QRectF frmMain::canvasArea() const {
  return areaFor(surface->viewTwips());
}

void frmMain::figureChanged() {
  // The cache is cleared before the area is recomputed; otherwise the area would be built from the
  // old extent.
  extentKnown_ = false;
  updateDrawingArea();
  // A typesetting child is told only if one has been created.
  if (auto* typesetting = findChild<TypesetCommands*>(QString(), Qt::FindDirectChildrenOnly)) {
    typesetting->figureChanged();
  }
}

void frmMain::updateDrawingArea() {
  const QRectF area = canvasArea();
  surface->setDrawingArea(area);
  // The grid is redrawn only while it is shown and the new area reaches beyond the area it was
  // last drawn for.
  if (mnuGridShow->isChecked() && !gridArea_.contains(area)) DrawGrid();
}

void frmMain::syncScrollBars() {
  const QRect range = surface->scrollRange();
  const QPoint at = surface->scrollPosition();
  const struct {
    QScrollBar* bar;
    int low, high, value, page;
  } bars[] = {{hbar_, range.left(), range.right(), at.x(), surface->width()},
              {vbar_, range.top(), range.bottom(), at.y(), surface->height()}};
  for (const auto& b : bars) {
    // Signals are blocked while each bar is set up, so setting its range and value does not emit a
    // change that would scroll the surface back.
    const QSignalBlocker quiet(b.bar);
    b.bar->setRange(b.low, b.high);
    b.bar->setPageStep(std::max(1, b.page));
    b.bar->setSingleStep(20);
    b.bar->setValue(b.value);
    // A bar whose range is empty is hidden.
    b.bar->setVisible(b.high > b.low);
  }
  const int across = hbar_->sizeHint().height(), down = vbar_->sizeHint().width();
  const int w = surface->width(), h = surface->height();
  // Each bar is shortened by the other's thickness while the other is visible, so the two do not
  // overlap in the corner.
  hbar_->setGeometry(0, h - across, w - (vbar_->isVisible() ? down : 0), across);
  vbar_->setGeometry(w - down, 0, down, h - (hbar_->isVisible() ? across : 0));
}

void frmMain::viewChanged() {
  syncScrollBars();
  const double zoom = surface->zoom();
  // Handles keep their size on screen, about their centres.
  const double half = surface->screenTwips(HandleHalfSize100);
  if (half != model_.HandleHalfSize) {
    for (int i = 0; i < 3; ++i) {
      PictureBoxControl& handle = controls.picSelect(i);
      const double cx = handle.Left() + handle.Width() / 2, cy = handle.Top() + handle.Height() / 2;
      handle.Move(cx - half, cy - half, 2 * half, 2 * half);
    }
    model_.HandleHalfSize = half;
  }
  txtInput->place();
  // The old suffix is removed before the new one is added, so repeated zooms do not pile up
  // suffixes.
  setWindowTitle(windowTitle().remove(suffixPattern()) + zoomSuffix(zoom));
  updateDrawingArea();
  // The grid is redrawn whenever the zoom differs from the zoom it was last drawn at.
  if (mnuGridShow->isChecked() && gridZoom_ != zoom) DrawGrid();
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Whoever sets the caption, it names the zoom while that is not 100 %.
  if (event->type() == QEvent::WindowTitleChange && surface) {
    const QString suffix = zoomSuffix(surface->zoom());
    const QString title = windowTitle();
    if (!suffix.isEmpty() && !title.endsWith(suffix))
      setWindowTitle(QString(title).remove(suffixPattern()) + suffix);
  }
}

void frmMain::mnuZoomIn_Click() {
  // The zoom moves one step about the middle of the surface, so the centre of the view stays in
  // place.
  surface->zoomAbout(nextZoomStep(surface->zoom(), +1),
                     QPointF(surface->width() / 2.0, surface->height() / 2.0));
}

void frmMain::mnuZoomOut_Click() {
  surface->zoomAbout(nextZoomStep(surface->zoom(), -1),
                     QPointF(surface->width() / 2.0, surface->height() / 2.0));
}

void frmMain::mnuZoomReset_Click() {
  surface->zoomAbout(1, QPointF(surface->width() / 2.0, surface->height() / 2.0));
}

bool frmMain::fitView(double& zoom, QPoint& scroll) {
  if (!elementsExtent()) return false;
  const QRectF shown = *elementsExtent();
  // The scroll places the extent's centre in the middle of the surface. For example, a centre x of
  // 3000 twips at 10 twips per pixel, on a 600-pixel-wide surface, gives 300 − 300 = 0.
  zoom = fittingZoomStep(shown, QSizeF(surface->size()), surface->twipsPerPixelX());
  // The elements in the middle of the view.
  const ViewTransform t{surface->twipsPerPixelX(), surface->twipsPerPixelY(), zoom, {}};
  const QPointF middle = shown.center();
  scroll = QPoint(static_cast<int>(std::lround(middle.x() / t.twipsX() - surface->width() / 2.0)),
                  static_cast<int>(std::lround(middle.y() / t.twipsY() - surface->height() / 2.0)));
  return true;
}

void frmMain::mnuZoomFit_Click() {
  // The extent is recomputed from scratch here. With no elements, the view goes back to 100 % at
  // the origin.
  extentKnown_ = false;
  double zoom = 1;
  QPoint scroll;
  if (!fitView(zoom, scroll)) {
    surface->setView(1, QPoint(0, 0));
    return;
  }
  surface->setView(zoom, scroll);
}

}  // namespace zuviver
