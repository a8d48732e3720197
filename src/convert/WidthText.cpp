// Width texts of the conversion dialog.
#include "WidthText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace zuviver {

QString widthText(double mm) {
  return QString::number(mm, 'g', 15);
}

double widthValue(const QString& text) {
  const std::string s = text.toStdString();
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // A number begins with a digit or a point and a digit; this also keeps out "inf" and "nan".
  const auto isDigit = [&](const char* c) {
    return c < end && std::isdigit(static_cast<unsigned char>(*c));
  };
  if (!isDigit(p) && !(p != end && *p == '.' && isDigit(p + 1))) return 0;
  double value = 0;
  // Beyond a double's range there is no usable width.
  if (std::from_chars(p, end, value).ec != std::errc()) return 0;
  return (negative ? -value : value) + 0.0;
}

}  // namespace zuviver
