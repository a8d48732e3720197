// The drawing area: the part of the plane the canvas shows and the tools draw in. It reaches from
// (0, 0), or further up and left where elements lie, to the window's size at 100 %, the part the
// view shows, and the elements with a grid step to spare, whichever is furthest.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace zuviver {

class FigureModel;

// The twips the elements cover (lines end to end, circles whole, texts and boxes by their
// frames); none for an empty figure. Values a file may bring that are not finite are passed over.
std::optional<QRectF> elementExtent(const FigureModel& model);

// The area for a window whose client is client twips at 100 % and whose view shows view.
QRectF drawingArea(const std::optional<QRectF>& extent, double gridStep, QSizeF client,
                   const QRectF& view);

}  // namespace zuviver
