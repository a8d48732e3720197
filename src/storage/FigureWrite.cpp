// Writing figure-file images, free of Qt.
#include "FigureWrite.h"

#include <bit>

#include "Cp932Codec.h"
#include "FigureRead.h"
#include "Language.h"

namespace zuviver {

namespace {

using namespace figfile;

static_assert(std::endian::native == std::endian::little, "the figure file is little-endian");

// Appends little-endian fields and code page 932 strings.
class Writer {
 public:
  // Both lists are references into image, so the Writer must not outlive it; reserving the
  // expected size only spares regrowth, and out_ still grows when strings run longer.
  Writer(size_t expectedSize, FigureBytes& image)
      : unmappable_(image.unmappable), tooLong_(image.tooLong) {
    out_.reserve(expectedSize);
  }

  template <class T>
  void put(T value) {
    // The file is little-endian, as is every machine the program is built for.
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void putBytes(const uint8_t* data, size_t size) {
    out_.append(reinterpret_cast<const char*>(data), size);
  }
  // where() names the string when it holds characters without a code page 932 form; it is
  // only called then.
  template <class Where>
  void putString(const std::string& text, Where where) {
    // ASCII bytes are already code page 932, so they are written as they stand and only their
    // length is checked.
    if (isAsciiText(text)) {
      if (text.size() > MaxStringBytes) tooLong_.push_back(where());
      putCounted(text.data(), text.size());
      return;
    }
    std::string encoded;
    std::vector<char32_t> unmappable;
    appendCp932(encoded, text, unmappable);
    // where() is called once for all of a string's unmappable characters, so its name is built
    // only when there is a fault.
    if (!unmappable.empty()) {
      const std::string place = where();
      for (char32_t c : unmappable) unmappable_.push_back({c, place});
    }
    // The length is judged after encoding, since one character may take two bytes; putCounted
    // still cuts the string, so the image stays readable but is listed as too long.
    if (encoded.size() > MaxStringBytes) tooLong_.push_back(where());
    putCounted(encoded.data(), encoded.size());
  }
  std::string take() { return std::move(out_); }

 private:
  // The count is 16 bits; a longer text is cut at a character boundary.
  void putCounted(const char* data, size_t size) {
    // With a limit of 65,535, a lead byte at 65,534 would need 65,536 bytes, so the cut falls at
    // 65,534 and no character is split.
    if (size > MaxStringBytes) size = cp932Boundary(data, size, MaxStringBytes);
    // The 16-bit count comes before the bytes, as Reader::getString reads them.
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

// The fields go in the order and at the offsets that getSegment reads, starting at offsets 0, 4,
// 8, 12, 16, 24, 26, 28 and 32, 38 bytes in all.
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

}  // namespace

FigureBytes encodeFigureBytes(const FigureModel& m, float windowWidth, float windowHeight) {
  FigureBytes image;
  // A guess at the size: each text gets 16 extra string bytes and each box 24. For two lines and
  // nothing else with an empty caption, that is 10 + 26 + 2 × 38 = 112.
  Writer w(CountsSize + MinHeaderSize + (m.LineCount + m.VectorCount) * LineRecordSize +
               m.CircleCount * CircleRecordSize + m.TextCount * (MinTextRecordSize + 16) +
               m.BoxCount * (MinBoxRecordSize + 24) + m.Caption.size(),
           image);

  // The counts are in the order line, circle, vector, text, box, as decode reads them, though the
  // tables after them come as lines, vectors, circles.
  w.put(m.LineCount);
  w.put(m.CircleCount);
  w.put(m.VectorCount);
  w.put(m.TextCount);
  w.put(m.BoxCount);

  // The model's doubles are narrowed to the file's floats.
  w.put(static_cast<float>(m.GridSpacing));
  w.put(m.GridStyle);
  w.put(m.GridSnap);
  w.put(m.GridVisible);
  w.put(windowWidth);
  w.put(windowHeight);
  w.put(m.FigureStyle);
  w.put(static_cast<float>(m.FigureWidthMm));
  w.putString(m.Caption, [] { return std::string(localized("キャプション", "the caption")); });

  // Slot 0 of every table is left out: only slots 1 to count are elements.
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
    w.putString(t.Spare, [n] {
      return englishMessages() ? "the spare field of " + numbered("text", n)
                               : numbered("テキスト", n) + " の予備欄";
    });
    w.put(t.SpareCode);
    w.putString(t.Text, [n] { return numbered(localized("テキスト", "text"), n); });
  }
  for (int n = 1; n <= m.BoxCount; ++n) {
    const BoxRec& b = m.Boxes[n];
    w.put(b.X);
    w.put(b.Y);
    w.put(b.Width);
    w.put(b.Height);
    w.putString(b.Text, [n] {
      return englishMessages() ? "the text of " + numbered("box", n)
                               : numbered("ボックス", n) + " のテキスト";
    });
    w.putString(b.Comment, [n] {
      return englishMessages() ? "the comment of " + numbered("box", n)
                               : numbered("ボックス", n) + " のコメント";
    });
    w.put(b.Frame);
    w.put(b.Position);
  }
  image.bytes = w.take();
  return image;
}

}  // namespace zuviver
