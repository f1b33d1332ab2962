// The raster printer device: its print streams decoded by a small reader written from the
// printer languages' published descriptions (PCL raster with compression 0-2, ESC/P2 raster,
// 9- and 24-pin bit images), compared with the canvas the page was drawn on.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "hardcopy/image_print.h"
#include "hardcopy/raster.h"
#include "services/hooks.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"

namespace {

namespace fs = std::filesystem;
using hardcopy_test::Hardcopy;

// Dots by plane (0-2, 3 the black pass, 4 a one-plane page), rows of columns.
using Grid = std::vector<std::vector<std::uint8_t>>;
struct Page {
  std::map<int, Grid> planes;
  std::string text;  // the page's bytes
};

void set_dot(Page& page, int plane, int row, int column) {
  Grid& g = page.planes[plane];
  if (row < 0 || column < 0 || row > 100000) return;
  if (g.size() <= static_cast<std::size_t>(row)) g.resize(static_cast<std::size_t>(row) + 1);
  std::vector<std::uint8_t>& r = g[static_cast<std::size_t>(row)];
  if (r.size() <= static_cast<std::size_t>(column)) r.resize(static_cast<std::size_t>(column) + 1, 0);
  r[static_cast<std::size_t>(column)] = 1;
}

void bits_to_row(Page& page, int plane, int row, const std::string& bytes, int columns) {
  for (int i = 0; i < columns && static_cast<std::size_t>(i / 8) < bytes.size(); ++i) {
    if ((static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i / 8)]) & (0x80 >> (i % 8))) != 0) set_dot(page, plane, row, i);
  }
}

// TIFF PackBits: n >= 0 copies n + 1 bytes, n < 0 (not -128) repeats the next byte 1 - n times.
std::string packbits(const std::string& in, std::size_t& at, std::size_t want) {
  std::string out;
  while (at < in.size() && out.size() < want) {
    const int n = static_cast<std::int8_t>(in[at++]);
    if (n >= 0) {
      out += in.substr(at, static_cast<std::size_t>(n + 1));
      at += static_cast<std::size_t>(n + 1);
    } else if (n != -128 && at < in.size()) {
      out.append(static_cast<std::size_t>(1 - n), in[at++]);
    }
  }
  return out;
}

int u16(const std::string& s, std::size_t at) {
  return static_cast<std::uint8_t>(s[at]) + 256 * static_cast<std::uint8_t>(s[at + 1]);
}

// PCL: ESC, a parameterised character, a group character, then value fields each closed by a
// letter (lower case: another field follows); ESC *b #W and #V carry # bytes of row data.
std::vector<Page> decode_pcl(const std::string& s, int columns, int planes) {
  std::vector<Page> pages(1);
  int method = 0, row = 0, plane = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != 27) {
      ++i;
      continue;
    }
    const char p = s[i + 1];
    if (p == 'E') {
      i += 2;
      continue;
    }
    const char group = s[i + 2];
    i += 3;
    for (;;) {
      std::string number;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '+' || s[i] == '.')) number += s[i++];
      const char term = s[i++];
      const int value = number.empty() ? 0 : std::stoi(number);
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(term)));
      if (p == '*' && group == 'b' && upper == 'M') method = value;
      if (p == '*' && group == 'r' && upper == 'B') {
        pages.back().text = s.substr(0, i);
        pages.emplace_back();
        row = 0;
      }
      if (p == '*' && group == 'b' && (upper == 'W' || upper == 'V')) {
        const std::string data = s.substr(i, static_cast<std::size_t>(value));
        i += static_cast<std::size_t>(value);
        std::string bytes;
        const std::size_t want = static_cast<std::size_t>((columns + 7) / 8);
        if (method == 0) {
          bytes = data;
        } else if (method == 1) {
          for (std::size_t k = 0; k + 1 < data.size(); k += 2) bytes.append(static_cast<std::size_t>(static_cast<std::uint8_t>(data[k]) + 1), data[k + 1]);
        } else {
          std::size_t at = 0;
          bytes = packbits(data, at, 1u << 30);
        }
        (void)want;
        bits_to_row(pages.back(), planes == 1 ? 4 : plane, row, bytes, columns);
        if (upper == 'W') {
          ++row;
          plane = 0;
        } else {
          ++plane;
        }
      }
      if (std::isupper(static_cast<unsigned char>(term)) || i >= s.size()) break;
    }
  }
  pages.pop_back();
  return pages;
}

int colour_plane(int select, int planes) {
  if (planes == 1) return 4;
  switch (select) {
    case 4: return 2;  // yellow
    case 1: return 1;  // magenta
    case 2: return 0;  // cyan
    default: return 3;  // black
  }
}

// ESC/P2: ESC ( c nL nH and n bytes of parameters (ESC ( v advances), ESC r colour, ESC \ the
// horizontal position, ESC . c v h m nL nH and the raster data (c 1: run-length coded).
std::vector<Page> decode_escp2(const std::string& s, int planes) {
  std::vector<Page> pages(1);
  int row = 0, select = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == 12) {
      pages.emplace_back();
      row = 0;
      ++i;
      continue;
    }
    if (c != 27) {
      ++i;
      continue;
    }
    const char k = s[i + 1];
    if (k == '@') {
      i += 2;
    } else if (k == '(') {
      const char what = s[i + 2];
      const int n = u16(s, i + 3);
      if (what == 'v') row += u16(s, i + 5);
      i += 5 + static_cast<std::size_t>(n);
    } else if (k == 'r') {
      select = s[i + 2];
      i += 3;
    } else if (k == '\\') {
      i += 4;
    } else if (k == '.') {
      const int compressed = s[i + 2];
      const int dots = u16(s, i + 6);
      i += 8;
      const std::size_t want = static_cast<std::size_t>((dots + 7) / 8);
      std::string bytes;
      if (compressed == 1) {
        bytes = packbits(s, i, want);
      } else {
        bytes = s.substr(i, want);
        i += want;
      }
      bits_to_row(pages.back(), colour_plane(select, planes), row, bytes, dots);
    } else {
      i += 2;
    }
  }
  pages.pop_back();
  return pages;
}

// 9- and 24-pin bit images: ESC K, L, Z, Y, ESC * m (m 32 and up: three bytes a column) and
// ESC [ g with nL nH columns; pin k of byte g is bit 7 - k. Line feeds of 1/216 inch step to
// the second pass of a band, others to the next band.
std::vector<Page> decode_dots(const std::string& s, int pins, int passes, int planes) {
  std::vector<Page> pages(1);
  int band = 0, pass = 0, spacing = 0, select = 0;
  const auto graphics = [&](std::size_t at, int columns, int per_column) {
    for (int x = 0; x < columns; ++x) {
      for (int g = 0; g < per_column; ++g) {
        const std::uint8_t b = static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(x * per_column + g)]);
        for (int k = 0; k < 8; ++k) {
          if ((b & (0x80 >> k)) != 0) set_dot(pages.back(), colour_plane(select, planes), band * pins * passes + pass + (8 * g + k) * passes, x);
        }
      }
    }
  };
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == 10) {
      if (spacing == 1) ++pass;
      else {
        ++band;
        pass = 0;
      }
      ++i;
      continue;
    }
    if (c == 12) {
      pages.emplace_back();
      band = pass = 0;
      ++i;
      continue;
    }
    if (c != 27) {
      ++i;
      continue;
    }
    const char k = s[i + 1];
    if (k == 'U' || k == 'J') {
      i += 3;
    } else if (k == '3') {
      spacing = static_cast<std::uint8_t>(s[i + 2]);
      i += 3;
    } else if (k == 'r') {
      select = s[i + 2];
      i += 3;
    } else if (k == 'K' || k == 'L' || k == 'Z' || k == 'Y') {
      const int n = u16(s, i + 2);
      graphics(i + 4, n, 1);
      i += 4 + static_cast<std::size_t>(n);
    } else if (k == '*') {
      const int m = static_cast<std::uint8_t>(s[i + 2]);
      const int n = u16(s, i + 3);
      const int per = m >= 32 ? 3 : 1;
      graphics(i + 5, n, per);
      i += 5 + static_cast<std::size_t>(n * per);
    } else if (k == '[' && s[i + 2] == 'g') {
      const int n = u16(s, i + 3);
      graphics(i + 6, (n - 1) / 3, 3);
      i += 5 + static_cast<std::size_t>(n);
    } else {
      i += 2;
    }
  }
  pages.pop_back();
  return pages;
}

std::string stream_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Model {
  const char* name;
  int code;
  int language;  // 7 PCL, 6 ESC/P2, 1-5 pins
};

class RasterPrinter : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = fs::temp_directory_path() / ("hardcopy-raster-printer-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Hardcopy::TearDown();
    fs::remove_all(dir_);
  }

  void select(int model, int width = 72, int height = 40) {
    hs().raster_model = model;
    hardcopy::IGrHardcopyDevice(1, 4);
    opt()[1] = width;
    opt()[2] = height;
  }

  // What the page should print: the canvas through the dot mapping, by plane.
  static std::map<int, Grid> expected(int columns, int rows, bool turned, bool colour_passes) {
    const hardcopy::RasterCanvas& c = hardcopy::raster_canvas();
    const auto bit = [&](int p, int x, int y) {
      return ((c.words[static_cast<std::size_t>(p * c.words_per_plane + y * c.words_per_row + x / 32)] >> (x % 32)) & 1U) != 0;
    };
    std::map<int, Grid> out;
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        const int x = turned ? c.xmax - j : i;
        const int y = turned ? c.ymax - i : c.ymax - j;
        const auto put = [&](int plane) {
          Grid& g = out[plane];
          if (g.size() <= static_cast<std::size_t>(j)) g.resize(static_cast<std::size_t>(j) + 1);
          auto& r = g[static_cast<std::size_t>(j)];
          if (r.size() <= static_cast<std::size_t>(i)) r.resize(static_cast<std::size_t>(i) + 1, 0);
          r[static_cast<std::size_t>(i)] = 1;
        };
        if (c.planes == 1) {
          if (bit(0, x, y)) put(4);
          continue;
        }
        const bool all = bit(0, x, y) && bit(1, x, y) && bit(2, x, y);
        for (int p = 0; p < 3; ++p) {
          if (bit(p, x, y) && !(colour_passes && all)) put(p);
        }
        if (colour_passes && all) put(3);
      }
    }
    return out;
  }

  static void trim(std::map<int, Grid>& m) {
    for (auto it = m.begin(); it != m.end();) {
      Grid& g = it->second;
      for (auto& r : g) {
        while (!r.empty() && r.back() == 0) r.pop_back();
      }
      while (!g.empty() && g.back().empty()) g.pop_back();
      if (g.empty()) it = m.erase(it);
      else ++it;
    }
  }

  fs::path dir_;
};

// Every printer language prints the test picture's first page as the canvas holds it, in mono
// and in colour, with each PCL compression.
TEST_F(RasterPrinter, EveryLanguageReadsBackAsTheCanvas) {
  struct Case {
    const char* name;
    int model, compression;
  };
  const std::vector<Case> cases = {
      {"pcl-mono-packbits", 29, 2}, {"pcl-mono-runs", 29, 1},  {"pcl-mono-plain", 29, 0}, {"pcl-rgb", 21, 2},
      {"pcl-cmy", 31, 2},          {"escp2-mono", 36, 0},      {"escp2-cmy", 37, 0},      {"fx-9pin", 5, 0},
      {"jx-9pin-cmy", 23, 0},      {"lq-24pin", 17, 0},        {"x24-24pin", 19, 0},
  };
  for (const Case& k : cases) {
    select(k.model);
    opt()[24] = k.compression;
    const fs::path out = dir_ / (std::string(k.name) + ".prn");
    hardcopy::IGrHardcopy(out.string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << k.name;
    hardcopy_test::draw_first_page();
    const int language = hs().raster_language;
    const bool turned = opt()[5] != 0;
    const hardcopy::RasterCanvas& c = hardcopy::raster_canvas();
    const int columns = turned ? c.height : c.width, rows = turned ? c.width : c.height;
    std::map<int, Grid> want = expected(columns, rows, turned, language <= 6);
    hardcopy::IGrHardcopy("S");
    const std::string stream = stream_of(out);
    const int pins = hs().raster_pins;
    const int passes = language < 5 && c.hres > 100 ? 2 : 1;
    const std::vector<Page> pages = language >= 7   ? decode_pcl(stream, columns, hs().raster_planes)
                                    : language == 6 ? decode_escp2(stream, hs().raster_planes)
                                                    : decode_dots(stream, pins, passes, hs().raster_planes);
    ASSERT_EQ(pages.size(), 1u) << k.name;
    std::map<int, Grid> got = pages[0].planes;
    trim(got);
    trim(want);
    EXPECT_FALSE(want.empty()) << k.name;
    EXPECT_TRUE(got == want) << k.name;
  }
}

// The default laser printer's page: its sequences byte for byte, option 19's four values and
// the copy count, capped at 99.
TEST_F(RasterPrinter, PclSequencesResetsAndCopies) {
  select(29, 576, 432);
  EXPECT_EQ(hs().raster_language, 7);
  EXPECT_EQ(opt()[13], 2);
  EXPECT_EQ(opt()[24], 2);
  const std::string esc(1, 27);
  for (const int reset : {0, 1, 2, 3}) {
    select(29, 576, 432);
    opt()[19] = reset;
    opt()[38] = reset == 3 ? 150 : 1;
    const fs::path out = dir_ / ("reset" + std::to_string(reset) + ".prn");
    hardcopy::IGrHardcopy(out.string());
    graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
    hardcopy::IGrHardcopy("S");
    const std::string s = stream_of(out);
    const std::string body = esc + "&a0700h1000V" + esc + "*t300R" + esc + "*r1800s1A" + esc + "*b2M";
    EXPECT_EQ(s.rfind((reset & 2) != 0 ? esc + "E" + body : body, 0), 0u) << reset;
    const std::string end = esc + "&l" + (reset == 3 ? "99" : "01") + "X" + esc + "*rB" + ((reset & 1) != 0 ? esc + "E" : "");
    EXPECT_EQ(s.substr(s.size() - end.size()), end) << reset;
  }
  // A blank row without compression: a header with count 000 and no data.
  select(29, 72, 36);
  opt()[24] = 0;
  const fs::path blank = dir_ / "blank.prn";
  hardcopy::IGrHardcopy(blank.string());
  graphics::IGrSegment(0.5f, 0.5f, 0.6f, 0.5f);
  hardcopy::IGrHardcopy("S");
  EXPECT_NE(stream_of(blank).find(esc + "*b000W" + esc + "*b000W"), std::string::npos);
}

// 9-pin pages byte for byte: the Epson FX at 240 dpi with ESC "Z" and two interleaved passes
// per band, spaced 1/216 and 22/216 inch; its 90 and 80 dpi commands and the IBM's 60 dpi ESC
// "K" with one pass and a band's spacing of 23/216 inch.
TEST_F(RasterPrinter, NinePinBandsByteForByte) {
  struct Case {
    int model, resolution_index, width, resolution;
    std::vector<std::array<int, 2>> dots;  // printer column, printer row
    std::string stream;
  };
  const std::string esc(1, 27), crlf = "\r\n";
  const std::string one_pass = esc + "U\x01" + esc + "3\x17";
  const std::string ten = std::string("\x0a\x00\x80\x40\x00\x00\x00\x00\x00\x00\x00\x01", 12) + crlf + esc + "2\x0c";
  const std::vector<std::array<int, 2>> diagonal = {{0, 0}, {1, 1}, {9, 7}};
  const std::vector<Case> cases = {
      {5, 1, 3, 240, {{0, 0}, {1, 1}, {9, 15}},
       esc + "U\x01" + esc + "3\x01" + esc + "Z" + std::string("\x01\x00\x80", 3) + crlf + esc + "3\x16" + esc + "Z" +
           std::string("\x0a\x00\x00\x80\x00\x00\x00\x00\x00\x00\x00\x01", 12) + crlf + esc + "2\x0c"},
      {5, 3, 8, 90, diagonal, one_pass + esc + "*\x06" + ten},
      {5, 4, 9, 80, diagonal, one_pass + esc + "*\x04" + ten},
      {2, 3, 12, 60, diagonal, one_pass + esc + "K" + ten},
  };
  for (const Case& k : cases) {
    select(k.model, k.width, 8);
    ASSERT_LE(hs().raster_language, 2);
    opt()[3] = opt()[4] = opt()[5] = 0;
    opt()[13] = k.resolution_index;
    opt()[19] = 1;
    const fs::path out = dir_ / ("nine" + std::to_string(k.resolution) + ".prn");
    hardcopy::IGrHardcopy(out.string());
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
    hardcopy::RasterCanvas& c = hardcopy::raster_canvas();
    EXPECT_EQ(c.hres, static_cast<float>(k.resolution));
    std::fill(c.words.begin(), c.words.end(), 0u);
    for (const auto& [i, j] : k.dots) hardcopy::RasterPixelStore(1, i, c.ymax - j);
    hardcopy::IGrHardcopy("S");
    EXPECT_EQ(stream_of(out), k.stream) << k.resolution;
  }
  // A page too wide for the 16-bit column count at 240 dpi takes the next resolution, silently.
  select(5, 19661, 8);
  opt()[13] = 1;
  graphics_test::reported_errors().clear();
  hardcopy::IGrHardcopy((dir_ / "wide.prn").string());
  EXPECT_EQ(gs().hardcopyOutput, 1);
  EXPECT_EQ(hardcopy::raster_canvas().hres, 120.0f);
  EXPECT_TRUE(graphics_test::reported_errors().empty());
  hardcopy::IGrHardcopy("S");
  // Offsets of any size stay within their fields: the paper fed its most, 255/216 inch, and
  // the margin its most, 39,999 dots before the columns.
  std::vector<std::string> streams;
  for (const int offset : {0, 1000000000}) {
    select(5, 3, 8);
    opt()[3] = opt()[4] = offset;
    opt()[5] = 0;
    opt()[13] = 1;
    const fs::path out = dir_ / ("offset" + std::to_string(offset) + ".prn");
    hardcopy::IGrHardcopy(out.string());
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
    hardcopy::IGrHardcopy("S");
    streams.push_back(stream_of(out));
  }
  EXPECT_EQ(streams[1].substr(0, 6), esc + "U\x01" + esc + "J\xff");
  const auto count = [&](const std::string& s) {
    const std::size_t z = s.find(esc + "Z");
    return z == std::string::npos ? -1 : u16(s, z + 2);
  };
  ASSERT_GT(count(streams[0]), 0);
  EXPECT_EQ(count(streams[1]), count(streams[0]) + 39999);
}

// ESC/P2 writes the row width and both offsets in 16 bits: a page that needs more dots than
// that at a resolution takes the next lower one, and with none left error 34 and hardcopy off.
TEST_F(RasterPrinter, EscP2SixteenBitFieldsTakeALowerResolution) {
  struct Case {
    const char* name;
    int width, offsetX, offsetY;
    float hres;  // 0: refused
  };
  const std::vector<Case> cases = {
      {"fits", 72, 0, 0, 720},          {"wide", 9000, 0, 0, 360},       {"wider", 20000, 0, 0, 180},
      {"too-wide", 40000, 0, 0, 0},     {"left", 72, 7000, 0, 360},      {"top", 72, 0, 20000, 180},
  };
  for (const Case& k : cases) {
    select(36, k.width, 40);
    opt()[13] = 1;  // 720 dpi asked for
    opt()[5] = 0;
    opt()[3] = k.offsetX;
    opt()[4] = k.offsetY;
    graphics_test::reported_errors().clear();
    const fs::path out = dir_ / (std::string(k.name) + ".prn");
    hardcopy::IGrHardcopy(out.string());
    if (k.hres == 0) {
      EXPECT_EQ(gs().hardcopyOutput, 0) << k.name;
      ASSERT_FALSE(graphics_test::reported_errors().empty()) << k.name;
      EXPECT_EQ(graphics_test::reported_errors().back().number, 34) << k.name;
      continue;
    }
    ASSERT_EQ(gs().hardcopyOutput, 1) << k.name;
    EXPECT_EQ(hardcopy::raster_canvas().hres, k.hres) << k.name;
    hardcopy::IGrHardcopy("S");
  }
}

// Two dot-matrix pages whose height is not a whole number of bands: the second page prints
// none of the first page's rows; the page end and "S" give one page each.
TEST_F(RasterPrinter, DotMatrixPagesDoNotReprintStaleRows) {
  select(5, 72, 37);
  const fs::path out = dir_ / "stale.prn";
  hardcopy::IGrHardcopy(out.string());
  const int height = hardcopy::raster_canvas().height;
  EXPECT_NE(height % 8, 0);
  graphics::IGrRectangle(0.0f, 0.97f, 1.0f, 1.0f);
  graphics::IGrSegment(0.0f, 0.995f, 1.0f, 0.995f);
  hardcopy::IGrEndPage();
  hardcopy::IGrEndPage();
  graphics::IGrSegment(0.2f, 0.5f, 0.8f, 0.5f);
  hardcopy::IGrEndPage();
  hardcopy::IGrHardcopy("S");
  const std::vector<Page> pages = decode_dots(stream_of(out), 8, 2, 1);
  ASSERT_EQ(pages.size(), 2u);
  const Grid& first = pages[0].planes.at(4);
  ASSERT_GT(first.size(), 1u);
  EXPECT_FALSE(first[0].empty());
  const Grid& second = pages[1].planes.at(4);

  for (std::size_t j = 0; j < 3 && j < second.size(); ++j) {
    for (const std::uint8_t d : second[j]) EXPECT_EQ(d, 0) << "row " << j;
  }
}

}  // namespace

namespace {

std::vector<std::vector<std::string>>& commands_run() {
  static std::vector<std::vector<std::string>> list;
  return list;
}
// Records each command and whether the file it names exists while it runs.
int record_command(const std::vector<std::string>& argv, int& exit_code, int& os_code) {
  commands_run().push_back(argv);
  for (const std::string& word : argv) {
    if (fs::exists(word)) commands_run().back().push_back("exists:" + std::to_string(fs::file_size(word)));
  }
  exit_code = 0;
  os_code = 0;
  return 0;
}

// A 400 x 300 field, its left half black, the right half white.
void half_black(std::span<std::int32_t> pixels, int, int, int width, int height, int& status) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y * width + x)] = x < width / 2 ? 0 : 0xFFFFFF;
  }
  status = 0;
}
void failing_copy(std::span<std::int32_t>, int, int, int, int, int& status) { status = 5; }
void no_blit(const hardcopy::ImagePage&, int, int, int, int, int& status) { status = 0; }

class RasterDump : public RasterPrinter {
 protected:
  void SetUp() override {
    RasterPrinter::SetUp();
    hs().raster_model = 29;
    hardcopy::ImagePrintDefaults(2);
    hardcopy::ImagePrintSettingsState& ip = hardcopy::image_print();
    ip.device = 4;
    for (int n = 1; n <= 110; ++n) ip.options[n] = 0;
    ip.options[1] = 288;
    ip.options[2] = 216;
    ip.options[38] = 1;
    gs().pixelViewX1 = 0;
    gs().pixelViewX2 = 399;
    gs().pixelViewY1 = 0;
    gs().pixelViewY2 = 299;
    gs().targetHeight = 300;
    ::setenv("TEMP", dir_.c_str(), 1);
    hardcopy::HardcopyTempNames();
    saved_runner_ = services::service_hooks().run_program;
    services::service_hooks().run_program = record_command;
    commands_run().clear();
    graphics::routine_name_set("IGrPrintImage");
  }
  void TearDown() override {
    services::service_hooks().run_program = saved_runner_;
    ::unsetenv("TEMP");
    RasterPrinter::TearDown();
  }
  int (*saved_runner_)(const std::vector<std::string>&, int&, int&) = nullptr;
};

// The field at the density the page asks for (4 x 3 inches for 400 x 300 pixels: 101 dpi, so
// 150 of the list), its left half inked; through a print command, the temporary file is
// handed to the command and deleted; a copy that fails writes nothing.
TEST_F(RasterDump, FieldPrintsAtTheImageRuleSize) {
  const fs::path out = dir_ / "dump.prn";
  hardcopy::ImagePrintRun(half_black, no_blit, out.string(), std::nullopt);
  EXPECT_TRUE(graphics_test::reported_errors().empty());
  const std::string stream = stream_of(out);
  EXPECT_NE(stream.find("\x1b*t150R"), std::string::npos);
  const std::vector<Page> pages = decode_pcl(stream, 600, 1);
  ASSERT_EQ(pages.size(), 1u);
  const Grid& g = pages[0].planes.at(4);
  ASSERT_EQ(g.size(), 450u);
  for (std::size_t j = 0; j < g.size(); ++j) {
    ASSERT_EQ(g[j].size(), 300u) << j;
    EXPECT_EQ(std::count(g[j].begin(), g[j].end(), 1), 300) << j;
  }

  const std::string spool(hs().spool_dump.trimmed());
  const fs::path copy = dir_ / "copy.prn";
  hardcopy::ImagePrintRun(half_black, no_blit, "cp @ " + copy.string(), std::nullopt);
  ASSERT_EQ(commands_run().size(), 1u);
  const std::vector<std::string>& argv = commands_run()[0];
  ASSERT_GE(argv.size(), 4u);
  EXPECT_EQ(argv[0], "cp");
  EXPECT_EQ(argv[1], spool);
  EXPECT_EQ(argv[3], "exists:" + std::to_string(stream.size()));
  EXPECT_FALSE(fs::exists(spool));

  const fs::path none = dir_ / "none.prn";
  hardcopy::ImagePrintRun(failing_copy, no_blit, none.string(), std::nullopt);
  EXPECT_FALSE(fs::exists(none));
  ASSERT_EQ(graphics_test::reported_errors().size(), 1u);
  EXPECT_EQ(graphics_test::reported_errors()[0].number, 5);
  EXPECT_EQ(graphics_test::reported_errors()[0].routine, "IGrPrintImage");
}

// The ESC/P2 dump writes its offsets in 16 bits, as the plot pages do: an offset too far for
// the resolution takes the next lower one, and with none left error 34 and nothing printed. A
// negative offset is written as 0, as PCL writes it.
TEST_F(RasterDump, EscP2OffsetsTakeALowerResolution) {
  using namespace std::string_literals;
  struct Case {
    int offsetX, offsetY, asked;
    int resolution;  // 0: refused
  };
  const std::vector<Case> cases = {
      {7000, 0, 1, 360}, {0, 7000, 1, 360}, {1000, 2000, 1, 720}, {30000, 0, 0, 0}, {0, 30000, 0, 0},
      {-100, -50, 1, 720}, {-1, 7000, 1, 360},
  };
  const auto field = [](const std::string& stream, const std::string& command) {
    const std::size_t at = stream.find(command);
    return at == std::string::npos ? -1 : u16(stream, at + command.size());
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.offsetX) + " " + std::to_string(k.offsetY));
    hs().raster_model = 36;
    hardcopy::ImagePrintSettingsState& ip = hardcopy::image_print();
    ip.options[3] = k.offsetX;
    ip.options[4] = k.offsetY;
    ip.options[13] = k.asked;
    graphics_test::reported_errors().clear();
    const fs::path out = dir_ / "escp2.prn";
    fs::remove(out);
    hardcopy::ImagePrintRun(half_black, no_blit, out.string(), std::nullopt);
    const std::string stream = fs::exists(out) ? stream_of(out) : std::string();
    if (k.resolution == 0) {
      ASSERT_FALSE(graphics_test::reported_errors().empty());
      EXPECT_EQ(graphics_test::reported_errors().back().number, 34);
      EXPECT_EQ(stream.find("\x1b."), std::string::npos);
      continue;
    }
    EXPECT_TRUE(graphics_test::reported_errors().empty());
    const std::size_t unit = stream.find("\x1b(U\x01\x00"s);
    ASSERT_NE(unit, std::string::npos);
    EXPECT_EQ(3600 / static_cast<unsigned char>(stream[unit + 5]), k.resolution);
    EXPECT_EQ(field(stream, "\x1b\\"), std::max(static_cast<long long>(k.offsetX) * k.resolution / 72, 0LL));
    EXPECT_EQ(field(stream, "\x1b(V\x02\x00"s), std::max(static_cast<long long>(k.offsetY) * k.resolution / 72, 0LL));
  }
}

}  // namespace

namespace {

// A black solid rectangle on the default laser printer prints every dot inside it and none
// around it.
TEST_F(RasterPrinter, BlackFillPrintsSolidOnTheMonoLaser) {
  select(0, 72, 36);
  EXPECT_EQ(hs().raster_planes, 1);
  const fs::path out = dir_ / "fill.prn";
  hardcopy::IGrHardcopy(out.string());
  ASSERT_EQ(gs().hardcopyOutput, 1);
  const hardcopy::RasterCanvas& c = hardcopy::raster_canvas();
  // The box is centred, so it prints in the same place when the page is turned.
  const bool turned = opt()[5] != 0;
  const int columns = turned ? c.height : c.width, rows = turned ? c.width : c.height;
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 0));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.25f, 0.25f, 0.75f, 0.75f);
  graphics::IGrFillStyle(0);
  hardcopy::IGrHardcopy("S");
  const std::vector<Page> pages = decode_pcl(stream_of(out), columns, 1);
  ASSERT_EQ(pages.size(), 1u);
  const Grid& dots = pages[0].planes.at(4);
  const auto dot = [&](int x, int y) {
    const auto j = static_cast<std::size_t>(y), i = static_cast<std::size_t>(x);
    return j < dots.size() && i < dots[j].size() && dots[j][i] != 0;
  };
  int inside = 0, outside = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      if (x > columns * 3 / 10 && x < columns * 7 / 10 && y > rows * 3 / 10 && y < rows * 7 / 10) inside += dot(x, y) ? 0 : 1;
      else if (x < columns / 5 || x > columns * 4 / 5 || y < rows / 5 || y > rows * 4 / 5) outside += dot(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(inside, 0) << "blank dots inside";
  EXPECT_EQ(outside, 0) << "dots outside";
}

}  // namespace
