// The kept drawing of a form or picture box.
#include "PersistentDrawing.h"

#include <algorithm>

#include "Controls.h"

namespace zuviver {

PersistentDrawing::PersistentDrawing(const TextMeasure* measure) : measure_(measure) {}

// With no measure given at construction, the label font's measure is taken on each call.
const TextMeasure& PersistentDrawing::measure() const {
  return measure_ ? *measure_ : labelTextMeasure();
}

// Each list's size is hashed after its entries, and a text's length before its bytes, so values
// split differently between lists or between texts hash differently. laidOut, the painter's cache,
// is left out.
uint64_t PersistentDrawing::contentHash() const {
  // FNV-1a over every operation's values.
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&hash](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
  };
  const auto value = [&add](const auto& v) { add(&v, sizeof v); };
  for (const LineOp& op : lines_) {
    value(op.X1), value(op.Y1), value(op.X2), value(op.Y2), value(op.Color), value(op.Width);
  }
  value(lines_.size());
  for (const PointOp& op : points_) value(op.X), value(op.Y), value(op.Color), value(op.Width);
  value(points_.size());
  for (const TextOp& op : texts_) {
    value(op.X), value(op.Y), value(op.Color), value(op.Text.size());
    add(op.Text.data(), op.Text.size());
  }
  value(texts_.size());
  return hash;
}

// On a drawing that is already empty this still resets the print position, but it raises no
// onChanged.
void PersistentDrawing::Cls() {
  const bool hadContent = !empty();
  lines_.clear();
  points_.clear();
  texts_.clear();
  CurrentX = 0;
  CurrentY = 0;
  if (hadContent) notify(std::nullopt);
}

// The area has ordered corners: a line from (3000, 2000) to (1000, 1000) reports (1000, 1000) to
// (3000, 2000).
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

// The area is where the text went, taken before the position moves: printing at (500, 200) a text
// 300 high leaves CurrentX 0 and CurrentY 500.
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

// Without a handler, changes go unreported.
void PersistentDrawing::notify(std::optional<QRectF> area) {
  if (onChanged) onChanged(area);
}

}  // namespace zuviver
