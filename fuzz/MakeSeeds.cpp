// Writes the fuzz targets' seed corpora: small figures of every element kind, the strings that
// code page 932 treats specially, odd numbers, and images the reader refuses; and for the TeX
// reader, the sources the conversion writes for those figures and a few edited by hand.
//   zuviver_fuzz_seeds DIR [TEXDIR]
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <limits>
#include <string>

#include "AddElements.h"
#include "FigureFile.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

FigureModel startModel() {
  FigureModel m;
  m.FigureWidthMm = 100;
  return m;
}

const LineRec SomeLine{100, 200.5f, 700, -50, {}, 6, -1, 600, {}};

FigureModel everyKind() {
  FigureModel m = startModel();
  m.Caption = "十字の表";
  addLine(m, SomeLine);
  addLine(m, {1000, 1000, 1000, 3000, {}, 0, 1, 2000, {}});
  addVector(m,
            {500, 500, 1300, 100, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 1, 800, {9, 10, 11, 12, 13, 255}});
  addCircle(m, {1440, 720, 140, 1});
  addCircle(m, {2000, 900, 70, 0});
  addText(m, {1, 2, 3, 4, "", 0, "ソ能"});
  addText(m, {300, 2400, 600, 240, "予備", -2, "x_1^2"});
  addBox(m, {10, 20, 180, 190, "表", "Box-1", 1, 6});
  addBox(m, {30, 40, 200, 210, "", "", 2, 1});
  addBox(m, {600, 600, 900, 400, "中央", "Box-3", 0, 8});
  return m;
}

// Half-width katakana, the swapped controls, a backslash, a wave dash and the NEC/IBM rows.
FigureModel specialText() {
  FigureModel m = startModel();
  m.Caption = "ｶﾀｶﾅ\x1A\x1C\x7F\\～";
  addText(m, {100, 100, 500, 240, "\x1C", 1, "①Ⅻ纊褜\x7F"});
  addBox(m, {100, 400, 900, 300, "¬∵", "\x1A", 0, 1});
  return m;
}

FigureModel oddNumbers() {
  FigureModel m = startModel();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  m.GridSpacing = 0;
  m.GridStyle = -1;
  m.FigureStyle = 7;
  m.FigureWidthMm = 1e-30;
  addLine(m, {-1e30f, nan, inf, -inf, {}, 32767, -32768, nan, {}});
  addCircle(m, {0, 0, -140, 5});
  addText(m, {-inf, 1e38f, 0, -0.0f, "", 32767, ""});
  addBox(m, {0, 0, 0, 0, "", "", -1, 9});
  return m;
}

FigureModel manyElements() {
  FigureModel m = startModel();
  for (int i = 0; i < 40; ++i) {
    const float f = static_cast<float>(i);
    addLine(m, {f * 50, 100, f * 50 + 300, 400, {}, 1, -1, 300, {}});
    addCircle(m, {f * 40, 1000, 50 + f, static_cast<int16_t>(i % 2)});
    addText(m, {f * 60, 2000, 120, 240, "", 0, std::to_string(i)});
  }
  return m;
}

// Counts that say more than the file holds, a string running past the end.
QByteArray truncated(const FigureModel& m, qsizetype cut) {
  QByteArray b = encodeFigure(m, 9000, 6000).bytes;
  b.chop(cut);
  return b;
}

// Every byte as wide as a letter of the label font, as the fuzz targets measure.
class FixedWidthMeasure : public TextMeasure {
 public:
  double TextWidth(const std::string& text) const override {
    return 120.0 * static_cast<double>(text.size());
  }
  double TextHeight(const std::string&) const override { return 240; }
};

// The source the conversion writes for m; empty when it refuses the figure.
QByteArray texSource(FigureModel m, int16_t documentClass, int16_t encoding) {
  m.DocumentClass = documentClass;
  m.TexEncoding = encoding;
  std::string bytes;
  std::vector<char32_t> unmappable;
  const Status made = MakeTexFile(
      m, FixedWidthMeasure(), [&](std::string_view piece) { bytes += piece; }, unmappable);
  return made ? QByteArray::fromStdString(bytes) : QByteArray();
}

bool write(const QDir& dir, const char* name, const QByteArray& bytes) {
  QFile f(dir.filePath(QString::fromLatin1(name)));
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    return false;
  }
  return true;
}

bool writeTexSeeds(const QDir& dir) {
  FigureModel styled = everyKind();
  styled.FigureStyle = 1;
  styled.TexTight = true;
  bool ok = write(dir, "every-kind-latex2e-sjis.tex", texSource(styled, 1, 0)) &&
            write(dir, "every-kind-none-utf8.tex", texSource(everyKind(), 0, 1)) &&
            write(dir, "special-text-uplatex.tex", texSource(specialText(), 3, 1)) &&
            write(dir, "special-text-latex209-sjis.tex", texSource(specialText(), 2, 0)) &&
            write(dir, "many-elements.tex", texSource(manyElements(), 1, 0));
  // Edited by hand: spaces, signs, decimals, comments, lines it does not know; and refusals.
  ok = ok &&
       write(dir, "hand-edited.tex",
             "\\unitlength=0.1mm\n\\begin{picture}( 300 , 200 )( -10, 0 )\n\\thicklines\n"
             "\\put( +10 , --20.5 ) { \\line( -1 , 6 ) { 40. } } % a note\n"
             "%   a box\n\\put(0,0){\\dashbox{2}(30,20)[ rb ]{50\\% off}}\n"
             "\\put(1,1){\\oval(3,4)}\n\\put(5,5){\\circle*{ .5 }}\n\\put(7,7){$x^2$}\n"
             "\\end{picture}\n") &&
       write(dir, "two-pictures.tex",
             "\\begin{picture}(1,1)\n\\end{picture}\n\\begin{picture}(1,1)\n\\end{picture}\n") &&
       write(dir, "unended.tex", "\\begin{picture}(1,1)\r\n\\put(0,0){\\circle{2}}\r\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s DIR [TEXDIR]\n", argv[0]);
    return 2;
  }
  if (argc == 3) {
    const QDir texDir(QString::fromLocal8Bit(argv[2]));
    if (!texDir.mkpath(".") || !writeTexSeeds(texDir)) return 1;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(".")) return 1;
  FigureModel withTrailer = startModel();
  addCircle(withTrailer, {1, 2, 3, 0});
  QByteArray trailer = encodeFigure(withTrailer, 9000, 6000).bytes;
  trailer.append(40, '\0');

  bool ok = write(dir, "empty.fig", encodeFigure(startModel(), 9000, 6000).bytes) &&
            write(dir, "every-kind.fig", encodeFigure(everyKind(), 12000, 8000).bytes) &&
            write(dir, "special-text.fig", encodeFigure(specialText(), 9000, 6000).bytes) &&
            write(dir, "odd-numbers.fig", encodeFigure(oddNumbers(), -1, 0).bytes) &&
            write(dir, "many-elements.fig", encodeFigure(manyElements(), 9000, 6000).bytes) &&
            write(dir, "bytes-after-end.fig", trailer) &&
            write(dir, "cut-in-box.fig", truncated(everyKind(), 5)) &&
            write(dir, "cut-in-header.fig", truncated(startModel(), 7));
  // A string of invalid and lone lead bytes, and counts that do not fit the file.
  const QByteArray badText = QByteArray::fromHex(
      "00000000000001000000"                      // one text
      "00007a43010001000100"                      // grid 250, mesh, snap, shown
      "00a00c460080bb450000"                      // window 9000 x 6000, bare picture
      "0000c8420000"                              // 100 mm, no caption
      "0000c8420000c8420000f0430000704300000000"  // text record, empty spare
      "060081fd80a0ff8a");                        // text: bad pairs and bytes
  ok = ok && write(dir, "bad-bytes.fig", badText);
  QByteArray tooMany = encodeFigure(startModel(), 9000, 6000).bytes;
  tooMany[0] = '\xFF';
  tooMany[1] = '\x7F';
  ok = ok && write(dir, "too-many.fig", tooMany);
  return ok ? 0 : 1;
}
