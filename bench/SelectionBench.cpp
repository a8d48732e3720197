// Picking on the shown main window over a figure of 98,301 elements: the hit test alone, a click
// of the select tool with its repaint, and dragging a selected line's end handle. A click should
// answer within one frame (16 ms), a move of the handle within 5 ms.
#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "BenchWindow.h"
#include "Selection.h"

using namespace zuviver;

namespace {

constexpr int SelectTool = 0;


// The select tool in hand over the full figure, painted.
struct SelectionWindow : BenchWindow {
  SelectionWindow() : BenchWindow(SelectTool) {
    showFigure(window, fullBenchFigure());
    frame();
  }
};

// Where a hit test looks, and what it should find there.
struct Probe {
  double x, y;
  Hit expected;
};

// An empty part of the canvas below the figure: every element is tried.
Probe emptyPlace(const FigureModel&) {
  return {9000, 9000, {}};
}

// Just past the last box's bottom right corner, within reach of its frame and of no other
// element's: every line and circle and all the boxes are tried.
Probe lastBox(const FigureModel& m) {
  const BoxRec& b = m.Boxes[m.BoxCount];
  return {b.X + b.Width + 25, b.Y + b.Height + 25, {Kind::Box, m.BoxCount}};
}

// The middle of line 1: the first element tried.
Probe firstLine(const FigureModel& m) {
  const LineRec& l = m.Lines[1];
  return {(l.X1 + l.X2) / 2.0, (l.Y1 + l.Y2) / 2.0, {Kind::Line, 1}};
}

void BM_HitTest(benchmark::State& state, Probe (*where)(const FigureModel&)) {
  SelectionWindow w;
  const Probe p = where(w.model);
  const Hit first = HitTest(w.window, p.x, p.y);
  if (first.kind != p.expected.kind || first.index != p.expected.index) {
    state.SkipWithError("the point hits another element");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(HitTest(w.window, p.x, p.y));
  state.counters["elements"] = w.model.elementCount();
}

// On the right edges of the last column of boxes, halfway down the figure, past the ends of the
// lines and circles: the click tries them all before it finds a box.
constexpr double ClickX = 15905, ClickY = 2950;

// Each iteration is a left click that selects a box, with the repaint after press and release;
// a right press drops the selection again, untimed.
void BM_SelectClick(benchmark::State& state) {
  SelectionWindow w;
  const Hit hit = HitTest(w.window, ClickX, ClickY);
  if (hit.kind != Kind::Box) {
    state.SkipWithError("the click point is on no box");
    return;
  }
  long long selected = 0;
  w.startTally();
  for (auto _ : state) {
    w.down(MouseButton::Left, ClickX, ClickY);
    w.up(MouseButton::Left, ClickX, ClickY);
    w.aside(state, [&] {
      selected += w.model.SelectedKind == Kind::Box && w.model.SelectedIndex == hit.index;
      w.down(MouseButton::Right, ClickX, ClickY);
    });
  }
  if (selected != state.iterations()) state.SkipWithError("a click did not select the box");
  state.counters["box"] = hit.index;
  w.report(state);
}

constexpr int MovesPerDrag = 20;
constexpr int16_t EndHandle = 2;

// The pointer's offset from the handle at move n of a drag: out along the line's slope and back.
double outAndBack(int n, double step) {
  return step * (n <= MovesPerDrag / 2 ? n : MovesPerDrag - n);
}

// Each iteration is one move of line 1's end handle with the repaint after it. Every 20 moves
// the handle is let go where it was taken, so the line is refitted to its own place, and taken
// again; press and release are not measured.
void BM_HandleDrag(benchmark::State& state) {
  SelectionWindow w;
  const Probe line = firstLine(w.model);
  w.down(MouseButton::Left, line.x, line.y);
  w.up(MouseButton::Left, line.x, line.y);
  if (w.model.SelectedKind != Kind::Line || w.model.SelectedIndex != 1) {
    state.SkipWithError("line 1 was not selected");
    return;
  }
  FormSurface& surface = *w.window.surface;
  const LineControl& shaft = w.window.controls.LinNormal(1);
  double hx = 0, hy = 0;
  bool dragging = true, followed = true;
  int moves = 0;
  w.startTally();
  for (auto _ : state) {
    if (moves == 0) {
      w.aside(state, [&] {
        const PictureBoxControl& handle = w.window.controls.picSelect(EndHandle);
        hx = handle.Left() + handle.Width() / 2;
        hy = handle.Top() + handle.Height() / 2;
        surface.pointerPress(hx, hy, MouseButton::Left);
        w.frame();
        dragging = dragging && surface.dragSource() == &handle;
      });
    }
    ++moves;
    const double x = hx + outAndBack(moves, 120), y = hy + outAndBack(moves, 60);
    surface.pointerMove(x, y, MouseButton::Left);
    w.frame();
    followed = followed && shaft.X2() == x && shaft.Y2() == y;
    if (moves == MovesPerDrag) {
      w.aside(state, [&] {
        surface.pointerRelease(x, y, MouseButton::Left);
        w.frame();
      });
      moves = 0;
    }
  }
  if (moves != 0) {
    surface.pointerRelease(hx, hy, MouseButton::Left);
    w.frame();
  }
  if (!dragging) state.SkipWithError("pressing the end handle began no drag");
  if (!followed) state.SkipWithError("the line's end did not follow the pointer");
  w.report(state);
}

BENCHMARK_CAPTURE(BM_HitTest, nothing, emptyPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, last_box, lastBox)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, line_1, firstLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandleDrag)->Unit(benchmark::kMillisecond);

}  // namespace
