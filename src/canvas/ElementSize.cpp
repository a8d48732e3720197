// Element sizes for the caption.
#include "ElementSize.h"

#include <QCoreApplication>

#include <cmath>

#include "TexSource.h"

namespace zuviver {

namespace {

// Up to two decimals, without trailing zeros.
QString number(double v) {
  // QString::number with 'f' and 2 always gives two decimals, so zeros are chopped first and then
  // a bare point: 26.50 gives "26.5" and 1500.00 gives "1500". A small negative such as -0.001
  // rounds to "-0.00" and ends as "-0", which is shown as "0".
  QString text = QString::number(v, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// Up to three measures; count says how many leading entries of names and twips are used.
struct Measures {
  QString names[3];  // caption of each measure
  double twips[3];
  int count;
};

// "name: 幅 a × 高さ b, 長さ c twip (a' × b', c' mm)" from the measures.
QString sized(const QString& name, const Measures& m, double mmPerTwip) {
  // The second measure follows " × " and the third follows ", ". The twip list carries each
  // measure's name and the millimetre list does not; scale turns twips into millimetres.
  auto list = [&](double scale, bool named) {
    QString out;
    for (int i = 0; i < m.count; ++i) {
      if (i > 0) out += i == 1 ? QStringLiteral(" × ") : QStringLiteral(", ");
      if (named) out += m.names[i] + u' ';
      out += number(m.twips[i] * scale);
    }
    return out;
  };
  QString text = name + QStringLiteral(": ") + list(1, true) + QStringLiteral(" twip");
  // The millimetre part is left out when the factor is 0, which is what paperMmPerTwip returns for
  // an unusable scale.
  if (mmPerTwip > 0) text += QStringLiteral(" (") + list(mmPerTwip, false) + QStringLiteral(" mm)");
  return text;
}

}  // namespace

double paperMmPerTwip(const FigureModel& model) {
  const std::optional<FigureScale> scale = figureScale(model);
  // No scale, a unit of zero or less, NaN or infinity all give 0.
  return scale && scale->unitMm > 0 && std::isfinite(scale->unitMm) ? scale->unitMm : 0;
}

QString elementSizeText(const ElementState& e, double mmPerTwip) {
  const QString width = QCoreApplication::translate("zuviver::frmMain", "幅"),
                height = QCoreApplication::translate("zuviver::frmMain", "高さ");
  switch (e.kind) {
    case Kind::Line:
    case Kind::Vector: {
      // Width and height are absolute differences, so a segment drawn from right to left or bottom
      // to top still shows positive sizes; the length is the record's own Length.
      const LineRec& r = e.segment;
      return sized(elementName(e),
                   {{width, height, QCoreApplication::translate("zuviver::frmMain", "長さ")},
                    {std::fabs(r.X2 - r.X1), std::fabs(r.Y2 - r.Y1), r.Length},
                    3},
                   mmPerTwip);
    }
    case Kind::Circle:
      return sized(
          elementName(e),
          {{QCoreApplication::translate("zuviver::frmMain", "直径")}, {2.0 * e.circle.Radius}, 1},
          mmPerTwip);
    case Kind::Box:
      return sized(elementName(e), {{width, height}, {e.box.Width, e.box.Height}, 2}, mmPerTwip);
    // A text, or any other kind, gets no size.
    default:
      return QString();
  }
}

QString groupSizeText(int count, double width, double height, double mmPerTwip) {
  return sized(QCoreApplication::translate("zuviver::frmMain", "%1個の要素").arg(count),
               {{QCoreApplication::translate("zuviver::frmMain", "幅"),
                 QCoreApplication::translate("zuviver::frmMain", "高さ")},
                {width, height},
                2},
               mmPerTwip);
}

}  // namespace zuviver
