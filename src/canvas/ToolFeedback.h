// Hiding what a drawing tool shows on the canvas while it draws.
#pragma once

#include <cstdint>

namespace zuviver {

class frmMain;

// Hides the rubber band, preview and handles of tool (2, 3, 4, 6 or 7; others do nothing).
void ResetToolFeedback(frmMain& main, int16_t tool);

}  // namespace zuviver
