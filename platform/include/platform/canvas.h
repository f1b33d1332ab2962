#pragma once
// Drawing surfaces for the graphics layer: an opaque canvas over an RGB32 image with a
// painter. A canvas is either a window client's backing image (owned by the window system)
// or a memory image it owns itself (memory bitmaps, picture fields). Drawing is aliased.
//
// Conventions:
//  - Coordinates are image pixels, x to the right and y (rows) DOWN from the top; the graphics
//    layer turns its y-up device coordinates into rows itself.
//  - Colours are red + 256 green + 65536 blue, as everywhere outside platform/.
//  - A stale or none canvas is ignored by every call (false / -1 / empty answers). Drawing
//    outside the image is cut off. No call throws.
//  - The painter opens on the first drawing call after canvas_begin and stays open until
//    canvas_end; the window system and canvas_destroy end it before the image goes away.

#include <cstdint>
#include <vector>

#include "platform/window_system.h"

namespace platform {

enum class Canvas : std::uint64_t { none = 0 };

// The backing image of a client area (client or frame handle); none for a stale handle.
// The same handle comes back for the same client while it lives.
Canvas client_canvas(Handle h);
// A memory image of width x height filled with colour; none when the size is below 1 or the
// memory cannot be had.
Canvas canvas_create(int width, int height, int colour);
void canvas_destroy(Canvas c);
bool canvas_live(Canvas c);
Point canvas_size(Canvas c);

// The painter of the current drawing target.
void canvas_begin(Canvas c);
void canvas_end(Canvas c);
bool canvas_painting(Canvas c);

// Pen: colour, width in pixels, dash pattern in pixels (drawn, gap, ...; empty: solid), cap
// 0 flat 1 round 2 square, join 0 miter 1 round 2 bevel.
struct PenSpec {
  int colour = 0;
  int width = 1;
  std::vector<double> dashes;
  int cap = 0;
  int join = 0;
};
void canvas_set_pen(Canvas c, const PenSpec& pen);
// Brush for fills: solid colour, or none (-1).
void canvas_set_brush(Canvas c, int colour);
// 0 copy, 1 OR, 2 AND, 3 XOR with the image.
void canvas_set_raster_op(Canvas c, int mode);
// Clip rectangle in image pixels; an empty rectangle or clear removes it.
void canvas_set_clip(Canvas c, const Rect& r);
void canvas_clear_clip(Canvas c);

void canvas_line(Canvas c, int x1, int y1, int x2, int y2);
void canvas_polyline(Canvas c, const Point* points, int n);
void canvas_polygon(Canvas c, const Point* points, int n);  // brush fill, pen outline if set
void canvas_fill_rect(Canvas c, const Rect& r, int colour);
// Ellipse in the bounding rectangle; filled with the brush when filled.
void canvas_ellipse(Canvas c, const Rect& bounds, bool filled);
// Arc of the ellipse in bounds from start over sweep (degrees, counter-clockwise); kind 0
// open arc, 1 pie, 2 chord.
void canvas_arc(Canvas c, const Rect& bounds, double start, double sweep, int kind, bool filled);
void canvas_set_pixel(Canvas c, int x, int y, int colour);
// -1 outside the image.
int canvas_pixel(Canvas c, int x, int y);

// Copies src_rect of src into dst_rect of dst, stretched when the sizes differ (smooth when
// smooth is set, else nearest pixel), combined by the raster op of dst.
void canvas_blit(Canvas dst, const Rect& dst_rect, Canvas src, const Rect& src_rect, bool smooth);
// Replaces the image by itself turned by 90, 180 or 270 degrees (counter-clockwise), or
// mirrored (axis 1 left-right, 2 top-bottom), or resized to width x height.
bool canvas_rotate(Canvas c, int degrees);
bool canvas_mirror(Canvas c, int axis);
bool canvas_resize(Canvas c, int width, int height, bool smooth);

// Marks a rectangle as changed; for a client canvas the screen shows it at the next pump.
void canvas_changed(Canvas c, const Rect& r);

}  // namespace platform
