// PNG resources are decoded into memory bitmaps at the size their header states: any bytes.
// The decoder never reads past the data, never writes past the bitmap's pixels, and answers
// one of its statuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "hardcopy/image_decode.h"
#include "hardcopy/png_blocks.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  // The graphics layer makes the bitmap from the header's width and height (bytes 16-23).
  if (size < 24) return 0;
  const std::uint32_t width = hardcopy::BigEndian32Get(data + 16);
  const std::uint32_t height = hardcopy::BigEndian32Get(data + 20);
  // Larger pictures slow the run (every one clears its rows and the bitmap) more than they teach it.
  if (width < 1 || height < 1 || width > 4096 || height > 4096 || width * height > (1U << 16)) return 0;
  // One guard value past the bitmap's pixels.
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(width) * height + 1, 0);
  int status = -1;
  const std::span<const std::uint8_t> bytes(data, size);
  hardcopy::png_bitmap_pixels(static_cast<int>(width), static_cast<int>(height), static_cast<int>(size),
                              status, bytes,
                              std::span<std::int32_t>(pixels.data(), pixels.size() - 1), "PngBitmapLoad");
  if (status != 0 && status != 2 && status != 27) std::abort();
  if (pixels.back() != 0) std::abort();
  return 0;
}
