// The binary CGM header scan: picture count, VDC extent and scaling from the element stream.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "services/errors.h"
#include "services/file_io.h"

namespace hardcopy {

namespace {

constexpr std::string_view kRoutine = "IGrFileInfo";

// The element stream: a file unit or the caller's bytes, read without passing their end.
class CgmSource {
 public:
  CgmSource(int unit, std::span<const std::uint8_t> data) : unit_(unit), data_(data) {}
  int read(std::span<std::uint8_t> out, int count) {
    if (unit_ >= 0) {
      int got = 0;
      ImageSourceRead(unit_, out, count, got);
      return got;
    }
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), out.size(),
                                    data_.size() - std::min(position_, data_.size())});
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(position_), n, out.begin());
    position_ += n;
    return static_cast<int>(n);
  }
  void skip(int count) {
    if (unit_ >= 0) {
      services::IFileSeek(unit_, count, services::kSeekCurrent);
      return;
    }
    position_ = std::min(data_.size(), position_ + static_cast<std::size_t>(std::max(count, 0)));
  }

 private:
  int unit_;
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

struct Extent {
  bool found = false;
  int width = 0;
  int height = 0;
};

int truncated(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(static_cast<double>(v), -2147483648.0, 2147483647.0));
}

// The bytes a kind of element needs for the values taken from it.
// first: the element's first word.
bool element_long_enough(int cls, int id, int u, int first, int vdcType, int vdcPrecision, int precision) {
  const int integerBytes = precision == 16 ? 2 : 4;
  const int vdcBytes = vdcType == 0 ? (vdcPrecision == 16 ? 2 : 4) : 4;
  int needed = 2;  // the first word
  if ((cls == 1 && id == 17) || (cls == 2 && id == 6)) needed = 4 * vdcBytes;
  if ((cls == 1 && id == 4) || (cls == 3 && id == 1)) needed = integerBytes;
  if (cls == 2 && id == 1 && first == 1) needed = 6;  // metric scaling: the mode and its factor
  return u >= needed;
}

}  // namespace

float CgmReadReal(std::span<const std::uint8_t> e, int position, int form) {
  if (position < 1 || static_cast<std::size_t>(position) + 3 > e.size()) return 0;
  const std::uint8_t* b = e.data() + (position - 1);
  if (form == 0) {
    const std::uint32_t bits = (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
                               (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
    return std::bit_cast<float>(bits);
  }
  const auto whole = static_cast<std::int16_t>(static_cast<std::uint16_t>((b[0] << 8) | b[1]));
  const int fraction = (b[2] << 8) | b[3];
  return static_cast<float>(whole) + static_cast<float>(fraction) / 65536.0F;
}

int CgmReadInteger(std::span<const std::uint8_t> e, int position, int precision) {
  const std::size_t size = precision == 16 ? 2 : 4;
  if (position < 1 || static_cast<std::size_t>(position) - 1 + size > e.size()) return 0;
  const std::uint8_t* b = e.data() + (position - 1);
  if (size == 2) return static_cast<std::int16_t>(static_cast<std::uint16_t>((b[0] << 8) | b[1]));
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
                                   (static_cast<std::uint32_t>(b[2]) << 8) | b[3]);
}

void CgmHeaderScan(std::string_view name, std::span<const std::uint8_t> data, int length,
                   int& pictures, int& width, int& height, int& scaling, float& factor) {
  int unit = -1;
  if (length == 0) {
    services::IFileOpen(name, services::kFileRead, unit);
    if (unit < 0) {
      services::ErrorReport(services::status::kOpenFailed, kRoutine);
      return;
    }
  }
  const std::span<const std::uint8_t> held =
      length > 0 ? data.first(std::min(static_cast<std::size_t>(length), data.size())) : std::span<const std::uint8_t>{};
  CgmSource source(unit, held);
  pictures = 0;
  scaling = 0;
  int precision = 16;
  int vdcPrecision = 16;
  int vdcRealForm = 1;
  int vdcType = 0;
  Extent vdcExtent;
  Extent maxExtent;
  std::vector<std::uint8_t> element(32768);

  bool failed = length < 0;
  bool ended = false;
  auto word_at = [](const std::uint8_t* p) { return (p[0] << 8) | p[1]; };
  while (!failed && !ended) {
    std::array<std::uint8_t, 2> head{};
    if (source.read(head, 2) < 2) {
      failed = true;
      break;
    }
    const int word = word_at(head.data());
    const int cls = word / 4096;
    const int id = (word / 32) % 128;
    int partitionLength = word % 32;
    bool more = false;
    const bool inside = cls == 1 && id == 12;  // metafile defaults: their elements are scanned
    const bool wanted = (cls == 1 && (id == 3 || id == 4 || id == 17)) || (cls == 2 && (id == 1 || id == 6)) ||
                        (cls == 3 && (id == 1 || id == 2));
    for (;;) {
      if (partitionLength == 31) {
        if (source.read(head, 2) < 2) {
          failed = true;
          break;
        }
        const int longWord = word_at(head.data());
        partitionLength = longWord & 0x7FFF;
        more = (longWord & 0x8000) != 0;
      }
      const int u = partitionLength + (partitionLength % 2);
      if (inside) break;
      if (!wanted) {
        source.skip(u);
      } else {
        if (source.read(element, u) < u) {
          failed = true;
          break;
        }
        // An element too short for its values ends the scan: nothing is taken from bytes it
        // does not hold.
        const int first = u >= 2 ? word_at(element.data()) : 0;
        if (!element_long_enough(cls, id, u, first, vdcType, vdcPrecision, precision)) {
          failed = true;
          break;
        }
        const std::span<const std::uint8_t> e(element.data(), static_cast<std::size_t>(u));
        if (cls == 1 && id == 3) vdcType = first;
        if (cls == 1 && id == 4) precision = CgmReadInteger(e, 1, precision);
        if (cls == 3 && id == 1) vdcPrecision = CgmReadInteger(e, 1, precision);
        if (cls == 3 && id == 2) vdcRealForm = first;
        if (cls == 2 && id == 1) {
          scaling = first;
          if (scaling == 1) factor = CgmReadReal(e, 3, 0);
        }
        if ((cls == 1 && id == 17) || (cls == 2 && id == 6)) {
          Extent& x = cls == 1 ? maxExtent : vdcExtent;
          if (vdcType != 0) {
            const float x1 = CgmReadReal(e, 1, vdcRealForm);
            const float y1 = CgmReadReal(e, 5, vdcRealForm);
            const float x2 = CgmReadReal(e, 9, vdcRealForm);
            const float y2 = CgmReadReal(e, 13, vdcRealForm);
            if (x2 > x1 && y2 > y1) x = Extent{true, truncated(x2 - x1), truncated(y2 - y1)};
          } else {
            const int step = vdcPrecision == 16 ? 2 : 4;
            const std::int64_t x1 = CgmReadInteger(e, 1, vdcPrecision);
            const std::int64_t y1 = CgmReadInteger(e, 1 + step, vdcPrecision);
            const std::int64_t x2 = CgmReadInteger(e, 1 + 2 * step, vdcPrecision);
            const std::int64_t y2 = CgmReadInteger(e, 1 + 3 * step, vdcPrecision);
            x = Extent{true, static_cast<int>(std::clamp<std::int64_t>(x2 - x1, INT32_MIN, INT32_MAX)),
                       static_cast<int>(std::clamp<std::int64_t>(y2 - y1, INT32_MIN, INT32_MAX))};
          }
        }
      }
      if (!more) break;
      partitionLength = 31;
    }
    if (failed) break;
    if (cls == 0 && id == 2) ended = true;
    if (cls == 0 && id == 5) ++pictures;
  }
  if (failed) services::ErrorReport(services::status::kReadWriteFailed, kRoutine);
  if (unit >= 0) services::IFileCloseHandle(unit);
  if (pictures == 0) pictures = 1;
  const Extent& use = maxExtent.found ? maxExtent : vdcExtent;
  width = use.found ? use.width : 1000;
  height = use.found ? use.height : 1000;
}

}  // namespace hardcopy
