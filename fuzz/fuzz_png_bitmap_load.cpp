// PNG resources are decoded into memory bitmaps at the size their header states: any bytes.
// The decoder never reads past the data, never writes past the bitmap's pixels, and answers
// one of its statuses. The bitmap's pixels are the header's size, up to the production limit
// of 2^28, mapped and untouched: data that never arrive cost nothing over them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "guarded_pixels.h"
#include "hardcopy/image_decode.h"
#include "hardcopy/png_blocks.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  // The graphics layer makes the bitmap from the header's width and height (bytes 16-23).
  if (size < 24) return 0;
  const std::uint32_t width = hardcopy::BigEndian32Get(data + 16);
  const std::uint32_t height = hardcopy::BigEndian32Get(data + 20);
  if (width < 1 || height < 1 || width > 0x7FFFFFFFU || height > 0x7FFFFFFFU ||
      std::uint64_t{width} * height > static_cast<std::uint64_t>(hardcopy::kMaxImagePixels)) {
    return 0;
  }
  // A guard page past the bitmap's pixels.
  const fuzz_support::GuardedPixels pixels(static_cast<std::size_t>(width) * height);
  if (pixels.pixels().empty()) return 0;
  int status = -1;
  const std::span<const std::uint8_t> bytes(data, size);
  hardcopy::png_bitmap_pixels(static_cast<int>(width), static_cast<int>(height), static_cast<int>(size),
                              status, bytes, pixels.pixels(), "PngBitmapLoad");
  if (status != 0 && status != 2 && status != 27) std::abort();
  return 0;
}
