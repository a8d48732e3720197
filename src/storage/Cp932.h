// Code page 932 (Windows Shift_JIS), the encoding of every text the program writes to a file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <string_view>
#include <vector>

namespace zuviver {

struct Cp932Bytes {
  QByteArray bytes;                  // '?' stands for each character that has no form
  std::vector<char32_t> unmappable;  // those characters, in order
};

// True for plain ASCII, which code page 932 holds byte for byte.
bool isAsciiText(std::string_view text);

// Whether b opens a two-byte character.
bool isCp932LeadByte(unsigned char b);

// Encodes UTF-8 text; never drops a character silently.
Cp932Bytes encodeCp932(std::string_view utf8);

// Decodes code page 932 bytes to UTF-8; bytes that are no character become U+FFFD.
std::string decodeCp932(QByteArrayView bytes);

// "U+1F600 (😀)": how a message names a character.
std::string describeCharacter(char32_t c);

}  // namespace zuviver
