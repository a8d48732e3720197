// The TeX source generator: one picture unit is one twip, scaled to FigureWidthMm.
#include "TexSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>

#include "Cp932Codec.h"
#include "Geometry.h"
#include "Language.h"
#include "NumberFormat.h"
#include "TexText.h"

namespace zuviver {

namespace {

// Kept as floats: each step rounds to one anyway.
struct Extent {
  float x_max = -1, x_min = 999, y_max = -1, y_min = 999;

  // Starting from nothing, so that the elements alone decide every edge.
  void startEmpty() {
    x_min = y_min = std::numeric_limits<float>::infinity();
    x_max = y_max = -std::numeric_limits<float>::infinity();
  }

  void add(float minX, float minY, float maxX, float maxY) {
    x_min = MinOf(x_min, minX);
    y_min = MinOf(y_min, minY);
    x_max = MaxOf(x_max, maxX);
    y_max = MaxOf(y_max, maxY);
  }
};

// dotted is the \dashbox command with its dash length.
const std::string& frameCommand(int16_t frame, const std::string& dotted) {
  static const std::string solid = "\\framebox", none = "\\makebox";
  switch (frame) {
    case 0:
      return solid;
    case 1:
      return dotted;
    default:
      return none;
  }
}

const char* positionOption(int16_t position) {
  static const char* const options[] = {"[bl]", "",     "[tr]", "[l]", "[r]",
                                        "[b]",  "[br]", "[tl]", "[t]"};
  return position >= 0 && position <= 8 ? options[position] : "";
}

std::string dottedCommand(double u) {
  // Dashes 0.8 mm long on paper: in units of a \unitlength below a millimetre, 0.8 units would
  // come out so short that the frame prints solid.
  return u < 1 ? "\\dashbox{" + FormatHash(0.8 / u, 2) + "}" : std::string("\\dashbox{0.8}");
}

// The text of lines in the making, written through plain pointers: a line comes a few bytes at a
// time, which a std::string takes with far more work than the bytes themselves.
class TextBuffer {
 public:
  size_t size() const { return size_; }
  std::string_view view(size_t from = 0) const { return {data_.get() + from, size_ - from}; }
  // Where n more bytes go; the room runs to limit().
  char* room(size_t n) {
    if (capacity_ - size_ < n) grow(n);
    return data_.get() + size_;
  }
  char* limit() { return data_.get() + capacity_; }
  // The text now ends at end, which lies in the room.
  void setEnd(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
  void shrink(size_t size) { size_ = size; }
  void append(std::string_view piece) {
    std::memcpy(room(piece.size()), piece.data(), piece.size());
    size_ += piece.size();
  }
  void reserve(size_t capacity) {
    if (capacity > capacity_) grow(capacity - size_);
  }

 private:
  void grow(size_t n) {
    const size_t capacity = std::max(size_ + n, 2 * capacity_ + 256);
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Writes the pieces of a line straight into a TextBuffer's room.
class LineWriter {
 public:
  explicit LineWriter(TextBuffer& out) : out_(out), p_(out.room(64)), end_(out.limit()) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { out_.setEnd(p_); }

  LineWriter& operator<<(std::string_view piece) {
    if (piece.size() > static_cast<size_t>(end_ - p_)) makeRoom(piece.size());
    std::memcpy(p_, piece.data(), piece.size());
    p_ += piece.size();
    return *this;
  }
  // A literal's length is known where it is written.
  template <size_t N>
  LineWriter& operator<<(const char (&literal)[N]) {
    return *this << std::string_view(literal, N - 1);
  }
  LineWriter& operator<<(char c) {
    if (p_ == end_) makeRoom(1);
    *p_++ = c;
    return *this;
  }
  LineWriter& I(double v) {
    return number([v](char* p) { return WriteI(p, v); },
                  [v](std::string& out) { AppendI(out, v); });
  }
  LineWriter& G(float v) {
    return number([v](char* p) { return WriteG(p, v); },
                  [v](std::string& out) { AppendG(out, v); });
  }
  LineWriter& Hash(double v, int decimals) {
    return number([v](char* p) { return WriteHash(p, v); },
                  [v, decimals](std::string& out) { AppendHash(out, v, decimals); });
  }
  // Starts a \put line.
  LineWriter& put(double x, double y) {
    *this << "   \\put(";
    I(x) << ',';
    return I(y) << "){";
  }

 private:
  template <class Fast, class Slow>
  LineWriter& number(Fast fast, Slow slow) {
    if (end_ - p_ < NumberRoom) makeRoom(NumberRoom);
    if (char* end = fast(p_)) {
      p_ = end;
      return *this;
    }
    std::string text;
    slow(text);
    return *this << std::string_view(text);
  }
  [[gnu::noinline]] void makeRoom(size_t n) {
    out_.setEnd(p_);
    p_ = out_.room(n);
    end_ = out_.limit();
  }

  TextBuffer& out_;
  char* p_;
  char* end_;
};

constexpr std::string_view LineCommand = "\\line(", VectorCommand = "\\vector(",
                           CircleCommand = "\\circle{", DiscCommand = "\\circle*{";

// Appends the \put line of element index of a kind; y_max turns canvas y into TeX y.
void elementLine(TextBuffer& out, const FigureModel& m, int16_t kind, int index, double y_max,
                 const std::string& dotted, const TextMeasure& measure) {
  std::string mended;  // a text that had to be mended
  LineWriter line(out);
  switch (kind) {
    case Kind::Line:
    case Kind::Vector: {
      const LineRec& r = kind == Kind::Line ? m.Lines[index] : m.Vectors[index];
      line.put(r.X1, y_max - r.Y1) << (kind == Kind::Line ? LineCommand : VectorCommand);
      line.I(r.Run) << ',';
      line.I(r.Rise) << "){";
      line.G(r.Length) << "}}";
      break;
    }
    case Kind::Circle: {
      const CircleRec& c = m.Circles[index];
      line.put(c.X, y_max - c.Y) << (c.Kind == 1 ? CircleCommand : DiscCommand);
      line.Hash(2.0 * c.Radius, 4) << "}}";
      break;
    }
    case Kind::Text: {
      const TextRec& t = m.Texts[index];
      const double tw = measure.TextWidth(t.Text);
      const double th = measure.TextHeight(t.Text);
      const double x = t.X + (t.Width - tw) * 0.5;
      const double y = y_max - t.Y - t.Height * 0.5 + (t.Height - th) * 0.5;
      line.put(x, y) << TexArgumentView(t.Text, mended) << '}';
      break;
    }
    default: {
      const BoxRec& b = m.Boxes[index];
      line.put(b.X, y_max - b.Y - b.Height) << frameCommand(b.Frame, dotted) << '(';
      line.I(b.Width) << ',';
      line.I(b.Height) << ')' << positionOption(b.Position) << '{'
                       << TexArgumentView(b.Text, mended) << "}}";
      break;
    }
  }
}

// Where the source goes as it is made. An output appends each line's text to text() and then
// calls endLine(), or endAsciiLine() for a line of numbers and commands alone.

// TexLines, one string a line.
class LineList {
 public:
  explicit LineList(std::vector<std::string>& lines) : lines_(lines) {}
  TextBuffer& text() { return line_; }
  void endLine() {
    lines_.emplace_back(line_.view());
    line_.shrink(0);
  }
  void endAsciiLine() { endLine(); }

 private:
  TextBuffer line_;  // reused for every line
  std::vector<std::string>& lines_;
};

// The bytes of the TeX file, each line ended as texFileImage ends it, handed on a piece at a
// time: a buffer of the whole file would cost a page fault for every 4 KiB of it.
class FileImage {
 public:
  static constexpr size_t PieceBytes = 64 * 1024;

  FileImage(const std::function<void(std::string_view)>& write, bool utf8)
      : write_(write), utf8_(utf8) {
    text_.reserve(PieceBytes + 4096);
  }
  TextBuffer& text() { return text_; }
  void endLine() {
    // The figure's strings are UTF-8 already.
    if (utf8_ || isAsciiText(text_.view(lineStart_))) return endAsciiLine();
    // Rare: a line with Japanese or other characters beyond ASCII, encoded as texFileImage does.
    encoded_.clear();
    appendCp932(encoded_, text_.view(lineStart_), unmappable_);
    text_.shrink(lineStart_);
    text_.append(encoded_);
    endAsciiLine();
  }
  // Nothing in the line needs encoding.
  void endAsciiLine() {
    text_.append("\r\n");
    lineEnded();
  }
  // Hands on what is left and the characters written as '?'.
  void finish(std::vector<char32_t>& unmappable) {
    if (text_.size() > 0) write_(text_.view());
    unmappable.insert(unmappable.end(), unmappable_.begin(), unmappable_.end());
  }

 private:
  void lineEnded() {
    if (text_.size() >= PieceBytes) {
      write_(text_.view());
      text_.shrink(0);
    }
    lineStart_ = text_.size();
  }

  const std::function<void(std::string_view)>& write_;
  const bool utf8_;
  TextBuffer text_;
  std::string encoded_;               // a line being encoded
  std::vector<char32_t> unmappable_;  // every character written as '?'
  size_t lineStart_ = 0;
};

// Writes the TeX source of the figure to out; refuses an empty figure or one whose extent has no
// width to scale, writing nothing.
template <class Out>
Status writeTexSource(const FigureModel& m, const TextMeasure& measure, Out& out) {
  if (m.elementCount() == 0)
    return Status::failure(localized("図形がありません", "the figure is empty"));
  const std::optional<FigureScale> scale = figureScale(m);
  if (!scale) {
    const std::string width = FormatHash(m.FigureWidthMm, 1);
    return Status::failure(
        englishMessages() ? "the figure has no width, so it cannot be scaled to " + width +
                                " mm; add an element that reaches across"
                          : "図の幅が 0 なので、幅 " + width +
                                " mm に拡大できません。横に広がりのある要素を加えてください。");
  }
  const auto [x_max, x_min, y_max, y_min, u] = *scale;
  const double W = x_max - x_min;
  const double H = y_max - y_min;

  TextBuffer& text = out.text();
  const auto line = [&](const auto&... pieces) {
    (text.append(std::string_view(pieces)), ...);
    out.endLine();
  };
  std::string mended;
  line("%");
  line("%   ", TexCommentView(m.Caption, mended));
  line("%");
  if (m.DocumentClass != TexClass::None) {
    line(m.DocumentClass == TexClass::Latex2e   ? "\\documentclass[a4paper]{jarticle}"
         : m.DocumentClass == TexClass::Uplatex ? "\\documentclass[a4paper]{ujarticle}"
                                                : "\\documentstyle[a4j]{jarticle}");
    line("\\begin{document}");
  }
  if (m.FigureStyle == 1) line("\\begin{figure}");
  line("\\setlength{\\unitlength}{", FormatHash(u, 6), "mm}");
  line("\\begin{picture}(", FormatI(W), ",", FormatI(H), ")(", FormatI(x_min), ",0)");
  line("%   x_min=", FormatHash(x_min, 2));
  line("%   x_max=", FormatHash(x_max, 2));
  line("%   y_min=", FormatHash(y_min, 2));
  line("%   y_max=", FormatHash(y_max, 2));
  line("%   図の幅を", FormatHash(m.FigureWidthMm, 1), " mm にスケーリングしています");

  const std::string dotted = dottedCommand(u);
  const auto addAll = [&](int16_t kind, int count) {
    for (int n = 1; n <= count; ++n) {
      if (kind == Kind::Box) line("%   ", TexCommentView(m.Boxes[n].Comment, mended));
      elementLine(text, m, kind, n, scale->y_max, dotted, measure);
      // Lines, vectors and circles are written in numbers and commands alone.
      if (kind == Kind::Text || kind == Kind::Box) {
        out.endLine();
      } else {
        out.endAsciiLine();
      }
    }
  };
  addAll(Kind::Line, m.LineCount);
  addAll(Kind::Vector, m.VectorCount);
  addAll(Kind::Circle, m.CircleCount);
  addAll(Kind::Text, m.TextCount);
  addAll(Kind::Box, m.BoxCount);

  line("\\end{picture}");
  if (m.FigureStyle == 1) {
    line("\\caption{", TexArgumentView(m.Caption, mended), "}");
    line("\\end{figure}");
  }
  if (m.DocumentClass != 0) line("\\end{document}");
  return Status::success();
}

}  // namespace

void FigureExtent(const FigureModel& m, double& x_max, double& x_min, double& y_max,
                  double& y_min) {
  Extent e;
  if (m.TexTight) e.startEmpty();
  for (int n = 1; n <= m.LineCount; ++n) {
    const LineRec& r = m.Lines[n];
    e.add(MinOf(r.X1, r.X2), MinOf(r.Y1, r.Y2), MaxOf(r.X1, r.X2), MaxOf(r.Y1, r.Y2));
  }
  for (int n = 1; n <= m.VectorCount; ++n) {
    const VectorRec& r = m.Vectors[n];
    e.add(MinOf(r.X1, r.X2), MinOf(r.Y1, r.Y2), MaxOf(r.X1, r.X2), MaxOf(r.Y1, r.Y2));
  }
  for (int n = 1; n <= m.CircleCount; ++n) {
    const CircleRec& c = m.Circles[n];
    e.add(c.X - c.Radius, c.Y - c.Radius, c.X + c.Radius, c.Y + c.Radius);
  }
  for (int n = 1; n <= m.TextCount; ++n) {
    const TextRec& t = m.Texts[n];
    e.add(t.X, t.Y, t.X + t.Width, t.Y + t.Height);
  }
  for (int n = 1; n <= m.BoxCount; ++n) {
    const BoxRec& b = m.Boxes[n];
    e.add(b.X, b.Y, b.X + b.Width, b.Y + b.Height);
  }
  x_max = e.x_max;
  x_min = e.x_min;
  y_max = e.y_max;
  y_min = e.y_min;
}

std::optional<FigureScale> figureScale(const FigureModel& m) {
  FigureScale s;
  FigureExtent(m, s.x_max, s.x_min, s.y_max, s.y_min);
  const double W = s.x_max - s.x_min;
  if (!(W > 0) || !std::isfinite(W)) return std::nullopt;
  s.unitMm = m.FigureWidthMm / W;
  return s;
}

Status MakeTexSource(FigureModel& m, const TextMeasure& measure) {
  std::vector<std::string> lines;
  lines.reserve(17 + m.LineCount + m.VectorCount + m.CircleCount + m.TextCount + 2 * m.BoxCount);
  LineList out(lines);
  Status made = writeTexSource(m, measure, out);
  if (made) m.TexLines = std::move(lines);
  return made;
}

Status MakeTexFile(const FigureModel& m, const TextMeasure& measure,
                   const std::function<void(std::string_view)>& write,
                   std::vector<char32_t>& unmappable) {
  FileImage out(write, texInUtf8(m));
  Status made = writeTexSource(m, measure, out);
  if (made) out.finish(unmappable);
  return made;
}

std::string ElementTexLine(const FigureModel& m, int16_t kind, int index,
                           const TextMeasure& measure) {
  const int16_t* count = m.countOf(kind);
  if (!count || index < 1 || index > *count) return {};
  const std::optional<FigureScale> scale = figureScale(m);
  if (!scale) return {};
  TextBuffer line;
  elementLine(line, m, kind, index, scale->y_max, dottedCommand(scale->unitMm), measure);
  return std::string(line.view());
}

std::string ElementTexLines(const FigureModel& m, std::vector<std::pair<int16_t, int>> elements,
                            const TextMeasure& measure) {
  const std::optional<FigureScale> scale = figureScale(m);
  if (!scale) return {};
  std::sort(elements.begin(), elements.end());
  const std::string dotted = dottedCommand(scale->unitMm);
  std::string lines;
  for (const auto& [kind, index] : elements) {
    const int16_t* count = m.countOf(kind);
    if (!count || index < 1 || index > *count) continue;
    TextBuffer line;
    elementLine(line, m, kind, index, scale->y_max, dotted, measure);
    lines += line.view();
    lines += '\n';
  }
  return lines;
}

}  // namespace zuviver
