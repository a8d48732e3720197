// Element display on hand-made records: arrow heads, circles and discs, texts, box frames and
// text places, and clearing the canvas.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "ElementDisplay.h"
#include "FormSurface.h"

namespace zuviver {
namespace {

// Works on a bare model and control set, with no window, so each display call can be checked
// alone.
class DisplayTest : public ::testing::Test {
 protected:
  // Only the end points are set; every other field of the record keeps its default.
  LineRec segment(float x1, float y1, float x2, float y2) {
    LineRec r;
    r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
    return r;
  }

  // Appends a record and returns the new count, which is the index the display functions take.
  int16_t addVector(float x1, float y1, float x2, float y2) {
    model.Vectors.push_back(segment(x1, y1, x2, y2));
    return ++model.VectorCount;
  }

  int16_t addBox(float x, float y, float w, float h, const std::string& text, int16_t frame = 0,
                 int16_t position = 1) {
    // Slot 0 is reserved on first use, so the first box lands at index 1.
    if (model.Boxes.empty()) model.Boxes.resize(1);
    BoxRec r;
    r.X = x, r.Y = y, r.Width = w, r.Height = h;
    r.Text = text;
    r.Frame = frame;
    r.Position = position;
    model.Boxes.push_back(r);
    return ++model.BoxCount;
  }

  FigureModel model;
  CanvasControls c;
};

// The length of a displayed line, taken from the control's points, not from the record.
double length(const LineControl& l) {
  return std::hypot(l.X2() - l.X1(), l.Y2() - l.Y1());
}

// Member 0 of each control array is the template: it has the default looks and is never shown.
TEST_F(DisplayTest, TemplatesLookAsDesignedAndStayHidden) {
  EXPECT_EQ(c.LinNormal(0).BorderColor(), Colors::WindowText);
  EXPECT_EQ(c.linVectA(0).BorderColor(), Colors::Black);
  EXPECT_EQ(c.linVectB(0).BorderColor(), Colors::WindowText);
  EXPECT_EQ(c.shpCircle(0).Shape(), ShapeForm::Circle);
  EXPECT_EQ(c.shpCircle(0).FillColor(), Colors::LightGrey);
  EXPECT_EQ(c.lblText(0).BackColor(), Colors::White);
  EXPECT_EQ(c.shpBox(0).Shape(), ShapeForm::Rectangle);
  EXPECT_EQ(c.shpBox(0).BorderColor(), Colors::Black);
  EXPECT_EQ(c.picBox(0).BackColor(), Colors::Window);
  EXPECT_FALSE(c.picBox(0).Enabled());
  EXPECT_EQ(c.picSelect(0).BackColor(), Colors::Black);
  EXPECT_FALSE(c.picSelect(0).Enabled());
  for (const Control* m : std::initializer_list<const Control*>{
           &c.LinNormal(0), &c.linVectA(0), &c.linVectB(0), &c.linVectC(0), &c.shpCircle(0),
           &c.lblText(0), &c.shpBox(0), &c.picBox(0), &c.picSelect(0)})
    EXPECT_FALSE(m->Visible());
}

TEST_F(DisplayTest, ShowLineCopiesTheRecordIntoAVisibleMember) {
  model.Lines.push_back(segment(100, 200, 1100, 700));
  model.LineCount = 1;
  ShowLine(model, c, 1);
  const LineControl& l = c.LinNormal(1);
  EXPECT_TRUE(l.Visible());
  EXPECT_EQ(l.bounds(), QRectF(QPointF(100, 200), QPointF(1100, 700)));
  EXPECT_EQ(l.X1(), 100);
  EXPECT_EQ(l.Y2(), 700);
  EXPECT_EQ(l.BorderColor(), Colors::WindowText);
  // The template member stays hidden after index 1 is shown.
  EXPECT_FALSE(c.LinNormal(0).Visible());
}

struct ArrowCase {
  const char* name;
  float x1, y1, x2, y2;
  double spacing;
  double bx, by, cx, cy;  // far ends of the two strokes
};

class ArrowHeadTest : public DisplayTest, public ::testing::WithParamInterface<ArrowCase> {};

// Both strokes start at the shaft's tip (X2, Y2) and reach back from it toward the start.
TEST_P(ArrowHeadTest, StrokesLeaveTheTipBackwards) {
  const ArrowCase& a = GetParam();
  model.GridSpacing = a.spacing;
  const int16_t i = addVector(a.x1, a.y1, a.x2, a.y2);
  ShowVector(model, c, i);

  const LineControl& shaft = c.linVectA(i);
  EXPECT_EQ(shaft.bounds(), QRectF(QPointF(std::min(a.x1, a.x2), std::min(a.y1, a.y2)),
                                   QPointF(std::max(a.x1, a.x2), std::max(a.y1, a.y2))));
  for (const LineControl* s : {&c.linVectB(i), &c.linVectC(i)}) {
    EXPECT_TRUE(s->Visible());
    EXPECT_EQ(s->X1(), a.x2);
    EXPECT_EQ(s->Y1(), a.y2);
  }
  EXPECT_TRUE(shaft.Visible());
  EXPECT_NEAR(c.linVectB(i).X2(), a.bx, 0.001);
  EXPECT_NEAR(c.linVectB(i).Y2(), a.by, 0.001);
  EXPECT_NEAR(c.linVectC(i).X2(), a.cx, 0.001);
  EXPECT_NEAR(c.linVectC(i).Y2(), a.cy, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    DrawArrowHead, ArrowHeadTest,
    ::testing::Values(
        ArrowCase{"Right", 0, 0, 1000, 0, 250, 870.096194, -75, 870.096194, 75},
        ArrowCase{"Up", 500, 1000, 500, 0, 250, 425, 129.903811, 575, 129.903811},
        ArrowCase{"DownLeft", 1000, 1000, 0, 2000, 250, 144.888874, 1961.177143, 38.822857,
                  1855.111126},
        // A shaft of 10 under a minimum of 25 shrinks the strokes to 60.
        ArrowCase{"Short", 0, 0, 10, 0, 250, -41.961524, -30, -41.961524, 30},
        ArrowCase{"NoLength", 300, 300, 300, 300, 250, 300, 300, 300, 300},
        // No grid spacing and no length: nothing to divide by, the strokes stay at the tip.
        ArrowCase{"NoLengthNoSpacing", 300, 300, 300, 300, 0, 300, 300, 300, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// A shaft from (0, 0) to (6, 8) is 10 long, below the minimum, so both strokes come out 60 long.
TEST_F(DisplayTest, ShortShaftStrokesAreSixtyLong) {
  model.GridSpacing = 250;
  const int16_t i = addVector(0, 0, 6, 8);
  ShowVector(model, c, i);
  EXPECT_NEAR(length(c.linVectB(i)), 60, 1e-6);
  EXPECT_NEAR(length(c.linVectC(i)), 60, 1e-6);
}

TEST_F(DisplayTest, DrawArrowHeadFollowsTheShaftNotTheRecord) {
  const int16_t i = addVector(0, 0, 1000, 0);
  ShowVector(model, c, i);
  // The shaft's tip is now (0, -1000), while the record still says (1000, 0).
  c.linVectA(i).setPoints(0, 0, 0, -1000);  // the shaft was dragged upward
  DrawArrowHead(model, c, i);
  EXPECT_NEAR(c.linVectB(i).X2(), -75, 0.001);
  // The strokes are laid out from the control's tip: 129.903811 below it and 75 to the side, the
  // "Up" case shifted.
  EXPECT_NEAR(c.linVectB(i).Y2(), -1000 + 129.903811, 0.001);
}

TEST_F(DisplayTest, CircleAndDiscGetTheirFill) {
  model.Circles.push_back({1000, 800, 140, 1});
  model.Circles.push_back({2000, 800, 100, 0});
  model.CircleCount = 2;
  ShowCircle(model, c, 1);
  ShowCircle(model, c, 2);

  const ShapeControl& circle = c.shpCircle(1);
  // The control is the circle's bounding square: 1000 - 140 = 860 across, 280 wide.
  EXPECT_EQ(circle.bounds(), QRectF(860, 660, 280, 280));
  EXPECT_EQ(circle.FillStyle(), 1);
  EXPECT_EQ(circle.FillColor(), Colors::LightGrey);
  const ShapeControl& disc = c.shpCircle(2);
  EXPECT_EQ(disc.bounds(), QRectF(1900, 700, 200, 200));
  EXPECT_EQ(disc.FillStyle(), 0);
  EXPECT_EQ(disc.FillColor(), Colors::Black);

  // A kind a foreign file brings shows as the disc the TeX source makes of it.
  model.Circles.push_back({3000, 800, 100, 2});
  model.CircleCount = 3;
  ShowCircle(model, c, 3);
  EXPECT_EQ(c.shpCircle(3).FillStyle(), 0);
  EXPECT_EQ(c.shpCircle(3).FillColor(), Colors::Black);

  // On screen: the disc is black inside, the circle shows the background there.
  FormSurface surface;
  surface.resize(200, 100);
  c.attach(surface.host());
  QImage img(surface.size(), QImage::Format_RGB32);
  surface.render(&img);
  EXPECT_EQ(img.pixelColor(2000 / 15, 800 / 15), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(1000 / 15, 800 / 15), surface.toQColor(Colors::Window));
  EXPECT_EQ(img.pixelColor(860 / 15, 800 / 15), surface.toQColor(Colors::WindowText));
}

TEST_F(DisplayTest, TextLabelSizesItselfToTheText) {
  TextRec t;
  t.X = 300, t.Y = 400, t.Width = 5000, t.Height = 5000;
  t.Text = "図の説明";
  model.Texts = {TextRec{}, t};
  model.TextCount = 1;
  ShowText(model, c, 1);
  const LabelControl& l = c.lblText(1);
  EXPECT_TRUE(l.Visible());
  EXPECT_EQ(l.Caption(), "図の説明");
  EXPECT_EQ(l.Left(), 300);
  EXPECT_EQ(l.Top(), 400);
  // The label takes its size from the text measure, not from the 5000 by 5000 in the record.
  EXPECT_EQ(l.Width(), labelTextMeasure().TextWidth("図の説明"));
  EXPECT_EQ(l.Height(), labelTextMeasure().TextHeight("図の説明"));
  EXPECT_EQ(l.BackColor(), Colors::White);
}

TEST_F(DisplayTest, BoxGetsAnInsetTextAreaThatTakesClicks) {
  const int16_t i = addBox(2000, 1000, 1000, 500, "");
  ShowBox(model, c, i);
  EXPECT_EQ(c.shpBox(i).bounds(), QRectF(2000, 1000, 1000, 500));
  EXPECT_TRUE(c.shpBox(i).Visible());
  // The text area is inset 40 from the left and top and 50 from the right and bottom: 1000 - 90 =
  // 910 wide, 500 - 90 = 410 high.
  EXPECT_EQ(c.picBox(i).bounds(), QRectF(2040, 1040, 910, 410));
  EXPECT_TRUE(c.picBox(i).Visible());
  EXPECT_TRUE(c.picBox(i).Enabled());
  EXPECT_TRUE(c.picBox(i).drawing().empty());
  // Showing a box with empty text leaves Modified as it was.
  EXPECT_FALSE(model.Modified);
}

TEST_F(DisplayTest, FrameLooks) {
  struct Case {
    int16_t frame;
    int16_t style;
    OleColor color;
  };
  // Frame 7 is unknown and keeps the look the previous layout gave.
  const Case cases[] = {{1, 2, Colors::Black},
                        {7, 2, Colors::Black},
                        {0, 1, Colors::Black},
                        {2, 1, Colors::LightGrey},
                        {7, 1, Colors::LightGrey}};
  const int16_t i = addBox(0, 0, 1000, 500, "");
  ShowBox(model, c, i);
  for (const Case& k : cases) {
    model.Boxes[i].Frame = k.frame;
    LayoutBox(model, c, i);
    EXPECT_EQ(c.shpBox(i).BorderStyle(), k.style) << "frame " << k.frame;
    EXPECT_EQ(c.shpBox(i).BorderColor(), k.color) << "frame " << k.frame;
  }
}

enum class H { Left, Centre, Right };
enum class V { Top, Middle, Bottom };

TEST_F(DisplayTest, TextPlacesInTheTextArea) {
  struct Case {
    int16_t position;
    H h;
    V v;
  };
  // Positions 9 and -1 have no place of their own and come out left and top, as 7 does.
  const Case cases[] = {
      {0, H::Left, V::Bottom},  {1, H::Centre, V::Middle}, {2, H::Right, V::Top},
      {3, H::Left, V::Middle},  {4, H::Right, V::Middle},  {5, H::Centre, V::Bottom},
      {6, H::Right, V::Bottom}, {7, H::Left, V::Top},      {8, H::Centre, V::Top},
      {9, H::Left, V::Top},     {-1, H::Left, V::Top}};
  const std::string text = "Box text";
  const double tw = labelTextMeasure().TextWidth(text);
  const double th = labelTextMeasure().TextHeight(text);
  for (const Case& k : cases) {
    // A fresh model per case, so no text from an earlier position is left in the area.
    FigureModel m;
    CanvasControls cc;
    m.Boxes.resize(2);
    m.Boxes[1] = BoxRec{2000, 1000, 1600, 700, text, "Box-1", 0, k.position};
    m.BoxCount = 1;
    ShowBox(m, cc, 1);

    const PictureBoxControl& area = cc.picBox(1);
    ASSERT_EQ(area.drawing().texts().size(), 1u) << k.position;
    const auto& printed = area.drawing().texts()[0];
    EXPECT_EQ(printed.Text, text);
    const double sw = area.ScaleWidth(), sh = area.ScaleHeight();
    switch (k.h) {
      case H::Left:
        EXPECT_EQ(printed.X, 0) << k.position;
        break;
      case H::Centre:
        EXPECT_DOUBLE_EQ(printed.X + tw / 2, sw / 2) << k.position;
        break;
      case H::Right:
        EXPECT_DOUBLE_EQ(printed.X + tw, sw) << k.position;
        break;
    }
    switch (k.v) {
      case V::Top:
        EXPECT_EQ(printed.Y, 0) << k.position;
        break;
      case V::Middle:
        EXPECT_DOUBLE_EQ(printed.Y + th / 2, sh / 2) << k.position;
        break;
      case V::Bottom:
        EXPECT_DOUBLE_EQ(printed.Y + th, sh) << k.position;
        break;
    }
    // Laying out a box with text sets Modified, unlike an empty text.
    EXPECT_TRUE(m.Modified);
  }
}

TEST_F(DisplayTest, TextWiderThanTheAreaStartsLeftOfIt) {
  // Position 6 is right and bottom, so X = area width - text width, which goes below 0 when the
  // text is wider than the area; Y does the same.
  const int16_t i = addBox(0, 0, 300, 300, "a text far wider than its box", 0, 6);
  ShowBox(model, c, i);
  const auto& printed = c.picBox(i).drawing().texts().at(0);
  EXPECT_LT(printed.X, 0);
  EXPECT_LT(printed.Y, 0);
}

TEST_F(DisplayTest, EmptyTextClearsTheAreaAndLeavesModifiedAlone) {
  const int16_t i = addBox(0, 0, 1000, 500, "old");
  ShowBox(model, c, i);
  ASSERT_EQ(c.picBox(i).drawing().texts().size(), 1u);
  model.Modified = false;
  model.Boxes[i].Text = "";
  LayoutBox(model, c, i);
  // Clearing the text removes what was printed, and Modified is not set for it.
  EXPECT_TRUE(c.picBox(i).drawing().empty());
  EXPECT_FALSE(model.Modified);
}

TEST_F(DisplayTest, ClearCanvasLeavesOnlyMembersZero) {
  model.Lines = {LineRec{}, segment(0, 0, 100, 100), segment(5, 5, 50, 50)};
  model.LineCount = 2;
  addVector(0, 0, 500, 0);
  model.Circles = {CircleRec{}, {500, 500, 140, 1}};
  model.CircleCount = 1;
  model.Texts = {TextRec{}, TextRec{0, 0, 0, 0, "", 0, "t"}};
  model.TextCount = 1;
  addBox(0, 0, 500, 500, "x");
  addBox(600, 0, 500, 500, "");
  for (int16_t n = 1; n <= 2; ++n) ShowLine(model, c, n);
  ShowVector(model, c, 1);
  ShowCircle(model, c, 1);
  ShowText(model, c, 1);
  ShowBox(model, c, 1);
  ShowBox(model, c, 2);
  const auto boxes = model.Boxes;
  model.Modified = false;

  // Unloads every member above 0 and sets each count to 0, but leaves the record tables as they
  // are.
  ClearCanvas(model, c);

  EXPECT_EQ(model.elementCount(), 0);
  EXPECT_EQ(model.Boxes, boxes);  // the tables keep their contents
  EXPECT_FALSE(model.Modified);
  EXPECT_EQ(c.LinNormal.loadedCount(), 1);
  EXPECT_EQ(c.linVectA.loadedCount(), 1);
  EXPECT_EQ(c.linVectB.loadedCount(), 1);
  EXPECT_EQ(c.linVectC.loadedCount(), 1);
  EXPECT_EQ(c.shpCircle.loadedCount(), 1);
  EXPECT_EQ(c.lblText.loadedCount(), 1);
  EXPECT_EQ(c.shpBox.loadedCount(), 1);
  EXPECT_EQ(c.picBox.loadedCount(), 1);
  EXPECT_FALSE(c.LinNormal(0).Visible());

  // The indexes are free again for the next figure.
  model.LineCount = 1;
  ShowLine(model, c, 1);
  EXPECT_TRUE(c.LinNormal(1).Visible());
}

}  // namespace
}  // namespace zuviver
