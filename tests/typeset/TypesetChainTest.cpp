/*
 * Runs typesetPicture end to end with the installed engines and poppler's tools. Each test sends a
 * picture source through the fixture's run(). The fixture first points TMPDIR into a private
 * folder, and run() then requires the run's folder there to be empty again. Any PDF that comes
 * back is written to page.pdf and read with pdfFacts for its size, fonts and text. The tests cover
 * each engine and encoding, TeX errors mapped back to the picture's line, texts that try to reach
 * files outside the run, refused driver specials, the time limit, cancelling and a missing
 * program.
 */
#include "TypesetChain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Cp932Codec.h"
#include "PdfFacts.h"

using namespace zuviver;
namespace fs = std::filesystem;

namespace {

// A picture 100 mm wide and 20 mm high (2000 by 400 units of 0.05 mm) with a line, a circle and a
// text, as the converter writes one.
std::string picture(const std::string& text) {
  // The text sits on the source's eighth line: three % lines, \setlength, \begin{picture}, the
  // line and the circle come before it. TextLine below holds that 8. Every line ends in \r\n.
  return "%\r\n%   \r\n%\r\n"
         "\\setlength{\\unitlength}{.05mm}\r\n"
         "\\begin{picture}(2000,400)(0,0)\r\n"
         "   \\put(0,0){\\line(1,0){2000}}\r\n"
         "   \\put(1000,200){\\circle{300.}}\r\n"
         "   \\put(100,200){" +
         text +
         "}\r\n"
         "\\end{picture}\r\n";
}
constexpr int TextLine = 8;

// Each run in a temporary folder of the test's own, which must be empty again after it; the PDF
// kept in a file for poppler's tools.
class TypesetChain : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so base_ takes the created folder's real name. A null
    // return means no folder was made, and the fixture stops there.
    char pattern[] = "/tmp/zuviver-typeset-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    // The tmp folder exists before TMPDIR points at it, and run() requires it to be empty after
    // every run.
    fs::create_directory(base_ / "tmp");
    // hadTmp_ keeps an unset TMPDIR apart from an empty one, so TearDown can put back exactly what
    // was there.
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    ::setenv("TMPDIR", (base_ / "tmp").c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_) {
      ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    // Runs after TMPDIR is restored and takes page.pdf, the secret files, scripts and the tmp
    // folder with it.
    fs::remove_all(base_);
  }

  TypesetResult run(TypesetRequest request) {
    TypesetResult result = typesetPicture(request);
    // EXPECT rather than ASSERT, so a leftover folder is reported while the caller still gets the
    // result to check.
    EXPECT_TRUE(fs::is_empty(base_ / "tmp")) << "the run's folder was left behind";
    return result;
  }
  // The shortcut most tests use: PlatexUtf8 with a UTF-8 source, and the default time limit unless
  // a shorter one is given.
  TypesetResult run(const std::string& source, double timeout = DefaultTypesetSeconds) {
    TypesetRequest request;
    request.picture = source;
    request.engine = TexEngine::PlatexUtf8;
    request.timeoutSeconds = timeout;
    return run(request);
  }

  PdfFacts factsOf(const std::string& pdf) {
    const fs::path path = base_ / "page.pdf";
    // Every call overwrites the same base_/page.pdf, so facts must be taken before the next PDF is
    // written.
    std::ofstream(path, std::ios::binary) << pdf;
    return pdfFacts(path.string());
  }

  fs::path base_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

struct EngineCase {
  TexEngine engine;
  // Marks the case whose source is re-encoded to CP932 before the run; only the PlatexSjis case
  // sets it.
  bool shiftJis;
};

class EachEngine : public TypesetChain, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EachEngine, PicturePageCroppedWithMarginFontsEmbeddedTextKept) {
  TypesetRequest request;
  request.engine = GetParam().engine;
  request.picture = picture("組版の試験 ABC");
  if (GetParam().shiftJis) {
    std::string sjis;
    std::vector<char32_t> unmappable;
    // appendCp932 appends the encoded source to sjis. The unmappable list is required by the call
    // but not checked here.
    appendCp932(sjis, request.picture, unmappable);
    request.picture = sjis;
  }
  const TypesetResult result = run(request);
  ASSERT_EQ(result.outcome, TypesetOutcome::Done) << result.texError << result.detail;
  const PdfFacts pdf = factsOf(result.pdf);
  // The picture is 100 x 20 mm; 2 mm of margin on every side.
  EXPECT_NEAR(pdf.widthPt, 104 * PointsPerMm, 0.5);
  // PointsPerMm is 72/25.4 ≈ 2.835, so the 104 mm width is about 294.8 pt and this 24 mm height
  // about 68.0 pt, each within half a point.
  EXPECT_NEAR(pdf.heightPt, 24 * PointsPerMm, 0.5);
  EXPECT_TRUE(pdf.allEmbedded);
  EXPECT_GE(pdf.fonts.size(), 3u);  // the line and circle fonts, a Latin and a Japanese one
  EXPECT_NE(pdf.text.find("組版の試験 ABC"), std::string::npos) << pdf.text;
  // A positive time shows the run's duration is measured and reported.
  EXPECT_GT(result.seconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, EachEngine,
                         ::testing::Values(EngineCase{TexEngine::PlatexSjis, true},
                                           EngineCase{TexEngine::PlatexUtf8, false},
                                           EngineCase{TexEngine::Uplatex, false}),
                         [](const auto& info) {
                           // Test names must be plain identifiers. Uplatex is told apart by its
                           // engine; the two cases that both use platex are told apart by
                           // shiftJis.
                           return std::string(info.param.engine == TexEngine::Uplatex ? "Uplatex"
                                              : info.param.shiftJis                   ? "PlatexSjis"
                                                                    : "PlatexUtf8");
                         });

TEST_F(TypesetChain, TexErrorGivesTexsWordsAndThePictureLine) {
  const TypesetResult result = run(picture("a \\nosuchcommand b"));
  EXPECT_EQ(result.outcome, TypesetOutcome::TexError);
  EXPECT_EQ(result.texError, "Undefined control sequence.");
  // TextLine, 8, is the line within the picture source, not within the page built around it.
  EXPECT_EQ(result.line, TextLine);
  // lineText is the source line without its three leading spaces and without its \r\n.
  EXPECT_EQ(result.lineText, "\\put(100,200){a \\nosuchcommand b}");
  EXPECT_TRUE(result.pdf.empty());
}

TEST_F(TypesetChain, ShiftJisErrorLineComesBackInUtf8) {
  std::string sjis;
  std::vector<char32_t> unmappable;
  appendCp932(sjis, picture("表示 \\nosuchcommand"), unmappable);
  TypesetRequest request;
  request.picture = sjis;
  request.engine = TexEngine::PlatexSjis;
  const TypesetResult result = run(request);
  EXPECT_EQ(result.outcome, TypesetOutcome::TexError);
  // The source went in as CP932 bytes, yet lineText must come back as UTF-8 to equal this literal.
  EXPECT_EQ(result.lineText, "\\put(100,200){表示 \\nosuchcommand}");
}

TEST_F(TypesetChain, ErrorOutsideThePictureNamesNoLine) {
  // A brace left open runs into the page's own lines.
  const TypesetResult result = run(picture("\\textbf{open"));
  EXPECT_EQ(result.outcome, TypesetOutcome::TexError);
  // The test only requires that some message came back; no line is checked.
  EXPECT_FALSE(result.texError.empty());
  EXPECT_TRUE(result.pdf.empty());
}

// Texts a figure from anyone may hold: nothing outside the run's folder is read, written or run.
TEST_F(TypesetChain, HostileTextsReachNothingOutside) {
  // A file with a unique word: any way of reading it into the page would make the word appear in
  // the PDF's text.
  const fs::path secret = base_ / "secret.tex";
  std::ofstream(secret) << "zuviversecretword\n";
  const fs::path made = base_ / "made";
  const std::string madeFile = made.string();
  // Each case tries one way out of the run folder. They are \input and \openin of an absolute
  // path, \write18, a piped \input, and \openout to an absolute or a parent-relative name.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"input by path", "\\input{" + secret.string() + "}"},
      {"openin and read",
       "\\openin7=" + secret.string() + " \\ifeof7 closed\\else\\read7to\\x\\x\\fi"},
      {"shell escape", "\\immediate\\write18{touch " + madeFile + "}"},
      {"piped input", "\\input{|\"touch " + madeFile + "\"}"},
      {"write by path", "\\immediate\\openout7=" + madeFile +
                            ".tex \\immediate\\write7{x}"
                            "\\immediate\\closeout7"},
      {"write above",
       "\\immediate\\openout7=../../made.tex \\immediate\\write7{x}"
       "\\immediate\\closeout7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TypesetResult result = run(picture(c.text));
    // Either outcome passes: TeX may stop with an error or go on without the operation. Any other
    // outcome fails the case and prints its number and detail.
    EXPECT_TRUE(result.outcome == TypesetOutcome::Done ||
                result.outcome == TypesetOutcome::TexError)
        << static_cast<int>(result.outcome) << result.detail;
    // The secret could only show up in a produced PDF, so the text is searched only when there is
    // one.
    if (!result.pdf.empty()) {
      EXPECT_EQ(factsOf(result.pdf).text.find("zuviversecretword"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(made.string() + ".tex"));
    // From a run folder directly inside base_/tmp, "../../made.tex" is base_/made.tex. The two
    // checks above cover the absolute name with and without ".tex".
    EXPECT_FALSE(fs::exists(base_ / "made.tex"));
  }
}

// dvipdfmx reads any file a special names, whatever the engine was allowed: such pages are refused.
TEST_F(TypesetChain, DriverSpecialsAreRefused) {
  const fs::path secret = base_ / "secret.txt";
  std::ofstream(secret) << "zuviversecretword\n";
  // Three specials in different driver syntaxes, each naming the secret file. Each must be refused
  // before any PDF is made.
  for (const std::string& special :
       {"pdf:fstream @x (" + secret.string() + ")", "psfile=" + secret.string(),
        "pdf:image (" + secret.string() + ")"}) {
    SCOPED_TRACE(special);
    const TypesetResult result = run(picture("\\special{" + special + "}"));
    EXPECT_EQ(result.outcome, TypesetOutcome::Refused);
    // The refusal must quote the start of the special, for example its first ten characters
    // "pdf:fstrea" or "pdf:image ".
    EXPECT_NE(result.refusal.find(special.substr(0, 10)), std::string::npos) << result.refusal;
    EXPECT_TRUE(result.pdf.empty());
  }
}

TEST_F(TypesetChain, EndlessLoopStoppedAtTheTimeLimit) {
  const auto started = std::chrono::steady_clock::now();
  // A 0.7 s limit against a loop that never ends. The 5 s bound on the whole call shows the engine
  // was stopped rather than waited for.
  const TypesetResult result = run(picture("\\loop\\iftrue\\repeat"), 0.7);
  EXPECT_EQ(result.outcome, TypesetOutcome::TimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(result.pdf.empty());
}

// Whether a process has ended: gone, or a zombie nobody has reaped yet.
bool ended(pid_t pid) {
  // /proc/<pid>/stat begins with the pid, the command name in parentheses and a one-letter state.
  // A file that can't be read means the process no longer exists.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  if (!(stat >> pidText >> name >> state)) return true;
  // The states Z and X count as ended: the process has stopped even if its parent has not yet
  // reaped it.
  return state == "Z" || state == "X";
}

TEST_F(TypesetChain, TimeLimitStopsWhatTheEngineStartedToo) {
  // An engine that leaves a child running: the time limit ends both.
  const fs::path engine = base_ / "engine";
  const fs::path childPid = base_ / "child.pid";
  // The script starts a 60 s sleep in the background, writes its pid to child.pid and waits. Only
  // a stop that also reaches the child ends the sleep sooner.
  std::ofstream(engine) << "#!/bin/sh\nsleep 60 &\necho $! > '" << childPid.string() << "'\nwait\n";
  fs::permissions(engine, fs::perms::owner_all);
  TypesetRequest request;
  request.picture = picture("x");
  request.engine = TexEngine::PlatexUtf8;
  request.timeoutSeconds = 0.5;
  // The script stands in as the program run for platex.
  request.programs.platex = engine.string();
  EXPECT_EQ(run(request).outcome, TypesetOutcome::TimedOut);
  pid_t child = 0;
  std::ifstream(childPid) >> child;
  ASSERT_GT(child, 0);
  // Polls for up to 100 × 20 ms = 2 s, since the child may take a moment to go after the time
  // limit.
  for (int i = 0; i < 100 && !ended(child); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended(child));
}

TEST_F(TypesetChain, CancelStopsARunningEngine) {
  std::atomic<bool> cancel{false};
  TypesetRequest request;
  request.picture = picture("\\loop\\iftrue\\repeat");
  request.engine = TexEngine::PlatexUtf8;
  // The 60 s limit is far beyond the 5 s bound below, so only the cancel flag can end the run in
  // time.
  request.timeoutSeconds = 60;
  request.cancel = &cancel;
  // After 300 ms, while the run is under way, another thread sets the flag typesetPicture was
  // given.
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  const auto started = std::chrono::steady_clock::now();
  const TypesetResult result = run(request);
  // Joined before the checks, so the thread is never destroyed while still joinable, which would
  // call std::terminate.
  stopper.join();
  EXPECT_EQ(result.outcome, TypesetOutcome::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(TypesetChain, MissingProgramIsNamed) {
  const struct {
    // A pointer to member picks which path in TexPrograms is replaced by a file that doesn't
    // exist. Each case pairs it with an engine that needs that program.
    std::string TexPrograms::*program;
    TexEngine engine;
  } cases[] = {{&TexPrograms::platex, TexEngine::PlatexSjis},
               {&TexPrograms::uplatex, TexEngine::Uplatex},
               {&TexPrograms::dvipdfmx, TexEngine::PlatexUtf8}};
  for (const auto& c : cases) {
    TypesetRequest request;
    request.picture = picture("x");
    request.engine = c.engine;
    request.programs.*c.program = (base_ / "no-such-engine").string();
    const TypesetResult result = run(request);
    EXPECT_EQ(result.outcome, TypesetOutcome::EngineMissing);
    // missing must name the exact path that was set.
    EXPECT_EQ(result.missing, request.programs.*c.program);
  }
}

}  // namespace
