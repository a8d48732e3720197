// Draws the program's icon; every size is painted from the same 64-unit sketch.
#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zuviver {

QPixmap programIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);

  // The sheet, with a folded corner.
  QPainterPath sheet;
  sheet.moveTo(8, 4);
  sheet.lineTo(44, 4);
  sheet.lineTo(56, 16);
  sheet.lineTo(56, 60);
  sheet.lineTo(8, 60);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setBrush(QColor(210, 210, 210));
  p.drawPolygon(QPolygonF({QPointF(44, 4), QPointF(44, 16), QPointF(56, 16)}));

  // The green grid of the canvas.
  if (size >= 24) {
    p.setPen(QPen(QColor(0, 200, 0), 1.0));
    for (int k = 16; k <= 52; k += 9) {
      p.drawLine(QPointF(12, k), QPointF(52, k));
      p.drawLine(QPointF(k - 4, 20), QPointF(k - 4, 56));
    }
  }

  // A line at a slope picture mode can draw, a vector and a circle.
  const double stroke = size >= 32 ? 2.5 : 4;
  p.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13, 54), QPointF(37, 30));
  p.setPen(QPen(QColor(20, 60, 180), stroke, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 25), QPointF(44, 25));
  p.setBrush(QColor(20, 60, 180));
  p.drawPolygon(QPolygonF({QPointF(50, 25), QPointF(42, 20), QPointF(42, 30)}));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 30, 30), stroke));
  p.drawEllipse(QPointF(43, 46), 8, 8);
  return pixmap;
}

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(programIconPixmap(size));
  return icon;
}

}  // namespace zuviver
