// The figure width as the conversion dialog shows and reads it.
#pragma once

#include <QString>

namespace zuviver {

// The shortest decimal form of a width with up to 15 significant digits: 128.042328042328.
QString widthText(double mm);

// The leading number of a text (leading spaces skipped, "." as the decimal point, an optional
// exponent); 0 when the text does not begin with a number. "12.5mm" is 12.5.
double widthValue(const QString& text);

}  // namespace zuviver
