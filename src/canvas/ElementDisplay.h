// Showing the figure's elements with the main window's display controls: one Show procedure per
// kind, the arrow head of a vector, the frame and text of a box, and clearing the canvas.
#pragma once

#include <cstdint>

#include "CanvasControls.h"
#include "FigureModel.h"

namespace zuviver {

// A box is never smaller than this either way, twips.
inline constexpr double BoxMinimumSize = 180;

// Puts box i's text area inside its frame: 40 twips in from the left and top, 50 from the
// right and bottom.
void placeBoxTextArea(CanvasControls& controls, int16_t i);

// Each Show procedure loads member i of its kind's arrays from slot i of the table and shows
// it; member i must not exist yet.
void ShowLine(const FigureModel& model, CanvasControls& controls, int16_t i);
void ShowVector(const FigureModel& model, CanvasControls& controls, int16_t i);
void ShowCircle(const FigureModel& model, CanvasControls& controls, int16_t i);
void ShowText(const FigureModel& model, CanvasControls& controls, int16_t i);
void ShowBox(FigureModel& model, CanvasControls& controls, int16_t i);

// Shows element i of kind from its record with its unselected looks, loading the members of slot
// i that are not loaded yet.
void DisplayElement(FigureModel& model, CanvasControls& controls, int16_t kind, int16_t i);

// Places and shows the two strokes of vector i's arrow head from its shaft's present end points.
void DrawArrowHead(const FigureModel& model, CanvasControls& controls, int16_t i);

// Applies Boxes(i).Frame to shpBox(i) and prints Boxes(i).Text into picBox(i) at
// Boxes(i).Position; a non-empty text sets Modified.
void LayoutBox(FigureModel& model, CanvasControls& controls, int16_t i);

// Unloads every element's display controls and sets the five counts to 0.
void ClearCanvas(FigureModel& model, CanvasControls& controls);

}  // namespace zuviver
