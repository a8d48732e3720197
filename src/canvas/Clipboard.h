// An element on the clipboard: the program's own format, which carries the whole record from one
// running editor to another, and where a pasted copy lands.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <optional>
#include <vector>

#include "ElementState.h"

namespace zuviver {

inline constexpr const char* ElementMimeType = "application/x-zuviver-element";
// Several elements at once.
inline constexpr const char* ElementsMimeType = "application/x-zuviver-elements";

// The record of element, kind first.
QByteArray encodeElement(const ElementState& element);

// The element bytes hold; nullopt for anything encodeElement does not write: another version,
// a kind that is no element, a number that is not finite or lies beyond any canvas, a string
// longer than a figure file holds, bytes left over, or a record picture mode cannot draw in any
// figure (a slope \line or \vector refuses, a negative length, a radius, width or height of zero
// or less).
std::optional<ElementState> decodeElement(const QByteArray& bytes);

// Several elements: a count, then each as encodeElement writes it.
QByteArray encodeElements(const std::vector<ElementState>& elements);

// The elements bytes hold; nullopt when there are none, more than the figure's tables hold, or
// any of them decodeElement refuses.
std::optional<std::vector<ElementState>> decodeElements(const QByteArray& bytes);

// The copy a paste adds: element's record moved step twips right and down, then held inside a
// canvas of size canvas. label is the size a text shows at (unused for other kinds).
ElementState pastedCopy(ElementState element, double step, QSizeF canvas, QSizeF label);

// The copies a paste of several adds: all moved by one offset, step twips right and down, then
// held inside a canvas of size canvas as one piece, so that they keep their places relative to
// each other. labels gives the size each shows at (used for texts).
std::vector<ElementState> pastedCopies(std::vector<ElementState> elements, double step,
                                       QSizeF canvas, const std::vector<QSizeF>& labels);

}  // namespace zuviver
