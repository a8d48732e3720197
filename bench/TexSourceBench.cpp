// Converting figures of 1,000 to 98,000 elements (the argument is the count of each kind) into TeX
// source, and writing the file.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "BenchFigures.h"
#include "TexFile.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// The benchmark figures hold no text elements, so nothing is measured.
struct NoTexts final : TextMeasure {
  double TextWidth(const std::string&) const override { return 0; }
  double TextHeight(const std::string&) const override { return 0; }
};

void BM_MakeTexSource(benchmark::State& state) {
  FigureModel m = benchFigure(static_cast<int>(state.range(0)));
  const NoTexts measure;
  for (auto _ : state) {
    if (!MakeTexSource(m, measure)) state.SkipWithError("conversion refused");
    benchmark::DoNotOptimize(m.TexLines.data());
  }
  state.counters["elements"] = m.elementCount();
  state.counters["lines"] = m.TexLineCount();
}

void BM_MakeTexSourceAndWriteTexFile(benchmark::State& state) {
  FigureModel m = benchFigure(static_cast<int>(state.range(0)));
  const NoTexts measure;
  QTemporaryDir dir;
  if (!dir.isValid()) std::abort();
  const QString path = dir.filePath("bench.tex");
  for (auto _ : state) {
    if (!MakeTexSource(m, measure)) state.SkipWithError("conversion refused");
    if (!WriteTexFile(path, m.TexLines)) state.SkipWithError("write failed");
  }
  state.counters["elements"] = m.elementCount();
}

}  // namespace

BENCHMARK(BM_MakeTexSource)->Arg(334)->Arg(3334)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeTexSourceAndWriteTexFile)
    ->Arg(334)
    ->Arg(3334)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
