// What pLaTeX and upLaTeX will make of a figure's TeX source, found before it is typeset: the
// slopes, sizes and characters picture mode cannot draw, and texts that stop TeX. Free of Qt and
// of words: problems come out as element, rule and values; describeTexProblem words them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FigureModel.h"

namespace zuviver {

enum class TexRule {
  LineSlope,           // a sloped \line beyond 6 either way: pLaTeX stops
  VectorSlope,         // a \vector with a run or sloped rise beyond 4: pLaTeX stops
  NoDirection,         // slope (0, 0): pLaTeX draws straight up
  NegativeLength,      // pLaTeX stops
  TooShort,            // a sloped line shorter than its slope's shortest piece: not drawn, warned
  CircleTooLarge,      // beyond the largest \circle: drawn at 40 pt, warned
  DiscTooLarge,        // beyond the largest \circle*: drawn at 15 pt
  SizeNotPositive,     // a radius, width or height of zero or less
  FigureWidth,         // a figure width that makes no picture, or a mirrored one
  HalfWidthKana,       // in Shift_JIS: pLaTeX stops, or reads two as one kanji
  OutsideJis,          // beyond JIS X 0208: vanishes or stops pLaTeX
  BareAmpersand,       // & outside an alignment: pLaTeX stops
  UnbalancedBraces,    // pLaTeX stops
  ScriptOutsideMath,   // ^ or _ outside $...$: pLaTeX stops
  ParameterCharacter,  // a bare #: pLaTeX stops
  InvalidCharacter     // DEL: pLaTeX stops
};

// Where a problem lies: an element (kind and number, as the TeX comments count them), the
// caption, or the figure as a whole.
struct TexProblem {
  int16_t kind = Kind::None;  // Kind::None with index 0 for the figure, -1 for the caption
  int index = 0;
  TexRule rule;
  double value = 0;  // the size in pt, the length, the width in mm, ... as the rule has it
  double limit = 0;  // the bound it passes, in the same unit
  char32_t character = 0;
  int run = 0, rise = 0;  // a slope's
};

inline constexpr int CaptionIndex = -1;

// The problems of the figure's TeX source as its DocumentClass and TexEncoding write it, in the
// order of the source. Empty for a figure that typesets cleanly.
std::vector<TexProblem> checkTexPicture(const FigureModel& model);

// What is wrong with a line's or vector's slope and length by themselves, whatever the figure
// around it: LineSlope, VectorSlope, NoDirection or NegativeLength; nullopt when nothing is.
std::optional<TexRule> segmentRecordProblem(int16_t kind, const LineRec& record);

// One line in Japanese, or in English where englishMessages() asks for it: the element as the comments and the element size caption name it ("直線
// 3", "ボックス 2 (Box-2)"), what is wrong and what pLaTeX will do.
std::string describeTexProblem(const FigureModel& model, const TexProblem& problem);

}  // namespace zuviver
