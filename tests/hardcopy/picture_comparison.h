#pragma once
// Comparing a hardcopy device's rendering of the text-free test picture with the screen driver's
// drawing of it into a memory bitmap of the same size, and reading rendered files back through
// one python3-PIL process.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "graphics/primitives.h"
#include "hardcopy_test_picture.h"

namespace hardcopy_test {

using Pixels = std::vector<int>;

struct Image {
  int width = 0, height = 0;
  std::string mode;
  Pixels rgb;          // rows from the top, red + 256 green + 65536 blue
  std::vector<int> a;  // alpha where the file has it
};

// Every file read by one python3-PIL process: size, mode and the pixels of each.
inline std::map<std::string, Image> pil_read(const std::vector<std::filesystem::path>& files) {
  std::string command = std::string(FUNDARA_SYSTEM_PYTHON) +
                        " -c \"import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n"
                        "  im = Image.open(f); im.load(); print(f, im.mode, im.size[0], im.size[1])\n"
                        "  print(' '.join(str(r + 256 * g + 65536 * b) for r, g, b in im.convert('RGB').getdata()))\n"
                        "  print(' '.join(str(a) for r, g, b, a in im.convert('RGBA').getdata()))\"";
  for (const std::filesystem::path& f : files) command += " '" + f.string() + "'";
  std::istringstream in(test_support::command_output(command + " 2>&1"));
  std::map<std::string, Image> out;
  std::string name, pixels, alpha;
  while (in >> name) {
    Image im;
    in >> im.mode >> im.width >> im.height;
    std::getline(in, pixels);
    std::getline(in, pixels);
    std::getline(in, alpha);
    std::istringstream p(pixels), q(alpha);
    for (int v; p >> v;) im.rgb.push_back(v);
    for (int v; q >> v;) im.a.push_back(v);
    out[name] = im;
  }
  return out;
}

// The text-free first page drawn by the program's own screen driver into a white memory bitmap
// of w x h pixels. The bitmap stays the selected target (the caller destroys it) so that a
// document started afterwards draws over the same area.
inline Pixels screen_picture(int w, int h, int& bitmap) {
  graphics::driver_seams().screen = nullptr;
  bitmap = 0;
  graphics::WBitmapCreate(bitmap, w, h, 0xFFFFFF);
  if (bitmap == 0) return {};
  graphics::IGrSelect(2, bitmap);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  draw_first_page(true);
  Pixels screen(static_cast<std::size_t>(w * h), 0);
  int status = -1;
  graphics::BitmapGetPixels(bitmap - 1, screen, 0, 0, w - 1, h - 1, status);
  return status == 0 ? screen : Pixels{};
}

// Checks a rendering against the screen's drawing: after a dilation of radius pixels (a pixel
// matches when its colour is within max_step per component of one of the other picture's
// neighbours at most radius pixels away in each direction, both ways) fewer than share of the
// pixels differ, and at least a twentieth of the
// rendering is drawn. A failure leaves both pictures and their differences as PPM files named
// after the label in the temporary folder.
inline void expect_like_screen(const Pixels& paper, const Pixels& screen, int w, int h, const std::string& label,
                               double share, int max_step = 0, int radius = 1) {
  ASSERT_EQ(paper.size(), static_cast<std::size_t>(w * h)) << label;
  ASSERT_EQ(screen.size(), static_cast<std::size_t>(w * h)) << label;
  const auto at = [&](const Pixels& v, int x, int y) { return v[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF; };
  const auto same = [&](int a, int b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > max_step) return false;
    }
    return true;
  };
  const auto near_in = [&](const Pixels& v, int x, int y, int colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const int u = x + dx, t = y + dy;
        if (u >= 0 && t >= 0 && u < w && t < h && same(at(v, u, t), colour)) return true;
      }
    }
    return false;
  };
  int differing = 0, drawn = 0;
  Pixels diff(static_cast<std::size_t>(w * h), 0xFFFFFF);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int a = at(paper, x, y), b = at(screen, x, y);
      drawn += a != 0xFFFFFF ? 1 : 0;
      if (!near_in(screen, x, y, a) || !near_in(paper, x, y, b)) {
        ++differing;
        diff[static_cast<std::size_t>(y * w + x)] = 0;
      }
    }
  }
  const int limit = static_cast<int>(share * w * h);
  EXPECT_GT(drawn, w * h / 20) << label;
  EXPECT_LT(differing, limit) << label;
  if (differing >= limit) {
    const auto ppm = [&](const std::string& name, const Pixels& v) {
      std::ofstream f(std::filesystem::temp_directory_path() / (label + "-" + name + ".ppm"), std::ios::binary);
      f << "P6\n" << w << " " << h << "\n255\n";
      for (const int c : v) f << static_cast<char>(c & 0xFF) << static_cast<char>((c >> 8) & 0xFF) << static_cast<char>((c >> 16) & 0xFF);
    };
    ppm("paper", paper);
    ppm("screen", screen);
    ppm("diff", diff);
  }
}

}  // namespace hardcopy_test
