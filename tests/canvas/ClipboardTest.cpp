// Copy and paste: both formats on the clipboard, the element's own format read back and refused
// when damaged, where a pasted copy lands, and the selected element's size in the caption.
#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Clipboard.h"
#include "DrawingFixture.h"
#include "EditHistory.h"
#include "ElementSize.h"
#include "FormSurface.h"
#include "TexSource.h"

using namespace zuviver;

namespace {

// The element's own clipboard format, as a string for hasFormat and data.
const QString Format = QString::fromLatin1(ElementMimeType);

// What the application clipboard holds now; the tests check it for null before use.
const QMimeData* clipboard() {
  return QGuiApplication::clipboard()->mimeData();
}

// A segment state with every field set.
ElementState segment(int16_t kind) {
  ElementState e;
  e.kind = kind;
  // Each field gets its own value, so a field dropped or swapped in the record format shows in the
  // comparison. Run is 2, Rise -1 and Length 1200.75, which the paste test reads back.
  e.segment = LineRec{100.5f, 200,      1300.25f,          800, {1, 2, 3, 4, 5, 6, 7, 8}, 2,
                      -1,     1200.75f, {9, 8, 7, 6, 5, 4}};
  return e;
}

}  // namespace

class ClipboardTest : public DrawingTest {
 protected:
  // Four elements, one of each kind, each at index 1. Run, Rise and Length are set on the line
  // directly.
  void SetUp() override {
    DrawingTest::SetUp();
    addLine(1000, 1000, 3000, 2000);
    model.Lines[1].Run = 2, model.Lines[1].Rise = -1, model.Lines[1].Length = 2000;
    addCircle(4000, 1500, 300, 0);
    addText(1000, 2500, "図 A");
    addBox(3000, 2500, 900, 600, "箱");
    model.Boxes[1].Frame = 1;
    model.Boxes[1].Position = 7;
    // LayoutBox lays the box's controls out again after Frame and Position change in the model.
    LayoutBox(model, controls(), 1);
    // The setup's additions are cleared from the history, so a test sees only its own undo steps;
    // the damaged-clipboard test counts on there being none.
    window->history().clear();
    pick(Tool::Select);
  }

  // The line the conversion writes for element index of kind.
  std::string convertedLine(int16_t kind, int index) {
    // The figure is converted afresh, so TexLines matches the model as it stands.
    EXPECT_TRUE(MakeTexSource(model, labelTextMeasure()).ok());
    int seen = 0;
    const std::string command = kind == Kind::Line     ? "\\line"
                                : kind == Kind::Circle ? "\\circle"
                                : kind == Kind::Box    ? "box"
                                                       : "";
    for (const std::string& line : model.TexLines) {
      if (line.rfind("   \\put", 0) != 0) continue;
      // A text's line has no backslash after its \put; other kinds are told apart by their command
      // in the line. The index-th match is returned, or an empty string when there are fewer.
      const bool ofKind = kind == Kind::Text ? line.find('\\', 4) == std::string::npos
                                             : line.find(command) != std::string::npos;
      if (ofKind && ++seen == index) return line;
    }
    return {};
  }
};

TEST_F(ClipboardTest, CopyPutsTheRecordAndTheTexLineOnTheClipboard) {
  // Each kind is selected its own way: the line at its midpoint (2000, 1500), the circle on its
  // edge 300 right of its centre (4000, 1500), and the text and box through their click handlers.
  const struct {
    int16_t kind;
    std::function<void()> select;
  } cases[] = {{Kind::Line, [&] { click(2000, 1500); }},
               {Kind::Circle, [&] { click(4300, 1500); }},
               {Kind::Text, [&] { window->lblText_Click(1); }},
               {Kind::Box, [&] { window->picBox_Click(1); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    window->escapePressed();
    c.select();
    ASSERT_TRUE(window->mnuCopy->isEnabled());
    window->mnuCopy->trigger();
    const QMimeData* data = clipboard();
    ASSERT_TRUE(data && data->hasFormat(Format));
    const std::optional<ElementState> copied = decodeElement(data->data(Format));
    ASSERT_TRUE(copied);
    // The record goes, not where the display stands.
    ElementState record = captureElement(*window, c.kind, 1);
    // x1 to y2 are zeroed because the copied state carries none of them.
    record.x1 = record.y1 = record.x2 = record.y2 = 0;
    EXPECT_EQ(*copied, record);
    EXPECT_TRUE(window->mnuPaste->isEnabled());

    // Pasted into a file, the text is the line the conversion writes.
    const std::string expected = convertedLine(c.kind, 1);
    ASSERT_FALSE(expected.empty());
    // The clipboard text goes through a UTF-8 file and back, so its bytes, Japanese included, must
    // match the conversion's line exactly.
    QFile file(places.filePath("pasted.tex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data->text().toUtf8());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
  }
}

// Nothing is selected at first, so Copy starts disabled. After the drag, triggering it anyway
// leaves the clipboard without the format.
TEST_F(ClipboardTest, CopyWaitsForASelectionMadeWithTheSelectTool) {
  EXPECT_FALSE(window->mnuCopy->isEnabled());
  pick(Tool::Line);
  drag(300, 3300, 1300, 3300);  // a drawing is selected, but not by the select tool
  window->mnuCopy->trigger();
  EXPECT_FALSE(clipboard() && clipboard()->hasFormat(Format));
  EXPECT_FALSE(window->mnuPaste->isEnabled());
}

TEST_F(ClipboardTest, TheRecordFormatReadsBackEveryFieldOfEveryKind) {
  ElementState circle, text, box;
  circle.kind = Kind::Circle, circle.circle = CircleRec{10.5f, 20, 30, 7};
  text.kind = Kind::Text, text.text = TextRec{1, 2, 3, 4, "spare", -3, "テキスト"};
  box.kind = Kind::Box, box.box = BoxRec{5, 6, 700, 800, "中身", "Box-9", 2, 8};
  for (const ElementState& e : {segment(Kind::Line), segment(Kind::Vector), circle, text, box}) {
    const std::optional<ElementState> back = decodeElement(encodeElement(e));
    ASSERT_TRUE(back) << e.kind;
    EXPECT_EQ(*back, e);
  }
}

TEST_F(ClipboardTest, DamagedRecordsAreRefused) {
  const QByteArray good = encodeElement(segment(Kind::Line));
  // The test relies on the record's layout: the kind as a big-endian 16-bit value in bytes 4 and
  // 5, and X1 as a single-precision float at offset 6.
  auto withKind = [&](int16_t kind) {
    QByteArray bytes = good;
    bytes[4] = char(kind >> 8), bytes[5] = char(kind & 0xFF);
    return bytes;
  };
  auto withX1 = [&](float v) {
    QByteArray bytes = good;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out.device()->seek(6);
    out << v;
    return bytes;
  };
  ElementState longText;
  longText.kind = Kind::Text;
  // 65536 characters, one more than 65535.
  longText.text.Text.assign(65536, 'x');
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"another version", QByteArray(good).replace(0, 1, "Y")},
      {"no element's kind", withKind(Kind::Select)},
      {"a kind out of range", withKind(99)},
      {"NaN", withX1(std::numeric_limits<float>::quiet_NaN())},
      {"infinity", withX1(std::numeric_limits<float>::infinity())},
      {"beyond any canvas", withX1(1e9f)},
      {"cut short", good.left(good.size() - 1)},
      {"bytes left over", good + QByteArray(1, '\0')},
      {"a string longer than a file holds", encodeElement(longText)},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeElement(c.bytes)) << c.what;
  // A finite negative X1 within reach is taken; only NaN, infinite and far-off values are refused.
  EXPECT_TRUE(decodeElement(withX1(-2500)));
}

// Another program's clipboard may hold records that no figure can typeset: they are refused as
// damaged ones are, and their drawable neighbours are taken.
TEST_F(ClipboardTest, RecordsPictureModeCannotDrawAreRefused) {
  // slope keeps segment's other fields and sets only the direction and the length.
  const auto slope = [](int16_t kind, int16_t run, int16_t rise, float length = 1000) {
    ElementState e = segment(kind);
    e.segment.Run = run, e.segment.Rise = rise, e.segment.Length = length;
    return e;
  };
  ElementState circle, box;
  circle.kind = Kind::Circle, circle.circle = CircleRec{1000, 1000, 0, 1};
  box.kind = Kind::Box, box.box = BoxRec{5, 6, 700, 0, "", "Box-1", 0, 1};
  ElementState flatBox = box, disc = circle;
  flatBox.box.Width = -700;
  disc.circle.Radius = -1, disc.circle.Kind = 0;
  // The cases pin the edges. A line takes a component of 6 but not 7, and any second component
  // along an axis. A vector takes 4 but not 5, even along an axis. A zero direction, a negative
  // length, a zero or negative radius, a box 0 high and a box of negative width are refused.
  const struct {
    const char* what;
    ElementState element;
    bool taken;
  } cases[] = {
      {"line (7, 1)", slope(Kind::Line, 7, 1), false},
      {"line (6, -6)", slope(Kind::Line, 6, -6), true},
      {"line (0, 0)", slope(Kind::Line, 0, 0), false},
      {"line (0, 9) along an axis", slope(Kind::Line, 0, 9), true},
      {"line of negative length", slope(Kind::Line, 1, 1, -10), false},
      {"vector (5, 0)", slope(Kind::Vector, 5, 0), false},
      {"vector (1, 5)", slope(Kind::Vector, 1, 5), false},
      {"vector (4, -4)", slope(Kind::Vector, 4, -4), true},
      {"circle of radius 0", circle, false},
      {"disc of negative radius", disc, false},
      {"box 0 high", box, false},
      {"box of negative width", flatBox, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeElement(encodeElement(c.element)).has_value(), c.taken) << c.what;
  }
}

TEST_F(ClipboardTest, APasteLandsOneStepRightAndDownHeldInsideTheCanvas) {
  const QSizeF canvas(7000, 3500), noLabel;
  ElementState line = segment(Kind::Line);
  // The line moves 250 each way, so X1 goes from 100.5 to 350.5 and Y2 from 800 to 1050, with Run
  // and Length unchanged.
  const ElementState moved = pastedCopy(line, 250, canvas, noLabel);
  EXPECT_EQ(moved.segment.X1, 350.5f);
  EXPECT_EQ(moved.segment.Y2, 1050);
  EXPECT_EQ(moved.segment.Run, 2);
  EXPECT_EQ(moved.segment.Length, 1200.75f);

  ElementState circle;
  circle.kind = Kind::Circle, circle.circle = CircleRec{6800, 3300, 150, 1};
  // At 6800 + 250 the circle's right edge would be 7200, past 7000, so X stops at 7000 - 150 =
  // 6850; likewise Y stops at 3500 - 150 = 3350.
  const ElementState edge = pastedCopy(circle, 250, canvas, noLabel);
  EXPECT_EQ(edge.circle.X, 6850);  // the right edge holds it
  EXPECT_EQ(edge.circle.Y, 3350);

  ElementState box;
  box.kind = Kind::Box, box.box = BoxRec{100, 100, 9000, 100, "", "", 0, 1};
  // A box 9000 wide cannot fit in 7000, so its left edge goes to 0, while Y simply steps from 100
  // to 350.
  const ElementState wide = pastedCopy(box, 250, canvas, noLabel);
  EXPECT_EQ(wide.box.X, 0);    // wider than the canvas: its left edge on the canvas's
  EXPECT_EQ(wide.box.Y, 350);  // at least 180 high

  ElementState text;
  text.kind = Kind::Text, text.text = TextRec{6500, 100, 0, 0, "", 0, "t"};
  // At 6500 + 250, a label 400 wide would end at 7150, so the text is held at 7000 - 400 = 6600.
  EXPECT_EQ(pastedCopy(text, 250, canvas, QSizeF(400, 200)).text.X, 6600);
}

TEST_F(ClipboardTest, APasteOfAnElementOutPastTheTopOrLeftComesBackOntoTheCanvas) {
  // Files and texts placed near the edge can hold such places; the step must not add to them.
  const QSizeF canvas(7000, 3500), label(400, 200);
  ElementState line = segment(Kind::Line), circle, text, box;
  line.segment.X1 = -800, line.segment.X2 = 200, line.segment.Y1 = -300, line.segment.Y2 = -900;
  circle.kind = Kind::Circle, circle.circle = CircleRec{-300, 50, 140, 1};
  text.kind = Kind::Text, text.text = TextRec{-600, -400, 0, 0, "", 0, "t"};
  box.kind = Kind::Box, box.box = BoxRec{100, -1000, 500, 100, "", "", 0, 1};
  const struct {
    const char* name;
    ElementState element;
    float left, top;  // where the copy's leftmost and topmost points land
  } cases[] = {{"line out past both", line, 0, 0},
               {"circle out past the left", circle, 0, 300 - 140},
               {"text out past both", text, 0, 0},
               {"box out past the top", box, 350, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The line's leftmost X -800 and topmost Y -900 go to 0, giving X1 0 and X2 1000. The circle's
    // X -300 becomes 140, so its left edge is 0, while its Y steps to 300, top 160. The box's X
    // steps to 350 and its Y -1000 goes to 0. The text lands at (0, 0).
    const ElementState e = pastedCopy(c.element, 250, canvas, label);
    switch (e.kind) {
      case Kind::Line:
        EXPECT_EQ(std::min(e.segment.X1, e.segment.X2), c.left);
        EXPECT_EQ(std::min(e.segment.Y1, e.segment.Y2), c.top);
        EXPECT_EQ(e.segment.X2 - e.segment.X1, 1000);  // moved, not reshaped
        EXPECT_EQ(e.segment.Y2 - e.segment.Y1, -600);
        break;
      case Kind::Circle:
        EXPECT_EQ(e.circle.X - e.circle.Radius, c.left);
        EXPECT_EQ(e.circle.Y - e.circle.Radius, c.top);
        break;
      case Kind::Text:
        EXPECT_EQ(e.text.X, c.left);
        EXPECT_EQ(e.text.Y, c.top);
        break;
      default:
        EXPECT_EQ(e.box.X, c.left);
        EXPECT_EQ(e.box.Y, c.top);
        break;
    }
  }
}

TEST_F(ClipboardTest, PasteAddsASelectedCopyThroughTheCreationProcedures) {
  window->picBox_Click(1);
  window->mnuCopy->trigger();
  window->escapePressed();
  // With snap on, the step is the grid spacing: the box copied from (3000, 2500) lands at (3300,
  // 2800).
  model.GridSpacing = 300;
  model.GridSnap = 1;
  window->mnuPaste->trigger();
  ASSERT_EQ(model.BoxCount, 2);
  const BoxRec& copy = model.Boxes[2];
  EXPECT_EQ(copy.X, 3300);
  EXPECT_EQ(copy.Y, 2800);
  EXPECT_EQ(copy.Width, 900);
  EXPECT_EQ(copy.Text, "箱");
  EXPECT_EQ(copy.Frame, 1);
  EXPECT_EQ(copy.Position, 7);
  EXPECT_EQ(copy.Comment, "Box-2");  // its own
  // The copied frame reaches the new shape's BorderStyle, and the text is drawn into the new
  // picture box.
  EXPECT_EQ(controls().shpBox(2).BorderStyle(), 2);
  EXPECT_FALSE(controls().picBox(2).drawing().texts().empty());
  EXPECT_EQ(model.SelectedKind, Kind::Box);
  EXPECT_EQ(model.SelectedIndex, 2);
  // The copy is left selected, with handle 0 at its top-left corner.
  EXPECT_EQ(handleAt(0), QPointF(3300, 2800));
  // Its corner handle lies inside the first box's text area, and still takes the pointer.
  EXPECT_EQ(window->surface->controlAt(3300, 2800), &controls().picSelect(0));
  EXPECT_TRUE(window->mnuCut->isEnabled());
  // The paste is one undo step, named for the box.
  EXPECT_EQ(window->mnuUndo->text(), QStringLiteral("元に戻す: ボックスの貼り付け"));

  // With the grid off, 250 twips; the tools' working values stay the user's.
  window->escapePressed();
  click(4300, 1500);
  window->mnuCopy->trigger();
  window->escapePressed();
  model.GridSnap = 0;
  model.CircleRadius = 140, model.CircleKind = 1;
  window->mnuPaste->trigger();
  ASSERT_EQ(model.CircleCount, 2);
  // The circle steps 250 from (4000, 1500) and keeps its record's radius 300 and kind 0, not the
  // tools' 140 and 1.
  EXPECT_EQ(model.Circles[2], (CircleRec{4250, 1750, 300, 0}));
  EXPECT_EQ(controls().shpCircle(2).FillStyle(), 0);
  EXPECT_EQ(model.CircleRadius, 140);
  EXPECT_EQ(model.CircleKind, 1);

  // Undo takes back only the latest paste, the circle; the box pasted before it stays.
  window->mnuUndo->trigger();
  EXPECT_EQ(model.CircleCount, 1);
  EXPECT_EQ(model.BoxCount, 2);
}

TEST_F(ClipboardTest, APasteIntoAnotherWindowTakesTheWholeRecord) {
  window->lblText_Click(1);
  window->mnuCopy->trigger();
  FigureModel otherModel;
  // A second main window with its own model and work directories; only the clipboard is shared.
  frmMain other(otherModel, WorkDirPlaces{places.filePath("p2"), places.filePath("c2")});
  other.show();
  ASSERT_TRUE(other.mnuPaste->isEnabled());
  other.mnuPaste->trigger();
  ASSERT_EQ(otherModel.TextCount, 1);
  EXPECT_EQ(otherModel.Texts[1].Text, "図 A");
  // Text X steps from 1000 to 1250, and the paste marks the other figure modified.
  EXPECT_EQ(otherModel.Texts[1].X, 1250);
  EXPECT_TRUE(otherModel.Modified);
  EXPECT_TRUE(other.mnuSave->isEnabled());
}

TEST_F(ClipboardTest, ADamagedClipboardIsRefusedWithAMessage) {
  // Paste stays enabled for bytes of the element format that do not decode; the refusal comes only
  // when it is triggered.
  auto* data = new QMimeData;
  data->setData(Format, QByteArray("not an element"));
  QGuiApplication::clipboard()->setMimeData(data);
  ASSERT_TRUE(window->mnuPaste->isEnabled());
  window->mnuPaste->trigger();
  // asked holds the message requests raised: exactly one, with no element added and no undo step.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, QStringLiteral("クリップボードの図形を読み取れませんでした。"));
  EXPECT_EQ(model.elementCount(), 4);
  EXPECT_EQ(window->history().stack().count(), 0);
  QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
  EXPECT_FALSE(window->mnuPaste->isEnabled());
}

TEST_F(ClipboardTest, TheCaptionShowsTheSelectedElementsSizeWhileChecked) {
  model.FigureWidthMm = 100;  // the extent, from 999 to 4300, is 3301 twips: 100 / 3301 mm a twip
  window->setWindowTitle(QStringLiteral("fig.fig"));
  click(2000, 1500);
  EXPECT_EQ(window->windowTitle().toStdString(), "fig.fig");  // unchecked: as before
  window->mnuSize->trigger();
  EXPECT_TRUE(window->mnuSize->isChecked());
  // 2000 and 1000 twips at 100 / 3301 mm a twip are 60.59 and 30.29 mm to two places; the line's
  // length of 2000 twips gives 60.59 too.
  EXPECT_EQ(window->windowTitle().toStdString(),
            "直線: 幅 2000 × 高さ 1000, 長さ 2000 twip "
            "(60.59 × 30.29, 60.59 mm)");
  window->escapePressed();
  EXPECT_EQ(window->windowTitle().toStdString(), "fig.fig");
  click(4300, 1500);
  // The circle, added with kind 0, is sized by its diameter: 2 × 300 = 600 twips, which is 18.18
  // mm.
  EXPECT_EQ(window->windowTitle().toStdString(), "円盤: 直径 600 twip (18.18 mm)");
  window->escapePressed();
  window->picBox_Click(1);
  EXPECT_EQ(window->windowTitle().toStdString(),
            "ボックス: 幅 900 × 高さ 600 twip (27.26 × 18.18 mm)");
  // With the pointer position shown, the size follows it.
  window->mnuMouse->trigger();
  moveTo(1000, 500, 0);
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("(1000,500)  ボックス: ")));
  window->mnuSize->trigger();
  window->mnuMouse->trigger();
  EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("ボックス")));
}

TEST_F(ClipboardTest, LinesAndVectorsDrawnEveryWayHaveAPositiveSize) {
  const struct {
    const char* name;
    double toX, toY;  // from (3000, 2000)
    const char* size;
  } ways[] = {
      {"right and down", 4000, 2500, "幅 1000 × 高さ 500, 長さ 1000 twip (500 × 250, 500 mm)"},
      {"left and up", 2000, 1500, "幅 1000 × 高さ 500, 長さ 1000 twip (500 × 250, 500 mm)"},
      {"left and down", 2000, 2500, "幅 1000 × 高さ 500, 長さ 1000 twip (500 × 250, 500 mm)"},
      {"right and up", 4000, 1500, "幅 1000 × 高さ 500, 長さ 1000 twip (500 × 250, 500 mm)"},
      {"steeply left and up", 2500, 1000, "幅 500 × 高さ 1000, 長さ 500 twip (250 × 500, 250 mm)"},
      {"straight up", 3000, 1200, "幅 0 × 高さ 800, 長さ 800 twip (0 × 400, 400 mm)"},
      {"straight down", 3000, 2800, "幅 0 × 高さ 800, 長さ 800 twip (0 × 400, 400 mm)"},
      {"straight left", 2000, 2000, "幅 1000 × 高さ 0, 長さ 1000 twip (500 × 0, 500 mm)"},
  };
  // Each direction is drawn with both tools; at 0.5 mm a twip the millimetres are half the twips.
  // The length is the width, and it is the height only where the width is 0, as the vertical cases
  // show.
  for (const int tool : {Tool::Line, Tool::Vector}) {
    pick(tool);
    const int16_t kind = tool == Tool::Line ? Kind::Line : Kind::Vector;
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(tool == Tool::Line ? "line " : "vector ") + w.name);
      drag(3000, 2000, w.toX, w.toY);
      click(6000, 3300);
      // The count of the kind is the index of the element just drawn.
      const ElementState drawn = captureElement(*window, kind, *model.countOf(kind));
      EXPECT_EQ(elementSizeText(drawn, 0.5), elementName(drawn) + ": " + QString::fromUtf8(w.size));
    }
  }
}

TEST(ElementSize, AFigureWithoutWidthShowsTwipsOnly) {
  ElementState circle;
  circle.kind = Kind::Circle, circle.circle = CircleRec{100, 100, 62.5f, 1};
  // A scale of 0 leaves the millimetres out; radius 62.5 gives diameter 125.
  EXPECT_EQ(elementSizeText(circle, 0), QStringLiteral("円: 直径 125 twip"));
  FigureModel flat;
  flat.FigureWidthMm = 100;
  flat.Lines.resize(2);
  flat.Lines[1] = LineRec{500, 100, 500, 900};
  flat.LineCount = 1;
  // A figure with no horizontal extent, here one vertical line, or with an infinite width, gives a
  // scale of 0.
  EXPECT_EQ(paperMmPerTwip(flat), 0);
  flat.FigureWidthMm = std::numeric_limits<double>::infinity();
  flat.Lines[1].X2 = 600;
  EXPECT_EQ(paperMmPerTwip(flat), 0);
}
