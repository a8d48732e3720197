// The number formats of the TeX source: plain integers, short floats and the hash patterns.
#pragma once

#include <string>

namespace zuviver {

// I(v): the floor of v in plain decimal digits; I(-0.5) is "-1".
std::string FormatI(double v);

// G(v): the shortest plain decimal form of a 32-bit float with at most 7 significant digits,
// no trailing zeros, a 0 before the point below 1 and no point for an integral value.
std::string FormatG(float v);

// The pattern "###." followed by `decimals` hash marks: rounded half away from zero, no integer
// digits when the integer part is 0, the point always written, trailing zeros dropped.
// FormatHash(4250, 2) is "4250.", FormatHash(0.75, 2) is ".75".
std::string FormatHash(double v, int decimals);

// The same formats appended to out, for building long texts without a string for each number.
void AppendI(std::string& out, double v);
void AppendG(std::string& out, float v);
void AppendHash(std::string& out, double v, int decimals);

// The fast paths of the formats, for writers with a buffer of their own: each writes the format
// of v at p, which has room for NumberRoom characters, and returns the end; or returns nullptr,
// writing nothing, for a value it leaves to the Append function (not integral, not finite, or
// too large). WriteHash takes no decimals: they do not show in an integral value.
inline constexpr int NumberRoom = 24;
char* WriteI(char* p, double v);
char* WriteG(char* p, float v);
char* WriteHash(char* p, double v);

}  // namespace zuviver
