#pragma once
// Memory bitmaps: the handle array beside the bitmap table, creation, deletion, selection as
// the drawing target, fills, area copies and pixel arrays, and the transfer settings shared
// by every copy; the public routines WBitmapCreate, WBitmapDestroy and WBitmapPut.
//
// A slot is a bitmap number minus 1. The low-level routines trust their slot (the public
// routines check the number first) and return a status: 0, or the toolkit error number that
// the public routine reports under its own name. Pixel coordinates count from the top-left
// corner of the bitmap or target, rows downwards.

#include <optional>
#include <span>

#include "platform/canvas.h"

namespace graphics {

// Number of bitmaps the table holds once the first one is made.
inline constexpr int kMemoryBitmapCount = 50;

// Raster operation of transfers: 0 copy, 1 OR, 2 AND, 3 XOR. Stretch mode: 1 black-on-white,
// 2 white-on-black, 3 colour-on-colour, 4 halftone.
struct BitmapTransferSettings {
  int rasterOperation = 0;
  int stretchMode = 4;
  bool stretchCheckPending = true;
};
BitmapTransferSettings& bitmap_transfer_settings();

// The hardcopy layer's part of the bitmaps, which it fills at start-up.
struct BitmapSeams {
  // Hardcopy layer: decodes PNG data into the bitmap of the slot and sets the status.
  // Why: the PNG decoder is the hardcopy layer's, above.
  void (*PngBitmapLoad)(int slot, int size, int& status, std::span<const unsigned char> data) =
      nullptr;
};
BitmapSeams& bitmap_seams();

// The handle array: entry k - 1 holds the canvas of bitmap number k, one entry more than
// the table has numbers. Frees the old block when old_count is above 0 (and any canvas left
// in it), then makes new_count empty entries when new_count is at least 1.
void BitmapTableAlloc(int new_count, int old_count);
// Number of entries of the handle array.
[[nodiscard]] int bitmap_handle_count();
// A new image filled with the colour; none when it cannot be made.
[[nodiscard]] platform::Canvas BitmapNewFilled(int width, int height, int colour);
void BitmapCreateSlot(int slot, int width, int height, int colour, int& status);
// 1036 while a viewer shows the bitmap; the current target's painter ends first.
void BitmapDelete(int slot, int& status);
[[nodiscard]] int BitmapViewerOf(int slot);
// Makes memory bitmap n (1-based, checked by the caller) the device target; false when its
// canvas cannot be painted on.
[[nodiscard]] bool BitmapSelectTarget(int number);
// The canvas of a slot, or none.
[[nodiscard]] platform::Canvas bitmap_canvas(int slot);

void BitmapFillRect(int slot, int x1, int y1, int x2, int y2, int colour);
// Area copies with the raster operation, clipped to both images.
void BitmapGetArea(int slot, int x, int y, int width, int height, int& status);
void BitmapGetAreaTo(int slot, int x, int y, int dx, int dy, int width, int height, int& status);
void BitmapPutArea(int slot, int sx, int sy, int x, int y, int width, int height, int& status);
// Pixel arrays: (x2 - x1 + 1) x (y2 - y1 + 1) values red + 256 green + 65536 blue, rows from
// the top; the rectangle is clipped to the bitmap (outside positions read as 0).
void BitmapPutPixels(int slot, std::span<const int> pixels, int x1, int y1, int x2, int y2,
                     int& status);
void BitmapGetPixels(int slot, std::span<int> pixels, int x1, int y1, int x2, int y2, int& status);
void BitmapTransferOp(int code);
void BitmapStretchMode(int code);
// Code 7 the stretch mode, 8 the raster operation; other codes leave value alone.
void BitmapTransferMode(int code, int& value);

void WBitmapCreate(int& handle, int width, int height, std::optional<int> colour = std::nullopt);
void WBitmapDestroy(int handle);
void WBitmapPut(int handle, std::optional<int> mode = std::nullopt,
                std::optional<int> stretch = std::nullopt, std::optional<int> x1 = std::nullopt,
                std::optional<int> y1 = std::nullopt, std::optional<int> x2 = std::nullopt,
                std::optional<int> y2 = std::nullopt);

}  // namespace graphics
