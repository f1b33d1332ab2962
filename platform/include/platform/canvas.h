#pragma once
// Drawing surfaces for the graphics layer: an opaque canvas over an RGB32 image with a
// painter. A canvas is either a window client's backing image (owned by the window system)
// or a memory image it owns itself (memory bitmaps, picture fields). Drawing is aliased.
//
// Conventions:
//  - Coordinates are image pixels, x to the right and y (rows) DOWN from the top; the graphics
//    layer turns its y-up device coordinates into rows itself. On a window image of a dense
//    screen a pixel here is a device-independent pixel.
//  - Colours are red + 256 green + 65536 blue, as everywhere outside platform/.
//  - A stale or none canvas is ignored by every call (false / -1 / empty answers). Drawing
//    outside the image is cut off; coordinates may lie anywhere in the int range.
//  - No painter ever outlives its image. The painter opens on the first drawing call after
//    canvas_begin and stays open until canvas_end. canvas_destroy ends it first; a window's
//    image ends it before a resize replaces the image (the next drawing call opens a new one
//    on the new image) and before the window goes, after which its canvas is stale. Drawing
//    calls outside begin/end paint with a painter of their own for the call.
//  - Pen, brush, raster op and clip belong to the canvas and survive end/begin.
//  - Every drawing call marks what it changed; on a window canvas the screen shows it after
//    the next pump. No call throws.

#include <cstdint>
#include <string>
#include <string_view>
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
// Ends the painter, frees a memory image and makes the handle stale. A window canvas is not
// destroyed this way (it goes with its window); for it the call only ends the painter.
void canvas_destroy(Canvas c);
bool canvas_live(Canvas c);
Point canvas_size(Canvas c);

// The painter of the current drawing target.
void canvas_begin(Canvas c);
void canvas_end(Canvas c);
bool canvas_painting(Canvas c);

// Pen: colour, width in pixels, dash pattern in pixels (drawn, gap, ...; empty: solid), cap
// 0 flat 1 round 2 square, join 0 miter 1 round 2 bevel. A solid pen of width 1 or less is
// the one-pixel line whose last pixel is left out (flat ends); dashed pens keep their dash
// lengths in pixels at every width. none: no outline. pattern_colour >= 0 paints the pen with
// the two-colour checkerboard of canvas_set_brush_pattern (colour on even-even and odd-odd
// pixels).
struct PenSpec {
  int colour = 0;
  int width = 1;
  std::vector<double> dashes;
  int cap = 0;
  int join = 0;
  bool none = false;
  int pattern_colour = -1;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};
void canvas_set_pen(Canvas c, const PenSpec& pen);
// Brush for fills: solid colour, or none (-1).
void canvas_set_brush(Canvas c, int colour);
// Brush of 2 x 2 checks: colour at pixels whose x and y are both even or both odd, other at
// the rest (aligned to the image).
void canvas_set_brush_pattern(Canvas c, int colour, int other);
// 0 copy, 1 OR, 2 AND, 3 XOR with the image; other values keep the mode.
void canvas_set_raster_op(Canvas c, int mode);
// Clip rectangle in image pixels; an empty rectangle or clear removes it.
void canvas_set_clip(Canvas c, const Rect& r);
void canvas_clear_clip(Canvas c);

// Line from (x1, y1) towards (x2, y2) in the pen: a one-pixel pen leaves the last pixel out
// (a line of length 0 sets its one pixel).
void canvas_line(Canvas c, int x1, int y1, int x2, int y2);
void canvas_polyline(Canvas c, const Point* points, int n);
// Lines from ends[2 i] towards ends[2 i + 1], i < n, each as canvas_line draws it (its own dash
// phase): a marker's strokes in one call.
void canvas_lines(Canvas c, const Point* ends, int n);
// Polygon filled with the brush (even-odd) and outlined with the pen. A polygon without pen
// leaves its right and bottom edges out.
void canvas_polygon(Canvas c, const Point* points, int n);
// Fills the rectangle with a colour in copy mode, whatever brush and raster op say.
void canvas_fill_rect(Canvas c, const Rect& r, int colour);
// Fills the rectangle (every pixel of it) with the brush in the raster op, no outline.
void canvas_rect(Canvas c, const Rect& r);
// Ellipse over the pixels of bounds (x .. x + width - 1, y .. y + height - 1): outlined with
// the pen, and filled with the brush when filled.
void canvas_ellipse(Canvas c, const Rect& bounds, bool filled);
// Arc of the ellipse with the centre and the radii as reals (it spans centre +- radius) from
// start over sweep (degrees, counter-clockwise on the screen, parametric angles of the
// ellipse); kind 0 open arc, 1 pie, 2 chord. filled: brush fill of the pie or chord; the pen
// draws the outline.
void canvas_arc(Canvas c, double cx, double cy, double rx, double ry, double start, double sweep,
                int kind, bool filled);
// One pixel set to the colour, whatever raster op and clip say.
void canvas_set_pixel(Canvas c, int x, int y, int colour);
// -1 outside the image.
int canvas_pixel(Canvas c, int x, int y);
// n pixels of a row from (x, y) rightwards set to / read into colours (copy mode, no clip;
// what lies outside the image is skipped / read as -1).
void canvas_put_row(Canvas c, int x, int y, const int* colours, int n);
void canvas_get_row(Canvas c, int x, int y, int* colours, int n);

// Copies src_rect of src into dst_rect of dst, stretched when the sizes differ (smooth when
// smooth is set, else nearest pixel), combined by the raster op of dst.
void canvas_blit(Canvas dst, const Rect& dst_rect, Canvas src, const Rect& src_rect, bool smooth);
// Replaces the image by itself turned by 90, 180 or 270 degrees (counter-clockwise), or
// mirrored (axis 1 left-right, 2 top-bottom). Memory canvases only; false when the new image
// cannot be made (the old one stays).
bool canvas_rotate(Canvas c, int degrees);
bool canvas_mirror(Canvas c, int axis);

// ---- text ---------------------------------------------------------------------------------
// Text is given as bytes of the Windows-1252 character set (the platform's one byte mapping);
// codes 0-31, 127 and the five codes 1252 leaves unassigned draw as blanks. Family 4 and the
// faces "Symbol" and "Wingdings" map their bytes by their own layouts.

// A font as the graphics drivers ask for it: family 0 a face by name, 1-7 the preset
// families, 101-103 the desktop's menu, status-bar and message-box fonts (at their own size,
// whatever is asked). height: the character size in pixels; width: the average character
// width wanted in pixels (0 natural): the font is stretched along the baseline to it.
struct TextFont {
  int family = 1;
  std::string face;
  int height = 1;
  int width = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const TextFont&, const TextFont&) = default;
};
// Sizes are held to 1 to kTextPixelsMax pixels: the largest text the platform draws.
inline constexpr int kTextPixelsMax = 4000;

// The cell of a font: line height, ascent, 54 times its character width and the face actually
// used. The character width of a font stretched to a width asked for is that width (its
// weighted average of lower-case letters and space); of a font at its own width, the mean
// advance of the sample "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz9 ".
struct TextFontCell {
  int height = 0;
  int ascent = 0;
  int sample_width = 0;
  std::string face;
};
TextFontCell text_font_cell(const TextFont& font);
// The face a family (or, for family 0, a face name) is drawn with: Arial and Tahoma (2, 6)
// Liberation Sans, Times New Roman and Georgia (3, 7) Liberation Serif, Courier New and
// Lucida Console (1, 5) Liberation Mono, Symbol (4) and Wingdings DejaVu Sans with their
// layouts; any other name, or one that does not resolve to itself, DejaVu Sans.
std::string font_face_name(int family, std::string_view face);
// Width in pixels of the bytes in the font, as drawn (plain advances, no kerning).
double text_width(const TextFont& font, std::string_view bytes);
// Draws the bytes with the baseline through (x, y) (image pixels, rows down) at angle
// degrees counter-clockwise: align 0 starts at the point, 1 centres on it, 2 ends at it.
// background >= 0 paints the text's cell behind it. Antialiased in copy mode only.
void canvas_text(Canvas c, const TextFont& font, double x, double y, double angle,
                 std::string_view bytes, int align, int colour, int background);

}  // namespace platform
