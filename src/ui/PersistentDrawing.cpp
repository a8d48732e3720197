// The kept drawing of a form or picture box.
#include "PersistentDrawing.h"

#include <algorithm>

#include "Controls.h"

namespace zuviver {

PersistentDrawing::PersistentDrawing(const TextMeasure* measure) : measure_(measure) {}

const TextMeasure& PersistentDrawing::measure() const {
  return measure_ ? *measure_ : labelTextMeasure();
}

void PersistentDrawing::Cls() {
  const bool hadContent = !empty();
  lines_.clear();
  points_.clear();
  texts_.clear();
  CurrentX = 0;
  CurrentY = 0;
  if (hadContent) notify(std::nullopt);
}

void PersistentDrawing::Line(double x1, double y1, double x2, double y2, OleColor color) {
  lines_.push_back({x1, y1, x2, y2, color, DrawWidth});
  CurrentX = x2;
  CurrentY = y2;
  notify(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                QPointF(std::max(x1, x2), std::max(y1, y2))));
}

void PersistentDrawing::PSet(double x, double y, OleColor color) {
  points_.push_back({x, y, color, DrawWidth});
  CurrentX = x;
  CurrentY = y;
  notify(QRectF(x, y, 0, 0));
}

void PersistentDrawing::Print(const std::string& text) {
  const double w = TextWidth(text);
  const double h = TextHeight(text);
  texts_.push_back({CurrentX, CurrentY, text, ForeColor, std::nullopt});
  const QRectF area(CurrentX, CurrentY, w, h);
  CurrentX = 0;
  CurrentY += h;
  notify(area);
}

double PersistentDrawing::TextWidth(const std::string& text) const {
  return measure().TextWidth(text);
}

double PersistentDrawing::TextHeight(const std::string& text) const {
  return measure().TextHeight(text);
}

void PersistentDrawing::notify(std::optional<QRectF> area) {
  if (onChanged) onChanged(area);
}

}  // namespace zuviver
