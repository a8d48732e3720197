// What poppler's tools read in a PDF: the page size, the fonts and whether each is embedded, the
// text. For tests of the typesetting chain.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zuviver {

// Standard output of a command run by the shell; the arguments are the tests' own paths.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

struct PdfFacts {
  double widthPt = 0, heightPt = 0;
  std::vector<std::string> fonts;  // names
  bool allEmbedded = false;
  std::string text;
};

inline PdfFacts pdfFacts(const std::string& path) {
  PdfFacts facts;
  const std::string info = commandOutput("pdfinfo '" + path + "' 2>/dev/null");
  if (const size_t at = info.find("Page size:"); at != std::string::npos) {
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &facts.widthPt, &facts.heightPt);
  }
  // Below the two heading lines, the name first and "emb" the fourth field from the right.
  const std::string fonts = commandOutput("pdffonts '" + path + "' 2>/dev/null | tail -n +3");
  facts.allEmbedded = !fonts.empty();
  for (size_t start = 0; start < fonts.size();) {
    size_t end = fonts.find('\n', start);
    if (end == std::string::npos) end = fonts.size();
    const std::string line = fonts.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    facts.fonts.push_back(line.substr(0, line.find(' ')));
    std::vector<std::string> fields;
    for (size_t f = 0; f < line.size();) {
      const size_t word = line.find_first_not_of(' ', f);
      if (word == std::string::npos) break;
      const size_t after = line.find(' ', word);
      fields.push_back(line.substr(word, after - word));
      f = after == std::string::npos ? line.size() : after;
    }
    facts.allEmbedded =
        facts.allEmbedded && fields.size() >= 5 && fields[fields.size() - 5] == "yes";
  }
  facts.text = commandOutput("pdftotext -q '" + path + "' - 2>/dev/null");
  return facts;
}

inline constexpr double PointsPerMm = 72 / 25.4;

}  // namespace zuviver
