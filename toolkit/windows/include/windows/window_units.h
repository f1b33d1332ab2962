#pragma once
// WindowUnits: 0 to 9999 across the client area of the current window.

namespace windows {

// The current window: its number and client size in pixels. Every conversion uses it.
struct CurrentWindow {
  int number = 0;
  int width = 0;
  int height = 0;
};
CurrentWindow& current_window();

// Pixels to units over a size: trunc((p + 0.5) * 9999 / size) in single precision, 0 when
// the size is below 2.
[[nodiscard]] int pixels_to_units(int pixel, int size);
// Units to a pixel position: u * (size - 1) / 9999, truncated.
[[nodiscard]] int units_to_pixel_position(int units, int size);
// Units to a pixel size: u * size / 9999, truncated.
[[nodiscard]] int units_to_pixel_size(int units, int size);

// The same over the current window.
void PixelsToWindowUnits(int px, int py, int& ux, int& uy);
void UnitsToPixels(int ux, int uy, int& px, int& py);

}  // namespace windows
