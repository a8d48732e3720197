// Control painting: 1-pixel cosmetic pens, no antialiasing, positions rounded to whole pixels.
#include "ControlPainter.h"

#include <QPainter>
#include <cmath>

#include "FormSurface.h"
#include "LabelFont.h"

namespace zuviver {

namespace {
constexpr int MarginPx = 2;
constexpr double SlicePx = 24;

QRect marginRect(const QRectF& twips, double tx, double ty) {
  const int left = static_cast<int>(std::floor(twips.left() / tx));
  const int top = static_cast<int>(std::floor(twips.top() / ty));
  const int right = static_cast<int>(std::ceil(twips.right() / tx));
  const int bottom = static_cast<int>(std::ceil(twips.bottom() / ty));
  return QRect(QPoint(left, top), QPoint(right, bottom))
      .adjusted(-MarginPx, -MarginPx, MarginPx, MarginPx);
}

// Whether the pixel segment a-b meets rectangle r (separating axes: r's box, then the line).
bool segmentMeets(QPointF a, QPointF b, const QRect& r) {
  const double left = r.left(), top = r.top(), right = r.right() + 1.0, bottom = r.bottom() + 1.0;
  if (std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right) return false;
  if (std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom) return false;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  auto side = [&](double x, double y) { return dx * (y - a.y()) - dy * (x - a.x()); };
  const double s1 = side(left, top), s2 = side(right, top), s3 = side(left, bottom),
               s4 = side(right, bottom);
  return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}
}  // namespace

QRegion dirtyRegion(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx,
                    double ty) {
  if (kind != ControlKind::Line) return QRegion(marginRect(bounds, tx, ty));
  const double lengthPx = std::max(std::abs(line.dx() / tx), std::abs(line.dy() / ty));
  const int slices = std::max(1, static_cast<int>(std::ceil(lengthPx / SlicePx)));
  if (slices == 1) return QRegion(marginRect(bounds, tx, ty));
  QRegion region;
  for (int k = 0; k < slices; ++k) {
    const QPointF a = line.pointAt(double(k) / slices), b = line.pointAt(double(k + 1) / slices);
    region += marginRect(QRectF(a, b).normalized(), tx, ty);
  }
  return region;
}

bool meetsClip(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx, double ty,
               const QRegion& clip) {
  const QRect box = marginRect(bounds, tx, ty);
  if (!clip.intersects(box)) return false;
  if (kind != ControlKind::Line) return true;
  const QPointF a(line.x1() / tx, line.y1() / ty), b(line.x2() / tx, line.y2() / ty);
  for (const QRect& r : clip) {
    if (segmentMeets(a, b, r.adjusted(-MarginPx, -MarginPx, MarginPx, MarginPx))) return true;
  }
  return false;
}

ControlPainter::ControlPainter(const FormSurface& surface, QPainter& painter, double tx, double ty)
    : surface_(surface), painter_(painter), tx_(tx), ty_(ty), font_(labelFont()) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

QPoint ControlPainter::px(double x, double y) const {
  return QPoint(static_cast<int>(std::lround(x / tx_)), static_cast<int>(std::lround(y / ty_)));
}

QRect ControlPainter::pxRect(const QRectF& twips) const {
  const QPoint topLeft = px(twips.left(), twips.top());
  const QPoint size = px(twips.width(), twips.height());
  return QRect(topLeft, QSize(size.x(), size.y()));
}

void ControlPainter::paint(const Control& control) const {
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

void ControlPainter::paintLine(const LineControl& line) const {
  QPen pen(surface_.toQColor(line.BorderColor()), 0);
  painter_.setPen(pen);
  painter_.drawLine(px(line.X1(), line.Y1()), px(line.X2(), line.Y2()));
}

void ControlPainter::paintShape(const ShapeControl& shape) const {
  QRect r = pxRect(shape.bounds());
  if (r.width() < 1 || r.height() < 1) return;
  if (shape.Shape() == ShapeForm::Circle) {
    const int d = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
  }
  QPen pen(surface_.toQColor(shape.BorderColor()), 0);
  switch (shape.BorderStyle()) {
    case 0:
      pen.setStyle(Qt::NoPen);
      break;
    case 2:
      pen.setStyle(Qt::DashLine);
      break;
    case 3:
      pen.setStyle(Qt::DotLine);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
  }
  painter_.setPen(pen);
  painter_.setBrush(shape.FillStyle() == 0 ? QBrush(surface_.toQColor(shape.FillColor()))
                                           : QBrush(Qt::NoBrush));
  // The outline lies inside the bounds, as wide as they are.
  const QRect outline = r.adjusted(0, 0, -1, -1);
  if (shape.Shape() == ShapeForm::Circle)
    painter_.drawEllipse(outline);
  else
    painter_.drawRect(outline);
  painter_.setBrush(Qt::NoBrush);
}

void ControlPainter::paintLabel(const LabelControl& label) const {
  const QRect r = pxRect(label.bounds());
  if (r.isEmpty()) return;
  painter_.fillRect(r, surface_.toQColor(label.BackColor()));
  if (label.Caption().empty()) return;
  painter_.setFont(font_);
  painter_.setPen(surface_.toQColor(label.ForeColor()));
  painter_.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(label.Caption()));
}

void ControlPainter::paintPictureBox(const PictureBoxControl& box) const {
  const QRect r = pxRect(box.bounds());
  if (r.isEmpty()) return;
  painter_.fillRect(r, surface_.toQColor(box.BackColor()));
  if (box.drawing().empty()) return;
  painter_.save();
  painter_.setClipRect(r, Qt::IntersectClip);
  paintDrawing(box.drawing(), QPointF(box.Left(), box.Top()), r);
  painter_.restore();
}

void ControlPainter::paintDrawing(const PersistentDrawing& drawing, QPointF origin,
                                  const QRect& clip) const {
  const double ox = origin.x(), oy = origin.y();
  for (const auto& op : drawing.lines()) {
    const QPoint a = px(ox + op.X1, oy + op.Y1), b = px(ox + op.X2, oy + op.Y2);
    if (!QRect(a, b)
             .normalized()
             .adjusted(-op.Width, -op.Width, op.Width, op.Width)
             .intersects(clip))
      continue;
    painter_.setPen(QPen(surface_.toQColor(op.Color), op.Width > 1 ? op.Width : 0));
    painter_.drawLine(a, b);
  }
  for (const auto& op : drawing.points()) {
    const QPoint p = px(ox + op.X, oy + op.Y);
    const int w = std::max<int>(1, op.Width);
    const QRect dot(p.x() - (w - 1) / 2, p.y() - (w - 1) / 2, w, w);
    if (dot.intersects(clip)) painter_.fillRect(dot, surface_.toQColor(op.Color));
  }
  if (drawing.texts().empty()) return;
  painter_.setFont(font_);
  for (const auto& op : drawing.texts()) {
    const QPoint p = px(ox + op.X, oy + op.Y);
    painter_.setPen(surface_.toQColor(op.Color));
    painter_.drawText(QRect(p, QSize(1 << 15, 1 << 12)),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                      QString::fromStdString(op.Text));
  }
}

}  // namespace zuviver
