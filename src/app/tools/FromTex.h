// zuviver-tex --from-tex: a figure file made again from the TeX source the conversion wrote, or
// from such a source edited by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TextMeasure.h"

namespace zuviver {

// What the converter lends the reader: its messages in the user's language, its help, and the
// module that measures texts in the label font, loaded only for a source that holds texts.
struct FromTexTools {
  const char* (*say)(const char* japanese);
  const char* usage;
  // Empty, with the reason, when the module cannot be loaded.
  std::function<std::unique_ptr<TextMeasure>(std::string& error)> labelMeasure;
};

// Whether writing to output would overwrite input, links included.
bool sameFile(const std::string& output, const std::string& input);

// Whether the arguments ask for --from-tex.
bool asksFromTex(int argc, char** argv);

// Runs zuviver-tex --from-tex [--force] [-o OUTPUT.fig] INPUT.tex; the exit status.
int fromTexMain(int argc, char** argv, const FromTexTools& tools);

}  // namespace zuviver
