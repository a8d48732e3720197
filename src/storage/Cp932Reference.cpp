// "windows-31j" maps 0x5C to '\' and 0x8160 to U+FF5E, which the plain "Shift_JIS" converter
// would not.
#include "Cp932Reference.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "Cp932Codec.h"

namespace zuviver {

namespace {
constexpr const char* CodecName = "windows-31j";

// Opening a converter costs several short conversions, so each thread keeps one of each kind.
// Qt's ICU converter stays in error once it has met one, and a moved or reset one stops counting
// errors, so after an error a new one is built in place.
template <class Converter>
Converter& converter() {
  thread_local std::optional<Converter> c;
  if (!c || c->hasError()) c.emplace(CodecName, QStringConverter::Flag::Stateless);
  return *c;
}

// Code page 932 holds every byte below 0x80 as the character of the same number, but ICU's table
// swaps three controls: 0x1A is U+001C there, 0x1C is U+007F and 0x7F is U+001A. The program
// reads and writes them byte for byte, as it does in all-ASCII strings, so that a text never
// changes between a load and the load after a save.
// Replaces each character of from[k] with to[k].
QString& swapControls(QString& text, const char16_t (&from)[3], const char16_t (&to)[3]) {
  for (QChar& c : text) {
    for (int k = 0; k < 3; ++k) {
      if (c.unicode() == from[k]) {
        c = QChar(to[k]);
        break;
      }
    }
  }
  return text;
}

constexpr char16_t ByteValues[3] = {0x1A, 0x1C, 0x7F};
constexpr char16_t IcuValues[3] = {0x1C, 0x7F, 0x1A};

QString& fromIcuControls(QString& text) {
  return swapControls(text, IcuValues, ByteValues);
}
QString& toIcuControls(QString& text) {
  return swapControls(text, ByteValues, IcuValues);
}

std::string toStd(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
}  // namespace

ReferenceCp932 referenceEncodeCp932(std::string_view utf8) {
  ReferenceCp932 out;
  if (isAsciiText(utf8)) {
    out.bytes = std::string(utf8);
    return out;
  }
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  toIcuControls(text);
  QStringEncoder& whole = converter<QStringEncoder>();
  const QByteArray bytes = whole.encode(text);
  if (!whole.hasError()) {
    out.bytes = toStd(bytes);
    return out;
  }

  // Some character has no form: encode one character at a time to find which.
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView one = QStringView(text).mid(i, width);
    QStringEncoder& single = converter<QStringEncoder>();
    const QByteArray encoded = single.encode(one);
    if (single.hasError()) {
      out.bytes += '?';
      out.unmappable.push_back(one.toUcs4().value(0));  // never one of the swapped controls
    } else {
      out.bytes += toStd(encoded);
    }
    i += width;
  }
  return out;
}

std::string referenceDecodeCp932(std::string_view in) {
  if (isAsciiText(in)) return std::string(in);
  const QByteArrayView bytes(in.data(), static_cast<qsizetype>(in.size()));
  QStringDecoder& whole = converter<QStringDecoder>();
  QString text = whole.decode(bytes);
  if (!whole.hasError()) return fromIcuControls(text).toStdString();

  // ICU gives U+001A for a bad byte and drops a lead byte at the end: decode one character at a
  // time so that each fault becomes U+FFFD.
  text.clear();
  for (qsizetype i = 0; i < bytes.size();) {
    const bool pair = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) &&
                      i + 1 < bytes.size() &&
                      isCp932TrailByte(static_cast<unsigned char>(bytes[i + 1]));
    const qsizetype width = pair ? 2 : 1;
    QStringDecoder& single = converter<QStringDecoder>();
    const QString one = single.decode(bytes.sliced(i, width));
    text += single.hasError() || one.isEmpty() ? QString(QChar::ReplacementCharacter) : one;
    i += width;
  }
  return fromIcuControls(text).toStdString();
}

}  // namespace zuviver
