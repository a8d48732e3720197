// Number formats of the TeX source, built from the decimal digits of the value.
#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zuviver {

namespace {

// The decimal digits of |v| rounded to `significant` digits, with the power of ten of the first.
struct Decimal {
  std::string digits;  // no leading zero unless v is 0
  int exponent = 0;    // value = 0.d1d2d3... x 10^(exponent + 1)
};

Decimal decimalDigits(double v, int significant) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
  Decimal d;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return d;
}

// Integral values are the common case (twips): written without going through printf.
bool smallIntegral(double v, double limit) { return v == std::trunc(v) && std::fabs(v) < limit; }

std::string integerDigits(double v) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
  return std::string(buf, end);
}

std::string nonFinite(double v) { return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf"); }

// Lays out digits d1 d2 ... with the point after `intDigits` of them (which may be <= 0 or past
// the end), dropping trailing fraction zeros. Returns {integer part, fraction}.
std::pair<std::string, std::string> placePoint(const std::string& digits, int intDigits) {
  std::string integer, fraction;
  if (intDigits <= 0) {
    fraction = std::string(static_cast<size_t>(-intDigits), '0') + digits;
  } else if (static_cast<size_t>(intDigits) >= digits.size()) {
    integer = digits + std::string(intDigits - digits.size(), '0');
  } else {
    integer = digits.substr(0, static_cast<size_t>(intDigits));
    fraction = digits.substr(static_cast<size_t>(intDigits));
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
  return {integer, fraction};
}

}  // namespace

std::string FormatI(double v) {
  if (!std::isfinite(v)) return nonFinite(v);
  const double f = std::floor(v);
  if (std::fabs(f) < 9.0e18) return integerDigits(f);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", f);
  return buf;
}

std::string FormatG(float v) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (smallIntegral(v, 1e7)) return integerDigits(v + 0.0);
  const Decimal d = decimalDigits(v, 7);
  auto [integer, fraction] = placePoint(d.digits, d.exponent + 1);
  std::string out = v < 0 ? "-" : "";
  out += integer.empty() ? "0" : integer;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string FormatHash(double v, int decimals) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (smallIntegral(v, 1e15)) return v == 0 ? "." : integerDigits(v) + ".";
  // Fifteen significant digits first, as the value would be read back in decimal, then rounding
  // half away from zero to the wanted decimals on those digits.
  Decimal d = decimalDigits(v, 15);
  const int intDigits = d.exponent + 1;
  const int keep = intDigits + decimals;  // digits that survive the rounding
  std::string kept;
  int keptIntDigits = intDigits;
  if (keep < 0) {
    kept = "";
  } else {
    kept = d.digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), d.digits.size()));
    const bool roundUp = static_cast<size_t>(keep) < d.digits.size() && d.digits[keep] >= '5';
    if (roundUp) {
      int i = static_cast<int>(kept.size()) - 1;
      for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
      if (i >= 0) {
        ++kept[i];
      } else {
        kept.insert(kept.begin(), '1');
        ++keptIntDigits;
      }
    }
  }
  auto [integer, fraction] = placePoint(kept, keptIntDigits);
  const bool zero = integer.empty() && fraction.empty();
  return (v < 0 && !zero ? "-" : "") + integer + "." + fraction;
}

}  // namespace zuviver
