// Code page 932 through Qt's ICU-backed converters; "windows-31j" maps 0x5C to '\' and 0x8160 to
// U+FF5E, which the plain "Shift_JIS" converter would not.
#include "Cp932.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace zuviver {

namespace {
constexpr const char* CodecName = "windows-31j";

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A fresh converter each time: once an ICU-backed encoder has met an error it stays in error.
QStringEncoder encoder() {
  return QStringEncoder(CodecName, QStringConverter::Flag::Stateless);
}
}  // namespace

Cp932Bytes encodeCp932(std::string_view utf8) {
  Cp932Bytes out;
  if (isAscii(utf8)) {
    out.bytes = QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return out;
  }
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QStringEncoder whole = encoder();
  out.bytes = whole.encode(text);
  if (!whole.hasError()) return out;

  // Some character has no form: encode one character at a time to find which.
  out.bytes.clear();
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView one = QStringView(text).mid(i, width);
    QStringEncoder single = encoder();
    const QByteArray bytes = single.encode(one);
    if (single.hasError()) {
      out.bytes.append('?');
      out.unmappable.push_back(one.toUcs4().value(0));
    } else {
      out.bytes.append(bytes);
    }
    i += width;
  }
  return out;
}

std::string decodeCp932(QByteArrayView bytes) {
  if (isAscii(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())))) {
    return std::string(bytes.data(), static_cast<size_t>(bytes.size()));
  }
  QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return text.toStdString();
}

std::string describeCharacter(char32_t c) {
  const QString code = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, '0');
  const QString shown = QString::fromUcs4(&c, 1);
  return ("U+" + code + " (" + shown + ")").toStdString();
}

}  // namespace zuviver
