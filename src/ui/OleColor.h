// Colours as the program stores and compares them: 0x00BBGGRR, with 0x800000nn naming a system
// colour that the platform resolves when painting.
#pragma once

#include <cstdint>

namespace zuviver {

using OleColor = uint32_t;

namespace Colors {
inline constexpr OleColor Black = 0x00000000;
inline constexpr OleColor White = 0x00FFFFFF;
inline constexpr OleColor LightGrey = 0x00C0C0C0;
inline constexpr OleColor Green = 0x0000FF00;
inline constexpr OleColor Window = 0x80000005;      // system window background
inline constexpr OleColor WindowText = 0x80000008;  // system window text
}  // namespace Colors

}  // namespace zuviver
