// Writes the code page 932 tables of the program's codec, read off Qt's converter: what each byte
// and each lead-trail pair decodes to, and the bytes of every character below U+10000 that has a
// form. It stops with a message if the converter does something the tables cannot hold.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Cp932Codec.h"
#include "Cp932Reference.h"

using namespace zuviver;

namespace {

// A character known to every code page 932 converter, which puts the byte or character under
// study in a text that is not plain ASCII, so that the converter itself handles it.
const std::string PrefixUtf8 = "表";
const std::string PrefixBytes = "\x95\x5C";

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "MakeCp932Tables: %s\n", why.c_str());
  std::exit(1);
}

std::string utf8(char32_t c) {
  std::string s;
  appendUtf8(s, c);
  return s;
}

// The one BMP character that bytes decode to after the prefix.
char16_t decodedAlone(const std::string& bytes) {
  const std::string text = referenceDecodeCp932(PrefixBytes + bytes);
  if (text.compare(0, PrefixUtf8.size(), PrefixUtf8) != 0) refuse("prefix not kept");
  const std::string rest = text.substr(PrefixUtf8.size());
  // Decode the single UTF-8 character of rest.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(rest[i]); };
  char32_t c;
  if (rest.size() == 1 && b(0) < 0x80) {
    c = b(0);
  } else if (rest.size() == 2 && (b(0) & 0xE0) == 0xC0) {
    c = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
  } else if (rest.size() == 3 && (b(0) & 0xF0) == 0xE0) {
    c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
  } else {
    refuse("bytes do not decode to one BMP character");
  }
  if (utf8(c) != rest) refuse("decoded character is not plain UTF-8");
  return static_cast<char16_t>(c);
}

int leadIndex(unsigned lead) {
  return lead < 0xA0 ? static_cast<int>(lead - 0x81) : static_cast<int>(lead - 0xE0 + 31);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) refuse("usage: MakeCp932Tables OUTPUT");
  std::string out =
      "// Made by MakeCp932Tables from Qt's \"windows-31j\" converter; do not edit.\n"
      "namespace zuviver::cp932 {\n\n";

  // What each byte decodes to when it stands alone (a lead byte before a byte that cannot follow
  // it, or at the end, stands alone).
  out += "constexpr char16_t Single[256] = {";
  for (unsigned b = 0; b < 256; ++b) {
    out += (b % 12 == 0 ? "\n    " : " ") + std::to_string(decodedAlone(std::string(1, char(b)))) +
           ",";
  }
  out += "\n};\n\n";

  // What each lead byte and trail byte (0x40..0xFC) decode to together.
  out += "constexpr char16_t Double[60][189] = {";
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    if (leadIndex(lead) < 0 || leadIndex(lead) >= 60) refuse("lead byte out of range");
    out += "\n    {";
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const char16_t c =
          trail == 0x7F ? 0xFFFD : decodedAlone(std::string{char(lead), char(trail)});
      out += ((trail - 0x40) % 12 == 0 ? "\n     " : " ") + std::to_string(c) + ",";
    }
    out += "},";
  }
  out += "\n};\n\n";

  // The bytes of each character from U+0080 with a form: one byte below 0x100, else lead and trail.
  out += "struct Mapping {\n  char16_t code;\n  unsigned short bytes;\n};\n";
  out += "constexpr Mapping Encodings[] = {";
  int count = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const ReferenceCp932 encoded = referenceEncodeCp932(PrefixUtf8 + utf8(c));
    if (encoded.bytes.compare(0, PrefixBytes.size(), PrefixBytes) != 0) refuse("prefix changed");
    const std::string bytes = encoded.bytes.substr(PrefixBytes.size());
    if (!encoded.unmappable.empty()) {
      if (encoded.unmappable != std::vector<char32_t>{c} || bytes != "?") {
        refuse("unmappable character not reported alone");
      }
      if (c < 0x80) refuse("an ASCII character has no form");
      continue;
    }
    if (c < 0x80) {
      if (bytes != std::string(1, char(c))) refuse("an ASCII character is not its own byte");
      continue;
    }
    unsigned value;
    if (bytes.size() == 1) {
      value = static_cast<unsigned char>(bytes[0]);
    } else if (bytes.size() == 2) {
      value = static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
      if (value < 0x100) refuse("two-byte form below 0x100");
    } else {
      refuse("form of " + std::to_string(bytes.size()) + " bytes");
    }
    if (value == 0) refuse("a character encoded as NUL");
    out += (count++ % 6 == 0 ? "\n    " : " ") + std::string("{") + std::to_string(c) + ", " +
           std::to_string(value) + "},";
  }
  out += "\n};\n\n}  // namespace zuviver::cp932\n";
  // The codec writes every character beyond U+FFFF as '?'.
  for (char32_t c : {0x10000u, 0x1F600u, 0x20B9Fu, 0x10FFFFu}) {
    if (referenceEncodeCp932(PrefixUtf8 + utf8(c)).unmappable != std::vector<char32_t>{c}) {
      refuse("a character beyond U+FFFF has a form");
    }
  }

  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    refuse(std::string("cannot write ") + argv[1]);
  }
  return 0;
}
