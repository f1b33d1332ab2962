// The file drivers' shared element layer.

#include "hardcopy/cgm_elements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/driver.h"
#include "graphics/drawables.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "hardcopy/output_files.h"
#include "services/errors.h"

namespace hardcopy {
namespace cgm_bytes {
namespace {

void put16(std::uint8_t* out, int value) {
  const auto v = static_cast<std::uint16_t>(value & 0xffff);
  out[0] = static_cast<std::uint8_t>(v >> 8);
  out[1] = static_cast<std::uint8_t>(v & 0xff);
}

int clamp16(int value) { return std::clamp(value, -32768, 32767); }

}  // namespace
}  // namespace cgm_bytes


int NearestColourIndex(int colour, std::span<const int> table, int count) {
  int red = 0, green = 0, blue = 0;
  graphics::ColourUnpack(colour, &red, &green, &blue);
  const int entries = count > 0 && static_cast<std::size_t>(count) <= table.size() ? count : static_cast<int>(table.size());
  int best = 3 * 256 * 256;  // beyond any distance, so the first entry always qualifies
  int result = 1;
  for (int i = 1; i <= entries; ++i) {
    int r = 0, g = 0, b = 0;
    graphics::ColourUnpack(table[static_cast<std::size_t>(i - 1)], &r, &g, &b);
    const int d = (red - r) * (red - r) + (green - g) * (green - g) + (blue - b) * (blue - b);
    if (d == 0) return i;
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void CgmFileSink::run(std::span<const std::uint8_t> bytes) {
  HardcopyFileWrite(2, bytes.data(), static_cast<int>(bytes.size()));
}

void CgmMemorySink::run(std::span<const std::uint8_t> bytes) {
  const auto n = static_cast<long long>(bytes.size());
  if (entry_.bufferUsed < 0 || entry_.bufferUsed + n > entry_.bufferCapacity) {
    services::ErrorReport(services::status::kCgmMetafileFull, "YYGCGM1");
    return;
  }
  const auto used = static_cast<std::size_t>(entry_.bufferUsed);
  if (entry_.buffer.size() < used + bytes.size()) entry_.buffer.resize(used + bytes.size());
  std::copy(bytes.begin(), bytes.end(), entry_.buffer.begin() + static_cast<std::ptrdiff_t>(used));
  entry_.bufferUsed += static_cast<int>(n);
}

void YYGCGM1(std::span<const std::uint8_t> bytes) {
  const graphics::GraphicsState& g = graphics::state();
  graphics::MetafileTableRecord& table = graphics::metafile_table();
  const int n = g.targetNumber;
  if (g.targetKind != graphics::kTargetMetafile || n < 1 || n > table.metafileCount ||
      static_cast<std::size_t>(n) > table.entries.size()) {
    return;
  }
  CgmMemorySink sink(table.entries[static_cast<std::size_t>(n - 1)]);
  sink.run(bytes);
}

int CgmSaturate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

void CgmWriter::header(int element_class, int id, int length) {
  std::array<std::uint8_t, 2> b{};
  cgm_bytes::put16(b.data(), element_class * 4096 + id * 32 + length);
  sink_.run(b);
}

void CgmWriter::element(int element_class, int id, int length) {
  if (length <= 30) {
    header(element_class, id, length);
    return;
  }
  std::array<std::uint8_t, 4> b{};
  cgm_bytes::put16(b.data(), element_class * 4096 + id * 32 + 31);
  cgm_bytes::put16(b.data() + 2, std::min(length, 32767));
  sink_.run(b);
}

void CgmWriter::length_word(int length, bool more) {
  std::array<std::uint8_t, 2> b{};
  cgm_bytes::put16(b.data(), (more ? 0x8000 : 0) | (length & 0x7fff));
  sink_.run(b);
}

void CgmWriter::word(int value) {
  std::array<std::uint8_t, 2> b{};
  cgm_bytes::put16(b.data(), cgm_bytes::clamp16(value));
  sink_.run(b);
}

void CgmWriter::word_pair(int a, int b) {
  std::array<std::uint8_t, 4> out{};
  cgm_bytes::put16(out.data(), cgm_bytes::clamp16(a));
  cgm_bytes::put16(out.data() + 2, cgm_bytes::clamp16(b));
  sink_.run(out);
}

int CgmWriter::vdc_x(float x) const { return CgmSaturate(scaled_ ? static_cast<double>(x * scale_x_) : x); }
int CgmWriter::vdc_y(float y) const { return CgmSaturate(scaled_ ? static_cast<double>(y * scale_y_) : y); }

void CgmWriter::point(float x, float y) { word_pair(vdc_x(x), vdc_y(y)); }

void CgmWriter::polyline(int first, int last) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  const int available = static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size()));
  first = std::max(first, 1);
  last = std::min({last, available, first + 8190});
  if (last < first) return;
  const int n = last - first + 1;
  std::vector<std::uint8_t> run(4 + 4 * static_cast<std::size_t>(n));
  cgm_bytes::put16(run.data(), 4 * 4096 + 1 * 32 + 31);
  cgm_bytes::put16(run.data() + 2, 4 * n);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(first - 1 + i);
    cgm_bytes::put16(run.data() + 4 + 4 * i, vdc_x(pts.pointX[k]));
    cgm_bytes::put16(run.data() + 6 + 4 * i, vdc_y(pts.pointY[k]));
  }
  // Header and length word in one run, then the points: three runs as two, same bytes.
  sink_.run(std::span<const std::uint8_t>(run).first(4));
  sink_.run(std::span<const std::uint8_t>(run).subspan(4));
}

void CgmWriter::colour(int element_class, int id, int rgb) {
  // Three parameter bytes; the zero that keeps the next element on a word boundary is a pad,
  // which an element's length never counts.
  header(element_class, id, 3);
  const std::array<std::uint8_t, 4> b{static_cast<std::uint8_t>(rgb & 0xff), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                                      static_cast<std::uint8_t>((rgb >> 16) & 0xff), 0};
  sink_.run(b);
}

void CgmWriter::name(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  std::vector<std::uint8_t> run(n + 1);
  run[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, run.begin() + 1);
  sink_.run(run);
}

void CgmWriter::string(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  std::vector<std::uint8_t> run(n + 1 + (n % 2 == 0 ? 1 : 0), 0);
  run[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, run.begin() + 1);
  sink_.run(run);
}

int CgmWriteTriangles(CgmWriter& writer, std::span<const int> xs, std::span<const int> ys, std::span<const int> colours,
                      std::span<const int> vertex_numbers) {
  const std::size_t count = std::min(xs.size(), ys.size());
  for (std::size_t t = 0; t + 2 < vertex_numbers.size(); t += 3) {
    std::array<std::size_t, 3> v{};
    bool valid = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const int number = vertex_numbers[t + k];
      valid = valid && number >= 1 && static_cast<std::size_t>(number) <= count;
      v[k] = valid ? static_cast<std::size_t>(number - 1) : 0;
    }
    if (!valid) continue;
    const auto colour_of = [&](std::size_t i) { return i < colours.size() ? colours[i] : 0; };
    writer.header(5, 31, 4);
    writer.word_pair(xs[v[0]], ys[v[0]]);
    writer.header(5, 43, 21);  // 21 parameter bytes and the pad
    std::array<std::uint8_t, 22> body{};
    cgm_bytes::put16(body.data(), 3);
    cgm_bytes::put16(body.data() + 2, cgm_bytes::clamp16(xs[v[1]] - xs[v[0]]));
    cgm_bytes::put16(body.data() + 4, cgm_bytes::clamp16(ys[v[1]] - ys[v[0]]));
    cgm_bytes::put16(body.data() + 6, cgm_bytes::clamp16(xs[v[2]] - xs[v[0]]));
    cgm_bytes::put16(body.data() + 8, cgm_bytes::clamp16(ys[v[2]] - ys[v[0]]));
    cgm_bytes::put16(body.data() + 10, 0);
    for (std::size_t k = 0; k < 3; ++k) {
      const int c = colour_of(v[k]);
      body[12 + 3 * k] = static_cast<std::uint8_t>(c & 0xff);
      body[13 + 3 * k] = static_cast<std::uint8_t>((c >> 8) & 0xff);
      body[14 + 3 * k] = static_cast<std::uint8_t>((c >> 16) & 0xff);
    }
    writer.bytes(body);
    writer.header(5, 22, 2);
    writer.word(6);
    writer.header(4, 7, 12);
    std::array<std::uint8_t, 12> corners{};
    for (std::size_t k = 0; k < 3; ++k) {
      cgm_bytes::put16(corners.data() + 4 * k, cgm_bytes::clamp16(xs[v[k]]));
      cgm_bytes::put16(corners.data() + 4 * k + 2, cgm_bytes::clamp16(ys[v[k]]));
    }
    writer.bytes(corners);
  }
  return 0;
}

}  // namespace hardcopy
