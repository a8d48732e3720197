// Saving and loading figure files of about 1,000, 10,000 and 98,000 elements: the first argument
// is the number of lines, circles and boxes each, 32,767 at most; the second gives the boxes
// Japanese texts and comments, which go through the code page 932 converter.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "BenchFigures.h"
#include "FigureFile.h"
#include "SafeFile.h"

using namespace zuviver;

namespace {

// The first argument is the count of each kind and a nonzero second argument swaps in the Japanese
// prefixes; benchFigure appends n, so box 5 gets the Japanese prefix plus "5" for both text and
// comment.
FigureModel figureOf(const benchmark::State& state) {
  const bool japanese = state.range(1) != 0;
  return benchFigure(static_cast<int>(state.range(0)), japanese ? "表" : "T",
                     japanese ? "箱-" : "Box-");
}

// Members are built in declaration order, so dir exists before path is made from it; a run aborts
// when no temporary folder can be made, since every write goes inside it.
struct TempFile {
  TempFile() {
    if (!dir.isValid()) std::abort();
    path = dir.filePath("bench.fig");
  }
  QTemporaryDir dir;
  QString path;
};

// Items processed are iterations times elements, so the report gives a rate per element, letting
// the figure sizes be compared.
void setCounters(benchmark::State& state, const FigureModel& m, qsizetype bytes) {
  state.counters["elements"] = m.elementCount();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * m.elementCount());
}

void BM_SaveFigure(benchmark::State& state) {
  const FigureModel m = figureOf(state);
  TempFile file;
  qsizetype size = 0;
  for (auto _ : state) {
    // Encoding sits inside the loop, so a save measures encoding plus the write, and
    // BM_EncodeFigure isolates the first half.
    const FigureImage image = encodeFigure(m, 9000, 6000);
    if (!writeFileSafely(file.path, image.bytes)) state.SkipWithError("write failed");
    size = image.bytes.size();
  }
  setCounters(state, m, size);
}

void BM_LoadFigure(benchmark::State& state) {
  const FigureModel m = figureOf(state);
  TempFile file;
  // The file is written once before timing; a failed write aborts, because no load could then be
  // measured.
  const QByteArray bytes = encodeFigure(m, 9000, 6000).bytes;
  if (!writeFileSafely(file.path, bytes)) std::abort();
  // into is reused across iterations and checked after the loop, so a load that dropped elements
  // is flagged.
  FigureModel into;
  for (auto _ : state) {
    Result<LoadedFigure> read = readFigureFile(file.path);
    if (!read) state.SkipWithError(read.error().c_str());
    applyLoadedFigure(into, std::move(read).value());
    benchmark::DoNotOptimize(into.BoxCount);
  }
  if (into.elementCount() != m.elementCount()) state.SkipWithError("wrong element count");
  setCounters(state, m, bytes.size());
}

// The in-memory halves, to tell codec time from file-system time.
void BM_EncodeFigure(benchmark::State& state) {
  const FigureModel m = figureOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(encodeFigure(m, 9000, 6000));
  // The bytes counter comes from one more encode outside the timed loop.
  setCounters(state, m, encodeFigure(m, 9000, 6000).bytes.size());
}

void BM_DecodeFigure(benchmark::State& state) {
  const FigureModel m = figureOf(state);
  const QByteArray bytes = encodeFigure(m, 9000, 6000).bytes;
  for (auto _ : state) benchmark::DoNotOptimize(decodeFigure(bytes));
  setCounters(state, m, bytes.size());
}

// The arguments 334, 3,334 and 32,767 give 1,002, 10,002 and 98,301 elements across three kinds;
// 32,767 is the largest count an int16_t holds, and only that size also runs with Japanese texts.
void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"each", "japanese"})->Args({334, 0})->Args({3334, 0})->Args({32767, 0});
  b->Args({32767, 1});
}

}  // namespace

BENCHMARK(BM_SaveFigure)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFigure)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFigure)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFigure)->Apply(sizes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
