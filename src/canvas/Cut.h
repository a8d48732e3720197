// Cutting an element: the last element of its kind moves into the freed slot, so that the
// tables stay dense.
#pragma once

#include <cstdint>

namespace zuviver {

class frmMain;

// Deletes element k of kind. Nothing happens for k = 0 (a drawing's scratch slot) or k beyond
// the kind's count, nor for a kind that is no element.
void CutSelected(frmMain& main, int16_t kind, int16_t k);

}  // namespace zuviver
