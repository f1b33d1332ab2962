// Memory bitmaps.

#include "graphics/bitmaps.h"

namespace graphics {

bool BitmapSelectTarget(int /*number*/) { return false; }
platform::Canvas bitmap_canvas(int /*slot*/) { return platform::Canvas::none; }
void BitmapTransferMode(int /*code*/, int& /*value*/) {}
void WBitmapCreate(int& handle, int, int, std::optional<int>) { handle = 0; }
void WBitmapDestroy(int) {}
void WBitmapPut(int, std::optional<int>, std::optional<int>, std::optional<int>,
                std::optional<int>, std::optional<int>, std::optional<int>) {}

}  // namespace graphics
