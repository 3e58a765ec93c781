/*
 * Looks up a colour in a constant table.
 */
#include "model/Palette.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qelmor {

RgbColour PaletteColour(int index) {
  static constexpr std::array<RgbColour, 16> kPalette{{
      {0, 0, 0},
      {0, 0, 128},
      {0, 128, 0},
      {0, 128, 128},
      {128, 0, 0},
      {128, 0, 128},
      {128, 128, 0},
      {192, 192, 192},
      {128, 128, 128},
      {0, 0, 255},
      {0, 255, 0},
      {0, 255, 255},
      {255, 0, 0},
      {255, 0, 255},
      {255, 255, 0},
      {255, 255, 255},
  }};
  // Clamping before the cast turns -1 into 0, black, where the cast alone would give a huge index;
  // 16 becomes 15, white.
  return kPalette[static_cast<std::size_t>(std::clamp(index, 0, 15))];
}

}  // namespace qelmor
