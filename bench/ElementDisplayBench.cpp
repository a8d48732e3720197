// Showing a figure of 30,000 lines, 30,000 circles and 10,000 boxes on the form surface, one
// full repaint of it, and one repaint after a 2,000 × 2,000 twip rubber band line moves over it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <random>

#include "ElementDisplay.h"
#include "FormSurface.h"

using namespace zuviver;

namespace {

constexpr int CanvasWidthPx = 1280;
constexpr int CanvasHeightPx = 960;
constexpr double CanvasWidth = CanvasWidthPx * 15.0;
constexpr double CanvasHeight = CanvasHeightPx * 15.0;

FigureModel denseFigure() {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<float> x(0, CanvasWidth), y(0, CanvasHeight);
  std::uniform_real_distribution<float> reach(-1200, 1200);
  std::uniform_int_distribution<int> coin(0, 1), frame(0, 2), place(0, 8);
  FigureModel m;
  for (int n = 0; n < 30000; ++n) {
    LineRec r;
    r.X1 = x(rng), r.Y1 = y(rng);
    r.X2 = r.X1 + reach(rng), r.Y2 = r.Y1 + reach(rng);
    m.Lines.push_back(r);
  }
  for (int n = 0; n < 30000; ++n)
    m.Circles.push_back({x(rng), y(rng), coin(rng) ? 140.0f : 300.0f, int16_t(coin(rng))});
  m.Boxes.resize(1);
  for (int n = 1; n <= 10000; ++n) {
    BoxRec b;
    b.X = x(rng), b.Y = y(rng), b.Width = 1200, b.Height = 500;
    b.Text = "Box " + std::to_string(n);
    b.Comment = "Box-" + std::to_string(n);
    b.Frame = int16_t(frame(rng));
    b.Position = int16_t(place(rng));
    m.Boxes.push_back(b);
  }
  m.LineCount = 30000;
  m.CircleCount = 30000;
  m.BoxCount = 10000;
  return m;
}

const FigureModel& figure() {
  static const FigureModel m = denseFigure();
  return m;
}

// The canvas as the main window holds it: display arrays on a form surface with a grid.
struct Canvas {
  FormSurface surface;
  CanvasControls controls;
  FigureModel model = figure();

  Canvas() {
    surface.resize(CanvasWidthPx, CanvasHeightPx);
    surface.show();  // so that every change also goes through Qt's own dirty bookkeeping
    controls.attach(surface.host());
    for (double v = 250; v <= CanvasHeight; v += 250)
      surface.drawing().Line(0, v, CanvasWidth, v, Colors::Green);
    for (double v = 250; v <= CanvasWidth; v += 250)
      surface.drawing().Line(v, 0, v, CanvasHeight, Colors::Green);
  }

  // A dot on every second pixel, as a very fine grid leaves.
  void fineDots() {
    auto& d = surface.drawing();
    d.Cls();
    d.DrawWidth = 2;
    for (double y = 30; y < CanvasHeight; y += 30)
      for (double x = 30; x < CanvasWidth; x += 30) d.PSet(x, y, Colors::Green);
  }

  // kinds: bit 1 lines, 2 circles, 4 boxes.
  void showAll(int kinds = 7) {
    if (kinds & 1)
      for (int i = 1; i <= model.LineCount; ++i) ShowLine(model, controls, i);
    if (kinds & 2)
      for (int i = 1; i <= model.CircleCount; ++i) ShowCircle(model, controls, i);
    if (kinds & 4)
      for (int i = 1; i <= model.BoxCount; ++i) ShowBox(model, controls, i);
  }
};

void BM_ShowElements(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_unique<Canvas>();
    state.ResumeTiming();
    canvas->showAll();
    state.PauseTiming();
    canvas.reset();
    state.ResumeTiming();
  }
  state.counters["elements"] = 70000;
}

void BM_FullRepaint(benchmark::State& state) {
  Canvas canvas;
  canvas.showAll(static_cast<int>(state.range(0)));
  QImage image(canvas.surface.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    canvas.surface.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["controls"] = canvas.surface.lastPaintedControls();
}

void BM_RubberBandRepaint(benchmark::State& state) {
  Canvas canvas;
  canvas.showAll();
  if (state.range(0)) canvas.fineDots();
  QImage image(canvas.surface.size(), QImage::Format_RGB32);
  canvas.surface.render(&image);
  LineControl& band = canvas.controls.LinNormal(0);
  band.setVisible(true);
  double x = 3000, y = 3000;
  long long painted = 0, area = 0, steps = 0;
  for (auto _ : state) {
    // The pointer moves a few pixels at a time, as a drag does.
    x += 45;
    y += 30;
    if (x > CanvasWidth - 2500) x = 500;
    if (y > CanvasHeight - 2500) y = 500;
    band.setPoints(x, y, x + 2000, y + 2000);
    const QRegion dirty = canvas.surface.pendingRegion();
    canvas.surface.render(&image, dirty.boundingRect().topLeft(), dirty);
    painted += canvas.surface.lastPaintedControls();
    for (const QRect& r : dirty) area += static_cast<long long>(r.width()) * r.height();
    ++steps;
  }
  state.counters["controls_painted"] = double(painted) / std::max(1LL, steps);
  state.counters["dirty_px"] = double(area) / std::max(1LL, steps);
}

BENCHMARK(BM_ShowElements)->Unit(benchmark::kMillisecond)->Iterations(3);
// The whole figure, then its lines, circles and boxes alone.
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Arg(0);
// Over the mesh grid, then over 300,000 grid dots.
BENCHMARK(BM_RubberBandRepaint)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

}  // namespace
