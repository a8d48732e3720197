// Control painting: 1-pixel cosmetic pens, no antialiasing, positions rounded to whole pixels.
#include "ControlPainter.h"

#include <QPainter>
#include <cmath>

#include "FormSurface.h"
#include "LabelFont.h"

namespace zuviver {

namespace {
// Pixels added on every side of a control's box in the dirty and clip tests, so strokes and
// rounding at the edges stay inside the area that is repainted.
constexpr int MarginPx = 2;
constexpr double SlicePx = 24;
// Caps the boxes for one line; past 256 * 24 = 6144 pixels the slices simply grow longer.
constexpr int MaxSlices = 256;
// Pixel coordinates are held within this distance of the origin, far beyond any screen, so
// that wild twips from a file neither overflow nor make work without end.
constexpr double FarPx = 100000;

// NaN becomes 0 and every other value is clamped into [-FarPx, FarPx], so the int casts below
// cannot overflow; 3e9 becomes 100000.
double nearPx(double v) {
  return std::isnan(v) ? 0 : std::clamp(v, -FarPx, FarPx);
}
int floorPx(double v) {
  return static_cast<int>(std::floor(nearPx(v)));
}
int ceilPx(double v) {
  return static_cast<int>(std::ceil(nearPx(v)));
}
// std::lround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
int roundPx(double v) {
  return static_cast<int>(std::lround(nearPx(v)));
}

// pixelRect grown by MarginPx on each side; the non-line box used by dirtyRegion and meetsClip.
QRect marginRect(const QRectF& twips, double tx, double ty) {
  return pixelRect(twips, tx, ty).adjusted(-MarginPx, -MarginPx, MarginPx, MarginPx);
}

// Cuts the pixel segment a-b to the far square; false when nothing of it lies there.
bool clipFar(QPointF& a, QPointF& b) {
  // Checked first because every comparison with NaN is false, and the tests below would then keep
  // the segment.
  if (std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) || std::isnan(b.y()))
    return false;
  // Parametric clipping: a point is a + t * (b - a), and [t0, t1] is the part still inside the
  // square.
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // One entry per edge (left, right, top, bottom); q[k] < 0 means a lies outside that edge.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() + FarPx, FarPx - a.x(), a.y() + FarPx, FarPx - a.y()};
  for (int k = 0; k < 4; ++k) {
    // Segment parallel to this edge: wholly outside if a is outside it, otherwise the edge does
    // not cut it.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    // An entering edge (p < 0) raises t0 and a leaving edge lowers t1; a = (-200000, 0), b = (0,
    // 0) gives t = 0.5 at the left edge, so a becomes (-100000, 0).
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // a is overwritten first, so b is computed from this copy.
  const QPointF from = a;
  a = from + QPointF(dx, dy) * t0;
  b = from + QPointF(dx, dy) * t1;
  return true;
}

// Whether the pixel segment a-b meets rectangle r (separating axes: r's box, then the line).
bool segmentMeets(QPointF a, QPointF b, const QRect& r) {
  // QRect's right and bottom are inclusive pixels, so + 1 gives the outer edge of the last pixel.
  const double left = r.left(), top = r.top(), right = r.right() + 1.0, bottom = r.bottom() + 1.0;
  // Box test: the segment's bounding box must overlap r on both axes.
  if (std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right) return false;
  if (std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom) return false;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // Signed cross product: its sign tells on which side of the infinite line through a and b the
  // point lies.
  auto side = [&](double x, double y) { return dx * (y - a.y()) - dy * (x - a.x()); };
  const double s1 = side(left, top), s2 = side(right, top), s3 = side(left, bottom),
               s4 = side(right, bottom);
  // All four corners strictly on one side means the line misses r; a corner exactly on the line
  // counts as meeting.
  return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}
}  // namespace

// Left and top are floored and right and bottom ceiled; 0 to 150 twips at 15 twips per pixel gives
// x from 0 to 10.
QRect pixelRect(const QRectF& twips, double tx, double ty) {
  return QRect(QPoint(floorPx(twips.left() / tx), floorPx(twips.top() / ty)),
               QPoint(ceilPx(twips.right() / tx), ceilPx(twips.bottom() / ty)));
}

QRegion dirtyRegion(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx,
                    double ty) {
  // Every control but a line is one rectangle.
  if (kind != ControlKind::Line) return QRegion(marginRect(bounds, tx, ty));
  QPointF a(line.x1() / tx, line.y1() / ty), b(line.x2() / tx, line.y2() / ty);
  // A line wholly outside the far square paints nothing.
  if (!clipFar(a, b)) return QRegion();
  // The longer of the two spans sets the slice count, so slices follow the main direction of the
  // line.
  const double lengthPx = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  // 100 pixels gives 5 slices; a zero-length line still gets 1.
  const int slices = std::clamp(static_cast<int>(std::ceil(lengthPx / SlicePx)), 1, MaxSlices);
  QRegion region;
  for (int k = 0; k < slices; ++k) {
    // Neighbouring slices share an end point, so the chain of boxes has no gap.
    const QPointF p = a + (b - a) * (double(k) / slices);
    const QPointF q = a + (b - a) * (double(k + 1) / slices);
    region += QRect(QPoint(floorPx(std::min(p.x(), q.x())), floorPx(std::min(p.y(), q.y()))),
                    QPoint(ceilPx(std::max(p.x(), q.x())), ceilPx(std::max(p.y(), q.y()))))
                  .adjusted(-MarginPx, -MarginPx, MarginPx, MarginPx);
  }
  return region;
}

bool meetsClip(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx, double ty,
               const QRegion& clip) {
  // Cheap test on the whole box first; for a line this is the box of its end points.
  const QRect box = marginRect(bounds, tx, ty);
  if (!clip.intersects(box)) return false;
  if (kind != ControlKind::Line) return true;
  QPointF a(line.x1() / tx, line.y1() / ty), b(line.x2() / tx, line.y2() / ty);
  if (!clipFar(a, b)) return false;
  // Each rectangle of clip is grown by the same margin dirtyRegion uses, so a line meets clip
  // where it could have dirtied it.
  for (const QRect& r : clip) {
    if (segmentMeets(a, b, r.adjusted(-MarginPx, -MarginPx, MarginPx, MarginPx))) return true;
  }
  return false;
}

// scaled_ holds when the painter's transform does more than translate, such as scaling for a
// printer.
ControlPainter::ControlPainter(const FormSurface& surface, QPainter& painter, double tx, double ty,
                               PaintCache& cache)
    : painter_(painter),
      tx_(tx),
      ty_(ty),
      cache_(cache),
      font_(labelFont()),
      window_(surface.toQColor(Colors::Window)),
      windowText_(surface.toQColor(Colors::WindowText)),
      scaled_(painter.transform().type() > QTransform::TxTranslate) {
  // Strokes and fills must land on whole pixels.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  // A point is bigger in the device's pixels than in the screen's; the painter's scale already
  // turns screen pixels into the device's, so the font is given in screen pixels.
  if (scaled_ && painter.device()) {
    // 1440 / ty is figure pixels per inch; with ty = 15 that is 96, and against a device logical
    // DPI of 600 a 10-point font becomes 1.6 points.
    font_.setPointSizeF(font_.pointSizeF() * (1440.0 / ty) / painter.device()->logicalDpiY());
  } else if (const double zoom = surface.twipsPerPixelY() / ty; zoom != 1) {
    // Zoomed, a text grows with the drawing it stands in.
    font_.setPointSizeF(font_.pointSizeF() * zoom);
  }
}

// Unscaled, the prepared QStaticText is drawn; scaled, the plain string goes into a huge top-left
// box with no clipping, so the box never cuts it.
void ControlPainter::drawText(QPoint topLeft, const QStaticText& text) const {
  if (!scaled_) {
    painter_.drawStaticText(topLeft, text);
    return;
  }
  // As text, not as the screen's glyph images, so that it stays text on paper and in a PDF.
  painter_.drawText(QRectF(topLeft, QSizeF(1e6, 1e6)),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                    text.text());
}

// Apart from the two system colours resolved at construction, c is read as bytes: low byte red,
// then green, then blue.
QColor ControlPainter::color(OleColor c) const {
  if (c == Colors::Window) return window_;
  if (c == Colors::WindowText) return windowText_;
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Width 0 is Qt's cosmetic hairline, one device pixel whatever the transform.
void ControlPainter::usePen(const QColor& color, Qt::PenStyle style, int width) const {
  // A hairline is one device pixel: on paper it is as wide as the screen pixel it stands for.
  if (scaled_ && width == 0) width = 1;
  if (penSet_ && color == penColor_ && style == penStyle_ && width == penWidth_) return;
  QPen pen(color, width);
  pen.setStyle(style);
  painter_.setPen(pen);
  penSet_ = true;
  penColor_ = color;
  penStyle_ = style;
  penWidth_ = width;
}

void ControlPainter::useFont() const {
  if (fontSet_) return;
  painter_.setFont(font_);
  fontSet_ = true;
}

// A null fill means no brush; the colour is compared only when a solid brush is wanted.
void ControlPainter::useBrush(const QColor* fill) const {
  if (brushSet_ && (fill != nullptr) == brushSolid_ && (!fill || *fill == brushColor_)) return;
  painter_.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
  brushSet_ = true;
  brushSolid_ = fill != nullptr;
  if (fill) brushColor_ = *fill;
}

// Twips divided by twips per pixel, rounded; 1000 twips at 15 gives 66.67, so 67.
QPoint ControlPainter::px(double x, double y) const {
  return QPoint(roundPx(x / tx_), roundPx(y / ty_));
}

// QRect's bottom right is inclusive, so one is taken off: left 0 and right 67 give width 67.
QRect ControlPainter::pxRect(const QRectF& twips) const {
  const QPoint topLeft = px(twips.left(), twips.top());
  const QPoint bottomRight = px(twips.right(), twips.bottom());
  return QRect(topLeft, bottomRight - QPoint(1, 1));
}

// Lines waiting in the batch are drawn before any other control, so the result keeps the order of
// the calls.
void ControlPainter::paint(const Control& control) const {
  if (control.kind() != ControlKind::Line) flushLines();
  switch (control.kind()) {
    case ControlKind::Line:
      paintLine(static_cast<const LineControl&>(control));
      break;
    case ControlKind::Shape:
      paintShape(static_cast<const ShapeControl&>(control));
      break;
    case ControlKind::Label:
      paintLabel(static_cast<const LabelControl&>(control));
      break;
    case ControlKind::PictureBox:
      paintPictureBox(static_cast<const PictureBoxControl&>(control));
      break;
  }
}

// The end points are clipped to the far square before rounding, so roundPx never has to clamp them
// apart.
void ControlPainter::paintLine(const LineControl& line) const {
  QPointF a(line.X1() / tx_, line.Y1() / ty_), b(line.X2() / tx_, line.Y2() / ty_);
  if (!clipFar(a, b)) return;
  // Lines in a row with one colour go to the engine in one call.
  const QColor c = color(line.BorderColor());
  // A change of colour draws the waiting lines first, because one batch has one pen.
  if (!lineBatch_.empty() && c != batchColor_) flushLines();
  batchColor_ = c;
  lineBatch_.emplace_back(QPoint(roundPx(a.x()), roundPx(a.y())),
                          QPoint(roundPx(b.x()), roundPx(b.y())));
}

void ControlPainter::flushLines() const {
  if (lineBatch_.empty()) return;
  usePen(batchColor_, Qt::SolidLine, 0);
  painter_.drawLines(lineBatch_.data(), static_cast<int>(lineBatch_.size()));
  lineBatch_.clear();
}

void ControlPainter::paintShape(const ShapeControl& shape) const {
  QRect r = pxRect(shape.bounds());
  // Bounds that round to nothing draw nothing.
  if (r.width() < 1 || r.height() < 1) return;
  if (shape.Shape() == ShapeForm::Circle) {
    // A circle takes the shorter side and is centred on the longer: 30 by 20 gives d = 20, shifted
    // right by 5.
    const int d = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
  }
  Qt::PenStyle style = Qt::SolidLine;
  // Style 1 and any unknown value stay solid.
  switch (shape.BorderStyle()) {
    case 0:
      style = Qt::NoPen;
      break;
    case 2:
      style = Qt::DashLine;
      break;
    case 3:
      style = Qt::DotLine;
      break;
    default:
      break;
  }
  usePen(color(shape.BorderColor()), style, 0);
  const QColor fill = color(shape.FillColor());
  // Fill style 0 is solid; any other value leaves the inside unpainted.
  useBrush(shape.FillStyle() == 0 ? &fill : nullptr);
  // The outline lies inside the bounds, as wide as they are.
  const QRect outline = r.adjusted(0, 0, -1, -1);
  if (shape.Shape() == ShapeForm::Circle) {
    // Rasterising an ellipse costs far more than copying one drawn before.
    const QColor* fillColor = shape.FillStyle() == 0 ? &fill : nullptr;
    // penColor_ was just set by usePen, so the sprite matches the pen this shape asked for.
    if (const QImage* sprite = circleSprite(r.width(), penColor_, style, fillColor)) {
      painter_.drawImage(r.topLeft(), *sprite);
      return;
    }
    // Too large, or scaled: drawn as a curve.
    painter_.drawEllipse(outline);
  } else if (r.width() == 1 || r.height() == 1) {
    // A rectangle one pixel thin is one line: traced there and back, a dashed or dotted border
    // would fill its own gaps.
    painter_.drawLine(r.topLeft(), r.bottomRight());
  } else {
    // Drawn with the outline inset like the circle, so both fill the same pixels.
    painter_.drawRect(outline);
  }
}

const QImage* ControlPainter::circleSprite(int diameter, const QColor& pen, Qt::PenStyle style,
                                           const QColor* fill) const {
  constexpr int MaxSpriteDiameter = 160;
  constexpr size_t MaxSprites = 512;
  // Scaled, a circle is drawn as a curve, never as an image of screen pixels.
  if (diameter > MaxSpriteDiameter || scaled_) return nullptr;
  // One entry per diameter, pen colour, style and fill, with "-" standing for no fill.
  std::string key = std::to_string(diameter) + ':' + std::to_string(pen.rgba()) + ':' +
                    std::to_string(int(style)) + ':' +
                    (fill ? std::to_string(fill->rgba()) : std::string("-"));
  auto it = cache_.circles.find(key);
  if (it != cache_.circles.end()) return &it->second;
  // At 512 entries the map is emptied; pointers handed out before are then gone, so callers use
  // the returned image at once.
  if (cache_.circles.size() >= MaxSprites) cache_.circles.clear();
  QImage sprite(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
  // Pixels outside the circle stay transparent, so the corners show what lies beneath.
  sprite.fill(Qt::transparent);
  {
    // The scoped painter ends before the image is moved into the cache.
    QPainter p(&sprite);
    QPen spritePen(pen, 0);
    spritePen.setStyle(style);
    p.setPen(spritePen);
    p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRect(0, 0, diameter - 1, diameter - 1));
  }
  return &cache_.circles.emplace(std::move(key), std::move(sprite)).first->second;
}

// The op keeps its laid-out text after the first paint, so later paints skip the map lookup.
const QStaticText& ControlPainter::laidOut(const PersistentDrawing::TextOp& op) const {
  if (!op.laidOut) op.laidOut = laidOut(op.Text);
  return *op.laidOut;
}

// Keyed by the string only; the layout is prepared once with this painter's font_ and no
// transform.
const QStaticText& ControlPainter::laidOut(const std::string& text) const {
  constexpr size_t MaxTexts = 50000;
  auto it = cache_.texts.find(text);
  if (it != cache_.texts.end()) return it->second;
  // At 50000 entries the whole map starts over.
  if (cache_.texts.size() >= MaxTexts) cache_.texts.clear();
  QStaticText laid(QString::fromStdString(text));
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font_);
  return cache_.texts.emplace(text, std::move(laid)).first->second;
}

void ControlPainter::paintLabel(const LabelControl& label) const {
  const QRect r = pxRect(label.bounds());
  if (r.isEmpty()) return;
  painter_.fillRect(r, color(label.BackColor()));
  // An empty caption shows only the background.
  if (label.Caption().empty()) return;
  useFont();
  usePen(color(label.ForeColor()), Qt::SolidLine, 0);
  const QStaticText& text = laidOut(label.Caption());
  // A text that fits needs no clip, and so no save and restore.
  if (text.size().width() <= r.width() && text.size().height() <= r.height()) {
    drawText(r.topLeft(), text);
    return;
  }
  painter_.save();
  painter_.setClipRect(r, Qt::IntersectClip);
  drawText(r.topLeft(), text);
  painter_.restore();
  // The cached pen, brush and font flags are cleared so the next use* call sets the painter
  // afresh.
  penSet_ = brushSet_ = fontSet_ = false;
}

void ControlPainter::paintPictureBox(const PictureBoxControl& box) const {
  const QRect r = pxRect(box.bounds());
  if (r.isEmpty()) return;
  painter_.fillRect(r, color(box.BackColor()));
  const PersistentDrawing& drawing = box.drawing();
  // An empty drawing shows only the background.
  if (drawing.empty()) return;
  if (drawing.lines().empty() && drawing.points().empty()) {
    // Printed text only, the common case: clip only a text that leaves the box.
    useFont();
    for (const auto& op : drawing.texts()) {
      const QStaticText& laid = laidOut(op);
      // Text positions are twips from the box's top left, made form twips before conversion.
      const QPoint at = px(box.Left() + op.X, box.Top() + op.Y);
      const QSizeF size = laid.size();
      usePen(color(op.Color), Qt::SolidLine, 0);
      // The size is rounded up so a fractional pixel past the box still counts as leaving it.
      if (r.contains(QRect(at, QSize(std::ceil(size.width()), std::ceil(size.height()))))) {
        drawText(at, laid);
        continue;
      }
      painter_.save();
      painter_.setClipRect(r, Qt::IntersectClip);
      drawText(at, laid);
      painter_.restore();
      penSet_ = brushSet_ = fontSet_ = false;
    }
    return;
  }
  // Lines and points are clipped to the box as a whole.
  painter_.save();
  painter_.setClipRect(r, Qt::IntersectClip);
  paintDrawing(drawing, QPointF(box.Left(), box.Top()), r);
  painter_.restore();
  penSet_ = brushSet_ = fontSet_ = false;  // restore put back the pen and brush of before
}

// Lines, then points, then texts, so texts lie on top.
void ControlPainter::paintDrawing(const PersistentDrawing& drawing, QPointF origin,
                                  const QRect& clip) const {
  const double ox = origin.x(), oy = origin.y();
  for (const auto& op : drawing.lines()) {
    const QPoint a = px(ox + op.X1, oy + op.Y1), b = px(ox + op.X2, oy + op.Y2);
    // A line whose box, grown by its width, misses clip is skipped.
    if (!QRect(a, b)
             .normalized()
             .adjusted(-op.Width, -op.Width, op.Width, op.Width)
             .intersects(clip))
      continue;
    // Widths 0 and 1 both become the hairline.
    usePen(color(op.Color), Qt::SolidLine, op.Width > 1 ? op.Width : 0);
    painter_.drawLine(a, b);
  }
  for (const auto& op : drawing.points()) {
    const QPoint p = px(ox + op.X, oy + op.Y);
    // A point is a w by w square around p: w = 3 starts 1 left and up; w = 4 also starts 1, so its
    // extra pixel lies right and below.
    const int w = std::max<int>(1, op.Width);
    const QRect dot(p.x() - (w - 1) / 2, p.y() - (w - 1) / 2, w, w);
    if (dot.intersects(clip)) painter_.fillRect(dot, color(op.Color));
  }
  // No texts: the font is left as it is.
  if (drawing.texts().empty()) return;
  useFont();
  for (const auto& op : drawing.texts()) {
    const QPoint p = px(ox + op.X, oy + op.Y);
    usePen(color(op.Color), Qt::SolidLine, 0);
    drawText(p, laidOut(op));
  }
}

}  // namespace zuviver
