// Reading figures of 1,000 to 98,000 elements (the argument is the count of each kind) back from
// the TeX source the conversion writes for them.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "BenchFigures.h"
#include "TexRead.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// The benchmark figures hold no text elements, so nothing is measured.
struct NoTexts final : TextMeasure {
  double TextWidth(const std::string&) const override { return 0; }
  double TextHeight(const std::string&) const override { return 0; }
};

void BM_ReadTexSource(benchmark::State& state) {
  const FigureModel m = benchFigure(static_cast<int>(state.range(0)));
  const NoTexts measure;
  std::string source;
  std::vector<char32_t> unmappable;
  if (!MakeTexFile(
          m, measure, [&](std::string_view piece) { source += piece; }, unmappable))
    state.SkipWithError("conversion refused");
  for (auto _ : state) {
    Result<TexReading> read = readTexSource(source, measure);
    if (!read || !read.value().skipped.empty()) state.SkipWithError("source not read whole");
    benchmark::DoNotOptimize(read);
  }
  state.counters["elements"] = m.elementCount();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

}  // namespace

BENCHMARK(BM_ReadTexSource)->Arg(334)->Arg(3334)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
