// The table-driven code page 932 codec. Text is mostly ASCII, which passes through in runs.
#include "Cp932Codec.h"

#include <algorithm>

#include "Cp932Tables.inc"

namespace zuviver {

namespace {

constexpr char32_t Replacement = 0xFFFD;

int leadIndex(unsigned char lead) {
  return lead < 0xA0 ? lead - 0x81 : lead - 0xE0 + 31;
}

// The length of the run of ASCII bytes at the start of text.
size_t asciiRun(std::string_view text) {
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Reads one character of UTF-8 at text[i], which is not ASCII, and steps past it. A byte that
// starts no well-formed character (overlong, a surrogate, beyond U+10FFFF, cut short) is read as
// U+FFFD on its own, and reading goes on at the next byte.
char32_t readUtf8(std::string_view text, size_t& i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = at(i);
  size_t extra;
  char32_t c;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    c = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    c = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    ++i;
    return Replacement;
  }
  if (text.size() - i <= extra || at(i + 1) < low || at(i + 1) > high) {
    ++i;
    return Replacement;
  }
  for (size_t k = 1; k <= extra; ++k) {
    if (!isContinuation(at(i + k))) {
      ++i;
      return Replacement;
    }
    c = (c << 6) | (at(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

// The code page 932 form of a character from U+0080, or 0 when it has none.
unsigned formOf(char32_t c) {
  if (c > 0xFFFF) return 0;
  const auto* end = std::end(cp932::Encodings);
  const auto* found =
      std::lower_bound(std::begin(cp932::Encodings), end, c,
                       [](const cp932::Mapping& m, char32_t code) { return m.code < code; });
  return found != end && found->code == c ? found->bytes : 0;
}

}  // namespace

void appendCp932(std::string& out, std::string_view utf8, std::vector<char32_t>& unmappable) {
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t run = asciiRun(utf8.substr(i));
    out.append(utf8.data() + i, run);
    i += run;
    if (i == utf8.size()) break;
    const char32_t c = readUtf8(utf8, i);
    const unsigned form = formOf(c);
    if (form == 0) {
      out += '?';
      unmappable.push_back(c);
    } else if (form < 0x100) {
      out += static_cast<char>(form);
    } else {
      const char pair[2] = {static_cast<char>(form >> 8), static_cast<char>(form & 0xFF)};
      out.append(pair, 2);
    }
  }
}

std::string cp932ToUtf8(std::string_view bytes) {
  if (isAsciiText(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t run = asciiRun(bytes.substr(i));
    out.append(bytes.data() + i, run);
    i += run;
    if (i == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[i]);
    char16_t c;
    if (isCp932LeadByte(b) && i + 1 < bytes.size() &&
        isCp932TrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
      c = cp932::Double[leadIndex(b)][static_cast<unsigned char>(bytes[i + 1]) - 0x40];
      i += 2;
    } else {
      c = cp932::Single[b];
      i += 1;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string describeCharacter(char32_t c) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string code;
  for (char32_t v = c; v != 0 || code.size() < 4; v >>= 4)
    code.insert(code.begin(), Digits[v & 15]);
  const bool scalar = c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  std::string shown;
  appendUtf8(shown, scalar ? c : Replacement);
  return "U+" + code + " (" + shown + ")";
}

}  // namespace zuviver
