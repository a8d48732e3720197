// Drawing with the line tool on the shown main window, each mouse event followed by the repaint
// it asks for: committing lines one after another up to 30,000, and a rubber band moving over a
// figure of 70,000 elements.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <algorithm>

#include "BenchFigures.h"
#include "ElementDisplay.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "frmMain.h"

using namespace zuviver;

namespace {

constexpr int CanvasWidthPx = 1280;
constexpr int CanvasHeightPx = 960;

// The main window over its own figure, with the remembered folder kept in a folder of its own
// and any message box answered (and noted) instead of shown.
struct DrawingWindow {
  QTemporaryDir places;
  FigureModel model;
  frmMain window{model, WorkDirPlaces{places.filePath("program"), places.filePath("config")}};
  bool asked = false;
  MsgAnswerer previous;
  // What the frames painted, while tally is on.
  bool tally = true;
  long long frames = 0, paintedFrames = 0, paintedControls = 0;

  DrawingWindow() {
    previous = setMsgAnswerer([this](const MsgRequest&) {
      asked = true;
      return MsgOK;
    });
    window.resize(CanvasWidthPx, CanvasHeightPx + window.menuBar()->sizeHint().height());
    window.show();
    frame();
    // Snapping off: each line lands exactly where the benchmark puts it.
    if (model.GridSnap != 0) window.mnuGabsorb_Click();
    window.toolPalette()->picTool_Click(1);
  }
  ~DrawingWindow() { setMsgAnswerer(previous); }

  // One turn of the event loop, as follows every mouse event: Qt paints what the event dirtied.
  void frame() {
    const bool dirty = !window.surface->pendingRegion().isEmpty();
    QCoreApplication::processEvents();
    if (!tally) return;
    ++frames;
    if (dirty && window.surface->pendingRegion().isEmpty()) {
      ++paintedFrames;
      paintedControls += window.surface->lastPaintedControls();
    }
  }

  void down(int16_t button, double x, double y) {
    window.Form_MouseDown(button, 0, x, y);
    frame();
  }
  void move(double x, double y) {
    window.Form_MouseMove(MouseButton::Left, 0, x, y);
    frame();
  }
  void up(int16_t button, double x, double y) {
    window.Form_MouseUp(button, 0, x, y);
    frame();
  }

  void startTally() {
    tally = true;
    frames = paintedFrames = paintedControls = 0;
  }

  // Frames that found something to paint and got it painted, and controls painted per frame.
  void report(benchmark::State& state) const {
    state.counters["painted_frames"] = double(paintedFrames) / double(std::max(1LL, frames));
    state.counters["controls_per_frame"] =
        double(paintedControls) / double(std::max(1LL, paintedFrames));
    if (asked) state.SkipWithError("a message box was asked for");
  }
};

// Line n of the commit run sits in cell n of a lattice filled row by row, so that every line has
// its own place and the lines around a new one are alike at any count.
constexpr double CellTwips = 90;
constexpr double LatticeOrigin = 150;
constexpr int LatticeLines = 30000;

// Draws line n and commits it: press, two moves, release (fitted, handles shown), then a click.
void drawLine(DrawingWindow& w, int columns, int n) {
  const double x = LatticeOrigin + (n % columns) * CellTwips;
  const double y = LatticeOrigin + (n / columns) * CellTwips;
  w.down(MouseButton::Left, x, y);
  w.move(x + 30, y + 20);
  w.move(x + 60, y + 40);
  w.up(MouseButton::Left, x + 60, y + 40);
  w.down(MouseButton::Left, x + 60, y + 40);
  w.up(MouseButton::Left, x + 60, y + 40);
}

// Argument: lines already drawn, the same way, before the timed commits.
void BM_LineCommit(benchmark::State& state) {
  DrawingWindow w;
  const int columns = static_cast<int>((w.window.ScaleWidth() - 2 * LatticeOrigin) / CellTwips);
  const int rows = (LatticeLines + columns - 1) / columns;
  if (LatticeOrigin + rows * CellTwips + CellTwips > w.window.ScaleHeight()) {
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

// The elements of the figure shown on the canvas, as opening its file would show them.
void showFigure(frmMain& window, const FigureModel& figure) {
  FigureModel& m = window.model();
  m.Lines = figure.Lines;
  m.Circles = figure.Circles;
  m.Boxes = figure.Boxes;
  m.LineCount = figure.LineCount;
  m.CircleCount = figure.CircleCount;
  m.BoxCount = figure.BoxCount;
  for (int16_t i = 1; i <= m.LineCount; ++i) ShowLine(m, window.controls, i);
  for (int16_t i = 1; i <= m.CircleCount; ++i) ShowCircle(m, window.controls, i);
  for (int16_t i = 1; i <= m.BoxCount; ++i) ShowBox(m, window.controls, i);
}

constexpr int MovesPerGesture = 20;

// Each iteration is one move of the pointer with the repaint after it; every 20 moves the line
// is released and dropped with two right clicks, untimed, and a new one starts at the same point.
void BM_RubberBandOver70k(benchmark::State& state) {
  DrawingWindow w;
  showFigure(w.window, benchFigure(BenchCounts{30000, 30000, 10000}));
  w.frame();
  const int elements = w.model.elementCount();

  const double startX = 3000, startY = 600;
  // The press, the release and the right clicks around each run of moves are not measured.
  const auto aside = [&](auto&& steps) {
    state.PauseTiming();
    w.tally = false;
    steps();
    w.tally = true;
    state.ResumeTiming();
  };
  int moves = 0;
  w.startTally();
  for (auto _ : state) {
    if (moves == 0) aside([&] { w.down(MouseButton::Left, startX, startY); });
    ++moves;
    const double x = startX + 120 * moves, y = startY + 90 * moves;
    w.move(x, y);
    if (moves == MovesPerGesture) {
      aside([&] {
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
