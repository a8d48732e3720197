// Ending the lines of a TeX file image.
#include "TexFileBytes.h"

#include <string_view>

#include "Cp932Codec.h"

namespace zuviver {

void endTexFileLine(TexFileBytes& image, size_t lineStart) {
  std::string& bytes = image.bytes;
  if (!isAsciiText(std::string_view(bytes).substr(lineStart))) {
    const std::string line = bytes.substr(lineStart);
    bytes.resize(lineStart);
    appendCp932(bytes, line, image.unmappable);
  }
  bytes += "\r\n";
}

}  // namespace zuviver
