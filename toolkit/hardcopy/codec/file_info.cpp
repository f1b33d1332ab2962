// Graphics file type detection: the header block, then each type's own values.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "hardcopy/jpeg_access.h"
#include "hardcopy/png_blocks.h"
#include "services/errors.h"
#include "services/file_io.h"
#include "services/number_text.h"
#include "services/os_directory.h"

namespace hardcopy {

namespace {

using Header = std::array<std::uint8_t, kHeaderBlockSize>;

std::uint32_t le16(const std::uint8_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }
std::int32_t le32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  LittleEndianGet(p, 4, v);
  return static_cast<std::int32_t>(v);
}

int clamp_int(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Pixels per metre into dots per inch, in single precision, truncated.
int dots_per_inch(std::int32_t perMetre) {
  const float v = static_cast<float>(perMetre) * 0.0254F + 0.5F;
  return clamp_int(static_cast<double>(v));
}

// 2 to the power of a bit count, 32 counting as 24; 0 above 31.
int colours_of(int bits, bool thirtyTwoAsTwentyFour) {
  if (thirtyTwoAsTwentyFour && bits == 32) bits = 24;
  if (bits < 0 || bits > 30) return bits == 31 ? std::numeric_limits<int>::min() : 0;
  return 1 << bits;
}

bool bytes_are(const Header& h, std::size_t at, std::string_view s) {
  return at + s.size() <= h.size() && std::memcmp(h.data() + at, s.data(), s.size()) == 0;
}

bool block_holds(const Header& h, std::string_view s) {
  const std::string_view block(reinterpret_cast<const char*>(h.data()), h.size());
  return block.find(s) != std::string_view::npos;
}

std::size_t block_find(const Header& h, std::string_view s) {
  const std::string_view block(reinterpret_cast<const char*>(h.data()), h.size());
  return block.find(s);
}

// Lines of a text file read through a bounded buffer, each held as a fixed-width text: a
// longer line is cut (the rest passed over), a shorter one padded with blanks.
class TextLines {
 public:
  explicit TextLines(int unit) : unit_(unit), buffer_(4096) {}
  void rewind() {
    int position = 0;
    services::IFileSeek(unit_, position, services::kSeekStart);
    at_ = end_ = 0;
    finished_ = false;
  }
  // False at the end of the file (nothing left to read) and after a read error.
  bool next(std::string& line, std::size_t width) {
    line.assign(width, ' ');
    std::size_t kept = 0;
    bool any = false;
    for (;;) {
      if (at_ == end_ && !fill()) return any;
      const std::uint8_t c = buffer_[at_++];
      any = true;
      if (c == '\n') break;
      if (kept < width) line[kept++] = static_cast<char>(c);
    }
    if (kept > 0 && kept <= width && line[kept - 1] == '\r') line[kept - 1] = ' ';
    return true;
  }

 private:
  bool fill() {
    if (finished_) return false;
    int got = 0;
    if (unit_ == kMemorySource) {
      ImageSourceRead(unit_, buffer_, static_cast<int>(buffer_.size()), got);
    } else {
      // Read directly, so that a failed read (count -1) is told apart from the end of the file.
      services::IFileReadChar(unit_, services::TextRef(reinterpret_cast<char*>(buffer_.data()), buffer_.size()),
                              static_cast<int>(buffer_.size()), got);
      if (got < 0) {
        failed_ = true;
        system_code_ = services::ErrorQuery(2);
      }
    }
    if (got <= 0) {
      finished_ = true;
      return false;
    }
    at_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
  }
  int unit_;
  std::vector<std::uint8_t> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  int system_code_ = 0;

 public:
  [[nodiscard]] bool failed() const { return failed_; }
  // The system's code of the failed read.
  [[nodiscard]] int system_code() const { return system_code_; }
};

// The error mode silenced for a scan and restored on every path.
class SilentErrors {
 public:
  SilentErrors() : mode_(services::ErrorQuery(4)) { services::ErrorModeSet(services::kErrorSilent); }
  ~SilentErrors() { services::ErrorModeSet(mode_); }
  SilentErrors(const SilentErrors&) = delete;
  SilentErrors& operator=(const SilentErrors&) = delete;

 private:
  int mode_;
};

// First character that is neither a blank nor a zero byte; npos when none.
std::size_t first_non_blank(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ' ' && s[i] != '\0') return i;
  }
  return std::string_view::npos;
}

int next_integer(std::string& line) {
  int v = 0;
  services::INextInteger(services::TextRef(line.data(), line.size()), v);
  return v;
}

float next_real(std::string& line) {
  float v = 0;
  services::INextReal(services::TextRef(line.data(), line.size()), v);
  return v;
}

// The two integers between the first double quote of the line and the next one.
bool quoted_integers(const std::string& line, int& a, int& b, int wanted) {
  const std::size_t open = line.find('"');
  if (open == std::string::npos) return false;
  const std::size_t close = line.find('"', open + 1);
  const std::string_view rest = std::string_view(line).substr(open + 1);
  std::string inner(rest.substr(0, close == std::string::npos ? rest.size() : close - open - 1));
  inner.push_back(' ');
  a = next_integer(inner);
  if (wanted > 1) b = next_integer(inner);
  return true;
}

// A title comment: "CO:" or a quoted text beginning with ":" (its words are not a record).
bool title_comment(const std::string& line, char after) {
  if (after == ':') return true;
  const std::size_t open = line.find('"');
  return open != std::string::npos && open + 1 < line.size() && line[open + 1] == ':';
}

constexpr std::array<int, 9> kPlotterUnits{0, 1016, 1021, 1021, 1016, 1016, 1016, 1016, 1016};
constexpr std::array<int, 9> kPlotterColours{0, 4, 6, 6, 4, 6, 8, 8, 8};
constexpr std::array<int, 7> kHpgl2Colours{0, 2, 256, 2, 256, 256, 2};

// The HP-GL and HP-GL/2 command scan over the lines from the first one (already read).
void plot_scan(TextLines& lines, std::string line, bool hpgl2, ImageInfo& v) {
  SilentErrors silent;
  int w = 0;
  int h = 0;
  for (;;) {
    bool nextLine = true;
    const std::size_t j = first_non_blank(line);
    if (j != std::string::npos && j + 1 < line.size()) {
      const std::string command = line.substr(j, 2);
      const char after = j + 2 < line.size() ? line[j + 2] : ' ';
      std::fill(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(j + 2), ' ');
      if (command == "SC") {
        const int a = next_integer(line);
        const int b = next_integer(line);
        if (a == -13) v[5] = hpgl2 ? b - 10 : b;
      } else if (command == "IP") {
        const std::int64_t x1 = next_integer(line);
        const std::int64_t y1 = next_integer(line);
        const std::int64_t x2 = next_integer(line);
        const std::int64_t y2 = next_integer(line);
        if (hpgl2) {
          v[2] = clamp_int(static_cast<double>(((x2 - x1) * 72 + 72) / 1016));
          v[3] = clamp_int(static_cast<double>(((y2 - y1) * 72 + 72) / 1016));
        } else {
          w = clamp_int(static_cast<double>(x2 - x1 + 1));
          h = clamp_int(static_cast<double>(y2 - y1 + 1));
        }
      } else if (hpgl2 && command == "CO") {
        int a = 0;
        int b = 0;
        if (!title_comment(line, after) && quoted_integers(line, a, b, 2) && a == 13) v[5] = b;
      } else {
        const std::size_t semi = line.find(';');
        if (semi != std::string::npos) {
          std::fill(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(semi + 1), ' ');
          nextLine = false;
        }
      }
    }
    if (!nextLine) continue;
    if (!lines.next(line, 128)) break;
    if (hpgl2 ? (v[3] != -1 && v[5] != -1) : (w != 0 && h != 0 && v[5] != -1)) break;
  }
  if (!hpgl2) {
    if (v[5] >= 1 && v[5] <= 8) {
      const int k = v[5];
      v[2] = clamp_int(static_cast<double>(static_cast<std::int64_t>(w) * 72 / kPlotterUnits[static_cast<std::size_t>(k)]));
      v[3] = clamp_int(static_cast<double>(static_cast<std::int64_t>(h) * 72 / kPlotterUnits[static_cast<std::size_t>(k)]));
      v[4] = kPlotterColours[static_cast<std::size_t>(k)];
    }
  } else if (v[5] >= 1 && v[5] <= 6) {
    v[4] = kHpgl2Colours[static_cast<std::size_t>(v[5])];
  }
}

// The DXF size: the group 10 and 20 values after $EXTMAX in the HEADER section (the toolkit's
// own files write $MEASUREMENT first, which moves them off fixed lines), else lines 14 and 16.
void dxf_size(TextLines& lines, ImageInfo& v) {
  SilentErrors silent;
  std::string line;
  std::vector<std::string> read;
  bool inExtmax = false;
  std::string pendingCode;
  for (int n = 2; lines.next(line, 128); ++n) {
    const std::size_t f = first_non_blank(line);
    const std::string word = f == std::string::npos ? std::string() : line.substr(f, line.find_last_not_of(' ') - f + 1);
    if (n <= 16) read.push_back(line);
    if (word == "ENDSEC") break;
    if (word == "$EXTMAX") {
      inExtmax = true;
      continue;
    }
    if (!inExtmax) continue;
    // Inside $EXTMAX: code lines and value lines alternate.
    if (pendingCode.empty()) {
      pendingCode = word.empty() ? " " : word;
      if (pendingCode == "9" || pendingCode == "0") break;
      continue;
    }
    std::string value = line;
    if (pendingCode == "10") v[2] = clamp_int(std::trunc(static_cast<double>(next_real(value)) * 72.0));
    if (pendingCode == "20") v[3] = clamp_int(std::trunc(static_cast<double>(next_real(value)) * 72.0));
    pendingCode.clear();
    if (v[2] != -1 && v[3] != -1) return;
  }
  if (inExtmax) return;
  // Lines 2 to 16 are read[0] to read[14].
  if (read.size() >= 13) {
    std::string l14 = read[12];
    v[2] = clamp_int(std::trunc(static_cast<double>(next_real(l14)) * 72.0));
  }
  if (read.size() >= 15) {
    std::string l16 = read[14];
    v[3] = clamp_int(std::trunc(static_cast<double>(next_real(l16)) * 72.0));
  }
}

void postscript_size(TextLines& lines, ImageInfo& v) {
  std::string line;
  if (!lines.next(line, 128)) return;
  SilentErrors silent;
  const std::size_t f = first_non_blank(line);
  constexpr std::string_view kBox = "%%BoundingBox:";
  if (f != std::string::npos && line.compare(f, kBox.size(), kBox) == 0) {
    v[4] = 1;
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(f), kBox.size(), ' ');
    next_integer(line);
    next_integer(line);
    v[2] = next_integer(line);
    v[3] = next_integer(line);
  } else {
    v[4] = 0;
  }
}

void svg_size(TextLines& lines, ImageInfo& v) {
  SilentErrors silent;
  std::string line;
  while (lines.next(line, 128)) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (lower.find("<svg ") == std::string::npos) continue;
    auto attribute = [&](std::string_view key, int& out) {
      const std::string pattern = std::string(key) + "\"";
      const std::size_t at = line.find(pattern);
      if (at == std::string::npos) return;
      const std::size_t start = at + pattern.size();
      const std::size_t close = line.find('"', start);
      if (close == std::string::npos) return;
      float value = 0;
      services::IStringToReal(std::string_view(line).substr(start, close - start), value);
      out = clamp_int(std::trunc(static_cast<double>(value)));
    };
    attribute("width=", v[2]);
    attribute("height=", v[3]);
    return;
  }
}

// Reads count bytes at offset of the named file; the bytes read.
int read_at(std::string_view name, std::int64_t offset, std::span<std::uint8_t> out) {
  if (offset < 0 || offset > std::numeric_limits<int>::max()) return -1;
  int unit = -1;
  services::IFileOpen(name, services::kFileRead, unit);
  if (unit < 0) return -1;
  int position = static_cast<int>(offset);
  services::IFileSeek(unit, position, services::kSeekStart);
  int got = 0;
  if (position >= 0) ImageSourceRead(unit, out, static_cast<int>(out.size()), got);
  services::IFileCloseHandle(unit);
  return got;
}

// PNG chunk heads from offset for pHYs (resolution) and, when wanted, tRNS (transparency).
void png_chunk_scan(std::string_view name, std::int64_t offset, bool withTransparency, ImageInfo& v) {
  v[10] = 0;
  v[11] = 0;
  int unit = -1;
  services::IFileOpen(name, services::kFileRead, unit);
  if (unit < 0) return;
  int position = static_cast<int>(std::clamp<std::int64_t>(offset, 0, std::numeric_limits<int>::max()));
  services::IFileSeek(unit, position, services::kSeekStart);
  for (int guard = 0; position >= 0 && guard < 100000; ++guard) {
    std::array<std::uint8_t, 8> head{};
    int got = 0;
    ImageSourceRead(unit, head, 8, got);
    if (got < 8) break;
    const std::uint32_t n = BigEndian32Get(head.data());
    if (PngChunkTypeIs(head.data() + 4, "IDAT") != 0 || PngChunkTypeIs(head.data() + 4, "IEND") != 0) break;
    if (PngChunkTypeIs(head.data() + 4, "pHYs") != 0) {
      std::array<std::uint8_t, 13> data{};
      if (n < 9) break;
      ImageSourceRead(unit, data, 9, got);
      if (got < 9) break;
      if (data[8] == 1) {
        v[10] = dots_per_inch(static_cast<std::int32_t>(std::min<std::uint32_t>(BigEndian32Get(data.data()), 0x7FFFFFFFU)));
        v[11] = dots_per_inch(static_cast<std::int32_t>(std::min<std::uint32_t>(BigEndian32Get(data.data() + 4), 0x7FFFFFFFU)));
      }
      break;
    }
    if (withTransparency && PngChunkTypeIs(head.data() + 4, "tRNS") != 0 && v[8] == 3) v[7] = 1;
    if (n > 0x7FFFFFFFU - 4) break;
    int step = static_cast<int>(n) + 4;
    services::IFileSeek(unit, step, services::kSeekCurrent);
    if (step < 0) break;
  }
  services::IFileCloseHandle(unit);
}

void png_header_values(std::span<const std::uint8_t> h, ImageInfo& v) {
  v[2] = static_cast<int>(BigEndian32Get(h.data() + 16));
  v[3] = static_cast<int>(BigEndian32Get(h.data() + 20));
  const int d = h[24];
  const int t = h[25];
  if (t == 2 || t == 6) {
    v[4] = 16777216;
    v[6] = 24;
  } else if (t == 3) {
    v[4] = colours_of(d, false);
    v[6] = d;
  } else {
    v[4] = -1;
    v[6] = -1;
  }
}

// The icon and cursor directory, the chosen image and its header.
void icon_values(std::string_view name, const Header& block, int type, std::span<const int> selection,
                 int count, ImageInfo& v) {
  const int n = static_cast<int>(le16(block.data() + 4));
  v[7] = n;
  if (n < 1) return;  // no image: entries 2 onward stay -1
  int unit = -1;
  services::IFileOpen(name, services::kFileRead, unit);
  if (unit < 0) return;
  std::vector<std::uint8_t> directory(static_cast<std::size_t>(n) * 16, 0);
  int position = 6;
  services::IFileSeek(unit, position, services::kSeekStart);
  int got = 0;
  ImageSourceRead(unit, directory, static_cast<int>(directory.size()), got);
  services::IFileCloseHandle(unit);
  auto side = [&](int i, int k) {
    const int b = directory[static_cast<std::size_t>(i - 1) * 16 + static_cast<std::size_t>(k)];
    return b == 0 ? 256 : b;
  };
  int c = 1;
  const int first = selection.empty() ? 0 : selection[0];
  const int second = selection.size() > 1 ? selection[1] : 0;
  if (second == 0) {
    c = first >= 1 && first <= n ? first : 1;
  } else {
    for (int j = 2; j <= n; ++j) {
      if (std::abs(side(j, 0) - first) < std::abs(side(c, 0) - first) &&
          std::abs(side(j, 1) - second) < std::abs(side(c, 1) - second)) {
        c = j;
      }
    }
  }
  const std::uint8_t* entry = directory.data() + static_cast<std::size_t>(c - 1) * 16;
  v[2] = side(c, 0);
  v[3] = side(c, 1);
  if (type == kImageCursor) {
    v[8] = static_cast<int>(le16(entry + 4)) + 1;
    v[9] = static_cast<int>(le16(entry + 6)) + 1;
  }
  v[14] = le32(entry + 12);
  std::array<std::uint8_t, 40> head{};
  if (read_at(name, v[14], head) < 0) return;
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  if (std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
    PngIconInfo(name, v[14], head, v, count);
    v[5] = 1;
    v[12] = 5;
    v[13] = 0;
    if (v[6] == 24) v[6] = 32;
    return;
  }
  v[13] = le32(head.data());
  v[6] = static_cast<int>(le16(head.data() + 14));
  v[4] = colours_of(v[6], true);
  v[12] = le32(head.data() + 16);
  v[5] = v[12] == 0 || v[12] == 3 ? 0 : 1;
  v[10] = dots_per_inch(le32(head.data() + 24));
  v[11] = dots_per_inch(le32(head.data() + 28));
}

// The DXF test after a leading comment: pairs of lines up to the first code 0.
bool dxf_after_comment(std::string_view name) {
  int unit = -1;
  services::IFileOpen(name, services::kFileRead, unit);
  if (unit < 0) return false;
  TextLines lines(unit);
  std::string code;
  std::string value;
  bool dxf = false;
  SilentErrors silent;
  while (lines.next(code, 20) && lines.next(value, 20)) {
    const int c = next_integer(code);
    if (c == 999) continue;
    if (c == 0) {
      const std::size_t f = first_non_blank(value);
      dxf = f != std::string::npos && value.compare(f, 7, "SECTION") == 0 &&
            value.find_first_not_of(' ', f + 7) == std::string::npos;
    }
    break;
  }
  services::IFileCloseHandle(unit);
  return dxf;
}

int recognise(std::string_view name, const Header& h, ImageInfo& v) {
  const std::string_view block(reinterpret_cast<const char*>(h.data()), h.size());
  const std::size_t i = first_non_blank(block);
  auto text_at = [&](std::string_view s) { return i != std::string_view::npos && bytes_are(h, i, s); };
  if (text_at("IN")) return kImageHpgl;
  if (text_at("\x1b%0B")) return kImageHpgl2;
  if (text_at("%!PS")) return kImagePostScript;
  if ((text_at("0\r") || text_at("0\n")) && block.substr(0, 20).find("SECTION") != std::string_view::npos) return kImageDxf;
  if (text_at("999\r") || text_at("999\n")) return dxf_after_comment(name) ? kImageDxf : kImageUnknown;
  if ((block_holds(h, "<?xml ") || block_holds(h, "<?XML ")) &&
      (block_holds(h, "<!doctype svg") || block_holds(h, "<!DOCTYPE svg"))) {
    return kImageSvg;
  }
  if (h[0] == 10 && h[2] == 1) return kImagePcx;
  if (h[0] == 'B' && h[1] == 'M' && le32(h.data() + 6) == 0) {
    const std::int32_t size = le32(h.data() + 14);
    if (size == 12 || size >= 40) return kImageBmp;
  }
  if ((h[0] == 1 && h[1] == 0 && h[2] == 9 && h[3] == 0 && h[4] == 0 && h[5] == 3) ||
      static_cast<std::uint32_t>(le32(h.data())) == 0x9AC6CDD7U ||
      static_cast<std::uint32_t>(le32(h.data() + 40)) == 0x464D4520U) {
    return kImageMetafile;
  }
  if (h[0] == 0 && h[1] >= 16 && h[2] < 32) return kImageCgm;
  if ((h[0] == 27 && h[1] == 'E') || bytes_are(h, 0, "\x1b&a")) return kImagePcl;
  if (h[0] == 27 && h[1] == 64) return kImageEscP;
  if (h[0] == 27 && h[1] == 'U' && h[2] == 1) return kImageEscU;
  if (bytes_are(h, 0, "\x89PNG\r\n\x1a\n")) return kImagePng;
  if (h[0] == 0 && h[1] == 0 && h[2] == 1 && h[3] == 0) return kImageIcon;
  if (h[0] == 0 && h[1] == 0 && h[2] == 2 && h[3] == 0) return kImageCursor;
  if (h[2] == 0xFF && h[3] == 0xE0 && bytes_are(h, 6, "JFIF") && h[10] == 0) {
    v[5] = 1;
    return kImageJpeg;
  }
  if (h[2] == 0xFF && h[3] == 0xE1 && bytes_are(h, 6, "Exif") && h[10] == 0) {
    v[5] = 2;
    return kImageJpeg;
  }
  if (h[0] == 0xFF && h[1] == 0xD8) {
    v[5] = 0;
    return kImageJpeg;
  }
  if (bytes_are(h, 0, "W3D")) return kImageW3d;
  return kImageUnknown;
}

void bmp_values(const Header& h, ImageInfo& v) {
  const std::int32_t size = le32(h.data() + 14);
  v[13] = size;
  v[14] = le32(h.data() + 10);
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bits = 0;
  if (size >= 40) {
    const std::int32_t c = le32(h.data() + 30);
    v[7] = c;
    v[5] = c == 0 || c == 3 ? 0 : 1;
    v[10] = dots_per_inch(le32(h.data() + 38));
    v[11] = dots_per_inch(le32(h.data() + 42));
    width = le32(h.data() + 18);
    height = le32(h.data() + 22);
    bits = static_cast<int>(le16(h.data() + 28));
  } else {
    v[5] = 0;
    v[7] = 0;
    width = le16(h.data() + 18);
    height = le16(h.data() + 20);
    bits = static_cast<int>(le16(h.data() + 24));
  }
  v[15] = v[5] == 0 && height < 0 ? -1 : 1;
  v[2] = static_cast<int>(width);
  v[3] = clamp_int(static_cast<double>(height < 0 ? -height : height));
  v[6] = bits;
  v[4] = colours_of(bits, true);
}

void metafile_values(const Header& h, ImageInfo& v) {
  if (static_cast<std::uint32_t>(le32(h.data())) == 0x9AC6CDD7U) {
    v[4] = 1;
    const std::int64_t left = le16(h.data() + 6);
    const std::int64_t top = le16(h.data() + 8);
    const std::int64_t right = le16(h.data() + 10);
    const std::int64_t bottom = le16(h.data() + 12);
    const std::int64_t u = le16(h.data() + 14);
    if (u != 0) {  // 0 units per inch give no size
      v[2] = static_cast<int>(((right - left) * 72 + 72) / u);
      v[3] = static_cast<int>(((bottom - top) * 72 + 72) / u);
    }
  } else if (static_cast<std::uint32_t>(le32(h.data() + 40)) == 0x464D4520U) {
    v[4] = 2;
    const std::int64_t left = le32(h.data() + 24);
    const std::int64_t top = le32(h.data() + 28);
    const std::int64_t right = le32(h.data() + 32);
    const std::int64_t bottom = le32(h.data() + 36);
    v[2] = clamp_int(static_cast<double>(((right - left) * 72 + 72) / 2540));
    v[3] = clamp_int(static_cast<double>(((bottom - top) * 72 + 72) / 2540));
  } else {
    v[4] = 0;
  }
}

void printer_stream_values(const Header& h, int type, ImageInfo& v) {
  if (type == kImagePcl) {
    v[4] = block_holds(h, "s3u1A") || block_holds(h, "s-3u1A") ? 8 : 2;
    const std::size_t at = block_find(h, "\x1b*t");
    if (at != std::string::npos) {
      const std::size_t start = at + 3;
      const std::size_t n = std::min<std::size_t>(3, h.size() - std::min(start, h.size()));
      int dpi = 0;
      services::IStringToInteger(std::string_view(reinterpret_cast<const char*>(h.data()) + start, n), dpi);
      if (dpi > 0) v[5] = dpi;
    }
    return;
  }
  v[4] = block_holds(h, std::string_view("\x1br\x04", 3)) ? 8 : 0;
  if (type == kImageEscP) {
    const std::size_t at = block_find(h, std::string_view("\x1b(U\x01\x00", 5));
    if (at != std::string::npos && at + 5 < h.size() && h[at + 5] != 0) v[5] = 3600 / h[at + 5];
  }
}

void cgm_values(std::string_view name, ImageInfo& v) {
  int pictures = 0;
  int width = 0;
  int height = 0;
  int scaling = 0;
  float factor = 0;
  CgmHeaderScan(name, {}, 0, pictures, width, height, scaling, factor);
  if (pictures == 0 && width == 0 && height == 0) return;  // the file did not open
  v[4] = pictures;
  v[2] = width == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(width);
  v[3] = height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(height);
  v[5] = scaling;
  if (scaling == 1) {
    v[6] = clamp_int(std::round(static_cast<double>(v[2]) * static_cast<double>(factor)));
    v[7] = clamp_int(std::round(static_cast<double>(v[3]) * static_cast<double>(factor)));
  }
}

void jpeg_values(std::string_view name, ImageInfo& v) {
  int width = -1;
  int height = -1;
  int components = -1;
  int dpiX = -1;
  int dpiY = -1;
  int status = 0;
  int detail = 0;
  std::string path(name.substr(0, name.find_last_not_of(' ') + 1));
  JpegFileInfo(width, height, components, dpiX, dpiY, status, detail, path);
  v[2] = width;
  v[3] = height;
  v[10] = dpiX;
  v[11] = dpiY;
  if (status == 0) {
    v[6] = 8 * components;
    std::uint32_t colours = 1;
    for (int k = 0; k < components && k < 8; ++k) colours *= 256U;
    v[4] = static_cast<int>(colours);
  } else {
    v[6] = components;
  }
}

}  // namespace

void PngFileInfo(std::string_view name, std::span<const std::uint8_t> header, ImageInfo& v, int count) {
  if (header.size() < 29) return;
  png_header_values(header, v);
  v[8] = header[25];
  v[5] = header[28];
  v[7] = v[8] == 6 ? 1 : 0;
  if (count >= 7) png_chunk_scan(name, 8, true, v);
}

void PngIconInfo(std::string_view name, std::int64_t offset, std::span<const std::uint8_t> head,
                 ImageInfo& v, int count) {
  if (head.size() < 26) return;
  png_header_values(head, v);
  if (count >= 10) png_chunk_scan(name, offset + 8, false, v);
}

namespace {

// Page markers of a plot file: "SC" with -3 (HP-GL) and "CO" with 3 between quotes (HP-GL/2).
int plot_pages(TextLines& lines) {
  int pages = 0;
  std::string line;
  while (lines.next(line, 10)) {
    const std::size_t j = first_non_blank(line);
    if (j == std::string::npos || j + 1 >= line.size()) continue;
    const std::string command = line.substr(j, 2);
    const char after = j + 2 < line.size() ? line[j + 2] : ' ';
    std::fill(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(j + 2), ' ');
    if (command == "SC") {
      const std::size_t f = first_non_blank(line);
      if (f != std::string::npos) {
        const std::size_t e = line.find(' ', f);
        int value = 0;
        services::IStringToInteger(std::string_view(line).substr(f, e == std::string::npos ? std::string::npos : e - f), value);
        if (value == -3) ++pages;
      }
    } else if (command == "CO" && !title_comment(line, after)) {
      int a = 0;
      int b = 0;
      if (quoted_integers(line, a, b, 1) && a == 3) ++pages;
    }
  }
  return pages;
}

}  // namespace

int PlotFilePageCount(int unit) {
  int pages = 0;
  bool failed = false;
  int systemCode = 0;
  {
    SilentErrors silent;
    TextLines lines(unit);
    lines.rewind();
    pages = plot_pages(lines);
    failed = lines.failed();
    systemCode = lines.system_code();
  }
  // Reported in the caller's error mode, with the system's code as the detail.
  if (failed) {
    services::error_detail_set(systemCode, 2);
    services::ErrorReport(services::status::kReadWriteFailed, "IGrFileInfo");
  }
  return pages == 0 ? 1 : pages;
}

void IGrFileInfo(std::string_view name, ImageInfo& info, int count, std::span<const int> selection) {
  count = std::clamp(count, 1, 15);
  info[1] = kImageMissing;
  const std::string_view trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  if (trimmed.empty() || !services::IOsNameExists(trimmed)) return;
  int unit = -1;
  services::IFileOpen(trimmed, services::kFileRead, unit);
  if (unit < 0) return;
  int length = 0;
  services::IFileSeek(unit, length, services::kSeekEnd);
  if (length < 4) {
    services::IFileCloseHandle(unit);
    return;
  }
  int start = 0;
  services::IFileSeek(unit, start, services::kSeekStart);
  ImageInfo v = image_info_blank();
  v[1] = kImageUnknown;
  Header h{};  // past the end of a short file: zero bytes
  int got = 0;
  ImageSourceRead(unit, h, kHeaderBlockSize, got);
  services::IFileCloseHandle(unit);

  const int type = recognise(trimmed, h, v);
  v[1] = type;
  info[1] = type;
  if (count < 2) return;

  int textUnit = -1;
  std::unique_ptr<TextLines> lines;
  std::string first;
  const bool text = type == kImageHpgl || type == kImageHpgl2 || type == kImagePostScript ||
                    type == kImageDxf || type == kImageSvg;
  bool textRead = true;
  if (text) {
    services::IFileOpen(trimmed, services::kFileRead, textUnit);
    textRead = textUnit >= 0;
    if (textRead) {
      lines = std::make_unique<TextLines>(textUnit);
      textRead = lines->next(first, 128);
    }
  }
  if (textRead) {
    switch (type) {
      case kImageBmp: bmp_values(h, v); break;
      case kImagePcx:
        v[2] = static_cast<int>(le16(h.data() + 8)) - static_cast<int>(le16(h.data() + 4)) + 1;
        v[3] = static_cast<int>(le16(h.data() + 10)) - static_cast<int>(le16(h.data() + 6)) + 1;
        v[6] = h[3] * h[65];
        v[4] = colours_of(v[6], false);
        v[5] = h[1];
        v[10] = static_cast<int>(le16(h.data() + 12));
        v[11] = static_cast<int>(le16(h.data() + 14));
        break;
      case kImageMetafile: metafile_values(h, v); break;
      case kImageHpgl:
      case kImageHpgl2:
        plot_scan(*lines, first, type == kImageHpgl2, v);
        if (count >= 6) v[6] = PlotFilePageCount(textUnit);
        break;
      case kImageCgm: cgm_values(trimmed, v); break;
      case kImagePostScript: postscript_size(*lines, v); break;
      case kImagePcl:
      case kImageEscP:
      case kImageEscU: printer_stream_values(h, type, v); break;
      case kImageDxf: dxf_size(*lines, v); break;
      case kImagePng: PngFileInfo(trimmed, h, v, count); break;
      case kImageSvg: svg_size(*lines, v); break;
      case kImageIcon:
      case kImageCursor: icon_values(trimmed, h, type, selection, count, v); break;
      case kImageJpeg: jpeg_values(trimmed, v); break;
      case kImageW3d: v[4] = h[3]; break;
      default: break;
    }
  }
  if (textUnit >= 0) services::IFileCloseHandle(textUnit);
  if (type != kImageBmp) v[15] = -1;
  for (int k = 2; k <= count; ++k) info[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
}

}  // namespace hardcopy

namespace hardcopy {

void IGrLoadImageData(std::string_view name, std::span<std::int32_t> image, std::span<std::int32_t> palette,
                      int flag, std::span<const int> selection) {
  constexpr std::string_view kRoutine = "IGrLoadImageData";
  ImageInfo info = image_info_blank();
  IGrFileInfo(name, info, 1);
  if (info[1] == kImageMissing) {
    services::ErrorReport(services::status::kOpenFailed, kRoutine);
    return;
  }
  int count = 0;
  switch (info[1]) {
    case kImageBmp: count = 15; break;
    case kImagePcx:
    case kImagePng:
    case kImageJpeg: count = 6; break;
    case kImageIcon:
    case kImageCursor: count = 14; break;
    default:
      services::ErrorReport(services::status::kImageFormatUnsupported, kRoutine);
      return;
  }
  IGrFileInfo(name, info, count, selection);
  // Refused before anything is read: no side below 1, no more pixels than a bitmap may hold.
  if (!image.empty() && !image_size_fits(info[2], info[3], image.size())) {
    services::ErrorReport(services::status::kImageFormatUnsupported, kRoutine);
    return;
  }
  const std::string_view trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  int unit = -1;
  services::IFileOpen(trimmed, services::kFileRead, unit);
  if (unit < 0) return;
  int status = 0;
  ImageDecode(unit, info, trimmed, flag, status, image, palette, kRoutine);
  services::IFileCloseHandle(unit);
  if (status != 0) services::ErrorReport(status, kRoutine);
}

void ImageFileLoad(int type, std::string_view name, int& width, int& height,
                   std::vector<std::int32_t>& pixels, int& status, int& detail,
                   std::string_view routine, std::int64_t ceiling) {
  namespace st = services::status;
  ImageInfo info = image_info_blank();
  IGrFileInfo(name, info, 15);
  if (info[1] == kImageMissing) {
    status = st::kOpenFailed;
    return;
  }
  // Only the four types the drawing reads: any other (a metafile's extent, an icon) would
  // give a blank picture of its size.
  const bool readable = type == kImageBmp || type == kImagePcx || type == kImagePng || type == kImageJpeg;
  if (!readable || info[1] != type || !image_size_fits(info[2], info[3], static_cast<std::size_t>(kMaxImagePixels))) {
    status = st::kImageFormatUnsupported;
    return;
  }
  const std::string_view trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  int unit = -1;
  services::IFileOpen(trimmed, services::kFileRead, unit);
  if (unit < 0) {
    status = st::kOpenFailed;
    return;
  }
  width = info[2];
  height = info[3];
  const int kept = services::ErrorQuery(1);
  // The picture grows as the data reach it; only a picture read well is padded to its size.
  ImageDecodeGrown(unit, info, trimmed, status, pixels, routine, ceiling);
  services::IFileCloseHandle(unit);
  // A failed inflate leaves its 1044 as the last error; here it is the drawing's status.
  const int last = services::ErrorQuery(1);
  services::ErrorNumberSet(last != 0 ? last : kept);
  // The detail is the library's own code, which both keep as the second detail.
  if (status == 0 && last == st::kZlibError) {
    status = st::kZlibError;
    detail = services::ErrorQuery(3);
  } else if (status == st::kJpegError) {
    detail = services::ErrorQuery(3);
  }
  if (status == 0) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF);
  } else {
    pixels.clear();
    pixels.shrink_to_fit();
  }
}

}  // namespace hardcopy
