// The ground profile as pixels: golden images of the richest fixture in the clipboard bitmap
// (1800 x 1250) and the screen form, compared with a tolerance for font rasterisation
// (tests/graphics/golden_image.h; regenerate with FUNDARA_REGENERATE_GOLDEN=1), and the clipboard
// form's debug line, which goes to the named log and never into the current folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "golden_image.h"
#include "profile_fixture.h"
#include "scratch_files.h"

namespace {

using profile::Form;
using profile_test::ProfileTest;

// Pixels may differ where glyph edges rasterise differently: a channel off by more than 40
// counts, and up to 1 % of the pixels may.
constexpr graphics_test::GoldenTolerance kTolerance{40, 0.01};

int pixel(const std::vector<int>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

TEST_F(ProfileTest, GoldenImages) {
  // The screen form at the picture pane's size in the main window.
  picture_field(1085, 707);
  model::ProjectModel* p = profile_test::rich_project();
  (void)draw(*p, Form::screen);
  const std::vector<int> screen = field_pixels();
  EXPECT_TRUE(graphics_test::matches_golden("profile_screen", 1085, 707, screen, kTolerance));
  // Its grey frame at the corner.
  EXPECT_EQ(pixel(screen, 1085, 0, 0), graphics::RgbValue(128, 128, 128));

  picture_field(1800, 1250);
  const int bitmap = draw(*profile_test::rich_project(), Form::bitmap);
  const std::vector<int> copied = bitmap_pixels(bitmap, 1800, 1250);
  graphics::WBitmapDestroy(bitmap);
  EXPECT_TRUE(graphics_test::matches_golden("profile_bitmap", 1800, 1250, copied, kTolerance));
  // No frame: the corner is white; the first layer's colour fills the column.
  EXPECT_EQ(pixel(copied, 1800, 0, 0), profile_test::kWhite);
  EXPECT_EQ(pixel(copied, 1800, 1600, 350), 0x6090b0);
}

// The water table's symbol lies clear of everything the display options add (the layers' texts,
// the scale, the pile's dimensions and texts, the section block), wherever the level falls in
// the first layer's lines of text. What the options add: the pixels that differ between the
// picture with all of them and the one with none; the symbol: the pixels the water table adds,
// less the rows of its level line, which crosses the column on purpose. The CPT profile stays
// off: its trace and grid lines cross the water level as the level line does.
TEST_F(ProfileTest, TheWaterSymbolKeepsClearOfTheTextsAndDimensions) {
  picture_field(1085, 707);
  model::ProjectModel* p = profile_test::rich_project();
  profile::DisplaySettings all;
  all.shown[profile::kShowWaterTable] = 0;
  all.shown[profile::kShowCptProfile] = 0;
  profile::DisplaySettings bare;
  bare.shown.fill(0);
  (void)draw(*p, Form::screen, bare);
  const std::vector<int> without_options = field_pixels();
  (void)draw(*p, Form::screen, all);
  const std::vector<int> with_options = field_pixels();
  profile::DisplaySettings with_water = all;
  with_water.shown[profile::kShowWaterTable] = 1;
  const auto w = static_cast<std::size_t>(field_width_);
  // From the ground surface down through the first layer (5 m), in steps of a tenth of a metre.
  for (int tenth = 0; tenth <= 50; ++tenth) {
    p->SOILLAYERTABLE.WATERTABLEDEPTH = 0.1 * tenth;
    (void)draw(*p, Form::screen, with_water);
    const std::vector<int> water = field_pixels();
    int symbol = 0;
    int overlaps = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(field_height_); ++y) {
      int in_row = 0;
      for (std::size_t x = 0; x < w; ++x) in_row += water[y * w + x] != with_options[y * w + x] ? 1 : 0;
      if (in_row > 100) continue;  // the level line
      for (std::size_t x = 0; x < w; ++x) {
        if (water[y * w + x] == with_options[y * w + x]) continue;
        ++symbol;
        if (with_options[y * w + x] != without_options[y * w + x]) ++overlaps;
      }
    }
    SCOPED_TRACE(testing::Message() << "water " << p->SOILLAYERTABLE.WATERTABLEDEPTH << " m");
    EXPECT_GT(symbol, 20);
    EXPECT_EQ(overlaps, 0);
  }
}

class DebugLine : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("fundara-profile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "user");
    std::filesystem::create_directories(folder_ / "state");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_ / "user");
    fundara_test::put_file("debug", "the user's own file\n");
    fundara_test::put_file("debug.txt", "notes\r\n");
  }
  void TearDown() override {
    services::DebugLogSetName("", 0);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    ProfileTest::TearDown();
  }
  void copy_graph() {
    const int bitmap = bitmap_target(1800, 1250);
    profile::PILEGROUNDPROFILEBITMAP(*profile_test::rich_project(), {}, 0);
    graphics::WBitmapDestroy(bitmap);
  }
  void expect_user_files_untouched() {
    EXPECT_EQ(fundara_test::listing("."), (std::set<std::string>{"debug", "debug.txt"}));
    EXPECT_EQ(fundara_test::file_contents("debug"), "the user's own file\n");
    EXPECT_EQ(fundara_test::file_contents("debug.txt"), "notes\r\n");
  }
  std::filesystem::path folder_, previous_;
};

TEST_F(DebugLine, CopyWithATraceWritesOneLineToTheNamedLogOnly) {
  const std::string log = (folder_ / "state" / "debug.log").string();
  services::DebugLogSetName(log.c_str(), static_cast<int>(log.size()));
  copy_graph();
  expect_user_files_untouched();
  const std::string written = fundara_test::file_contents(log);
  EXPECT_EQ(written.rfind("STickDX", 0), 0u) << written;
  EXPECT_EQ(written.find("STickDX", 1), std::string::npos) << written;
  EXPECT_NE(written.find("5.0"), std::string::npos) << written;  // the interval of Qm = 22
}

TEST_F(DebugLine, WithoutANamedLogNothingIsWritten) {
  services::DebugLogSetName("", 0);
  copy_graph();
  expect_user_files_untouched();
}

}  // namespace
