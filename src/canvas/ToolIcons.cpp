// Each picture is sketched on a 24-unit square and scaled to the button.
#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zuviver {

namespace {

void drawPointer(QPainter& p) {
  QPainterPath arrow;
  arrow.moveTo(7, 3);
  arrow.lineTo(7, 19);
  arrow.lineTo(11, 15);
  arrow.lineTo(14, 21);
  arrow.lineTo(16.5, 20);
  arrow.lineTo(13.5, 14);
  arrow.lineTo(19, 14);
  arrow.closeSubpath();
  // The arrow is filled white so that the black pen outlines it on any background colour.
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

void drawLine(QPainter& p) {
  p.drawLine(QPointF(4, 19), QPointF(20, 5));
}

void drawVector(QPainter& p) {
  p.drawLine(QPointF(4, 19), QPointF(18, 7));
  p.setBrush(Qt::black);
  // The head's tip at (20.5, 4.5) lies beyond the line's end at (18, 7), so the line's rounded end
  // is hidden inside the filled triangle.
  p.drawPolygon(QPolygonF({QPointF(20.5, 4.5), QPointF(13.5, 7.5), QPointF(17.5, 11.5)}));
}

void drawCircle(QPainter& p) {
  p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
}

void drawDisc(QPainter& p) {
  // The brush is set before the same ellipse is drawn, so the disc is the circle filled black.
  p.setBrush(Qt::black);
  drawCircle(p);
}

void drawLetter(QPainter& p, const QRectF& place, double pixelSize) {
  QFont font(QStringLiteral("Serif"));
  font.setBold(true);
  p.save();
  // The letter is laid out in real pixels so that hinting keeps it sharp.
  const QTransform t = p.worldTransform();
  p.resetTransform();
  // The size in sketch units is multiplied by the horizontal scale. For example, 16 at a 48-pixel
  // side (scale 2) gives 32 px, and 11 at a 12-pixel side (scale 0.5) gives 5, which is raised to
  // the 6-pixel floor.
  font.setPixelSize(std::max(6, static_cast<int>(pixelSize * t.m11())));
  p.setFont(font);
  // The box is mapped through the saved transform, so the letter lands where the scaled sketch
  // puts it; restore brings the scale back for the caller.
  p.drawText(t.mapRect(place), Qt::AlignCenter, QStringLiteral("A"));
  p.restore();
}

void drawText(QPainter& p) {
  drawLetter(p, QRectF(3, 3, 18, 18), 16);
}

void drawBox(QPainter& p) {
  p.drawRect(QRectF(3, 5, 18, 14));
  drawLetter(p, QRectF(5, 6, 14, 12), 11);
}

}  // namespace

QPixmap toolIcon(int index, int side, const QColor& background) {
  QPixmap pixmap(side, side);
  pixmap.fill(background);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The pen width scales with the sketch as well: at a side of 36 the factor is 1.5, so the
  // 1.5-unit pen draws 2.25 px wide. An index outside 0 to 6 leaves only the background.
  p.scale(side / 24.0, side / 24.0);
  p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  switch (index) {
    case 0:
      drawPointer(p);
      break;
    case 1:
      drawLine(p);
      break;
    case 2:
      drawVector(p);
      break;
    case 3:
      drawCircle(p);
      break;
    case 4:
      drawDisc(p);
      break;
    case 5:
      drawText(p);
      break;
    case 6:
      drawBox(p);
      break;
    default:
      break;
  }
  return pixmap;
}

}  // namespace zuviver
