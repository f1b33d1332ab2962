#pragma once
// Inside the graphics library: the copies between canvases that the bitmap routines share.

#include <cstdint>

#include "platform/canvas.h"

namespace graphics {

// A copy of width x height pixels from (sx, sy) of one image to (dx, dy) of another.
struct CopyArea {
  int sx = 0, sy = 0, dx = 0, dy = 0, width = 0, height = 0;
};

// The part of the rectangle (x, y, width, height) inside an image of the given size, as the
// destination of area (dx, dy, width, height); false when nothing of it is inside.
[[nodiscard]] bool clip_rect(std::int64_t x, std::int64_t y, std::int64_t width,
                             std::int64_t height, platform::Point size, CopyArea& area);
// True when the four values are ints.
[[nodiscard]] bool fits_int(std::int64_t x, std::int64_t y, std::int64_t width,
                            std::int64_t height);

// Copies src_rect of src onto dst_rect of dst with the transfer raster operation, stretched
// (smoothly with smooth) when the sizes differ; dst keeps the plot mode's raster operation
// afterwards. src may be dst.
[[nodiscard]] bool transfer_blit(platform::Canvas dst, const platform::Rect& dst_rect,
                                 platform::Canvas src, const platform::Rect& src_rect,
                                 bool smooth);
// Unscaled copy clipped to both images; false for a canvas that is not there or a size
// below 1 (nothing visible is a successful copy).
[[nodiscard]] bool copy_unscaled(platform::Canvas src, int sx, int sy, platform::Canvas dst,
                                 int dx, int dy, int width, int height);

// A bitmap about to go away or be replaced stops being the drawing target first, and its
// painter ends.
void bitmap_target_release(platform::Canvas canvas);
// Puts a canvas into the handle array entry of a slot (the caller disposed of the old one).
void bitmap_slot_set(int slot, platform::Canvas canvas);

}  // namespace graphics
