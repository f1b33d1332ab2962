#pragma once
// The screen driver's helpers that other routines use. ScreenDriver itself is declared in
// graphics/driver.h.

#include <vector>

namespace graphics {

// Recomputes the dash lengths of line types 1-7 for the current pen and target.
void DashPatternScale();
// Fill mode of the next filled primitive: 3 mixed, 4 solid.
[[nodiscard]] int FillModeQuery();
// Canvas row of a device y (y upwards): targetHeight - 1 - y (held within the int range).
[[nodiscard]] int DeviceRow(int y);

// Dash lengths in pixels (drawn, gap, ...) of a line type 1-7 for a pen of the given width
// at the screen's resolution; empty for the solid type 0 and unknown types.
[[nodiscard]] std::vector<int> dash_lengths(int line_type, int pen_width);
// The driver's current dash lengths of a line type (as DashPatternScale left them).
[[nodiscard]] std::vector<int> current_dash_lengths(int line_type);

// Where a solid line's drawing ends so that its last pixel shows: the end moved one pixel
// on in the line's direction for vertical, horizontal and 45-degree lines; for the others
// the end stays and add_pixel asks for the end pixel by itself (one-pixel pens only).
// Coordinates are canvas pixels (rows down).
struct LineEnd {
  int x = 0;
  int y = 0;
  bool add_pixel = false;
};
[[nodiscard]] LineEnd solid_line_end(int x1, int y1, int x2, int y2, int pen_width);

// The screen driver's clip rectangle in canvas pixels; false when it has none.
struct ClipQuery {
  bool active = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive
};
[[nodiscard]] ClipQuery screen_driver_clip();

// Back to the driver's start-up state (tests).
void screen_driver_reset();

}  // namespace graphics
