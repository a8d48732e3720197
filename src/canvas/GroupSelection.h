// Several elements selected at once: choosing them (a rubber band, Shift + click, select all),
// their looks (grey, one dashed frame round them all, no handles) and moving them as one piece.
// One element chosen this way is the single selection of the select tool, with its handles.
#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

#include "ElementState.h"
#include "SelectionSet.h"

namespace zuviver {

class frmMain;

// The dashed rectangles: the select tool's rubber band and the frame round several selected.
enum class Marquee { Band = 1, Frame = 5 };
// Shows rectangle r as marquee m, edges one screen pixel wide.
void showMarquee(frmMain& main, Marquee m, const QRectF& r);
void hideMarquee(frmMain& main, Marquee m);
bool marqueeShown(const frmMain& main, Marquee m);
// Where marquee m stands.
QRectF marqueeRect(const frmMain& main, Marquee m);

// The part of the canvas element e shows on: a segment's two ends (its arrow head aside), a
// circle's square, a text's label, a box's frame.
QRectF shownBounds(const frmMain& main, ElementRef e);
QRectF shownBounds(const ElementState& state);

// Every element lying wholly inside band, in the conversion's order.
std::vector<ElementRef> elementsInside(const frmMain& main, const QRectF& band);

// Every element of the figure, in the conversion's order.
std::vector<ElementRef> allElements(const frmMain& main);

// What the select tool has chosen: the set when several are selected, else the single selection
// when it is an element of the figure, else nothing.
std::vector<ElementRef> selectedElements(const frmMain& main);

// Whether two or more elements are selected.
bool severalSelected(const frmMain& main);

// Makes elements the selection in place of whatever was selected: none drops it, one is selected
// as a click of the select tool selects it, several get the group's looks. Elements that are not
// in the figure are left out.
void selectElements(frmMain& main, std::vector<ElementRef> elements);

// Shift + click: e joins the selection, or leaves it when it was in.
void toggleSelected(frmMain& main, ElementRef e);

// Takes the group's looks and frame away and empties the set; the single selection is not
// touched.
void dropGroup(frmMain& main);

// Gives every element of the set its grey look and puts the frame round them.
void showGroup(frmMain& main);

// The extent of the selected elements; empty when nothing is selected.
QRectF selectionExtent(const frmMain& main);

// The offset wanted, made whole steps of step in each direction (the nearest) when step is above
// 0, then held so that extent stays inside area as one piece (in whole steps too). An extent
// already reaching outside the area is not pushed farther out.
QPointF heldOffset(const QRectF& extent, const QRectF& area, QPointF wanted, double step);

// state moved by d: its record and where its display stands. A segment keeps its slope record.
ElementState movedBy(ElementState state, QPointF d);

// Shows element index as before moved by d, the record left as it is.
void showMoved(frmMain& main, int16_t index, const ElementState& before, QPointF d);


}  // namespace zuviver
