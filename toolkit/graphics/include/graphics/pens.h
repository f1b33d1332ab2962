#pragma once
// Pen widths, line types and fill styles.

#include <optional>

namespace graphics {

void IGrPenWidth(std::optional<int> screen, std::optional<int> hardcopy = std::nullopt,
                 std::optional<int> metafile = std::nullopt);
void IGrLineStyle(std::optional<int> type = std::nullopt);
void IGrFillStyle(int style, std::optional<int> density = std::nullopt,
                  std::optional<int> direction = std::nullopt);

}  // namespace graphics
