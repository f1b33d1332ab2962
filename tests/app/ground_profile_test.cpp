// The ground profile in the program's window: drawn into the pane when a project opens, redrawn
// on a resize, copied through the pane toolbar and printed, with the program's own entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app_state.h"
#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "main_program.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "picture_commands.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "dispatch_steps.h"
#include "run_project_fixture.h"
#include "test_colours.h"
#include "windows/window_ops.h"

namespace {

using main_window_test::click_menu;
using main_window_test::click_pane_toolbar;

using test_colours::kWhite;

class GroundProfileWindow : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    const std::string file = at("example.fdr");
    ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), file));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }

  static platform::Handle picture() {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(app::kProfilePage), app::kProfileField);
  }

  // The picture's pixels as it shows them now.
  std::vector<int> picture_pixels(int& width, int& height) const {
    const std::string png = at("picture.png");
    std::vector<int> pixels;
    EXPECT_TRUE(platform::testing::grab_to_png(picture(), png));
    EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
    return pixels;
  }

  // The colours of the example's layers, by the material each names.
  static std::set<int> layer_colours() {
    const model::ProjectModel& p = app::app_state().project;
    std::set<int> out;
    for (int i = 1; i <= p.SOILLAYERTABLE.NUMLAYERS; ++i)
      out.insert(model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALCOLOUR[model::layer_material(p, i)]);
    return out;
  }

  static bool shows_a_layer(const std::vector<int>& pixels) {
    const std::set<int> colours = layer_colours();
    return std::any_of(pixels.begin(), pixels.end(), [&](int c) { return colours.contains(c); });
  }
};

TEST_F(GroundProfileWindow, OpeningDrawsTheProfileAndAResizeRedrawsItInFull) {
  int width = 0, height = 0;
  const std::vector<int> opened = picture_pixels(width, height);
  ASSERT_GT(width, 100);
  EXPECT_TRUE(shows_a_layer(opened));
  // The screen form's grey frame at the corner.
  EXPECT_EQ(opened.front(), 0x808080);

  // Erased, then a real resize of the main window: the picture's repaint draws the profile again.
  app::erase_ground_profile();
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(1200, 700);
  for (int i = 0; i < 20; ++i) platform::pump(false);
  for (int i = 0; i < 50; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
    (void)dispatch::dispatch_event(kind, event);
  }
  int w2 = 0, h2 = 0;
  const std::vector<int> resized = picture_pixels(w2, h2);
  EXPECT_TRUE(shows_a_layer(resized));
  // Equal to a fresh drawing at its size.
  windows::WindowSetCurrent(app::ground_profile_pane());
  app::steps::redraw_profile();
  windows::WindowSetCurrent(0);
  int w3 = 0, h3 = 0;
  const std::vector<int> fresh = picture_pixels(w3, h3);
  EXPECT_EQ(std::make_pair(w2, h2), std::make_pair(w3, h3));
  EXPECT_TRUE(resized == fresh);
}

TEST_F(GroundProfileWindow, CopyGraphOnThePaneToolbarPutsTheWholeProfileOnTheClipboard) {
  click_pane_toolbar(app::kCopyGraphCommands[1]);
  int width = 0, height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  ASSERT_EQ(width, 1800);
  ASSERT_EQ(height, 1250);
  std::vector<int> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  int status = -1;
  graphics::ClipboardGetPixels(pixels, status);
  ASSERT_EQ(status, 0);
  // No frame: the corner is white, and the layers reach into the picture.
  EXPECT_EQ(pixels.front(), kWhite);
  EXPECT_TRUE(shows_a_layer(pixels));
}

TEST_F(GroundProfileWindow, PrintToPdfGivesOnePageWithTheElevationTitleAndTheSection) {
  set("PATH", "/usr/bin:/bin");
  const std::string pdf = at("profile.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
  platform::testing::answer_file_dialog(pdf);
  click_menu(app::kPrintProfileCommands[0]);
  platform::testing::restore_printers();
  const std::string info = test_support::command_output("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  const std::string text = test_support::command_output("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Elevation (m)"), std::string::npos) << text;
  EXPECT_NE(text.find("Outside Diameter:"), std::string::npos) << text;
  EXPECT_NE(text.find("Pipe Section (Open-ended unplugged)"), std::string::npos) << text;
}

// The section shown is the input panel list's selection; an item beyond the project's sections
// draws no pile and leaves the current pile as it was.
TEST_F(GroundProfileWindow, TheListsSectionIsTheCurrentPile) {
  const std::string_view items[] = {"Steel pipe", "Precast concrete", "A third"};
  model::PileInfo& pile = app::app_state().project.PILEINFO;
  for (const int selected : {2, 3}) {
    dialogs::WDialogSelect(app::kSectionListDialog);
    dialogs::WDialogPutMenu(app::kSectionList, items, 3, selected);
    pile.CURRENTSECTIONTYPE = 99;
    windows::WindowSetCurrent(app::ground_profile_pane());
    app::steps::redraw_profile();
    EXPECT_EQ(pile.CURRENTSECTIONTYPE, selected == 2 ? model::kSectionRectangular : 99) << selected;
  }
}

}  // namespace
