// How the TeX generator measures a text in the label font, without knowing the window system.
#pragma once

#include <string>

namespace zuviver {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width and height of a UTF-8 string in the label font, in twips.
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
};

}  // namespace zuviver
