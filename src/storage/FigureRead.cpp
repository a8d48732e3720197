// Parsing figure-file images and reading figure files.
#include "FigureRead.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "Cp932Codec.h"
#include "Language.h"

namespace zuviver {

using namespace figfile;

namespace {

// The largest figure file read. Every table full, with short texts, is some 4 MB; the bound
// leaves room for long texts and captions in plenty while reading stays in memory comfortably,
// and it refuses at once a file that could never have been a figure.
constexpr size_t MaxFigureFileBytes = size_t(256) << 20;

static_assert(std::endian::native == std::endian::little, "the figure file is little-endian");

// "読めません (Permission denied)": what failed, and the system's reason for the last fault.
std::string systemError(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

// The parts of the file as messages name them.
struct Part {
  const char* japanese;
  const char* english;
  const char* name() const { return localized(japanese, english); }
};
constexpr Part CountsPart{"要素数の欄", "the element counts"};
constexpr Part HeaderPart{"ヘッダ", "the header"};
constexpr Part CaptionPart{"キャプション", "the caption"};
constexpr Part LinePart{"線", "line"}, VectorPart{"ベクトル", "vector"}, CirclePart{"円", "circle"},
    TextPart{"テキスト", "text"}, BoxPart{"ボックス", "box"};

// Asks the kernel to map the pages under [data, data + size) at once: one call instead of a page
// fault for every 4 KiB that a large table or buffer is written into. Only a hint; where the
// kernel cannot, the pages come one fault at a time as before.
void prefault(void* data, size_t size) {
  if (size < (size_t(64) << 10)) return;
  static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t start = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size + page - 1) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// Reads fields from an image, or from a file a window at a time, remembering the first fault.
// Messages name the part being read; the name is only built for a fault, as records are read by
// the ten thousand.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : window_(bytes), size_(bytes.size()) {}
  // Reads the file open as fd, of size bytes as it was found, through buffer: a figure is read
  // without ever being whole in memory, which spares a page of memory for every 4 KiB of it.
  Reader(int fd, size_t size, char* buffer, size_t bufferSize)
      : window_(buffer, 0), size_(size), fd_(fd), buffer_(buffer), bufferSize_(bufferSize) {}

  // The following reads belong to a part of the file, or with an index to that element's record.
  void enter(const Part& part, int index = 0) {
    part_ = part;
    index_ = index;
  }
  // The bytes after the present place, as far as the size found at the start tells.
  size_t remaining() const {
    const size_t done = consumed_ + pos_;
    return done < size_ ? size_ - done : 0;
  }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  template <class T>
  T get() {
    T value{};
    take(&value, sizeof value);  // the file is little-endian, as is every machine built for
    return value;
  }
  // The next size bytes as they stand, for a record of fixed size read field by field with
  // fieldAt; null, with the fault noted, when they are not there.
  const char* fields(size_t size) {
    if (failed() || !have(size)) {
      cutShort();
      return nullptr;
    }
    const char* p = window_.data() + pos_;
    pos_ += size;
    return p;
  }
  std::string getString() {
    const size_t size = get<uint16_t>();
    if (failed()) return {};
    if (remaining() < size || !have(size)) {
      if (!failed()) {
        error_ = englishMessages() ? "the string of " + place() + " runs past the end of the file"
                                   : place() + "の文字列がファイルの終わりを越えています";
      }
      return {};
    }
    std::string text = cp932ToUtf8(window_.substr(pos_, size));
    pos_ += size;
    return text;
  }

 private:
  // Small enough to be inlined into every field read, which keeps reading a record cheap.
  void take(void* into, size_t size) {
    if (const char* p = fields(size)) std::memcpy(into, p, size);
  }
  bool have(size_t size) { return window_.size() - pos_ >= size || refill(size); }
  // Moves what is left of the window to the front of the buffer and reads after it until the
  // window holds size bytes; false at the end of the file or on a fault.
  [[gnu::noinline]] bool refill(size_t size) {
    if (fd_ < 0 || size > bufferSize_) return false;
    const size_t left = window_.size() - pos_;
    std::memmove(buffer_, window_.data() + pos_, left);
    consumed_ += pos_;
    pos_ = 0;
    size_t filled = left;
    while (filled < size) {
      const ssize_t got = ::read(fd_, buffer_ + filled, bufferSize_ - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error_ = systemError(localized("読めません", "cannot read"));
        break;
      }
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    window_ = std::string_view(buffer_, filled);
    return filled >= size;
  }
  [[gnu::cold]] void cutShort() {
    if (!failed()) {
      error_ = englishMessages() ? place() + " ends early" : place() + "が途中で終わっています";
    }
  }
  std::string place() const {
    if (!index_) return part_.name();
    return englishMessages() ? "the record of " + numbered(part_.english, index_)
                             : numbered(part_.japanese, index_) + " の記録";
  }

  std::string_view window_;  // the bytes at hand; pos_ is the place in them
  size_t pos_ = 0;
  size_t consumed_ = 0;  // bytes before the window
  size_t size_;
  int fd_ = -1;
  char* buffer_ = nullptr;
  size_t bufferSize_ = 0;
  Part part_{"", ""};
  int index_ = 0;
  std::string error_;
};

// The field of type T at offset in a record from Reader::fields.
template <class T>
T fieldAt(const char* record, size_t offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

template <size_t N>
void bytesAt(std::array<uint8_t, N>& into, const char* record, size_t offset) {
  std::memcpy(into.data(), record + offset, N);
}

LineRec getSegment(Reader& r) {
  LineRec rec;
  const char* p = r.fields(LineRecordSize);
  if (!p) return rec;
  rec.X1 = fieldAt<float>(p, 0);
  rec.Y1 = fieldAt<float>(p, 4);
  rec.X2 = fieldAt<float>(p, 8);
  rec.Y2 = fieldAt<float>(p, 12);
  bytesAt(rec.Reserved1, p, 16);
  rec.Run = fieldAt<int16_t>(p, 24);
  rec.Rise = fieldAt<int16_t>(p, 26);
  rec.Length = fieldAt<float>(p, 28);
  bytesAt(rec.Reserved2, p, 32);
  return rec;
}

// The place and size that open a text's and a box's record: four floats.
template <class Rec>
void getFrame(Reader& r, Rec& rec) {
  if (const char* p = r.fields(16)) {
    rec.X = fieldAt<float>(p, 0);
    rec.Y = fieldAt<float>(p, 4);
    rec.Width = fieldAt<float>(p, 8);
    rec.Height = fieldAt<float>(p, 12);
  }
}

// The model keeps the grid spacing and the figure width as doubles, and widening a float quiets a
// signalling NaN: such a NaN is read as the quiet one a save will write.
float asKeptInModel(float v) {
  return std::isnan(v) ? std::bit_cast<float>(std::bit_cast<uint32_t>(v) | 0x00400000u) : v;
}

// Reads count records into slots 1..count of a fresh table; stops at the first fault.
template <class Rec, class ReadOne>
std::vector<Rec> readTable(Reader& reader, const Part& kind, int16_t count, ReadOne readOne) {
  std::vector<Rec> table;
  table.reserve(static_cast<size_t>(count) + 1);
  prefault(table.data(), table.capacity() * sizeof(Rec));
  table.emplace_back();
  for (int n = 1; n <= count && !reader.failed(); ++n) {
    reader.enter(kind, n);
    table.push_back(readOne());
  }
  return table;
}

struct OpenFile {
  explicit OpenFile(const std::string& path)
      : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  const int fd;
};

// Why the file open as fd cannot be a figure, if it cannot; its size otherwise.
std::optional<std::string> checkFile(int fd, size_t& size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return systemError(localized("読めません", "cannot read"));
  // A folder, a device or a pipe is no figure, whatever its name: /dev/zero would never end.
  if (!S_ISREG(info.st_mode)) {
    return localized("図形ファイルではありません (通常のファイルではありません)",
                     "not a figure file (not a regular file)");
  }
  if (static_cast<unsigned long long>(info.st_size) > MaxFigureFileBytes) {
    return localized("大きすぎます (図形ファイルは ", "too large (a figure file has at most ") +
           std::to_string(MaxFigureFileBytes >> 20) + localized(" MiB までです)", " MiB)");
  }
  size = static_cast<size_t>(info.st_size);
  return std::nullopt;
}

Result<LoadedFigure> decode(Reader& r) {
  if (r.remaining() == 0)
    return Result<LoadedFigure>::failure(localized("ファイルが空です", "the file is empty"));
  FigCounts counts;
  r.enter(CountsPart);
  counts.LineCount = r.get<int16_t>();
  counts.CircleCount = r.get<int16_t>();
  counts.VectorCount = r.get<int16_t>();
  counts.TextCount = r.get<int16_t>();
  counts.BoxCount = r.get<int16_t>();

  LoadedFigure fig;
  FigHeader& h = fig.header;
  r.enter(HeaderPart);
  h.GridSpacing = asKeptInModel(r.get<float>());
  h.GridStyle = r.get<int16_t>();
  h.GridSnap = r.get<int16_t>();
  h.GridVisible = r.get<int16_t>();
  h.WindowWidth = r.get<float>();
  h.WindowHeight = r.get<float>();
  h.FigureStyle = r.get<int16_t>();
  h.FigureWidthMm = asKeptInModel(r.get<float>());
  r.enter(CaptionPart);
  h.Caption = r.getString();
  if (r.failed()) return Result<LoadedFigure>::failure(r.error());

  const struct {
    const Part& kind;
    int16_t count;
    size_t minSize;
  } tables[] = {{LinePart, counts.LineCount, LineRecordSize},
                {VectorPart, counts.VectorCount, LineRecordSize},
                {CirclePart, counts.CircleCount, CircleRecordSize},
                {TextPart, counts.TextCount, MinTextRecordSize},
                {BoxPart, counts.BoxCount, MinBoxRecordSize}};
  size_t needed = 0;
  for (const auto& t : tables) {
    if (t.count < 0) {
      const std::string count = " (" + std::to_string(t.count) + ")";
      return Result<LoadedFigure>::failure(
          englishMessages() ? "the " + std::string(t.kind.english) + " count is negative" + count
                            : std::string(t.kind.japanese) + "の数が負です" + count);
    }
    needed += static_cast<size_t>(t.count) * t.minSize;
  }
  if (needed > r.remaining()) {
    return Result<LoadedFigure>::failure(
        localized("要素の数がファイルの大きさに合いません (ファイルが途中で終わっているか壊れています)",
                  "the element counts do not fit the file's size (the file ends early or is "
                  "damaged)"));
  }

  fig.Lines = readTable<LineRec>(r, LinePart, counts.LineCount, [&] { return getSegment(r); });
  fig.Vectors =
      readTable<VectorRec>(r, VectorPart, counts.VectorCount, [&] { return getSegment(r); });
  fig.Circles = readTable<CircleRec>(r, CirclePart, counts.CircleCount, [&] {
    CircleRec c;
    if (const char* p = r.fields(CircleRecordSize)) {
      c.X = fieldAt<float>(p, 0);
      c.Y = fieldAt<float>(p, 4);
      c.Radius = fieldAt<float>(p, 8);
      c.Kind = fieldAt<int16_t>(p, 12);
    }
    return c;
  });
  fig.Texts = readTable<TextRec>(r, TextPart, counts.TextCount, [&] {
    TextRec t;
    getFrame(r, t);
    t.Spare = r.getString();
    t.SpareCode = r.get<int16_t>();
    t.Text = r.getString();
    return t;
  });
  fig.Boxes = readTable<BoxRec>(r, BoxPart, counts.BoxCount, [&] {
    BoxRec b;
    getFrame(r, b);
    b.Text = r.getString();
    b.Comment = r.getString();
    b.Frame = r.get<int16_t>();
    b.Position = r.get<int16_t>();
    return b;
  });
  if (r.failed()) return Result<LoadedFigure>::failure(r.error());
  return Result<LoadedFigure>::success(std::move(fig));
}

}  // namespace

Result<LoadedFigure> decodeFigureBytes(std::string_view bytes) {
  Reader r(bytes);
  return decode(r);
}

Result<LoadedFigure> readFigureAt(const std::string& path, const std::string& name) {
  const auto failure = [&](const std::string& why) {
    return Result<LoadedFigure>::failure(name + ": " + why);
  };
  // Opened without waiting, so that a pipe named like a figure is refused rather than waited on.
  const OpenFile file(path);
  if (file.fd < 0) return failure(systemError(localized("開けません", "cannot open")));
  size_t size = 0;
  if (const std::optional<std::string> why = checkFile(file.fd, size)) return failure(*why);
  try {
    const std::unique_ptr<char[]> buffer(new char[ReadWindowBytes]);
    prefault(buffer.get(), ReadWindowBytes);
    Reader r(file.fd, size, buffer.get(), ReadWindowBytes);
    Result<LoadedFigure> figure = decode(r);
    if (!figure) return failure(figure.error());
    return figure;
  } catch (const std::bad_alloc&) {
    return failure(localized("メモリが足りないため読み込めません", "not enough memory to read it"));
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
