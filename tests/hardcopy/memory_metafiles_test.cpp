// Enhanced memory metafiles: recorded from the screen-side drawing, closed on first use, played
// onto bitmaps (compared with the screen driver's drawing), saved, loaded from files and
// resources, through the clipboard; metafile files played into the targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/colours.h"
#include "graphics/drawables.h"
#include "graphics/targets.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile_play.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/printer.h"
#include "hardcopy_fixture.h"
#include "picture_comparison.h"
#include "platform/canvas_bitmap.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/window_system.h"

namespace memory_metafiles_test {

using Bytes = std::vector<std::uint8_t>;
using hardcopy_test::Pixels;

std::uint32_t u32_at(const Bytes& b, std::size_t i) {
  return static_cast<std::uint32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16)) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}

class MemoryMetafiles : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("memory-metafiles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    graphics::MetafileTableRenew(3);
  }
  void TearDown() override {
    graphics::IGrSelect(1);
    graphics::MetafileTableRenew(0);
    for (const int n : {kResource, kCgmResource}) {
      platform::unregister_resource(platform::ResourceType::metafile, n);
      platform::unregister_resource(platform::ResourceType::cgm_file, n);
    }
    Hardcopy::TearDown();
    if (std::getenv("METAFILE_KEEP") == nullptr) std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static Bytes read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& file, const Bytes& b) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  static const graphics::MetafileEntry& entry(int n) { return graphics::metafile_table().entries[static_cast<std::size_t>(n - 1)]; }
  // Entry n made a recording of width x height points and drawn into: the text-free picture.
  static void record_picture(int n, int width, int height) {
    int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
    hardcopy::MetafileCreate(n - 1, width, height, hres, vres, hsize, vsize, status);
    ASSERT_EQ(status, 0);
    graphics::IGrSelect(4, n);
    ASSERT_EQ(graphics::IGrDrawableInfo(1), 4);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    hardcopy_test::draw_first_page(true);
    graphics::IGrSelect(1);
  }
  static Pixels pixels_of(const hardcopy::ImagePicture& p) { return Pixels(p.pixels.begin(), p.pixels.end()); }

  static constexpr int kResource = 9811;
  static constexpr int kCgmResource = 9812;
  std::filesystem::path dir_;
};

TEST_F(MemoryMetafiles, ARecordedPicturePlaysBackAsTheScreenDrawsIt) {
  // 180 x 120 points at the screen's 96 pixels an inch: 240 x 160 pixels.
  gs().pixelsPerInch = 96;
  record_picture(1, 180, 120);
  EXPECT_EQ(entry(1).surfaceWidth, 240);
  EXPECT_EQ(entry(1).surfaceHeight, 160);
  EXPECT_EQ(entry(1).open, 1);

  int bitmap = 0;
  const Pixels screen = hardcopy_test::screen_picture(240, 160, bitmap);
  ASSERT_FALSE(screen.empty());
  // Played into the bitmap: the recording closes first.
  graphics::IGrSelect(2, bitmap);
  graphics::BitmapFillRect(bitmap - 1, 0, 0, 239, 159, 0xFFFFFF);
  hardcopy::MetafilePlay(0, 0, 0, 239, 159);
  EXPECT_EQ(entry(1).open, 0);
  Pixels played(240 * 160, 0);
  int status = -1;
  graphics::BitmapGetPixels(bitmap - 1, played, 0, 0, 239, 159, status);
  ASSERT_EQ(status, 0);
  hardcopy_test::expect_like_screen(played, screen, 240, 160, "memory-metafile", 0.02);

  // The same bytes as a picture of their own size.
  hardcopy::ImagePicture picture;
  ASSERT_TRUE(hardcopy::MetafilePicture(entry(1).buffer, 240, 160, picture));
  hardcopy_test::expect_like_screen(pixels_of(picture), screen, 240, 160, "memory-metafile-picture", 0.02);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

TEST_F(MemoryMetafiles, TheDriversMetafilesPlayIntoABitmapAsTheScreenDrawsThePage) {
  // The default page is 756 x 540 points; a bitmap of the same shape.
  int bitmap = 0;
  const Pixels screen = hardcopy_test::screen_picture(280, 200, bitmap);
  ASSERT_FALSE(screen.empty());
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    const std::string file = path("page" + std::to_string(kind) + ".mf");
    hardcopy::IGrHardcopy(file);
    hardcopy_test::draw_first_page(true);
    hardcopy::IGrHardcopy("S");
    hardcopy::ImagePicture picture;
    ASSERT_TRUE(hardcopy::MetafilePicture(read(file), 280, 200, picture));
    hardcopy_test::expect_like_screen(pixels_of(picture), screen, 280, 200, "device11-kind" + std::to_string(kind), 0.04);
  }
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

// On a palette display the erase a recording takes carries a slot; it plays back in the
// colour the slot shows (palette entry 40 is slot 4 of 16, the standard dark red), not in the
// slot number read as a colour (near black).
TEST_F(MemoryMetafiles, AnEraseOnAPaletteDisplayIsRecordedInTheSlotsColour) {
  gs().pixelsPerInch = 96;
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  hardcopy::MetafileCreate(0, 60, 45, hres, vres, hsize, vsize, status);
  ASSERT_EQ(status, 0);
  graphics::IGrSelect(4, 1);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  const int colours = gs().numberOfColours;
  const int size = gs().paletteSize;
  gs().numberOfColours = 256;
  gs().paletteSize = 16;
  graphics::IGrColourNumbering(8);
  graphics::IGrColourClear(40);
  graphics::IGrAreaErase();
  graphics::IGrColourClear(0);
  gs().numberOfColours = colours;
  gs().paletteSize = size;
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 80, 60, 0xFFFFFF);
  ASSERT_NE(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  hardcopy::MetafilePlay(0, 0, 0, 79, 59);
  Pixels played(80 * 60, 0);
  graphics::BitmapGetPixels(bitmap - 1, played, 0, 0, 79, 59, status);
  ASSERT_EQ(status, 0);
  const int dark_red = graphics::RgbValue(191, 0, 0);
  EXPECT_EQ(gs().StandardColours16[4], dark_red);
  EXPECT_EQ(played[0] & 0xffffff, dark_red);
  EXPECT_EQ(played[80 * 30 + 40] & 0xffffff, dark_red);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

TEST_F(MemoryMetafiles, PlayingClosesTheRecordingSoItCanNoLongerBeSelected) {
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  gs().pixelsPerInch = 96;
  // No printer named: the reference device is the screen, its size in pixels and millimetres.
  platform::ScreenInfo screen;
  screen.geometry = {0, 0, 1280, 1024};
  screen.available = screen.geometry;
  screen.width_mm = 338;
  screen.height_mm = 270;
  platform::testing::override_screens({screen});
  hardcopy::MetafileCreate(0, 720, 540, hres, vres, hsize, vsize, status);
  platform::testing::clear_screen_override();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(hres, 1280);
  EXPECT_EQ(vres, 1024);
  EXPECT_EQ(hsize, 338);
  EXPECT_EQ(vsize, 270);
  EXPECT_EQ(entry(1).surfaceWidth, 960);  // the picture in the screen's pixels
  graphics::IGrSelect(4, 1);
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  graphics::IGrSelect(1);
  hardcopy::MetafilePlay(0, 0, 0, 9, 9);
  EXPECT_EQ(entry(1).kind, 3);
  EXPECT_EQ(entry(1).open, 0);
  // The frame of 720 x 540 points in hundredths of a millimetre.
  const Bytes& emf = entry(1).buffer;
  ASSERT_GT(emf.size(), 108u);
  EXPECT_EQ(u32_at(emf, 32) + 1, 25400u);
  EXPECT_EQ(u32_at(emf, 36) + 1, 19050u);
  graphics_test::reported_errors().clear();
  graphics::IGrSelect(4, 1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1019);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);

  // Outside the table, or with no size: creation fails.
  for (const auto& [slot, w, h] : {std::tuple{3, 10, 10}, std::tuple{-1, 10, 10}, std::tuple{1, 0, 10}, std::tuple{1, 10, -5}}) {
    hardcopy::MetafileCreate(slot, w, h, hres, vres, hsize, vsize, status);
    EXPECT_EQ(status, 1059) << slot << " " << w << " " << h;
  }

  // Renewal releases closed and recording metafiles alike; the recorder goes with them.
  hardcopy::MetafileCreate(1, 100, 100, hres, vres, hsize, vsize, status);
  ASSERT_EQ(status, 0);
  graphics::MetafileTableRenew(2);
  EXPECT_EQ(entry(1).kind, 0);
  EXPECT_EQ(entry(2).kind, 0);
  graphics::IGrSelect(4, 2);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
}

// The named printer is the reference device: its page (Letter, 600 dpi) in pixels and
// millimetres, not the picture's, and the recording drawn in its pixels, pens included.
TEST_F(MemoryMetafiles, TheReferenceDeviceIsTheNamedPrinter) {
  hardcopy::printer_selection().name.assign("Recorder");
  hardcopy::printer_selection().name_known = 1;
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  hardcopy::MetafileCreate(0, 144, 72, hres, vres, hsize, vsize, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(hres, 5100);  // 215.9 mm at 600 dpi
  EXPECT_EQ(vres, 6600);
  EXPECT_EQ(hsize, 215);
  EXPECT_EQ(vsize, 279);
  EXPECT_EQ(graphics::metafile_table().entries[0].surfaceWidth, 1200);  // 2 inches of the printer's dots
  // A pen of one point is a point of the printer's dots wide.
  graphics::IGrSelect(4, 1);
  graphics::IGrPenWidth(std::nullopt, std::nullopt, 10);
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  graphics::IGrSelect(1);
  int detail = -1;
  const std::string saved = path("reference.emf");
  hardcopy::MetafileSave(0, status, detail, saved);
  ASSERT_EQ(status, 0);
  struct Pens final : hardcopy_test::QuietSink {
    void pen(int, int width, int) override { widths.push_back(width); }
    std::vector<int> widths;
  } pens;
  EXPECT_EQ(hardcopy::MetafilePlay(read(saved), pens), 0);
  ASSERT_FALSE(pens.widths.empty());
  EXPECT_EQ(pens.widths.back(), 8);  // 600 x 10 / 720
  hardcopy::printer_selection().name_known = 0;
}

// A shaded polygon recorded, saved, loaded back and played into a bitmap: shaded as the screen
// shades it.
TEST_F(MemoryMetafiles, ShadedPolygonsAreRecordedAndPlayBackShaded) {
  gs().pixelsPerInch = 96;
  const auto shaded = [] {
    const float x[] = {0.1f, 0.9f, 0.7f, 0.2f}, y[] = {0.1f, 0.2f, 0.9f, 0.8f};
    const int colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrPolygonShaded(x, y, colours, 4);
  };
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1, detail = -1;
  hardcopy::MetafileCreate(0, 180, 120, hres, vres, hsize, vsize, status);
  ASSERT_EQ(status, 0);
  graphics::IGrSelect(4, 1);
  shaded();
  graphics::IGrSelect(1);
  const std::string saved = path("shaded.emf");
  hardcopy::MetafileSave(0, status, detail, saved);
  ASSERT_EQ(status, 0);
  hardcopy::MetafileLoadFile(1, static_cast<int>(read(saved).size()), status, detail, saved);
  ASSERT_EQ(status, 0);

  graphics::driver_seams().screen = nullptr;
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 240, 160, 0xFFFFFF);
  ASSERT_NE(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  shaded();
  Pixels screen(240 * 160, 0), played(240 * 160, 0);
  graphics::BitmapGetPixels(bitmap - 1, screen, 0, 0, 239, 159, status);
  ASSERT_EQ(status, 0);
  graphics::BitmapFillRect(bitmap - 1, 0, 0, 239, 159, 0xFFFFFF);
  hardcopy::MetafilePlay(1, 0, 0, 239, 159);
  graphics::BitmapGetPixels(bitmap - 1, played, 0, 0, 239, 159, status);
  ASSERT_EQ(status, 0);
  hardcopy_test::expect_like_screen(played, screen, 240, 160, "shaded-memory-metafile", 0.03, 24);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

TEST_F(MemoryMetafiles, SavedMetafilesLoadBackAndOthersAreRefused) {
  gs().pixelsPerInch = 96;
  record_picture(1, 180, 120);
  int status = -1, detail = -1;
  const std::string saved = path("saved.emf");
  hardcopy::MetafileSave(0, status, detail, saved + "   ");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(read(saved), entry(1).buffer);
  EXPECT_EQ(std::system(("emf2svg-conv -i '" + saved + "' -o '" + saved + ".svg' 2>/dev/null").c_str()), 0);

  hardcopy::MetafileLoadFile(1, static_cast<int>(read(saved).size()), status, detail, saved);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(entry(2).kind, 3);
  EXPECT_EQ(entry(2).open, 0);
  EXPECT_EQ(entry(2).buffer, entry(1).buffer);
  EXPECT_EQ(entry(2).width, 180);
  EXPECT_EQ(entry(2).height, 120);

  // Unwritable, missing, short, not a metafile.
  hardcopy::MetafileSave(0, status, detail, path("no/such/folder/x.emf"));
  EXPECT_EQ(status, 1);
  EXPECT_NE(detail, 0);
  hardcopy::MetafileSave(2, status, detail, path("empty.emf"));  // a free entry has no metafile
  EXPECT_EQ(status, 2);
  Bytes truncated = entry(1).buffer;
  truncated.resize(truncated.size() / 2);
  write(path("truncated.emf"), truncated);
  Bytes zero_size = entry(1).buffer;
  zero_size[4] = zero_size[5] = zero_size[6] = zero_size[7] = 0;  // the header record's size
  write(path("zero.emf"), zero_size);
  write(path("text.emf"), Bytes{'h', 'e', 'l', 'l', 'o'});
  const struct {
    std::string file;
    int count, status;
  } cases[] = {
      {path("missing.emf"), 100, 1},
      {saved, static_cast<int>(entry(1).buffer.size()) + 10, 2},  // more than the file holds
      {path("truncated.emf"), static_cast<int>(truncated.size()), 2},
      {path("zero.emf"), static_cast<int>(zero_size.size()), 2},
      {path("text.emf"), 5, 2},
  };
  for (const auto& c : cases) {
    hardcopy::MetafileLoadFile(2, c.count, status, detail, c.file);
    EXPECT_EQ(status, c.status) << c.file;
    EXPECT_EQ(entry(3).kind, 0) << c.file;
  }
}

TEST_F(MemoryMetafiles, ResourcesAreFoundByTypeAndLoadWithTheirFrameInPoints) {
  gs().pixelsPerInch = 96;
  record_picture(1, 720, 540);
  hardcopy::MetafilePlay(0, 0, 0, 1, 1);  // closed
  const Bytes emf = entry(1).buffer;
  platform::register_resource(platform::ResourceType::metafile, kResource, emf);
  platform::register_resource(platform::ResourceType::cgm_file, kCgmResource, Bytes{0, 0x22, 1, 2});

  int count1 = 0, count2 = 0, type = -1;
  hardcopy::MetafileResourceFind(kCgmResource, count1, count2, type);
  EXPECT_EQ(type, 6);
  EXPECT_EQ(count1, 4);
  EXPECT_EQ(count2, 4);
  Bytes copy(8, 0xEE);
  hardcopy::MetafileResourceCopy(100, copy);
  EXPECT_EQ(copy, (Bytes{0, 0x22, 1, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
  int width = -1, height = -1;
  hardcopy::MetafileLoadResource(1, width, height);  // a CGM resource loads nothing
  EXPECT_EQ(width, -1);
  EXPECT_EQ(entry(2).kind, 0);

  hardcopy::MetafileResourceFind(kResource, count1, count2, type);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(count1, static_cast<int>(emf.size()));
  hardcopy::MetafileLoadResource(1, width, height);
  EXPECT_EQ(width, 720);
  EXPECT_EQ(height, 540);
  EXPECT_EQ(entry(2).kind, 3);
  EXPECT_EQ(entry(2).buffer, emf);

  hardcopy::MetafileResourceFind(9999, count1, count2, type);
  EXPECT_EQ(type, 0);
  width = -1;
  hardcopy::MetafileLoadResource(2, width, height);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(entry(3).kind, 0);

  // The picture seam draws a resource at the size asked for, or at its own.
  platform::Picture p;
  ASSERT_NE(graphics::metafile_seams().picture, nullptr);
  ASSERT_TRUE(graphics::metafile_seams().picture(5, kResource, 96, 72, p));
  EXPECT_EQ(p.width, 96);
  EXPECT_EQ(p.height, 72);
  ASSERT_TRUE(graphics::metafile_seams().picture(5, kResource, 0, 0, p));
  EXPECT_EQ(p.width, 960);
  EXPECT_EQ(p.height, 720);
  EXPECT_FALSE(graphics::metafile_seams().picture(5, 9999, 10, 10, p));
  EXPECT_FALSE(graphics::metafile_seams().picture(4, 3, 10, 10, p));
}

TEST_F(MemoryMetafiles, TheClipboardCarriesEnhancedMetafilesBothWays) {
  gs().pixelsPerInch = 96;
  record_picture(1, 180, 120);
  int status = -1;
  graphics::ClipboardPutMetafile(0, status);  // the recording ends first
  ASSERT_EQ(status, 0);
  EXPECT_EQ(entry(1).open, 0);
  int wp = 0, hp = 0, wx = 0, hx = 0;
  graphics::ClipboardGetMetafile(1, wp, hp, wx, hx, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(entry(2).kind, 3);
  EXPECT_EQ(entry(2).buffer, entry(1).buffer);
  EXPECT_EQ(wx, 240);
  EXPECT_EQ(hx, 160);

  // Played from the clipboard (a one-character name) into a bitmap: the same picture.
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 240, 160, 0xFFFFFF);
  graphics::IGrSelect(2, bitmap);
  graphics::driver_seams().screen = nullptr;
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 200, 0));
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrSegment(0.0f, 0.1f, 0.0f, 0.1f);  // the screen driver's pen on the canvas
  graphics::BitmapFillRect(bitmap - 1, 0, 0, 239, 159, 0xFFFFFF);
  hardcopy::MetafileFilePlay(2, 0, 0, 239, 159, 0, 0, 0, 0, status, " ");
  EXPECT_EQ(status, 0);
  Pixels from_clipboard(240 * 160, 0);
  graphics::BitmapGetPixels(bitmap - 1, from_clipboard, 0, 0, 239, 159, status);
  hardcopy::ImagePicture picture;
  ASSERT_TRUE(hardcopy::MetafilePicture(entry(1).buffer, 240, 160, picture));
  EXPECT_EQ(from_clipboard, pixels_of(picture));
  // The screen driver draws on with its own pen, not the one the metafile left.
  graphics::IGrSegment(0.0f, 0.5f, 1.0f, 0.5f);
  Pixels after(240 * 160, 0);
  graphics::BitmapGetPixels(bitmap - 1, after, 0, 0, 239, 159, status);
  EXPECT_GT(std::count(after.begin(), after.end(), 200 << 8), 200);

  // Files: missing 1, not a metafile 2; an empty clipboard 1095.
  hardcopy::MetafileFilePlay(0, 0, 0, 9, 9, 0, 0, 0, 0, status, path("missing.wmf"));
  EXPECT_EQ(status, 1);
  write(path("text.wmf"), Bytes(40, 'x'));
  hardcopy::MetafileFilePlay(0, 0, 0, 9, 9, 0, 0, 0, 0, status, path("text.wmf"));
  EXPECT_EQ(status, 2);
  platform::clipboard_put_text("plain");
  hardcopy::MetafileFilePlay(2, 0, 0, 9, 9, 0, 0, 0, 0, status, " ");
  EXPECT_EQ(status, 1095);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

TEST_F(MemoryMetafiles, AMetafilePlayedIntoARecordingLandsInItsRectangle) {
  gs().pixelsPerInch = 96;
  record_picture(1, 180, 120);
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  hardcopy::MetafileCreate(1, 360, 240, hres, vres, hsize, vsize, status);
  ASSERT_EQ(status, 0);
  graphics::IGrSelect(4, 2);
  hardcopy::MetafilePlay(0, 0, 0, 239, 159);  // the top-left quarter of the second recording
  graphics::IGrSelect(1);
  hardcopy::ImagePicture whole, quarter;
  ASSERT_TRUE(hardcopy::MetafilePicture(std::vector<std::uint8_t>(entry(1).buffer), 240, 160, quarter));
  hardcopy::MetafilePlay(1, 0, 0, 0, 0);  // closes the second
  ASSERT_TRUE(hardcopy::MetafilePicture(entry(2).buffer, 480, 320, whole));
  Pixels corner;
  for (int y = 0; y < 160; ++y) corner.insert(corner.end(), whole.pixels.begin() + y * 480, whole.pixels.begin() + y * 480 + 240);
  hardcopy_test::expect_like_screen(corner, pixels_of(quarter), 240, 160, "metafile-in-recording", 0.03);
}

}  // namespace memory_metafiles_test

namespace memory_metafiles_test {

// What a played metafile draws as pictures.
struct Pictures final : hardcopy_test::QuietSink {
  void image(int left, int top, int width, int height, int sw, int sh, std::span<const std::int32_t> rgb) override {
    boxes.push_back({left, top, width, height, sw, sh});
    pixels.emplace_back(rgb.begin(), rgb.end());
  }
  std::vector<std::array<int, 6>> boxes;
  std::vector<std::vector<std::int32_t>> pixels;
};

const std::string kPng = std::string(FUNDARA_FIXTURES_DIR) + "/images/files/png_rgb_5x3.png";

// Operation 38 with the PNG, stretched, through the dispatcher of the side.
int draw_png(bool hardcopy_side) {
  graphics::state().imageFileName.assign(kPng);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix[1] = 15;
  p.iy[1] = 1;
  p.iy[3] = 1;
  p.value = -1;
  if (hardcopy_side) graphics::GrHardcopyDispatch(graphics::op::draw_image_file);
  else graphics::GrScreenDispatch(graphics::op::draw_image_file);
  return p.value;
}

TEST_F(MemoryMetafiles, ImagesGoIntoTheDriversRecordingsAndMemoryMetafilesAsBitmaps) {
  hardcopy::ImagePicture png;
  int status = -1, detail = 0;
  hardcopy::ImageFileRead(15, kPng, png, status, detail);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(png.width, 5);

  // The metafile driver: the picture fills the page's clip window in every kind.
  std::vector<std::string> files;
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    files.push_back(path("image" + std::to_string(kind) + (kind == 2 ? ".emf" : ".wmf")));
    hardcopy::IGrHardcopy(files.back());
    EXPECT_EQ(draw_png(true), 0);
    hardcopy::IGrHardcopy("S");
    Pictures played;
    hardcopy::MetafileInfo info;
    ASSERT_EQ(hardcopy::MetafilePlay(read(files.back()), played, &info), 0);
    ASSERT_EQ(played.boxes.size(), 1u);
    EXPECT_EQ(played.boxes[0][4], 5);
    EXPECT_EQ(played.boxes[0][5], 3);
    EXPECT_EQ(played.pixels[0], png.pixels);
    EXPECT_NEAR(played.boxes[0][2], info.view_width, info.view_width / 50 + 2);
    EXPECT_NEAR(played.boxes[0][3], info.view_height, info.view_height / 50 + 2);
  }
  // The readers take them.
  EXPECT_EQ(std::system(("emf2svg-conv -i '" + files[2] + "' -o '" + files[2] + ".svg' 2>/dev/null").c_str()), 0);
  EXPECT_EQ(std::system(("wmf2svg --auto '" + files[0] + "' '" + files[1] + "' 2>/dev/null").c_str()), 0);

  // A memory metafile: the picture over the target, played back as the screen draws it.
  gs().pixelsPerInch = 96;
  int hres = 0, vres = 0, hsize = 0, vsize = 0;
  hardcopy::MetafileCreate(0, 30, 18, hres, vres, hsize, vsize, status);  // 40 x 24 pixels
  graphics::IGrSelect(4, 1);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(draw_png(false), 0);
  graphics::IGrSelect(1);
  hardcopy::ImagePicture picture;
  hardcopy::MetafilePlay(0, 0, 0, 0, 0);
  ASSERT_TRUE(hardcopy::MetafilePicture(entry(1).buffer, 40, 24, picture));
  // Each source pixel a block of 8 x 8: their centres keep the source's colours.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(picture.pixels[static_cast<std::size_t>((y * 8 + 4) * 40 + x * 8 + 4)] & 0xFFFFFF,
                png.pixels[static_cast<std::size_t>(y * 5 + x)])
          << x << ", " << y;
    }
  }
}

TEST_F(MemoryMetafiles, BrokenPictureRecordsAreSkippedWithinTheirSize) {
  hardcopy::MetafileWriter w(hardcopy::kMetafileEmf, 100, 100, 2646, 2646);
  const std::vector<std::int32_t> rgb(6, 0x0000ff);
  w.image(10, 10, 30, 20, 3, 2, rgb);
  const Bytes good = w.finish();
  // The first record after the 108-byte header is the transparent background; the picture next.
  const std::size_t at = 108 + 12;
  ASSERT_EQ(u32_at(good, at), 81u);
  const struct {
    std::size_t offset;
    std::uint32_t value;
  } damages[] = {
      {at + 8 + 40, 0xFFFFFF00u},  // the header's offset past the end
      {at + 8 + 48, 0x7FFFFFF0u},  // the bits' offset past the end
      {at + 80 + 4, 0x7FFFFFFFu},  // a width of 2^31 - 1
      {at + 80 + 8, 0x80000000u},  // a height of -2^31
      {at + 80 + 14, 8u},  // 8 bits a pixel: no palette is read
  };
  for (const auto& d : damages) {
    Bytes b = good;
    for (std::size_t k = 0; k < 4; ++k) b[d.offset + k] = static_cast<std::uint8_t>((d.value >> (8 * k)) & 0xff);
    Pictures played;
    EXPECT_EQ(hardcopy::MetafilePlay(b, played), 0) << d.offset;
    EXPECT_TRUE(played.boxes.empty()) << d.offset;
  }
  Pictures played;
  ASSERT_EQ(hardcopy::MetafilePlay(good, played), 0);
  ASSERT_EQ(played.boxes.size(), 1u);
  EXPECT_EQ(played.boxes[0], (std::array<int, 6>{10, 10, 30, 20, 3, 2}));
  EXPECT_EQ(played.pixels[0], rgb);
}

}  // namespace memory_metafiles_test
