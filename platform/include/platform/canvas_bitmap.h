#pragma once
// Pixel-level work on memory canvases (canvas_create), and the pictures among the program's
// resources. The conventions of platform/canvas.h hold: image pixels with rows down from the
// top, colours red + 256 green + 65536 blue, stale canvases ignored.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// Pixel arrays hold one colour per pixel of the rectangle r, rows from the top, x fastest
// (r.width * r.height values). The rectangle is clipped to the image: writing skips the
// positions outside it, reading gives them 0. False for a client canvas, a stale canvas, an
// empty rectangle or an array too short for it.
bool canvas_put_pixels(Canvas c, const Rect& r, std::span<const int> pixels);
bool canvas_get_pixels(Canvas c, const Rect& r, std::span<int> pixels);
// Fills r (clipped) with one colour as a plain copy, whatever the painter's raster
// operation and clip rectangle are.
bool canvas_fill_pixels(Canvas c, const Rect& r, int colour);

// Pictures compiled into the program, by resource number: bitmap pictures (any image format
// the platform reads) and the raw bytes of "PNGBITMAP" resources. The resource layer
// registers them at start-up; registering a number again replaces it.
enum class ResourceType { bitmap, png_bitmap };
void register_resource(ResourceType type, int number, std::vector<std::uint8_t> bytes);
void unregister_resource(ResourceType type, int number);
// The bytes of a resource; empty when there is none.
std::span<const std::uint8_t> resource_bytes(ResourceType type, int number);
// Size of a bitmap resource read from its header; false when there is no readable one.
bool resource_bitmap_size(int number, int& width, int& height);
// Copies the area width x height from the top-left corner of bitmap resource number to the
// top-left corner of c, unscaled, as a plain copy. 0 done, 1 no such resource, 2 the picture
// cannot be read or c is not a memory canvas.
int canvas_load_resource_bitmap(Canvas c, int number, int width, int height);

}  // namespace platform
