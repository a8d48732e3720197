// Several elements at once on the shown main window over the figure of 98,301 elements: a frame
// of the rubber band and the selection at its release (each within one frame, 16 ms); with
// 10,000 elements selected, a frame of the group drag (16 ms) and the drop with its records,
// display and history step (50 ms); select all, then Delete, then undo of everything (500 ms
// each).
#include <benchmark/benchmark.h>

#include <QAction>

#include "BenchFigures.h"
#include "BenchWindow.h"
#include "EditHistory.h"
#include "GroupSelection.h"

using namespace zuviver;

namespace {

constexpr int SelectTool = 0;
constexpr int Grouped = 10000;

struct GroupWindow : BenchWindow {
  GroupWindow() : BenchWindow(SelectTool) {
    showFigure(window, fullBenchFigure());
    frame();
  }
};

// Right of every element, where a press finds bare canvas.
constexpr double BandX = 18000, BandY = 6000;
constexpr int MovesPerBand = 20;

// The band's corner at move n: up and left over the figure and back.
QPointF bandCorner(int n) {
  const int out = n <= MovesPerBand / 2 ? n : MovesPerBand - n;
  return {BandX - 600.0 * out, BandY - 250.0 * out};
}

// Each iteration is one move of a band's corner with the repaint after it; press and release
// are not measured.
void BM_BandFrame(benchmark::State& state) {
  GroupWindow w;
  int moves = 0;
  bool shown = true;
  w.startTally();
  for (auto _ : state) {
    if (moves == 0) w.aside(state, [&] { w.down(MouseButton::Left, BandX, BandY); });
    ++moves;
    const QPointF p = bandCorner(moves);
    w.move(p.x(), p.y());
    shown = shown && marqueeShown(w.window, Marquee::Band);
    if (moves == MovesPerBand) {
      w.aside(state, [&] { w.up(MouseButton::Left, p.x(), p.y()); });
      moves = 0;
    }
  }
  if (!shown) state.SkipWithError("the band did not show");
  w.report(state);
}

// Each iteration is the release of a band from the right of the figure to (ToX, ToY): the
// selection of what lies inside, its looks and the repaint. The band is drawn and the selection
// dropped untimed.
void BM_BandRelease(benchmark::State& state, double ToX, double ToY) {
  GroupWindow w;
  long long chosen = 0;
  for (auto _ : state) {
    w.aside(state, [&] {
      w.down(MouseButton::Right, BandX, BandY);
      w.down(MouseButton::Left, BandX, BandY);
      w.move(ToX, ToY + 100);
      w.move(ToX, ToY);
    });
    w.up(MouseButton::Left, ToX, ToY);
    w.aside(state, [&] { chosen = w.window.selection.size(); });
  }
  if (chosen < 2) state.SkipWithError("the band selected nothing");
  state.counters["selected"] = double(chosen);
  w.report(state);
}

// The first 10,000 lines selected together.
void selectGroup(GroupWindow& w) {
  std::vector<ElementRef> group;
  for (int i = 1; i <= Grouped; ++i) group.push_back({Kind::Line, static_cast<int16_t>(i)});
  selectElements(w.window, group);
  w.frame();
}

// Where line 1's middle is: a press there takes the group.
QPointF firstLineMiddle(const FigureModel& m) {
  const LineRec& l = m.Lines[1];
  return {(l.X1 + l.X2) / 2.0, (l.Y1 + l.Y2) / 2.0};
}

// Each iteration is one move of the group drag with the repaint after it; every 20 moves the
// group is let go where it was taken (no step of history) and taken again, untimed.
void BM_GroupDragFrame(benchmark::State& state) {
  GroupWindow w;
  selectGroup(w);
  FormSurface& surface = *w.window.surface;
  const QPointF grab = firstLineMiddle(w.model);
  int moves = 0;
  bool dragging = true;
  w.startTally();
  for (auto _ : state) {
    if (moves == 0) {
      w.aside(state, [&] {
        surface.pointerPress(grab.x(), grab.y(), MouseButton::Left);
        w.frame();
        dragging = dragging && surface.dragSource() != nullptr;
      });
    }
    ++moves;
    const int out = moves <= MovesPerBand / 2 ? moves : MovesPerBand - moves;
    surface.pointerMove(grab.x() + 90.0 * out, grab.y() + 60.0 * out, MouseButton::Left);
    w.frame();
    if (moves == MovesPerBand) {
      w.aside(state, [&] {
        surface.pointerRelease(grab.x(), grab.y(), MouseButton::Left);
        w.frame();
      });
      moves = 0;
    }
  }
  if (moves != 0) surface.pointerRelease(grab.x(), grab.y(), MouseButton::Left);
  if (!dragging) state.SkipWithError("the press took no group");
  w.report(state);
}

// Each iteration is the drop of the group 300 twips right of where it was taken: the records,
// the display and one step of history, with the repaint. The press and a move are untimed; the
// step is undone untimed, so that every drop starts from the same place.
void BM_GroupDrop(benchmark::State& state) {
  GroupWindow w;
  selectGroup(w);
  FormSurface& surface = *w.window.surface;
  QUndoStack& stack = w.window.history().stack();
  const QPointF grab = firstLineMiddle(w.model);
  const float start = w.model.Lines[1].X1;
  bool moved = true;
  for (auto _ : state) {
    w.aside(state, [&] {
      surface.pointerPress(grab.x(), grab.y(), MouseButton::Left);
      surface.pointerMove(grab.x() + 300, grab.y(), MouseButton::Left);
      w.frame();
    });
    surface.pointerRelease(grab.x() + 300, grab.y(), MouseButton::Left);
    w.frame();
    w.aside(state, [&] {
      moved = moved && w.model.Lines[1].X1 == start + 300 && stack.count() == 1;
      w.window.mnuUndo_Click();
      stack.clear();
      selectGroup(w);
    });
  }
  if (!moved) state.SkipWithError("the drop did not move the group by one step");
  w.report(state);
}

enum class Stage { SelectAll, Delete, Undo };

// One stage of select all, Delete and undo over all 98,301 elements with its repaint; the other
// stages run untimed around it.
void BM_Everything(benchmark::State& state, Stage timed) {
  GroupWindow w;
  const int all = w.model.elementCount();
  bool whole = true;
  const auto stage = [&](Stage s) {
    const auto run = [&] {
      switch (s) {
        case Stage::SelectAll:
          w.window.mnuSelectAll->trigger();
          break;
        case Stage::Delete:
          w.window.mnuCut->trigger();
          break;
        case Stage::Undo:
          w.window.mnuUndo_Click();
          break;
      }
      w.frame();
    };
    if (s == timed) {
      run();
    } else {
      w.aside(state, run);
    }
  };
  for (auto _ : state) {
    stage(Stage::SelectAll);
    whole = whole && w.window.selection.size() == all;
    stage(Stage::Delete);
    whole = whole && w.model.elementCount() == 0;
    stage(Stage::Undo);
    whole = whole && w.model.elementCount() == all;
    w.aside(state, [&] { w.window.history().stack().clear(); });
  }
  if (!whole) state.SkipWithError("a stage did not take every element");
  state.counters["elements"] = all;
}

BENCHMARK(BM_BandFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandRelease, figure_corner, 14000, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandRelease, half_the_figure, 8000, 0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDragFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDrop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Everything, select_all, Stage::SelectAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Everything, delete_all, Stage::Delete)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Everything, undo_delete_all, Stage::Undo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
