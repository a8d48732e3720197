// The grid under the figure: green lines or dots at every multiple of the spacing.
#pragma once

#include <QRectF>

#include <cstdint>

namespace zuviver {

class FigureModel;
class PersistentDrawing;

// How many lines or dots the grid has across (nx) and down (ny) on a canvas of the given
// inner size. A spacing that is not a positive number, or one so small that a row would hold
// more than 32767 marks, gives none at all.
struct GridCounts {
  int16_t nx = 0;
  int16_t ny = 0;
};
GridCounts gridCounts(double spacing, double scaleWidth, double scaleHeight);

// Twips of one screen pixel. A mark that would land on the same pixel as the one before it
// paints nothing new and is left out, so that a spacing finer than a pixel costs no more than
// one mark per pixel. Zero keeps every mark.
struct PixelSize {
  double x = 0;
  double y = 0;
};

// The widest grid spacing, twips (ten inches): a wider one would snap points across the canvas.
inline constexpr double MaxGridSpacing = 14400;

// Whether spacing makes a grid: a finite number from one screen pixel (pixelTwips; 0 when no
// screen is concerned) up to MaxGridSpacing. Any other spacing draws and snaps as no grid.
bool usableGridSpacing(double spacing, double pixelTwips);

// v snapped to the grid when snapping is on and the spacing makes a grid; v itself otherwise.
double snapToGrid(const FigureModel& model, double v, double pixelTwips);

// Clears drawing and draws the grid of GridSpacing and GridStyle over a canvas of the given
// inner size: lines from edge to edge, or dots, none on the left and top edges.
void DrawGrid(const FigureModel& model, PersistentDrawing& drawing, double scaleWidth,
              double scaleHeight, PixelSize pixel = {});
// The same over area (twips, reaching past 0 where elements do) as a view at zoom shows it:
// where marks would fall closer than four pixels, only every second (fourth, ...) is drawn.
void DrawGrid(const FigureModel& model, PersistentDrawing& drawing, const QRectF& area,
              PixelSize pixel, double zoom);

}  // namespace zuviver
