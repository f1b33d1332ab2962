// The ground profile's copy commands, through the program's rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_run_driver.h"
#include "app_state.h"
#include "example_project.h"
#include "dispatch/program_calls.h"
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
#include "picture_printer_fixture.h"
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

// The base fixture calls start_toolkit through the virtual override, so this class changes only
// which toolkit the tests start.
class PictureCommands : public picture_test::PrinterFixture {
 protected:
  void start_toolkit() override { run_support::ensure_run_toolkit(); }
};

// The ground profile's copy rows (menu, toolbar, pop-up) draw its bitmap form of the program's
// project into 1800 x 1250 pixels, whatever the picture's size on the screen.
TEST_F(PictureCommands, CopyGraphRowsPutTheProfileBitmapOnTheClipboard) {
  // Start from empty tables, so that the rows registered next are the ones that answer the
  // commands below.
  dispatch::clear_dispatch_tables();
  app::register_picture_commands();
  app::app_state().project = *fundara_example::example_project();
  for (const int id : app::kCopyGraphCommands) {
    SCOPED_TRACE(id);
    int status = -1;
    // Text goes on the clipboard before each command, so a bitmap left by the previous id cannot
    // pass for this one's.
    graphics::ClipboardPutText(status, "before", 7);
    windows::ToolkitEvent command;
    command.value1 = id;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::command, command));
    // Both start at 0, so a query that finds no bitmap and writes nothing fails the size checks.
    int width = 0, height = 0;
    graphics::ClipboardQuery(3, 2, width);
    graphics::ClipboardQuery(4, 2, height);
    ASSERT_EQ(width, 1800);
    ASSERT_EQ(height, 1250);
    // One int per pixel: 1800 x 1250 gives 2,250,000 entries, which is why the size is asserted
    // first.
    std::vector<int> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    graphics::ClipboardGetPixels(pixels, status);
    ASSERT_EQ(status, 0);
    // 0xffffff is white; a bitmap of the right size but left blank fails here, while one pixel of
    // another colour is enough to pass.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](int c) { return c != 0xffffff; }))
        << "the profile drawn";
  }
  // The project and the dispatch tables outlive the test, so both are cleared for whatever runs
  // next in this process.
  app::reset_app_state();
  dispatch::clear_dispatch_tables();
}

}  // namespace
