// TeX file images and their safe writing.
#include "TexFile.h"

#include "SafeFile.h"

namespace zuviver {

Cp932Bytes texFileImage(const std::vector<std::string>& lines, bool utf8) {
  std::string bytes;
  size_t size = 0;
  // The reserve is the UTF-8 size plus two bytes for each CR LF, which is exact for UTF-8 output.
  for (const std::string& line : lines) size += line.size() + 2;
  bytes.reserve(size);
  std::vector<char32_t> unmappable;
  for (const std::string& line : lines) {
    if (utf8) {
      bytes += line;
    } else {
      appendCp932(bytes, line, unmappable);
    }
    bytes += "\r\n";
  }
  return {QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), std::move(unmappable)};
}

Status WriteTexFile(const QString& path, const std::vector<std::string>& lines) {
  // texFileImage runs with utf8 false here, so this always writes code page 932 and drops the list
  // of unmappable characters.
  return writeFileSafely(path, texFileImage(lines).bytes);
}

}  // namespace zuviver
