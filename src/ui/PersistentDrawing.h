// What is drawn onto a form or a picture box and kept there until Cls: lines, points and printed
// text, in twips, with the print position CurrentX/CurrentY.
#pragma once

#include <QRectF>
#include <QStaticText>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OleColor.h"
#include "TextMeasure.h"

namespace zuviver {

class PersistentDrawing {
 public:
  struct LineOp {
    double X1, Y1, X2, Y2;
    OleColor Color;
    int16_t Width;  // pixels
  };
  struct PointOp {
    double X, Y;
    OleColor Color;
    int16_t Width;  // pixels
  };
  struct TextOp {
    double X, Y;  // top left of the text
    std::string Text;
    OleColor Color;
    mutable std::optional<QStaticText> laidOut;  // kept by the painter
  };

  // measure gives TextWidth/TextHeight; null means the label font.
  explicit PersistentDrawing(const TextMeasure* measure = nullptr);

  // Erases everything and puts the print position at (0, 0).
  void Cls();
  // A line from (x1, y1) to (x2, y2); the print position moves to its end.
  void Line(double x1, double y1, double x2, double y2, OleColor color);
  void PSet(double x, double y, OleColor color);
  // Prints one line of text at the print position, then moves it to the start of the next line.
  void Print(const std::string& text);

  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  double CurrentX = 0;
  double CurrentY = 0;
  int16_t DrawWidth = 1;  // pixels
  OleColor ForeColor = Colors::Black;

  const std::vector<LineOp>& lines() const { return lines_; }
  const std::vector<PointOp>& points() const { return points_; }
  const std::vector<TextOp>& texts() const { return texts_; }
  bool empty() const { return lines_.empty() && points_.empty() && texts_.empty(); }
  // A fingerprint of what is drawn: equal for drawings that paint alike.
  uint64_t contentHash() const;

  // Told the area in twips that changed; nullopt when all of it did (Cls).
  std::function<void(std::optional<QRectF>)> onChanged;

  const TextMeasure& measure() const;

 private:
  void notify(std::optional<QRectF> area);

  const TextMeasure* measure_;
  std::vector<LineOp> lines_;
  std::vector<PointOp> points_;
  std::vector<TextOp> texts_;
};

}  // namespace zuviver
