// Error lines come as "FILE:LINE: MESSAGE", or as "! MESSAGE" followed by "l.LINE ..." when no
// file was being read.
#include "TexLog.h"

#include <cctype>
#include <vector>

namespace zuviver {

namespace {

// Splits on '\n' and drops a trailing '\r', so CRLF logs still match the "! " and "l." prefixes; a
// final newline adds no empty line. The views point into log, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Leading digits as a number; 0 when there are none.
int numberAt(std::string_view text) {
  int value = 0;
  for (char c : text) {
    // Stops at the first non-digit ("12abc" gives 12); the cap keeps value * 10 + 9 within int.
    if (!std::isdigit(static_cast<unsigned char>(c)) || value > 100000000) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Only the first ".tex:" is tried, and it needs digits then ": ": "./figure.tex:7: Undefined
// control sequence." gives "./figure.tex", 7 and "Undefined control sequence.".
std::optional<TexLogError> fileLineError(std::string_view line) {
  const size_t tex = line.find(".tex:");
  if (tex == std::string_view::npos) return std::nullopt;
  const size_t digits = tex + 5;
  size_t end = digits;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  if (end == digits || line.substr(end, 2) != ": ") return std::nullopt;
  return TexLogError{std::string(line.substr(0, tex + 4)), numberAt(line.substr(digits)),
                     std::string(line.substr(end + 2))};
}

}  // namespace

std::optional<TexLogError> firstTexError(std::string_view log) {
  const std::vector<std::string_view> lines = linesOf(log);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each line is tried in the file-line form before the "! " form.
    if (auto error = fileLineError(lines[i])) return error;
    if (lines[i].substr(0, 2) != "! ") continue;
    TexLogError error{{}, 0, std::string(lines[i].substr(2))};
    // Looks at most 39 lines on for "l.N"; without one, line stays 0.
    for (size_t j = i + 1; j < lines.size() && j < i + 40; ++j) {
      if (lines[j].substr(0, 2) == "l.") {
        error.line = numberAt(lines[j].substr(2));
        break;
      }
    }
    return error;
  }
  return std::nullopt;
}

}  // namespace zuviver
