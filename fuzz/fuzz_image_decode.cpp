// Any bytes as an image file loaded into a pixel array: BMP (run-length codes included), icon
// and cursor images (PNG inside them too), PCX, PNG and JPEG through the one decoder, as both
// the loader and the image drawing read them. The decoder never writes past the array it is
// given, never allocates for a picture over the limit, and answers through the error number.
// The array is the declared size, up to the production limit of 2^28 pixels, mapped and
// untouched: a header that lies about its size costs only what the decoder does with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "guarded_pixels.h"
#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "image_file_input.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  if (!fuzz_support::write_scratch_image(data, size)) return 0;
  const std::string& name = fuzz_support::scratch_image_file();
  const int selection[2] = {size > 0 ? data[size - 1] % 4 : 0, 0};
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  hardcopy::IGrFileInfo(name, info, 15, selection);
  if (info[2] < 1 || info[3] < 1) return 0;
  const std::int64_t pixels = static_cast<std::int64_t>(info[2]) * info[3];
  if (pixels > hardcopy::kMaxImagePixels) return 0;
  // A guard page past the array, one guard value past the palette; transparency asked for when
  // the input's size is odd.
  const fuzz_support::GuardedPixels image(static_cast<std::size_t>(pixels));
  if (image.pixels().empty()) return 0;
  std::vector<std::int32_t> palette(257, 0);
  services::ErrorNumberSet(0);
  hardcopy::IGrLoadImageData(name, image.pixels(), std::span<std::int32_t>(palette.data(), 256),
                             static_cast<int>(size % 2), selection);
  if (palette.back() != 0) std::abort();
  return 0;
}
