// zuviver-tex: converts a figure file into TeX source from the command line, exactly as the
// editor's conversion does, for batch use and build systems. It starts without Qt: only the
// module that measures texts brings Qt in, and only for figures with texts.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cp932Codec.h"
#include "FigureRead.h"
#include "FromTex.h"
#include "Language.h"
#include "PictureCheck.h"
#include "PictureSource.h"
#include "SafeWrite.h"
#include "TexSource.h"
#include "TypesetChain.h"

using namespace zuviver;

namespace {

const char* const Usage =
    "使い方: zuviver-tex [--class latex2e|latex209|uplatex|none] [--encoding sjis|utf-8]\n"
    "                    [--tight] [--check] [--pdf [--timeout S]] [-o OUTPUT] INPUT.fig\n"
    "\n"
    "図形ファイル INPUT.fig を LaTeX の picture 環境のソースに変換します。\n"
    "図のスタイル、幅、キャプションは図形ファイルに保存された値を使います。\n"
    "出力の改行は CR LF です。\n"
    "\n"
    "  --class CLASS     文書クラス: latex2e (既定, jarticle), latex209, uplatex (ujarticle),\n"
    "                    none (プリアンブルなし)\n"
    "  --encoding CODE   出力の文字コード: sjis (既定, platex -kanji=sjis 用), utf-8 (platex,\n"
    "                    uplatex 用)。uplatex は常に utf-8 です\n"
    "  --tight           図の範囲を要素だけから取ります (既定では左上が座標 999 まで広がります)\n"
    "  --check           変換せずに、pLaTeX が描けない要素や止まるテキストを標準出力に一つ一行で\n"
    "                    示します。問題があれば終了コード 1 (変換するときは同じ行を警告にします)\n"
    "  --pdf             ソースの代わりに、図を組版した 1 ページの PDF を書きます。図の周りに\n"
    "                    2 mm の余白を付け、フォントはすべて埋め込みます。Shift_JIS は\n"
    "                    platex -kanji=sjis、UTF-8 は platex、uplatex は uplatex で組み、dvipdfmx "
    "で\n"
    "                    PDF にします\n"
    "  --timeout S       組版の制限時間 (秒, 既定 10)。超えたら止めます\n"
    "  -o OUTPUT         出力ファイル (既定: INPUT と同じ場所に拡張子 .tex、--pdf なら .pdf で)。\n"
    "                    - は標準出力\n"
    "  -h, --help        この説明を表示します\n"
    "\n"
    "        zuviver-tex --from-tex [--force] [-o OUTPUT.fig] INPUT.tex\n"
    "\n"
    "変換が書いた TeX ソース (手で直したものも) から図形ファイルを作ります。出力は既定で\n"
    "INPUT と同じ場所に拡張子 .fig で、あるファイルは --force がなければ上書きしません。\n"
    "読めない行は行番号と内容を標準エラーに示して読み飛ばします。\n";

// The messages in English, for a user whose locale asks for English (see englishLocale).
const char* const UsageEnglish =
    "Usage: zuviver-tex [--class latex2e|latex209|uplatex|none] [--encoding sjis|utf-8]\n"
    "                   [--tight] [--check] [--pdf [--timeout S]] [-o OUTPUT] INPUT.fig\n"
    "\n"
    "Converts the figure file INPUT.fig into LaTeX source for the picture environment.\n"
    "The figure's style, width and caption are those saved in the figure file.\n"
    "The output's lines end in CR LF.\n"
    "\n"
    "  --class CLASS     document class: latex2e (default, jarticle), latex209, uplatex\n"
    "                    (ujarticle), none (no preamble)\n"
    "  --encoding CODE   the output's encoding: sjis (default, for platex -kanji=sjis), utf-8\n"
    "                    (for platex and uplatex); uplatex is always utf-8\n"
    "  --tight           takes the figure's extent from its elements alone (by default the top\n"
    "                    left reaches out to coordinate 999)\n"
    "  --check           converts nothing and lists, one a line on standard output, the elements\n"
    "                    pLaTeX cannot draw and the texts that stop it; exit status 1 when there\n"
    "                    are any (a conversion warns of the same lines)\n"
    "  --pdf             writes, in place of the source, a one-page PDF of the typeset figure\n"
    "                    with a margin of 2 mm and every font embedded: Shift_JIS is typeset by\n"
    "                    platex -kanji=sjis, UTF-8 by platex, uplatex by uplatex, then dvipdfmx\n"
    "  --timeout S       the time limit of typesetting, seconds (default 10); stopped beyond it\n"
    "  -o OUTPUT         the output file (default: beside INPUT with the extension .tex, or .pdf\n"
    "                    with --pdf); - is standard output\n"
    "  -h, --help        shows this help\n"
    "\n"
    "        zuviver-tex --from-tex [--force] [-o OUTPUT.fig] INPUT.tex\n"
    "\n"
    "Makes a figure file from the TeX source the conversion wrote (edited by hand or not),\n"
    "by default beside INPUT with the extension .fig; an existing file is replaced only with\n"
    "--force. Lines it cannot read are named on standard error with their number and skipped.\n";

const std::pair<const char*, const char*> EnglishMessages[] = {
    {Usage, UsageEnglish},
    {" の後に値がありません", " needs a value"},
    {"--encoding は sjis, utf-8 のどちらかです: ", "--encoding takes sjis or utf-8: "},
    {"--class は latex2e, latex209, uplatex, none のどれかです: ",
     "--class takes latex2e, latex209, uplatex or none: "},
    {"知らないオプションです: ", "unknown option: "},
    {"--timeout は正の秒数です: ", "--timeout takes a positive number of seconds: "},
    {"zuviver-tex: %s: TeX のエラー: %s\n", "zuviver-tex: %s: TeX error: %s\n"},
    {"zuviver-tex: %s: 図のソースの %d 行目: %s\n",
     "zuviver-tex: %s: line %d of the picture: %s\n"},
    {"zuviver-tex: %s: 図が組版に使えない指定をしているので組版しません: %s\n",
     "zuviver-tex: %s: the figure asks for what typesetting does not allow, not typeset: %s\n"},
    {"zuviver-tex: %s: 組版が %g 秒で終わらないので止めました\n",
     "zuviver-tex: %s: typesetting did not end within %g s and was stopped\n"},
    {"zuviver-tex: %s: 組版を中断しました\n", "zuviver-tex: %s: typesetting interrupted\n"},
    {"zuviver-tex: %s が見つかりません (Debian では %s を入れてください)\n",
     "zuviver-tex: %s not found (on Debian, install %s)\n"},
    {"zuviver-tex: %s: 組版できません: %s\n", "zuviver-tex: %s: cannot typeset: %s\n"},
    {"入力ファイルは一つだけ指定してください", "give only one input file"},
    {"入力ファイルがありません (--help で使い方を表示)", "no input file (--help shows the usage)"},
    {"upLaTeX のソースは UTF-8 だけです (--encoding sjis は使えません)",
     "upLaTeX source is UTF-8 only (--encoding sjis cannot be used)"},
    {"標準出力に書き込めません", "cannot write to standard output"},
    {": テキストを測る部品を読み込めません (", ": cannot load the module that measures texts ("},
    {": 出力先が入力ファイルと同じです (-o で別の名前を指定してください)",
     ": the output is the input file (give another name with -o)"},
    {": 図形がありません", ": the figure is empty"},
    {"zuviver-tex: 警告: %s: %s\n", "zuviver-tex: warning: %s: %s\n"},
    {"zuviver-tex: 警告: %s: %s は Shift_JIS で表せないので ? にしました\n",
     "zuviver-tex: warning: %s: %s cannot be written in Shift_JIS and became ?\n"},
    {"--from-tex と一緒には使えないオプションです: ", "an option --from-tex does not take: "},
    {": ファイルがあります (上書きするには --force を付けてください)",
     ": the file exists (add --force to replace it)"},
    {"zuviver-tex: 警告: %s: %d 行目を読み飛ばしました: %s\n",
     "zuviver-tex: warning: %s: line %d skipped: %s\n"},
    {" が図形ファイルに収まりません (65535 バイトまで)",
     " does not fit in a figure file (65535 bytes at most)"},
    {"zuviver-tex: 警告: %s: %s の %s は Shift_JIS で表せないので ? にしました\n",
     "zuviver-tex: warning: %s: %s: %s cannot be written in Shift_JIS and became ?\n"},
};

// As the editor (through Qt) decides: English when the locale's languages (LANGUAGE, then LC_ALL,
// LC_MESSAGES or LANG) name English before Japanese; Japanese otherwise, and always under the bare
// C or POSIX locale, where LANGUAGE counts for nothing.
bool englishLocale() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  std::string locale = variable("LC_ALL");
  if (locale.empty()) locale = variable("LC_MESSAGES");
  if (locale.empty()) locale = variable("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX") return false;
  std::string languages = variable("LANGUAGE") + ":" + locale;
  for (size_t start = 0; start <= languages.size();) {
    const size_t end = std::min(languages.find(':', start), languages.size());
    const std::string item = languages.substr(start, end - start);
    const std::string language = item.substr(0, item.find_first_of("_.@-"));
    if (language == "en") return true;
    if (language == "ja") return false;
    start = end + 1;
  }
  return false;
}

// The message in the user's language: japanese itself, or its English from the table.
const char* say(const char* japanese) {
  static const bool english = englishLocale();
  if (!english) return japanese;
  for (const auto& [ja, en] : EnglishMessages) {
    if (std::strcmp(ja, japanese) == 0) return en;
  }
  return japanese;
}

namespace fs = std::filesystem;

// Paths stay in the file system's own bytes, as the arguments come.
struct Options {
  std::string input;
  std::string output;  // empty: beside the input
  int16_t documentClass = 1;
  bool check = false;  // report the problems instead of converting
  bool tight = false;  // the picture's extent from the elements alone
  bool pdf = false;    // typeset into a PDF instead of writing the source
  double timeout = DefaultTypesetSeconds;
  std::optional<int16_t> encoding;  // 0 Shift_JIS, 1 UTF-8; unset: Shift_JIS, or UTF-8 for upLaTeX
};

int fail(const std::string& message) {
  std::fprintf(stderr, "zuviver-tex: %s\n", message.c_str());
  return 1;
}

std::optional<int16_t> classCode(const std::string& name) {
  if (name == "latex2e") return 1;
  if (name == "latex209") return 2;
  if (name == "uplatex") return 3;
  if (name == "none") return 0;
  return std::nullopt;
}

// Parses the arguments; on a fault returns the message to print.
std::optional<std::string> parse(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      help = true;
      return std::nullopt;
    }
    if (arg == "--check" || arg == "--tight" || arg == "--pdf") {
      (arg == "--check" ? options.check : arg == "--tight" ? options.tight : options.pdf) = true;
      continue;
    }
    if (arg == "--class" || arg == "--encoding" || arg == "--timeout" || arg == "-o") {
      if (i + 1 >= argc) return arg + say(" の後に値がありません");
      const std::string value = argv[++i];
      if (arg == "--timeout") {
        char* end = nullptr;
        options.timeout = std::strtod(value.c_str(), &end);
        // Up to a day: beyond, the deadline's arithmetic is no longer exact.
        if (value.empty() || *end != '\0' || !std::isfinite(options.timeout) ||
            options.timeout <= 0 || options.timeout > 86400) {
          return say("--timeout は正の秒数です: ") + value;
        }
      } else if (arg == "-o") {
        options.output = value;
      } else if (arg == "--encoding") {
        if (value == "sjis") {
          options.encoding = 0;
        } else if (value == "utf-8") {
          options.encoding = 1;
        } else {
          return say("--encoding は sjis, utf-8 のどちらかです: ") + value;
        }
      } else if (auto code = classCode(value)) {
        options.documentClass = *code;
      } else {
        return say("--class は latex2e, latex209, uplatex, none のどれかです: ") + value;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return say("知らないオプションです: ") + arg;
    } else if (!options.input.empty()) {
      return say("入力ファイルは一つだけ指定してください");
    } else {
      options.input = arg;
    }
  }
  if (options.input.empty()) return say("入力ファイルがありません (--help で使い方を表示)");
  if (options.documentClass == 3 && options.encoding == 0) {
    return say("upLaTeX のソースは UTF-8 だけです (--encoding sjis は使えません)");
  }
  return std::nullopt;
}


// Where the TeX source goes as it is made: standard output ("-"), a device or a pipe written
// straight, or a file replaced only by a complete, synced write, so that a refused figure or a
// full disk leaves the old output as it was and no new one.
class Output {
 public:
  explicit Output(std::string path) : path_(std::move(path)) {}
  ~Output() {
    if (fd_ >= 0) ::close(fd_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view bytes) {
    if (!error_.empty()) return;
    if (toStdout()) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        error_ = say(StdoutError);
      return;
    }
    if (!started_ && !start()) return;
    if (file_) {
      file_->write(bytes);
      return;
    }
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return failed(written < 0 ? errno : EIO);
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  // Whether everything was written; if not, error says why.
  bool finish(std::string& error) {
    if (error_.empty()) {
      if (toStdout()) {
        if (std::fflush(stdout) != 0) error_ = say(StdoutError);
      } else if (file_) {
        if (const Status committed = file_->commit(); !committed) error_ = committed.error();
      } else if (fd_ >= 0) {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) failed(errno);
      }
    }
    error = error_;
    return error_.empty();
  }

 private:
  static constexpr const char* StdoutError = "標準出力に書き込めません";

  bool toStdout() const { return path_ == "-"; }

  // Opened when the first bytes come. A device or a pipe named as the output is written as it
  // is; anything else goes through a temporary file.
  bool start() {
    started_ = true;
    struct stat named {};
    if (::stat(path_.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ < 0) failed(errno);
      return fd_ >= 0;
    }
    file_ = std::make_unique<SafeFileWriter>(path_);
    if (const Status opened = file_->open(); !opened) {
      error_ = opened.error();
      return false;
    }
    return true;
  }
  void failed(int error) {
    error_ = path_ + ": 書き込めません (" + describeSystemError(error) + ")";
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  bool started_ = false;
  std::unique_ptr<SafeFileWriter> file_;
  int fd_ = -1;  // a device or a pipe
  std::string error_;
};

// Texts are measured in the label font by a module that brings in Qt's GUI layer; a figure
// without texts never loads it. The module is looked for beside the program (the build folder,
// or a copy kept together) and then in the installed module folder relative to the program's
// own, so an installed tree works wherever its prefix is. Empty, with the reason, when it
// cannot load.
std::unique_ptr<TextMeasure> loadLabelMeasure(int& argc, char** argv, std::string& error) {
  std::error_code ec;
  const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  std::string path;
  void* module = nullptr;
  for (const fs::path& place : {folder, folder / ZUVIVER_TEX_LABELS_DIR}) {
    path = (place / ZUVIVER_TEX_LABELS).lexically_normal().string();
    if (::access(path.c_str(), F_OK) != 0) continue;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    break;
  }
  using Make = TextMeasure* (*)(int*, char**);
  const auto make =
      module ? reinterpret_cast<Make>(dlsym(module, "zuviverTexLabelMeasure")) : nullptr;
  if (!make) {
    const char* why = dlerror();  // none when no module was found to open
    error = path + say(": テキストを測る部品を読み込めません (") +
            (why ? why : std::strerror(ENOENT)) + ")";
    return nullptr;
  }
  return std::unique_ptr<TextMeasure>(make(&argc, argv));
}

// Beside the input, with its last extension replaced by .tex (or .pdf).
std::string defaultOutput(const std::string& input, bool pdf) {
  return fs::path(input).replace_extension(pdf ? ".pdf" : ".tex").string();
}

// Set by SIGINT or SIGTERM while a typesetting runs: the engine is stopped and its folder removed.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void stopTypesetting(int) {
  interrupted = true;
}

// Typesets the picture and writes the PDF to out; on failure says why on standard error.
bool typesetInto(FigureModel& model, const TextMeasure& measure, const Options& options,
                 Output& out, std::vector<char32_t>& unmappable) {
  const std::string& input = options.input;
  const TexEngine engine = engineFor(model.DocumentClass, model.TexEncoding);
  Result<std::string> picture = pictureSource(model, measure, engine, options.tight, unmappable);
  if (!picture) {
    fail(input + ": " + picture.error());
    return false;
  }
  struct sigaction stop {};
  stop.sa_handler = stopTypesetting;
  sigemptyset(&stop.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &stop, nullptr);
  TypesetRequest request;
  request.picture = std::move(picture).value();
  request.engine = engine;
  request.timeoutSeconds = options.timeout;
  request.cancel = &interrupted;
  const TypesetResult result = typesetPicture(request);
  const char* name = input.c_str();
  switch (result.outcome) {
    case TypesetOutcome::Done:
      out.write(result.pdf);
      return true;
    case TypesetOutcome::TexError:
      std::fprintf(stderr, say("zuviver-tex: %s: TeX のエラー: %s\n"), name,
                   result.texError.c_str());
      if (result.line > 0) {
        std::fprintf(stderr, say("zuviver-tex: %s: 図のソースの %d 行目: %s\n"), name, result.line,
                     result.lineText.c_str());
      }
      return false;
    case TypesetOutcome::Refused:
      std::fprintf(stderr,
                   say("zuviver-tex: %s: 図が組版に使えない指定をしているので組版しません: %s\n"),
                   name, result.refusal.c_str());
      return false;
    case TypesetOutcome::TimedOut:
      std::fprintf(stderr, say("zuviver-tex: %s: 組版が %g 秒で終わらないので止めました\n"), name,
                   options.timeout);
      return false;
    case TypesetOutcome::Cancelled:
      std::fprintf(stderr, say("zuviver-tex: %s: 組版を中断しました\n"), name);
      return false;
    case TypesetOutcome::EngineMissing:
      std::fprintf(stderr,
                   say("zuviver-tex: %s が見つかりません (Debian では %s を入れてください)\n"),
                   result.missing.c_str(), TexPackage);
      return false;
    case TypesetOutcome::Failed:
      break;
  }
  std::fprintf(stderr, say("zuviver-tex: %s: 組版できません: %s\n"), name, result.detail.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  zuviver::setEnglishMessages(englishLocale());
  if (asksFromTex(argc, argv)) {
    const auto labels = [&](std::string& error) { return loadLabelMeasure(argc, argv, error); };
    return fromTexMain(argc, argv, {say, Usage, labels});
  }
  Options options;
  bool help = false;
  if (auto error = parse(argc, argv, options, help)) return fail(*error);
  if (help) {
    std::fputs(say(Usage), stdout);
    return 0;
  }
  const std::string& inputName = options.input;
  const std::string output =
      options.output.empty() ? defaultOutput(inputName, options.pdf) : options.output;
  if (output != "-" && sameFile(output, inputName)) {
    return fail(inputName +
                say(": 出力先が入力ファイルと同じです (-o で別の名前を指定してください)"));
  }

  Result<LoadedFigure> loaded = readFigureAt(inputName, inputName);
  if (!loaded) return fail(loaded.error());
  FigureModel model;
  applyLoadedFigure(model, std::move(loaded).value());
  model.DocumentClass = options.documentClass;
  model.TexEncoding = options.encoding.value_or(0);
  model.TexTight = options.tight;
  if (model.elementCount() == 0) return fail(inputName + say(": 図形がありません"));

  const std::vector<TexProblem> problems = checkTexPicture(model);
  if (options.check) {
    for (const TexProblem& p : problems) {
      std::printf("%s: %s\n", inputName.c_str(), describeTexProblem(model, p).c_str());
    }
    if (std::fflush(stdout) != 0) return fail(say("標準出力に書き込めません"));
    return problems.empty() ? 0 : 1;
  }

  std::unique_ptr<TextMeasure> measure;
  if (model.TextCount > 0) {
    std::string error;
    measure = loadLabelMeasure(argc, argv, error);
    if (!measure) return fail(error);
  }
  struct NoTexts final : TextMeasure {
    double TextWidth(const std::string&) const override { return 0; }
    double TextHeight(const std::string&) const override { return 0; }
  } noTexts;
  const TextMeasure& measuring = measure ? *measure : static_cast<TextMeasure&>(noTexts);
  Output out(output);
  std::vector<char32_t> unmappable;
  const auto warn = [&] {
    for (const TexProblem& p : problems) {
      std::fprintf(stderr, say("zuviver-tex: 警告: %s: %s\n"), inputName.c_str(),
                   describeTexProblem(model, p).c_str());
    }
  };
  if (options.pdf) {
    // The checker's warnings before TeX's words: they often say why TeX stopped.
    warn();
    if (!typesetInto(model, measuring, options, out, unmappable)) return 1;
  } else {
    const Status made = MakeTexFile(
        model, measuring, [&out](std::string_view bytes) { out.write(bytes); }, unmappable);
    if (!made) return fail(inputName + ": " + made.error());
  }
  if (!options.pdf) warn();
  for (char32_t c : unmappable) {
    std::fprintf(stderr,
                 say("zuviver-tex: 警告: %s: %s は Shift_JIS で表せないので ? にしました\n"),
                 inputName.c_str(), describeCharacter(c).c_str());
  }
  std::string error;
  return out.finish(error) ? 0 : fail(error);
}
