// Painting of display controls and persistent drawings in pixels, for the form surface.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRegion>
#include <QStaticText>
#include <string>
#include <unordered_map>
#include <vector>

#include "Controls.h"
#include "PersistentDrawing.h"

class QPainter;

namespace zuviver {

class FormSurface;

// The pixels that twips cover, rounded outward and held to a sane range.
QRect pixelRect(const QRectF& twips, double tx, double ty);

// The pixels a control with these twips bounds (and segment, for a line) may paint. A long
// line gets a chain of small boxes along it rather than its whole bounding box.
QRegion dirtyRegion(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx,
                    double ty);

// Whether such a control may paint inside clip.
bool meetsClip(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx, double ty,
               const QRegion& clip);

// What painting keeps from one paint to the next: circles drawn once per size and look, and
// laid-out texts. Both are bounded and start over when full.
struct PaintCache {
  std::unordered_map<std::string, QImage> circles;
  std::unordered_map<std::string, QStaticText> texts;
};

class ControlPainter {
 public:
  ControlPainter(const FormSurface& surface, QPainter& painter, double tx, double ty,
                 PaintCache& cache);

  // Paints in the order called; finish() once after the last.
  void paint(const Control& control) const;
  void finish() const { flushLines(); }
  // A drawing whose (0, 0) lies at origin (twips on the form), clipped to clip (pixels).
  void paintDrawing(const PersistentDrawing& drawing, QPointF origin, const QRect& clip) const;

 private:
  void paintLine(const LineControl& line) const;
  void paintShape(const ShapeControl& shape) const;
  void paintLabel(const LabelControl& label) const;
  void paintPictureBox(const PictureBoxControl& box) const;
  QPoint px(double x, double y) const;
  QRect pxRect(const QRectF& twips) const;
  QColor color(OleColor c) const;
  // Pen and brush changes cost a state update in the paint engine; skip the repeated ones.
  void usePen(const QColor& color, Qt::PenStyle style, int width) const;
  void useBrush(const QColor* fill) const;
  void useFont() const;
  void flushLines() const;
  const QImage* circleSprite(int diameter, const QColor& pen, Qt::PenStyle style,
                             const QColor* fill) const;
  const QStaticText& laidOut(const std::string& text) const;
  // Draws text with its top left corner at topLeft.
  void drawText(QPoint topLeft, const QStaticText& text) const;
  const QStaticText& laidOut(const PersistentDrawing::TextOp& op) const;

  QPainter& painter_;
  double tx_, ty_;
  PaintCache& cache_;
  QFont font_;
  QColor window_, windowText_;
  // Painting scaled, as for paper: strokes one screen pixel wide in the figure, drawn as vectors.
  bool scaled_;
  mutable bool penSet_ = false;
  mutable QColor penColor_;
  mutable Qt::PenStyle penStyle_ = Qt::SolidLine;
  mutable int penWidth_ = 0;
  mutable bool brushSet_ = false;
  mutable bool brushSolid_ = false;
  mutable QColor brushColor_;
  mutable bool fontSet_ = false;
  mutable std::vector<QLine> lineBatch_;
  mutable QColor batchColor_;
};

}  // namespace zuviver
