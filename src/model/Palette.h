// The standard 16-colour palette the plot names its colours by.
#pragma once

namespace qelmor {

struct RgbColour {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};

// Colour of a palette index; indices outside 0..15 are clamped.
RgbColour PaletteColour(int index);

// The screen picture of the plot: dark blue, with frame, grid and texts in white.
inline constexpr RgbColour kScreenBackground{0, 0, 192};
inline constexpr RgbColour kScreenForeground{255, 255, 255};
// The printed page, and the pictures exported in printing colours: black on white.
inline constexpr RgbColour kPaperBackground{255, 255, 255};
inline constexpr RgbColour kPaperForeground{0, 0, 0};

}  // namespace qelmor
