#pragma once
// Decoding of the images embedded among the program's resources (PNG), for the window layer's
// resource set.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Rows from the top, one 0xAARRGGBB value per pixel (not premultiplied). False, with the
// outputs emptied, when the bytes are no image the platform can read.
bool decode_image(std::span<const std::uint8_t> bytes, int& width, int& height,
                  std::vector<std::uint32_t>& argb);

}  // namespace platform
