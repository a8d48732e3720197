// Mending strings for the TeX source.
#include "TexText.h"

namespace zuviver {

namespace {

// Appends text to out with each line break as one space; with escapePercent, each unescaped %
// as \% too.
void appendMended(std::string& out, std::string_view text, bool escapePercent) {
  size_t backslashes = 0;  // the run of backslashes just written
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
      backslashes = 0;
      continue;
    }
    if (c == '%' && escapePercent && backslashes % 2 == 0) out += '\\';
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
}

std::string_view mendedView(std::string_view text, std::string& scratch, bool escapePercent) {
  if (text.find_first_of(escapePercent ? "\r\n%" : "\r\n") == std::string_view::npos) return text;
  scratch.clear();
  appendMended(scratch, text, escapePercent);
  return scratch;
}

}  // namespace

std::string TexCommentText(std::string_view text) {
  std::string scratch;
  return std::string(TexCommentView(text, scratch));
}

std::string TexArgumentText(std::string_view text) {
  std::string scratch;
  return std::string(TexArgumentView(text, scratch));
}

std::string_view TexCommentView(std::string_view text, std::string& scratch) {
  return mendedView(text, scratch, false);
}

std::string_view TexArgumentView(std::string_view text, std::string& scratch) {
  return mendedView(text, scratch, true);
}

}  // namespace zuviver
