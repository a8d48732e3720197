// The figure model: element tables, settings, file-dialog and editing state, TeX output and the
// slope tables of picture mode. One instance lives for the whole run and is handed by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuviver {

// Kind codes shared by the current tool, the selection and the tool feedback.
namespace Kind {
inline constexpr int16_t None = 0;
inline constexpr int16_t Select = 1;
inline constexpr int16_t Line = 2;
inline constexpr int16_t Vector = 3;
inline constexpr int16_t Circle = 4;
inline constexpr int16_t Text = 6;
inline constexpr int16_t Box = 7;
}  // namespace Kind

inline constexpr double TwipsPerMm = 56.7;

// A line; a vector has the same fields with (X1, Y1) the tail and (X2, Y2) the tip.
struct LineRec {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  std::array<uint8_t, 8> Reserved1{};  // carried through figure files unchanged
  int16_t Run = 0;
  int16_t Rise = 0;  // positive upward, as TeX counts it
  float Length = 0;  // TeX length argument in twips
  std::array<uint8_t, 6> Reserved2{};

  bool operator==(const LineRec&) const = default;
};
using VectorRec = LineRec;

// A circle's Kind: 1 an outline; 0, and any other code a foreign file brings, a disc.
inline bool isDisc(int16_t kind) {
  return kind != 1;
}

struct CircleRec {
  float X = 0;
  float Y = 0;
  float Radius = 0;
  int16_t Kind = 0;  // 1 circle, 0 disc

  bool operator==(const CircleRec&) const = default;
};

struct TextRec {
  float X = 0;  // Left of the label
  float Y = 0;  // Top of the label
  float Width = 0;
  float Height = 0;
  std::string Spare;      // empty for texts made in the editor; kept as files bring it
  int16_t SpareCode = 0;  // 0 for texts made in the editor; kept as files bring it
  std::string Text;

  bool operator==(const TextRec&) const = default;
};

struct BoxRec {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  std::string Text;
  std::string Comment;
  int16_t Frame = 0;     // 0 solid, 1 dotted, 2 none
  int16_t Position = 0;  // 0 bl, 1 centre, 2 tr, 3 l, 4 r, 5 b, 6 br, 7 tl, 8 t

  bool operator==(const BoxRec&) const = default;
};

template <class RatioT>
struct SlopeRow {
  RatioT Ratio;  // Rise / Run, rounded to five decimals
  int16_t Run;
  int16_t Rise;
};

// Rows numbered from 1 as picture mode's slope tables are; index 0 is unused.
using LineSlopeTable = std::array<SlopeRow<double>, 14>;
using VectorSlopeTable = std::array<SlopeRow<float>, 8>;

const LineSlopeTable& lineSlopeRows();
const VectorSlopeTable& vectorSlopeRows();

class FigureModel {
 public:
  // Gives every variable its start value, except those that need the main window: see
  // setCanvasStartWidth, WorkDir and the InputHome* fields.
  FigureModel();

  // FigureWidthMm starts at the canvas width; the window calls this once it knows that width.
  void setCanvasStartWidth(double scaleWidthTwips) { FigureWidthMm = scaleWidthTwips / TwipsPerMm; }

  int elementCount() const { return LineCount + VectorCount + CircleCount + TextCount + BoxCount; }
  int TexLineCount() const { return static_cast<int>(TexLines.size()); }

  // The count of a kind of element (Kind::Line ... Kind::Box); null for other codes.
  int16_t* countOf(int16_t kind);
  const int16_t* countOf(int16_t kind) const {
    return const_cast<FigureModel*>(this)->countOf(kind);
  }

  // The state variable of a drawing tool (Kind::Line ... Kind::Box); null for other codes.
  int16_t* toolState(int16_t tool);

  // Element tables: slot 0 is the drawing tool's scratch record, elements are 1..count.
  std::vector<LineRec> Lines;
  std::vector<VectorRec> Vectors;
  std::vector<CircleRec> Circles;
  std::vector<TextRec> Texts;
  std::vector<BoxRec> Boxes;  // empty until the first box is added
  int16_t LineCount = 0;
  int16_t VectorCount = 0;
  int16_t CircleCount = 0;
  int16_t TextCount = 0;
  int16_t BoxCount = 0;

  // Generated TeX source, one line per entry, replaced by every conversion.
  std::vector<std::string> TexLines;

  // Settings.
  double GridSpacing = 250;
  int16_t GridVisible = 1;
  int16_t GridSnap = 1;
  int16_t GridStyle = 1;  // 1 mesh, 0 dots
  int16_t FigureStyle = 0;
  int16_t DocumentClass = 0;  // 0 none, 1 LaTeX2e, 2 LaTeX 2.09, 3 upLaTeX
  // How the conversion writes the source, chosen in the program's settings and not kept in the
  // figure file: the encoding (upLaTeX is always UTF-8), and whether the picture's extent comes
  // from the elements alone rather than reaching back to (999, 999).
  int16_t TexEncoding = 0;  // 0 Shift_JIS, 1 UTF-8
  bool TexTight = false;
  double FigureWidthMm = 0;
  std::string Caption;
  std::string WorkDir;
  bool Modified = false;
  bool ShowMousePos = false;

  // State handed to the file dialog.
  int16_t FileDialogMode = 0;  // 1 open, 2 save, 3 save as
  int16_t FileDialogKind = 0;  // 0 figure file, 1 TeX file
  std::string CurrentFileName = "Temp";

  // Editing state.
  int16_t CurrentTool = 0;
  int16_t FeedbackTool = 0;
  int16_t CircleKind = 0;
  double CircleRadius = 140;
  double CircleX = 0, CircleY = 0;
  double LineX1 = 0, LineY1 = 0, LineX2 = 0, LineY2 = 0;
  double VectX1 = 0, VectY1 = 0, VectX2 = 0, VectY2 = 0;
  double BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
  int16_t LineToolState = 0;
  int16_t VectorToolState = 0;
  int16_t CircleToolState = 0;
  int16_t BoxToolState = 0;
  int16_t TextToolState = 0;
  int16_t SelectedKind = 0;
  int16_t SelectedIndex = 0;
  double HandleHalfSize = 40;
  int16_t HandleIndex = 0;
  // The element the handles stand on while they are shown (kind 0: none). It is the latest
  // selection unless a text was picked since; a handle press works on this one.
  int16_t HandleOwnerKind = 0;
  int16_t HandleOwnerIndex = 0;
  double DragGrabX = 0, DragGrabY = 0;
  double DragStartLeft = 0, DragStartTop = 0;
  double InputHomeLeft = 0, InputHomeTop = 0, InputHomeWidth = 0;

  // Slopes picture mode can draw; rows 1..13 and 1..7.
  LineSlopeTable LineSlopes;
  VectorSlopeTable VectorSlopes;
};

}  // namespace zuviver
