// Strings from the figure as the TeX source may hold them, whatever the user typed or a file
// brought: none of them may end a line or comment out the rest of one.
#pragma once

#include <string>
#include <string_view>

namespace zuviver {

// The text of a comment line: each line break (CR LF, a lone CR or a lone LF) as one space.
std::string TexCommentText(std::string_view text);

// The text of a command's argument (a text, a box text, the caption): line breaks as in a comment,
// and each % that no backslash escapes (after an even number of them) as \%. A user's TeX, such as
// $x^2$, \\ or \%, stays as it is.
std::string TexArgumentText(std::string_view text);

// The same two, leaving text as it is when nothing in it needs mending (the usual case) and
// otherwise making the mended form in scratch.
std::string_view TexCommentView(std::string_view text, std::string& scratch);
std::string_view TexArgumentView(std::string_view text, std::string& scratch);

}  // namespace zuviver
