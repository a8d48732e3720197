// Encoding and decoding of figure-file images.
#include "FigureFile.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

#include "Cp932.h"

namespace zuviver {

namespace {

constexpr qsizetype LineRecordSize = 38;
constexpr qsizetype CircleRecordSize = 14;
constexpr qsizetype MinTextRecordSize = 22;  // four floats, two empty strings, one code
constexpr qsizetype MinBoxRecordSize = 24;   // four floats, two empty strings, two codes
constexpr qsizetype CountsSize = 10;
constexpr qsizetype MinHeaderSize = 26;

std::string numbered(const char* kind, int index) { return kind + (" " + std::to_string(index)); }

// Appends little-endian fields and code page 932 strings.
class Writer {
 public:
  Writer(QByteArray& out, std::vector<UnmappableChar>& unmappable)
      : out_(out), unmappable_(unmappable) {}

  template <class T>
  void put(T value) {
    T le = qToLittleEndian(value);
    out_.append(reinterpret_cast<const char*>(&le), sizeof le);
  }
  void putBytes(const uint8_t* data, size_t size) {
    out_.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  void putString(const std::string& text, const std::string& where) {
    Cp932Bytes encoded = encodeCp932(text);
    for (char32_t c : encoded.unmappable) unmappable_.push_back({c, where});
    // The count is 16 bits; a longer text is cut at a character boundary.
    QByteArray& bytes = encoded.bytes;
    if (bytes.size() > 0xFFFF) bytes.truncate(cp932Boundary(bytes, 0xFFFF));
    put<uint16_t>(static_cast<uint16_t>(bytes.size()));
    out_.append(bytes);
  }

 private:
  static qsizetype cp932Boundary(const QByteArray& bytes, qsizetype limit) {
    qsizetype i = 0;
    while (i < bytes.size()) {
      const auto lead = static_cast<unsigned char>(bytes[i]);
      const qsizetype width = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
      if (i + width > limit) break;
      i += width;
    }
    return i;
  }
  QByteArray& out_;
  std::vector<UnmappableChar>& unmappable_;
};

// Reads fields from an image, remembering the first fault.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

  qsizetype remaining() const { return bytes_.size() - pos_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  // Reads a T, or fails with "what が途中で終わっています".
  template <class T>
  T get(const std::string& what) {
    if (failed()) return T{};
    if (remaining() < static_cast<qsizetype>(sizeof(T))) {
      fail(what + "が途中で終わっています");
      return T{};
    }
    T value;
    std::memcpy(&value, bytes_.data() + pos_, sizeof value);
    pos_ += sizeof value;
    return qFromLittleEndian(value);
  }
  template <size_t N>
  void getBytes(std::array<uint8_t, N>& into, const std::string& what) {
    if (failed()) return;
    if (remaining() < static_cast<qsizetype>(N)) {
      fail(what + "が途中で終わっています");
      return;
    }
    std::memcpy(into.data(), bytes_.data() + pos_, N);
    pos_ += N;
  }
  std::string getString(const std::string& what) {
    const auto size = static_cast<qsizetype>(get<uint16_t>(what));
    if (failed()) return {};
    if (remaining() < size) {
      fail(what + "の文字列がファイルの終わりを越えています");
      return {};
    }
    std::string text = decodeCp932(bytes_.sliced(pos_, size));
    pos_ += size;
    return text;
  }

 private:
  QByteArrayView bytes_;
  qsizetype pos_ = 0;
  std::string error_;
};

void putSegment(Writer& w, const LineRec& r) {
  w.put(r.X1);
  w.put(r.Y1);
  w.put(r.X2);
  w.put(r.Y2);
  w.putBytes(r.Reserved1.data(), r.Reserved1.size());
  w.put(r.Run);
  w.put(r.Rise);
  w.put(r.Length);
  w.putBytes(r.Reserved2.data(), r.Reserved2.size());
}

LineRec getSegment(Reader& r, const std::string& what) {
  LineRec rec;
  rec.X1 = r.get<float>(what);
  rec.Y1 = r.get<float>(what);
  rec.X2 = r.get<float>(what);
  rec.Y2 = r.get<float>(what);
  r.getBytes(rec.Reserved1, what);
  rec.Run = r.get<int16_t>(what);
  rec.Rise = r.get<int16_t>(what);
  rec.Length = r.get<float>(what);
  r.getBytes(rec.Reserved2, what);
  return rec;
}

// Reads count records into slots 1..count of a fresh table; stops at the first fault.
template <class Rec, class ReadOne>
std::vector<Rec> readTable(Reader& reader, int16_t count, ReadOne readOne) {
  std::vector<Rec> table;
  table.reserve(static_cast<size_t>(count) + 1);
  table.emplace_back();
  for (int n = 1; n <= count && !reader.failed(); ++n) table.push_back(readOne(n));
  return table;
}

}  // namespace

FigureImage encodeFigure(const FigureModel& m, float windowWidth, float windowHeight) {
  FigureImage image;
  QByteArray& out = image.bytes;
  out.reserve(CountsSize + MinHeaderSize + (m.LineCount + m.VectorCount) * LineRecordSize +
              m.CircleCount * CircleRecordSize + m.TextCount * (MinTextRecordSize + 16) +
              m.BoxCount * (MinBoxRecordSize + 24) + static_cast<qsizetype>(m.Caption.size()));
  Writer w(out, image.unmappable);

  w.put(m.LineCount);
  w.put(m.CircleCount);
  w.put(m.VectorCount);
  w.put(m.TextCount);
  w.put(m.BoxCount);

  w.put(static_cast<float>(m.GridSpacing));
  w.put(m.GridStyle);
  w.put(m.GridSnap);
  w.put(m.GridVisible);
  w.put(windowWidth);
  w.put(windowHeight);
  w.put(m.FigureStyle);
  w.put(static_cast<float>(m.FigureWidthMm));
  w.putString(m.Caption, "キャプション");

  for (int n = 1; n <= m.LineCount; ++n) putSegment(w, m.Lines[n]);
  for (int n = 1; n <= m.VectorCount; ++n) putSegment(w, m.Vectors[n]);
  for (int n = 1; n <= m.CircleCount; ++n) {
    const CircleRec& c = m.Circles[n];
    w.put(c.X);
    w.put(c.Y);
    w.put(c.Radius);
    w.put(c.Kind);
  }
  for (int n = 1; n <= m.TextCount; ++n) {
    const TextRec& t = m.Texts[n];
    w.put(t.X);
    w.put(t.Y);
    w.put(t.Width);
    w.put(t.Height);
    w.putString(t.Spare, numbered("テキスト", n) + " の予備欄");
    w.put(t.SpareCode);
    w.putString(t.Text, numbered("テキスト", n));
  }
  for (int n = 1; n <= m.BoxCount; ++n) {
    const BoxRec& b = m.Boxes[n];
    w.put(b.X);
    w.put(b.Y);
    w.put(b.Width);
    w.put(b.Height);
    w.putString(b.Text, numbered("ボックス", n) + " のテキスト");
    w.putString(b.Comment, numbered("ボックス", n) + " のコメント");
    w.put(b.Frame);
    w.put(b.Position);
  }
  return image;
}

Result<LoadedFigure> decodeFigure(QByteArrayView bytes) {
  if (bytes.isEmpty()) return Result<LoadedFigure>::failure("ファイルが空です");
  Reader r(bytes);
  FigCounts counts;
  counts.LineCount = r.get<int16_t>("要素数の欄");
  counts.CircleCount = r.get<int16_t>("要素数の欄");
  counts.VectorCount = r.get<int16_t>("要素数の欄");
  counts.TextCount = r.get<int16_t>("要素数の欄");
  counts.BoxCount = r.get<int16_t>("要素数の欄");

  LoadedFigure fig;
  FigHeader& h = fig.header;
  const std::string header = "ヘッダ";
  h.GridSpacing = r.get<float>(header);
  h.GridStyle = r.get<int16_t>(header);
  h.GridSnap = r.get<int16_t>(header);
  h.GridVisible = r.get<int16_t>(header);
  h.WindowWidth = r.get<float>(header);
  h.WindowHeight = r.get<float>(header);
  h.FigureStyle = r.get<int16_t>(header);
  h.FigureWidthMm = r.get<float>(header);
  h.Caption = r.getString("キャプション");
  if (r.failed()) return Result<LoadedFigure>::failure(r.error());

  const struct {
    const char* kind;
    int16_t count;
    qsizetype minSize;
  } tables[] = {{"線", counts.LineCount, LineRecordSize},
                {"ベクトル", counts.VectorCount, LineRecordSize},
                {"円", counts.CircleCount, CircleRecordSize},
                {"テキスト", counts.TextCount, MinTextRecordSize},
                {"ボックス", counts.BoxCount, MinBoxRecordSize}};
  qsizetype needed = 0;
  for (const auto& t : tables) {
    if (t.count < 0) {
      return Result<LoadedFigure>::failure(std::string(t.kind) + "の数が負です (" +
                                           std::to_string(t.count) + ")");
    }
    needed += t.count * t.minSize;
  }
  if (needed > r.remaining()) {
    return Result<LoadedFigure>::failure(
        "要素の数がファイルの大きさに合いません (ファイルが途中で終わっているか壊れています)");
  }

  fig.Lines = readTable<LineRec>(r, counts.LineCount,
                                 [&](int n) { return getSegment(r, numbered("線", n) + " の記録"); });
  fig.Vectors = readTable<VectorRec>(
      r, counts.VectorCount, [&](int n) { return getSegment(r, numbered("ベクトル", n) + " の記録"); });
  fig.Circles = readTable<CircleRec>(r, counts.CircleCount, [&](int n) {
    const std::string what = numbered("円", n) + " の記録";
    CircleRec c;
    c.X = r.get<float>(what);
    c.Y = r.get<float>(what);
    c.Radius = r.get<float>(what);
    c.Kind = r.get<int16_t>(what);
    return c;
  });
  fig.Texts = readTable<TextRec>(r, counts.TextCount, [&](int n) {
    const std::string what = numbered("テキスト", n) + " の記録";
    TextRec t;
    t.X = r.get<float>(what);
    t.Y = r.get<float>(what);
    t.Width = r.get<float>(what);
    t.Height = r.get<float>(what);
    t.Spare = r.getString(what);
    t.SpareCode = r.get<int16_t>(what);
    t.Text = r.getString(what);
    return t;
  });
  fig.Boxes = readTable<BoxRec>(r, counts.BoxCount, [&](int n) {
    const std::string what = numbered("ボックス", n) + " の記録";
    BoxRec b;
    b.X = r.get<float>(what);
    b.Y = r.get<float>(what);
    b.Width = r.get<float>(what);
    b.Height = r.get<float>(what);
    b.Text = r.getString(what);
    b.Comment = r.getString(what);
    b.Frame = r.get<int16_t>(what);
    b.Position = r.get<int16_t>(what);
    return b;
  });
  if (r.failed()) return Result<LoadedFigure>::failure(r.error());
  return Result<LoadedFigure>::success(std::move(fig));
}

Result<LoadedFigure> readFigureFile(const QString& path) {
  QFile file(path);
  const std::string name = path.toStdString();
  if (!file.open(QIODevice::ReadOnly)) {
    return Result<LoadedFigure>::failure(name + ": 開けません (" +
                                         file.errorString().toStdString() + ")");
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return Result<LoadedFigure>::failure(name + ": 読めません (" +
                                         file.errorString().toStdString() + ")");
  }
  Result<LoadedFigure> figure = decodeFigure(bytes);
  if (!figure) return Result<LoadedFigure>::failure(name + ": " + figure.error());
  return figure;
}

void applyLoadedFigure(FigureModel& m, LoadedFigure fig) {
  const FigHeader& h = fig.header;
  m.GridSpacing = h.GridSpacing;
  m.GridStyle = h.GridStyle;
  m.GridSnap = h.GridSnap;
  m.GridVisible = h.GridVisible;
  m.FigureStyle = h.FigureStyle;
  m.FigureWidthMm = h.FigureWidthMm;
  m.Caption = h.Caption;
  m.LineCount = static_cast<int16_t>(fig.Lines.size() - 1);
  m.VectorCount = static_cast<int16_t>(fig.Vectors.size() - 1);
  m.CircleCount = static_cast<int16_t>(fig.Circles.size() - 1);
  m.TextCount = static_cast<int16_t>(fig.Texts.size() - 1);
  m.BoxCount = static_cast<int16_t>(fig.Boxes.size() - 1);
  m.Lines = std::move(fig.Lines);
  m.Vectors = std::move(fig.Vectors);
  m.Circles = std::move(fig.Circles);
  m.Texts = std::move(fig.Texts);
  m.Boxes = std::move(fig.Boxes);
}

}  // namespace zuviver
