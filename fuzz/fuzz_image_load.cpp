// Any bytes as an image file read whole for drawing, as the image drawing reads BMP, PCX, PNG
// and JPEG files: the picture always holds width x height pixels, and the answer is a status.
// Headers of any size are let through: the reader makes no more picture than the data reach.
// Data that legitimately reach a large picture (a run-length BMP ending at once, a PNG that
// deflates well) cost its size, up to 1 GiB an input, which held the target to tens of
// executions a second: here the picture's ceiling is lowered to 2^16 pixels (256 KB), so such
// inputs take the same refusal as a picture over the production limit once their data get
// there, while every header, however large, still reaches the decoders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardcopy/file_info.h"
#include "image_file_input.h"
#include "services/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::ErrorModeSet(services::kErrorSilent);
  if (!fuzz_support::write_scratch_image(data, size)) return 0;
  const std::string& name = fuzz_support::scratch_image_file();
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  hardcopy::IGrFileInfo(name, info, 3);
  static constexpr int kTypes[] = {hardcopy::kImageBmp, hardcopy::kImagePcx, hardcopy::kImagePng,
                                   hardcopy::kImageJpeg};
  // Mostly the type the bytes show, now and then another, which must be refused.
  const int type = size > 0 && data[0] % 8 == 7 ? kTypes[data[size - 1] % 4] : info[1];
  int width = -1;
  int height = -1;
  int status = 0;
  int detail = 0;
  std::vector<std::int32_t> pixels;
  services::ErrorNumberSet(0);
  constexpr std::int64_t kCeiling = std::int64_t{1} << 16;
  hardcopy::ImageFileLoad(type, name, width, height, pixels, status, detail, "ImageFileDraw", kCeiling);
  if (status == 0 && pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) std::abort();
  return 0;
}
