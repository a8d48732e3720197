// Writing the figure file's image, free of Qt, for the command-line converter and the editor.
#pragma once

#include <string>
#include <vector>

#include "FigureModel.h"

namespace zuviver {

// A character that code page 932 cannot hold and where it stands ("キャプション", "テキスト 2").
struct UnmappableChar {
  char32_t character;
  std::string where;
};

struct FigureBytes {
  std::string bytes;
  std::vector<UnmappableChar> unmappable;  // written as '?'
  // Strings longer than a field holds (65,535 bytes), named; cut in bytes, so the image must not
  // be saved while any is listed.
  std::vector<std::string> tooLong;
};

// The file image of the model's figure with the given outer window size.
FigureBytes encodeFigureBytes(const FigureModel& model, float windowWidth, float windowHeight);

}  // namespace zuviver
