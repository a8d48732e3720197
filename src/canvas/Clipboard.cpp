// The clipboard format: a version tag, the kind, then the record's fields in order, big-endian.
#include "Clipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "DialogTwips.h"
#include "ElementDisplay.h"
#include "GroupSelection.h"
#include "PictureCheck.h"

namespace zuviver {

namespace {

constexpr quint32 FormatTag = 0x5A454C31;  // "ZEL1"
// No canvas reaches this far, twips; a number beyond it is no figure's.
constexpr float FarthestTwips = 1e7f;

// Floats are written as four bytes, int16_t as qint16, strings as a length-prefixed QByteArray,
// and fixed arrays byte by byte with no length, since N comes from the type; QDataStream writes
// big-endian by default.
class Writer {
 public:
  explicit Writer(QByteArray& bytes) : out_(&bytes, QIODevice::WriteOnly) {
    out_.setFloatingPointPrecision(QDataStream::SinglePrecision);
  }
  Writer& operator<<(float v) {
    out_ << v;
    return *this;
  }
  Writer& operator<<(int16_t v) {
    out_ << static_cast<qint16>(v);
    return *this;
  }
  Writer& operator<<(const std::string& s) {
    out_ << QByteArray::fromStdString(s);
    return *this;
  }
  template <size_t N>
  Writer& operator<<(const std::array<uint8_t, N>& bytes) {
    for (uint8_t b : bytes) out_ << static_cast<quint8>(b);
    return *this;
  }
  QDataStream& stream() { return out_; }

 private:
  QDataStream out_;
};

// Reads what Writer writes, in the same widths; a bad value raises bad_ but reading goes on, so
// one check at the end covers the whole record.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : in_(bytes) {
    in_.setFloatingPointPrecision(QDataStream::SinglePrecision);
  }
  Reader& operator>>(float& v) {
    in_ >> v;
    // The negated comparison also catches NaN, whose comparisons are all false, and infinity; 2e7
    // is rejected, while -1e7 still passes.
    if (!(std::fabs(v) <= FarthestTwips)) bad_ = true;
    return *this;
  }
  Reader& operator>>(int16_t& v) {
    qint16 raw = 0;
    in_ >> raw;
    v = raw;
    return *this;
  }
  Reader& operator>>(std::string& s) {
    QByteArray raw;
    in_ >> raw;
    // An over-long string is flagged but still stored, because good() rejects the whole record
    // anyway.
    if (raw.size() > FigureStringChars) bad_ = true;
    s = raw.toStdString();
    return *this;
  }
  template <size_t N>
  Reader& operator>>(std::array<uint8_t, N>& bytes) {
    for (uint8_t& b : bytes) {
      quint8 raw = 0;
      in_ >> raw;
      b = raw;
    }
    return *this;
  }
  QDataStream& stream() { return in_; }
  // Trailing bytes also fail a record: every byte must have been read.
  bool good() const { return !bad_ && in_.status() == QDataStream::Ok && in_.atEnd(); }

 private:
  QDataStream in_;
  bool bad_ = false;
};

// Reads or writes the record of e's kind through io, in one order for both.
template <class Stream, class State>
void records(Stream& io, State& e) {
  // Reading and writing share this one field order, so changing it makes earlier clipboard data
  // decode wrongly; an unknown kind reads and writes no fields.
  auto& s = e.segment;
  auto& c = e.circle;
  auto& t = e.text;
  auto& b = e.box;
  switch (e.kind) {
    case Kind::Line:
    case Kind::Vector:
      io << s.X1 << s.Y1 << s.X2 << s.Y2 << s.Reserved1 << s.Run << s.Rise << s.Length
         << s.Reserved2;
      break;
    case Kind::Circle:
      io << c.X << c.Y << c.Radius << c.Kind;
      break;
    case Kind::Text:
      io << t.X << t.Y << t.Width << t.Height << t.Spare << t.SpareCode << t.Text;
      break;
    case Kind::Box:
      io << b.X << b.Y << b.Width << b.Height << b.Text << b.Comment << b.Frame << b.Position;
      break;
    default:
      break;
  }
}

// A reader that takes the writer's operator<< spelling, so that one field list serves both.
struct ReadingAs {
  // operator<< takes T& so that records can hand it e's fields and get them filled in.
  Reader& in;
  template <class T>
  ReadingAs& operator<<(T& v) {
    in >> v;
    return *this;
  }
};

bool isElementKind(int16_t kind) {
  return kind == Kind::Line || kind == Kind::Vector || kind == Kind::Circle || kind == Kind::Text ||
         kind == Kind::Box;
}

// Whether picture mode can draw the record whatever the figure: a slope it has, a length that is
// not negative, a radius, width and height above zero.
bool drawableRecord(const ElementState& e) {
  switch (e.kind) {
    case Kind::Line:
    case Kind::Vector:
      return !segmentRecordProblem(e.kind, e.segment);
    case Kind::Circle:
      return e.circle.Radius > 0;
    case Kind::Box:
      return e.box.Width > 0 && e.box.Height > 0;
    default:
      return true;
  }
}

// How far [low, high] must move to lie within [0, limit]; a span wider than the limit keeps its
// low end on 0.
double heldInside(double low, double high, double limit) {
  // With limit 1000, the span -100..500 moves 100 and 300..1200 moves max(-200, -300) = -200; the
  // span 100..1300, wider than the limit, moves max(-300, -100) = -100, which puts its low end on
  // 0.
  if (high > limit) return std::max(limit - high, -low);
  if (low < 0) return -low;
  return 0;
}

// The part of the canvas e's record covers; label is the size a text shows at.
QRectF recordExtent(const ElementState& e, QSizeF label) {
  switch (e.kind) {
    case Kind::Line:
    case Kind::Vector:
      return QRectF(QPointF(e.segment.X1, e.segment.Y1), QPointF(e.segment.X2, e.segment.Y2))
          .normalized();
    case Kind::Circle:
      return QRectF(e.circle.X - e.circle.Radius, e.circle.Y - e.circle.Radius,
                    2.0 * e.circle.Radius, 2.0 * e.circle.Radius);
    case Kind::Text:
      return QRectF(e.text.X, e.text.Y, label.width(), label.height());
    case Kind::Box:
      // A box smaller than BoxMinimumSize still covers that much.
      return QRectF(e.box.X, e.box.Y, std::max<double>(BoxMinimumSize, e.box.Width),
                    std::max<double>(BoxMinimumSize, e.box.Height));
    default:
      return {};
  }
}

}  // namespace

// Writes the tag, then the kind, then the fields; element is copied because records takes a
// non-const reference for both directions.
QByteArray encodeElement(const ElementState& element) {
  QByteArray bytes;
  Writer out(bytes);
  out.stream() << FormatTag;
  out << element.kind;
  ElementState e = element;
  records(out, e);
  return bytes;
}

// The kind is checked before any field is read, since it picks the field list; drawableRecord runs
// only on a record that was read in full.
std::optional<ElementState> decodeElement(const QByteArray& bytes) {
  Reader in(bytes);
  quint32 tag = 0;
  in.stream() >> tag;
  if (tag != FormatTag) return std::nullopt;
  ElementState e;
  in >> e.kind;
  if (!isElementKind(e.kind)) return std::nullopt;
  ReadingAs reading{in};
  records(reading, e);
  if (!in.good() || !drawableRecord(e)) return std::nullopt;
  return e;
}

QByteArray encodeElements(const std::vector<ElementState>& elements) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Each element goes in as its own length-prefixed QByteArray, so the reader can split them apart
  // and check each one on its own.
  out << FormatTag << static_cast<qint32>(elements.size());
  for (const ElementState& e : elements) out << encodeElement(e);
  return bytes;
}

std::optional<std::vector<ElementState>> decodeElements(const QByteArray& bytes) {
  // Five tables of 32,767 elements each.
  constexpr qint32 Most = 5 * 32767;
  QDataStream in(bytes);
  quint32 tag = 0;
  qint32 count = 0;
  in >> tag >> count;
  // An empty list counts as bad data, as does a count above five full tables.
  if (tag != FormatTag || count < 1 || count > Most) return std::nullopt;
  std::vector<ElementState> elements;
  for (qint32 n = 0; n < count; ++n) {
    QByteArray one;
    in >> one;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    std::optional<ElementState> e = decodeElement(one);
    if (!e) return std::nullopt;
    elements.push_back(std::move(*e));
  }
  if (!in.atEnd()) return std::nullopt;
  return elements;
}

ElementState pastedCopy(ElementState e, double step, QSizeF canvas, QSizeF label) {
  return pastedCopies({std::move(e)}, step, canvas, {label}).front();
}

std::vector<ElementState> pastedCopies(std::vector<ElementState> elements, double step,
                                       QSizeF canvas, const std::vector<QSizeF>& labels) {
  // Only the five element kinds add to the extent; a text with no label size given covers an empty
  // rectangle at its position.
  std::optional<QRectF> extent;
  for (size_t n = 0; n < elements.size(); ++n) {
    const ElementState& e = elements[n];
    if (e.kind != Kind::Line && e.kind != Kind::Vector && e.kind != Kind::Circle &&
        e.kind != Kind::Text && e.kind != Kind::Box)
      continue;
    const QRectF r = recordExtent(e, n < labels.size() ? labels[n] : QSizeF());
    extent =
        !extent
            ? r
            : QRectF(QPointF(std::min(extent->left(), r.left()), std::min(extent->top(), r.top())),
                     QPointF(std::max(extent->right(), r.right()),
                             std::max(extent->bottom(), r.bottom())));
  }
  // With nothing to measure, the elements come back unmoved.
  if (!extent) return elements;
  // All elements move by the same dx and dy, so the group keeps its layout. With step 120, extent
  // 50..900 and canvas width 1000, the shifted span 170..1020 pulls back by 20, so dx is 100.
  const double dx =
      step + heldInside(extent->left() + step, extent->right() + step, canvas.width());
  const double dy =
      step + heldInside(extent->top() + step, extent->bottom() + step, canvas.height());
  for (ElementState& e : elements) e = movedBy(e, {dx, dy});
  return elements;
}

}  // namespace zuviver
