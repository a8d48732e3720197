// Code page 932 through Qt's ICU-backed "windows-31j" converters, with the program's rules for
// controls and faulty bytes. The program's own codec is made from these conversions when it is
// built, and tested against them character by character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuviver {

struct ReferenceCp932 {
  std::string bytes;                 // '?' stands for each character that has no form
  std::vector<char32_t> unmappable;  // those characters, in order
};

ReferenceCp932 referenceEncodeCp932(std::string_view utf8);
std::string referenceDecodeCp932(std::string_view bytes);

}  // namespace zuviver
