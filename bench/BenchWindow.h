// The shown main window for the benchmarks that drive it with the mouse, each event followed by
// the repaint it asks for, and a figure put on its canvas.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <algorithm>

#include "ElementDisplay.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "frmMain.h"

namespace zuviver {

// The main window over its own figure, with the remembered folder kept in a folder of its own
// and any message box answered (and noted) instead of shown.
struct BenchWindow {
  static constexpr int CanvasWidthPx = 1280;
  static constexpr int CanvasHeightPx = 960;

  QTemporaryDir places;
  FigureModel model;
  frmMain window{model, WorkDirPlaces{places.filePath("program"), places.filePath("config")}};
  bool asked = false;
  MsgAnswerer previous;
  // What the frames painted, while tally is on.
  bool tally = true;
  long long frames = 0, paintedFrames = 0, paintedControls = 0;

  // tool: the palette's index of the tool in hand.
  explicit BenchWindow(int tool) {
    previous = setMsgAnswerer([this](const MsgRequest&) {
      asked = true;
      return MsgOK;
    });
    window.show();
    frame();
    // After the start size the shown window takes once its frame is known.
    window.resize(CanvasWidthPx, CanvasHeightPx + window.menuBar()->sizeHint().height());
    frame();
    // Snapping off: the pointer lands exactly where the benchmark puts it.
    if (model.GridSnap != 0) window.mnuGabsorb_Click();
    window.toolPalette()->picTool_Click(tool);
  }
  ~BenchWindow() { setMsgAnswerer(previous); }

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

  // Runs steps with the clock and the tally stopped: the events around the measured ones.
  template <class Steps>
  void aside(benchmark::State& state, Steps&& steps) {
    state.PauseTiming();
    tally = false;
    steps();
    tally = true;
    state.ResumeTiming();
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

// Line n of a run of drawn lines sits in cell n of a lattice filled row by row, so that every
// line has its own place and the lines around a new one are alike at any count.
inline constexpr double CellTwips = 90;
inline constexpr double LatticeOrigin = 150;

inline int latticeColumns(BenchWindow& w) {
  return static_cast<int>((w.window.ScaleWidth() - 2 * LatticeOrigin) / CellTwips);
}

// Whether the canvas holds a lattice of lines cells.
inline bool latticeFits(BenchWindow& w, int lines) {
  const int columns = latticeColumns(w);
  const int rows = (lines + columns - 1) / columns;
  return LatticeOrigin + rows * CellTwips + CellTwips <= w.window.ScaleHeight();
}

// Draws line n with the line tool and commits it: press, two moves, release (fitted, handles
// shown), then a click.
inline void drawLine(BenchWindow& w, int columns, int n) {
  const double x = LatticeOrigin + (n % columns) * CellTwips;
  const double y = LatticeOrigin + (n / columns) * CellTwips;
  w.down(MouseButton::Left, x, y);
  w.move(x + 30, y + 20);
  w.move(x + 60, y + 40);
  w.up(MouseButton::Left, x + 60, y + 40);
  w.down(MouseButton::Left, x + 60, y + 40);
  w.up(MouseButton::Left, x + 60, y + 40);
}

// The lines, circles and boxes of figure shown on the canvas, as opening its file would show them.
inline void showFigure(frmMain& window, const FigureModel& figure) {
  FigureModel& m = window.model();
  m.Lines = figure.Lines;
  m.Circles = figure.Circles;
  m.Boxes = figure.Boxes;
  m.LineCount = figure.LineCount;
  m.CircleCount = figure.CircleCount;
  m.BoxCount = figure.BoxCount;
  // int counters: a table may be full, and an int16_t would wrap past its last element.
  for (int i = 1; i <= m.LineCount; ++i) ShowLine(m, window.controls, int16_t(i));
  for (int i = 1; i <= m.CircleCount; ++i) ShowCircle(m, window.controls, int16_t(i));
  for (int i = 1; i <= m.BoxCount; ++i) ShowBox(m, window.controls, int16_t(i));
}

}  // namespace zuviver
