// Arbitrary bytes through the TeX source reader. A figure it reads must fit a figure file and read
// back from one; and the source the conversion writes for it must read again with every element
// line taken or named, none dropped without a word. Anything else aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FigureWrite.h"
#include "TexRead.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// Every byte as wide as a letter of the label font: widths need only be plausible here.
class FixedWidthMeasure : public TextMeasure {
 public:
  double TextWidth(const std::string& text) const override {
    return 120.0 * static_cast<double>(text.size());
  }
  double TextHeight(const std::string&) const override { return 240; }
};

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The \put lines among those the reader named.
int skippedPuts(const TexReading& reading) {
  int puts = 0;
  for (const SkippedLine& line : reading.skipped) {
    const size_t start = line.text.find_first_not_of(" \t");
    puts += start != std::string::npos && line.text.compare(start, 4, "\\put") == 0;
  }
  return puts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FixedWidthMeasure measure;
  Result<TexReading> read =
      readTexSource(std::string_view(reinterpret_cast<const char*>(data), size), measure);
  if (!read) return 0;
  FigureModel model;
  applyLoadedFigure(model, read.value().figure);
  if (model.elementCount() !=
      static_cast<int>(read.value().figure.Lines.size() + read.value().figure.Vectors.size() +
                       read.value().figure.Circles.size() + read.value().figure.Texts.size() +
                       read.value().figure.Boxes.size() - 5))
    fault("a kind holds more elements than its count tells");

  const FigHeader& header = read.value().figure.header;
  const FigureBytes image = encodeFigureBytes(model, header.WindowWidth, header.WindowHeight);
  if (image.tooLong.empty() && !decodeFigureBytes(image.bytes))
    fault("a figure read from a source does not read back from its figure file");

  model.TexTight = read.value().tight;
  std::string source;
  std::vector<char32_t> unmappable;
  model.TexEncoding = 1;
  if (!MakeTexFile(
          model, measure, [&](std::string_view piece) { source += piece; }, unmappable))
    return 0;
  Result<TexReading> again = readTexSource(source, measure);
  if (!again) fault("the conversion's own source is refused");
  FigureModel second;
  applyLoadedFigure(second, again.value().figure);
  if (second.elementCount() + skippedPuts(again.value()) != model.elementCount())
    fault("an element line of the conversion's source was dropped without a word");
  return 0;
}
