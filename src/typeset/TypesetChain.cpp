// The typesetting chain: the picture and a page around it written into a fresh folder, the engine
// run on the page, its DVI checked, dvipdfmx run on it, the PDF read back and the folder removed.
#include "TypesetChain.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Cp932Codec.h"
#include "DviScan.h"
#include "ProgramRun.h"
#include "TexLog.h"

extern char** environ;

namespace zuviver {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The one special the LaTeX kernel itself puts on a page (a PostScript header dvipdfmx ignores);
// a figure needs no other.
constexpr const char* KernelSpecial = "header=l3backend-dvips.pro";

// A folder of its own for one run, removed with everything in it however the run ends.
class RunFolder {
 public:
  RunFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zuviver-typeset-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The page around the picture: the engine's class, the picture read into a box with no line ends
// (they would add spaces beside it), and the box shipped alone with its size in \count1 and
// \count2, in sp, where the driver's reader finds it on the page itself.
std::string pageSource(TexEngine engine) {
  return std::string("\\documentclass{") +
         (engine == TexEngine::Uplatex ? "ujarticle" : "jarticle") +
         "}\n"
         "\\pagestyle{empty}\n"
         "\\begin{document}\n"
         "\\setbox0=\\hbox{\\endlinechar=-1 \\input{figure}}%\n"
         "\\count1=\\wd0 \\count2=\\ht0 \\advance\\count2 by\\dp0\n"
         "\\shipout\\box0\n"
         "\\end{document}\n";
}

// The caller's environment, with what kpathsea and the engines read set to keep every run inside
// its folder: no file read or written outside it, no shell escape, no font made on the fly (which
// would run METAFONT and write into the user's font cache), and log lines unbroken.
std::vector<std::string> engineEnvironment() {
  static const char* const Settings[] = {
      "openin_any=p",   "openout_any=p",      "shell_escape=f", "MKTEXTFM=0",
      "MKTEXPK=0",      "MKTEXMF=0",          "MKTEXFMT=0",     "max_print_line=10000",
      "error_line=254", "half_error_line=238"};
  static const char* const Dropped[] = {"TEXMFOUTPUT", "TEXMF_OUTPUT_DIRECTORY",
                                        "shell_escape_commands"};
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool keep = true;
    for (const char* setting : Settings) {
      keep = keep && name != std::string_view(setting).substr(0, std::strcspn(setting, "="));
    }
    for (const char* dropped : Dropped) keep = keep && name != dropped;
    if (keep) env.push_back(entry);
  }
  env.insert(env.end(), std::begin(Settings), std::end(Settings));
  return env;
}

std::string engineOption(TexEngine engine) {
  return engine == TexEngine::PlatexSjis ? "-kanji=sjis" : "-kanji=utf8";
}

// Line n (from 1) of text, without its line end and leading spaces.
std::string lineOf(std::string_view text, int n) {
  for (int i = 1; i < n; ++i) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  std::string_view line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return std::string(line);
}

std::string lastLines(const std::string& text, size_t count) {
  size_t at = text.size();
  while (at > 0 && (text[at - 1] == '\n' || text[at - 1] == '\r')) --at;
  for (size_t seen = 0; at > 0; --at) {
    if (text[at - 1] == '\n' && ++seen == count) break;
  }
  return text.substr(at);
}

std::string pageSize(int32_t widthSp, int32_t heightSp) {
  const double marginPt = PageMarginMm * 72.27 / 25.4;
  char text[96];
  std::snprintf(text, sizeof text, "%.4fpt,%.4fpt", std::max(0, widthSp) / 65536.0 + 2 * marginPt,
                std::max(0, heightSp) / 65536.0 + 2 * marginPt);
  return text;
}

class Chain {
 public:
  explicit Chain(const TypesetRequest& request)
      : request_(request),
        deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(request.timeoutSeconds))) {}

  TypesetResult run() {
    const auto started = Clock::now();
    TypesetResult result = steps();
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return result;
  }

 private:
  TypesetResult steps() {
    TypesetResult result;
    const std::string& engineName = engineProgram(request_.programs, request_.engine);
    const auto engine = findProgram(engineName);
    const auto driver = findProgram(request_.programs.dvipdfmx);
    if (!engine || !driver) {
      result.outcome = TypesetOutcome::EngineMissing;
      result.missing = engine ? request_.programs.dvipdfmx : engineName;
      return result;
    }
    const RunFolder folder;
    if (folder.path().empty())
      return failed(result, std::string("mkdtemp: ") + std::strerror(errno));
    if (!writeFile(folder.path() + "/figure.tex", request_.picture) ||
        !writeFile(folder.path() + "/page.tex", pageSource(request_.engine))) {
      return failed(result, folder.path() + ": " + std::strerror(errno));
    }

    const RunResult typeset =
        runIn(folder.path(), *engine,
              {engineOption(request_.engine), "-no-shell-escape", "-interaction=nonstopmode",
               "-halt-on-error", "-file-line-error", "page.tex"},
              "engine.out");
    if (stopped(typeset, result)) return result;
    if (typeset.end != RunEnd::Exited || typeset.status != 0) {
      return texError(folder.path(), typeset, result);
    }

    const std::optional<DviContents> dvi = scanDvi(readFile(folder.path() + "/page.dvi"));
    if (!dvi || dvi->pages == 0) {
      return failed(result, lastLines(readFile(folder.path() + "/engine.out"), 5));
    }
    if (refused(*dvi, result)) return result;

    const RunResult driven =
        runIn(folder.path(), *driver,
              {"-f", "ptex-haranoaji.map", "-f", "uptex-haranoaji.map", "-p",
               pageSize(dvi->firstPageCounts[1], dvi->firstPageCounts[2]), "-x", "2mm", "-y", "2mm",
               "-s", "1", "-o", "page.pdf", "page.dvi"},
              "driver.out");
    if (stopped(driven, result)) return result;
    result.pdf = readFile(folder.path() + "/page.pdf");
    if (driven.end != RunEnd::Exited || driven.status != 0 || result.pdf.empty()) {
      result.pdf.clear();
      return failed(result, lastLines(readFile(folder.path() + "/driver.out"), 5));
    }
    result.outcome = TypesetOutcome::Done;
    return result;
  }

  RunResult runIn(const std::string& folder, const std::string& program,
                  std::vector<std::string> args, const std::string& output) const {
    if (request_.cancel && request_.cancel->load()) return {RunEnd::Cancelled, 0, 0};
    return runProgram({program, std::move(args), engineEnvironment(), folder, output, deadline_,
                       request_.cancel});
  }

  // Whether the run ended other than by the program's own exit: the result says why.
  static bool stopped(const RunResult& run, TypesetResult& result) {
    switch (run.end) {
      case RunEnd::TimedOut:
        result.outcome = TypesetOutcome::TimedOut;
        return true;
      case RunEnd::Cancelled:
        result.outcome = TypesetOutcome::Cancelled;
        return true;
      case RunEnd::StartFailed:
        failed(result, std::strerror(run.error));
        return true;
      default:
        return false;
    }
  }

  TypesetResult& texError(const std::string& folder, const RunResult& run,
                          TypesetResult& result) const {
    std::string log = readFile(folder + "/page.log");
    if (request_.engine == TexEngine::PlatexSjis) log = cp932ToUtf8(log);
    const std::optional<TexLogError> error = firstTexError(log);
    if (!error) {
      return failed(result, run.end == RunEnd::Signalled
                                ? "signal " + std::to_string(run.status)
                                : lastLines(readFile(folder + "/engine.out"), 5));
    }
    result.outcome = TypesetOutcome::TexError;
    result.texError = error->message;
    const bool inPicture = error->file.size() >= 10 &&
                           error->file.compare(error->file.size() - 10, 10, "figure.tex") == 0;
    if (inPicture && error->line > 0) {
      result.line = error->line;
      result.lineText = lineOf(request_.picture, error->line);
      if (request_.engine == TexEngine::PlatexSjis) result.lineText = cp932ToUtf8(result.lineText);
    }
    return result;
  }

  // A special other than the kernel's, or a font named by a path, is refused: dvipdfmx would act
  // on it beyond what the engine was allowed.
  static bool refused(const DviContents& dvi, TypesetResult& result) {
    for (const std::string& special : dvi.specials) {
      if (special != KernelSpecial) {
        result.outcome = TypesetOutcome::Refused;
        result.refusal = "\\special{" + special.substr(0, 80) + "}";
        return true;
      }
    }
    for (const std::string& font : dvi.fonts) {
      if (font.find('/') != std::string::npos) {
        result.outcome = TypesetOutcome::Refused;
        result.refusal = font.substr(0, 80);
        return true;
      }
    }
    return false;
  }

  static TypesetResult& failed(TypesetResult& result, std::string detail) {
    result.outcome = TypesetOutcome::Failed;
    result.detail = std::move(detail);
    return result;
  }

  const TypesetRequest& request_;
  const Clock::time_point deadline_;
};

}  // namespace

const std::string& engineProgram(const TexPrograms& programs, TexEngine engine) {
  return engine == TexEngine::Uplatex ? programs.uplatex : programs.platex;
}

TypesetResult typesetPicture(const TypesetRequest& request) {
  return Chain(request).run();
}

}  // namespace zuviver
