// The form surface: a bucket grid over the visible controls keeps repaints and hit tests local.
#include "FormSurface.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ControlPainter.h"

namespace zuviver {

namespace {
constexpr double CellTwips = 1024;
constexpr int PaintMarginPx = 2;
constexpr int MaxPendingRects = 48;
// A wheel notch scrolls this many pixels; a drag past the edge at most this many a step.
constexpr int WheelStepPx = 60;
constexpr int EdgeStepPx = 40;
constexpr int EdgeRepeatMs = 40;
// A zoom over more controls than this shows the earlier view scaled first and paints the new one
// in bands of about RefineBandMs each, between events.
constexpr size_t ProgressiveControls = 4000;
constexpr double RefineBandMs = 12;

// Windowless controls, then picture boxes, then controls kept on top.
constexpr int Layers = 3;
int layerOf(const Control& c) {
  if (c.OnTop()) return 2;
  return c.kind() == ControlKind::PictureBox ? 1 : 0;
}

// Cells beyond any screen hold everything further out, so that wild coordinates from a file
// cannot make the grid huge; a control spanning many cells is kept on a list of its own.
constexpr int MinCell = -4;
constexpr int MaxCell = 255;
constexpr int MaxCellsPerControl = 64;

int cellOf(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::floor(v / CellTwips), double(MinCell), double(MaxCell)));
}

uint64_t cellKey(int cx, int cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// Moves the pixels of image inside area (logical pixels) by delta, as QWidget::scroll moves the
// screen's: what has no source keeps its old pixels, to be painted over.
void scrollImage(QImage& image, const QRect& area, QPoint delta) {
  const qreal ratio = image.devicePixelRatio();
  const QRect device =
      QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()) &
      image.rect();
  delta = (QPointF(delta) * ratio).toPoint();
  const QRect to = device.translated(delta) & device;
  if (to.isEmpty()) return;
  const QRect from = to.translated(-delta);
  const int bytesPerPixel = image.depth() / 8;
  const size_t bytes = static_cast<size_t>(to.width()) * static_cast<size_t>(bytesPerPixel);
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  const auto row = [&](int y) {
    std::memmove(bits + (to.top() + y) * line + to.left() * bytesPerPixel,
                 bits + (from.top() + y) * line + from.left() * bytesPerPixel, bytes);
  };
  if (delta.y() > 0) {
    for (int y = to.height() - 1; y >= 0; --y) row(y);
  } else {
    for (int y = 0; y < to.height(); ++y) row(y);
  }
}

int16_t buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return 0;
  }
}

int16_t buttonMask(Qt::MouseButtons b) {
  int16_t mask = 0;
  if (b & Qt::LeftButton) mask |= MouseButton::Left;
  if (b & Qt::RightButton) mask |= MouseButton::Right;
  if (b & Qt::MiddleButton) mask |= MouseButton::Middle;
  return mask;
}

int16_t shiftCode(Qt::KeyboardModifiers m) {
  int16_t code = 0;
  if (m & Qt::ShiftModifier) code |= ShiftKey::Shift;
  if (m & Qt::ControlModifier) code |= ShiftKey::Ctrl;
  if (m & Qt::AltModifier) code |= ShiftKey::Alt;
  return code;
}
}  // namespace

struct FormSurface::Index {
  struct Entry {
    Control* control = nullptr;
    uint64_t z = 0;
    bool indexed = false;  // visible and in the cells
    bool wide = false;     // on the list of wide controls instead
    QRectF bounds;         // twips, as indexed
    QLineF line;           // for lines, the segment as indexed
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
    uint32_t stamp = 0;
  };

  std::vector<Entry> entries;
  std::vector<int> freeSlots;
  std::unordered_map<uint64_t, std::vector<int>> cells;
  std::vector<int> wide;
  std::vector<std::pair<uint64_t, int>> order[Layers];  // (z, slot) by rising z, per layer
  uint64_t nextZ = 1;
  uint32_t stamp = 0;
  size_t live = 0;

  int add(Control& c) {
    int slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<int>(entries.size());
      entries.emplace_back();
    }
    Entry& e = entries[slot];
    e = Entry{};
    e.control = &c;
    e.z = nextZ++;
    order[layerOf(c)].emplace_back(e.z, slot);
    ++live;
    return slot;
  }

  void remove(int slot) {
    unindex(slot);
    Entry& e = entries[slot];
    e.control = nullptr;
    e.z = 0;
    freeSlots.push_back(slot);
    --live;
    for (auto& list : order) {
      if (list.size() > 64 && list.size() > 2 * live) compact(list);
    }
  }

  void compact(std::vector<std::pair<uint64_t, int>>& list) {
    std::erase_if(list, [this](const auto& item) { return entries[item.second].z != item.first; });
  }

  void index(int slot, const QRectF& bounds, const QLineF& line) {
    Entry& e = entries[slot];
    const int cx0 = cellOf(bounds.left()), cy0 = cellOf(bounds.top());
    const int cx1 = cellOf(bounds.right()), cy1 = cellOf(bounds.bottom());
    if (!e.indexed || cx0 != e.cx0 || cy0 != e.cy0 || cx1 != e.cx1 || cy1 != e.cy1) {
      unindex(slot);
      e.wide = (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > MaxCellsPerControl;
      if (e.wide) {
        wide.push_back(slot);
      } else {
        for (int cx = cx0; cx <= cx1; ++cx)
          for (int cy = cy0; cy <= cy1; ++cy) cells[cellKey(cx, cy)].push_back(slot);
      }
      e.cx0 = cx0, e.cy0 = cy0, e.cx1 = cx1, e.cy1 = cy1;
    }
    e.indexed = true;
    e.bounds = bounds;
    e.line = line;
  }

  static void dropFrom(std::vector<int>& list, int slot) {
    auto pos = std::find(list.begin(), list.end(), slot);
    if (pos != list.end()) {
      *pos = list.back();
      list.pop_back();
    }
  }

  void unindex(int slot) {
    Entry& e = entries[slot];
    if (!e.indexed) return;
    e.indexed = false;
    if (e.wide) {
      dropFrom(wide, slot);
      return;
    }
    for (int cx = e.cx0; cx <= e.cx1; ++cx) {
      for (int cy = e.cy0; cy <= e.cy1; ++cy) {
        auto it = cells.find(cellKey(cx, cy));
        if (it == cells.end()) continue;
        dropFrom(it->second, slot);
        if (it->second.empty()) cells.erase(it);
      }
    }
  }

  // Calls f(slot) once for each indexed entry that may meet the twips rectangle r.
  template <class F>
  void forEachNear(const QRectF& r, uint32_t visit, F&& f) {
    auto once = [&](int slot) {
      Entry& e = entries[slot];
      if (e.stamp == visit) return;
      e.stamp = visit;
      f(slot);
    };
    const int cx0 = cellOf(r.left()), cy0 = cellOf(r.top());
    const int cx1 = cellOf(r.right()), cy1 = cellOf(r.bottom());
    for (int cx = cx0; cx <= cx1; ++cx) {
      for (int cy = cy0; cy <= cy1; ++cy) {
        auto it = cells.find(cellKey(cx, cy));
        if (it == cells.end()) continue;
        for (int slot : it->second) once(slot);
      }
    }
    for (int slot : wide) once(slot);
  }
};

struct FormSurface::Prepared {
  QImage image;  // premultiplied, clear where nothing is painted
  ViewTransform view;
  QRegion todo;  // its pixels still to be painted
  PaintCache cache;
};

FormSurface::FormSurface(QWidget* parent)
    : QWidget(parent), index_(std::make_unique<Index>()), cache_(std::make_unique<PaintCache>()) {
  setMouseTracking(true);
  edgeTimer_ = new QTimer(this);
  edgeTimer_->setInterval(EdgeRepeatMs);
  connect(edgeTimer_, &QTimer::timeout, this, [this] {
    if (!scrollAtEdge(edgePosition_)) {
      edgeTimer_->stop();
      return;
    }
    const QPointF p = toTwips(edgePosition_);
    pointerMove(p.x(), p.y(), edgeButtons_, edgeShift_);
  });
  refineTimer_ = new QTimer(this);
  refineTimer_->setSingleShot(true);
  // Not 0: the event loop would run band after band without looking at the input between.
  refineTimer_->setInterval(1);
  refineTimer_->setTimerType(Qt::PreciseTimer);
  connect(refineTimer_, &QTimer::timeout, this, [this] { refineStep(); });
  // Painting ahead waits for a pause in the work.
  prepareTimer_ = new QTimer(this);
  prepareTimer_->setSingleShot(true);
  prepareTimer_->setInterval(30);
  connect(prepareTimer_, &QTimer::timeout, this, [this] { prepareStep(); });
  setAttribute(Qt::WA_OpaquePaintEvent);
  drawing_.onChanged = [this](std::optional<QRectF> area) {
    background_.reset();
    // Points and wide lines reach beyond their coordinates by the drawing width.
    const int grow = PaintMarginPx + drawing_.DrawWidth;
    invalidateDrawing(QRegion(area ? toPixels(*area).adjusted(-grow, -grow, grow, grow) : rect()));
  };
}

FormSurface::~FormSurface() {
  for (auto& e : index_->entries)
    if (e.control) e.control->dropHost();
}

void FormSurface::setBackColor(OleColor color) {
  if (backColor_ == color) return;
  backColor_ = color;
  background_.reset();
  overview_.reset();
  invalidate(QRegion(rect()));
}

double FormSurface::twipsPerPixelX() const {
  return 1440.0 / logicalDpiX();
}
double FormSurface::twipsPerPixelY() const {
  return 1440.0 / logicalDpiY();
}
double FormSurface::ScaleWidth() const {
  return width() * twipsPerPixelX();
}
double FormSurface::ScaleHeight() const {
  return height() * twipsPerPixelY();
}

ViewTransform FormSurface::transform() const {
  ViewTransform t = view_;
  t.pixelTwipsX = twipsPerPixelX();
  t.pixelTwipsY = twipsPerPixelY();
  return t;
}

QRect FormSurface::toPixels(const QRectF& twips) const {
  const ViewTransform t = transform();
  return pixelRect(twips, t.twipsX(), t.twipsY()).translated(-view_.scroll);
}

QPointF FormSurface::toTwips(const QPointF& pixels) const {
  return transform().toTwips(pixels);
}

QPoint FormSurface::toPixel(QPointF twips) const {
  const QPointF p = transform().toPixels(twips);
  return QPoint(static_cast<int>(std::clamp(std::round(p.x()), -1e6, 1e6)),
                static_cast<int>(std::clamp(std::round(p.y()), -1e6, 1e6)));
}

QRegion FormSurface::onWidget(const QRegion& drawingPixels) const {
  return drawingPixels.translated(-view_.scroll);
}

QRectF FormSurface::viewTwips() const {
  return QRectF(toTwips(QPointF(0, 0)), toTwips(QPointF(width(), height())));
}

QRect FormSurface::scrollRange() const {
  const ViewTransform t = transform();
  const int left = static_cast<int>(std::floor(area_.left() / t.twipsX()));
  const int top = static_cast<int>(std::floor(area_.top() / t.twipsY()));
  const int right = static_cast<int>(std::ceil(area_.right() / t.twipsX())) - width();
  const int bottom = static_cast<int>(std::ceil(area_.bottom() / t.twipsY())) - height();
  return QRect(QPoint(left, top), QPoint(std::max(left, right), std::max(top, bottom)));
}

void FormSurface::setView(double zoom, QPoint scroll) {
  carryChanges();
  std::optional<Overview> leaving;
  if (zoom != view_.zoom) leaving = viewAsPainted();
  bool shownKept = false;
  const bool zoomed = zoom != view_.zoom;
  const double zoomWas = view_.zoom;
  view_.zoom = zoom;
  const QRect range = scrollRange();
  scroll.setX(std::clamp(scroll.x(), range.left(), range.right()));
  scroll.setY(std::clamp(scroll.y(), range.top(), range.bottom()));
  if (!zoomed && scroll == view_.scroll) return;
  const ViewTransform before = {view_.pixelTwipsX, view_.pixelTwipsY, zoomed ? zoomWas : view_.zoom,
                                view_.scroll};
  const QPoint moved = scroll - view_.scroll;
  view_.scroll = scroll;
  if (zoomed) {
    // Texts are laid out and circles drawn at a size of the zoom's.
    cache_->texts.clear();
    cache_->circles.clear();
  }
  background_.reset();
  // What a scroll step may move: the canvas less the scroll bars lying over its edges. Another
  // child on the canvas (the entry box) moves on its own, so then everything is painted afresh.
  QRect movable = rect();
  bool onlyBars = true;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    if (const auto* bar = qobject_cast<QScrollBar*>(child)) {
      if (bar->orientation() == Qt::Horizontal) {
        movable.setBottom(std::min(movable.bottom(), bar->y() - 1));
      } else {
        movable.setRight(std::min(movable.right(), bar->x() - 1));
      }
    } else {
      onlyBars = false;
    }
  }
  if (!zoomed && onlyBars && std::abs(moved.x()) < movable.width() / 2 &&
      std::abs(moved.y()) < movable.height() / 2 && isVisible()) {
    // A scroll step moves what is on screen and paints only the strip it uncovers.
    const QRegion kept = QRegion(movable).subtracted(pending_).translated(-moved) & movable;
    const QRegion uncovered = QRegion(rect()).subtracted(kept);
    // The overlays moved with the screen, and belong where the view now puts them.
    const QRegion overlaysMoved = overlayPixels().translated(-moved);
    QWidget::scroll(-moved.x(), -moved.y(), movable);
    scrollImage(shown_, movable, -moved);
    pending_ = QRegion(rect()).subtracted(kept);
    stale_ = stale_.translated(-moved) & kept;
    copyOnly_ = copyOnly_.translated(-moved) & kept;
    shownDirty_ = shownDirty_.translated(-moved) & kept;
    if (costlyToPaint(uncovered.boundingRect())) {
      // More under the strip than a frame can paint: it shows the background at once and the
      // elements with the next bands.
      QPainter into(&shown_);
      paintBackground(into, uncovered);
      into.end();
      stale_ += uncovered;
      copyOnly_ -= uncovered;
      refineTimer_->start();
    }
    update(pending_);
    overlayChanged(overlaysMoved + overlayPixels());
  } else if (zoomed && overviewFits()) {
    showOverview();
    shownKept = true;
  } else if (costlyView()) {
    // A zoom, or a scroll too far to move what shows: the earlier view moved and scaled first.
    beginRefining(before);
  } else {
    stale_ = copyOnly_ = QRegion();
    pending_ += QRegion(rect());
    update();
  }
  if (zoomed) overview_ = std::move(leaving);
  if (events.ViewChanged) events.ViewChanged();
  if (showingOverview_) overviewShown();
  if (zoomed && !shownKept) showPrepared();
  prepareTimer_->start();
}

void FormSurface::zoomAbout(double zoom, QPointF anchor) {
  const QPointF twips = toTwips(anchor);
  setView(zoom, transform().scrollKeeping(twips, anchor, zoom));
}

void FormSurface::setDrawingArea(const QRectF& twips) {
  if (twips == area_) return;
  area_ = twips;
  const QPoint before = view_.scroll;
  setView(view_.zoom, view_.scroll);
  // Held in place, the view is as it was; the scroll bars still follow the area.
  if (view_.scroll == before && events.ViewChanged) events.ViewChanged();
}

QColor FormSurface::toQColor(OleColor color) const {
  if (color == Colors::Window) return palette().color(QPalette::Base);
  if (color == Colors::WindowText) return palette().color(QPalette::Text);
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// --- watching controls ---------------------------------------------------------------------

void FormSurface::controlAdded(Control& control) {
  control.setHostSlot(index_->add(control));
  if (control.Overlay()) overlays_.push_back(control.hostSlot());
  controlChanged(control);
}

void FormSurface::controlRemoved(Control& control) {
  const int slot = control.hostSlot();
  if (slot < 0) return;
  Index::Entry& e = index_->entries[slot];
  if (e.indexed) {
    const ViewTransform t = transform();
    const QRegion was =
        onWidget(dirtyRegion(e.control->kind(), e.bounds, e.line, t.twipsX(), t.twipsY()));
    control.Overlay() ? overlayChanged(was) : invalidate(was);
  }
  if (control.Overlay()) std::erase(overlays_, slot);
  index_->remove(slot);
  control.setHostSlot(-1);
  if (capture_ == &control) capture_ = nullptr;
  if (dragTarget_ == &control) dragTarget_ = nullptr;
  if (dragSource_ == &control) dragSource_ = nullptr;
}

void FormSurface::controlChanged(Control& control) {
  const int slot = control.hostSlot();
  if (slot < 0) return;
  Index::Entry& e = index_->entries[slot];
  const ViewTransform t = transform();
  const double tx = t.twipsX(), ty = t.twipsY();
  const auto changed = [&](const QRegion& pixels) {
    control.Overlay() ? overlayChanged(pixels) : invalidate(pixels);
  };
  if (e.indexed) changed(onWidget(dirtyRegion(control.kind(), e.bounds, e.line, tx, ty)));
  if (!control.Visible()) {
    index_->unindex(slot);
    return;
  }
  QLineF line;
  if (control.kind() == ControlKind::Line) {
    const auto& l = static_cast<const LineControl&>(control);
    line = QLineF(l.X1(), l.Y1(), l.X2(), l.Y2());
  }
  const QRectF bounds = control.bounds();
  index_->index(slot, bounds, line);
  changed(onWidget(dirtyRegion(control.kind(), bounds, line, tx, ty)));
}

QRegion FormSurface::overlayPixels() const {
  const ViewTransform t = transform();
  QRegion pixels;
  for (const int slot : overlays_) {
    const Index::Entry& e = index_->entries[slot];
    if (e.indexed)
      pixels += onWidget(dirtyRegion(e.control->kind(), e.bounds, e.line, t.twipsX(), t.twipsY()));
  }
  return pixels;
}

void FormSurface::overlayChanged(const QRegion& pixels) {
  // What lies under it is up to date in shown_: copied again, not painted.
  const QRegion area = pixels.intersected(rect());
  if (area.isEmpty()) return;
  copyOnly_ += area.subtracted(toPaint_).subtracted(stale_);
  pending_ += area;
  update(area);
}

void FormSurface::paintOverlays(QPainter& painter, const QRegion& clip) {
  if (overlays_.empty()) return;
  const ViewTransform t = transform();
  const double tx = t.twipsX(), ty = t.twipsY();
  const QRegion area = clip.translated(view_.scroll);
  std::vector<std::pair<uint64_t, int>> hits;
  for (const int slot : overlays_) {
    const Index::Entry& e = index_->entries[slot];
    if (e.indexed && meetsClip(e.control->kind(), e.bounds, e.line, tx, ty, area))
      hits.emplace_back(e.z, slot);
  }
  if (hits.empty()) return;
  std::sort(hits.begin(), hits.end());
  painter.save();
  painter.setClipRegion(clip);
  painter.translate(-view_.scroll);
  const ControlPainter cp(*this, painter, tx, ty, *cache_);
  for (const auto& hit : hits) cp.paint(*index_->entries[hit.second].control);
  cp.finish();
  painter.restore();
}

void FormSurface::addToPaint(const QRegion& area) {
  // Kept simple, as pending_ is: more than it takes only paints a little more.
  toPaint_ += area;
  if (toPaint_.rectCount() > MaxPendingRects) toPaint_ = toPaint_.boundingRect();
}

void FormSurface::invalidateDrawing(const QRegion& pixels) {
  // A part still to be refined gets the new drawing with its band (the grid redrawn for a new
  // zoom would otherwise make the whole view paint at once).
  const QRegion area = pixels.intersected(rect()).subtracted(stale_);
  if (area.isEmpty()) return;
  if (!copyOnly_.isEmpty()) copyOnly_ -= area;
  addToPaint(area);
  pending_ += area;
  update(area);
}

void FormSurface::invalidate(const QRegion& pixels) {
  if (overview_ || prepared_) {
    // Gathered here and carried into their pixels when the view changes or paints ahead.
    unmapped_ += pixels;
    if (unmapped_.rectCount() > MaxPendingRects) unmapped_ = unmapped_.boundingRect();
    // Painted ahead only after a pause in the changes, never between the frames of a drag.
    if (prepared_) prepareTimer_->start();
  }
  const QRegion area = pixels.intersected(rect());
  if (area.isEmpty()) return;
  // A change where the scaled copy still shows is painted as it is now, at once.
  if (!stale_.isEmpty()) stale_ -= area;
  if (!copyOnly_.isEmpty()) copyOnly_ -= area;
  addToPaint(area);
  pending_ += area;
  if (pending_.rectCount() > MaxPendingRects) pending_ = pending_.boundingRect();
  // Qt is asked only for what it was not asked yet: ten thousand elements moved at a drop lie
  // mostly inside what the first of them asked for.
  if (asked_.contains(area.boundingRect())) return;
  asked_ += area;
  if (asked_.rectCount() > MaxPendingRects) {
    asked_ = asked_.boundingRect();
    update(asked_);
  } else {
    update(area);
  }
}

void FormSurface::carryChanges() {
  if (unmapped_.isEmpty()) return;
  if (overview_) {
    overview_->dirty += mapPixels(unmapped_, overview_->view, overview_->image.size());
    if (overview_->dirty.rectCount() > MaxPendingRects)
      overview_->dirty = overview_->dirty.boundingRect();
  }
  if (prepared_) {
    prepared_->todo += mapPixels(unmapped_, prepared_->view, prepared_->image.size());
    if (prepared_->todo.rectCount() > MaxPendingRects)
      prepared_->todo = prepared_->todo.boundingRect();
  }
  unmapped_ = QRegion();
}

// --- painting --------------------------------------------------------------------------------

void FormSurface::paintEvent(QPaintEvent* event) {
  const qreal ratio = devicePixelRatioF();
  const QSize device = (QSizeF(size()) * ratio).toSize();
  if (shown_.size() != device || shown_.devicePixelRatio() != ratio) {
    shown_ = QImage(device, QImage::Format_RGB32);
    shown_.setDevicePixelRatio(ratio);
    shown_.fill(toQColor(backColor_));
    stale_ = copyOnly_ = QRegion();
  }
  // Painted afresh: all but what still shows the scaled copy, which is only copied again.
  const QRegion region = event->region();
  const QRegion fresh = region.subtracted(stale_).subtracted(copyOnly_);
  copyOnly_ -= region;
  toPaint_ -= region;
  // Whatever was asked has been painted or will be asked again: asking too often costs a little,
  // too seldom would leave a change unpainted.
  asked_ = QRegion();
  if (!fresh.isEmpty()) {
    QElapsedTimer clock;
    clock.start();
    QPainter into(&shown_);
    paintContent(into, fresh);
    lastPaintNs_ = clock.nsecsElapsed();
  } else {
    lastPainted_ = 0;
  }
  QPainter painter(this);
  for (const QRect& r : region) {
    const QRect source((QPointF(r.topLeft()) * ratio).toPoint(),
                       (QSizeF(r.size()) * ratio).toSize());
    painter.drawImage(r, shown_, source);
  }
  paintOverlays(painter, region);
  pending_ = QRegion();
}

bool FormSurface::shownFitsWidget() const {
  return shown_.size() == (QSizeF(size()) * devicePixelRatioF()).toSize();
}

QImage FormSurface::blankView() const {
  QImage image(shown_.size(), shown_.format());
  image.setDevicePixelRatio(shown_.devicePixelRatio());
  image.fill(toQColor(backColor_));
  return image;
}

bool FormSurface::costlyView() {
  return costlyToPaint(rect());
}

bool FormSurface::costlyToPaint(const QRect& pixels) {
  if (!isVisible() || !shownFitsWidget()) return false;
  Index& ix = *index_;
  if (ix.live <= ProgressiveControls) return false;
  const QRectF view(toTwips(pixels.topLeft()), toTwips(pixels.bottomRight() + QPoint(1, 1)));
  size_t count = 0;
  ix.forEachNear(view, ++ix.stamp, [&](int slot) {
    const Index::Entry& e = ix.entries[slot];
    if (e.indexed && e.bounds.intersects(view)) ++count;
  });
  return count > ProgressiveControls;
}

void FormSurface::beginRefining(const ViewTransform& before) {
  QImage scaled = blankView();
  {
    // A pixel p of the earlier view lies at (p + its scroll) * k - the scroll now.
    const double k = view_.zoom / before.zoom;
    QPainter p(&scaled);
    p.drawImage(QRectF(before.scroll.x() * k - view_.scroll.x(),
                       before.scroll.y() * k - view_.scroll.y(), width() * k, height() * k),
                shown_);
  }
  shown_ = std::move(scaled);
  stale_ = QRegion(rect());
  copyOnly_ = QRegion();
  pending_ += QRegion(rect());
  update();
  refineTimer_->start();
}

void FormSurface::refineStep() {
  stale_ &= rect();
  if (stale_.isEmpty()) return;
  if (!isVisible()) {
    stale_ = copyOnly_ = QRegion();
    return;
  }
  const QRect box = stale_.boundingRect();
  const QRegion band = stale_ & QRect(box.left(), box.top(), box.width(), refineRows_);
  stale_ -= band;
  copyOnly_ -= band;
  pending_ += band;
  lastPaintNs_ = 0;
  repaint(band);
  // The next band as high as fits the time a band should take, changing by a factor of 4 at most.
  const double ms = std::max(lastPaintNs_ / 1e6, 0.25);
  const double factor = std::clamp(RefineBandMs / ms, 0.25, 4.0);
  refineRows_ = std::clamp(static_cast<int>(refineRows_ * factor), 8, std::max(8, height()));
  if (!stale_.isEmpty()) {
    refineTimer_->start();
  } else {
    prepareTimer_->start();
  }
}

std::optional<FormSurface::Overview> FormSurface::viewAsPainted() const {
  // Only worth keeping for a figure that takes long to paint, and only a view painted exactly;
  // what is still to be painted is its dirty part.
  if (!isVisible() || !stale_.isEmpty() || index_->live <= ProgressiveControls ||
      !shownFitsWidget()) {
    return std::nullopt;
  }
  return Overview{shown_, view_, drawing_.contentHash(), pending_ & rect()};
}

bool FormSurface::overviewFits() const {
  if (!overview_ || !isVisible()) return false;
  const ViewTransform& o = overview_->view;
  return o.zoom == view_.zoom && o.pixelTwipsX == view_.pixelTwipsX &&
         o.pixelTwipsY == view_.pixelTwipsY && overview_->image.size() == shown_.size() &&
         shownFitsWidget();
}

void FormSurface::showOverview() {
  // All of it counts as still to be painted until the background drawing has been made for this
  // view (by the handler of the view's change) and found the same as the overview's.
  // Where the scroll position differs (the drawing area held it elsewhere this time), the kept
  // view is moved with it, and what it does not cover is painted afresh.
  const QPoint shift = overview_->view.scroll - view_.scroll;
  if (shift.isNull()) {
    shown_ = overview_->image;
  } else {
    QImage moved = blankView();
    QPainter(&moved).drawImage(QPointF(shift), overview_->image);
    shown_ = std::move(moved);
  }
  shownDrawing_ = overview_->drawing;
  shownDirty_ =
      overview_->dirty.translated(shift) + QRegion(rect()).subtracted(rect().translated(shift));
  stale_ = QRegion(rect());
  copyOnly_ = QRegion(rect());
  pending_ += QRegion(rect());
  showingOverview_ = true;
  update();
}

void FormSurface::overviewShown() {
  showingOverview_ = false;
  // Changes of controls since the view changed have taken their parts out already.
  if (drawing_.contentHash() == shownDrawing_) stale_ &= shownDirty_;
  shownDirty_ = QRegion();
  if (!stale_.isEmpty()) refineTimer_->start();
}

QRegion FormSurface::mapPixels(const QRegion& pixels, const ViewTransform& to,
                               const QSize& size) const {
  // A pixel to spare each side; the image's device pixels bound it in logical ones.
  const double k = to.zoom / view_.zoom;
  const QRectF bounds(QPointF(0, 0), QSizeF(size) / devicePixelRatioF());
  QRegion mapped;
  for (const QRect& r : pixels) {
    const QRectF m(QPointF((r.left() + view_.scroll.x()) * k - to.scroll.x() - 1,
                           (r.top() + view_.scroll.y()) * k - to.scroll.y() - 1),
                   QPointF((r.right() + 1 + view_.scroll.x()) * k - to.scroll.x() + 1,
                           (r.bottom() + 1 + view_.scroll.y()) * k - to.scroll.y() + 1));
    const QRectF inside = m & bounds;
    if (!inside.isEmpty()) mapped += inside.toAlignedRect();
  }
  return mapped;
}

bool FormSurface::fitViewPrepared() const {
  return prepared_ && prepared_->todo.isEmpty();
}

void FormSurface::prepareStep() {
  if (!isVisible() || index_->live <= ProgressiveControls || !events.FitView ||
      !shownFitsWidget()) {
    prepared_.reset();
    return;
  }
  if (!stale_.isEmpty()) return;  // the view first; its last band starts this again
  carryChanges();
  double zoom = 0;
  QPoint scroll;
  if (!events.FitView(zoom, scroll) || zoom == view_.zoom) {
    prepared_.reset();
    return;
  }
  if (!prepared_ || prepared_->view.zoom != zoom || prepared_->view.scroll != scroll ||
      prepared_->image.size() != shown_.size()) {
    prepared_ = std::make_unique<Prepared>();
    prepared_->image = QImage(shown_.size(), QImage::Format_ARGB32_Premultiplied);
    prepared_->image.setDevicePixelRatio(shown_.devicePixelRatio());
    prepared_->image.fill(Qt::transparent);
    prepared_->view = ViewTransform{view_.pixelTwipsX, view_.pixelTwipsY, zoom, scroll};
    prepared_->todo = QRegion(rect());
  }
  Prepared& p = *prepared_;
  if (p.todo.isEmpty()) return;
  const QRect box = p.todo.boundingRect();
  const QRegion band = p.todo & QRect(box.left(), box.top(), box.width(), prepareRows_);
  QElapsedTimer clock;
  clock.start();
  // Painted as the surface paints its view, with the view and the laid-out texts of that one.
  const int painted = lastPainted_;
  std::swap(view_, p.view);
  std::swap(*cache_, p.cache);
  {
    QPainter painter(&p.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : band) painter.fillRect(r, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintContent(painter, band, Underlay::None);
  }
  std::swap(view_, p.view);
  std::swap(*cache_, p.cache);
  lastPainted_ = painted;
  p.todo -= band;
  const double ms = std::max(clock.nsecsElapsed() / 1e6, 0.25);
  const double factor = std::clamp(RefineBandMs / ms, 0.25, 4.0);
  prepareRows_ = std::clamp(static_cast<int>(prepareRows_ * factor), 8, std::max(8, height()));
  if (!p.todo.isEmpty()) prepareTimer_->start();
}

void FormSurface::showPrepared() {
  if (!prepared_ || !prepared_->todo.isEmpty() || prepared_->view.zoom != view_.zoom ||
      prepared_->image.size() != shown_.size() || !isVisible()) {
    return;
  }
  // Every element at once, over the background drawn for this view; the bands then paint it all
  // exactly, as blending a picture over the background may differ from painting on it by a shade.
  QImage base = blankView();
  {
    QPainter painter(&base);
    paintBackground(painter, QRegion(rect()));
    painter.drawImage(QPointF(prepared_->view.scroll - view_.scroll), prepared_->image);
  }
  shown_ = std::move(base);
  prepared_.reset();
  stale_ = QRegion(rect());
  copyOnly_ = QRegion();
  pending_ += QRegion(rect());
  update();
  refineTimer_->start();
}

void FormSurface::finishRefining() {
  refineTimer_->stop();
  if (stale_.isEmpty()) return;
  const QRegion rest = stale_;
  stale_ = QRegion();
  copyOnly_ -= rest;
  pending_ += rest;
  repaint(rest);
}

void FormSurface::paintBackground(QPainter& painter, const QRegion& clip) {
  const ViewTransform t = transform();
  const double tx = t.twipsX(), ty = t.twipsY();
  const QPoint scroll = view_.scroll;
  if (painter.transform().type() > QTransform::TxTranslate) {
    // Scaled, as for printing: draw at the target's resolution.
    for (const QRect& r : clip) painter.fillRect(r, toQColor(backColor_));
    painter.save();
    painter.translate(-scroll);
    ControlPainter(*this, painter, tx, ty, *cache_)
        .paintDrawing(drawing_, {}, clip.boundingRect().translated(scroll));
    painter.restore();
    return;
  }
  // A fine grid can hold a mark for every pixel: draw it once into an image, then copy from that.
  const qreal ratio = devicePixelRatioF();
  const QSize device = (QSizeF(size()) * ratio).toSize();
  if (!background_ || background_->size() != device || backgroundTwips_ != QPointF(tx, ty) ||
      backgroundScroll_ != scroll) {
    backgroundTwips_ = QPointF(tx, ty);
    backgroundScroll_ = scroll;
    background_ = QImage(device, QImage::Format_RGB32);
    background_->setDevicePixelRatio(ratio);
    background_->fill(toQColor(backColor_));
    QPainter p(&*background_);
    p.translate(-scroll);
    ControlPainter(*this, p, tx, ty, *cache_).paintDrawing(drawing_, {}, rect().translated(scroll));
  }
  for (const QRect& r : clip) {
    const QRect source((QPointF(r.topLeft()) * ratio).toPoint(),
                       (QSizeF(r.size()) * ratio).toSize());
    painter.drawImage(r, *background_, source);
  }
}

void FormSurface::paintContent(QPainter& painter, const QRegion& clip, Underlay underlay) {
  painter.save();
  painter.setClipRegion(clip);
  if (underlay == Underlay::Background) paintBackground(painter, clip);

  // Controls paint in the zoomed drawing's pixels; the clip follows them there.
  const ViewTransform t = transform();
  const double tx = t.twipsX(), ty = t.twipsY();
  painter.translate(-view_.scroll);
  const QRegion area = clip.translated(view_.scroll);
  const ControlPainter cp(*this, painter, tx, ty, *cache_);
  const QRect clipBox = area.boundingRect();

  // Which indexed controls meet the clip: through the cells for a small part of the drawing, by
  // walking the z-order lists for a large one.
  Index& ix = *index_;
  std::vector<std::pair<uint64_t, int>> hits;
  auto consider = [&](int slot) {
    const Index::Entry& e = ix.entries[slot];
    if (!e.indexed || e.control->Overlay()) return;
    if (meetsClip(e.control->kind(), e.bounds, e.line, tx, ty, area))
      hits.emplace_back((uint64_t(layerOf(*e.control)) << 62) | e.z, slot);
  };
  const long long clipArea = static_cast<long long>(clipBox.width()) * clipBox.height();
  const QRect whole = pixelRect(area_, tx, ty).united(clipBox);
  const long long fullArea = static_cast<long long>(whole.width()) * whole.height();
  if (clipArea * 4 > fullArea) {
    for (int layer = 0; layer < Layers; ++layer) {
      for (const auto& [z, slot] : ix.order[layer]) {
        const Index::Entry& e = ix.entries[slot];
        if (e.z != z || !e.indexed || e.control->Overlay()) continue;
        if (meetsClip(e.control->kind(), e.bounds, e.line, tx, ty, area))
          hits.emplace_back(0, slot);
      }
    }
  } else {
    const uint32_t visit = ++ix.stamp;
    const double mx = PaintMarginPx * tx, my = PaintMarginPx * ty;
    for (const QRect& r : area) {
      const QRectF twips(QPointF(r.left() * tx, r.top() * ty),
                         QPointF((r.right() + 1) * tx, (r.bottom() + 1) * ty));
      ix.forEachNear(twips.adjusted(-mx, -my, mx, my), visit, consider);
    }
    std::sort(hits.begin(), hits.end());
  }
  for (const auto& hit : hits) cp.paint(*ix.entries[hit.second].control);
  cp.finish();
  lastPainted_ = static_cast<int>(hits.size());
  painter.restore();
}

void FormSurface::paintArea(QPainter& painter, const QRectF& twips, Underlay underlay) {
  const ViewTransform shown = view_;
  const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  view_.zoom = 1;
  view_.scroll = QPoint(static_cast<int>(std::floor(twips.left() / tx)),
                        static_cast<int>(std::floor(twips.top() / ty)));
  // Texts laid out at the screen's zoom would print at its size.
  const auto forget = [this] {
    cache_->texts.clear();
    cache_->circles.clear();
  };
  if (shown.zoom != 1) forget();
  const QRect pixels(0, 0, static_cast<int>(std::ceil(twips.width() / tx)),
                     static_cast<int>(std::ceil(twips.height() / ty)));
  paintContent(painter, QRegion(pixels), underlay);
  if (shown.zoom != 1) forget();
  view_ = shown;
}

// --- pointer ---------------------------------------------------------------------------------

Control* FormSurface::controlAt(double x, double y) const {
  Index& ix = *index_;
  Control* best = nullptr;
  uint64_t bestKey = 0;
  ix.forEachNear(QRectF(x, y, 0, 0), ++ix.stamp, [&](int slot) {
    const Index::Entry& e = ix.entries[slot];
    Control& c = *e.control;
    if (!e.indexed || !c.takesEvents() || !c.Enabled() || !c.contains(x, y)) return;
    const uint64_t key = (uint64_t(layerOf(c)) << 62) | e.z;
    if (!best || key > bestKey) best = &c, bestKey = key;
  });
  return best;
}

namespace {
QPointF relative(const Control& c, double x, double y) {
  const QRectF b = c.bounds();
  return QPointF(x - b.left(), y - b.top());
}
}  // namespace

void FormSurface::pointerPress(double x, double y, int16_t button, int16_t shift) {
  if (dragSource_) return;
  suppressClick_ = false;
  capture_ = controlAt(x, y);
  formCapture_ = capture_ == nullptr;
  if (capture_) {
    const QPointF p = relative(*capture_, x, y);
    if (capture_->events() && capture_->events()->MouseDown)
      capture_->events()->MouseDown(capture_->Index(), button, shift, p.x(), p.y());
  } else if (events.MouseDown) {
    events.MouseDown(button, shift, x, y);
  }
}

void FormSurface::pointerMove(double x, double y, int16_t buttons, int16_t shift) {
  if (dragSource_) {
    deliverDragOver(x, y);
    return;
  }
  Control* target = capture_;
  if (!target && !formCapture_) target = controlAt(x, y);
  if (target) {
    const QPointF p = relative(*target, x, y);
    if (target->events() && target->events()->MouseMove)
      target->events()->MouseMove(target->Index(), buttons, shift, p.x(), p.y());
  } else if (events.MouseMove) {
    events.MouseMove(buttons, shift, x, y);
  }
}

void FormSurface::pointerRelease(double x, double y, int16_t button, int16_t shift) {
  if (dragSource_) {
    deliverDragDrop(x, y);
    capture_ = nullptr;
    formCapture_ = false;
    return;
  }
  Control* target = capture_;
  const bool toForm = formCapture_ || !target;
  capture_ = nullptr;
  formCapture_ = false;
  const bool click = button == MouseButton::Left && !suppressClick_;
  suppressClick_ = false;
  if (!toForm) {
    const ControlEvents* ev = target->events();
    const int16_t index = target->Index();
    const QPointF p = relative(*target, x, y);
    const bool inside = target->contains(x, y);
    if (ev && ev->MouseUp) ev->MouseUp(index, button, shift, p.x(), p.y());
    // The handler may have unloaded the control; ev belongs to its array and stays valid.
    if (ev && click && inside && ev->Click) ev->Click(index);
  } else {
    if (events.MouseUp) events.MouseUp(button, shift, x, y);
    if (click && events.Click) events.Click();
  }
}

void FormSurface::pointerDoubleClick(double x, double y, int16_t button, int16_t) {
  if (dragSource_) return;
  capture_ = controlAt(x, y);
  formCapture_ = capture_ == nullptr;
  suppressClick_ = true;
  if (button != MouseButton::Left) return;
  if (capture_) {
    if (capture_->events() && capture_->events()->DblClick)
      capture_->events()->DblClick(capture_->Index());
  } else if (events.DblClick) {
    events.DblClick();
  }
}

// --- manual drag -----------------------------------------------------------------------------

void FormSurface::controlDrag(Control& control, int16_t action) {
  if (action == DragAction::Begin) {
    dragSource_ = &control;
    dragTarget_ = nullptr;
    dragOverForm_ = false;
  } else if (action == DragAction::End && dragSource_ == &control) {
    dragSource_ = nullptr;
    dragTarget_ = nullptr;
    dragOverForm_ = false;
  }
}

void FormSurface::deliverDragOver(double x, double y) {
  Control& source = *dragSource_;
  Control* target = controlAt(x, y);
  const bool sameTarget = target ? target == dragTarget_ : dragOverForm_;
  if (!sameTarget) {
    // Tell the one left behind, then enter the new one.
    if (dragTarget_) {
      const ControlEvents* ev = dragTarget_->events();
      const QPointF p = relative(*dragTarget_, x, y);
      if (ev && ev->DragOver)
        ev->DragOver(dragTarget_->Index(), source, p.x(), p.y(), DragState::Leave);
    } else if (dragOverForm_ && events.DragOver) {
      events.DragOver(source, x, y, DragState::Leave);
    }
    if (!dragSource_) return;  // the handler ended the drag
  }
  dragTarget_ = target;
  dragOverForm_ = target == nullptr;
  const int16_t state = sameTarget ? DragState::Over : DragState::Enter;
  if (target) {
    const ControlEvents* ev = target->events();
    const QPointF p = relative(*target, x, y);
    if (ev && ev->DragOver) ev->DragOver(target->Index(), source, p.x(), p.y(), state);
  } else if (events.DragOver) {
    events.DragOver(source, x, y, state);
  }
}

void FormSurface::deliverDragDrop(double x, double y) {
  Control& source = *dragSource_;
  Control* target = controlAt(x, y);
  if (target) {
    const ControlEvents* ev = target->events();
    const QPointF p = relative(*target, x, y);
    if (ev && ev->DragDrop) ev->DragDrop(target->Index(), source, p.x(), p.y());
  } else if (events.DragDrop) {
    events.DragDrop(source, x, y);
  }
  dragSource_ = nullptr;
  dragTarget_ = nullptr;
  dragOverForm_ = false;
}

// --- Qt glue ---------------------------------------------------------------------------------

void FormSurface::mousePressEvent(QMouseEvent* event) {
  const QPointF p = toTwips(event->position());
  pointerPress(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

void FormSurface::mouseMoveEvent(QMouseEvent* event) {
  const int16_t buttons = buttonMask(event->buttons());
  if (buttons != 0 && scrollAtEdge(event->position())) {
    // Held past the edge, the drag goes on scrolling.
    edgePosition_ = event->position();
    edgeButtons_ = buttons;
    edgeShift_ = shiftCode(event->modifiers());
    if (!edgeTimer_->isActive()) edgeTimer_->start();
  } else {
    edgeTimer_->stop();
  }
  const QPointF p = toTwips(event->position());
  pointerMove(p.x(), p.y(), buttons, shiftCode(event->modifiers()));
}

bool FormSurface::scrollAtEdge(QPointF position) {
  // How far past each edge, or within a few pixels of it.
  constexpr double Margin = 4;
  auto step = [](double beyond) {
    return beyond <= 0 ? 0 : static_cast<int>(std::clamp(beyond, 4.0, double(EdgeStepPx)));
  };
  const int dx = step(position.x() - (width() - Margin)) - step(Margin - position.x());
  const int dy = step(position.y() - (height() - Margin)) - step(Margin - position.y());
  if (dx == 0 && dy == 0) return false;
  const QPoint before = view_.scroll;
  scrollTo(before + QPoint(dx, dy));
  return view_.scroll != before;
}

void FormSurface::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const int notches = (std::abs(angle.y()) >= std::abs(angle.x()) ? angle.y() : angle.x()) / 120;
  if (event->modifiers() & Qt::ControlModifier) {
    double zoom = view_.zoom;
    for (int i = 0; i < std::abs(notches); ++i) zoom = nextZoomStep(zoom, notches > 0 ? 1 : -1);
    if (notches != 0) zoomAbout(zoom, event->position());
  } else if (event->modifiers() & Qt::ShiftModifier) {
    scrollTo(view_.scroll - QPoint(notches * WheelStepPx, 0));
  } else {
    const QPoint pixels = event->pixelDelta();
    scrollTo(view_.scroll -
             (pixels.isNull() ? QPoint(angle.x(), angle.y()) * WheelStepPx / 120 : pixels));
  }
  event->accept();
}

void FormSurface::mouseReleaseEvent(QMouseEvent* event) {
  edgeTimer_->stop();
  const QPointF p = toTwips(event->position());
  pointerRelease(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

void FormSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPointF p = toTwips(event->position());
  pointerDoubleClick(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

void FormSurface::changeEvent(QEvent* event) {
  // The background image holds the system colours as they were.
  if (event->type() == QEvent::PaletteChange) {
    background_.reset();
    overview_.reset();
    update();
  }
  QWidget::changeEvent(event);
}

void FormSurface::resizeEvent(QResizeEvent*) {
  if (events.Resize) events.Resize();
  // A larger view may show past the area's end: the view is held inside it again.
  setView(view_.zoom, view_.scroll);
}

}  // namespace zuviver
