// Encoding and decoding of figure-file images.
#include "FigureFile.h"

#include <QFile>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

#include "Cp932.h"

namespace zuviver {

namespace {

constexpr qsizetype LineRecordSize = 38;
constexpr qsizetype CircleRecordSize = 14;
constexpr qsizetype MinTextRecordSize = 22;  // four floats, two empty strings, one code
constexpr qsizetype MinBoxRecordSize = 24;   // four floats, two empty strings, two codes
constexpr qsizetype CountsSize = 10;
constexpr qsizetype MinHeaderSize = 26;

// The largest figure file read. Every table full, with short texts, is some 4 MB; the bound
// leaves room for long texts and captions in plenty while reading stays in memory comfortably,
// and it refuses at once a file that could never have been a figure.
constexpr qint64 MaxFigureFileBytes = qint64(256) << 20;

std::string tooLarge() {
  return "大きすぎます (図形ファイルは " + std::to_string(MaxFigureFileBytes >> 20) +
         " MiB までです)";
}

std::string numbered(const char* kind, int index) {
  return kind + (" " + std::to_string(index));
}

// Appends little-endian fields and code page 932 strings. A std::string buffer takes the many
// small appends far faster than a QByteArray.
class Writer {
 public:
  Writer(size_t expectedSize, FigureImage& image)
      : unmappable_(image.unmappable), tooLong_(image.tooLong) {
    out_.reserve(expectedSize);
  }

  template <class T>
  void put(T value) {
    T le = qToLittleEndian(value);
    out_.append(reinterpret_cast<const char*>(&le), sizeof le);
  }
  void putBytes(const uint8_t* data, size_t size) {
    out_.append(reinterpret_cast<const char*>(data), size);
  }
  // where() names the string when it holds characters without a code page 932 form; it is
  // only called then.
  template <class Where>
  void putString(const std::string& text, Where where) {
    if (isAsciiText(text)) {
      if (text.size() > MaxStringBytes) tooLong_.push_back(where());
      putCounted(text.data(), text.size());
      return;
    }
    const Cp932Bytes encoded = encodeCp932(text);
    if (!encoded.unmappable.empty()) {
      const std::string place = where();
      for (char32_t c : encoded.unmappable) unmappable_.push_back({c, place});
    }
    if (static_cast<size_t>(encoded.bytes.size()) > MaxStringBytes) tooLong_.push_back(where());
    putCounted(encoded.bytes.data(), static_cast<size_t>(encoded.bytes.size()));
  }
  QByteArray bytes() const { return QByteArray(out_.data(), static_cast<qsizetype>(out_.size())); }

 private:
  // The count is 16 bits; a longer text is cut at a character boundary.
  void putCounted(const char* data, size_t size) {
    if (size > MaxStringBytes) size = cp932Boundary(data, size, MaxStringBytes);
    put<uint16_t>(static_cast<uint16_t>(size));
    out_.append(data, size);
  }
  static size_t cp932Boundary(const char* bytes, size_t size, size_t limit) {
    size_t i = 0;
    while (i < size) {
      const size_t width = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
      if (i + width > limit) break;
      i += width;
    }
    return i;
  }
  static constexpr size_t MaxStringBytes = 0xFFFF;  // the 16-bit count

  std::string out_;
  std::vector<UnmappableChar>& unmappable_;
  std::vector<std::string>& tooLong_;
};

// Reads fields from an image, remembering the first fault. Messages name the part being read; the
// name is only built for a fault, as records are read by the ten thousand.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

  // The following reads belong to a part of the file, or with an index to that element's record.
  void enter(const char* part, int index = 0) {
    part_ = part;
    index_ = index;
  }
  qsizetype remaining() const { return bytes_.size() - pos_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  template <class T>
  T get() {
    T value{};
    if (take(&value, sizeof value)) value = qFromLittleEndian(value);
    return value;
  }
  template <size_t N>
  void getBytes(std::array<uint8_t, N>& into) {
    take(into.data(), N);
  }
  std::string getString() {
    const auto size = static_cast<qsizetype>(get<uint16_t>());
    if (failed()) return {};
    if (remaining() < size) {
      error_ = place() + "の文字列がファイルの終わりを越えています";
      return {};
    }
    std::string text = decodeCp932(bytes_.sliced(pos_, size));
    pos_ += size;
    return text;
  }

 private:
  // Small enough to be inlined into every field read, which keeps reading a record cheap.
  bool take(void* into, size_t size) {
    if (failed() || remaining() < static_cast<qsizetype>(size)) return cutShort();
    std::memcpy(into, bytes_.data() + pos_, size);
    pos_ += static_cast<qsizetype>(size);
    return true;
  }
  [[gnu::cold]] bool cutShort() {
    if (!failed()) error_ = place() + "が途中で終わっています";
    return false;
  }
  std::string place() const { return index_ ? numbered(part_, index_) + " の記録" : part_; }

  QByteArrayView bytes_;
  qsizetype pos_ = 0;
  const char* part_ = "";
  int index_ = 0;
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

LineRec getSegment(Reader& r) {
  LineRec rec;
  rec.X1 = r.get<float>();
  rec.Y1 = r.get<float>();
  rec.X2 = r.get<float>();
  rec.Y2 = r.get<float>();
  r.getBytes(rec.Reserved1);
  rec.Run = r.get<int16_t>();
  rec.Rise = r.get<int16_t>();
  rec.Length = r.get<float>();
  r.getBytes(rec.Reserved2);
  return rec;
}

// The model keeps the grid spacing and the figure width as doubles, and widening a float quiets a
// signalling NaN: such a NaN is read as the quiet one a save will write.
float asKeptInModel(float v) {
  return std::isnan(v) ? std::bit_cast<float>(std::bit_cast<uint32_t>(v) | 0x00400000u) : v;
}

// Reads count records into slots 1..count of a fresh table; stops at the first fault.
template <class Rec, class ReadOne>
std::vector<Rec> readTable(Reader& reader, const char* kind, int16_t count, ReadOne readOne) {
  std::vector<Rec> table;
  table.reserve(static_cast<size_t>(count) + 1);
  table.emplace_back();
  for (int n = 1; n <= count && !reader.failed(); ++n) {
    reader.enter(kind, n);
    table.push_back(readOne());
  }
  return table;
}

}  // namespace

FigureImage encodeFigure(const FigureModel& m, float windowWidth, float windowHeight) {
  FigureImage image;
  Writer w(CountsSize + MinHeaderSize + (m.LineCount + m.VectorCount) * LineRecordSize +
               m.CircleCount * CircleRecordSize + m.TextCount * (MinTextRecordSize + 16) +
               m.BoxCount * (MinBoxRecordSize + 24) + m.Caption.size(),
           image);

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
  w.putString(m.Caption, [] { return std::string("キャプション"); });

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
    w.putString(t.Spare, [n] { return numbered("テキスト", n) + " の予備欄"; });
    w.put(t.SpareCode);
    w.putString(t.Text, [n] { return numbered("テキスト", n); });
  }
  for (int n = 1; n <= m.BoxCount; ++n) {
    const BoxRec& b = m.Boxes[n];
    w.put(b.X);
    w.put(b.Y);
    w.put(b.Width);
    w.put(b.Height);
    w.putString(b.Text, [n] { return numbered("ボックス", n) + " のテキスト"; });
    w.putString(b.Comment, [n] { return numbered("ボックス", n) + " のコメント"; });
    w.put(b.Frame);
    w.put(b.Position);
  }
  image.bytes = w.bytes();
  return image;
}

Result<LoadedFigure> decodeFigure(QByteArrayView bytes) {
  if (bytes.isEmpty()) return Result<LoadedFigure>::failure("ファイルが空です");
  Reader r(bytes);
  FigCounts counts;
  r.enter("要素数の欄");
  counts.LineCount = r.get<int16_t>();
  counts.CircleCount = r.get<int16_t>();
  counts.VectorCount = r.get<int16_t>();
  counts.TextCount = r.get<int16_t>();
  counts.BoxCount = r.get<int16_t>();

  LoadedFigure fig;
  FigHeader& h = fig.header;
  r.enter("ヘッダ");
  h.GridSpacing = asKeptInModel(r.get<float>());
  h.GridStyle = r.get<int16_t>();
  h.GridSnap = r.get<int16_t>();
  h.GridVisible = r.get<int16_t>();
  h.WindowWidth = r.get<float>();
  h.WindowHeight = r.get<float>();
  h.FigureStyle = r.get<int16_t>();
  h.FigureWidthMm = asKeptInModel(r.get<float>());
  r.enter("キャプション");
  h.Caption = r.getString();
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

  fig.Lines = readTable<LineRec>(r, "線", counts.LineCount, [&] { return getSegment(r); });
  fig.Vectors =
      readTable<VectorRec>(r, "ベクトル", counts.VectorCount, [&] { return getSegment(r); });
  fig.Circles = readTable<CircleRec>(r, "円", counts.CircleCount, [&] {
    CircleRec c;
    c.X = r.get<float>();
    c.Y = r.get<float>();
    c.Radius = r.get<float>();
    c.Kind = r.get<int16_t>();
    return c;
  });
  fig.Texts = readTable<TextRec>(r, "テキスト", counts.TextCount, [&] {
    TextRec t;
    t.X = r.get<float>();
    t.Y = r.get<float>();
    t.Width = r.get<float>();
    t.Height = r.get<float>();
    t.Spare = r.getString();
    t.SpareCode = r.get<int16_t>();
    t.Text = r.getString();
    return t;
  });
  fig.Boxes = readTable<BoxRec>(r, "ボックス", counts.BoxCount, [&] {
    BoxRec b;
    b.X = r.get<float>();
    b.Y = r.get<float>();
    b.Width = r.get<float>();
    b.Height = r.get<float>();
    b.Text = r.getString();
    b.Comment = r.getString();
    b.Frame = r.get<int16_t>();
    b.Position = r.get<int16_t>();
    return b;
  });
  if (r.failed()) return Result<LoadedFigure>::failure(r.error());
  return Result<LoadedFigure>::success(std::move(fig));
}

Result<LoadedFigure> readFigureFile(const QString& path) {
  const std::string name = path.toStdString();
  auto failure = [&](const std::string& why) {
    return Result<LoadedFigure>::failure(name + ": " + why);
  };
  // A folder, a device or a pipe is no figure, whatever its name: /dev/zero would never end.
  std::error_code ec;
  const std::filesystem::path native(QFile::encodeName(path).toStdString());
  if (std::filesystem::exists(native, ec) && !std::filesystem::is_regular_file(native, ec))
    return failure("図形ファイルではありません (通常のファイルではありません)");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return failure("開けません (" + file.errorString().toStdString() + ")");
  if (file.size() > MaxFigureFileBytes) return failure(tooLarge());
  try {
    // Read at most one byte past the bound, in case the file grows while it is read.
    const QByteArray bytes = file.read(MaxFigureFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
      return failure("読めません (" + file.errorString().toStdString() + ")");
    if (bytes.size() > MaxFigureFileBytes) return failure(tooLarge());
    Result<LoadedFigure> figure = decodeFigure(bytes);
    if (!figure) return failure(figure.error());
    return figure;
  } catch (const std::bad_alloc&) {
    return failure("メモリが足りないため読み込めません");
  }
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
