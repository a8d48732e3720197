// The first error in a TeX run's log, written with -file-line-error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuviver {

struct TexLogError {
  std::string file;     // as TeX names it ("./figure.tex"); empty when it named none
  int line = 0;         // the line TeX was reading; 0 when it gave none
  std::string message;  // TeX's own words: "Undefined control sequence."
};

std::optional<TexLogError> firstTexError(std::string_view log);

}  // namespace zuviver
