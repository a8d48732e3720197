// The bytes of a TeX file: code page 932, each line ending in CR LF.
#pragma once

#include <string>
#include <vector>

namespace zuviver {

// A TeX file image in the making, in a buffer that takes many small appends fast.
struct TexFileBytes {
  std::string bytes;                 // '?' stands for each character that has no form
  std::vector<char32_t> unmappable;  // those characters, in order
};

// Ends the line that starts at lineStart in image.bytes: encodes it to code page 932 unless it is
// plain ASCII, and adds CR LF.
void endTexFileLine(TexFileBytes& image, size_t lineStart);

}  // namespace zuviver
