#pragma once
// Whole memory bitmaps: pictures loaded from resources, copies into the current target,
// mirroring, and replacement by a resized or turned copy. Slots and statuses as in
// graphics/bitmaps.h. The routines that replace a bitmap report the toolkit window of the
// viewer showing it (0 none) so that the caller can refresh it; the caller records the new
// size in the bitmap table.

namespace graphics {

// A bitmap resource of that number is copied (its area width x height from the top-left
// corner) into the bitmap; otherwise the "PNGBITMAP" resource is handed to PngBitmapLoad.
// 1066 when the copy fails or the number names neither.
void BitmapLoadResource(int slot, int width, int height, int resource, int& status);
// Size of the bitmap resource, else the size in the PNG resource's header; 0 x 0 when the
// number names neither or the PNG data is too short to hold a header.
void BitmapResourceSize(int resource, int& width, int& height);
// Copies the bitmap to (x, y) of the current target: with the stretch flag the whole bitmap
// scaled into target_width x target_height by the stretch mode, without it the area
// target_width x target_height from the bitmap's corner; both with the raster operation.
void BitmapBlit(int slot, int bitmap_width, int bitmap_height, int stretch, int x, int y,
                int target_width, int target_height, int& status);
// In place: upside down with the vertical flag, else left to right.
void BitmapMirror(int slot, int width, int height, int vertical, int& viewer, int& status);
// Option flag value 2: the new bitmap stays black instead of holding the stretched old one.
void BitmapResize(int slot, int old_width, int old_height, int new_width, int new_height,
                  int flags, int& viewer, int& status);
// Angle 90, 180 or 270 degrees counter-clockwise.
void BitmapRotate(int slot, int width, int height, int angle, int& viewer, int& status);

}  // namespace graphics
