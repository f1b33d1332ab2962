// Memory bitmaps: the table and its public routines, pixels, transfers, transformations,
// resource pictures and the bitmap as drawing target.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/bitmap_transfer.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "platform/canvas.h"
#include "platform/canvas_bitmap.h"
#include "toolkit/startup.h"

namespace {

using graphics_test::Device;
using graphics::bitmap_canvas;

constexpr int kWhite = 16777215;
constexpr int kRed = 255;
constexpr int kGreen = 65280;
constexpr int kBlue = 16711680;

class Bitmaps : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    // The graphics layer on its own: the hardcopy layer's PNG loader, which start-up installs,
    // stands aside; the tests put in their own.
    graphics::bitmap_seams().PngBitmapLoad = nullptr;
  }
  void TearDown() override {
    graphics::bitmap_seams() = graphics::BitmapSeams{};
    graphics::bitmap_transfer_settings() = graphics::BitmapTransferSettings{};
    for (const int n : resources_) {
      platform::unregister_resource(platform::ResourceType::bitmap, n);
      platform::unregister_resource(platform::ResourceType::png_bitmap, n);
    }
    Graphics::TearDown();
  }

  // A new bitmap; fails the test when none is made.
  static int make(int width, int height, int colour = kWhite) {
    int handle = 0;
    graphics::WBitmapCreate(handle, width, height, colour);
    EXPECT_NE(handle, 0) << width << " x " << height;
    return handle;
  }

  // Every pixel of a bitmap, rows from the top.
  static std::vector<int> pixels(int handle) {
    const platform::Point size = platform::canvas_size(bitmap_canvas(handle - 1));
    std::vector<int> out(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    int status = -1;
    graphics::BitmapGetPixels(handle - 1, out, 0, 0, size.x - 1, size.y - 1, status);
    EXPECT_EQ(status, 0);
    return out;
  }
  static int pixel(int handle, int x, int y) {
    int value = -1;
    int status = -1;
    graphics::BitmapGetPixels(handle - 1, std::span<int>(&value, 1), x, y, x, y, status);
    EXPECT_EQ(status, 0);
    return value;
  }
  static long count(int handle, int colour) {
    const std::vector<int> all = pixels(handle);
    return std::count(all.begin(), all.end(), colour);
  }
  static platform::Point size_of(int handle) {
    return platform::canvas_size(bitmap_canvas(handle - 1));
  }

  // A bitmap whose every pixel has its own colour: x + 16 y + 1 in red and green.
  static int numbered(int width, int height) {
    const int handle = make(width, height);
    std::vector<int> values;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) values.push_back(x + 16 * y + 1 + 256 * (3 * x + y));
    }
    int status = -1;
    graphics::BitmapPutPixels(handle - 1, values, 0, 0, width - 1, height - 1, status);
    EXPECT_EQ(status, 0);
    return handle;
  }

  void resource(platform::ResourceType type, int number, std::vector<std::uint8_t> bytes) {
    platform::register_resource(type, number, std::move(bytes));
    resources_.push_back(number);
  }

  std::vector<int> resources_;
};

// The bytes of a 24-bit bitmap file: rows bottom-up, blue-green-red, padded to 4 bytes.
std::vector<std::uint8_t> bitmap_file(int width, int height, const std::vector<int>& colours) {
  const int stride = (3 * width + 3) / 4 * 4;
  const int image = stride * height;
  std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(image), 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(image));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = colours[static_cast<std::size_t>(y * width + x)];
      const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * stride + 3 * x);
      b[at] = static_cast<std::uint8_t>(c >> 16);
      b[at + 1] = static_cast<std::uint8_t>(c >> 8);
      b[at + 2] = static_cast<std::uint8_t>(c);
    }
  }
  return b;
}

// ---- the table and its public routines ------------------------------------------------------

TEST_F(Bitmaps, StartUpLeavesAnEmptyTableWithOneHandleEntry) {
  EXPECT_EQ(graphics::bitmap_table().bitmapCount, 0);
  EXPECT_EQ(graphics::bitmap_handle_count(), 1);
  EXPECT_EQ(graphics::metafile_table().metafileCount, 0);
}

TEST_F(Bitmaps, FiftyBitmapsLiveAtOnceAndTheFirstFreeNumberIsReused) {
  EXPECT_EQ(make(4, 3), 1);
  EXPECT_EQ(graphics::bitmap_table().bitmapCount, 50);
  EXPECT_EQ(graphics::bitmap_handle_count(), 51);
  for (int n = 2; n <= 50; ++n) ASSERT_EQ(make(2, 2), n);
  EXPECT_TRUE(errors().empty());

  int handle = 99;
  graphics::WBitmapCreate(handle, 2, 2);
  EXPECT_EQ(handle, 0);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1123);
  EXPECT_EQ(errors()[0].routine, "WBitmapCreate");

  graphics::WBitmapDestroy(2);
  graphics::WBitmapDestroy(7);
  EXPECT_FALSE(platform::canvas_live(bitmap_canvas(1)));
  EXPECT_EQ(make(5, 6), 2);
  EXPECT_EQ(make(5, 6), 7);
  EXPECT_EQ(graphics::bitmap_table().entries[1].width, 5);
  EXPECT_EQ(graphics::bitmap_table().entries[1].height, 6);
}

TEST_F(Bitmaps, BadSizesAreRefusedWithoutTouchingTheTable) {
  const struct {
    int width, height, error;
  } cases[] = {
      {0, 10, 1134},       {10, 0, 1134},         {-5, 10, 1134},
      {INT_MIN, 1, 1134},  {100000, 100000, 1020}, {INT_MAX, INT_MAX, 1020},
      {INT_MAX, 1, 1020},
  };
  for (const auto& c : cases) {
    graphics_test::reported_errors().clear();
    int handle = 5;
    graphics::WBitmapCreate(handle, c.width, c.height);
    EXPECT_EQ(handle, 0) << c.width << " x " << c.height;
    ASSERT_EQ(errors().size(), 1u) << c.width << " x " << c.height;
    EXPECT_EQ(errors()[0].number, c.error) << c.width << " x " << c.height;
    EXPECT_EQ(errors()[0].routine, "WBitmapCreate");
  }
  // Refused sizes never made the table; failed creations leave their entry free.
  EXPECT_EQ(make(3, 3), 1);
  EXPECT_EQ(graphics::bitmap_table().entries[1].width, 0);
}

TEST_F(Bitmaps, DestroyChecksTheNumberAndIgnoresAFreeEntry) {
  const int n = make(8, 8);
  graphics::WBitmapDestroy(n);
  graphics::WBitmapDestroy(n);  // free now: nothing
  graphics::WBitmapDestroy(30);  // free, inside the table
  EXPECT_TRUE(errors().empty());
  for (const int bad : {0, 51, -1, INT_MAX}) {
    graphics_test::reported_errors().clear();
    graphics::WBitmapDestroy(bad);
    ASSERT_EQ(errors().size(), 1u) << bad;
    EXPECT_EQ(errors()[0].number, 1021) << bad;
    EXPECT_EQ(errors()[0].routine, "WBitmapDestroy") << bad;
  }
}

TEST_F(Bitmaps, BeforeTheFirstCreationEveryNumberIsInvalid) {
  graphics::WBitmapDestroy(1);
  graphics::WBitmapPut(1);
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_EQ(errors()[0].number, 1021);
  EXPECT_EQ(errors()[1].number, 1021);
  EXPECT_EQ(errors()[1].routine, "WBitmapPut");
}

TEST_F(Bitmaps, ShutdownDeletesEveryBitmap) {
  make(10, 10);
  make(10, 10);
  const platform::Canvas first = bitmap_canvas(0);
  const platform::Canvas second = bitmap_canvas(1);
  toolkit::WindowShutdown();
  EXPECT_FALSE(platform::canvas_live(first));
  EXPECT_FALSE(platform::canvas_live(second));
  EXPECT_EQ(graphics::bitmap_table().bitmapCount, 0);
  EXPECT_EQ(graphics::bitmap_handle_count(), 1);
  // A later creation starts a fresh table.
  toolkit::ToolkitStartUp();
  EXPECT_EQ(make(2, 2), 1);
}

TEST_F(Bitmaps, RenewingTheTableDeletesWhatItHolds) {
  make(6, 6);
  const platform::Canvas canvas = bitmap_canvas(0);
  graphics::BitmapTableRenew(50);
  EXPECT_FALSE(platform::canvas_live(canvas));
  EXPECT_EQ(graphics::bitmap_table().entries[0].width, 0);
  EXPECT_EQ(graphics::bitmap_handle_count(), 51);
}

// ---- pixels ---------------------------------------------------------------------------------

TEST_F(Bitmaps, ANewBitmapIsFilledWithItsColour) {
  const int n = make(1800, 900, kWhite);
  EXPECT_EQ(pixel(n, 0, 0), kWhite);
  EXPECT_EQ(pixel(n, 1799, 899), kWhite);
  EXPECT_EQ(pixel(n, 900, 450), kWhite);
  EXPECT_EQ(graphics::bitmap_table().entries[0].colour, kWhite);

  // No colour given: palette colour 0.
  gs().DefaultPalette[0] = kBlue + 0x40;
  int handle = 0;
  graphics::WBitmapCreate(handle, 3, 2);
  EXPECT_EQ(pixel(handle, 2, 1), kBlue + 0x40);
  EXPECT_EQ(graphics::bitmap_table().entries[1].colour, kBlue + 0x40);
}

TEST_F(Bitmaps, FillRectIncludesBothCorners) {
  const int n = make(20, 20, kWhite);
  graphics::BitmapFillRect(n - 1, 10, 10, 10, 10, kRed);
  const std::vector<int> all = pixels(n);
  EXPECT_EQ(std::count(all.begin(), all.end(), kRed), 1);
  EXPECT_EQ(pixel(n, 10, 10), kRed);
  // Corners in either order; a rectangle reaching outside fills only what is inside.
  graphics::BitmapFillRect(n - 1, 3, 2, 1, 0, kGreen);
  EXPECT_EQ(count(n, kGreen), 9);
  graphics::BitmapFillRect(n - 1, 18, 18, INT_MAX, INT_MAX, kBlue);
  graphics::BitmapFillRect(n - 1, INT_MIN, INT_MIN, -1, -1, kBlue);
  EXPECT_EQ(count(n, kBlue), 4);
}

TEST_F(Bitmaps, PixelsComeBackAsTheyWerePut) {
  const int n = make(7, 5, 0);
  for (const auto& r : {std::array<int, 4>{0, 0, 2, 1}, {1, 1, 4, 2}, {0, 0, 6, 4}, {6, 4, 6, 4}}) {
    const int w = r[2] - r[0] + 1;
    const int h = r[3] - r[1] + 1;
    std::vector<int> in(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < in.size(); ++i) {
      in[i] = static_cast<int>((i * 2654435761u) & 0xffffff);
    }
    int status = -1;
    graphics::BitmapPutPixels(n - 1, in, r[0], r[1], r[2], r[3], status);
    ASSERT_EQ(status, 0);
    std::vector<int> out(in.size(), -1);
    graphics::BitmapGetPixels(n - 1, out, r[0], r[1], r[2], r[3], status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, in) << r[0] << "," << r[1] << " - " << r[2] << "," << r[3];
  }
  // Rows from the top, x fastest.
  const std::vector<int> row_major = {1, 2, 3, 4, 5, 6};
  int status = -1;
  graphics::BitmapPutPixels(n - 1, row_major, 0, 0, 2, 1, status);
  EXPECT_EQ(pixel(n, 2, 0), 3);
  EXPECT_EQ(pixel(n, 0, 1), 4);
}

TEST_F(Bitmaps, PixelRectanglesAreClippedToTheBitmap) {
  const int n = make(4, 3, kWhite);
  // A 3 x 3 block whose top-left corner lies outside: only the 2 x 2 inside is written.
  const std::vector<int> block(9, kRed);
  int status = -1;
  graphics::BitmapPutPixels(n - 1, block, -1, -1, 1, 1, status);
  EXPECT_EQ(status, 0);
  const std::vector<int> all = pixels(n);
  EXPECT_EQ(std::count(all.begin(), all.end(), kRed), 4);
  EXPECT_EQ(pixel(n, 1, 1), kRed);
  EXPECT_EQ(pixel(n, 2, 1), kWhite);
  // Reading past the edge gives 0 where no pixel is.
  std::vector<int> out(4, -1);
  graphics::BitmapGetPixels(n - 1, out, 3, 2, 4, 3, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, (std::vector<int>{kWhite, 0, 0, 0}));
  // Wholly outside: nothing written, nothing wrong.
  graphics::BitmapPutPixels(n - 1, block, 100, 100, 102, 102, status);
  EXPECT_EQ(status, 0);
}

TEST_F(Bitmaps, PixelArraysThatCannotHoldTheRectangleFail) {
  const int n = make(4, 4, kWhite);
  const struct {
    const char* what;
    int x1, y1, x2, y2;
    std::size_t size;
  } cases[] = {
      {"array one short", 0, 0, 3, 3, 15},
      {"x2 left of x1", 3, 0, 2, 3, 16},
      {"y2 above y1", 0, 3, 3, 2, 16},
      {"the whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 16},
      {"int range in x", INT_MIN, 0, INT_MAX, 0, 16},
  };
  for (const auto& c : cases) {
    std::vector<int> values(c.size, kRed);
    int status = 0;
    graphics::BitmapPutPixels(n - 1, values, c.x1, c.y1, c.x2, c.y2, status);
    EXPECT_EQ(status, 1066) << c.what;
    status = 0;
    graphics::BitmapGetPixels(n - 1, values, c.x1, c.y1, c.x2, c.y2, status);
    EXPECT_EQ(status, 1066) << c.what;
  }
  const std::vector<int> all = pixels(n);
  EXPECT_EQ(std::count(all.begin(), all.end(), kWhite), 16);
}

// ---- transformations ------------------------------------------------------------------------

TEST_F(Bitmaps, RotationTurnsCounterClockwise) {
  for (const int angle : {90, 180, 270}) {
    const int n = numbered(3, 2);
    const std::vector<int> before = pixels(n);
    auto src = [&](int x, int y) { return before[static_cast<std::size_t>(y * 3 + x)]; };
    int viewer = -1;
    int status = -1;
    graphics::BitmapRotate(n - 1, 3, 2, angle, viewer, status);
    ASSERT_EQ(status, 0) << angle;
    EXPECT_EQ(viewer, 0);
    const platform::Point size = size_of(n);
    EXPECT_EQ(size.x, angle == 180 ? 3 : 2) << angle;
    EXPECT_EQ(size.y, angle == 180 ? 2 : 3) << angle;
    // Source pixel (i, j) lands on (j, w-1-i), (w-1-i, h-1-j) or (h-1-j, i).
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 3; ++i) {
        const int x = angle == 90 ? j : angle == 180 ? 2 - i : 1 - j;
        const int y = angle == 90 ? 2 - i : angle == 180 ? 1 - j : i;
        EXPECT_EQ(pixel(n, x, y), src(i, j)) << angle << ": " << i << "," << j;
      }
    }
    graphics::WBitmapDestroy(n);
  }
  // The named case: by 90 degrees the top-right source pixel becomes (0, 0).
  const int n = numbered(3, 2);
  const int top_right = pixel(n, 2, 0);
  int viewer = 0, status = -1;
  graphics::BitmapRotate(n - 1, 3, 2, 90, viewer, status);
  EXPECT_EQ(pixel(n, 0, 0), top_right);
}

TEST_F(Bitmaps, FourTurnsAndTwoMirrorsGiveBackTheBitmap) {
  const int n = numbered(5, 3);
  const std::vector<int> first = pixels(n);
  int viewer = 0, status = -1;
  for (int turn = 0; turn < 4; ++turn) {
    graphics::BitmapRotate(n - 1, 5, 3, 90, viewer, status);
    ASSERT_EQ(status, 0);
    if (turn < 3) {
      EXPECT_NE(pixels(n), first);
    }
  }
  EXPECT_EQ(pixels(n), first);
  graphics::BitmapRotate(n - 1, 5, 3, 180, viewer, status);
  graphics::BitmapRotate(n - 1, 5, 3, 180, viewer, status);
  EXPECT_EQ(pixels(n), first);

  for (const int vertical : {0, 1}) {
    graphics::BitmapMirror(n - 1, 5, 3, vertical, viewer, status);
    ASSERT_EQ(status, 0);
    const std::vector<int> mirrored = pixels(n);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int fx = vertical != 0 ? x : 4 - x;
        const int fy = vertical != 0 ? 2 - y : y;
        EXPECT_EQ(mirrored[static_cast<std::size_t>(y * 5 + x)],
                  first[static_cast<std::size_t>(fy * 5 + fx)]);
      }
    }
    graphics::BitmapMirror(n - 1, 5, 3, vertical, viewer, status);
    EXPECT_EQ(pixels(n), first) << "vertical " << vertical;
  }
}

TEST_F(Bitmaps, ResizeStretchesIntoANewSizeOrLeavesItBlack) {
  const int n = make(2, 2, kWhite);
  graphics::BitmapFillRect(n - 1, 0, 0, 0, 0, kRed);
  graphics::BitmapStretchMode(3);
  int viewer = -1, status = -1;
  graphics::BitmapResize(n - 1, 2, 2, 6, 4, 0, viewer, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(size_of(n).x, 6);
  EXPECT_EQ(size_of(n).y, 4);
  const std::vector<int> stretched = pixels(n);
  EXPECT_EQ(std::count(stretched.begin(), stretched.end(), kRed), 6);  // 3 x 2 per source pixel
  EXPECT_EQ(pixel(n, 2, 1), kRed);
  EXPECT_EQ(pixel(n, 3, 2), kWhite);

  graphics::BitmapResize(n - 1, 6, 4, 9, 5, 2, viewer, status);
  ASSERT_EQ(status, 0);
  const std::vector<int> black = pixels(n);
  EXPECT_EQ(black.size(), 45u);
  EXPECT_EQ(std::count(black.begin(), black.end(), 0), 45);

  // A size that cannot be made leaves the bitmap as it was.
  const platform::Canvas before = bitmap_canvas(n - 1);
  for (const auto& size : {std::array<int, 2>{0, 5}, {5, -1}, {100000, 100000}}) {
    graphics::BitmapResize(n - 1, 9, 5, size[0], size[1], 0, viewer, status);
    EXPECT_EQ(status, 1020) << size[0] << " x " << size[1];
    EXPECT_EQ(bitmap_canvas(n - 1), before);
    EXPECT_EQ(size_of(n).x, 9);
  }
}

// ---- the bitmap as drawing target, and transfers into the target ----------------------------

TEST_F(Bitmaps, SelectingABitmapMakesItTheTarget) {
  const int n = make(120, 80);
  rec().clear();
  graphics::IGrSelect(2, n);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(rec().ops(Device::screen).back(), 1);
  const auto& init = rec().last(Device::screen, 1);
  EXPECT_EQ(init.targetKind, 2);
  EXPECT_EQ(init.targetNumber, n);
  EXPECT_EQ(init.targetWidth, 120);
  EXPECT_EQ(init.targetHeight, 80);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 120);
  EXPECT_EQ(graphics::IGrDrawableInfo(5), 80);
  EXPECT_EQ(graphics::device_target().marker, 2);
  EXPECT_EQ(graphics::device_target().canvas, bitmap_canvas(n - 1));
  EXPECT_TRUE(platform::canvas_painting(bitmap_canvas(n - 1)));
  EXPECT_EQ(gs().pixelViewX2, 119);
  EXPECT_EQ(gs().pixelViewY2, 79);

  // Back to the window: the bitmap's painter ends.
  graphics::IGrSelect(1);
  EXPECT_FALSE(platform::canvas_painting(bitmap_canvas(n - 1)));
  EXPECT_EQ(graphics::device_target().marker, 1);
}

TEST_F(Bitmaps, SelectingAFreeOrDestroyedBitmapFails) {
  const int n = make(10, 10);
  graphics::WBitmapDestroy(n);
  for (const int number : {n, 2, 50}) {
    graphics_test::reported_errors().clear();
    rec().clear();
    graphics::IGrSelect(2, number);
    ASSERT_EQ(errors().size(), 1u) << number;
    EXPECT_EQ(errors()[0].number, 1019);
    EXPECT_EQ(errors()[0].routine, "IGrSelect");
    EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
    EXPECT_EQ(rec().count(Device::screen, 1), 0);
  }
}

TEST_F(Bitmaps, BlitCopiesPlainlyOrStretched) {
  // A 100 x 50 bitmap with a red 10 x 10 block at its top-left corner and a blue pixel at
  // (60, 20).
  const int source = make(100, 50, kWhite);
  graphics::BitmapFillRect(source - 1, 0, 0, 9, 9, kRed);
  graphics::BitmapFillRect(source - 1, 60, 20, 60, 20, kBlue);
  const int target = make(300, 200, kGreen);
  graphics::IGrSelect(2, target);
  graphics::BitmapStretchMode(3);

  int status = -1;
  graphics::BitmapBlit(source - 1, 100, 50, 1, 0, 0, 200, 100, status);
  ASSERT_EQ(status, 0);
  // Doubled: the block covers 20 x 20, the blue pixel 2 x 2 at (120, 40).
  EXPECT_EQ(pixel(target, 19, 19), kRed);
  EXPECT_EQ(pixel(target, 20, 19), kWhite);
  for (const auto& p : {std::array<int, 2>{120, 40}, {121, 41}}) {
    EXPECT_EQ(pixel(target, p[0], p[1]), kBlue);
  }
  EXPECT_EQ(pixel(target, 122, 40), kWhite);
  EXPECT_EQ(pixel(target, 199, 99), kWhite);
  EXPECT_EQ(pixel(target, 200, 100), kGreen);

  // Plain: 40 x 40 from the corner, at (250, 150); the part past the target's edge is cut.
  graphics::BitmapBlit(source - 1, 100, 50, 0, 250, 150, 40, 40, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(pixel(target, 259, 159), kRed);
  EXPECT_EQ(pixel(target, 260, 160), kWhite);
  EXPECT_EQ(pixel(target, 289, 189), kWhite);
  EXPECT_EQ(pixel(target, 290, 189), kGreen);
  EXPECT_EQ(pixel(target, 299, 199), kGreen);
  // Only the top-left 40 x 40 came over: the blue pixel at (60, 20) did not.
  const std::vector<int> all = pixels(target);
  EXPECT_EQ(std::count(all.begin(), all.end(), kBlue), 4);

  // Nothing to copy onto: the bitmap that was the target is gone.
  graphics::WBitmapDestroy(target);
  graphics::BitmapBlit(source - 1, 100, 50, 0, 0, 0, 10, 10, status);
  EXPECT_EQ(status, 1066);
}

TEST_F(Bitmaps, TransfersUseTheRasterOperation) {
  const int source = make(4, 4, kRed + kGreen);
  const int target = make(4, 4, kGreen + kBlue);
  graphics::IGrSelect(2, target);
  const struct {
    int op, expect;
  } cases[] = {{0, kRed + kGreen}, {1, kRed + kGreen + kBlue}, {2, kGreen}, {3, kRed + kBlue}};
  for (const auto& c : cases) {
    graphics::BitmapFillRect(target - 1, 0, 0, 3, 3, kGreen + kBlue);
    graphics::BitmapTransferOp(c.op);
    int status = -1;
    graphics::BitmapPutArea(source - 1, 0, 0, 0, 0, 4, 4, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(pixel(target, 2, 2), c.expect) << "raster operation " << c.op;
  }
  // XOR twice gives back the target.
  graphics::BitmapTransferOp(3);
  graphics::BitmapFillRect(target - 1, 0, 0, 3, 3, kGreen + kBlue);
  int status = -1;
  graphics::BitmapPutArea(source - 1, 0, 0, 0, 0, 4, 4, status);
  graphics::BitmapPutArea(source - 1, 0, 0, 0, 0, 4, 4, status);
  EXPECT_EQ(pixel(target, 3, 3), kGreen + kBlue);
}

TEST_F(Bitmaps, AreaCopiesBetweenTargetAndBitmapAreClipped) {
  const int target = numbered(8, 6);
  const int keep = make(5, 5, kWhite);
  graphics::IGrSelect(2, target);
  int status = -1;
  // From (6, 4) of the target, 4 x 4: only 2 x 2 exists there; it lands at (1, 1).
  graphics::BitmapGetAreaTo(keep - 1, 6, 4, 1, 1, 4, 4, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(pixel(keep, 1, 1), pixel(target, 6, 4));
  EXPECT_EQ(pixel(keep, 2, 2), pixel(target, 7, 5));
  EXPECT_EQ(pixel(keep, 3, 3), kWhite);
  EXPECT_EQ(pixel(keep, 0, 0), kWhite);
  graphics::BitmapGetArea(keep - 1, -2, -2, 4, 4, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(pixel(keep, 2, 2), pixel(target, 0, 0));
  EXPECT_EQ(pixel(keep, 1, 1), pixel(target, 6, 4));  // the cut-off part kept its pixels
  EXPECT_EQ(pixel(keep, 0, 0), kWhite);
  // The target onto itself, overlapping.
  const std::vector<int> before = pixels(target);
  graphics::BitmapPutArea(target - 1, 0, 0, 1, 0, 7, 6, status);
  ASSERT_EQ(status, 0);
  const std::vector<int> after = pixels(target);
  for (int y = 0; y < 6; ++y) {
    for (int x = 1; x < 8; ++x) {
      EXPECT_EQ(after[static_cast<std::size_t>(y * 8 + x)],
                before[static_cast<std::size_t>(y * 8 + x - 1)]);
    }
  }
  for (const auto& bad : {std::array<int, 2>{0, 4}, {4, 0}, {-3, 4}}) {
    graphics::BitmapGetArea(keep - 1, 0, 0, bad[0], bad[1], status);
    EXPECT_EQ(status, 1066) << bad[0] << " x " << bad[1];
  }
}

TEST_F(Bitmaps, PutPlacesTheBitmapByMode) {
  const int picture = make(7, 13, kRed);
  const int target = make(40, 30, kWhite);
  graphics::IGrSelect(2, target);

  // Mode 1 with corners in any order: from (4, 8), 7 x 13, the size of the bitmap.
  graphics::WBitmapPut(picture, 1, std::nullopt, 10, 20, 4, 8);
  EXPECT_TRUE(errors().empty());
  std::vector<int> all = pixels(target);
  EXPECT_EQ(std::count(all.begin(), all.end(), kRed), 7 * 13);
  EXPECT_EQ(pixel(target, 4, 8), kRed);
  EXPECT_EQ(pixel(target, 10, 20), kRed);
  EXPECT_EQ(pixel(target, 11, 20), kWhite);
  // A corner missing: nothing at all.
  graphics::BitmapFillRect(target - 1, 0, 0, 39, 29, kWhite);
  graphics::WBitmapPut(picture, 1, std::nullopt, 10, 20, std::nullopt, 8);
  all = pixels(target);
  EXPECT_EQ(std::count(all.begin(), all.end(), kWhite), 40 * 30);
  // No mode: the whole target, stretched since the sizes differ.
  graphics::WBitmapPut(picture);
  all = pixels(target);
  EXPECT_EQ(std::count(all.begin(), all.end(), kRed), 40 * 30);
  // Mode 2: the graphics area, here the upper right quarter.
  graphics::BitmapFillRect(target - 1, 0, 0, 39, 29, kWhite);
  graphics::IGrArea(0.5f, 0.5f, 1.0f, 1.0f);
  graphics::WBitmapPut(picture, 2, 1);
  EXPECT_EQ(pixel(target, 20, 0), kRed);
  EXPECT_EQ(pixel(target, 39, 14), kRed);
  EXPECT_EQ(pixel(target, 19, 0), kWhite);
  EXPECT_EQ(pixel(target, 39, 15), kWhite);
  // Mode 2 on the whole area without a stretch flag: from the top-left corner.
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  const int same = make(40, 30, kBlue);
  graphics::WBitmapPut(same, 2);
  all = pixels(target);
  EXPECT_EQ(std::count(all.begin(), all.end(), kBlue), 40 * 30);
  EXPECT_TRUE(errors().empty());
}

TEST_F(Bitmaps, PutRefusesBadHandlesAndRecordingPictures) {
  const int picture = make(4, 4);
  graphics::WBitmapPut(0);
  graphics::WBitmapPut(51);
  graphics::WBitmapPut(2);  // free
  // Huge corners: nothing sensible to copy onto.
  graphics::WBitmapPut(picture, 1, 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // A memory-metafile target of the kind that takes no bitmaps.
  graphics::MetafileTableRenew(2);
  graphics::metafile_table().entries[1].kind = 2;
  gs().targetKind = 4;
  gs().targetNumber = 2;
  graphics::WBitmapPut(picture);
  const std::vector<int> expected = {1021, 1021, 1021, 1066, 1066};
  ASSERT_EQ(errors().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(errors()[i].number, expected[i]) << i;
    EXPECT_EQ(errors()[i].routine, "WBitmapPut");
  }
}

// ---- no painter outlives its image ---------------------------------------------------------

// The bitmap that is the drawing target goes (destroyed) or is replaced (turned, resized):
// its painter ends first, and drawing steps until the next selection paint nowhere, not even
// on a new bitmap that takes the same number.
TEST_F(Bitmaps, ABitmapTargetThatGoesTakesItsPainterWithIt) {
  graphics::driver_seams().screen = nullptr;  // the real screen driver
  auto line = [] {
    graphics::IGrPenMove(0.0f, 0.5f);
    graphics::IGrDrawTo(1.0f, 0.5f);
  };
  const struct {
    const char* what;
    void (*end)(int n);
  } cases[] = {
      {"destroyed", [](int n) { graphics::WBitmapDestroy(n); }},
      {"turned", [](int n) {
         int viewer = 0, status = -1;
         graphics::BitmapRotate(n - 1, 50, 40, 90, viewer, status);
         EXPECT_EQ(status, 0);
       }},
      {"resized", [](int n) {
         int viewer = 0, status = -1;
         graphics::BitmapResize(n - 1, 50, 40, 50, 40, 2, viewer, status);
         EXPECT_EQ(status, 0);
       }},
  };
  for (const auto& c : cases) {
    const int n = make(50, 40, kWhite);
    graphics::IGrSelect(2, n);
    line();
    ASSERT_EQ(count(n, 0), 50) << c.what << ": the line reached the bitmap";
    const platform::Canvas before = bitmap_canvas(n - 1);
    ASSERT_TRUE(platform::canvas_painting(before));

    c.end(n);
    EXPECT_FALSE(platform::canvas_painting(before)) << c.what;
    EXPECT_EQ(graphics::device_target().marker, 0) << c.what;
    EXPECT_EQ(graphics::device_target().canvas, platform::Canvas::none) << c.what;

    // A bitmap in the place of a destroyed one, then the steps that follow.
    if (graphics::bitmap_table().entries[static_cast<std::size_t>(n - 1)].width == 0) {
      ASSERT_EQ(make(50, 40, kWhite), n);
      graphics::BitmapFillRect(n - 1, 0, 0, 49, 39, kWhite);
    } else {
      graphics::BitmapFillRect(n - 1, 0, 0, 49, 49, kWhite);
    }
    const std::vector<int> untouched = pixels(n);
    line();
    graphics::IGrDot(0.5f, 0.5f);
    EXPECT_EQ(pixels(n), untouched) << c.what << ": a step after the target went was drawn";

    // Selected again, it is drawn on.
    graphics::IGrSelect(2, n);
    line();
    EXPECT_GT(count(n, 0), 0) << c.what;
    graphics::IGrSelect(1);
    graphics::WBitmapDestroy(n);
  }
  EXPECT_TRUE(errors().empty());
}

// ---- transfer settings ----------------------------------------------------------------------

TEST_F(Bitmaps, TransferSettingsTakeOnlyKnownCodes) {
  int value = -1;
  graphics::BitmapTransferMode(7, value);
  EXPECT_EQ(value, 4);
  graphics::BitmapTransferMode(8, value);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(graphics::bitmap_transfer_settings().stretchCheckPending);

  graphics::BitmapTransferOp(3);
  graphics::BitmapTransferOp(7);
  graphics::BitmapTransferOp(-1);
  graphics::BitmapTransferMode(8, value);
  EXPECT_EQ(value, 3);

  graphics::BitmapStretchMode(2);
  graphics::BitmapStretchMode(9);
  EXPECT_FALSE(graphics::bitmap_transfer_settings().stretchCheckPending);
  graphics::BitmapTransferMode(7, value);
  EXPECT_EQ(value, 2);
  graphics::BitmapStretchMode(0);
  graphics::BitmapTransferMode(7, value);
  EXPECT_EQ(value, 4);

  value = 123;
  graphics::BitmapTransferMode(9, value);
  EXPECT_EQ(value, 123);
}

TEST_F(Bitmaps, TheFirstCreationSettlesTheStretchCheck) {
  make(2, 2);
  EXPECT_FALSE(graphics::bitmap_transfer_settings().stretchCheckPending);
  EXPECT_EQ(graphics::bitmap_transfer_settings().stretchMode, 4);
}

// ---- resource pictures ----------------------------------------------------------------------

TEST_F(Bitmaps, ResourcePicturesLoadFromBitmapsOrThePngLoader) {
  // A 3 x 2 bitmap resource.
  const std::vector<int> colours = {kRed, kGreen, kBlue, kWhite, 0, kRed + kGreen};
  resource(platform::ResourceType::bitmap, 301, bitmap_file(3, 2, colours));
  int width = 0, height = 0;
  graphics::BitmapResourceSize(301, width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  const int n = make(3, 2, kWhite);
  int status = -1;
  graphics::BitmapLoadResource(n - 1, 3, 2, 301, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pixels(n), colours);

  // A PNG resource: its header gives the size; the loader of the hardcopy layer decodes it.
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,  0,  2,  0x80, 0, 0, 1, 0xe0, 8, 2};
  resource(platform::ResourceType::png_bitmap, 302, png);
  graphics::BitmapResourceSize(302, width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  graphics::BitmapLoadResource(n - 1, 3, 2, 302, status);
  EXPECT_EQ(status, 1066);  // no loader installed
  static int loaded_slot = -1, loaded_size = 0;
  graphics::bitmap_seams().PngBitmapLoad = [](int slot, int size, int& st,
                                              std::span<const unsigned char> data) {
    loaded_slot = slot;
    loaded_size = size;
    st = data.size() == static_cast<std::size_t>(size) && data[1] == 'P' ? 0 : 5;
  };
  graphics::BitmapLoadResource(n - 1, 3, 2, 302, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded_slot, n - 1);
  EXPECT_EQ(loaded_size, 26);

  // A bitmap resource comes first when both exist.
  resource(platform::ResourceType::png_bitmap, 301, png);
  loaded_slot = -1;
  graphics::BitmapLoadResource(n - 1, 3, 2, 301, status);
  EXPECT_EQ(loaded_slot, -1);
  EXPECT_EQ(status, 0);
}

TEST_F(Bitmaps, ResourceNumbersNamingNoPictureGiveNothing) {
  // PNG data too short for a header, a header with an impossible size, numbers of nothing.
  resource(platform::ResourceType::png_bitmap, 310,
           {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 2, 0x80, 0, 0, 1});
  resource(platform::ResourceType::png_bitmap, 311,
           {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0xff, 0xff, 0xff, 0xff,
            0, 0, 1, 0xe0});
  resource(platform::ResourceType::bitmap, 312, {'B', 'M', 0, 1, 2});  // unreadable
  const int n = make(4, 4, kWhite);
  for (const int number : {310, 311, 312, 399, 0, -5, 70000}) {
    int width = 9, height = 9;
    graphics::BitmapResourceSize(number, width, height);
    EXPECT_EQ(width, 0) << number;
    EXPECT_EQ(height, 0) << number;
    int status = 0;
    graphics::BitmapLoadResource(n - 1, 4, 4, number, status);
    EXPECT_EQ(status, 1066) << number;
  }
  const std::vector<int> all = pixels(n);
  EXPECT_EQ(std::count(all.begin(), all.end(), kWhite), 16);
}

// ---- the metafile table ---------------------------------------------------------------------

TEST_F(Bitmaps, MetafileInfoAnswersFromTheTable) {
  graphics::MetafileTableRenew(4);
  graphics::MetafileEntry& e = graphics::metafile_table().entries[2];
  e = graphics::MetafileEntry{300, 200, 600, 400, 6, 1, 4096, 100, {}};
  EXPECT_EQ(graphics::MetafileInfo(3, 1), 300);
  EXPECT_EQ(graphics::MetafileInfo(3, 2), 200);
  EXPECT_EQ(graphics::MetafileInfo(3, 3), 6);
  EXPECT_EQ(graphics::MetafileInfo(3, 4), 1);
  EXPECT_EQ(graphics::MetafileInfo(3, 5), 100);
  EXPECT_EQ(graphics::MetafileInfo(3, 6), 4096);
  EXPECT_EQ(graphics::MetafileInfo(3, 7), 3);
  EXPECT_EQ(graphics::MetafileInfo(1, 32), 5);  // the reset's metafile pen width
  EXPECT_EQ(graphics::MetafileInfo(1, 5), 0);   // not a recording
  EXPECT_EQ(graphics::MetafileInfo(3, 99), 0);
  for (const int n : {0, 5, -1}) EXPECT_EQ(graphics::MetafileInfo(n, 1), 0) << n;
  graphics::MetafileTableRenew(0);
  EXPECT_EQ(graphics::metafile_table().metafileCount, 0);
  EXPECT_EQ(graphics::MetafileInfo(3, 1), 0);
}

}  // namespace
