// What a DVI file asks of its driver: its pages, the \special commands and the fonts it names.
// The typesetting chain reads it before dvipdfmx does, since dvipdfmx acts on specials (embedding
// any file it can read, running a converter) whatever the engine was allowed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviver {

struct DviContents {
  int pages = 0;
  std::array<int32_t, 10> firstPageCounts{};  // \count0 to \count9 as the first page was shipped
  std::vector<std::string> specials;          // in the order they come
  std::vector<std::string> fonts;             // each font's area and name
};

// Reads the preamble and the pages (pTeX's direction command included); nullopt when the bytes
// are no well-formed DVI.
std::optional<DviContents> scanDvi(std::string_view bytes);

}  // namespace zuviver
