#pragma once
// Colour numbering, the drawing colour, the clear colour and palette entries.

#include <optional>

#include "graphics/state.h"

namespace graphics {

void IGrColourNumbering(int numbering, std::optional<int> flags = std::nullopt);
void IGrColourN(int colour);
void IGrColourClear(int colour);
void IGrAreaErase();
void IGrPaletteEntry(int index, int rgb, std::optional<int> value = std::nullopt);
// Makes colour current (the current one becomes previous) and sends operation 3: targets 0
// both devices, 1 screen only, 2 hardcopy only.
void GrColourSet(const ColourValue& colour, int targets);

}  // namespace graphics
