#pragma once
// Memory bitmaps: creation, deletion, selection as the drawing target, transfer.

#include <optional>

#include "platform/canvas.h"

namespace graphics {

// Makes memory bitmap n (1-based, checked by the caller) the device target; false when its
// canvas cannot be painted on.
[[nodiscard]] bool BitmapSelectTarget(int number);
// The canvas of a slot, or none.
[[nodiscard]] platform::Canvas bitmap_canvas(int slot);
// Code 7 the stretch mode, 8 the raster operation (0 copy, 1 OR, 2 AND, 3 XOR).
void BitmapTransferMode(int code, int& value);

void WBitmapCreate(int& handle, int width, int height, std::optional<int> colour = std::nullopt);
void WBitmapDestroy(int handle);
void WBitmapPut(int handle, std::optional<int> mode = std::nullopt,
                std::optional<int> stretch = std::nullopt, std::optional<int> x1 = std::nullopt,
                std::optional<int> y1 = std::nullopt, std::optional<int> x2 = std::nullopt,
                std::optional<int> y2 = std::nullopt);

}  // namespace graphics
