// Code page 932 for Qt's byte arrays, through the program's codec.
#include "Cp932.h"

namespace zuviver {

Cp932Bytes encodeCp932(std::string_view utf8) {
  Cp932Bytes out;
  if (isAsciiText(utf8)) {
    out.bytes = QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return out;
  }
  std::string bytes;
  bytes.reserve(utf8.size());
  appendCp932(bytes, utf8, out.unmappable);
  out.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return out;
}

std::string decodeCp932(QByteArrayView bytes) {
  return cp932ToUtf8(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
}

}  // namespace zuviver
