// The platform canvas: memory images, pixels and rows, transfers and transforms, and the
// painter's lifetime against its image (resized windows, destroyed canvases and windows).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/window_system.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;

constexpr int kWhite = 0xffffff;
constexpr int kBlack = 0;

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::ensure_test_application(); }
};

TEST_F(CanvasTest, MemoryImageFilledAndSized) {
  const Canvas c = platform::canvas_create(1800, 900, kWhite);
  ASSERT_TRUE(platform::canvas_live(c));
  EXPECT_EQ(platform::canvas_size(c).x, 1800);
  EXPECT_EQ(platform::canvas_size(c).y, 900);
  EXPECT_EQ(platform::canvas_pixel(c, 0, 0), kWhite);
  EXPECT_EQ(platform::canvas_pixel(c, 1799, 899), kWhite);
  EXPECT_EQ(platform::canvas_pixel(c, 1800, 0), -1);
  EXPECT_EQ(platform::canvas_pixel(c, 0, -1), -1);
  platform::canvas_destroy(c);
  EXPECT_FALSE(platform::canvas_live(c));
  EXPECT_EQ(platform::canvas_pixel(c, 0, 0), -1);
  // Sizes that cannot be had give no canvas, not an abort.
  EXPECT_EQ(platform::canvas_create(0, 10, kWhite), Canvas::none);
  EXPECT_EQ(platform::canvas_create(10, -1, kWhite), Canvas::none);
  EXPECT_EQ(platform::canvas_create(200000, 200000, kWhite), Canvas::none);
}

TEST_F(CanvasTest, RowsRoundTripAndAreClippedToTheImage) {
  const Canvas c = platform::canvas_create(4, 3, kBlack);
  const int row[6] = {0x010203, 0x0a0b0c, 0xff0000, 0x00ff00, 0x0000ff, 0x123456};
  platform::canvas_put_row(c, -1, 1, row, 6);  // the first and the last two fall off
  int back[6] = {0, 0, 0, 0, 0, 0};
  platform::canvas_get_row(c, -1, 1, back, 6);
  EXPECT_EQ(back[0], -1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(back[i], row[i]) << i;
  EXPECT_EQ(back[5], -1);
  platform::canvas_set_pixel(c, 3, 2, 0x445566);
  EXPECT_EQ(platform::canvas_pixel(c, 3, 2), 0x445566);
  platform::canvas_set_pixel(c, 9, 9, 0x445566);  // outside: nothing
  platform::canvas_destroy(c);
}

// A 3 x 2 image with a distinct colour per pixel: (x, y) holds x + 10 y + 1.
Canvas numbered() {
  const Canvas c = platform::canvas_create(3, 2, kBlack);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) platform::canvas_set_pixel(c, x, y, x + 10 * y + 1);
  }
  return c;
}

std::vector<int> pixels(Canvas c) {
  const Point size = platform::canvas_size(c);
  std::vector<int> out;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) out.push_back(platform::canvas_pixel(c, x, y));
  }
  return out;
}

TEST_F(CanvasTest, RotationsAndMirrors) {
  const Canvas c = numbered();
  const std::vector<int> first = pixels(c);
  ASSERT_TRUE(platform::canvas_rotate(c, 90));
  EXPECT_EQ(platform::canvas_size(c).x, 2);
  EXPECT_EQ(platform::canvas_size(c).y, 3);
  EXPECT_EQ(platform::canvas_pixel(c, 0, 0), 3);  // the source's top-right pixel
  EXPECT_EQ(pixels(c), (std::vector<int>{3, 13, 2, 12, 1, 11}));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(platform::canvas_rotate(c, 90));
  EXPECT_EQ(pixels(c), first);
  ASSERT_TRUE(platform::canvas_rotate(c, 180));
  EXPECT_EQ(pixels(c), (std::vector<int>{13, 12, 11, 3, 2, 1}));
  ASSERT_TRUE(platform::canvas_rotate(c, 270));
  ASSERT_TRUE(platform::canvas_rotate(c, 90));
  ASSERT_TRUE(platform::canvas_rotate(c, 180));
  EXPECT_EQ(pixels(c), first);
  EXPECT_FALSE(platform::canvas_rotate(c, 45));
  ASSERT_TRUE(platform::canvas_mirror(c, 1));
  EXPECT_EQ(pixels(c), (std::vector<int>{3, 2, 1, 13, 12, 11}));
  ASSERT_TRUE(platform::canvas_mirror(c, 1));
  ASSERT_TRUE(platform::canvas_mirror(c, 2));
  EXPECT_EQ(pixels(c), (std::vector<int>{11, 12, 13, 1, 2, 3}));
  ASSERT_TRUE(platform::canvas_mirror(c, 2));
  EXPECT_EQ(pixels(c), first);
  platform::canvas_destroy(c);
}

TEST_F(CanvasTest, BlitPlainAndStretched) {
  const Canvas src = platform::canvas_create(100, 50, kBlack);
  platform::canvas_fill_rect(src, Rect{50, 0, 50, 50}, 0x0000ff);
  const Canvas dst = platform::canvas_create(300, 200, kWhite);
  platform::canvas_blit(dst, Rect{0, 0, 200, 100}, src, Rect{0, 0, 100, 50}, false);
  EXPECT_EQ(platform::canvas_pixel(dst, 99, 99), kBlack);
  EXPECT_EQ(platform::canvas_pixel(dst, 100, 0), 0x0000ff);
  EXPECT_EQ(platform::canvas_pixel(dst, 199, 99), 0x0000ff);
  EXPECT_EQ(platform::canvas_pixel(dst, 200, 50), kWhite);
  EXPECT_EQ(platform::canvas_pixel(dst, 50, 100), kWhite);
  platform::canvas_blit(dst, Rect{250, 150, 40, 40}, src, Rect{0, 0, 40, 40}, false);
  EXPECT_EQ(platform::canvas_pixel(dst, 289, 189), kBlack);
  EXPECT_EQ(platform::canvas_pixel(dst, 290, 189), kWhite);
  // Combined with the destination's raster op: XOR twice gives the destination back.
  platform::canvas_set_raster_op(dst, 3);
  platform::canvas_blit(dst, Rect{0, 0, 100, 50}, src, Rect{0, 0, 100, 50}, false);
  EXPECT_EQ(platform::canvas_pixel(dst, 60, 10), 0x0000ff ^ kBlack);
  platform::canvas_blit(dst, Rect{0, 0, 100, 50}, src, Rect{0, 0, 100, 50}, false);
  EXPECT_EQ(platform::canvas_pixel(dst, 60, 10), kBlack);
  platform::canvas_destroy(src);
  platform::canvas_destroy(dst);
}

TEST_F(CanvasTest, PainterEndsWithItsMemoryImage) {
  const Canvas c = platform::canvas_create(50, 50, kWhite);
  platform::canvas_begin(c);
  platform::PenSpec pen;
  pen.width = 3;
  platform::canvas_set_pen(c, pen);
  platform::canvas_line(c, 0, 10, 40, 10);  // opens the painter
  EXPECT_TRUE(platform::canvas_painting(c));
  EXPECT_EQ(platform::canvas_pixel(c, 20, 10), kBlack);
  platform::canvas_destroy(c);
  EXPECT_FALSE(platform::canvas_live(c));
  EXPECT_FALSE(platform::canvas_painting(c));
  // Everything on the stale canvas is ignored.
  platform::canvas_line(c, 0, 0, 10, 10);
  platform::canvas_set_pen(c, pen);
  platform::canvas_end(c);
  const Canvas fresh = platform::canvas_create(10, 10, kWhite);
  EXPECT_NE(fresh, c);  // handles are not reused
  platform::canvas_destroy(fresh);
}

// A window's canvas before anything is drawn on it: erasing it with its own background, as a
// window does when it opens, leaves nothing to make; its size, a resize, a fill of another
// colour and a line all come out as on a window drawn from the start.
TEST_F(CanvasTest, AWindowErasedWithItsOwnBackgroundDrawsAsOneDrawnFromTheStart) {
  platform::FrameOptions options;
  options.title = "erased";
  options.client_width = 90;
  options.client_height = 60;
  options.background = 0xe0e0e0;
  const platform::Handle frame = platform::create_frame(options);
  const platform::Handle client = platform::frame_client(frame);
  const Canvas c = platform::client_canvas(client);
  ASSERT_TRUE(platform::canvas_live(c));
  EXPECT_EQ(platform::canvas_size(c).x, 90);
  EXPECT_EQ(platform::canvas_size(c).y, 60);
  platform::canvas_fill_rect(c, Rect{0, 0, 92, 62}, 0xe0e0e0);
  platform::fill_rect(client, Rect{0, 0, 90, 60}, 0xe0e0e0);
  platform::set_client_size(frame, 200, 150);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  EXPECT_EQ(platform::canvas_size(c).x, 200);
  EXPECT_EQ(platform::canvas_size(c).y, 150);
  platform::canvas_fill_rect(c, Rect{150, 100, 100, 100}, 0x0000ff);
  platform::canvas_line(c, 0, 10, 120, 10);
  EXPECT_EQ(platform::canvas_pixel(c, 60, 10), kBlack);
  EXPECT_EQ(platform::canvas_pixel(c, 60, 11), 0xe0e0e0);
  EXPECT_EQ(platform::canvas_pixel(c, 199, 149), 0x0000ff);
  EXPECT_EQ(platform::canvas_pixel(c, 149, 149), 0xe0e0e0);
  EXPECT_EQ(platform::pixel(client, 199, 0), 0xe0e0e0);
  platform::destroy_frame(frame);
}

TEST_F(CanvasTest, WindowImageResizedAndDestroyedUnderAnOpenPainter) {
  platform::FrameOptions options;
  options.title = "canvas";
  options.client_width = 120;
  options.client_height = 80;
  options.background = kWhite;
  const platform::Handle frame = platform::create_frame(options);
  const platform::Handle client = platform::frame_client(frame);
  const Canvas c = platform::client_canvas(client);
  ASSERT_TRUE(platform::canvas_live(c));
  EXPECT_EQ(platform::client_canvas(frame), c);
  platform::canvas_begin(c);
  platform::PenSpec pen;
  pen.width = 2;
  pen.colour = 0x0000ff;
  platform::canvas_set_pen(c, pen);
  platform::canvas_line(c, 0, 5, 100, 5);
  EXPECT_EQ(platform::pixel(client, 50, 5), 0x0000ff);
  // The window system's own fill works while the painter is open.
  platform::fill_rect(client, Rect{0, 20, 10, 10}, 0x00ff00);
  EXPECT_EQ(platform::pixel(client, 5, 25), 0x00ff00);

  // A resize replaces the image: the painter went with the old one, the next call paints on
  // the new one with the same pen.
  platform::set_client_size(frame, 300, 200);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  ASSERT_EQ(platform::canvas_size(c).x, 300);
  platform::canvas_line(c, 0, 150, 280, 150);
  EXPECT_EQ(platform::pixel(client, 250, 150), 0x0000ff);
  EXPECT_EQ(platform::pixel(client, 50, 5), 0x0000ff);  // the old content was kept
  for (int i = 0; i < 3; ++i) platform::pump(false);

  // The window goes while its canvas is being painted: the canvas goes stale with it.
  platform::destroy_frame(frame);
  EXPECT_FALSE(platform::canvas_live(c));  // at once, not only when the widget is deleted
  platform::canvas_line(c, 0, 0, 50, 50);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  EXPECT_FALSE(platform::canvas_live(c));
  platform::canvas_line(c, 0, 0, 50, 50);
  platform::canvas_fill_rect(c, Rect{0, 0, 5, 5}, 0);
  platform::canvas_end(c);
  EXPECT_EQ(platform::client_canvas(client), Canvas::none);
}

}  // namespace

namespace {

// The one-pixel line's pixels by their definition: for each step i of the major axis the
// nearest pixel of the minor axis, halves rounded up, computed alone in 128 bits.
std::vector<int> reference_line(int w, int h, long long x1, long long y1, long long x2,
                                long long y2) {
  std::vector<int> image(static_cast<std::size_t>(w * h), kWhite);
  const long long dx = x2 - x1;
  const long long dy = y2 - y1;
  const long long n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  // Only the steps whose major coordinate lies on the image can mark a pixel; the others are
  // skipped without being walked (a far-off end has billions of them).
  const long long m1 = x_major ? x1 : y1;
  const long long sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const long long extent = x_major ? w : h;
  const long long first = std::max(0LL, sign > 0 ? -m1 : m1 - extent + 1);
  const long long last = std::min(n - 1, sign > 0 ? extent - 1 - m1 : m1);
  for (long long i = first; i <= last; ++i) {
    const long long major = m1 + i * sign;
    const __int128 num = static_cast<__int128>(2) * i * (x_major ? dy : dx) + n;
    __int128 q = num / (2 * n);
    if (num % (2 * n) != 0 && num < 0) --q;
    const long long minor = (x_major ? y1 : x1) + static_cast<long long>(q);
    const long long x = x_major ? major : minor;
    const long long y = x_major ? minor : major;
    if (x >= 0 && x < w && y >= 0 && y < h) image[static_cast<std::size_t>(y * w + x)] = kBlack;
  }
  return image;
}

}  // namespace

TEST_F(CanvasTest, OnePixelLinesHitTheNearestPixelOfEveryStepFromFarOffEnds) {
  constexpr int kW = 37;
  constexpr int kH = 23;
  // Ends on the image, just off it and far away (the steps before the image are skipped,
  // and 2 i d overflows 64 bits for the farthest).
  const long long far = 2000000000LL;
  const long long ends[][4] = {
      {0, 0, 36, 22},        {36, 0, 0, 22},          {5, 20, 30, 3},       {-7, 11, 50, 12},
      {18, -40, 19, 60},     {-far, -3, far, 25},     {-far, far, far, -far}, {far, 5, -far, 6},
      {3, -far, 30, far},    {-far, -far + 7, 40, 30}, {10, 10, 10, 10},     {0, 22, 36, 21},
  };
  unsigned seed = 12345u;
  auto next = [&seed](long long span) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<long long>((seed >> 8) % static_cast<unsigned>(span)) - span / 2;
  };
  std::vector<std::array<long long, 4>> cases;
  for (const auto& e : ends) cases.push_back({e[0], e[1], e[2], e[3]});
  for (int k = 0; k < 300; ++k) cases.push_back({next(120), next(80), next(120), next(80)});
  // Each line also under a clip rectangle inside the image: the same pixels within it, none
  // beyond it.
  const platform::Rect clip{5, 4, 20, 12};
  for (const auto& e : cases) {
    if (e[0] == e[2] && e[1] == e[3]) continue;  // the length-0 dot has its own rule
    for (const bool clipped : {false, true}) {
      const Canvas c = platform::canvas_create(kW, kH, kWhite);
      platform::PenSpec pen;
      pen.colour = kBlack;
      platform::canvas_set_pen(c, pen);
      if (clipped) platform::canvas_set_clip(c, clip);
      // Points are ints; the farthest ends are held within them.
      auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL));
      };
      const Point pts[2] = {{clamp(e[0]), clamp(e[1])}, {clamp(e[2]), clamp(e[3])}};
      platform::canvas_polyline(c, pts, 2);
      const std::vector<int> want = reference_line(kW, kH, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const bool shown = !clipped || (x >= clip.x && x < clip.x + clip.width && y >= clip.y &&
                                          y < clip.y + clip.height);
          ASSERT_EQ(platform::canvas_pixel(c, x, y),
                    shown ? want[static_cast<std::size_t>(y * kW + x)] : kWhite)
              << "line " << e[0] << "," << e[1] << " to " << e[2] << "," << e[3] << " at " << x
              << "," << y << (clipped ? " clipped" : "");
        }
      }
      platform::canvas_destroy(c);
    }
  }
}
