// Any bytes as an image file read whole for drawing, as the image drawing reads BMP, PCX, PNG
// and JPEG files: the picture always holds width x height pixels, and the answer is a status.
// Headers of any size are let through at the production limit: the reader makes no more
// picture than the data reach, so a header that lies costs what its data do and shows here as
// memory or time. Only a run-length BMP's codes legitimately reach a large picture from a few
// bytes (an end of bitmap at once leaves it whole), up to 1 GiB an input, which held the target
// to tens of executions a second: for those alone the picture's ceiling is lowered to 2^16
// pixels (256 KB), so such inputs take the same refusal as a picture over the production limit
// once their codes get there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "image_file_input.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  if (!fuzz_support::write_scratch_image(data, size)) return 0;
  const std::string& name = fuzz_support::scratch_image_file();
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  hardcopy::IGrFileInfo(name, info, 15);
  static constexpr int kTypes[] = {hardcopy::kImageBmp, hardcopy::kImagePcx, hardcopy::kImagePng,
                                   hardcopy::kImageJpeg};
  // Mostly the type the bytes show, now and then another, which must be refused. The switch is
  // a first byte no signature of the four starts with (B, 0x0A, 0x89 and 0xFF leave 2, 2, 1 and
  // 7 over eight), so every seed reaches its own reader.
  const int type = size > 0 && data[0] % 8 == 6 ? kTypes[data[size - 1] % 4] : info[1];
  const bool runs = type == hardcopy::kImageBmp && info[1] == hardcopy::kImageBmp && (info[7] == 1 || info[7] == 2);
  int width = -1;
  int height = -1;
  int status = 0;
  int detail = 0;
  std::vector<std::int32_t> pixels;
  services::ErrorNumberSet(0);
  const std::int64_t ceiling = runs ? std::int64_t{1} << 16 : hardcopy::kMaxImagePixels;
  hardcopy::ImageFileLoad(type, name, width, height, pixels, status, detail, "ImageFileDraw", ceiling);
  if (status == 0 && pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) std::abort();
  return 0;
}
