#pragma once
// Colour matching: the nearest palette entry (over the cone points RgbToHls of
// graphics/state.h gives), the display slot of a palette number and the fill mode of the next
// filled primitive.

#include <array>

namespace graphics {

inline constexpr int kPaletteEntries = 256;

// The palette number equal or nearest to rgb over the given palette and its cone points
// (lowest index among equals).
[[nodiscard]] int palette_nearest(int rgb, const std::array<int, kPaletteEntries>& palette,
                                  const std::array<float, kPaletteEntries>& cone_x,
                                  const std::array<float, kPaletteEntries>& cone_y,
                                  const std::array<float, kPaletteEntries>& cone_v);

// Slot of the standard-colour tables for a position 0-15 (-1 outside); family 0 only.
[[nodiscard]] int StandardColourSlot(int position, int family);

// Display slot of palette number index for a palette of palette_size slots.
[[nodiscard]] int palette_device_index(int index, int palette_size);

// The same over the toolkit palette and the palette size of the graphics state.
void PaletteNearest(int rgb, int& index);
[[nodiscard]] int PaletteDeviceIndex(int index);

}  // namespace graphics
