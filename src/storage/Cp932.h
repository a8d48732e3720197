// Code page 932 (Windows Shift_JIS) for Qt's byte arrays.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <string_view>
#include <vector>

#include "Cp932Codec.h"

namespace zuviver {

struct Cp932Bytes {
  QByteArray bytes;                  // '?' stands for each character that has no form
  std::vector<char32_t> unmappable;  // those characters, in order
};

// Encodes UTF-8 text; never drops a character silently.
Cp932Bytes encodeCp932(std::string_view utf8);

// Decodes code page 932 bytes to UTF-8; bytes that are no character become U+FFFD.
std::string decodeCp932(QByteArrayView bytes);

}  // namespace zuviver
