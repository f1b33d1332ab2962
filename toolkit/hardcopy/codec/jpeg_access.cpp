// The library reports a fatal error by calling its error exit, which must not return. Ours
// records the message and jumps back to the one guarded call in progress: guarded() holds
// nothing with a destructor, and neither do the library's own frames it jumps over, so the
// jump never skips a C++ destructor. The wrapper then cleans up as after any failure.
#include "hardcopy/jpeg_access.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "codec_state.h"
#include "services/os_services.h"
#include "services/statuses.h"

namespace hardcopy {

namespace {

using detail::JpegState;

JpegState& state() { return detail::codec_state().jpeg; }

void JpegMessageHook(j_common_ptr cinfo) {
  JpegState& s = state();
  s.message_code = cinfo->err->msg_code;
  char text[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, text);
  services::jpeg_message_set(text);
}

[[noreturn]] void JpegErrorExitHook(j_common_ptr cinfo) {
  state().fatal = 1;
  JpegMessageHook(cinfo);
  std::longjmp(state().jump, 1);
}

// Runs one library call; false when the library took its error exit during it. The call's
// captures are references and plain values only.
template <class Call>
bool guarded(const Call& call) {
  if (setjmp(state().jump) != 0) return false;
  call();
  return true;
}

// Opens the file; on failure status 1 and the system's code.
bool open_file(std::string_view name, const char* mode, std::FILE*& file, int& status, int& detail) {
  const std::string path(name);
  file = std::fopen(path.c_str(), mode);
  if (file == nullptr) {
    status = services::status::kOpenFailed;
    detail = errno;
    return false;
  }
  status = 0;
  detail = 0;
  JpegState& s = state();
  s.message_code = 0;
  s.fatal = 0;
  s.row = nullptr;
  s.row_length = 0;
  return true;
}

jpeg_error_mgr* error_manager() {
  JpegState& s = state();
  jpeg_error_mgr* e = jpeg_std_error(&s.errors);
  e->error_exit = JpegErrorExitHook;
  e->output_message = JpegMessageHook;
  return e;
}

// 3 with the system's code when closing fails; else 1120 when the library spoke; else 0.
void close_status(std::FILE*& file, int& status, int& detail) {
  const int closed = std::fclose(file);
  file = nullptr;
  if (closed != 0) {
    status = services::status::kCloseFailed;
    detail = errno;
    return;
  }
  if (state().message_code != 0) {
    status = services::status::kJpegError;
    detail = state().message_code;
    return;
  }
  status = 0;
  detail = 0;
}

bool create_reader(std::string_view name, int& status, int& detail) {
  JpegState& s = state();
  if (!open_file(name, "rb", s.input, status, detail)) return false;
  s.in.err = error_manager();
  const bool made = guarded([&] { jpeg_create_decompress(&s.in); });
  if (!made) {
    std::fclose(s.input);
    s.input = nullptr;
    status = services::status::kJpegError;
    detail = s.message_code;
    return false;
  }
  jpeg_stdio_src(&s.in, s.input);
  s.reading = true;
  return true;
}

void release_reader() {
  JpegState& s = state();
  if (!s.reading) return;
  jpeg_destroy_decompress(&s.in);
  s.reading = false;
  s.row = nullptr;
  if (s.input != nullptr) std::fclose(s.input);
  s.input = nullptr;
}

void release_writer() {
  JpegState& s = state();
  if (!s.writing) return;
  jpeg_destroy_compress(&s.out);
  s.writing = false;
  s.row = nullptr;
  if (s.output != nullptr) std::fclose(s.output);
  s.output = nullptr;
}

// Whether the open went well; if not, everything it took is released and the status is 1120.
bool open_result(bool ok, void (*release)(), int& status, int& detail) {
  const JpegState& s = state();
  if (ok && s.message_code == 0) return true;
  release();
  status = services::status::kJpegError;
  detail = s.message_code;
  return false;
}

constexpr long kCoefficientBase = 4L << 20;
constexpr long kCoefficientsPerByte = 1024;

long file_length(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return std::max(end, 0L);
}

int dots_per_inch(int unit, int density) {
  if (unit == 1) return density;
  if (unit == 2) return density * 254 / 100;
  return 0;
}

}  // namespace

void JpegFileInfo(int& width, int& height, int& components, int& dpiX, int& dpiY, int& status,
                  int& detail, std::string_view name) {
  if (!create_reader(name, status, detail)) return;
  JpegState& s = state();
  const bool ok = guarded([&] {
    jpeg_read_header(&s.in, TRUE);
    jpeg_calc_output_dimensions(&s.in);
  });
  if (ok) {
    dpiX = dots_per_inch(s.in.density_unit, s.in.X_density);
    dpiY = dots_per_inch(s.in.density_unit, s.in.Y_density);
    width = static_cast<int>(s.in.output_width);
    height = static_cast<int>(s.in.output_height);
    components = s.in.output_components;
  }
  jpeg_destroy_decompress(&s.in);
  s.reading = false;
  std::fclose(s.input);
  s.input = nullptr;
  if (s.message_code != 0) {
    status = services::status::kJpegError;
    detail = s.message_code;
  }
}

void JpegReadOpen(std::string_view name, int& width, int& height, int& components, int& status,
                  int& detail) {
  if (!create_reader(name, status, detail)) return;
  JpegState& s = state();
  const bool ok = guarded([&] {
    jpeg_read_header(&s.in, TRUE);
    // Progressive and multi-scan files hold the whole picture's coefficients: no more than
    // the file's own data can fill, so a header that lies is refused instead of costing its
    // size.
    s.in.mem->max_memory_to_use = kCoefficientBase + kCoefficientsPerByte * file_length(s.input);
    s.in.do_fancy_upsampling = FALSE;
    s.in.do_block_smoothing = FALSE;
    jpeg_start_decompress(&s.in);
    s.row_length = s.in.output_components * static_cast<int>(s.in.output_width);
    s.row = (*s.in.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.in), JPOOL_IMAGE,
                                      static_cast<JDIMENSION>(s.row_length), 1);
  });
  if (!open_result(ok, release_reader, status, detail)) return;
  width = static_cast<int>(s.in.output_width);
  height = static_cast<int>(s.in.output_height);
  components = s.in.output_components;
}

int JpegReadRow(std::span<std::uint8_t> row, int& fatal) {
  JpegState& s = state();
  if (s.reading && s.fatal == 0) {
    guarded([&] { jpeg_read_scanlines(&s.in, s.row, 1); });
    if (s.fatal == 0) {
      const std::size_t n = std::min(row.size(), static_cast<std::size_t>(s.row_length));
      std::copy_n(s.row[0], n, row.begin());
    }
  }
  fatal = s.reading ? s.fatal : 1;
  return fatal;
}

void JpegReadClose(int& status, int& detail) {
  JpegState& s = state();
  if (!s.reading) {
    status = services::status::kCloseFailed;
    detail = EBADF;
    return;
  }
  if (s.fatal == 0) guarded([&] { jpeg_finish_decompress(&s.in); });
  jpeg_destroy_decompress(&s.in);
  s.reading = false;
  s.row = nullptr;
  close_status(s.input, status, detail);
}

void JpegReadImage(std::span<std::int32_t> pixels, int& status, int& detail, std::string_view name,
                   std::vector<std::int32_t>* grown, std::size_t ceiling) {
  int width = 0;
  int height = 0;
  int components = 0;
  JpegReadOpen(name, width, height, components, status, detail);
  if (status != 0) return;
  if (components == 1 || components == 3) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(components) * w);
    std::size_t at = 0;
    bool refused = false;
    // Departure: the documented reader reads on after a warning; here it stops at the first,
    // since a warning (data that end early among them) makes the answer 1120 and rows past it
    // are not wanted: a header alone costs no picture.
    for (int y = 0; y < height && state().message_code == 0; ++y) {
      int fatal = 0;
      if (JpegReadRow(line, fatal) != 0 || state().message_code != 0) break;
      if (grown != nullptr) {
        if (at + w > ceiling) {
          refused = true;
          break;
        }
        grown->resize(at + w);
        pixels = *grown;
      }
      for (std::size_t x = 0; x < w && at < pixels.size(); ++x, ++at) {
        const std::uint8_t* p = line.data() + x * static_cast<std::size_t>(components);
        const int r = p[0];
        const int g = components == 3 ? p[1] : p[0];
        const int b = components == 3 ? p[2] : p[0];
        pixels[at] = r + 256 * g + 65536 * b;
      }
    }
    // Stopped at a warning: the rows left unread are no error of their own, so the answer
    // keeps the warning's code.
    if (state().message_code != 0 || refused) state().fatal = 1;
    if (refused) {
      JpegReadClose(status, detail);
      if (status == 0) status = services::status::kImageFormatUnsupported;
      return;
    }
  }
  JpegReadClose(status, detail);
}

void JpegWriteOpen(std::string_view name, int width, int height, int quality, int dpi, int& status,
                   int& detail) {
  JpegState& s = state();
  if (!open_file(name, "wb", s.output, status, detail)) return;
  s.out.err = error_manager();
  if (!guarded([&] { jpeg_create_compress(&s.out); })) {
    std::fclose(s.output);
    s.output = nullptr;
    status = services::status::kJpegError;
    detail = s.message_code;
    return;
  }
  s.writing = true;
  jpeg_stdio_dest(&s.out, s.output);
  const bool ok = guarded([&] {
    s.out.image_width = static_cast<JDIMENSION>(width);
    s.out.image_height = static_cast<JDIMENSION>(height);
    s.out.input_components = 3;
    s.out.in_color_space = JCS_RGB;
    // The defaults reset density and quality, so they come first.
    jpeg_set_defaults(&s.out);
    s.out.density_unit = 1;
    s.out.X_density = static_cast<UINT16>(dpi);
    s.out.Y_density = static_cast<UINT16>(dpi);
    jpeg_set_quality(&s.out, quality, TRUE);
    jpeg_start_compress(&s.out, TRUE);
    s.row_length = 3 * width;
    s.row = (*s.out.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.out), JPOOL_IMAGE,
                                       static_cast<JDIMENSION>(s.row_length), 1);
  });
  open_result(ok, release_writer, status, detail);
}

int JpegWriteRow(std::span<const std::uint8_t> row, int& fatal) {
  JpegState& s = state();
  if (s.writing && s.fatal == 0) {
    const std::size_t n = std::min(row.size(), static_cast<std::size_t>(s.row_length));
    std::copy_n(row.begin(), n, s.row[0]);
    guarded([&] { jpeg_write_scanlines(&s.out, s.row, 1); });
  }
  fatal = s.writing ? s.fatal : 1;
  return fatal;
}

void JpegWriteClose(int& status, int& detail) {
  JpegState& s = state();
  if (!s.writing) {
    status = services::status::kCloseFailed;
    detail = EBADF;
    return;
  }
  if (s.fatal == 0) guarded([&] { jpeg_finish_compress(&s.out); });
  jpeg_destroy_compress(&s.out);
  s.writing = false;
  s.row = nullptr;
  close_status(s.output, status, detail);
}

void JpegWriteImage(std::span<const std::int32_t> pixels, int width, int height, int quality,
                    int dpi, int bottomUp, int& status, int& detail, std::string_view name) {
  JpegWriteOpen(name, width, height, quality, dpi, status, detail);
  if (status != 0) return;
  std::vector<std::uint8_t> line(3 * static_cast<std::size_t>(width));
  for (int i = 0; i < height; ++i) {
    const int source = bottomUp != 0 ? height - 1 - i : i;
    const std::size_t start = static_cast<std::size_t>(source) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(x);
      const std::uint32_t v = at < pixels.size() ? static_cast<std::uint32_t>(pixels[at]) : 0U;
      line[3 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
      line[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(v >> 8);
      line[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(v >> 16);
    }
    int fatal = 0;
    if (JpegWriteRow(line, fatal) != 0) break;
  }
  JpegWriteClose(status, detail);
}

}  // namespace hardcopy
