// Typesetting a figure's picture into a one-page PDF with the engine its TeX is written for, then
// dvipdfmx: in a fresh folder that is always removed, without shell escape, reading and writing
// no file outside that folder, within a time limit. Standard library and POSIX only.
#pragma once

#include <atomic>
#include <string>

namespace zuviver {

// The engines that read the converter's output.
enum class TexEngine {
  PlatexSjis,  // platex -kanji=sjis, for Shift_JIS
  PlatexUtf8,  // platex -kanji=utf8
  Uplatex,     // uplatex, UTF-8 alone
};

// The programs run: names looked up on PATH, or paths.
struct TexPrograms {
  std::string platex = "platex";
  std::string uplatex = "uplatex";
  std::string dvipdfmx = "dvipdfmx";
};

// The time limit unless one is given, seconds.
inline constexpr double DefaultTypesetSeconds = 10;
// The margin around the picture on the page, mm.
inline constexpr double PageMarginMm = 2;

struct TypesetRequest {
  // The picture as the converter writes it without a preamble, in the engine's encoding.
  std::string picture;
  TexEngine engine = TexEngine::PlatexSjis;
  double timeoutSeconds = DefaultTypesetSeconds;
  TexPrograms programs;
  // Set, from any thread, to stop the run as soon as it can.
  const std::atomic<bool>* cancel = nullptr;
};

enum class TypesetOutcome {
  Done,           // pdf holds the page
  TexError,       // texError and, when TeX named one, line (and lineText in the picture)
  Refused,        // the page asks the driver for what no figure needs: refusal says what
  TimedOut,       // stopped at the time limit
  Cancelled,      // stopped because cancel was set
  EngineMissing,  // missing names the program that is not installed
  Failed,         // detail says what went wrong: the system's words or the driver's output
};

struct TypesetResult {
  TypesetOutcome outcome = TypesetOutcome::Failed;
  std::string pdf;
  std::string texError;  // TeX's error line, without the file and line
  int line = 0;          // the line of the picture TeX stopped at; 0 when not in the picture
  std::string lineText;  // that line, in UTF-8, without its leading spaces
  std::string refusal;   // a \special's text, or a font's name
  std::string missing;   // the program's name
  std::string detail;
  double seconds = 0;  // how long the run took
};

// The program an engine runs.
const std::string& engineProgram(const TexPrograms& programs, TexEngine engine);

TypesetResult typesetPicture(const TypesetRequest& request);

// The package that brings the engines and dvipdfmx on Debian.
inline constexpr const char* TexPackage = "texlive-lang-japanese";

}  // namespace zuviver
