// Whole memory bitmaps: resource pictures, copies into the current target, mirroring,
// resizing and turning; and the canvas copies the bitmap routines share.

#include "graphics/bitmap_transfer.h"

#include <algorithm>
#include <cstdint>

#include "bitmap_copy.h"
#include "graphics/bitmap_viewer.h"
#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/canvas_bitmap.h"
#include "services/statuses.h"

namespace graphics {
namespace {

// Stretched copies into rectangles further out than this are refused: nothing of them could
// show, and the scale arithmetic of such a copy would leave the int range.
constexpr std::int64_t kStretchLimit = std::int64_t{1} << 24;

// Resource numbers are 16-bit.
bool resource_number(int resource) { return resource >= 1 && resource <= 65535; }

std::int64_t big_endian_32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::int64_t{bytes[at]} << 24) | (std::int64_t{bytes[at + 1]} << 16) |
         (std::int64_t{bytes[at + 2]} << 8) | std::int64_t{bytes[at + 3]};
}

// Puts a replacement canvas into the slot: the old one stops being the target and goes.
void replace_slot_canvas(int slot, platform::Canvas canvas) {
  const platform::Canvas old = bitmap_canvas(slot);
  bitmap_target_release(old);
  platform::canvas_destroy(old);
  bitmap_slot_set(slot, canvas);
}

void tell_viewer(int viewer, int slot) {
  if (viewer != 0) bitmap_viewer_bitmap_replaced(viewer, slot);
}

}  // namespace

bool clip_rect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
               platform::Point size, CopyArea& area) {
  const std::int64_t x0 = std::max<std::int64_t>(x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(x + width, size.x);
  const std::int64_t y1 = std::min<std::int64_t>(y + height, size.y);
  if (width < 1 || height < 1 || x0 >= x1 || y0 >= y1) return false;
  area = CopyArea{0, 0, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0)};
  return true;
}

bool fits_int(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  return fits(x) && fits(y) && fits(width) && fits(height);
}

bool transfer_blit(platform::Canvas dst, const platform::Rect& dst_rect, platform::Canvas src,
                   const platform::Rect& src_rect, bool smooth) {
  if (!platform::canvas_live(dst) || !platform::canvas_live(src)) return false;
  // Only the drawing target's copies are cut to its clip rectangle; another canvas may keep
  // the clip of a time when it was the target, which its next selection sets again.
  if (dst != device_target().canvas) platform::canvas_clear_clip(dst);
  platform::canvas_set_raster_op(dst, bitmap_transfer_settings().rasterOperation);
  platform::canvas_blit(dst, dst_rect, src, src_rect, smooth);
  platform::canvas_set_raster_op(dst, state().plotMode);
  return true;
}

bool copy_unscaled(platform::Canvas src, int sx, int sy, platform::Canvas dst, int dx, int dy,
                   int width, int height) {
  if (!platform::canvas_live(src) || !platform::canvas_live(dst) || width < 1 || height < 1) {
    return false;
  }
  const platform::Point src_size = platform::canvas_size(src);
  const platform::Point dst_size = platform::canvas_size(dst);
  std::int64_t x0 = sx, y0 = sy, x1 = dx, y1 = dy, w = width, h = height;
  // Cut what lies left of or above either image, then what runs past either.
  const std::int64_t cut_x = std::max<std::int64_t>({0, -x0, -x1});
  const std::int64_t cut_y = std::max<std::int64_t>({0, -y0, -y1});
  x0 += cut_x, x1 += cut_x, w -= cut_x;
  y0 += cut_y, y1 += cut_y, h -= cut_y;
  w = std::min({w, src_size.x - x0, dst_size.x - x1});
  h = std::min({h, src_size.y - y0, dst_size.y - y1});
  if (w < 1 || h < 1) return true;
  const platform::Rect from{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w),
                            static_cast<int>(h)};
  const platform::Rect to{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(w),
                          static_cast<int>(h)};
  return transfer_blit(dst, to, src, from, false);
}

void BitmapLoadResource(int slot, int width, int height, int resource, int& status) {
  status = services::status::kBitmapPutGetFailed;
  if (!resource_number(resource)) return;
  switch (platform::canvas_load_resource_bitmap(bitmap_canvas(slot), resource, width, height)) {
    case 0: status = 0; return;
    case 1: break;  // no bitmap resource: the PNG one is the fall-back
    default: return;
  }
  const std::span<const std::uint8_t> png =
      platform::resource_bytes(platform::ResourceType::png_bitmap, resource);
  if (png.empty() || bitmap_seams().PngBitmapLoad == nullptr) return;
  bitmap_seams().PngBitmapLoad(slot, static_cast<int>(png.size()), status, png);
}

void BitmapResourceSize(int resource, int& width, int& height) {
  width = 0;
  height = 0;
  if (!resource_number(resource)) return;
  if (platform::resource_bitmap_size(resource, width, height)) return;
  width = 0;
  height = 0;
  // The width and height fields of the PNG header chunk.
  const std::span<const std::uint8_t> png =
      platform::resource_bytes(platform::ResourceType::png_bitmap, resource);
  if (png.size() < 24) return;
  const std::int64_t w = big_endian_32(png, 16);
  const std::int64_t h = big_endian_32(png, 20);
  if (w > INT32_MAX || h > INT32_MAX) return;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

void BitmapBlit(int slot, int bitmap_width, int bitmap_height, int stretch, int x, int y,
                int target_width, int target_height, int& status) {
  status = services::status::kBitmapPutGetFailed;
  const platform::Canvas bitmap = bitmap_canvas(slot);
  const platform::Canvas target = device_target().canvas;
  if (!platform::canvas_live(bitmap) || !platform::canvas_live(target)) return;
  if (stretch == 0) {
    if (copy_unscaled(bitmap, 0, 0, target, x, y, target_width, target_height)) status = 0;
    return;
  }
  const platform::Point size = platform::canvas_size(bitmap);
  const int width = std::min(bitmap_width, size.x);
  const int height = std::min(bitmap_height, size.y);
  auto within = [](std::int64_t v) { return v > -kStretchLimit && v < kStretchLimit; };
  if (width < 1 || height < 1 || target_width < 1 || target_height < 1 || !within(x) ||
      !within(y) || !within(std::int64_t{x} + target_width) ||
      !within(std::int64_t{y} + target_height)) {
    return;
  }
  // Halftone smooths; colour-on-colour, and the black-on-white and white-on-black modes
  // that have no counterpart here, take the nearest pixel.
  const bool smooth = bitmap_transfer_settings().stretchMode == 4;
  if (transfer_blit(target, platform::Rect{x, y, target_width, target_height}, bitmap,
                    platform::Rect{0, 0, width, height}, smooth)) {
    status = 0;
  }
}

void BitmapMirror(int slot, int /*width*/, int /*height*/, int vertical, int& viewer,
                  int& status) {
  viewer = BitmapViewerOf(slot);
  // The whole image mirrors in place, so a painter open on it keeps its pixels.
  status = platform::canvas_mirror(bitmap_canvas(slot), vertical != 0 ? 2 : 1)
               ? 0
               : services::status::kBitmapPutGetFailed;
}

void BitmapResize(int slot, int old_width, int old_height, int new_width, int new_height,
                  int flags, int& viewer, int& status) {
  viewer = BitmapViewerOf(slot);
  status = services::status::kBitmapCreationFailed;
  const platform::Canvas old = bitmap_canvas(slot);
  if (!platform::canvas_live(old)) return;
  const platform::Canvas fresh = BitmapNewFilled(new_width, new_height, 0);
  if (fresh == platform::Canvas::none) return;
  if ((flags & 2) == 0) {
    const platform::Point size = platform::canvas_size(old);
    const int width = std::min(old_width, size.x);
    const int height = std::min(old_height, size.y);
    if (width >= 1 && height >= 1) {
      (void)transfer_blit(fresh, platform::Rect{0, 0, new_width, new_height}, old,
                          platform::Rect{0, 0, width, height},
                          bitmap_transfer_settings().stretchMode == 4);
    }
  }
  replace_slot_canvas(slot, fresh);
  tell_viewer(viewer, slot);
  status = 0;
}

void BitmapRotate(int slot, int /*width*/, int /*height*/, int angle, int& viewer, int& status) {
  viewer = BitmapViewerOf(slot);
  status = services::status::kBitmapCreationFailed;
  const platform::Canvas canvas = bitmap_canvas(slot);
  if (!platform::canvas_live(canvas) || (angle != 90 && angle != 180 && angle != 270)) return;
  if (!platform::canvas_rotate(canvas, angle)) return;
  // The turned image replaced the old one: a target on the old image ended with it.
  bitmap_target_release(canvas);
  tell_viewer(viewer, slot);
  status = 0;
}

}  // namespace graphics
