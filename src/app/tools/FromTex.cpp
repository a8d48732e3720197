// Reading a TeX source back into a figure file from the command line.
#include "FromTex.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "Cp932Codec.h"
#include "FigureWrite.h"
#include "SafeWrite.h"
#include "TexRead.h"

namespace zuviver {

namespace {

namespace fs = std::filesystem;

// Filled by parse; the only positional argument is the input.
struct Options {
  std::string input;
  std::string output;  // empty: beside the input
  bool force = false;  // an existing output may be replaced
  bool help = false;
};

// Parses the arguments; on a fault returns the message to print.
std::optional<std::string> parse(int argc, char** argv, Options& options, const FromTexTools& t) {
  // A help flag returns at once, so arguments after it are never checked.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--from-tex") continue;
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      return std::nullopt;
    }
    if (arg == "--force") {
      options.force = true;
    } else if (arg == "-o") {
      if (i + 1 >= argc) return arg + t.say(" の後に値がありません");
      options.output = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return t.say("--from-tex と一緒には使えないオプションです: ") + arg;
    } else if (!options.input.empty()) {
      return t.say("入力ファイルは一つだけ指定してください");
    } else {
      options.input = arg;
    }
  }
  if (options.input.empty()) return t.say("入力ファイルがありません (--help で使い方を表示)");
  return std::nullopt;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "zuviver-tex: %s\n", message.c_str());
  return 1;
}


// The label module, loaded when the first text is measured; a source without texts never loads
// it. A failure to load is kept for the caller, and texts then measure nothing.
class LazyMeasure final : public TextMeasure {
 public:
  explicit LazyMeasure(const FromTexTools& tools) : tools_(tools) {}
  double TextWidth(const std::string& text) const override {
    return loaded() ? measure_->TextWidth(text) : 0;
  }
  double TextHeight(const std::string& text) const override {
    return loaded() ? measure_->TextHeight(text) : 0;
  }
  const std::string& error() const { return error_; }

 private:
  // Tries the loader only once: tried_ is set before the call, so after a failure every later text
  // measures 0 and error_ keeps the reason. The members are mutable because the measuring methods
  // are const.
  bool loaded() const {
    if (!tried_) {
      tried_ = true;
      measure_ = tools_.labelMeasure(error_);
    }
    return measure_ != nullptr;
  }
  // Held by reference: the FromTexTools must outlive this measure.
  const FromTexTools& tools_;
  mutable bool tried_ = false;
  mutable std::unique_ptr<TextMeasure> measure_;
  mutable std::string error_;
};

// "-" writes straight to standard output and checks the flush too; any other name goes through
// SafeFileWriter, whose commit status is what the caller gets.
Status writeOutput(const std::string& output, std::string_view bytes, bool replace,
                   const FromTexTools& t) {
  if (output == "-") {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0)
      return Status::failure(t.say("標準出力に書き込めません"));
    return Status::success();
  }
  SafeFileWriter writer(output);
  if (!replace) writer.keepExisting();
  if (Status opened = writer.open(); !opened) return opened;
  writer.write(bytes);
  return writer.commit();
}

}  // namespace

// Skipping the value after -o keeps an output named --from-tex from switching the mode: with the
// arguments -o --from-tex a.fig this returns false.
bool asksFromTex(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--from-tex") return true;
    // The value of -o is no option.
    if (std::string_view(argv[i]) == "-o") ++i;
  }
  return false;
}

int fromTexMain(int argc, char** argv, const FromTexTools& t) {
  Options options;
  if (auto error = parse(argc, argv, options, t)) return fail(*error);
  if (options.help) {
    std::fputs(t.say(t.usage), stdout);
    return 0;
  }
  const std::string& input = options.input;
  // The input's last extension is replaced, or one is added: dir/a.tex gives dir/a.fig, and a
  // gives a.fig.
  const std::string output =
      options.output.empty() ? fs::path(input).replace_extension(".fig").string() : options.output;
  // Checked before anything is read, so the input is never overwritten by its own conversion.
  if (output != "-" && sameFile(output, input)) {
    return fail(input +
                t.say(": 出力先が入力ファイルと同じです (-o で別の名前を指定してください)"));
  }
  std::error_code ec;
  // symlink_status does not follow a link, so even a link pointing nowhere counts as an existing
  // output.
  if (output != "-" && !options.force && fs::exists(fs::symlink_status(output, ec))) {
    return fail(output + t.say(": ファイルがあります (上書きするには --force を付けてください)"));
  }

  const LazyMeasure measure(t);
  Result<TexReading> read = readTexFileAt(input, input, measure);
  if (!read) return fail(read.error());
  // A failed module load does not fail the reading; the error kept by the measure decides here,
  // since its texts would have measured 0.
  if (!measure.error().empty()) return fail(measure.error());
  const TexReading& reading = read.value();
  // Skipped lines only warn; the figure is still written without them.
  for (const SkippedLine& line : reading.skipped) {
    std::fprintf(stderr, t.say("zuviver-tex: 警告: %s: %d 行目を読み飛ばしました: %s\n"),
                 input.c_str(), line.number, printableLine(line.text).c_str());
  }

  FigureModel model;
  applyLoadedFigure(model, reading.figure);
  const FigHeader& header = reading.figure.header;
  const FigureBytes image = encodeFigureBytes(model, header.WindowWidth, header.WindowHeight);
  // A string too long for the figure file stops the run before any output is written; only the
  // first one is named.
  if (!image.tooLong.empty()) {
    return fail(input + ": " + image.tooLong.front() +
                t.say(" が図形ファイルに収まりません (65535 バイトまで)"));
  }
  // Characters Shift_JIS cannot hold still leave the file written, only with a warning for each.
  for (const UnmappableChar& c : image.unmappable) {
    std::fprintf(
        stderr, t.say("zuviver-tex: 警告: %s: %s の %s は Shift_JIS で表せないので ? にしました\n"),
        input.c_str(), c.where.c_str(), describeCharacter(c.character).c_str());
  }
  if (Status written = writeOutput(output, image.bytes, options.force, t); !written) {
    return fail(written.error());
  }
  return 0;
}

// When both paths exist, equivalent compares the files themselves, so a link or a hard link to the
// input is caught; otherwise, or on error, the absolute, lexically normalized paths are compared,
// so ./a.fig matches a.fig.
bool sameFile(const std::string& output, const std::string& input) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(output, ec) && fs::exists(input, ec)) {
    const bool same = fs::equivalent(output, input, ec);
    if (!ec) return same;
  }
  return fs::absolute(output, ec).lexically_normal() == fs::absolute(input, ec).lexically_normal();
}

}  // namespace zuviver
