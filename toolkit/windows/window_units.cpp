// WindowUnits: 0 to 9999 across the current window's client area.

#include "windows/window_units.h"
#include "state.h"

#include <cstdint>

namespace windows {
// Converts between client pixels and window units using the size held in current_window(), which
// must be kept up to date when the client area changes.
CurrentWindow& current_window() { return detail::layer_state().current; }

int pixels_to_units(int pixel, int size) {
  if (size < 2) return 0;
  // The half aims at the pixel's centre: of 100 pixels, pixel 0 gives 49 and pixel 99 gives 9949.
  const float units = (static_cast<float>(pixel) + 0.5f) * 9999.0f / static_cast<float>(size);
  return static_cast<int>(units);
}

int units_to_pixel_position(int units, int size) {
  if (size < 1) return 0;
  // Scaling by size - 1 puts 9999 on the last pixel, 99 of 100; the 64-bit product avoids
  // overflow.
  return static_cast<int>(static_cast<std::int64_t>(units) * (size - 1) / 9999);
}

int units_to_pixel_size(int units, int size) {
  return static_cast<int>(static_cast<std::int64_t>(units) * size / 9999);
}

void PixelsToWindowUnits(int px, int py, int& ux, int& uy) {
  ux = pixels_to_units(px, current_window().width);
  uy = pixels_to_units(py, current_window().height);
}

void UnitsToPixels(int ux, int uy, int& px, int& py) {
  px = units_to_pixel_position(ux, current_window().width);
  py = units_to_pixel_position(uy, current_window().height);
}

}  // namespace windows
