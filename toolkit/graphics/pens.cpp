// Pen widths, line types and fill styles.

#include "graphics/pens.h"

namespace graphics {

void IGrPenWidth(std::optional<int>, std::optional<int>, std::optional<int>) {}
void IGrLineStyle(std::optional<int>) {}
void IGrFillStyle(int, std::optional<int>, std::optional<int>) {}

}  // namespace graphics
