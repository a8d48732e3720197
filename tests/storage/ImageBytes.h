// Little-endian byte images built and read field by field, independent of the codec under test.
#pragma once

#include <QByteArray>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

class ImageBytes {
 public:
  ImageBytes& i16(int16_t v) { return le(static_cast<uint16_t>(v), 2); }
  ImageBytes& f32(float v) { return le(std::bit_cast<uint32_t>(v), 4); }
  // A string field whose count may disagree with the bytes that follow.
  ImageBytes& str(std::string_view raw, int count = -1) {
    le(static_cast<uint32_t>(count < 0 ? raw.size() : count), 2);
    return raw8(raw);
  }
  ImageBytes& raw8(std::string_view raw) {
    bytes.append(raw.data(), static_cast<qsizetype>(raw.size()));
    return *this;
  }
  ImageBytes& zeros(int n) {
    bytes.append(n, '\0');
    return *this;
  }
  ImageBytes& counts(int16_t lines, int16_t circles, int16_t vectors, int16_t texts,
                     int16_t boxes) {
    return i16(lines).i16(circles).i16(vectors).i16(texts).i16(boxes);
  }
  // Grid 250, mesh, snap, shown; window 9000 x 6000; bare picture, 100 mm, no caption.
  ImageBytes& plainHeader() {
    return f32(250).i16(1).i16(1).i16(1).f32(9000).f32(6000).i16(0).f32(100).str("");
  }
  // The same header with its last bytes cut away.
  ImageBytes& cut(int n) {
    bytes.chop(n);
    return *this;
  }

  QByteArray bytes;

 private:
  ImageBytes& le(uint32_t v, int width) {
    for (int i = 0; i < width; ++i) bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
};

inline uint32_t u32At(const QByteArray& b, qsizetype at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b.at(at + i));
  return v;
}
inline float f32At(const QByteArray& b, qsizetype at) {
  return std::bit_cast<float>(u32At(b, at));
}
inline int16_t i16At(const QByteArray& b, qsizetype at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b.at(at)) |
                              (static_cast<uint8_t>(b.at(at + 1)) << 8));
}

// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray bytesOf(const char (&s)[N]) {
  return QByteArray(s, N - 1);
}
inline std::string hex(const QByteArray& b) {
  return b.toHex(' ').toStdString();
}
