// Undo and redo on the shown main window, each step followed by the repaint it asks for: 10,000
// line commits undone and redone in a row over a figure of 30,000 elements.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchFigures.h"
#include "BenchWindow.h"
#include "EditHistory.h"

using namespace zuviver;

namespace {

constexpr int LineTool = 1;
constexpr int Commits = 10000;

// 10,000 lines and 10,000 circles shown (they take no mouse events), then 10,000 lines drawn and
// committed one by one.
struct UndoFigure {
  BenchWindow w{LineTool};
  bool ready = false;

  UndoFigure() {
    showFigure(w.window, benchFigure(BenchCounts{10000, 10000, 0}));
    if (!latticeFits(w, Commits)) return;
    const int columns = latticeColumns(w);
    for (int n = 0; n < Commits; ++n) drawLine(w, columns, n);
    ready = w.model.LineCount == 2 * Commits && w.window.history().stack().count() == Commits;
  }
};

// One iteration is one step; max_ms is the slowest of them, over_5ms how many took longer than
// 5 ms and slowest_step which one was slowest.
template <class Step>
void steps(benchmark::State& state, UndoFigure& f, Step step) {
  double slowest = 0;
  int over = 0, n = 0, slowestStep = 0;
  f.w.startTally();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    f.w.frame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (took.count() > 5) ++over;
    if (took.count() > slowest) slowest = took.count(), slowestStep = n;
    ++n;
  }
  state.counters["max_ms"] = slowest;
  state.counters["over_5ms"] = over;
  state.counters["slowest_step"] = slowestStep;
  state.counters["elements"] = f.w.model.elementCount();
  f.w.report(state);
}

void BM_UndoLineCommits(benchmark::State& state) {
  UndoFigure f;
  if (!f.ready) {
    state.SkipWithError("the lines were not all committed");
    return;
  }
  steps(state, f, [&] { f.w.window.mnuUndo_Click(); });
  if (f.w.model.LineCount != Commits) state.SkipWithError("an undo did not take its line away");
}

void BM_RedoLineCommits(benchmark::State& state) {
  UndoFigure f;
  if (!f.ready) {
    state.SkipWithError("the lines were not all committed");
    return;
  }
  for (int n = 0; n < Commits; ++n) f.w.window.mnuUndo_Click();
  f.w.frame();  // what the untimed undos left to repaint
  steps(state, f, [&] { f.w.window.mnuRedo_Click(); });
  if (f.w.model.LineCount != 2 * Commits) state.SkipWithError("a redo did not put its line back");
}

BENCHMARK(BM_UndoLineCommits)->Unit(benchmark::kMicrosecond)->Iterations(Commits);
BENCHMARK(BM_RedoLineCommits)->Unit(benchmark::kMicrosecond)->Iterations(Commits);

}  // namespace
