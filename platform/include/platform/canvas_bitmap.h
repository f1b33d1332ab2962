#pragma once
// The pictures among the program's resources, for memory canvases: bitmap pictures (any
// image format the platform reads) and the raw bytes of "PNGBITMAP", "KVQMETAFILE" (Windows
// metafiles) and "CGMFILE" (binary CGM) resources, by resource number. The resource layer registers them at start-up; registering a number again replaces
// it. Conventions as in platform/canvas.h.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace platform {

enum class ResourceType { bitmap, png_bitmap, metafile, cgm_file };
void register_resource(ResourceType type, int number, std::vector<std::uint8_t> bytes);
void unregister_resource(ResourceType type, int number);
// The bytes of a resource; empty when there is none.
std::span<const std::uint8_t> resource_bytes(ResourceType type, int number);
// Size of a bitmap resource read from its header; false when there is no readable one.
bool resource_bitmap_size(int number, int& width, int& height);
// Copies the area width x height from the top-left corner of bitmap resource number to the
// top-left corner of c, unscaled, as a plain copy. 0 done, 1 no such resource, 2 the picture
// cannot be read or c is not there.
int canvas_load_resource_bitmap(Canvas c, int number, int width, int height);

}  // namespace platform
