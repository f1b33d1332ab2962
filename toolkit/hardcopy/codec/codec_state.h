#pragma once
// The codec's writable globals, gathered in one struct. Internal to toolkit/hardcopy/codec.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace hardcopy::detail {

// The image decoder's memory source: the bytes and the position of the next one.
struct MemorySource {
  std::vector<std::uint8_t> bytes;
  std::int64_t position = 1;  // of the next byte, from 1
};

// The JPEG file being read or written, with libjpeg's records and its error return.
struct JpegState {
  jpeg_decompress_struct in{};
  jpeg_compress_struct out{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  int message_code = 0;
  int fatal = 0;
  std::FILE* input = nullptr;
  std::FILE* output = nullptr;
  bool reading = false;
  bool writing = false;
  JSAMPARRAY row = nullptr;
  int row_length = 0;
};

struct CodecState {
  MemorySource memory;
  JpegState jpeg;
};

// Made on first use, so no other file's initialisation can reach it before it exists.
CodecState& codec_state();

}  // namespace hardcopy::detail
