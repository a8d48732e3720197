// TeX file images and their safe writing.
#include "TexFile.h"

#include <algorithm>

#include "SafeFile.h"

namespace zuviver {

Cp932Bytes texFileImage(const std::vector<std::string>& lines) {
  Cp932Bytes image;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  image.bytes.reserve(static_cast<qsizetype>(size));
  for (const std::string& line : lines) {
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
      image.bytes.append(line.data(), static_cast<qsizetype>(line.size()));
    } else {
      const Cp932Bytes encoded = encodeCp932(line);
      image.bytes.append(encoded.bytes);
      image.unmappable.insert(image.unmappable.end(), encoded.unmappable.begin(),
                              encoded.unmappable.end());
    }
    image.bytes.append("\r\n", 2);
  }
  return image;
}

Status WriteTexFile(const QString& path, const std::vector<std::string>& lines) {
  return writeFileSafely(path, texFileImage(lines).bytes);
}

}  // namespace zuviver
