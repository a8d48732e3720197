// Figures for the benchmarks: lines, circles and boxes in equal parts, at most 32,767 of each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "FigureModel.h"

namespace zuviver {

inline FigureModel benchFigure(int64_t elements) {
  const auto perKind = static_cast<int16_t>(std::min<int64_t>((elements + 2) / 3, 32767));
  FigureModel m;
  m.FigureWidthMm = 120;
  m.Caption = "図の例";
  m.Boxes.emplace_back();
  for (int n = 1; n <= perKind; ++n) {
    const float x = static_cast<float>(n % 500) * 30;
    const float y = static_cast<float>(n / 500) * 50;
    m.Lines.push_back({x, y + 100, x + 600, y + 400, {}, 2, -1, 600, {}});
    m.Circles.push_back({x, y + 800, 140, static_cast<int16_t>(n % 2)});
    m.Boxes.push_back({x, y + 1200, 900, 300, "T" + std::to_string(n), "Box-" + std::to_string(n),
                       static_cast<int16_t>(n % 3), static_cast<int16_t>(n % 9)});
  }
  m.LineCount = m.CircleCount = m.BoxCount = perKind;
  return m;
}

}  // namespace zuviver
