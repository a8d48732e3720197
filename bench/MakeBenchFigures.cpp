// Writes the figures that compare zuviver-tex with fig2dev: a figure file of 30,000 lines,
// 30,000 circles and 10,000 boxes, and an xfig file of 30,000 lines, 30,000 circles and 10,000
// texts.  Usage: make_bench_figures OUTPUT_FOLDER
#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>

#include "BenchFigures.h"
#include "FigureFile.h"
#include "SafeFile.h"

using namespace zuviver;

namespace {

// Each n puts a two-point line, a circle and, for n below 10,000, a text at one cell of a
// 300-column lattice 40 units apart; n = 301 sits at (40, 40).
std::string xfigFigure() {
  std::string s = "#FIG 3.2\nLandscape\nCenter\nInches\nLetter\n100.00\nSingle\n-2\n1200 2\n";
  char buf[200];
  for (int n = 0; n < 30000; ++n) {
    const int x = (n % 300) * 40, y = (n / 300) * 40;
    std::snprintf(buf, sizeof buf, "2 1 0 1 0 7 50 -1 -1 0.000 0 0 -1 0 0 2\n\t %d %d %d %d\n", x,
                  y, x + 600, y + 300);
    s += buf;
    std::snprintf(buf, sizeof buf,
                  "1 3 0 1 0 7 50 -1 -1 0.000 1 0.0000 %d %d 140 140 %d %d %d %d\n", x, y, x, y,
                  x + 140, y);
    s += buf;
    if (n < 10000) {
      // The doubled backslash writes the four characters \001 into the file, which close an xfig
      // text string.
      std::snprintf(buf, sizeof buf, "4 0 0 50 -1 0 12 0.0000 4 135 450 %d %d T%d\\001\n", x, y, n);
      s += buf;
    }
  }
  return s;
}

}  // namespace

// Both files are written before either result is checked, so one failed write does not stop the
// other.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bench_figures OUTPUT_FOLDER\n");
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const Status fig = writeFileSafely(
      out.filePath("bench70k.fig"),
      encodeFigure(benchFigure(BenchCounts{30000, 30000, 10000}), 9000, 6000).bytes);
  const std::string xfig = xfigFigure();
  const Status xf = writeFileSafely(out.filePath("bench70k-xfig.fig"),
                                    QByteArray(xfig.data(), static_cast<qsizetype>(xfig.size())));
  // When both writes fail, only the figure file's error is printed.
  if (!fig || !xf) {
    std::fprintf(stderr, "%s\n", (!fig ? fig.error() : xf.error()).c_str());
    return 1;
  }
  return 0;
}
