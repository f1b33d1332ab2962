#pragma once
// Start-up check of the window system: paints into an off-screen image through the same
// machinery the drawing surfaces use and reads one pixel back.

namespace platform {

// Starts the application when there is none (-1 when it cannot), fills a small image with white,
// paints a red square into its middle and returns the toolkit colour value (red + 256 green
// + 65536 blue) of the centre pixel.
int paint_probe_pixel();

}  // namespace platform
