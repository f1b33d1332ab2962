// Any bytes as a binary CGM held in memory, walked to END METAFILE for its pictures and extent.
// The scan never reads past the bytes it is given and ends on every input.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "hardcopy/file_info.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  int pictures = 0;
  int width = 0;
  int height = 0;
  int scaling = 0;
  float factor = 0.0f;
  hardcopy::CgmHeaderScan("", std::span<const std::uint8_t>(data, size), static_cast<int>(size), pictures, width,
                          height, scaling, factor);
  return 0;
}
