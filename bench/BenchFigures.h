// Figures for the benchmarks, made of lines, circles and boxes.
#pragma once

#include <string>
#include <utility>

#include "FigureModel.h"

namespace zuviver {

struct BenchCounts {
  int lines, circles, boxes;  // at most 32,767 each
};

// Elements spread over a canvas in rows; boxes carry text + n and comment + n.
inline FigureModel benchFigure(BenchCounts counts, const std::string& text = "T",
                               const std::string& comment = "Box-") {
  FigureModel m;
  m.FigureWidthMm = 120;
  m.Caption = "図の例";
  m.Boxes.emplace_back();
  const auto at = [](int n) {
    return std::pair{static_cast<float>(n % 500) * 30, static_cast<float>(n / 500) * 50};
  };
  for (int n = 1; n <= counts.lines; ++n) {
    const auto [x, y] = at(n);
    m.Lines.push_back({x, y + 100, x + 600, y + 400, {}, 2, -1, 600, {}});
  }
  for (int n = 1; n <= counts.circles; ++n) {
    const auto [x, y] = at(n);
    m.Circles.push_back({x, y + 800, 140, static_cast<int16_t>(n % 2)});
  }
  for (int n = 1; n <= counts.boxes; ++n) {
    const auto [x, y] = at(n);
    m.Boxes.push_back({x, y + 1200, 900, 300, text + std::to_string(n), comment + std::to_string(n),
                       static_cast<int16_t>(n % 3), static_cast<int16_t>(n % 9)});
  }
  m.LineCount = static_cast<int16_t>(counts.lines);
  m.CircleCount = static_cast<int16_t>(counts.circles);
  m.BoxCount = static_cast<int16_t>(counts.boxes);
  return m;
}

// The same number of each kind.
inline FigureModel benchFigure(int each, const std::string& text = "T",
                               const std::string& comment = "Box-") {
  return benchFigure(BenchCounts{each, each, each}, text, comment);
}

// The fullest figure the tables hold: 32,767 lines, circles and boxes, made once.
inline const FigureModel& fullBenchFigure() {
  static const FigureModel figure = benchFigure(BenchCounts{32767, 32767, 32767});
  return figure;
}

}  // namespace zuviver
