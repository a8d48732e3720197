// Reading a figure out of a picture environment: the lines MakeTexSource writes, taken as TeX
// allows them to be written, and every other line named rather than lost.
#include "TexRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>

#include "Cp932Codec.h"
#include "Language.h"
#include "NumberFormat.h"
#include "TexSource.h"
#include "TexText.h"

namespace zuviver {

namespace {

// As large a source as a figure of every table full could have, and then some.
constexpr size_t MaxSourceBytes = size_t(256) << 20;
// The largest number taken as a coordinate or a size: far beyond any canvas, well inside a float.
constexpr double MaxMagnitude = 1e30;
constexpr double PointsPerMm = 72.27 / 25.4;

bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    char32_t c, least;
    if (b >= 0xC2 && b <= 0xDF) {
      n = 1, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3, c = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (s.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

struct SourceLine {
  int number;
  std::string_view text;
};

// Lines end in CR LF as written, or in LF or CR alone as an editor may leave them.
std::vector<SourceLine> splitLines(std::string_view text) {
  std::vector<SourceLine> lines;
  size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back({number++, text.substr(start, end - start)});
    if (end == text.size()) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string_view trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The line without a TeX comment: from the first % that no backslash escapes.
std::string_view withoutComment(std::string_view s) {
  size_t backslashes = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && backslashes % 2 == 0) return s.substr(0, i);
    backslashes = s[i] == '\\' ? backslashes + 1 : 0;
  }
  return s;
}

// What a comment line says after its %: the conversion puts three spaces there.
std::string_view commentText(std::string_view line) {
  // What follows is the comment's own, spaces at its end too.
  std::string_view rest = line.substr(line.find('%') + 1);
  for (int i = 0; i < 3 && !rest.empty() && rest.front() == ' '; ++i) rest.remove_prefix(1);
  return rest;
}

// Holds nothing to read: blank, or a comment of nothing but spaces.
bool contentFree(std::string_view line) {
  const std::string_view t = trim(line);
  return t.empty() || trim(t.substr(t.front() == '%' ? 1 : 0)).empty();
}

bool isComment(std::string_view line) {
  const std::string_view t = trim(line);
  return !t.empty() && t.front() == '%';
}

// A text argument as the figure holds it: the \% the conversion writes for a % is a % again.
std::string unescapeArgument(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t backslashes = 0;
  for (const char c : text) {
    if (c == '%' && backslashes % 2 == 1) out.pop_back();
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return out;
}

struct Number {
  double value = 0;
  std::string text;  // as written, for the formats that must come out the same
};

// Reads the tokens of one line: control words, delimiters and numbers, with spaces between them
// wherever TeX skips them.
class Scan {
 public:
  explicit Scan(std::string_view s) : s_(s) {}

  void spaces() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool done() {
    spaces();
    return pos_ == s_.size();
  }
  bool take(char c) {
    spaces();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A control word, which no letter may follow.
  bool word(std::string_view w) {
    spaces();
    if (s_.substr(pos_, w.size()) != w) return false;
    const size_t end = pos_ + w.size();
    if (end < s_.size() && std::isalpha(static_cast<unsigned char>(s_[end]))) return false;
    pos_ = end;
    return true;
  }
  // {name}
  bool group(std::string_view name) {
    const size_t start = pos_;
    if (take('{')) {
      spaces();
      if (s_.substr(pos_, name.size()) == name) {
        pos_ += name.size();
        if (take('}')) return true;
      }
    }
    pos_ = start;
    return false;
  }
  // A number as TeX reads a factor: any signs, digits with a point among or after them.
  std::optional<Number> number() {
    bool negative = false;
    for (;;) {
      spaces();
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
        negative ^= s_[pos_] == '-';
        ++pos_;
      } else {
        break;
      }
    }
    const size_t start = pos_;
    size_t digits = 0;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_, ++digits;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        ++pos_, ++digits;
    }
    if (digits == 0) return std::nullopt;
    std::string plain(s_.substr(start, pos_ - start));
    if (plain.front() == '.') plain.insert(plain.begin(), '0');
    if (plain.back() == '.') plain.pop_back();
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || !(value <= MaxMagnitude)) return std::nullopt;
    const std::string_view written = s_.substr(start, pos_ - start);
    return Number{negative ? -value : value, (negative ? "-" : "") + std::string(written)};
  }
  std::optional<int16_t> integer() {
    const std::optional<Number> n = number();
    if (!n || n->value != std::trunc(n->value) || std::fabs(n->value) > 32767) return std::nullopt;
    return static_cast<int16_t>(n->value);
  }
  // (a,b)
  bool pair(std::optional<Number>& a, std::optional<Number>& b) {
    return take('(') && (a = number()) && take(',') && (b = number()) && take(')');
  }
  size_t pos() const { return pos_; }
  std::string_view from(size_t start) const { return s_.substr(start); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

// One \put of the picture as read, before it is placed on the canvas.
struct Put {
  int16_t kind = 0;
  Number x, y;
  int16_t run = 0, rise = 0;  // lines and vectors
  Number size;                // length, diameter
  bool disc = false;
  double width = 0, height = 0;  // boxes
  int16_t frame = 0, position = 1;
  std::string text;
  std::optional<std::string> comment;
};

// The commands that draw in a picture: a \put of one of them is read as that element or not at
// all, never as a text.
bool drawsInPicture(std::string_view body) {
  Scan s(body);
  for (const char* w : {"\\line", "\\vector", "\\circle", "\\oval", "\\qbezier", "\\bezier",
                        "\\dashbox", "\\put", "\\multiput", "\\graphpaper", "\\frame"}) {
    if (s.word(w)) return true;
  }
  for (const char* w : {"\\framebox", "\\makebox"}) {
    if (s.word(w)) return s.take('(');
  }
  return false;
}

std::optional<int16_t> positionCode(std::string_view option) {
  static const char* const options[] = {"bl", "", "tr", "l", "r", "b", "br", "tl", "t"};
  for (int16_t n = 0; n < 9; ++n) {
    if (option == options[n]) return n;
  }
  // TeX takes the letters in either order.
  if (option == "lb") return 0;
  if (option == "rt") return 2;
  if (option == "rb") return 6;
  if (option == "lt") return 7;
  return std::nullopt;
}

// The element of a \put line; nullopt for a line that is none of the conversion's.
std::optional<Put> readPut(std::string_view line) {
  const std::string_view t = trim(withoutComment(line));
  Scan s(t);
  Put p;
  std::optional<Number> x, y;
  if (!s.word("\\put") || !s.pair(x, y) || !s.take('{') || t.back() != '}') return std::nullopt;
  p.x = *x, p.y = *y;
  const size_t bodyStart = s.pos();
  const std::string_view body = t.substr(bodyStart, t.size() - 1 - bodyStart);
  Scan b(body);
  const auto segment = [&](int16_t kind) -> std::optional<Put> {
    std::optional<int16_t> run, rise;
    std::optional<Number> length;
    if (!b.take('(') || !(run = b.integer()) || !b.take(',') || !(rise = b.integer()) ||
        !b.take(')') || !b.take('{') || !(length = b.number()) || !b.take('}') || !b.done())
      return std::nullopt;
    p.kind = kind, p.run = *run, p.rise = *rise, p.size = *length;
    return p;
  };
  if (b.word("\\line")) return segment(Kind::Line);
  if (b.word("\\vector")) return segment(Kind::Vector);
  if (b.word("\\circle")) {
    p.disc = b.take('*');
    std::optional<Number> diameter;
    if (!b.take('{') || !(diameter = b.number()) || !b.take('}') || !b.done()) return std::nullopt;
    p.kind = Kind::Circle, p.size = *diameter;
    return p;
  }
  int16_t frame = -1;
  if (b.word("\\framebox")) {
    frame = 0;
  } else if (b.word("\\dashbox")) {
    frame = 1;
  } else if (b.word("\\makebox")) {
    frame = 2;
  }
  Scan probe = b;
  if (frame == 1 || (frame >= 0 && probe.take('('))) {
    p.kind = Kind::Box;
    p.frame = frame;
    // The dash length is made again from the scale.
    if (frame == 1 && (!b.take('{') || !b.number() || !b.take('}'))) return std::nullopt;
    std::optional<Number> w, h;
    if (!b.pair(w, h)) return std::nullopt;
    p.width = w->value, p.height = h->value;
    std::string_view rest = b.from(b.pos());
    if (b.take('[')) {
      rest = b.from(b.pos());
      const size_t close = rest.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      const std::optional<int16_t> position = positionCode(trim(rest.substr(0, close)));
      if (!position) return std::nullopt;
      p.position = *position;
      rest.remove_prefix(close + 1);
    }
    rest = trim(rest);
    if (rest.size() < 2 || rest.front() != '{' || rest.back() != '}') return std::nullopt;
    p.text = unescapeArgument(rest.substr(1, rest.size() - 2));
    return p;
  }
  if (drawsInPicture(body)) return std::nullopt;
  p.kind = Kind::Text;
  p.text = unescapeArgument(body);
  return p;
}

// \setlength{\unitlength}{u unit} or \unitlength=u unit: the unit length in millimetres.
std::optional<double> readUnitLength(std::string_view line) {
  Scan s(trim(withoutComment(line)));
  const bool braced = s.word("\\setlength");
  if (braced) {
    const bool open = s.take('{');
    if (!s.word("\\unitlength") || (open && !s.take('}'))) return std::nullopt;
    if (!s.take('{')) return std::nullopt;
  } else if (!s.word("\\unitlength")) {
    return std::nullopt;
  } else {
    s.take('=');
  }
  const std::optional<Number> u = s.number();
  if (!u) return std::nullopt;
  static const struct {
    const char* name;
    double mm;
  } units[] = {{"mm", 1},
               {"cm", 10},
               {"in", 25.4},
               {"pt", 1 / PointsPerMm},
               {"bp", 25.4 / 72},
               {"pc", 12 / PointsPerMm},
               {"dd", 1238.0 / 1157 / PointsPerMm},
               {"cc", 12 * 1238.0 / 1157 / PointsPerMm},
               {"sp", 1 / 65536.0 / PointsPerMm}};
  s.spaces();
  const std::string_view rest = s.from(s.pos());
  for (const auto& unit : units) {
    const std::string_view name = unit.name;
    if (rest.substr(0, 2) != name) continue;
    Scan after(rest.substr(2));
    if ((braced && !after.take('}')) || !after.done()) return std::nullopt;
    return u->value * unit.mm;
  }
  return std::nullopt;
}

// \begin{NAME} or \end{NAME} opening the line; the rest of the line after it.
std::optional<std::string_view> environment(std::string_view line, const char* which,
                                            std::string_view name) {
  const std::string_view t = trim(withoutComment(line));
  Scan s(t);
  if (!s.word(which) || !s.group(name)) return std::nullopt;
  return t.substr(s.pos());
}

// "%   x_min=999." and the like: the value after the name.
std::optional<Number> extentComment(std::string_view text, std::string_view name) {
  if (text.substr(0, name.size()) != name) return std::nullopt;
  Scan s(text.substr(name.size()));
  std::optional<Number> n = s.number();
  return n && s.done() ? n : std::nullopt;
}

// "%   図の幅を100. mm にスケーリングしています"
std::optional<Number> widthComment(std::string_view text) {
  constexpr std::string_view Before = "図の幅を", After = " mm にスケーリングしています";
  if (text.substr(0, Before.size()) != Before || text.size() < Before.size() + After.size() ||
      text.substr(text.size() - After.size()) != After)
    return std::nullopt;
  Scan s(text.substr(Before.size(), text.size() - Before.size() - After.size()));
  std::optional<Number> n = s.number();
  return n && s.done() ? n : std::nullopt;
}

constexpr const char* ExtentNames[] = {"x_min=", "x_max=", "y_min=", "y_max="};
enum { XMin, XMax, YMin, YMax };

// Everything the source says about the figure, as read.
struct Source {
  std::string caption;
  std::optional<std::string> captionArgument;  // \caption{...}
  bool figureEnvironment = false;
  std::optional<double> unitMm;
  std::optional<Number> extent[4];
  std::optional<Number> widthMm;
  double pictureWidth = 0, pictureHeight = 0, pictureX = 0, pictureY = 0;
  std::vector<Put> puts;
  std::vector<SkippedLine> skipped;
};

// Whether a string fits a figure file's field, 65,535 bytes of code page 932. One that does not
// could never be saved, and is not even measured.
bool fitsField(std::string_view utf8) {
  constexpr size_t FieldBytes = 0xFFFF;
  if (utf8.size() <= FieldBytes) return true;
  std::string encoded;
  std::vector<char32_t> unmappable;
  appendCp932(encoded, utf8, unmappable);
  return encoded.size() <= FieldBytes;
}

Status readLines(const std::vector<SourceLine>& lines, Source& src) {
  enum class Place { Before, Picture, After } place = Place::Before;
  bool document = false, figureOpen = false;
  size_t i = 0;
  // The conversion's three opening lines hold the caption.
  if (lines.size() >= 3 && trim(lines[0].text) == "%" && isComment(lines[1].text) &&
      trim(lines[2].text) == "%" && fitsField(commentText(lines[1].text))) {
    src.caption = commentText(lines[1].text);
    i = 3;
  }
  size_t headerComments = 0;  // of the five the picture opens with, those passed
  std::optional<SourceLine> pendingComment;
  const auto skip = [&](const SourceLine& l) {
    if (!contentFree(l.text)) src.skipped.push_back({l.number, std::string(l.text)});
  };
  const auto dropPending = [&] {
    if (pendingComment) skip(*pendingComment);
    pendingComment.reset();
  };
  for (; i < lines.size(); ++i) {
    const SourceLine& l = lines[i];
    const std::string_view t = trim(l.text);
    if (environment(l.text, "\\begin", "picture")) {
      if (place != Place::Before) {
        return Status::failure(
            localized("picture 環境が二つ以上あります (一つの図だけを読み込めます)",
                      "more than one picture environment (one figure is read)"));
      }
      place = Place::Picture;
      Scan s(*environment(l.text, "\\begin", "picture"));
      std::optional<Number> w, h, x, y;
      if (s.pair(w, h)) {
        src.pictureWidth = w->value, src.pictureHeight = h->value;
        if (s.pair(x, y)) src.pictureX = x->value, src.pictureY = y->value;
      }
      if (!s.done()) skip(l);
      continue;
    }
    if (place == Place::Picture) {
      if (environment(l.text, "\\end", "picture")) {
        dropPending();
        place = Place::After;
        continue;
      }
      if (isComment(l.text)) {
        const std::string_view text = commentText(l.text);
        // The extent and the width come first, in this order; later comments are the boxes'.
        if (headerComments < 5 && src.puts.empty() && !pendingComment) {
          bool taken = false;
          for (size_t k = headerComments; k < 5 && !taken; ++k) {
            std::optional<Number> n =
                k < 4 ? extentComment(text, ExtentNames[k]) : widthComment(text);
            if (!n) continue;
            (k < 4 ? src.extent[k] : src.widthMm) = n;
            headerComments = k + 1;
            taken = true;
          }
          if (taken) continue;
        }
        dropPending();
        pendingComment = l;
        continue;
      }
      std::optional<Put> put = readPut(l.text);
      if (put && fitsField(put->text)) {
        if (put->kind == Kind::Box && pendingComment &&
            fitsField(commentText(pendingComment->text))) {
          put->comment = std::string(commentText(pendingComment->text));
          pendingComment.reset();
        }
        dropPending();
        src.puts.push_back(std::move(*put));
        continue;
      }
      dropPending();
      skip(l);
      continue;
    }
    // Outside the picture: the lines that wrap it.
    if (t == "\\documentclass[a4paper]{jarticle}" || t == "\\documentclass[a4paper]{ujarticle}" ||
        t == "\\documentstyle[a4j]{jarticle}") {
      if (place == Place::Before) continue;
    } else if (t == "\\begin{document}") {
      if (place == Place::Before && !document) {
        document = true;
        continue;
      }
    } else if (t == "\\end{document}") {
      if (document) {
        document = false;
        continue;
      }
    } else if (t == "\\begin{figure}") {
      if (place == Place::Before && !src.figureEnvironment) {
        src.figureEnvironment = figureOpen = true;
        continue;
      }
    } else if (t == "\\end{figure}") {
      if (figureOpen && place == Place::After) {
        figureOpen = false;
        continue;
      }
    } else if (t.starts_with("\\caption{") && t.back() == '}') {
      if (figureOpen && !src.captionArgument && fitsField(t)) {
        src.captionArgument = unescapeArgument(t.substr(9, t.size() - 10));
        continue;
      }
    } else if (place == Place::Before && !src.unitMm) {
      if ((src.unitMm = readUnitLength(l.text))) continue;
    }
    skip(l);
  }
  if (place == Place::Before)
    return Status::failure(localized("picture 環境がありません", "no picture environment"));
  if (place == Place::Picture) {
    return Status::failure(localized("picture 環境が終わっていません (\\end{picture} がありません)",
                                     "the picture environment does not end (no \\end{picture})"));
  }
  return Status::success();
}

// A float that comes out of format exactly as text, near value; value's float when none does.
template <class Format>
float fitFloat(double value, const std::string& wanted, Format format) {
  const float f = static_cast<float>(value);
  if (format(f) == wanted) return f;
  float down = f, up = f;
  for (int step = 0; step < 4; ++step) {
    down = std::nextafter(down, -std::numeric_limits<float>::infinity());
    up = std::nextafter(up, std::numeric_limits<float>::infinity());
    if (format(down) == wanted) return down;
    if (format(up) == wanted) return up;
  }
  return f;
}

// Places the read elements on the canvas. The source floors every position to a whole unit: of
// the coordinates it allows, a whole twip is taken, as the editor makes them, unless an edge of
// the element then misses an edge of the extent the source names, which a fraction meets.
class Placer {
 public:
  Placer(const Source& src, double yMax) : src_(src), yMax_(yMax) {}

  // A coordinate v whose floor(toTex(v)) the source wrote as written; sides are the element's
  // edges on this axis relative to v, lowEdge the first of the extent's two edges on it.
  float place(const Number& written, const std::function<double(float)>& toTex,
              std::initializer_list<double> sides, int lowEdge) const {
    const double target = written.value;
    const auto fits = [&](float v) { return std::floor(toTex(v)) == target; };
    const double exact = solve(toTex, target);
    // A fraction written by hand is taken as it is.
    if (target != std::trunc(target)) return static_cast<float>(exact);
    // The whole twip among those the floor allows.
    float whole = static_cast<float>(std::floor(exact));
    for (const float candidate : {whole, whole + 1, whole - 1}) {
      if (fits(candidate)) {
        whole = candidate;
        break;
      }
    }
    // A side that already meets an edge the source names keeps the whole twip.
    for (int edge : {lowEdge, lowEdge + 1}) {
      const std::optional<Number>& e = src_.extent[edge];
      if (!e) continue;
      for (double side : sides) {
        if (FormatHash(whole + side, 2) == FormatHash(e->value, 2)) return whole;
      }
    }
    for (int edge : {lowEdge, lowEdge + 1}) {
      const std::optional<Number>& e = src_.extent[edge];
      if (!e) continue;
      for (double side : sides) {
        const auto v = static_cast<float>(e->value - side);
        if (fits(v)) return v;
      }
    }
    return fits(whole) ? whole : static_cast<float>(exact);
  }

  // toTex is v + a or a - v: the v that gives target.
  static double solve(const std::function<double(float)>& toTex, double target) {
    const double at0 = toTex(0), at1 = toTex(1);
    const double slope = at1 - at0;
    return slope == 0 ? 0 : (target - at0) / slope;
  }

  double yMax() const { return yMax_; }

  // A segment's far end, met to the extent's edge it misses only by the float rounding of the
  // length's decimals.
  float meetEdge(double v, int lowEdge) const {
    for (int edge : {lowEdge, lowEdge + 1}) {
      const std::optional<Number>& e = src_.extent[edge];
      if (e && std::fabs(v - e->value) < 0.5 &&
          FormatHash(static_cast<float>(v), 2) != FormatHash(e->value, 2))
        return static_cast<float>(e->value);
    }
    return static_cast<float>(v);
  }

 private:
  const Source& src_;
  double yMax_;
};

LineRec segmentRecord(const Placer& at, const Put& p) {
  LineRec r;
  r.Run = p.run;
  r.Rise = p.rise;
  r.Length = fitFloat(p.size.value, p.size.text, FormatG);
  const double length = r.Length;
  double dx, drop;
  if (p.run != 0) {
    dx = (p.run < 0 ? -1 : 1) * length;
    drop = length * p.rise / std::abs(p.run);
  } else {
    // A slope of (0, 0) draws straight up, as pLaTeX does.
    dx = 0;
    drop = p.rise < 0 ? -length : length;
  }
  const double yMax = at.yMax();
  r.X1 = at.place(
      p.x, [](float v) { return double(v); }, {0.0, dx}, XMin);
  r.Y1 = at.place(
      p.y, [yMax](float v) { return yMax - v; }, {0.0, -drop}, YMin);
  r.X2 = at.meetEdge(r.X1 + dx, XMin);
  r.Y2 = at.meetEdge(r.Y1 - drop, YMin);
  return r;
}

Status placeAll(const Source& src, double yMax, const TextMeasure& measure, LoadedFigure& fig) {
  const Placer at(src, yMax);
  const auto same = [](float v) { return double(v); };
  int boxes = 0;
  for (const Put& p : src.puts) {
    switch (p.kind) {
      case Kind::Line:
      case Kind::Vector:
        (p.kind == Kind::Line ? fig.Lines : fig.Vectors).push_back(segmentRecord(at, p));
        break;
      case Kind::Circle: {
        CircleRec c;
        c.Kind = p.disc ? 0 : 1;
        c.Radius = fitFloat(p.size.value / 2, FormatHash(p.size.value, 4),
                            [](float r) { return FormatHash(2.0 * r, 4); });
        const double r = c.Radius;
        c.X = at.place(p.x, same, {-r, r}, XMin);
        c.Y = at.place(
            p.y, [yMax](float v) { return yMax - v; }, {-r, r}, YMin);
        fig.Circles.push_back(c);
        break;
      }
      case Kind::Text: {
        TextRec t;
        t.Text = p.text;
        // A label is as large as its text.
        const double tw = measure.TextWidth(t.Text), th = measure.TextHeight(t.Text);
        t.Width = static_cast<float>(tw);
        t.Height = static_cast<float>(th);
        const double w = t.Width, h = t.Height;
        t.X = at.place(
            p.x, [w, tw](float v) { return v + (w - tw) * 0.5; }, {0.0, w}, XMin);
        t.Y = at.place(
            p.y, [yMax, h, th](float v) { return yMax - v - h * 0.5 + (h - th) * 0.5; }, {0.0, h},
            YMin);
        fig.Texts.push_back(std::move(t));
        break;
      }
      default: {
        BoxRec b;
        ++boxes;
        b.Width = static_cast<float>(p.width);
        b.Height = static_cast<float>(p.height);
        const double w = b.Width, h = b.Height;
        b.X = at.place(p.x, same, {0.0, w}, XMin);
        b.Y = at.place(
            p.y, [yMax, h](float v) { return yMax - v - h; }, {0.0, h}, YMin);
        b.Text = p.text;
        // A box written without its comment line gets the name the editor gives a new one.
        b.Comment = p.comment ? *p.comment : "Box-" + std::to_string(boxes);
        b.Frame = p.frame;
        b.Position = p.position;
        fig.Boxes.push_back(std::move(b));
        break;
      }
    }
  }
  for (const size_t size : {fig.Lines.size(), fig.Vectors.size(), fig.Circles.size(),
                            fig.Texts.size(), fig.Boxes.size()}) {
    if (size - 1 > 32767) {
      return Status::failure(
          localized("要素が多すぎます (一つの図には一つの種類につき 32767 個まで)",
                    "too many elements (a figure holds up to 32767 of each kind)"));
    }
  }
  return Status::success();
}

// A model holding the figure's tables, for measuring its extent as the conversion will.
FigureModel modelOf(const LoadedFigure& fig, bool tight) {
  FigureModel m;
  m.Lines = fig.Lines;
  m.Vectors = fig.Vectors;
  m.Circles = fig.Circles;
  m.Texts = fig.Texts;
  m.Boxes = fig.Boxes;
  m.LineCount = static_cast<int16_t>(fig.Lines.size() - 1);
  m.VectorCount = static_cast<int16_t>(fig.Vectors.size() - 1);
  m.CircleCount = static_cast<int16_t>(fig.Circles.size() - 1);
  m.TextCount = static_cast<int16_t>(fig.Texts.size() - 1);
  m.BoxCount = static_cast<int16_t>(fig.Boxes.size() - 1);
  m.TexTight = tight;
  return m;
}

// How many of the edges the source names the figure's extent meets, with or without --tight.
int edgesMet(const Source& src, const FigureModel& m) {
  double e[4];
  FigureExtent(m, e[XMax], e[XMin], e[YMax], e[YMin]);
  int met = 0;
  bool named = false;
  for (int k = 0; k < 4; ++k) {
    if (!src.extent[k]) continue;
    named = true;
    met += FormatHash(e[k], 2) == FormatHash(src.extent[k]->value, 2);
  }
  if (!named) met += FormatI(e[XMin]) == FormatI(src.pictureX);
  return met;
}

// A width in mm that gives both the \unitlength and the width the source names, over an extent
// of W units: of those, the one with the fewest decimals.
float figureWidth(const Source& src, double W) {
  const double u = src.unitMm.value_or(1 / PointsPerMm);
  if (!(W > 0) || !std::isfinite(W)) {
    return static_cast<float>(src.widthMm ? src.widthMm->value : u * src.pictureWidth);
  }
  const std::string unitText = FormatHash(u, 6);
  const std::string widthText = src.widthMm ? FormatHash(src.widthMm->value, 1) : std::string();
  const auto fits = [&](float v) {
    return FormatHash(double(v) / W, 6) == unitText &&
           (widthText.empty() || FormatHash(v, 1) == widthText);
  };
  const double guess = src.unitMm || !src.widthMm ? u * W : src.widthMm->value;
  for (int decimals = 0; decimals <= 7; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const auto v = static_cast<float>(std::round(guess * scale) / scale);
    if (fits(v)) return v;
  }
  if (src.widthMm && fits(static_cast<float>(src.widthMm->value)))
    return static_cast<float>(src.widthMm->value);
  // Where both hold, among the floats between.
  double lo = W * (u - 5e-7), hi = W * (u + 5e-7);
  if (src.widthMm) {
    lo = std::max(lo, src.widthMm->value - 0.05);
    hi = std::min(hi, src.widthMm->value + 0.05);
  }
  if (lo <= hi) {
    float v = static_cast<float>(lo);
    for (int step = 0; step < (1 << 16) && v <= hi; ++step) {
      if (fits(v)) return v;
      v = std::nextafter(v, std::numeric_limits<float>::infinity());
    }
  }
  // The \unitlength decides what TeX prints.
  return static_cast<float>(guess);
}

}  // namespace

FigHeader newFigureHeader() {
  FigHeader h;
  h.GridSpacing = 250;
  h.GridStyle = 1;
  h.GridSnap = 1;
  h.GridVisible = 1;
  // The editor's window as it starts.
  h.WindowWidth = 7380;
  h.WindowHeight = 4260;
  return h;
}

Result<TexReading> readTexSource(std::string_view bytes, const TextMeasure& measure) {
  TexReading reading;
  std::string decoded;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  reading.utf8 = validUtf8(bytes);
  if (!reading.utf8) decoded = cp932ToUtf8(bytes);
  const std::string_view text = reading.utf8 ? bytes : std::string_view(decoded);

  Source src;
  if (Status read = readLines(splitLines(text), src); !read) {
    return Result<TexReading>::failure(read.error());
  }
  LoadedFigure& fig = reading.figure;
  fig.header = newFigureHeader();
  fig.header.FigureStyle = src.figureEnvironment ? 1 : 0;
  // The comment line keeps the caption as typed; \caption has its % escaped. One edited by hand
  // in \caption is taken from there.
  fig.header.Caption = src.caption;
  if (src.captionArgument && *src.captionArgument != unescapeArgument(TexArgumentText(src.caption)))
    fig.header.Caption = *src.captionArgument;

  // Canvas y runs down from the extent's bottom edge; without it, the picture's top sits where a
  // figure's extent starts, 999 twips from the canvas's top.
  const double yMax =
      src.extent[YMax] ? src.extent[YMax]->value : src.pictureY + src.pictureHeight + 999;
  if (Status placed = placeAll(src, yMax, measure, fig); !placed) {
    return Result<TexReading>::failure(placed.error());
  }
  const FigureModel loose = modelOf(fig, false), tight = modelOf(fig, true);
  reading.tight = edgesMet(src, tight) > edgesMet(src, loose);
  const std::optional<FigureScale> scale = figureScale(reading.tight ? tight : loose);
  fig.header.FigureWidthMm = figureWidth(src, scale ? scale->x_max - scale->x_min : 0);
  reading.skipped = std::move(src.skipped);
  return Result<TexReading>::success(std::move(reading));
}

Result<TexReading> readTexFileAt(const std::string& path, const std::string& name,
                                 const TextMeasure& measure) {
  const auto failure = [&](const std::string& why) {
    return Result<TexReading>::failure(name + ": " + why);
  };
  // Opened without waiting, so that a pipe is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return failure(localized("開けません (", "cannot open (") + std::string(std::strerror(errno)) +
                   ")");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return failure(localized("読めません (", "cannot read (") + std::string(std::strerror(errno)) +
                   ")");
  if (!S_ISREG(info.st_mode))
    return failure(localized("通常のファイルではありません", "not a regular file"));
  if (static_cast<uint64_t>(info.st_size) > MaxSourceBytes) {
    return failure(localized("TeX ソースとしては大きすぎます (256 MiB まで)",
                             "too large for a TeX source (256 MiB at most)"));
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return failure(localized("読めません (", "cannot read (") +
                     std::string(std::strerror(errno)) + ")");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  Result<TexReading> reading = readTexSource(bytes, measure);
  if (!reading) return failure(reading.error());
  return reading;
}

std::string printableLine(std::string_view text) {
  constexpr size_t MaxShown = 200;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (out.size() >= MaxShown) {
      // Not inside a character.
      while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
        out.pop_back();
      if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
      return out + "...";
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t') {
      out += '^';
      out += static_cast<char>(c + 0x40);
    } else if (c == 0x7F) {
      out += "^?";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace zuviver
