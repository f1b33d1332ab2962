#pragma once
// Writes small JPEG files in memory, baseline or progressive, so a test holds the same picture
// in both codings.

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace jpeg_test {

using Bytes = std::vector<std::uint8_t>;

// A width x height picture of 8-bit RGB triples, at quality 90.
inline Bytes file(const Bytes& rgb, int width, int height, bool progressive) {
  jpeg_compress_struct out{};
  jpeg_error_mgr err{};
  out.err = jpeg_std_error(&err);
  jpeg_create_compress(&out);
  unsigned char* memory = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&out, &memory, &length);
  out.image_width = static_cast<JDIMENSION>(width);
  out.image_height = static_cast<JDIMENSION>(height);
  out.input_components = 3;
  out.in_color_space = JCS_RGB;
  jpeg_set_defaults(&out);
  jpeg_set_quality(&out, 90, TRUE);
  if (progressive) jpeg_simple_progression(&out);
  jpeg_start_compress(&out, TRUE);
  for (int y = 0; y < height; ++y) {
    auto* row = const_cast<JSAMPLE*>(rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
    jpeg_write_scanlines(&out, &row, 1);
  }
  jpeg_finish_compress(&out);
  jpeg_destroy_compress(&out);
  Bytes bytes(memory, memory + length);
  std::free(memory);
  return bytes;
}

// A progressive file's markers up to its first scan's header, its frame claiming width x
// height: a header whose picture has no data.
inline Bytes progressive_header_only(int width, int height) {
  Bytes rgb(16 * 16 * 3, 128);
  Bytes bytes = file(rgb, 16, 16, true);
  for (std::size_t at = 2; at + 4 < bytes.size();) {
    if (bytes[at] != 0xFF) break;
    const int marker = bytes[at + 1];
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
    if (marker == 0xC2) {
      bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[at + 6] = static_cast<std::uint8_t>(height);
      bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[at + 8] = static_cast<std::uint8_t>(width);
    }
    if (marker == 0xDA) {
      bytes.resize(at + 2 + length);
      break;
    }
    at += 2 + length;
  }
  return bytes;
}

}  // namespace jpeg_test
