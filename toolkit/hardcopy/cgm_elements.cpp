// The file drivers' shared element layer.

#include "hardcopy/cgm_elements.h"

#include "graphics/shapes.h"

namespace hardcopy {

int NearestColourIndex(int colour, std::span<const int> table, int count) {
  int red = 0, green = 0, blue = 0;
  graphics::ColourUnpack(colour, &red, &green, &blue);
  const int entries = count > 0 && static_cast<std::size_t>(count) <= table.size() ? count : static_cast<int>(table.size());
  int best = 3 * 256 * 256;  // beyond any distance, so the first entry always qualifies
  int result = 1;
  for (int i = 1; i <= entries; ++i) {
    int r = 0, g = 0, b = 0;
    graphics::ColourUnpack(table[static_cast<std::size_t>(i - 1)], &r, &g, &b);
    const int d = (red - r) * (red - r) + (green - g) * (green - g) + (blue - b) * (blue - b);
    if (d == 0) return i;
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  return result;
}

}  // namespace hardcopy
