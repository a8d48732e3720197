// TeX file images and their safe writing.
#include "TexFile.h"

#include <string_view>

#include "SafeFile.h"

namespace zuviver {

void endTexFileLine(TexFileBytes& image, size_t lineStart) {
  std::string& bytes = image.bytes;
  const std::string_view line = std::string_view(bytes).substr(lineStart);
  if (!isAsciiText(line)) {
    const Cp932Bytes encoded = encodeCp932(line);
    bytes.resize(lineStart);
    bytes.append(encoded.bytes.constData(), static_cast<size_t>(encoded.bytes.size()));
    image.unmappable.insert(image.unmappable.end(), encoded.unmappable.begin(),
                            encoded.unmappable.end());
  }
  bytes += "\r\n";
}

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
