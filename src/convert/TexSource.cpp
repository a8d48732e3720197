// The TeX source generator: one picture unit is one twip, scaled to FigureWidthMm.
#include "TexSource.h"

#include <cmath>
#include <string_view>

#include "Geometry.h"
#include "NumberFormat.h"

namespace zuviver {

namespace {

struct Extent {
  double x_max = -1, x_min = 999, y_max = -1, y_min = 999;

  void add(float minX, float minY, float maxX, float maxY) {
    x_min = MinOf(static_cast<float>(x_min), minX);
    y_min = MinOf(static_cast<float>(y_min), minY);
    x_max = MaxOf(static_cast<float>(x_max), maxX);
    y_max = MaxOf(static_cast<float>(y_max), maxY);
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

// Builds element lines in one reused buffer, so that each line costs a single allocation.
class ElementLine {
 public:
  ElementLine& put(double x, double y) {
    text_.assign("   \\put(");
    return *this << FormatI(x) << "," << FormatI(y) << "){";
  }
  ElementLine& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  void addTo(std::vector<std::string>& out) const { out.push_back(text_); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string dottedCommand(double u) {
  // Dashes 0.8 mm long on paper: in units of a \unitlength below a millimetre, 0.8 units would
  // come out so short that the frame prints solid.
  return u < 1 ? "\\dashbox{" + FormatHash(0.8 / u, 2) + "}" : std::string("\\dashbox{0.8}");
}

// Puts the \put line of element index of a kind into line; y_max turns canvas y into TeX y.
void elementLine(ElementLine& line, const FigureModel& m, int16_t kind, int index, double y_max,
                 const std::string& dotted, const TextMeasure& measure) {
  switch (kind) {
    case Kind::Line:
    case Kind::Vector: {
      const LineRec& r = kind == Kind::Line ? m.Lines[index] : m.Vectors[index];
      line.put(r.X1, y_max - r.Y1) << (kind == Kind::Line ? "\\line" : "\\vector") << "("
                                   << std::to_string(r.Run) << "," << std::to_string(r.Rise)
                                   << "){" << FormatG(r.Length) << "}}";
      break;
    }
    case Kind::Circle: {
      const CircleRec& c = m.Circles[index];
      line.put(c.X, y_max - c.Y) << (c.Kind == 1 ? "\\circle{" : "\\circle*{")
                                 << FormatHash(2.0 * c.Radius, 4) << "}}";
      break;
    }
    case Kind::Text: {
      const TextRec& t = m.Texts[index];
      const double tw = measure.TextWidth(t.Text);
      const double th = measure.TextHeight(t.Text);
      const double x = t.X + (t.Width - tw) * 0.5;
      const double y = y_max - t.Y - t.Height * 0.5 + (t.Height - th) * 0.5;
      line.put(x, y) << t.Text << "}";
      break;
    }
    default: {
      const BoxRec& b = m.Boxes[index];
      line.put(b.X, y_max - b.Y - b.Height)
          << frameCommand(b.Frame, dotted) << "(" << FormatI(b.Width) << "," << FormatI(b.Height)
          << ")" << positionOption(b.Position) << "{" << b.Text << "}}";
      break;
    }
  }
}

}  // namespace

void FigureExtent(const FigureModel& m, double& x_max, double& x_min, double& y_max,
                  double& y_min) {
  Extent e;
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

Status MakeTexSource(FigureModel& m, const TextMeasure& measure) {
  if (m.elementCount() == 0) return Status::failure("図形がありません");
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  const double W = x_max - x_min;
  const double H = y_max - y_min;
  if (!(W > 0) || !std::isfinite(W)) {
    return Status::failure("図の幅が 0 なので、幅 " + FormatHash(m.FigureWidthMm, 1) +
                           " mm に拡大できません。横に広がりのある要素を加えてください。");
  }
  const double u = m.FigureWidthMm / W;

  std::vector<std::string> out;
  out.reserve(17 + m.LineCount + m.VectorCount + m.CircleCount + m.TextCount + 2 * m.BoxCount);
  out.push_back("%");
  out.push_back("%   " + m.Caption);
  out.push_back("%");
  if (m.DocumentClass != 0) {
    out.push_back(m.DocumentClass == 1 ? "\\documentclass[a4paper]{jarticle}"
                                       : "\\documentstyle[a4j]{jarticle}");
    out.push_back("\\begin{document}");
  }
  if (m.FigureStyle == 1) out.push_back("\\begin{figure}");
  out.push_back("\\setlength{\\unitlength}{" + FormatHash(u, 6) + "mm}");
  out.push_back("\\begin{picture}(" + FormatI(W) + "," + FormatI(H) + ")(" + FormatI(x_min) +
                ",0)");
  out.push_back("%   x_min=" + FormatHash(x_min, 2));
  out.push_back("%   x_max=" + FormatHash(x_max, 2));
  out.push_back("%   y_min=" + FormatHash(y_min, 2));
  out.push_back("%   y_max=" + FormatHash(y_max, 2));
  out.push_back("%   図の幅を" + FormatHash(m.FigureWidthMm, 1) + " mm にスケーリングしています");

  ElementLine line;
  const std::string dotted = dottedCommand(u);
  const auto addAll = [&](int16_t kind, int count) {
    for (int n = 1; n <= count; ++n) {
      if (kind == Kind::Box) out.push_back("%   " + m.Boxes[n].Comment);
      elementLine(line, m, kind, n, y_max, dotted, measure);
      line.addTo(out);
    }
  };
  addAll(Kind::Line, m.LineCount);
  addAll(Kind::Vector, m.VectorCount);
  addAll(Kind::Circle, m.CircleCount);
  addAll(Kind::Text, m.TextCount);
  addAll(Kind::Box, m.BoxCount);

  out.push_back("\\end{picture}");
  if (m.FigureStyle == 1) {
    out.push_back("\\caption{" + m.Caption + "}");
    out.push_back("\\end{figure}");
  }
  if (m.DocumentClass != 0) out.push_back("\\end{document}");
  m.TexLines = std::move(out);
  return Status::success();
}

}  // namespace zuviver

namespace zuviver {

std::string ElementTexLine(const FigureModel& m, int16_t kind, int index,
                           const TextMeasure& measure) {
  const int16_t* count = m.countOf(kind);
  if (!count || index < 1 || index > *count) return {};
  double x_max, x_min, y_max, y_min;
  FigureExtent(m, x_max, x_min, y_max, y_min);
  const double W = x_max - x_min;
  if (!(W > 0) || !std::isfinite(W)) return {};
  ElementLine line;
  elementLine(line, m, kind, index, y_max, dottedCommand(m.FigureWidthMm / W), measure);
  return line.text();
}

}  // namespace zuviver
