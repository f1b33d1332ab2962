// Any bytes as a graphics file: type detection with every entry asked for (the text scans of
// plotter, PostScript, DXF and SVG files and the binary CGM header scan included), an icon
// selection taken from the input, and the CGM header scan over the bytes in memory. Nothing
// is read outside the input, every scan ends, and the picture count is at least 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "hardcopy/file_info.h"
#include "image_file_input.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  if (!fuzz_support::write_scratch_image(data, size)) return 0;
  const int selection[2] = {size > 0 ? data[size - 1] % 5 : 0, size > 1 && data[size - 2] % 3 == 0 ? 32 : 0};
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  hardcopy::IGrFileInfo(fuzz_support::scratch_image_file(), info, 15, selection);
  if (info[1] < -1 || info[1] > 20) std::abort();

  int pictures = 0;
  int width = 0;
  int height = 0;
  int scaling = 0;
  float factor = 0;
  hardcopy::CgmHeaderScan({}, std::span<const std::uint8_t>(data, size), static_cast<int>(size), pictures, width,
                          height, scaling, factor);
  if (size > 0 && pictures < 1) std::abort();
  return 0;
}
