// The view over a figure of 98,301 elements: a scroll step and a zoom step where part of the
// figure shows, fitting the whole figure in the view, and a handle drag at 150 %. A step should
// repaint within one frame (16 ms), the fit within 100 ms, a drag move within 5 ms. Where painting
// the new view afresh takes longer, the figures to the first repaint and to the view painted
// afresh everywhere are both measured.
#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "BenchWindow.h"

using namespace zuviver;

namespace {

constexpr int SelectTool = 0;


struct ZoomWindow : BenchWindow {
  explicit ZoomWindow(double zoom) : BenchWindow(SelectTool) {
    showFigure(window, fullBenchFigure());
    window.figureChanged();
    window.surface->zoomAbout(zoom, QPointF(0, 0));
    frame();
    settle();
  }
  // Turns of the event loop until the view is painted afresh everywhere after a zoom.
  void settle() {
    while (window.surface->refining()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      frame();
    }
  }
};

// Each iteration scrolls the view one wheel notch down or back up, with the first repaint (the
// second Arg 0: where the uncovered strip holds more than a frame can paint, its background) or
// until the strip is painted whole (1).
void BM_ScrollStep(benchmark::State& state) {
  ZoomWindow w(state.range(0) / 100.0);
  const bool settled = state.range(1) != 0;
  FormSurface& surface = *w.window.surface;
  int step = 60;
  w.startTally();
  for (auto _ : state) {
    surface.scrollTo(surface.scrollPosition() + QPoint(0, step));
    w.frame();
    if (settled) {
      w.settle();
    } else {
      w.aside(state, [&] { w.settle(); });
    }
    step = -step;
  }
  state.counters["zoom_percent"] = double(state.range(0));
  w.report(state);
}

// The zoom steps below are measured to the first repaint (Arg 0: where painting afresh takes
// longer than a frame, the earlier view scaled, or the view kept from before) or until the view is
// painted afresh everywhere (Arg 1).

// Each iteration zooms in one step about the view's centre, from 100 % up to 400 %, to a view not
// shown just before; the way back to 100 % is not measured.
void BM_ZoomStep(benchmark::State& state) {
  ZoomWindow w(1);
  const bool settled = state.range(0) != 0;
  w.startTally();
  for (auto _ : state) {
    w.window.mnuZoomIn_Click();
    w.frame();
    if (settled) w.settle();
    w.aside(state, [&] {
      w.settle();
      if (w.window.surface->zoom() >= 4) {
        w.window.mnuZoomReset_Click();
        w.frame();
        w.settle();
      }
    });
  }
  w.report(state);
}

// Each iteration zooms out one step back to the view shown before the step in, which is kept;
// the step in is not measured.
void BM_ZoomBack(benchmark::State& state) {
  ZoomWindow w(1);
  const bool settled = state.range(0) != 0;
  w.startTally();
  for (auto _ : state) {
    w.aside(state, [&] {
      w.window.mnuZoomIn_Click();
      w.frame();
      w.settle();
    });
    w.window.mnuZoomOut_Click();
    w.frame();
    if (settled) w.settle();
  }
  if (w.window.surface->zoom() != 1) state.SkipWithError("the view did not go back to 100 %");
  w.report(state);
}

// Each iteration fits every element in the view from 300 %, reached straight from the fitting
// view, which is kept (second Arg 1), or by way of 200 %, so that the fitting view was not just
// shown: either at once (0), or after a pause long enough for it to be painted ahead (2). The way
// to 300 % and the pause are not measured.
void BM_FitAll(benchmark::State& state) {
  ZoomWindow w(3);
  const bool settled = state.range(0) != 0;
  const bool kept = state.range(1) == 1;
  const bool pause = state.range(1) == 2;
  const auto goTo = [&](double zoom) {
    w.window.surface->zoomAbout(zoom, QPointF(0, 0));
    w.frame();
    w.settle();
  };
  w.startTally();
  for (auto _ : state) {
    w.window.mnuZoomFit_Click();
    w.frame();
    if (settled) w.settle();
    w.aside(state, [&] {
      w.settle();
      if (!kept) goTo(2);
      goTo(3);
      while (pause && !w.window.surface->fitViewPrepared())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
  }
  if (w.window.surface->zoom() != 3) state.SkipWithError("the view did not go back to 300 %");
  w.report(state);
}

// Each iteration is one move of line 1's end handle at 150 %, with the repaint.
void BM_HandleDragZoomed(benchmark::State& state) {
  ZoomWindow w(1.5);
  const LineRec& line = w.model.Lines[1];
  const double mx = (line.X1 + line.X2) / 2.0, my = (line.Y1 + line.Y2) / 2.0;
  w.down(MouseButton::Left, mx, my);
  w.up(MouseButton::Left, mx, my);
  if (w.model.SelectedKind != Kind::Line) {
    state.SkipWithError("line 1 was not selected");
    return;
  }
  FormSurface& surface = *w.window.surface;
  const PictureBoxControl& handle = w.window.controls.picSelect(2);
  const double hx = handle.Left() + handle.Width() / 2, hy = handle.Top() + handle.Height() / 2;
  surface.pointerPress(hx, hy, MouseButton::Left);
  w.frame();
  int n = 0;
  w.startTally();
  for (auto _ : state) {
    const double d = 40.0 * (n++ % 10);
    surface.pointerMove(hx + d, hy + d / 2, MouseButton::Left);
    w.frame();
  }
  surface.pointerRelease(hx, hy, MouseButton::Left);
  w.report(state);
}

// The whole figure shows at 100 % on the benchmark's canvas: steps are measured zoomed in.
BENCHMARK(BM_ScrollStep)
    ->Args({150, 0})
    ->Args({150, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitAll)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandleDragZoomed)->Unit(benchmark::kMillisecond);

}  // namespace
