// The clipboard: memory bitmaps, colour arrays, texts, memory metafiles and the private CGM
// block through the system clipboard, what each query item answers, and the refusals that
// leave the clipboard as it was.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bitmap_info.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/drawables.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "services/statuses.h"

namespace {

namespace status = services::status;

constexpr int kRed = 255;
constexpr int kBlue = 16711680;
constexpr int kWhite = 16777215;

class Clipboard : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    platform::clipboard_clear();
  }
  void TearDown() override {
    platform::clipboard_clear();
    Graphics::TearDown();
  }

  static int make(int width, int height, int colour) {
    int handle = 0;
    graphics::WBitmapCreate(handle, width, height, colour);
    EXPECT_NE(handle, 0);
    return handle;
  }

  static int query(int item, int flags) {
    int value = -12345;
    graphics::ClipboardQuery(item, flags, value);
    return value;
  }

  // The clipboard's picture: its size and colours; empty when it holds none.
  struct Picture {
    int width = 0, height = 0;
    std::vector<int> colours;
  };
  static Picture picture() {
    Picture p;
    p.width = query(3, 2);
    p.height = query(4, 2);
    p.colours.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), -1);
    int s = -1;
    graphics::ClipboardGetPixels(p.colours, s);
    if (s != 0) p = {};
    return p;
  }

  static std::string text_held() {
    std::string t(2000, ' ');
    int count = 0;
    int s = -1;
    graphics::ClipboardGetText(count, s, services::TextRef(t.data(), t.size()));
    return s == 0 ? t.substr(0, static_cast<std::size_t>(count)) : std::string("<none>");
  }
};

TEST_F(Clipboard, CopyingTwiceLeavesOnlyTheSecondBitmap) {
  platform::clipboard_put_text("earlier text");
  const int first = make(30, 20, kRed);
  const int second = make(4, 3, kBlue);
  graphics::WClipboardPutBitmap(first);
  graphics::WClipboardPutBitmap(second);
  EXPECT_TRUE(errors().empty());
  const Picture p = picture();
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(p.height, 3);
  EXPECT_EQ(p.colours, std::vector<int>(12, kBlue));
  EXPECT_EQ(query(1, 0), 2);
  EXPECT_EQ(text_held(), "<none>");  // the put replaced everything
}

// The copy is the bitmap as it was when put: drawing on afterwards, through the painter the
// bitmap has open as the drawing target and straight into its pixels, changes the bitmap only.
TEST_F(Clipboard, DrawingOnTheBitmapAfterTheCopyLeavesTheCopyAlone) {
  const int n = make(6, 4, kWhite);
  graphics::IGrSelect(2, n);
  ASSERT_TRUE(platform::canvas_painting(graphics::bitmap_canvas(n - 1)));
  graphics::BitmapFillRect(n - 1, 0, 0, 2, 1, kRed);
  graphics::WClipboardPutBitmap(n);
  EXPECT_TRUE(errors().empty());
  graphics::BitmapFillRect(n - 1, 1, 1, 5, 3, kBlue);
  int s = -1;
  const std::array<int, 2> two{kRed, kRed};
  graphics::BitmapPutPixels(n - 1, two, 4, 0, 5, 0, s);
  ASSERT_EQ(s, 0);
  graphics::IGrSelect(1);

  std::vector<int> expected(24, kWhite);
  for (const int i : {0, 1, 2, 6, 7, 8}) expected[static_cast<std::size_t>(i)] = kRed;
  const Picture p = picture();
  EXPECT_EQ(p.width, 6);
  EXPECT_EQ(p.height, 4);
  EXPECT_EQ(p.colours, expected);
  // The bitmap has both drawings.
  graphics::WClipboardPutBitmap(n);
  const std::vector<int> now = picture().colours;
  ASSERT_EQ(now.size(), 24u);
  EXPECT_EQ(now[0], kRed);
  EXPECT_EQ(now[4], kRed);
  EXPECT_EQ(now[7], kBlue);
  EXPECT_EQ(now[23], kBlue);
}

TEST_F(Clipboard, TheCopyIsCutToTheBitmapAndBadCopiesLeaveTheClipboardAlone) {
  const int n = make(5, 4, kWhite);
  const std::array<int, 20> drawn = [] {
    std::array<int, 20> a{};
    for (int i = 0; i < 20; ++i) a[static_cast<std::size_t>(i)] = i * 1000;
    return a;
  }();
  int s = -1;
  graphics::BitmapPutPixels(n - 1, drawn, 0, 0, 4, 3, s);
  ASSERT_EQ(s, 0);

  // Top-left corner only, and beyond the bitmap only as far as it goes.
  graphics::ClipboardPutBitmapCopy(n - 1, 2, 3, s);
  EXPECT_EQ(s, 0);
  Picture p = picture();
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.colours, (std::vector<int>{0, 1000, 5000, 6000, 10000, 11000}));
  graphics::ClipboardPutBitmapCopy(n - 1, 500, 400, s);
  EXPECT_EQ(s, 0);
  p = picture();
  EXPECT_EQ(p.width, 5);
  EXPECT_EQ(p.height, 4);
  EXPECT_EQ(p.colours, std::vector<int>(drawn.begin(), drawn.end()));

  platform::clipboard_put_text("kept");
  struct Bad {
    int slot, width, height;
  };
  for (const Bad b : {Bad{n - 1, 0, 4}, Bad{n - 1, 5, -1}, Bad{n, 5, 4}, Bad{-1, 5, 4}, Bad{99, 5, 4}}) {
    s = 0;
    graphics::ClipboardPutBitmapCopy(b.slot, b.width, b.height, s);
    EXPECT_EQ(s, status::kBitmapPutGetFailed) << b.slot << " " << b.width << " " << b.height;
  }
  const std::array<int, 6> six{};
  graphics::ClipboardPutPixels(six, 3, 3, s);  // the array is too short
  EXPECT_EQ(s, status::kBitmapPutGetFailed);
  graphics::ClipboardPutPixels(six, 0, 2, s);
  EXPECT_EQ(s, status::kBitmapPutGetFailed);
  EXPECT_EQ(text_held(), "kept");

  graphics::WClipboardPutBitmap(n + 1);  // no such bitmap
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, status::kInvalidBitmap);
  EXPECT_EQ(errors()[0].routine, "WClipboardPutBitmap");
  EXPECT_EQ(text_held(), "kept");
}

TEST_F(Clipboard, PixelsComeBackAsTheyWentAndIntoABitmapAsFarAsBothReach) {
  const std::vector<int> six{kRed, 0x00ff00, kBlue, 0x123456, 0, kWhite};
  int s = -1;
  graphics::ClipboardPutPixels(six, 3, 2, s);
  ASSERT_EQ(s, 0);
  EXPECT_EQ(query(3, 2), 3);
  EXPECT_EQ(query(4, 2), 2);
  std::vector<int> back(6, -1);
  graphics::ClipboardGetPixels(back, s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(back, six);
  std::vector<int> short_array(5, -1);
  graphics::ClipboardGetPixels(short_array, s);
  EXPECT_EQ(s, status::kBitmapPutGetFailed);
  EXPECT_EQ(short_array, std::vector<int>(5, -1));

  // At most width x height from the top-left, cut to the picture and the bitmap.
  const int n = make(4, 4, 7);
  graphics::ClipboardGetBitmap(n - 1, 2, 9, s);
  EXPECT_EQ(s, 0);
  std::vector<int> got(16, -1);
  graphics::BitmapGetPixels(n - 1, got, 0, 0, 3, 3, s);
  EXPECT_EQ(got, (std::vector<int>{kRed, 0x00ff00, 7, 7, 0x123456, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
  for (const int slot : {-1, n, 70}) {
    graphics::ClipboardGetBitmap(slot, 2, 2, s);
    EXPECT_EQ(s, status::kBitmapPutGetFailed) << slot;
  }
  graphics::ClipboardGetBitmap(n - 1, 0, 2, s);
  EXPECT_EQ(s, status::kBitmapPutGetFailed);
}

TEST_F(Clipboard, TextsAreCutToTheReceivingTextAndKeepItsRest) {
  struct Case {
    std::string held;
    std::size_t room;
    int count;
    int status;
  };
  const std::string long_text = std::string(150, 'a') + std::string(150, 'b');
  const Case cases[] = {
      {long_text, 256, 256, status::kVariableTooSmall},
      {long_text, 300, 300, 0},
      {"abc", 10, 3, 0},
      {"", 5, 0, 0},
      {"caf\xe9 \xb5m", 10, 7, 0},  // single-byte texts go through unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held.substr(0, 10));
    int s = -1;
    graphics::ClipboardPutText(s, c.held, static_cast<int>(c.held.size()) + 1);
    ASSERT_EQ(s, 0);
    EXPECT_EQ(query(2, 1), static_cast<int>(c.held.size()));
    std::string into(c.room, 'x');
    int count = -1;
    graphics::ClipboardGetText(count, s, services::TextRef(into.data(), into.size()));
    EXPECT_EQ(s, c.status);
    EXPECT_EQ(count, c.count);
    const std::string expected = c.held.substr(0, static_cast<std::size_t>(c.count)) +
                                 std::string(c.room - static_cast<std::size_t>(c.count), 'x');
    EXPECT_EQ(into, expected);
  }
  // The text ends at its zero byte, and a block smaller than the text holds what fits.
  int s = -1;
  graphics::ClipboardPutText(s, std::string_view("one\0two", 7), 20);
  EXPECT_EQ(text_held(), "one");
  graphics::ClipboardPutText(s, "abcdef", 4);
  EXPECT_EQ(text_held(), "abc");
}

TEST_F(Clipboard, TheQueryPrefersTextThenPictureThenMetafileThenThePrivateBlock) {
  using Offer = platform::testing::ClipboardOffer;
  const std::vector<std::uint8_t> cgm{5, 0, 0, 0, 11, 0, 0, 0, 22, 0, 0, 0, 1, 2, 3, 4, 5};
  const std::vector<std::uint8_t> meta{192, 0, 0, 0, 96, 0, 0, 0, 2, 0, 0, 0, 9, 9};
  struct Case {
    Offer offer;
    std::array<int, 7> items;  // items 1, 5, 6, 7, and 2, 3, 4 with every flag
  };
  const std::vector<Case> cases = {
      {Offer{}, {0, -1, -1, -1, 0, 0, 0}},
      {Offer{"hello", 2, 1, {kRed, kBlue}, {}}, {1, 0, -1, -1, 5, 2, 1}},
      {Offer{"", 2, 1, {kRed, kBlue}, {{std::string(platform::kClipboardCgmType), cgm}}}, {2, -1, 0, 6, 5, 2, 1}},
      {Offer{"", 0, 0, {}, {{std::string(platform::kClipboardMetafileType), meta},
                            {std::string(platform::kClipboardCgmType), cgm}}},
       {3, -1, -1, 3, 2, 144, 72}},  // 192 x 96 pixels at 96 per inch
      {Offer{"", 0, 0, {}, {{std::string(platform::kClipboardCgmType), cgm}}}, {6, -1, -1, 6, 5, 11, 22}},
      {Offer{"", 0, 0, {}, {{"application/x-other", {1}}}}, {-1, -1, -1, -1, 0, 0, 0}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 0) platform::clipboard_clear();
    else platform::testing::clipboard_offer(cases[i].offer);
    const auto& want = cases[i].items;
    EXPECT_EQ(query(1, 0), want[0]);
    EXPECT_EQ(query(5, 0), want[1]);
    EXPECT_EQ(query(6, 0), want[2]);
    EXPECT_EQ(query(7, 0), want[3]);
    EXPECT_EQ(query(2, 7), want[4]);
    EXPECT_EQ(query(3, 7), want[5]);
    EXPECT_EQ(query(4, 7), want[6]);
  }
  // Each size answers only for the formats its flags name; other items leave the value alone.
  platform::testing::clipboard_offer(Offer{"hello", 2, 1, {kRed, kBlue}, {{std::string(platform::kClipboardCgmType), cgm}}});
  EXPECT_EQ(query(2, 4), 5);  // the private block's bytes, not the text's length
  EXPECT_EQ(query(2, 2), 0);
  EXPECT_EQ(query(3, 4), 11);
  EXPECT_EQ(query(4, 1), 0);
  EXPECT_EQ(query(8, 7), -12345);
  EXPECT_EQ(query(0, 7), -12345);
}

TEST_F(Clipboard, ThePrivateBlockRoundTripsAndIsCutToTheCapacity) {
  const std::vector<std::uint8_t> data{10, 20, 30, 40, 50, 60};
  int s = -1;
  graphics::ClipboardPutCgm(5, 700, -3, s, data);  // the sixth byte does not travel
  ASSERT_EQ(s, 0);
  EXPECT_EQ(query(1, 0), 6);
  EXPECT_EQ(query(2, 4), 5);

  struct Case {
    int capacity;
    std::size_t room;
    int count;
    int status;
  };
  for (const Case c : {Case{10, 10, 5, 0}, Case{5, 5, 5, 0}, Case{3, 10, 3, status::kVariableTooSmall},
                       Case{10, 2, 2, status::kVariableTooSmall}, Case{-4, 10, 0, status::kVariableTooSmall}}) {
    SCOPED_TRACE(c.capacity);
    std::vector<std::uint8_t> into(c.room, 0xee);
    int count = -1, a = 0, b = 0;
    graphics::ClipboardGetCgm(c.capacity, count, a, b, s, into);
    EXPECT_EQ(s, c.status);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(a, 700);
    EXPECT_EQ(b, -3);
    for (std::size_t i = 0; i < c.room; ++i) {
      EXPECT_EQ(into[i], i < static_cast<std::size_t>(c.count) ? data[i] : 0xee) << i;
    }
  }
  // A count beyond the data puts what the data holds; a negative one puts none.
  graphics::ClipboardPutCgm(1000, 1, 2, s, data);
  EXPECT_EQ(query(2, 4), 6);
  graphics::ClipboardPutCgm(-1, 1, 2, s, data);
  EXPECT_EQ(query(2, 4), 0);
}

TEST_F(Clipboard, AMemoryMetafileTravelsAsItsRecordedBytesAndSize) {
  graphics::MetafileTableRenew(3);
  graphics::MetafileEntry& source = graphics::metafile_table().entries[0];
  // A 192 x 144-point recording whose picture declares a VDC extent of 1600 x 1200.
  const std::vector<std::uint8_t> recorded = {0x20, 0xC8, 0, 0, 0, 0, 0x06, 0x40, 0x04, 0xB0, 0x00, 0x80};
  std::vector<std::uint8_t> held = recorded;
  held.resize(4096, 0);
  source = graphics::MetafileEntry{192, 144, 1600, 1200, 6, 1, 4096, static_cast<int>(recorded.size()), held};
  graphics::metafile_table().entries[2] =
      graphics::MetafileEntry{10, 10, 10, 10, 6, 1, 8, 2, {7, 7, 0, 0, 0, 0, 0, 0}};

  int s = -1;
  graphics::ClipboardPutMetafile(0, s);
  ASSERT_EQ(s, 0);
  EXPECT_EQ(source.open, 0);  // the recording ended
  EXPECT_EQ(query(1, 0), 3);
  EXPECT_EQ(query(2, 4), static_cast<int>(recorded.size()));
  EXPECT_EQ(query(3, 4), 192);  // its points, carried as pixels at 96 pixels per inch
  EXPECT_EQ(query(4, 4), 144);

  // It comes back at the size it went out with, in points and in its own units.
  int wpt = 0, hpt = 0, wpx = 0, hpx = 0;
  graphics::ClipboardGetMetafile(2, wpt, hpt, wpx, hpx, s);
  ASSERT_EQ(s, 0);
  EXPECT_EQ(wpt, 192);
  EXPECT_EQ(hpt, 144);
  EXPECT_EQ(wpx, 256);
  EXPECT_EQ(hpx, 192);
  const graphics::MetafileEntry& copy = graphics::metafile_table().entries[2];
  EXPECT_EQ(copy.kind, 6);
  EXPECT_EQ(copy.open, 0);
  EXPECT_EQ(copy.width, 192);
  EXPECT_EQ(copy.height, 144);
  EXPECT_EQ(copy.surfaceWidth, 1600);
  EXPECT_EQ(copy.surfaceHeight, 1200);
  EXPECT_EQ(copy.bufferUsed, static_cast<int>(recorded.size()));
  EXPECT_EQ(copy.buffer, recorded);
  EXPECT_EQ(graphics::MetafileInfo(3, 1), 192);

  // No such metafile, a free one, and a clipboard without one.
  for (const int slot : {-1, 1, 3, 50}) {
    graphics::ClipboardPutMetafile(slot, s);
    EXPECT_EQ(s, status::kInvalidMetafile) << slot;
  }
  graphics::ClipboardGetMetafile(7, wpt, hpt, wpx, hpx, s);
  EXPECT_EQ(s, status::kInvalidMetafile);
  platform::clipboard_put_text("no metafile");
  graphics::ClipboardGetMetafile(1, wpt, hpt, wpx, hpx, s);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  EXPECT_EQ(graphics::metafile_table().entries[1].kind, 0);
}

TEST_F(Clipboard, AbsentFormatsAreAMismatch) {
  std::string text(8, 'x');
  std::vector<int> colours(4, -1);
  std::vector<std::uint8_t> bytes(4, 0);
  int count = -1, a = 0, b = 0, w = 0, h = 0, s = -1;
  const int n = make(2, 2, kWhite);
  graphics::MetafileTableRenew(1);

  platform::clipboard_put_text("text only");
  graphics::ClipboardGetPixels(colours, s);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  graphics::ClipboardGetBitmap(n - 1, 2, 2, s);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  graphics::ClipboardGetCgm(4, count, a, b, s, bytes);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  graphics::ClipboardGetMetafile(0, w, h, w, h, s);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  int value = 9;
  graphics::ClipboardBitmapCheck(value, s);
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  EXPECT_EQ(value, -1);

  const std::vector<int> one{kRed};
  graphics::ClipboardPutPixels(one, 1, 1, s);
  graphics::ClipboardGetText(count, s, services::TextRef(text.data(), text.size()));
  EXPECT_EQ(s, status::kClipboardTypeMismatch);
  EXPECT_EQ(text, std::string(8, 'x'));
  graphics::ClipboardBitmapCheck(value, s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(value, 0);

  platform::clipboard_clear();
  graphics::ClipboardBitmapCheck(value, s);
  EXPECT_EQ(s, status::kClipboardError);
}

// ---- bitmap information ------------------------------------------------------------------

class BitmapInfo : public graphics_test::Graphics {
 protected:
  void TearDown() override {
    windows::window_slot(0).kind = windows::window_kind::plain;
    Graphics::TearDown();
  }
};

TEST_F(BitmapInfo, ItemsAnswerFromTheTableTheTransferSettingsAndTheViewer) {
  EXPECT_EQ(graphics::WBitmapInfo(1, 1), 0);
  EXPECT_EQ(graphics::WBitmapInfo(std::nullopt, 6), graphics::kMemoryBitmapCount);  // no table yet
  int first = 0, second = 0;
  graphics::WBitmapCreate(first, 30, 20, kWhite);
  graphics::WBitmapCreate(second, 7, 9, kWhite);
  EXPECT_EQ(graphics::WBitmapInfo(std::nullopt, 1), 30);  // n defaults to 1
  EXPECT_EQ(graphics::WBitmapInfo(std::nullopt, 2), 20);
  EXPECT_EQ(graphics::WBitmapInfo(second, 1), 7);
  EXPECT_EQ(graphics::WBitmapInfo(second, 2), 9);
  for (const int n : {0, -1, 3, 51}) EXPECT_EQ(graphics::WBitmapInfo(n, 1), 0) << n;
  EXPECT_EQ(graphics::WBitmapInfo(99, 6), graphics::kMemoryBitmapCount - 2);  // n does not count
  graphics::BitmapStretchMode(3);
  graphics::BitmapTransferOp(2);
  EXPECT_EQ(graphics::WBitmapInfo(std::nullopt, 7), 3);
  EXPECT_EQ(graphics::WBitmapInfo(std::nullopt, 8), 2);
  for (const int item : {0, 9, 101}) EXPECT_EQ(graphics::WBitmapInfo(1, item), 0) << item;

  // Scroll items: 0 for a plain window, for no window, and for a window that calls itself a
  // viewer but shows none; the viewer's state for a viewer (the viewer tests open real ones).
  for (const int item : {3, 4, 5}) EXPECT_EQ(graphics::WBitmapInfo(0, item), 0) << item;
  for (const int n : {-1, 1, 51}) EXPECT_EQ(graphics::WBitmapInfo(n, 4), 0) << n;
  windows::window_slot(0).kind = windows::window_kind::bitmap_viewer;
  for (const int item : {3, 4, 5}) EXPECT_EQ(graphics::WBitmapInfo(0, item), 0) << item;

  const graphics::ViewerScroll shown{4, 120, 80, 300, 500, 400, 17};
  EXPECT_EQ(graphics::viewer_scroll_item(shown, 3), 5);
  EXPECT_EQ(graphics::viewer_scroll_item(shown, 4), 120);
  EXPECT_EQ(graphics::viewer_scroll_item(shown, 5), 80);
  EXPECT_EQ(graphics::viewer_scroll_item(graphics::ViewerScroll{}, 3), 1);  // a count the viewer never set
  for (const int item : {0, 6, 100}) EXPECT_EQ(graphics::viewer_scroll_item(shown, item), 0) << item;
  struct Case {
    graphics::ViewerScroll scroll;
    int item101;
  };
  // The horizontal bar counts while the range reaches the page.
  for (const Case c : {Case{{0, 0, 80, 300, 500, 400, 17}, 397}, Case{{0, 0, 80, 300, 400, 400, 17}, 397},
                       Case{{0, 0, 80, 300, 399, 400, 17}, 380}, Case{{}, 0}}) {
    EXPECT_EQ(graphics::viewer_scroll_item(c.scroll, 101), c.item101);
  }
}

}  // namespace
