// Colour matching against the toolkit palette.

#include "graphics/colour_match.h"

#include <algorithm>
#include <cmath>

#include "graphics/state.h"

namespace graphics {

// Finds the palette entry for an RGB colour and turns entries into the slots that a device with
// fewer colours can show. An exact match wins at once; otherwise hue, saturation and value become
// a point in a cone and the entry at the smallest squared distance wins, the lower index on a tie.
// PaletteNearest and PaletteDeviceIndex feed these functions from the shared state, whose cone
// tables must agree with its palette.
int palette_nearest(int rgb, const std::array<int, kPaletteEntries>& palette,
                    const std::array<float, kPaletteEntries>& cone_x,
                    const std::array<float, kPaletteEntries>& cone_y,
                    const std::array<float, kPaletteEntries>& cone_v) {
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (palette[static_cast<std::size_t>(i)] == rgb) return i;
  }
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  RgbToHls(rgb, h, s, v);
  const float p1 = std::cos(h) * s * v;
  const float p2 = std::sin(h) * s * v;
  float best = 9999999.0f;
  int index = 0;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const float dx = p1 - cone_x[k];
    const float dy = p2 - cone_y[k];
    const float dv = v - cone_v[k];
    const float d = dx * dx + dy * dy + dv * dv;
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

int StandardColourSlot(int position, int family) {
  if (position < 0 || position > 15) return -1;
  // The eight hue groups of the palette in standard-colour order; only family 0 exists.
  static constexpr int kSlotOrder[1][8] = {{0, 4, 6, 2, 3, 1, 5, 7}};
  (void)family;
  const int slot = kSlotOrder[0][position % 8];
  return position >= 8 ? slot + 8 : slot;
}

// Both -1 (no entry) and 0 map to themselves for every palette size.
int palette_device_index(int index, int palette_size) {
  if (index == -1) return -1;
  if (index == 0) return 0;
  switch (palette_size) {
    case 1:
    case 2:
      return 1;
    case 4:
    case 8:
      return StandardColourSlot(((index + 16) / 32) % 8, 0);
    // Entry 40: 56 / 32 is group 1, slot 4, raised to 12; 56 % 32 is 24, so it drops back to 4.
    // Entry 20 leaves 36 % 32 = 4 and stays at 12.
    case 16: {
      const int slot = StandardColourSlot(((index + 16) / 32) % 8, 0) + 8;
      return ((index + 16) % 32) >= 16 ? slot - 8 : slot;
    }
    case 32:
    case 64:
    case 128:
      return index * palette_size / 256;
    default:
      return index % 256;
  }
}

void PaletteNearest(int rgb, int& index) {
  const GraphicsState& g = state();
  index = palette_nearest(rgb, g.DefaultPalette, g.coneX, g.coneY, g.coneV);
}

int PaletteDeviceIndex(int index) { return palette_device_index(index, state().paletteSize); }

}  // namespace graphics
