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
  EXPECT_EQ(pixel(copied, 1800, 1600, 300), 0x6090b0);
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
