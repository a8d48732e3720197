// Arbitrary bytes through the figure reader. A figure it accepts must convert to TeX and come back
// from a save and a second read exactly as it was read; anything else aborts.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FigureFile.h"
#include "TexFile.h"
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

[[noreturn]] void changed(const char* what, int index = 0) {
  std::fprintf(stderr, "figure changed by a save and a second read: %s %d\n", what, index);
  std::abort();
}

// Bit for bit, so that a NaN read back is the same NaN.
bool same(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A save writes each character code page 932 cannot hold as '?' and lists it; a second read
// must give exactly the first read with those characters replaced.
class Expected {
 public:
  explicit Expected(const std::vector<UnmappableChar>& unmappable) {
    for (const UnmappableChar& u : unmappable) unmappable_.insert(u.character);
  }
  std::string text(const std::string& read) const {
    if (unmappable_.empty()) return read;
    QList<uint> chars = QString::fromStdString(read).toUcs4();
    for (uint& c : chars) {
      if (unmappable_.count(static_cast<char32_t>(c))) c = '?';
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size())
        .toStdString();
  }

 private:
  std::set<char32_t> unmappable_;
};

void compareSegments(const std::vector<LineRec>& a, const std::vector<LineRec>& b,
                     const char* kind) {
  if (a.size() != b.size()) changed(kind, -1);
  for (size_t n = 1; n < a.size(); ++n) {
    const LineRec& x = a[n];
    const LineRec& y = b[n];
    if (!same(x.X1, y.X1) || !same(x.Y1, y.Y1) || !same(x.X2, y.X2) || !same(x.Y2, y.Y2) ||
        x.Reserved1 != y.Reserved1 || x.Run != y.Run || x.Rise != y.Rise ||
        !same(x.Length, y.Length) || x.Reserved2 != y.Reserved2) {
      changed(kind, static_cast<int>(n));
    }
  }
}

void compare(const LoadedFigure& first, const LoadedFigure& second, const Expected& expected) {
  const FigHeader& h = first.header;
  const FigHeader& g = second.header;
  if (!same(h.GridSpacing, g.GridSpacing)) changed("grid spacing");
  if (h.GridStyle != g.GridStyle || h.GridSnap != g.GridSnap || h.GridVisible != g.GridVisible)
    changed("grid settings");
  if (!same(h.WindowWidth, g.WindowWidth) || !same(h.WindowHeight, g.WindowHeight))
    changed("window size");
  if (h.FigureStyle != g.FigureStyle) changed("figure style");
  if (!same(h.FigureWidthMm, g.FigureWidthMm)) changed("figure width");
  if (expected.text(h.Caption) != g.Caption) changed("caption");

  compareSegments(first.Lines, second.Lines, "line");
  compareSegments(first.Vectors, second.Vectors, "vector");
  if (first.Circles.size() != second.Circles.size()) changed("circle", -1);
  for (size_t n = 1; n < first.Circles.size(); ++n) {
    const CircleRec& x = first.Circles[n];
    const CircleRec& y = second.Circles[n];
    if (!same(x.X, y.X) || !same(x.Y, y.Y) || !same(x.Radius, y.Radius) || x.Kind != y.Kind)
      changed("circle", static_cast<int>(n));
  }
  if (first.Texts.size() != second.Texts.size()) changed("text", -1);
  for (size_t n = 1; n < first.Texts.size(); ++n) {
    const TextRec& x = first.Texts[n];
    const TextRec& y = second.Texts[n];
    if (!same(x.X, y.X) || !same(x.Y, y.Y) || !same(x.Width, y.Width) ||
        !same(x.Height, y.Height) || expected.text(x.Spare) != y.Spare ||
        x.SpareCode != y.SpareCode || expected.text(x.Text) != y.Text) {
      changed("text", static_cast<int>(n));
    }
  }
  if (first.Boxes.size() != second.Boxes.size()) changed("box", -1);
  for (size_t n = 1; n < first.Boxes.size(); ++n) {
    const BoxRec& x = first.Boxes[n];
    const BoxRec& y = second.Boxes[n];
    if (!same(x.X, y.X) || !same(x.Y, y.Y) || !same(x.Width, y.Width) ||
        !same(x.Height, y.Height) || expected.text(x.Text) != y.Text ||
        expected.text(x.Comment) != y.Comment || x.Frame != y.Frame || x.Position != y.Position) {
      changed("box", static_cast<int>(n));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Result<LoadedFigure> read = decodeFigure(bytes);
  if (!read) return 0;
  const LoadedFigure first = read.value();

  FigureModel model;
  applyLoadedFigure(model, std::move(read).value());
  if (MakeTexSource(model, FixedWidthMeasure())) texFileImage(model.TexLines);

  const FigureImage image =
      encodeFigure(model, first.header.WindowWidth, first.header.WindowHeight);
  // No string read can grow when written back, so none ever meets the 16-bit count's cut.
  if (!image.tooLong.empty()) {
    std::fprintf(stderr, "a figure read is too long to save: %s\n", image.tooLong[0].c_str());
    std::abort();
  }
  if (image.bytes.size() > bytes.size()) {
    std::fprintf(stderr, "a save of %lld bytes is longer than the %lld bytes read\n",
                 static_cast<long long>(image.bytes.size()), static_cast<long long>(bytes.size()));
    std::abort();
  }
  const Result<LoadedFigure> again = decodeFigure(image.bytes);
  if (!again) {
    std::fprintf(stderr, "a saved figure does not read back: %s\n", again.error().c_str());
    std::abort();
  }
  compare(first, again.value(), Expected(image.unmappable));
  return 0;
}
