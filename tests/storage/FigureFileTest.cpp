// Figure-file images byte for byte, round trips through real files, and corrupt files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <bit>
#include <cstring>

#include "AddElements.h"
#include "FigureFile.h"
#include "ImageBytes.h"
#include "LargestAllocation.h"
#include "SafeFile.h"

using namespace zuviver;

namespace {

// Starts from the model's defaults and sets only the width, 100 mm, which the header stores as the
// float bytes 00 00 C8 42.
FigureModel plainModel() {
  FigureModel m;
  m.FigureWidthMm = 100;
  return m;
}

// Two elements from which every field can be told apart in the image.
const LineRec SomeLine{100, 200.5f, 700, -50, {}, 6, -1, 600, {}};
// The line's fields in image order: four floats (X1 100, then 200.5, 700 and -50), eight reserved
// bytes, two 16-bit values 6 and -1, a float 600 and six reserved bytes, 38 bytes in all. The
// circle is three floats and one 16-bit value, 14 bytes.
const CircleRec SomeCircle{1440, 720, 140, 1};

TEST(FigureFile, EmptyFigureIs36Bytes) {
  FigureModel m = plainModel();
  m.GridStyle = 0;  // distinct grid flags show their order
  m.GridSnap = 1;
  m.GridVisible = 0;
  m.FigureStyle = 1;
  // The window size comes from encodeFigure's two arguments, not from the model, and is written as
  // floats after the three grid flags.
  const FigureImage image = encodeFigure(m, 9000, 6000);
  const QByteArray expected = bytesOf(
      "\0\0\0\0\0\0\0\0\0\0"  // five counts
      "\x00\x00\x7A\x43"      // grid spacing 250
      "\0\0"                  // grid style 0
      "\x01\x00"              // snap 1
      "\0\0"                  // visible 0
      "\x00\xA0\x0C\x46"      // window width 9000
      "\x00\x80\xBB\x45"      // window height 6000
      "\x01\x00"              // figure style
      "\x00\x00\xC8\x42"      // width 100 mm
      "\0\0");                // empty caption
  // Checks the literal itself: 10 count bytes, 4 spacing, 6 flag, 8 window, 2 style, 4 width and 2
  // caption-count bytes make 36.
  ASSERT_EQ(expected.size(), 36);
  EXPECT_EQ(hex(image.bytes), hex(expected));
  EXPECT_TRUE(image.unmappable.empty());
}

TEST(FigureFile, LineThenCircleFollowHeaderDirectly) {
  FigureModel m = plainModel();
  addLine(m, SomeLine);
  addCircle(m, SomeCircle);
  const QByteArray b = encodeFigure(m, 9000, 6000).bytes;
  // 36 header bytes, a 38-byte line and a 14-byte circle. The line begins right after the empty
  // caption's count at 34..35, so no padding sits between the header and the tables.
  ASSERT_EQ(b.size(), 36 + 38 + 14);
  // Counts are stored in the order lines, circles, vectors, texts, boxes, so here only the first
  // two are 1.
  EXPECT_EQ(b.first(10), bytesOf("\x01\x00\x01\x00\0\0\0\0\0\0"));
  // The line at 36.
  EXPECT_EQ(b.sliced(36, 4), bytesOf("\x00\x00\xC8\x42"));  // X1 100
  EXPECT_EQ(f32At(b, 40), 200.5f);
  EXPECT_EQ(f32At(b, 44), 700.0f);
  EXPECT_EQ(f32At(b, 48), -50.0f);
  EXPECT_EQ(b.sliced(52, 8), QByteArray(8, '\0'));
  EXPECT_EQ(b.sliced(60, 4), bytesOf("\x06\x00\xFF\xFF"));  // run 6, rise -1
  EXPECT_EQ(f32At(b, 64), 600.0f);
  EXPECT_EQ(b.sliced(68, 6), QByteArray(6, '\0'));
  // The circle at 74.
  EXPECT_EQ(f32At(b, 74), 1440.0f);
  EXPECT_EQ(f32At(b, 78), 720.0f);
  EXPECT_EQ(f32At(b, 82), 140.0f);
  EXPECT_EQ(i16At(b, 86), 1);
}

TEST(FigureFile, TablesFollowInFileOrderNotCountOrder) {
  // Counts put circles before vectors; the tables put vectors before circles.
  FigureModel m = plainModel();
  addCircle(m, SomeCircle);
  addVector(m, SomeLine);
  const QByteArray b = encodeFigure(m, 9000, 6000).bytes;
  ASSERT_EQ(b.size(), 36 + 38 + 14);
  // Vector records take the line layout of 38 bytes, so the circle lands at 36 + 38 = 74.
  EXPECT_EQ(b.first(10), bytesOf("\0\0\x01\x00\x01\x00\0\0\0\0"));
  EXPECT_EQ(f32At(b, 36), SomeLine.X1);
  EXPECT_EQ(f32At(b, 74), SomeCircle.X);
}

TEST(FigureFile, JapaneseCaptionIsCountedInBytes) {
  FigureModel m = plainModel();
  m.Caption = "日本語";
  const QByteArray b = encodeFigure(m, 9000, 6000).bytes;
  // Three characters become six code page 932 bytes. The count at offset 34 holds 6, the byte
  // length, and the image grows from 36 to 42.
  ASSERT_EQ(b.size(), 42);
  EXPECT_EQ(hex(b.sliced(34)), hex(bytesOf("\x06\x00\x93\xFA\x96\x7B\x8C\xEA")));
}

TEST(FigureFile, TextAndBoxRecordsLayOutTheirStrings) {
  FigureModel m = plainModel();
  addText(m, {10, 20, 30, 40, "ab", 7, "十"});
  addBox(m, {50, 60, 70, 80, "表", "Box-1", 2, 8});
  const QByteArray b = encodeFigure(m, 9000, 6000).bytes;
  // Offsets traced: the text starts at 36. Its 22 fixed bytes (16 of floats and three 2-byte
  // fields), plus 2 for "ab" and 2 for 十, put the box at 62. The box's 24 fixed bytes, plus 2 for
  // 表 and 5 for "Box-1", end the image at 93.
  const qsizetype text = 36, box = text + 22 + 2 + 2;
  ASSERT_EQ(b.size(), box + 24 + 2 + 5);
  EXPECT_EQ(f32At(b, text + 12), 40.0f);
  // 十 encodes as 8F 5C, whose trail byte has the ASCII backslash value, and it must still appear
  // as two bytes under a count of 2.
  EXPECT_EQ(hex(b.sliced(text + 16, 10)), hex(bytesOf("\x02\x00"
                                                      "ab"
                                                      "\x07\x00"
                                                      "\x02\x00\x8F\x5C")));
  EXPECT_EQ(f32At(b, box), 50.0f);
  EXPECT_EQ(f32At(b, box + 12), 80.0f);
  EXPECT_EQ(hex(b.sliced(box + 16)), hex(bytesOf("\x02\x00\x95\x5C"
                                                 "\x05\x00"
                                                 "Box-1"
                                                 "\x02\x00"
                                                 "\x08\x00")));
}

TEST(FigureFile, OverlongStringIsCutAtCharacterBoundary) {
  // 65,536 bytes do not fit the 16-bit count; half a character must not be left behind.
  FigureModel m = plainModel();
  for (int i = 0; i < 32768; ++i) m.Caption += "表";
  const FigureImage image = encodeFigure(m, 9000, 6000);
  EXPECT_EQ(image.tooLong, std::vector<std::string>{"キャプション"});  // so that no save keeps it
  const QByteArray b = image.bytes;
  // 32768 two-byte characters are 65536 bytes. Stopping at 65535 would split the last 表, so the
  // encoder keeps 32767 characters, 65534 bytes.
  ASSERT_EQ(b.size(), 36 + 65534);
  // Read as unsigned because 65534 is -2 as a signed 16-bit value.
  EXPECT_EQ(static_cast<uint16_t>(i16At(b, 34)), 65534);
  const Result<LoadedFigure> read = decodeFigure(b);
  ASSERT_TRUE(read) << read.error();
  // The decoded caption lacks exactly one 表, which is three bytes in UTF-8, hence size minus 3.
  EXPECT_EQ(read.value().header.Caption, m.Caption.substr(0, m.Caption.size() - 3));
}

TEST(FigureFile, UnmappableCharactersAreWrittenAsQuestionMarksAndSayWhere) {
  FigureModel m = plainModel();
  m.Caption = "図😀";
  // An empty first text makes the faulty one the second, showing that places are numbered from 1
  // in table order.
  addText(m, {});
  addText(m, {0, 0, 0, 0, "", 0, "😀"});
  addBox(m, {0, 0, 180, 180, "", "x😀", 0, 1});
  const FigureImage image = encodeFigure(m, 9000, 6000);
  // The caption's count is 3: two bytes for 図 and one for the '?' written in place of 😀.
  EXPECT_EQ(hex(image.bytes.sliced(34, 5)), hex(bytesOf("\x03\x00\x90\x7D?")));
  // One entry per unmappable character, in the order written: caption, then texts, then boxes.
  ASSERT_EQ(image.unmappable.size(), 3u);
  for (const UnmappableChar& u : image.unmappable) EXPECT_EQ(u.character, U'😀');
  EXPECT_NE(image.unmappable[0].where.find("キャプション"), std::string::npos);
  EXPECT_NE(image.unmappable[1].where.find("テキスト 2"), std::string::npos);
  EXPECT_NE(image.unmappable[2].where.find("ボックス 1"), std::string::npos);
  EXPECT_NE(image.unmappable[2].where.find("コメント"), std::string::npos);
}

// Gives each test a fresh temporary folder, which is removed with the fixture.
class FigureFileOnDisk : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const char* name) const { return dir.filePath(name); }
  // Writes bytes as they are, without the codec or the safe writer, so tests can plant cut or
  // corrupt files.
  void writeRaw(const QString& p, const QByteArray& bytes) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // Saves the model as the editor does and loads the file into another; gives the stored header.
  FigHeader saveAndLoad(const FigureModel& m, FigureModel& into) {
    const QString p = path("figure.fig");
    const Status saved = writeFileSafely(p, encodeFigure(m, 9000, 6000).bytes);
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
    // returning void. On a failed read the helper gives an empty header and leaves into unchanged.
    EXPECT_TRUE(saved) << (saved ? "" : saved.error());
    Result<LoadedFigure> read = readFigureFile(p);
    EXPECT_TRUE(read) << read.error();
    if (!read) return {};
    // Copied before the loaded figure is moved into applyLoadedFigure.
    const FigHeader header = read.value().header;
    applyLoadedFigure(into, std::move(read).value());
    return header;
  }
  QTemporaryDir dir;
};

TEST_F(FigureFileOnDisk, RoundTripKeepsEveryFieldAndClearsSlotZero) {
  FigureModel m = plainModel();
  m.GridSpacing = 125;
  m.GridStyle = 0;
  m.GridSnap = 0;
  m.FigureStyle = 1;
  m.FigureWidthMm = 80.5;
  m.Caption = "十字の表";
  m.Lines[0] = SomeLine;  // an uncommitted drawing
  LineRec reserved = SomeLine;
  // Nonzero reserved bytes show that the reserved areas are carried through rather than rewritten
  // as zeros.
  reserved.Reserved1 = {1, 2, 3, 4, 5, 6, 7, 8};
  reserved.Reserved2 = {9, 10, 11, 12, 13, 255};
  addLine(m, SomeLine);
  addLine(m, reserved);
  addVector(m, reserved);
  addCircle(m, SomeCircle);
  addCircle(m, {0, 0, 70, 0});
  addText(m, {1, 2, 3, 4, "", 0, "ソ能"});
  addText(m, {5, 6, 7, 8, "予備", -2, "x"});
  addBox(m, {10, 20, 180, 190, "表", "Box-1", 1, 6});
  addBox(m, {30, 40, 200, 210, "", "", 2, 1});

  FigureModel out;  // a figure already in memory, bigger than the file's
  // Five lines and a box already loaded must all be replaced: after loading, the tables and counts
  // must match the file, not the larger earlier figure.
  for (int i = 0; i < 5; ++i) addLine(out, reserved);
  out.Lines[0] = reserved;
  addBox(out, {});
  const FigHeader header = saveAndLoad(m, out);

  EXPECT_EQ(header.WindowWidth, 9000.0f);
  EXPECT_EQ(header.WindowHeight, 6000.0f);
  // After loading, slot zero holds a default record whatever was there before, so the expected
  // model clears it before comparing.
  m.Lines[0] = LineRec{};
  EXPECT_EQ(out.Lines, m.Lines);
  EXPECT_EQ(out.Vectors, m.Vectors);
  EXPECT_EQ(out.Circles, m.Circles);
  EXPECT_EQ(out.Texts, m.Texts);
  EXPECT_EQ(out.Boxes, m.Boxes);
  EXPECT_EQ(out.LineCount, 2);
  EXPECT_EQ(out.VectorCount, 1);
  EXPECT_EQ(out.CircleCount, 2);
  EXPECT_EQ(out.TextCount, 2);
  EXPECT_EQ(out.BoxCount, 2);
  EXPECT_EQ(out.GridSpacing, 125);
  EXPECT_EQ(out.GridStyle, 0);
  EXPECT_EQ(out.GridSnap, 0);
  // GridVisible was left at the model's default, which the test expects to come back as 1.
  EXPECT_EQ(out.GridVisible, 1);
  EXPECT_EQ(out.FigureStyle, 1);
  EXPECT_EQ(out.FigureWidthMm, 80.5);
  EXPECT_EQ(out.Caption, "十字の表");
}

TEST_F(FigureFileOnDisk, WidthComesBackAsNearestSinglePrecisionNumber) {
  FigureModel m = plainModel();
  m.FigureWidthMm = 0.1;
  m.GridSpacing = 250;
  FigureModel out;
  saveAndLoad(m, out);
  // The file holds a 32-bit float, so 0.1 returns as 0.1f widened, about 0.100000001490116, and
  // not as the double 0.1.
  EXPECT_EQ(out.FigureWidthMm, static_cast<double>(0.1f));
  EXPECT_NE(out.FigureWidthMm, 0.1);
  EXPECT_EQ(out.GridSpacing, 250);
}

TEST_F(FigureFileOnDisk, FullTableOf32767BoxesLoads) {
  FigureModel m = plainModel();
  // 32767 is the largest count a signed 16-bit field can hold.
  for (int n = 1; n <= 32767; ++n) {
    addBox(m, {float(n), 0, 180, 180, "", "Box-" + std::to_string(n), 0, 1});
  }
  FigureModel out;
  saveAndLoad(m, out);
  ASSERT_EQ(out.BoxCount, 32767);
  // Tables keep slot zero ahead of the records, so 32767 boxes need 32768 entries.
  ASSERT_EQ(out.Boxes.size(), 32768u);
  EXPECT_EQ(out.Boxes[32767], m.Boxes[32767]);
  EXPECT_EQ(out.Boxes[1].Comment, "Box-1");
}

TEST_F(FigureFileOnDisk, FileReadInPiecesEqualsTheWholeImageDecoded) {
  // Half a megabyte, read a window at a time, with strings of every length up to the
  // longest and two-byte characters lying across the windows' edges; then the same file cut short
  // at places throughout, which must fail exactly as the image cut there does.
  FigureModel m = plainModel();
  for (int n = 1; n <= 2000; ++n) addLine(m, {float(n), 1, 2, 3, {}, 1, 0, float(n), {}});
  for (int n = 1; n <= 300; ++n) {
    // n * 97 % 251 gives text lengths from 0 to 250 in scattered order, each followed by the two
    // bytes of 表, so strings end at many different offsets.
    const std::string text = std::string(static_cast<size_t>(n * 97 % 251), 'x') + "表";
    addText(m, {float(n), 2, 3, 4, "", 0, text});
    std::string japanese;
    // Up to 999 two-byte characters, so the box's first string reaches 1998 bytes.
    for (int k = 0; k < n * 37 % 1000; ++k) japanese += "十";
    addBox(m, {float(n), 1, 2, 3, japanese, "Box-" + std::to_string(n), 0, 1});
  }
  std::string longest;
  // 32767 ソ are 65534 bytes, each with trail byte 0x5C. With "a" added the string reaches 65535,
  // the largest count.
  for (int k = 0; k < 32767; ++k) longest += "ソ";
  addText(m, {0, 0, 1, 1, "", 0, longest + "a"});  // 65,535 bytes
  for (int n = 1; n <= 3000; ++n) addCircle(m, {float(n), 1, 2, 1});
  const QByteArray image = encodeFigure(m, 9000, 6000).bytes;
  ASSERT_GT(image.size(), 500 * 1024);

  const QString p = path("large.fig");
  writeRaw(p, image);
  const Result<LoadedFigure> whole = decodeFigure(image);
  ASSERT_TRUE(whole) << whole.error();
  const Result<LoadedFigure> read = readFigureFile(p);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value().Lines, whole.value().Lines);
  EXPECT_EQ(read.value().Circles, whole.value().Circles);
  EXPECT_EQ(read.value().Texts, whole.value().Texts);
  EXPECT_EQ(read.value().Boxes, whole.value().Boxes);
  EXPECT_EQ(read.value().Texts.back().Text, longest + "a");

  // Cuts at 1, 65522, 131043 and onward, all shorter than the image, so each must fail. The file
  // read's message must equal the image's message prefixed with the path and ": ".
  for (qsizetype cut = 1; cut < image.size(); cut += 65521) {
    writeRaw(p, image.first(cut));
    const Result<LoadedFigure> cutRead = readFigureFile(p);
    const Result<LoadedFigure> cutImage = decodeFigure(image.first(cut));
    ASSERT_FALSE(cutRead) << cut;
    ASSERT_FALSE(cutImage) << cut;
    EXPECT_EQ(cutRead.error(), p.toStdString() + ": " + cutImage.error()) << cut;
  }
}

TEST_F(FigureFileOnDisk, ALastFieldAtOrAcrossTheReadWindowsEdgeIsReadWhole) {
  // The file ends with the last field; past is where that end lies from the first window's edge.
  const qsizetype edge = static_cast<qsizetype>(figfile::ReadWindowBytes);
  for (const bool text : {false, true}) {  // a circle's record, or a text's string, comes last
    // past -1 ends just before the edge and 0 ends on it. The larger values leave the last field
    // split across the edge, or at 14 for a circle put its whole 14-byte record past it.
    for (const qsizetype past : {-1, 0, 1, 4, 6, 14}) {
      SCOPED_TRACE(std::string(text ? "text " : "circle ") + std::to_string(past));
      FigureModel m = plainModel();
      for (int n = 1; n <= 4000; ++n) addLine(m, {float(n), 1, 2, 3, {}, 1, 0, float(n), {}});
      if (text) {
        addText(m, {1, 2, 3, 4, "", 0, "final"});
      } else {
        addCircle(m, {1, 2, 3, 1});
      }
      // Measures the image with an empty caption, then pads the caption by the bytes still missing
      // so the file is exactly edge + past long. The caption's count field is already present, so
      // each padding byte adds exactly one byte.
      const qsizetype padding = edge + past - encodeFigure(m, 9000, 6000).bytes.size();
      ASSERT_GE(padding, 0);
      // The padding must fit the caption's 16-bit count, 0 to 65535.
      ASSERT_LE(padding, 65535);
      m.Caption.assign(static_cast<size_t>(padding), 'c');
      const QByteArray image = encodeFigure(m, 9000, 6000).bytes;
      ASSERT_EQ(image.size(), edge + past);

      const QString p = path("edge.fig");
      writeRaw(p, image);
      const Result<LoadedFigure> read = readFigureFile(p);
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ(read.value().header.Caption, m.Caption);
      EXPECT_EQ(read.value().Lines, m.Lines);
      EXPECT_EQ(read.value().Circles, m.Circles);
      EXPECT_EQ(read.value().Texts, m.Texts);
    }
  }
}

TEST(FigureFile, BytesAfterTheLastRecordAreIgnored) {
  // An old, longer file overwritten in place leaves such bytes behind.
  const QByteArray bytes =
      ImageBytes().counts(0, 1, 0, 0, 0).plainHeader().f32(1).f32(2).f32(3).i16(0).zeros(40).bytes;
  const Result<LoadedFigure> read = decodeFigure(bytes);
  ASSERT_TRUE(read) << read.error();
  // Two entries: slot zero plus the one circle.
  EXPECT_EQ(read.value().Circles.size(), 2u);
  EXPECT_EQ(read.value().Circles[1], (CircleRec{1, 2, 3, 0}));
}

struct CorruptCase {
  const char* name;
  QByteArray bytes;
  std::vector<std::string> fragments;  // what the message must say besides the path
};

// gtest calls a PrintTo overload to show a parameter, so failures print the case name instead of
// the raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

// Five counts, then the 26-byte plain header: a 36-byte image of a figure with an empty caption,
// before any records.
ImageBytes headed(int16_t lines, int16_t circles, int16_t vectors, int16_t texts, int16_t boxes) {
  return ImageBytes().counts(lines, circles, vectors, texts, boxes).plainHeader();
}

// Message fragments for data that ends early and for a string count reaching past the end of the
// file.
const std::string Short = "途中で終わって";
const std::string Beyond = "越えて";

class CorruptFigureFile : public FigureFileOnDisk,
                          public testing::WithParamInterface<CorruptCase> {};

// Every message must carry the path and each listed fragment.
TEST_P(CorruptFigureFile, FailsWithMessageNamingPathAndFault) {
  const CorruptCase& c = GetParam();
  const QString p = path("bad.fig");
  writeRaw(p, c.bytes);
  const Result<LoadedFigure> read = readFigureFile(p);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find(p.toStdString()), std::string::npos) << read.error();
  for (const std::string& f : c.fragments)
    EXPECT_NE(read.error().find(f), std::string::npos) << read.error();
}

// Traced cases: cut(6) in TruncatedHeader removes the width and the caption count, leaving 30
// bytes. cut(2) in CaptionPastEnd swaps the empty caption's count for 10 with only 3 bytes behind
// it. The Truncated cases stop one byte short of a record, after any whole records before it.
// SecondBoxCommentPastEnd builds one complete box, then a second whose comment claims 300 bytes
// but holds 5. The lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, CorruptFigureFile,
    testing::Values(
        CorruptCase{"EmptyFile", {}, {"空"}},
        CorruptCase{"TruncatedCounts", ImageBytes().i16(0).i16(0).zeros(1).bytes, {Short}},
        CorruptCase{"TruncatedHeader", headed(0, 0, 0, 0, 0).cut(6).bytes, {"ヘッダ", Short}},
        CorruptCase{"CaptionPastEnd",
                    headed(0, 0, 0, 0, 0).cut(2).str("abc", 10).bytes,
                    {"キャプション", Beyond}},
        CorruptCase{"NegativeLineCount", headed(-1, 0, 0, 0, 0).bytes, {"負"}},
        CorruptCase{"NegativeBoxCount", headed(0, 0, 0, 0, -32768).bytes, {"負"}},
        CorruptCase{"CountsBeyondFileSize", headed(32767, 0, 0, 0, 0).zeros(64).bytes, {Short}},
        CorruptCase{"TruncatedLine", headed(1, 0, 0, 0, 0).zeros(37).bytes, {Short}},
        CorruptCase{"TruncatedVector", headed(1, 0, 1, 0, 0).zeros(38 + 37).bytes, {Short}},
        CorruptCase{"TruncatedCircle", headed(0, 2, 0, 0, 0).zeros(14 + 13).bytes, {Short}},
        CorruptCase{"TruncatedText",
                    headed(0, 0, 0, 1, 0).zeros(16).str("abc").i16(0).zeros(1).bytes,
                    {"テキスト 1", Short}},
        CorruptCase{"TruncatedBox",
                    headed(0, 0, 0, 0, 1).zeros(16).str("abc").str("").zeros(1).bytes,
                    {"ボックス 1", Short}},
        CorruptCase{"TextStringPastEnd",
                    headed(0, 0, 0, 1, 0).zeros(16).str("").i16(0).str("abc", 50).bytes,
                    {"テキスト 1", Beyond}},
        CorruptCase{"SecondBoxCommentPastEnd",
                    headed(0, 0, 0, 0, 2)
                        .zeros(16)
                        .str("t")
                        .str("Box-1")
                        .i16(0)
                        .i16(1)
                        .zeros(16)
                        .str("t")
                        .str("Box-2", 300)
                        .bytes,
                    {"ボックス 2", Beyond}}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(FigureFile, ImpossibleCountsFailBeforeAllocatingRecords) {
  // Five counts of 32767 in a 100-byte file: the 32767 lines alone would need 1,245,146 bytes of
  // records.
  const QByteArray bytes = headed(32767, 32767, 32767, 32767, 32767).zeros(64).bytes;
  ASSERT_EQ(bytes.size(), 100);
  LargestAllocation probe;
  const Result<LoadedFigure> read = decodeFigure(bytes);
  EXPECT_FALSE(read);
  // The probe records the largest single operator new during decoding. Staying under 4096 bytes
  // shows the counts were checked against the data before any table was sized.
  EXPECT_LT(probe.bytes(), 4096u);
}

TEST_F(FigureFileOnDisk, MissingFileIsAnErrorAndIsNotCreated) {
  const QString p = path("missing.fig");
  const Result<LoadedFigure> read = readFigureFile(p);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find(p.toStdString()), std::string::npos) << read.error();
  // Reading must not create the file it failed to find.
  EXPECT_FALSE(QFileInfo::exists(p));
}

TEST_F(FigureFileOnDisk, WhatCannotBeAFigureIsRefusedBeforeItIsRead) {
  // A link named like a figure to an endless device, and a sparse file of 300 MiB.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.fig")));
  QFile huge(path("huge.fig"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // resize makes a 300 MiB (314,572,800-byte) file without writing its data.
  ASSERT_TRUE(huge.resize(qint64(300) << 20));
  huge.close();
  const struct {
    QString path;
    const char* why;
  } cases[] = {{dir.path(), "通常のファイルではありません"},
               {path("zero.fig"), "通常のファイルではありません"},
               {path("huge.fig"), "大きすぎます"}};
  // The folder and the link, which leads to a device giving bytes without end, are refused as not
  // regular files. The big file is refused for its size.
  for (const auto& c : cases) {
    const Result<LoadedFigure> read = readFigureFile(c.path);
    ASSERT_FALSE(read) << c.why;
    EXPECT_NE(read.error().find(c.path.toStdString()), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.why), std::string::npos) << read.error();
  }
}

}  // namespace

namespace zuviver {
namespace {

TEST(FigureFile, ASignallingNanHeaderComesBackFromASaveAsItWasRead) {
  QByteArray bytes = encodeFigure(plainModel(), 9000, 6000).bytes;
  const uint32_t signalling = 0x7FA00000;          // NaN with the quiet bit clear
  std::memcpy(bytes.data() + 10, &signalling, 4);  // the grid spacing, after the five counts
  const Result<LoadedFigure> first = decodeFigure(bytes);
  ASSERT_TRUE(first) << first.error();
  FigureModel m;
  // The loaded header goes into a model and back out through the encoder, the path a save takes.
  applyLoadedFigure(m, first.value());
  const Result<LoadedFigure> again = decodeFigure(encodeFigure(m, 9000, 6000).bytes);
  ASSERT_TRUE(again) << again.error();
  // Compares bit patterns because NaN never compares equal to itself, and what is checked is that
  // the quiet bit stays clear after the round trip.
  EXPECT_EQ(std::bit_cast<uint32_t>(again.value().header.GridSpacing),
            std::bit_cast<uint32_t>(first.value().header.GridSpacing));
}

}  // namespace
}  // namespace zuviver
