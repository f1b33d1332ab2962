// A project saved and opened again as the user does it, through the program's menus and
// dialogs: the ground profile shows it as it was saved, and a project opened and left
// unchanged goes without a question.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app_state.h"
#include "dispatch_steps.h"
#include "file_commands.h"
#include "graphics/driver.h"
#include "main_window_driver.h"
#include "older_file_builder.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "recording_driver.h"
#include "scratch_files.h"

namespace {

namespace pt = platform::testing;
using main_window_test::click_menu;
using main_window_test::settle;

constexpr int kSoilLayersCommand = 40016;
constexpr int kLayersDialog = 186;
constexpr int kLayersGrid = 1425;
constexpr int kApply = 1431;
constexpr int kOk = 1432;

// The texts the ground profile draws, in order, as the window's redraw draws them now.
std::vector<std::string> profile_texts() {
  graphics_test::RecordingDrivers rec;
  app::steps::redraw_profile();
  std::vector<std::string> out;
  for (const auto& r : rec.log()) {
    if (r.op != graphics::op::draw_text) continue;
    const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
    std::string text(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  return out;
}

class Reopen : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    boxes_before_ = pt::message_boxes_seen().size();
  }
  std::size_t new_boxes() const { return pt::message_boxes_seen().size() - boxes_before_; }
  static void open_by_menu(const std::string& path) {
    pt::answer_file_dialog(path);
    click_menu(app::kOpenCommand);
  }
  static void save_as_by_menu(const std::string& path) {
    pt::answer_file_dialog(path);
    click_menu(app::kSaveAsCommand);
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  static model::SoilLayerTable& layers() { return app::app_state().project.SOILLAYERTABLE; }

  std::size_t boxes_before_ = 0;
};

// In Soil Layers, layer 1's top typed as 5, Apply, OK; Save As; another project opened; the
// saved file opened again: the ground level, the thicknesses and every text of the profile (its
// elevation scale from the ground down, the layers' levels) are as they were before the save,
// in SI and in English units. Neither open asks about saving, and the reopened project, unchanged, goes to the next
// open without a question.
TEST_F(Reopen, TheProfileShowsTheGroundLevelSaved) {
  for (const int units : {1, 2}) {
    SCOPED_TRACE(units == 1 ? "SI" : "English");
    open_by_menu(write_project("start.fdr", units));
    click_menu(kSoilLayersCommand);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(kLayersDialog, pt::at_cell(pt::type_into(kLayersGrid, std::string(16, '\b') + "5\r"), 3, 1));
    settle();
    click(kLayersDialog, kApply);
    click(kLayersDialog, kOk);
    ASSERT_EQ(layers().GROUNDELEVATION, 5.0);
    const std::vector<std::string> before = profile_texts();
    std::vector<double> thickness;
    for (int i = 1; i <= layers().NUMLAYERS; ++i) thickness.push_back(layers().LAYERTHICKNESS[i]);
    const std::string saved = at(units == 1 ? "saved-si.fdr" : "saved-english.fdr");
    save_as_by_menu(saved);
    const std::string bytes = fundara_test::file_contents(saved);

    open_by_menu(write_project("other.fdr", 1));
    ASSERT_EQ(app::app_state().current_project_file, at("other.fdr"));
    open_by_menu(saved);
    ASSERT_EQ(app::app_state().current_project_file, saved);
    EXPECT_EQ(layers().GROUNDELEVATION, 5.0);
    for (int i = 1; i <= layers().NUMLAYERS; ++i)
      EXPECT_EQ(layers().LAYERTHICKNESS[i], thickness[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(profile_texts(), before);

    open_by_menu(at("other.fdr"));
    EXPECT_EQ(app::app_state().current_project_file, at("other.fdr"));
    EXPECT_EQ(new_boxes(), 0u);
    EXPECT_EQ(fundara_test::file_contents(saved), bytes);
  }
}

// An older file with the ground at 10 is converted, its copy saved and opened from there: the
// project in the window has the ground at 10 on layer 1's top, and its layers keep their
// thicknesses.
TEST_F(Reopen, AConvertedOlderFileKeepsItsGroundLevel) {
  auto older = fixture::small_older_project(fixture::OlderVersion::v22);
  older.ground_elevation = 10.0;
  const std::string path = at("wharf.fdr");
  const auto file = fixture::build(older);
  fundara_test::put_file(path, std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  pt::answer_message_box(platform::box_answer::ok);
  open_by_menu(path);
  ASSERT_EQ(app::app_state().current_project_file, at("wharf Converted.FDR"));
  EXPECT_EQ(layers().GROUNDELEVATION, 10.0);
  EXPECT_EQ(layers().LAYERTOP[1], 10.0);
  ASSERT_EQ(layers().NUMLAYERS, static_cast<int>(older.layers.size()));
  for (int i = 1; i <= layers().NUMLAYERS; ++i)
    EXPECT_NEAR(layers().LAYERTHICKNESS[i], older.layers[static_cast<std::size_t>(i - 1)].thickness, 1e-12) << i;
  const std::vector<std::string> texts = profile_texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "10.0"), texts.end());
}

}  // namespace
