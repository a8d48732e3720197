// Typesetting for the preview: how long after the last change a 100-element figure's page is up
// to date (the preview's pause included), the chain alone for it, and the fullest figure within
// the time limit or its message.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include "BenchFigures.h"
#include "PictureSource.h"
#include "frmPreview.h"

using namespace zuviver;

namespace {

struct NoTexts final : TextMeasure {
  double TextWidth(const std::string&) const override { return 0; }
  double TextHeight(const std::string&) const override { return 0; }
};

// 34 lines, 33 circles and 33 boxes, each box with its text.
FigureModel hundredElements() {
  return benchFigure(BenchCounts{34, 33, 33});
}

TypesetSource sourceOf(FigureModel& m) {
  std::vector<char32_t> unmappable;
  Result<std::string> picture =
      pictureSource(m, NoTexts(), TexEngine::PlatexSjis, false, unmappable);
  if (!picture) std::abort();
  return {std::move(picture).value(), TexEngine::PlatexSjis};
}

void BM_TypesetChain100(benchmark::State& state) {
  FigureModel m = hundredElements();
  TypesetRequest request;
  request.picture = sourceOf(m).picture;
  for (auto _ : state) {
    const TypesetResult result = typesetPicture(request);
    if (result.outcome != TypesetOutcome::Done) state.SkipWithError("not typeset");
    benchmark::DoNotOptimize(result.pdf.data());
  }
}
BENCHMARK(BM_TypesetChain100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// From the last change to the page on show, as the user waits for it: the pause, the run and
// the rendering. Each round changes the figure's width so that the source is new.
void BM_PreviewUpToDateAfterLastChange100(benchmark::State& state) {
  FigureModel m = hundredElements();
  frmPreview preview([&m] { return Result<TypesetSource>::success(sourceOf(m)); });
  preview.resize(800, 600);
  preview.show();
  double width = 100;
  for (auto _ : state) {
    m.FigureWidthMm = (width += 1);
    QSignalSpy updated(&preview, &frmPreview::updated);
    preview.figureChanged();
    if (!updated.wait(20000) || preview.shownResult()->outcome != TypesetOutcome::Done) {
      state.SkipWithError("not typeset");
    }
  }
}
BENCHMARK(BM_PreviewUpToDateAfterLastChange100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The fullest figure the tables hold, 98,301 elements, under the default time limit: the label
// says how it ended.
void BM_TypesetFullFigure(benchmark::State& state) {
  FigureModel m = fullBenchFigure();
  TypesetRequest request;
  request.picture = sourceOf(m).picture;
  TypesetResult result;
  for (auto _ : state) result = typesetPicture(request);
  const char* const ends[] = {"typeset",   "TeX error",      "refused", "time limit reached",
                              "cancelled", "engine missing", "failed"};
  state.SetLabel(std::string(ends[static_cast<int>(result.outcome)]) + ": " + result.texError +
                 result.detail);
  state.counters["source_MB"] = static_cast<double>(request.picture.size()) / 1e6;
  state.counters["pdf_MB"] = static_cast<double>(result.pdf.size()) / 1e6;
}
BENCHMARK(BM_TypesetFullFigure)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
