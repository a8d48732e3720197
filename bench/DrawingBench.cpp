// Drawing with the line tool on the shown main window, each mouse event followed by the repaint
// it asks for: committing lines one after another up to 30,000, and a rubber band moving over a
// figure of 70,000 elements.
#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "BenchWindow.h"

using namespace zuviver;

namespace {

constexpr int LineTool = 1;

constexpr int LatticeLines = 30000;

// Argument: lines already drawn, the same way, before the timed commits.
void BM_LineCommit(benchmark::State& state) {
  BenchWindow w(LineTool);
  const int columns = latticeColumns(w);
  if (!latticeFits(w, LatticeLines)) {
    state.SkipWithError("the canvas is too small for the lattice");
    return;
  }
  const int before = static_cast<int>(state.range(0));
  for (int n = 0; n < before; ++n) drawLine(w, columns, n);
  if (w.model.LineCount != before) {
    state.SkipWithError("drawing did not commit every line");
    return;
  }
  w.startTally();

  int n = before;
  for (auto _ : state) {
    // Never near the table's limit, where a commit is refused with a message box.
    if (n >= LatticeLines) {
      state.SkipWithError("more commits than the lattice holds");
      break;
    }
    drawLine(w, columns, n++);
  }
  if (w.model.LineCount != n) state.SkipWithError("a commit did not add its line");
  state.counters["lines_at_end"] = w.model.LineCount;
  w.report(state);
}

constexpr int MovesPerGesture = 20;

// Each iteration is one move of the pointer with the repaint after it; every 20 moves the line
// is released and dropped with two right clicks, untimed, and a new one starts at the same point.
void BM_RubberBandOver70k(benchmark::State& state) {
  BenchWindow w(LineTool);
  showFigure(w.window, benchFigure(BenchCounts{30000, 30000, 10000}));
  w.frame();
  const int elements = w.model.elementCount();

  const double startX = 3000, startY = 600;
  int moves = 0;
  w.startTally();
  for (auto _ : state) {
    if (moves == 0) w.aside(state, [&] { w.down(MouseButton::Left, startX, startY); });
    ++moves;
    const double x = startX + 120 * moves, y = startY + 90 * moves;
    w.move(x, y);
    if (moves == MovesPerGesture) {
      w.aside(state, [&] {
        w.up(MouseButton::Left, x, y);
        w.down(MouseButton::Right, x, y);
        w.down(MouseButton::Right, x, y);
      });
      moves = 0;
    }
  }
  if (w.model.elementCount() != elements) state.SkipWithError("the gesture changed the figure");
  state.counters["elements"] = elements;
  w.report(state);
}

// Of 30,000 commits in a row: the first thousand, the thousand after 10,000 and the last thousand.
BENCHMARK(BM_LineCommit)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(29000);
BENCHMARK(BM_RubberBandOver70k)->Unit(benchmark::kMillisecond);

}  // namespace
