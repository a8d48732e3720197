// Painting of display controls and persistent drawings in pixels, for the form surface.
#pragma once

#include <QFont>
#include <QLineF>
#include <QRegion>

#include "Controls.h"
#include "PersistentDrawing.h"

class QPainter;

namespace zuviver {

class FormSurface;

// The pixels a control with these twips bounds (and segment, for a line) may paint. A long
// line gets a chain of small boxes along it rather than its whole bounding box.
QRegion dirtyRegion(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx,
                    double ty);

// Whether such a control may paint inside clip.
bool meetsClip(ControlKind kind, const QRectF& bounds, const QLineF& line, double tx, double ty,
               const QRegion& clip);

class ControlPainter {
 public:
  ControlPainter(const FormSurface& surface, QPainter& painter, double tx, double ty);

  void paint(const Control& control) const;
  // A drawing whose (0, 0) lies at origin (twips on the form), clipped to clip (pixels).
  void paintDrawing(const PersistentDrawing& drawing, QPointF origin, const QRect& clip) const;

 private:
  void paintLine(const LineControl& line) const;
  void paintShape(const ShapeControl& shape) const;
  void paintLabel(const LabelControl& label) const;
  void paintPictureBox(const PictureBoxControl& box) const;
  QPoint px(double x, double y) const;
  QRect pxRect(const QRectF& twips) const;

  const FormSurface& surface_;
  QPainter& painter_;
  double tx_, ty_;
  QFont font_;
};

}  // namespace zuviver
