// TeX file images and their safe writing.
#include "TexFile.h"

#include "SafeFile.h"

namespace zuviver {

Cp932Bytes texFileImage(const std::vector<std::string>& lines) {
  TexFileBytes image;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  image.bytes.reserve(size);
  for (const std::string& line : lines) {
    const size_t start = image.bytes.size();
    image.bytes += line;
    endTexFileLine(image, start);
  }
  return {QByteArray(image.bytes.data(), static_cast<qsizetype>(image.bytes.size())),
          std::move(image.unmappable)};
}

Status WriteTexFile(const QString& path, const std::vector<std::string>& lines) {
  return writeFileSafely(path, texFileImage(lines).bytes);
}

}  // namespace zuviver
