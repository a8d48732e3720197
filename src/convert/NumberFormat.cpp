// Number formats of the TeX source, built from the decimal digits of the value.
#include "NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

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

// Integral values are the common case (twips): written without going through printf. False for
// NaN and the infinities.
bool smallIntegral(double v, double limit) {
  return v == std::trunc(v) && std::fabs(v) < limit;
}

constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of n < 100 at p.
inline void writePair(char* p, unsigned n) {
  std::memcpy(p, Pairs + 2 * n, 2);
}

// Plain digits at p with room for 21 characters: a large figure writes some 200,000 numbers, most
// of them twips of up to five digits, which take a few branches and no loop.
char* writeInteger(char* p, long long v) {
  unsigned long long digits = v < 0 ? 0 - static_cast<unsigned long long>(v) : v;
  if (v < 0) *p++ = '-';
  if (digits < 100) {
    if (digits < 10) {
      *p = static_cast<char>('0' + digits);
      return p + 1;
    }
    writePair(p, static_cast<unsigned>(digits));
    return p + 2;
  }
  if (digits < 100000) {
    const auto n = static_cast<unsigned>(digits);
    if (n < 1000) {
      *p = static_cast<char>('0' + n / 100);
      writePair(p + 1, n % 100);
      return p + 3;
    }
    if (n < 10000) {
      writePair(p, n / 100);
      writePair(p + 2, n % 100);
      return p + 4;
    }
    *p = static_cast<char>('0' + n / 10000);
    writePair(p + 1, n / 100 % 100);
    writePair(p + 3, n % 100);
    return p + 5;
  }
  // Longer numbers from the end, two digits at a time.
  char buf[20];
  char* q = std::end(buf);
  for (; digits >= 100; digits /= 100) {
    q -= 2;
    writePair(q, static_cast<unsigned>(digits % 100));
  }
  if (digits >= 10) {
    q -= 2;
    writePair(q, static_cast<unsigned>(digits));
  } else {
    *--q = static_cast<char>('0' + digits);
  }
  const auto count = static_cast<size_t>(std::end(buf) - q);
  std::memcpy(p, q, count);
  return p + count;
}

const char* nonFinite(double v) {
  return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
}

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

// G(v) of a value without a fast path: not integral, or not below 10^7.
void appendGSlowly(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += nonFinite(v);
    return;
  }
  const Decimal d = decimalDigits(v, 7);
  auto [integer, fraction] = placePoint(d.digits, d.exponent + 1);
  if (v < 0) out += '-';
  out += integer.empty() ? "0" : integer;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
}

// The hash pattern of a value without a fast path: not integral, or not below 10^15.
void appendHashSlowly(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) {
    out += nonFinite(v);
    return;
  }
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
  if (v < 0 && !zero) out += '-';
  out += integer;
  out += '.';
  out += fraction;
}

// Appends what a fast path wrote, or else what slow() appends.
template <class Fast, class Slow>
void appendEither(std::string& out, Fast fast, Slow slow) {
  char buf[NumberRoom];
  if (const char* end = fast(buf)) {
    out.append(buf, static_cast<size_t>(end - buf));
  } else {
    slow();
  }
}

}  // namespace

char* WriteI(char* p, double v) {
  if (!(v > -9.0e18 && v < 9.0e18)) return nullptr;  // NaN and the infinities among them
  auto whole = static_cast<long long>(v);
  if (static_cast<double>(whole) > v) --whole;  // the floor, below zero
  return writeInteger(p, whole);
}

char* WriteG(char* p, float v) {
  return smallIntegral(v, 1e7) ? writeInteger(p, static_cast<long long>(v)) : nullptr;
}

char* WriteHash(char* p, double v) {
  if (!smallIntegral(v, 1e15)) return nullptr;
  if (v != 0) p = writeInteger(p, static_cast<long long>(v));
  *p++ = '.';
  return p;
}

void AppendI(std::string& out, double v) {
  appendEither(
      out, [v](char* p) { return WriteI(p, v); },
      [&] {
        if (!std::isfinite(v)) {
          out += nonFinite(v);
          return;
        }
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
        out += buf;
      });
}

void AppendG(std::string& out, float v) {
  appendEither(
      out, [v](char* p) { return WriteG(p, v); }, [&] { appendGSlowly(out, v); });
}

void AppendHash(std::string& out, double v, int decimals) {
  appendEither(
      out, [v](char* p) { return WriteHash(p, v); }, [&] { appendHashSlowly(out, v, decimals); });
}

std::string FormatI(double v) {
  std::string out;
  AppendI(out, v);
  return out;
}

std::string FormatG(float v) {
  std::string out;
  AppendG(out, v);
  return out;
}

std::string FormatHash(double v, int decimals) {
  std::string out;
  AppendHash(out, v, decimals);
  return out;
}

}  // namespace zuviver
