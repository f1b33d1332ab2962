#pragma once
// Palette matching and device palette slots.

namespace graphics {

void PaletteNearest(int rgb, int& index);
[[nodiscard]] int PaletteDeviceIndex(int index);
void RgbToHls(int rgb, float& hue, float& saturation, float& value);

}  // namespace graphics
