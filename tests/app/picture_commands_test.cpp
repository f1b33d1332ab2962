// The ground profile's copy commands, through the program's rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run_driver.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dialogs/dialog_table.h"
#include "graphics/bitmap_info.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "hardcopy/printer.h"
#include "picture_commands.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "run_project_fixture.h"
#include "hardcopy/settings.h"
#include "windows/window_table.h"
#include "test_printers.h"

namespace {

// What a drawing step saw: the target it drew into and its size.
struct Drawn {
  int kind = 0, width = 0, height = 0;
};

class PictureCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    run_support::ensure_run_toolkit();
    platform::testing::set_printers({test_printers::a4_recorder()});
    platform::testing::printer_log().clear();
    // The printer chosen by an earlier case is not among these; the printer device is
    // selected and available, as at start-up.
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    // Nor are the page and margins an earlier case left behind.
    hardcopy::printer_setup() = hardcopy::PrinterSetupState{};
    hardcopy::hardcopy_settings_reset();
    hardcopy::IGrHardcopyDevice(1, 10);
    hardcopy::image_print().printer_available = 1;
    boxes_before_ = platform::testing::message_boxes_seen().size();
  }
  void TearDown() override {
    platform::testing::restore_printers();
    EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  }

  // A drawing step that records its target and fills it red.
  std::function<void()> recorder() {
    return [this] {
      drawn_.push_back({graphics::IGrDrawableInfo(1), graphics::IGrDrawableInfo(4), graphics::IGrDrawableInfo(5)});
      graphics::IGrColourNumbering(24);
      graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
      graphics::IGrFillStyle(4);
      graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    };
  }
  std::vector<platform::testing::MessageBoxSeen> new_boxes() const {
    const auto& all = platform::testing::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes_before_), all.end()};
  }

  std::vector<Drawn> drawn_;
  std::size_t boxes_before_ = 0;
};

// The ground profile's copy rows (menu, toolbar, pop-up) draw its bitmap form, no layer
// highlighted, into 1800 x 1250 pixels, whatever the picture's size on the screen.
TEST_F(PictureCommands, CopyGraphRowsPutTheProfileBitmapOnTheClipboard) {
  dispatch::clear_dispatch_tables();
  app::register_picture_commands();
  std::vector<int> layers;
  app::entries().PILEGROUNDPROFILEBITMAP = [&](std::int32_t layer) {
    layers.push_back(layer);
    recorder()();
  };
  for (const int id : app::kCopyGraphCommands) {
    SCOPED_TRACE(id);
    windows::ToolkitEvent command;
    command.value1 = id;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::command, command));
    int width = 0, height = 0;
    graphics::ClipboardQuery(3, 2, width);
    graphics::ClipboardQuery(4, 2, height);
    EXPECT_EQ(width, 1800);
    EXPECT_EQ(height, 1250);
  }
  EXPECT_EQ(layers, (std::vector<std::int32_t>{0, 0, 0}));
  ASSERT_EQ(drawn_.size(), 3u);
  EXPECT_EQ(drawn_[2].kind, 2);
  app::reset_entries();
  dispatch::clear_dispatch_tables();
}

}  // namespace
