// The codec's gathered globals and their reset.

#include "codec_state.h"

#include "hardcopy/image_decode.h"
#include "hardcopy/jpeg_access.h"

namespace hardcopy {
namespace detail {

CodecState& codec_state() {
  static CodecState state;
  return state;
}

}  // namespace detail

void codec_reset() {
  // A JPEG file still open is closed first, so libjpeg's records and the file go with it.
  int status = 0;
  int detail = 0;
  if (detail::codec_state().jpeg.reading) JpegReadClose(status, detail);
  if (detail::codec_state().jpeg.writing) JpegWriteClose(status, detail);
  detail::codec_state().memory = detail::MemorySource{};
  detail::codec_state().jpeg = detail::JpegState{};
}

}  // namespace hardcopy
