// Code page 932 (Windows Shift_JIS), the encoding of every text the program writes to a file:
// table-driven and free of Qt, so that the command-line converter starts without it. The tables
// are made from Qt's "windows-31j" converter when the program is built.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zuviver {

// True for plain ASCII, which code page 932 holds byte for byte.
inline bool isAsciiText(std::string_view text) {
  // Eight bytes at a time and without an early exit, which the compiler turns into vector code:
  // whole TeX files are checked line by line.
  const char* p = text.data();
  size_t n = text.size();
  uint64_t bits = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    bits |= word;
  }
  for (; n > 0; ++p, --n) bits |= static_cast<unsigned char>(*p);
  return (bits & 0x8080808080808080u) == 0;
}

// Whether b opens a two-byte character.
inline bool isCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Whether b can close a two-byte character.
inline bool isCp932TrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Appends the UTF-8 form of c, a code point up to U+10FFFF.
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    const char s[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(s, 2);
  } else if (c < 0x10000) {
    const char s[3] = {static_cast<char>(0xE0 | (c >> 12)),
                       static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
    out.append(s, 3);
  } else {
    const char s[4] = {
        static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
        static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(s, 4);
  }
}

// Appends UTF-8 text encoded in code page 932 to out. Each character without a form is written
// as '?' and added to unmappable; bytes that are no UTF-8 count as U+FFFD each.
void appendCp932(std::string& out, std::string_view utf8, std::vector<char32_t>& unmappable);

// Decodes code page 932 bytes to UTF-8; bytes that are no character become U+FFFD.
std::string cp932ToUtf8(std::string_view bytes);

// "U+1F600 (😀)": how a message names a character.
std::string describeCharacter(char32_t c);

}  // namespace zuviver
