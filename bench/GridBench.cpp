// Drawing the grid on a 1280 x 960 pixel canvas and repainting it, at the start spacing and at
// a spacing finer than a pixel, as mesh and as dots.
#include <benchmark/benchmark.h>

#include <QImage>

#include "CanvasControls.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"

using namespace zuviver;

namespace {

struct Canvas {
  FormSurface surface;
  CanvasControls controls;
  FigureModel model;

  Canvas(double spacing, int16_t style) {
    surface.resize(1280, 960);
    controls.attach(surface.host());
    model.GridSpacing = spacing;
    model.GridStyle = style;
  }
  void draw() {
    DrawGrid(model, surface.drawing(), surface.ScaleWidth(), surface.ScaleHeight(),
             {surface.twipsPerPixelX(), surface.twipsPerPixelY()});
  }
};

// Arguments: spacing in twips, style (1 mesh, 0 dots).
void BM_DrawGrid(benchmark::State& state) {
  Canvas canvas(static_cast<double>(state.range(0)), static_cast<int16_t>(state.range(1)));
  for (auto _ : state) canvas.draw();
  const auto& d = canvas.surface.drawing();
  state.counters["marks"] = static_cast<double>(d.lines().size() + d.points().size());
}

void BM_FullRepaintOfGrid(benchmark::State& state) {
  Canvas canvas(static_cast<double>(state.range(0)), static_cast<int16_t>(state.range(1)));
  canvas.draw();
  QImage image(canvas.surface.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    canvas.surface.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// A 2,000 x 2,000 twip rubber band line moving over the grid.
void BM_RubberBandOverGrid(benchmark::State& state) {
  Canvas canvas(static_cast<double>(state.range(0)), static_cast<int16_t>(state.range(1)));
  canvas.draw();
  QImage image(canvas.surface.size(), QImage::Format_RGB32);
  canvas.surface.render(&image);
  LineControl& band = canvas.controls.LinNormal(0);
  band.setVisible(true);
  double x = 3000, y = 3000;
  for (auto _ : state) {
    x = x > 15000 ? 500 : x + 45;
    y = y > 11000 ? 500 : y + 30;
    band.setPoints(x, y, x + 2000, y + 2000);
    const QRegion dirty = canvas.surface.pendingRegion();
    canvas.surface.render(&image, dirty.boundingRect().topLeft(), dirty);
  }
}

void gridCases(benchmark::internal::Benchmark* b) {
  b->Args({250, 1})->Args({250, 0})->Args({1, 1})->Args({1, 0});
}

BENCHMARK(BM_DrawGrid)->Apply(gridCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintOfGrid)->Apply(gridCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandOverGrid)->Apply(gridCases)->Unit(benchmark::kMicrosecond);

}  // namespace
