// Memory bitmaps: the handle array, creation and deletion, the bitmap as drawing target,
// fills, area copies, pixel arrays and the transfer settings; WBitmapCreate, WBitmapDestroy
// and WBitmapPut.

#include "graphics/bitmaps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bitmap_copy.h"
#include "graphics/bitmap_transfer.h"
#include "graphics/drawables.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "layer_state.h"
#include "services/errors.h"

namespace graphics {
namespace {

// The platform offers halftone stretching and world transforms, so the stretch mode never
// has to fall back to black-on-white.
constexpr bool kHalftoneAvailable = true;

// Bitmaps beyond this many bytes are refused as "creation failed" instead of being asked of
// the allocator, which on an overcommitting system may grant them and fail later.
constexpr std::int64_t kMaxBitmapBytes = std::int64_t{1} << 30;

// Entry k - 1: the canvas of bitmap number k.
std::vector<platform::Canvas>& handles() { return detail::layer_state().bitmap_handles; }

bool slot_in_handles(int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < handles().size();
}

bool pixel_rect(int x1, int y1, int x2, int y2, std::size_t available, platform::Rect& r) {
  const std::int64_t w = std::int64_t{x2} - x1 + 1;
  const std::int64_t h = std::int64_t{y2} - y1 + 1;
  if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return false;
  if (static_cast<std::uint64_t>(w) > available / static_cast<std::uint64_t>(h)) return false;
  r = platform::Rect{x1, y1, static_cast<int>(w), static_cast<int>(h)};
  return true;
}

// Each row of rectangle r that lies on the canvas, clipped to it: row(x, y, at, count) with
// at the index of pixel (x, y) in r's row-by-row pixels.
template <class Row>
void rows_on_canvas(platform::Canvas canvas, const platform::Rect& r, Row row) {
  CopyArea area{};
  if (!clip_rect(r.x, r.y, r.width, r.height, platform::canvas_size(canvas), area)) return;
  for (int y = area.dy; y < area.dy + area.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y - r.y) * static_cast<std::size_t>(r.width) +
                           static_cast<std::size_t>(area.dx - r.x);
    row(area.dx, y, at, area.width);
  }
}

}  // namespace

BitmapTransferSettings& bitmap_transfer_settings() { return detail::layer_state().transfer; }
BitmapSeams& bitmap_seams() { return detail::layer_state().bitmap_seams; }

void BitmapTableAlloc(int new_count, int old_count) {
  if (old_count > 0 || new_count >= 1) {
    // A canvas still in the old block (a bitmap the table dropped) goes with it.
    for (platform::Canvas c : handles()) platform::canvas_destroy(c);
    handles().clear();
  }
  if (new_count >= 1) handles().assign(static_cast<std::size_t>(new_count), platform::Canvas::none);
}

void bitmap_slot_set(int slot, platform::Canvas canvas) {
  if (slot_in_handles(slot)) handles()[static_cast<std::size_t>(slot)] = canvas;
}

int bitmap_handle_count() { return static_cast<int>(handles().size()); }

platform::Canvas bitmap_canvas(int slot) {
  return slot_in_handles(slot) ? handles()[static_cast<std::size_t>(slot)] : platform::Canvas::none;
}

platform::Canvas BitmapNewFilled(int width, int height, int colour) {
  if (width < 1 || height < 1) return platform::Canvas::none;
  if (std::int64_t{width} * height > kMaxBitmapBytes / 4) return platform::Canvas::none;
  return platform::canvas_create(width, height, colour & 0xffffff);
}

void BitmapCreateSlot(int slot, int width, int height, int colour, int& status) {
  status = services::status::kBitmapCreationFailed;
  if (detail::layer_state().transfer.stretchCheckPending) {
    if (!kHalftoneAvailable) detail::layer_state().transfer.stretchMode = 1;
    detail::layer_state().transfer.stretchCheckPending = false;
  }
  if (!slot_in_handles(slot)) return;
  const platform::Canvas canvas = BitmapNewFilled(width, height, colour);
  if (canvas == platform::Canvas::none) return;
  platform::Canvas& entry = handles()[static_cast<std::size_t>(slot)];
  platform::canvas_destroy(entry);
  entry = canvas;
  status = 0;
}

void bitmap_target_release(platform::Canvas canvas) {
  // No painter may outlive its image: a bitmap that is the drawing target stops being it,
  // and the drawing steps until the next target selection find no canvas to paint on.
  const DeviceTarget& device = device_target();
  if (canvas != platform::Canvas::none && device.marker == kTargetBitmap &&
      device.canvas == canvas) {
    DrawableReleaseDC();
  }
  platform::canvas_end(canvas);
}

void BitmapDelete(int slot, int& status) {
  status = 0;
  if (!slot_in_handles(slot)) return;
  if (BitmapViewerOf(slot) != 0) {
    status = services::status::kBitmapInViewer;
    return;
  }
  platform::Canvas& entry = handles()[static_cast<std::size_t>(slot)];
  bitmap_target_release(entry);
  platform::canvas_destroy(entry);
  entry = platform::Canvas::none;
}

bool BitmapSelectTarget(int number) {
  const platform::Canvas canvas = bitmap_canvas(number - 1);
  if (!platform::canvas_live(canvas)) return false;
  auto& g = state();
  g.targetKind = kTargetBitmap;
  DeviceTarget& device = device_target();
  device.canvas = canvas;
  device.marker = kTargetBitmap;
  device.number = number;
  platform::canvas_begin(canvas);
  platform::canvas_set_raster_op(canvas, g.plotMode);
  DashPatternScale();
  return true;
}

void BitmapFillRect(int slot, int x1, int y1, int x2, int y2, int colour) {
  const platform::Canvas canvas = bitmap_canvas(slot);
  CopyArea area{};
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  if (!clip_rect(left, top, std::int64_t{std::max(x1, x2)} - left + 1,
                 std::int64_t{std::max(y1, y2)} - top + 1, platform::canvas_size(canvas), area)) {
    return;
  }
  platform::canvas_fill_rect(canvas, platform::Rect{area.dx, area.dy, area.width, area.height},
                             colour & 0xffffff);
}

void BitmapGetArea(int slot, int x, int y, int width, int height, int& status) {
  BitmapGetAreaTo(slot, x, y, 0, 0, width, height, status);
}

void BitmapGetAreaTo(int slot, int x, int y, int dx, int dy, int width, int height, int& status) {
  status = copy_unscaled(device_target().canvas, x, y, bitmap_canvas(slot), dx, dy, width, height)
               ? 0
               : services::status::kBitmapPutGetFailed;
}

void BitmapPutArea(int slot, int sx, int sy, int x, int y, int width, int height, int& status) {
  status = copy_unscaled(bitmap_canvas(slot), sx, sy, device_target().canvas, x, y, width, height)
               ? 0
               : services::status::kBitmapPutGetFailed;
}

void BitmapPutPixels(int slot, std::span<const int> pixels, int x1, int y1, int x2, int y2,
                     int& status) {
  status = services::status::kBitmapPutGetFailed;
  const platform::Canvas canvas = bitmap_canvas(slot);
  platform::Rect r{};
  if (!platform::canvas_live(canvas) || !pixel_rect(x1, y1, x2, y2, pixels.size(), r)) return;
  status = 0;
  rows_on_canvas(canvas, r, [&](int x, int y, std::size_t at, int count) {
    platform::canvas_put_row(canvas, x, y, pixels.data() + at, count);
  });
}

void BitmapGetPixels(int slot, std::span<int> pixels, int x1, int y1, int x2, int y2, int& status) {
  status = services::status::kBitmapPutGetFailed;
  const platform::Canvas canvas = bitmap_canvas(slot);
  platform::Rect r{};
  if (!platform::canvas_live(canvas) || !pixel_rect(x1, y1, x2, y2, pixels.size(), r)) return;
  status = 0;
  // Positions outside the bitmap read as 0.
  std::fill_n(pixels.begin(), static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height), 0);
  rows_on_canvas(canvas, r, [&](int x, int y, std::size_t at, int count) {
    platform::canvas_get_row(canvas, x, y, pixels.data() + at, count);
  });
}

void BitmapTransferOp(int code) {
  if (code >= 0 && code <= 3) detail::layer_state().transfer.rasterOperation = code;
}

void BitmapStretchMode(int code) {
  if (code == 0 || code == 4) {
    detail::layer_state().transfer.stretchMode = kHalftoneAvailable ? 4 : 1;
  } else if (code >= 1 && code <= 3) {
    detail::layer_state().transfer.stretchMode = code;
  }
  detail::layer_state().transfer.stretchCheckPending = false;
}

void BitmapTransferMode(int code, int& value) {
  if (code == 7) {
    value = detail::layer_state().transfer.stretchMode;
  } else if (code == 8 && detail::layer_state().transfer.rasterOperation >= 0 && detail::layer_state().transfer.rasterOperation <= 3) {
    value = detail::layer_state().transfer.rasterOperation;
  }
}

void WBitmapCreate(int& handle, int width, int height, std::optional<int> colour) {
  handle = 0;
  if (width < 1 || height < 1) {
    services::ErrorReport(services::status::kInvalidBitmapSize, "WBitmapCreate");
    return;
  }
  BitmapTableRecord& table = bitmap_table();
  if (table.bitmapCount == 0) BitmapTableRenew(kMemoryBitmapCount);
  int slot = 0;
  while (slot < table.bitmapCount && table.entries[static_cast<std::size_t>(slot)].width != 0) ++slot;
  if (slot >= table.bitmapCount) {
    services::ErrorReport(services::status::kTooManyBitmaps, "WBitmapCreate");
    return;
  }
  const int fill = colour.has_value() ? *colour : state().DefaultPalette[0];
  int status = 0;
  BitmapCreateSlot(slot, width, height, fill, status);
  if (status != 0) {
    services::ErrorReport(status, "WBitmapCreate");
    return;
  }
  table.entries[static_cast<std::size_t>(slot)] = BitmapEntry{width, height, fill};
  handle = slot + 1;
}

void WBitmapDestroy(int handle) {
  BitmapTableRecord& table = bitmap_table();
  if (handle < 1 || handle > table.bitmapCount) {
    services::ErrorReport(services::status::kInvalidBitmap, "WBitmapDestroy");
    return;
  }
  BitmapEntry& entry = table.entries[static_cast<std::size_t>(handle - 1)];
  if (entry.width == 0) return;
  int status = 0;
  BitmapDelete(handle - 1, status);
  if (status != 0) {
    services::ErrorReport(status, "WBitmapDestroy");
    return;
  }
  entry.width = 0;
}

void WBitmapPut(int handle, std::optional<int> mode, std::optional<int> stretch,
                std::optional<int> x1, std::optional<int> y1, std::optional<int> x2,
                std::optional<int> y2) {
  const auto& g = state();
  if (g.targetKind == kTargetMetafile && MetafileInfo(g.targetNumber, 3) == 2) {
    services::ErrorReport(services::status::kBitmapPutGetFailed, "WBitmapPut");
    return;
  }
  const BitmapTableRecord& table = bitmap_table();
  if (handle < 1 || handle > table.bitmapCount ||
      table.entries[static_cast<std::size_t>(handle - 1)].width == 0) {
    services::ErrorReport(services::status::kInvalidBitmap, "WBitmapPut");
    return;
  }
  const BitmapEntry& entry = table.entries[static_cast<std::size_t>(handle - 1)];

  // Destination rectangle in target pixels, rows from the top.
  std::int64_t x = 0, y = 0, width = g.targetWidth, height = g.targetHeight;
  if (mode == 1) {
    if (!x1 || !y1 || !x2 || !y2) return;
    x = std::min(*x1, *x2);
    y = std::min(*y1, *y2);
    width = std::int64_t{std::max(*x1, *x2)} - x + 1;
    height = std::int64_t{std::max(*y1, *y2)} - y + 1;
  } else if (mode == 2) {
    // The graphics area: its top edge is the plot row pixelViewY2.
    const GraphicsState& s = state();
    x = s.pixelViewX1;
    y = std::int64_t{g.targetHeight} - 1 - s.pixelViewY2;
    width = s.pixelViewWidth;
    height = s.pixelViewHeight;
  }
  const int flag = stretch.has_value() ? *stretch : (entry.width == width && entry.height == height ? 0 : 1);

  int status = 0;
  if (!fits_int(x, y, width, height)) {
    status = services::status::kBitmapPutGetFailed;
  } else {
    BitmapBlit(handle - 1, entry.width, entry.height, flag, static_cast<int>(x), static_cast<int>(y),
               static_cast<int>(width), static_cast<int>(height), status);
  }
  if (status != 0) services::ErrorReport(status, "WBitmapPut");
}

}  // namespace graphics
