// Palette matching and device palette slots.

#include "graphics/colour_match.h"

#include "graphics/state.h"

namespace graphics {

void PaletteNearest(int /*rgb*/, int& index) { index = 0; }
int PaletteDeviceIndex(int index) { return index; }
void RgbToHls(int rgb, float& hue, float& saturation, float& value) {
  windows::RgbToHls(rgb, hue, saturation, value);
}

}  // namespace graphics
