// The language of the messages that the parts of the program without Qt build: why a file cannot
// be read or written, the converter's errors and its warnings. They are Japanese, as the rest of
// the interface, unless the program's user asks for English; the editor and zuviver-tex decide
// that once at their start from the locale, as for their own texts.
#pragma once

namespace zuviver {

void setEnglishMessages(bool english);
bool englishMessages();

// The Japanese text, or its English where English is asked for.
inline const char* localized(const char* japanese, const char* english) {
  return englishMessages() ? english : japanese;
}

}  // namespace zuviver
