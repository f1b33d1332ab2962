// Colour numbering, the drawing colour, the clear colour and palette entries.

#include "graphics/colours.h"

namespace graphics {

void IGrColourNumbering(int, std::optional<int>) {}
void IGrColourN(int) {}
void IGrColourClear(int) {}
void IGrAreaErase() {}
void IGrPaletteEntry(int, int, std::optional<int>) {}
void GrColourSet(const ColourValue&, int) {}

}  // namespace graphics
