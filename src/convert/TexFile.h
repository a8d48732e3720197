// Writing the generated TeX source: code page 932, each line ending in CR LF.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "Cp932.h"
#include "Result.h"

namespace zuviver {

// The bytes of a TeX file holding these lines, in code page 932 or in UTF-8; characters without
// a code page 932 form are written as '?' and listed.
Cp932Bytes texFileImage(const std::vector<std::string>& lines, bool utf8 = false);

// Writes the lines to path through a temporary file: on failure the old file stays as it was and
// the error names the path and the reason.
Status WriteTexFile(const QString& path, const std::vector<std::string>& lines);

}  // namespace zuviver
