// The picture-mode checker. Its bounds are those of LaTeX's picture commands as pLaTeX runs them
// (latex.ltx, the line10 and lcircle10 fonts): \line and \vector test their slopes, \circle picks
// the nearest of its sizes in steps of 4 pt up to 40 pt, \circle* in steps of 1 pt up to 15 pt.
#include "PictureCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "Cp932Codec.h"
#include "Language.h"
#include "NumberFormat.h"
#include "TexSource.h"
#include "TexText.h"

namespace zuviver {

namespace {

// TeX points per millimetre, from 72.27 pt to the inch: 1 mm is about 2.845 pt.
constexpr double PointsPerMm = 72.27 / 25.4;
// \circle warns from the size whose nearest step is beyond 40 pt; \circle* stops growing at 15 pt.
constexpr double LargestCircle = 40, CircleWarns = 42;
// Each bound lies halfway from the largest size to a next step that does not exist: 42 between 40
// and 44 for \circle, 15.5 between 15 and 16 for \circle*. A smaller diameter still rounds to a
// size the font has.
constexpr double LargestDisc = 15, DiscStops = 15.5;
// A slope's piece of line is 10 pt wide, or narrower for a rise steeper than its run.
constexpr double LinePiece = 10;

// The next code point of UTF-8 text at i, moving i past it; U+FFFD for a byte that is no UTF-8.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A
  // continuation byte, or 0xF8 and above, gives 0. For 0xE3, 0xE3 >> 4 is 14, so the length is 3.
  int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // 0x7F >> length keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, the low
  // four bits of 1110xxxx.
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // A byte that is not 10xxxxxx ends the sequence early. Only the lead is skipped, so that byte
    // is read again as a lead.
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

// InJis is a two-byte code in JIS X 0208's rows, HalfWidthKana a single byte, OutsideJis any other
// two-byte code, and NoForm a character that code page 932 cannot write.
enum class JisForm { InJis, HalfWidthKana, OutsideJis, NoForm };

// Where a character beyond ASCII stands in code page 932: JIS X 0208 has the two-byte rows 1 to 8
// and 16 to 84; row 13 (①, ㈱), rows 89 to 92 and the lead bytes from 0xF0 are extensions.
JisForm jisForm(char32_t c) {
  std::string utf8, bytes;
  appendUtf8(utf8, c);
  std::vector<char32_t> unmappable;
  // The character goes through the same code page 932 converter that writes the file, so the
  // verdict matches the bytes the file will hold.
  appendCp932(bytes, utf8, unmappable);
  if (!unmappable.empty()) return JisForm::NoForm;
  if (bytes.size() == 1) return JisForm::HalfWidthKana;
  unsigned lead = static_cast<unsigned char>(bytes[0]);
  const unsigned trail = static_cast<unsigned char>(bytes[1]);
  if (lead >= 0xF0) return JisForm::OutsideJis;
  if (lead >= 0xE0) lead -= 0x40;
  // Each lead byte covers two rows, the odd one for trail bytes below 0x9F. Example: あ is 0x82
  // 0xA0, giving (0x82 - 0x81) * 2 + 1 + 1 = row 4. ① is 0x87 0x40, giving row 13, outside.
  const unsigned row = (lead - 0x81) * 2 + 1 + (trail >= 0x9F ? 1 : 0);
  return (row <= 8 || (row >= 16 && row <= 84)) ? JisForm::InJis : JisForm::OutsideJis;
}

// Environments in which & separates cells, so an & inside them is no error.
bool alignmentEnvironment(std::string_view name) {
  for (std::string_view known : {"tabular", "tabular*", "array", "eqnarray", "eqnarray*"}) {
    if (name == known) return true;
  }
  return false;
}

class Checker {
 public:
  explicit Checker(const FigureModel& m) : m_(m) {
    // Example: a unitMm of 0.1234567 is written ".123457"; strtod reads that back and PointsPerMm
    // turns it into about 0.3513 pt. Without a scale unitPt_ stays 0, and the pt-based checks in
    // segment and circle are skipped.
    if (const std::optional<FigureScale> scale = figureScale(m)) {
      // The \unitlength as the source writes it.
      unitPt_ = std::strtod(FormatHash(scale->unitMm, 6).c_str(), nullptr) * PointsPerMm;
    }
  }

  std::vector<TexProblem> run() {
    if (!usableFigureWidth(m_.FigureWidthMm)) {
      add({Kind::None, 0, TexRule::FigureWidth, m_.FigureWidthMm, MaxFigureWidthMm});
    }
    // The element arrays are read from index 1 up to and including each count, the numbers the TeX
    // comments use.
    for (int n = 1; n <= m_.LineCount; ++n) segment(Kind::Line, n, m_.Lines[n]);
    for (int n = 1; n <= m_.VectorCount; ++n) segment(Kind::Vector, n, m_.Vectors[n]);
    for (int n = 1; n <= m_.CircleCount; ++n) circle(n, m_.Circles[n]);
    for (int n = 1; n <= m_.TextCount; ++n) text(Kind::Text, n, m_.Texts[n].Text);
    for (int n = 1; n <= m_.BoxCount; ++n) {
      const BoxRec& b = m_.Boxes[n];
      // Written as !(x > 0) so that NaN is caught along with zero and negatives. The width goes in
      // value and the height in limit.
      if (!(b.Width > 0) || !(b.Height > 0)) {
        add({Kind::Box, n, TexRule::SizeNotPositive, b.Width, b.Height});
      }
      text(Kind::Box, n, b.Text);
    }
    // The caption is checked only for FigureStyle 1. CaptionIndex under Kind::None sets it apart
    // from the figure's index 0.
    if (m_.FigureStyle == 1) text(Kind::None, CaptionIndex, m_.Caption);
    return std::move(problems_);
  }

 private:
  void add(TexProblem p) { problems_.push_back(std::move(p)); }

  void segment(int16_t kind, int n, const LineRec& r) {
    const int run = std::abs(r.Run), rise = std::abs(r.Rise);
    TexProblem p{kind, n, TexRule::LineSlope};
    p.run = r.Run, p.rise = r.Rise;
    // A slope fault or a negative length ends the check. The record problem replaces the rule,
    // with the length as value and the signed run and rise already set.
    if (const std::optional<TexRule> rule = segmentRecordProblem(kind, r)) {
      p.rule = *rule;
      p.value = r.Length;
      return add(p);
    }
    const bool sloped = run != 0 && rise != 0;
    if (!sloped || !(r.Length > 0) || !(unitPt_ > 0)) return;
    const double lengthPt = r.Length * unitPt_;
    // Example: slope (1, 3) gives 10 × 1/3 ≈ 3.33 pt, and slope (3, 1) the full 10 pt. A length of
    // 2 at 1 pt per unit is 2 pt, below 3.33, so (1, 3) is too short.
    const double shortest = LinePiece * std::min(1.0, static_cast<double>(run) / rise);
    if (lengthPt < shortest) {
      p.rule = TexRule::TooShort;
      p.value = lengthPt, p.limit = shortest;
      add(p);
    }
  }

  void circle(int n, const CircleRec& c) {
    // Any radius not above 0, NaN included, is reported with no limit and no further test.
    if (!(c.Radius > 0)) return add({Kind::Circle, n, TexRule::SizeNotPositive, c.Radius});
    if (!(unitPt_ > 0)) return;
    const double diameter = 2.0 * c.Radius * unitPt_;
    // Kind 1 is \circle and any other kind a disc. Example: radius 8 at 1 mm per unit is 2 × 8 ×
    // 2.845 ≈ 45.5 pt. That is past 42, so CircleTooLarge is reported with limit 40.
    if (c.Kind == 1 && diameter >= CircleWarns) {
      add({Kind::Circle, n, TexRule::CircleTooLarge, diameter, LargestCircle});
    } else if (c.Kind != 1 && diameter >= DiscStops) {
      add({Kind::Circle, n, TexRule::DiscTooLarge, diameter, LargestDisc});
    }
  }

  void text(int16_t kind, int n, const std::string& raw) {
    // As the source has it: line breaks as spaces, every % escaped.
    std::string mended;
    // s may view mended rather than raw, which is why mended lives for the whole function.
    const std::string_view s = TexArgumentView(raw, mended);
    characters(kind, n, s);
    int depth = 0, alignments = 0;
    bool unbalanced = false, ampersand = false, math = false, script = false, parameter = false,
         invalid = false;
    size_t backslashes = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      // A character is escaped when an odd run of backslashes stands before it; pairs cancel, so
      // in \\& the & is bare. The count is updated only after escaped is taken from the old count.
      const bool escaped = backslashes % 2 == 1;
      backslashes = c == '\\' ? backslashes + 1 : 0;
      if (c == '\x7f') invalid = true;  // TeX's invalid character
      if (escaped) {
        if (c == '(' || c == ')') math = c == '(';
        // \begin{...} and \end{...} of an alignment let & in.
        for (const auto& [word, step] :
             {std::pair<std::string_view, int>{"begin{", 1}, {"end{", -1}}) {
          if (s.substr(i, word.size()) != word) continue;
          const size_t close = s.find('}', i + word.size());
          if (close != std::string_view::npos &&
              alignmentEnvironment(s.substr(i + word.size(), close - i - word.size()))) {
            // alignments counts open alignment environments, so the \end of a nested table does
            // not close the outer one.
            alignments += step;
          }
        }
        // Escaped characters skip every test below, so \{, \&, \$, \_ and \# count as literals.
        continue;
      }
      if (c == '{') ++depth;
      // Depth going below zero at any point counts as unbalanced even when the totals agree, as in
      // }{.
      if (c == '}' && --depth < 0) unbalanced = true;
      if (c == '&' && alignments <= 0) ampersand = true;
      if (c == '$') math = !math;
      if ((c == '^' || c == '_') && !math) script = true;
      if (c == '#') parameter = true;
    }
    if (depth != 0) unbalanced = true;
    // Any \ensuremath anywhere in the text clears the script finding for the whole text.
    if (s.find("\\ensuremath") != std::string_view::npos) script = false;
    if (invalid) add({kind, n, TexRule::InvalidCharacter});
    if (script) add({kind, n, TexRule::ScriptOutsideMath});
    if (parameter) add({kind, n, TexRule::ParameterCharacter});
    if (ampersand) add({kind, n, TexRule::BareAmpersand});
    if (unbalanced) add({kind, n, TexRule::UnbalancedBraces});
  }

  // pLaTeX knows JIS X 0208 alone; upLaTeX knows every character.
  void characters(int16_t kind, int n, std::string_view s) {
    if (m_.DocumentClass == TexClass::Uplatex || isAsciiText(s)) return;
    const bool utf8 = texInUtf8(m_);
    std::vector<char32_t> seen;
    for (size_t i = 0; i < s.size();) {
      const char32_t c = nextCodePoint(s, i);
      // Each distinct non-ASCII character is reported once per text. seen is a short list searched
      // from start to end.
      if (c < 0x80 || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
      seen.push_back(c);
      TexProblem p{kind, n, TexRule::OutsideJis};
      p.character = c;
      switch (jisForm(c)) {
        case JisForm::InJis:
          continue;
        case JisForm::NoForm:
          if (!utf8) continue;  // written as '?', which the conversion warns of itself
          break;
        case JisForm::HalfWidthKana:
          // Half-width kana gets its own rule only in Shift_JIS output. In UTF-8 it keeps
          // OutsideJis, the rule p was made with.
          if (!utf8) p.rule = TexRule::HalfWidthKana;
          break;
        case JisForm::OutsideJis:
          break;
      }
      add(p);
    }
  }

  const FigureModel& m_;
  double unitPt_ = 0;
  std::vector<TexProblem> problems_;
};

// Turns FormatHash output into a readable decimal for messages. "4250." becomes "4250", ".75"
// becomes "0.75", "-.5" becomes "-0.5", and the lone "." of zero becomes "0".
std::string number(double v, int decimals) {
  std::string s = FormatHash(v, decimals);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s.empty() || s == "-") s += '0';
  if (s[0] == '.') s.insert(0, "0");
  if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  return s;
}

// p.index indexes the model's Circles and Boxes, so p must come from this model. A box adds its
// comment in parentheses when TexCommentText gives one.
std::string elementName(const FigureModel& m, const TexProblem& p) {
  const std::string n = std::to_string(p.index);
  if (englishMessages()) {
    switch (p.kind) {
      case Kind::Line:
        return "line " + n;
      case Kind::Vector:
        return "vector " + n;
      case Kind::Circle:
        return (m.Circles[p.index].Kind == 1 ? "circle " : "disc ") + n;
      case Kind::Text:
        return "text " + n;
      case Kind::Box: {
        const std::string comment = TexCommentText(m.Boxes[p.index].Comment);
        return "box " + n + (comment.empty() ? "" : " (" + comment + ")");
      }
      default:
        return p.index == CaptionIndex ? "caption" : "figure";
    }
  }
  switch (p.kind) {
    case Kind::Line:
      return "直線 " + n;
    case Kind::Vector:
      return "ベクトル " + n;
    case Kind::Circle:
      return (m.Circles[p.index].Kind == 1 ? "円 " : "円盤 ") + n;
    case Kind::Text:
      return "テキスト " + n;
    case Kind::Box: {
      const std::string comment = TexCommentText(m.Boxes[p.index].Comment);
      return "ボックス " + n + (comment.empty() ? "" : " (" + comment + ")");
    }
    default:
      return p.index == CaptionIndex ? "キャプション" : "図";
  }
}

}  // namespace

std::optional<TexRule> segmentRecordProblem(int16_t kind, const LineRec& r) {
  const int run = std::abs(r.Run), rise = std::abs(r.Rise);
  if (run == 0 && rise == 0) return TexRule::NoDirection;
  // Along an axis any run or rise draws; \vector still refuses a run beyond 4.
  const bool sloped = run != 0 && rise != 0;
  // Examples: line (7, 0) passes and line (7, 1) fails. Vector (0, 7) passes, while vectors (5, 0)
  // and (3, 5) fail.
  if (kind == Kind::Line ? sloped && (run > 6 || rise > 6) : run > 4 || (sloped && rise > 4)) {
    return kind == Kind::Line ? TexRule::LineSlope : TexRule::VectorSlope;
  }
  // This is checked after the slope, so a record with both faults reports only the slope. A NaN
  // length is not below 0 and passes.
  if (r.Length < 0) return TexRule::NegativeLength;
  return std::nullopt;
}

std::vector<TexProblem> checkTexPicture(const FigureModel& model) {
  return Checker(model).run();
}

namespace {

// What is wrong and what pLaTeX does about it, in English.
std::string englishProblem(const FigureModel& m, const TexProblem& p, const std::string& slope) {
  const std::string advice = "write UTF-8 and typeset with upLaTeX";
  switch (p.rule) {
    case TexRule::LineSlope:
      return "\\line cannot draw the slope " + slope +
             " (a sloped line goes up to 6 each way); pLaTeX stops with an error";
    case TexRule::VectorSlope:
      return "\\vector cannot draw the slope " + slope +
             " (up to 4 across, and up to 4 up or down when sloped); pLaTeX stops with an error";
    case TexRule::NoDirection:
      return "the slope (0, 0) has no direction; pLaTeX draws it straight up";
    case TexRule::NegativeLength:
      return "the length " + number(p.value, 2) + " is negative; pLaTeX stops with an error";
    case TexRule::TooShort:
      return "the length " + number(p.value, 2) + " pt is shorter than the " + number(p.limit, 2) +
             " pt the slope " + slope + " can draw; pLaTeX warns and draws nothing";
    case TexRule::CircleTooLarge:
      return "the diameter " + number(p.value, 1) + " pt exceeds the " + number(p.limit, 0) +
             " pt of the largest \\circle; pLaTeX draws it at " + number(p.limit, 0) +
             " pt and warns";
    case TexRule::DiscTooLarge:
      return "the diameter " + number(p.value, 1) + " pt exceeds the " + number(p.limit, 0) +
             " pt of the largest \\circle*; pLaTeX draws it at " + number(p.limit, 0) + " pt";
    case TexRule::SizeNotPositive:
      return (p.kind == Kind::Circle
                  ? "the radius " + number(p.value, 2)
                  : "the width " + number(p.value, 2) + " × height " + number(p.limit, 2)) +
             " has a size of 0 or less; pLaTeX does not draw it in that shape";
    case TexRule::FigureWidth:
      return "the width " + number(p.value, 2) + " mm is not above 0 and at most " +
             number(p.limit, 0) + " mm; \\unitlength makes a figure of no size or a mirrored one";
    case TexRule::HalfWidthKana:
      return "pLaTeX reading Shift_JIS cannot read the half-width kana " +
             describeCharacter(p.character) +
             " and stops with an error or prints another kanji; " + advice;
    case TexRule::OutsideJis:
      return describeCharacter(p.character) + " is not in JIS X 0208, so pLaTeX " +
             (texInUtf8(m) ? "stops with an error; " : "drops it or stops with an error; ") +
             advice;
    case TexRule::BareAmpersand:
      return "an & outside a table stops pLaTeX with an error (a literal & is written \\&)";
    case TexRule::UnbalancedBraces:
      return "the { and } do not pair up, so pLaTeX stops with an error";
    case TexRule::ScriptOutsideMath:
      return "a ^ or _ outside math stops pLaTeX with an error (put it between $, as in $x^2$)";
    case TexRule::ParameterCharacter:
      return "a # stops pLaTeX with an error (a literal # is written \\#)";
    case TexRule::InvalidCharacter:
      return "the control character DEL (U+007F) stops pLaTeX with an error";
  }
  return {};
}

}  // namespace

std::string describeTexProblem(const FigureModel& m, const TexProblem& p) {
  // Built from the signed run and rise for every rule, as in "(-3, 2)", though only the slope
  // messages use it; other rules leave both at 0.
  const std::string slope = "(" + std::to_string(p.run) + ", " + std::to_string(p.rise) + ")";
  // English messages return here. The Japanese text below follows englishProblem rule by rule,
  // with its own advice line.
  if (englishMessages()) return elementName(m, p) + ": " + englishProblem(m, p, slope);
  const std::string advice = "UTF-8 で出力して upLaTeX で組んでください";
  std::string what;
  switch (p.rule) {
    case TexRule::LineSlope:
      what = "傾き " + slope +
             " は \\line で描けません (斜めの線は縦横とも 6 まで)。pLaTeX はエラーで止まります";
      break;
    case TexRule::VectorSlope:
      what = "傾き " + slope +
             " は \\vector で描けません (横は 4 まで、斜めなら縦も 4 まで)。pLaTeX "
             "はエラーで止まります";
      break;
    case TexRule::NoDirection:
      what = "傾き (0, 0) には向きがありません。pLaTeX は真上に向けて描きます";
      break;
    case TexRule::NegativeLength:
      what = "長さ " + number(p.value, 2) + " が負です。pLaTeX はエラーで止まります";
      break;
    case TexRule::TooShort:
      what = "長さ " + number(p.value, 2) + " pt は傾き " + slope + " で描ける最短の " +
             number(p.limit, 2) + " pt より短いので、pLaTeX は描かずに警告します";
      break;
    case TexRule::CircleTooLarge:
      what = "直径 " + number(p.value, 1) + " pt は \\circle の最大 " + number(p.limit, 0) +
             " pt を超えるので、pLaTeX は " + number(p.limit, 0) + " pt で描いて警告します";
      break;
    case TexRule::DiscTooLarge:
      what = "直径 " + number(p.value, 1) + " pt は \\circle* の最大 " + number(p.limit, 0) +
             " pt を超えるので、pLaTeX は " + number(p.limit, 0) + " pt で描きます";
      break;
    case TexRule::SizeNotPositive:
      what =
          (p.kind == Kind::Circle ? "半径 " + number(p.value, 2)
                                  : "幅 " + number(p.value, 2) + " × 高さ " + number(p.limit, 2)) +
          " に 0 以下の大きさがあります。pLaTeX はその形には描きません";
      break;
    case TexRule::FigureWidth:
      what = "幅 " + number(p.value, 2) + " mm は 0 より大きく " + number(p.limit, 0) +
             " mm 以下ではありません。\\unitlength が大きさのない、または裏返った図になります";
      break;
    case TexRule::HalfWidthKana:
      what = "半角カナ " + describeCharacter(p.character) +
             " を Shift_JIS の pLaTeX は読めず、エラーで止まるか別の漢字にします。" + advice;
      break;
    case TexRule::OutsideJis:
      what = describeCharacter(p.character) + " は JIS X 0208 にない文字なので、pLaTeX " +
             (texInUtf8(m) ? "はエラーで止まります。" : "では消えるか、エラーで止まります。") +
             advice;
      break;
    case TexRule::BareAmpersand:
      what = "表の外の & で pLaTeX はエラーで止まります (文字の & は \\& と書きます)";
      break;
    case TexRule::UnbalancedBraces:
      what = "{ と } の数が合わないので、pLaTeX はエラーで止まります";
      break;
    case TexRule::ScriptOutsideMath:
      what = "数式の外の ^ か _ で pLaTeX はエラーで止まります ($x^2$ のように $ で囲みます)";
      break;
    case TexRule::ParameterCharacter:
      what = "# で pLaTeX はエラーで止まります (文字の # は \\# と書きます)";
      break;
    case TexRule::InvalidCharacter:
      what = "制御文字 DEL (U+007F) で pLaTeX はエラーで止まります";
      break;
  }
  return elementName(m, p) + ": " + what;
}

}  // namespace zuviver
