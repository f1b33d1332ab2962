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
// The RGB value a palette slot (PaletteDeviceIndex) shows under the palette size in force.
int PaletteSlotRgb(int slot);
// The RGB value of a colour in device form, as the erase operation carries it: the value
// itself on a display of more than 256 colours, else the RGB value of the slot it names.
int DeviceFormRgb(int value);

}  // namespace graphics
