#pragma once
// Pictures compared with golden PNG files in tests/fixtures/golden: a pixel differs when one
// of its channels is off by more than the tolerance, and the picture fails when more than
// the allowed share of its pixels differ. A failure writes the actual picture and a
// difference image (differing pixels red on a faded copy) into golden-out/ of the build
// tree. Goldens are made only on purpose: with FUNDARA_REGENERATE_GOLDEN=1 the test writes
// the golden instead of comparing (look at it before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/testing.h"

namespace graphics_test {

// A white memory bitmap made the drawing target with RGB colour numbers and the real
// screen's true-colour drawing, user units 0..units_x across and 0..units_y up, colour black.
inline int golden_target(int width, int height, float units_x, float units_y) {
  int handle = 0;
  graphics::WBitmapCreate(handle, width, height, 0xffffff);
  EXPECT_NE(handle, 0);
  graphics::IGrSelect(2, handle);
  graphics::IGrColourNumbering(24);
  graphics::state().screenTrueColour = 1;
  graphics::IGrUnits(0.0f, 0.0f, units_x, units_y);
  graphics::IGrColourN(0);
  return handle;
}

inline std::vector<int> golden_pixels(int handle, int width, int height) {
  std::vector<int> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  int status = -1;
  graphics::BitmapGetPixels(handle - 1, out, 0, 0, width - 1, height - 1, status);
  EXPECT_EQ(status, 0);
  return out;
}

struct GoldenTolerance {
  int channel = 40;          // per-channel difference still counted as equal
  double share = 0.01;       // share of pixels allowed to differ
};

inline ::testing::AssertionResult matches_golden(const std::string& name, int width, int height,
                                                  const std::vector<int>& pixels,
                                                  GoldenTolerance tolerance = {}) {
  const std::string golden = std::string(FUNDARA_FIXTURES_DIR) + "/golden/" + name + ".png";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    if (!platform::testing::write_png(golden, width, height, pixels)) {
      return ::testing::AssertionFailure() << "cannot write " << golden;
    }
    return ::testing::AssertionSuccess() << "regenerated " << golden;
  }
  int gw = 0, gh = 0;
  std::vector<int> expected;
  if (!platform::testing::read_png(golden, gw, gh, expected)) {
    return ::testing::AssertionFailure() << "no golden image " << golden;
  }
  const std::string out_dir = "golden-out";
  std::filesystem::create_directories(out_dir);
  if (gw != width || gh != height) {
    platform::testing::write_png(out_dir + "/" + name + ".png", width, height, pixels);
    return ::testing::AssertionFailure()
           << name << ": " << width << "x" << height << " against the golden's " << gw << "x" << gh;
  }
  std::vector<int> diff(pixels.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int a = pixels[i], b = expected[i];
    bool same = true;
    for (int shift = 0; shift <= 16; shift += 8) {
      if (std::abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff)) > tolerance.channel) same = false;
    }
    if (!same) ++differing;
    const int grey = 192 + (((a & 0xff) + ((a >> 8) & 0xff) + ((a >> 16) & 0xff)) / 3) / 4;
    diff[i] = same ? grey + 256 * grey + 65536 * grey : 0x0000ff;
  }
  const double share = pixels.empty() ? 0.0 : static_cast<double>(differing) / pixels.size();
  if (share > tolerance.share) {
    platform::testing::write_png(out_dir + "/" + name + ".png", width, height, pixels);
    platform::testing::write_png(out_dir + "/" + name + "-diff.png", width, height, diff);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ (" << share * 100.0
           << " %); actual and difference in " << std::filesystem::absolute(out_dir).string();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace graphics_test
