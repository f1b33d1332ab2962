// The copy and print sequences that every picture command runs with its row.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dispatch/picture_sequences.h"
#include "graphics/bitmap_info.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "picture_printer_fixture.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "run_project_fixture.h"
#include "test_printers.h"
#include "windows/window_table.h"
#include "windows/window_ops.h"

namespace {

using platform::testing::click;

using test_support::command_output;

// Runs the copy and print sequences with small rows and checks what they leave behind: the notice,
// message boxes, clipboard, bitmap slots, printer log and drawing target. A row carries a drawing
// step and optional steps around it; recorder() usually serves as the drawing step and notes each
// call in drawn_. Message boxes and dialogs that wait get their answers beforehand, because a
// sequence runs to its end within one call. The main window and the toolkit's state outlive a
// single test, so free slots are compared with a count taken at the start.
constexpr int kPageSetupDialog = 32010;
constexpr int kFreeBitmapSlots = 6;

// The toolkit with a main window and the program's resources (the "Copying" notice is the
// program's dialog), started once.
void ensure_toolkit() {
  resources::register_application();
  platform::testing::ensure_test_application();
  // A live frame in window slot 0 is the sign that the start was already done. Later calls stop
  // here, so a second main window is not opened.
  if (platform::is_live(windows::window_slot(0).frame)) return;
  toolkit::ToolkitStartUp();
  services::ErrorModeSet(0);
  windows::WindowOpenArgs main_window;
  main_window.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  main_window.width = 1000;
  main_window.height = 700;
  main_window.title = "Fundara";
  windows::WindowOpen(main_window);
  // A few passes of the event pump let the new window's events be handled before a test draws in
  // it or reads its pixels.
  for (int i = 0; i < 5; ++i) platform::pump(false);
}

// The recorder, the drawn_ list and new_boxes() come from the base fixture; this class only
// supplies the toolkit start.
class PictureSequences : public picture_test::PrinterFixture {
 protected:
  void start_toolkit() override { ensure_toolkit(); }
};

TEST_F(PictureSequences, CopyDrawsIntoABitmapOfTheRowsHeightForTheClipboard) {
  const int free_before = graphics::WBitmapInfo(1, kFreeBitmapSlots);
  bool notice_hidden_first = false;
  // This step runs inside the sequence and notes whether the notice is already hidden at that
  // moment, which could not be told after the return. The flag starts as false, so a step that is
  // never run fails the test too.
  dispatch::CopyRow row{1250, recorder(), [&] {
                     notice_hidden_first = !platform::is_shown(dialogs::dialog_window_by_id(dispatch::kCopyingDialog));
                   }};
  // The list of dialogs seen is not emptied here, so the test checks that it grows by one, not its
  // full length.
  const std::size_t shows = platform::testing::toolkit_dialogs_seen().size();
  EXPECT_EQ(dispatch::run_copy_sequence(row), dispatch::CopyResult::copied);

  const auto& seen = platform::testing::toolkit_dialogs_seen();
  ASSERT_EQ(seen.size(), shows + 1);
  EXPECT_EQ(seen.back().dialog_id, dispatch::kCopyingDialog);
  EXPECT_EQ(seen.back().title, "Copying");
  EXPECT_FALSE(seen.back().waits);
  EXPECT_TRUE(notice_hidden_first);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].kind, 2);
  // The height is the row's 1250, while the width of 1800 is not in the row: the sequence chooses
  // it. The clipboard must then report the same two sizes.
  EXPECT_EQ(drawn_[0].width, 1800);
  EXPECT_EQ(drawn_[0].height, 1250);
  int width = 0, height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  EXPECT_EQ(width, 1800);
  EXPECT_EQ(height, 1250);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);  // the window is the target again
  EXPECT_EQ(graphics::WBitmapInfo(1, kFreeBitmapSlots), free_before);
  EXPECT_TRUE(new_boxes().empty());
}

// With every bitmap slot taken the copy stops before drawing, so nothing lands in the window,
// and says so.
TEST_F(PictureSequences, CopyWithoutABitmapDrawsNothingAndTellsTheUser) {
  const platform::Handle client = windows::window_slot(0).client;
  const int pixel = platform::testing::grab_colour(client, 40, 40);
  std::vector<int> taken;
  // Small bitmaps use up the slots until the free count is 0. The assertion inside also ends the
  // loop if a create fails, since the count might then never reach 0.
  while (graphics::WBitmapInfo(1, kFreeBitmapSlots) > 0) {
    int handle = 0;
    graphics::WBitmapCreate(handle, 4, 4);
    ASSERT_GT(handle, 0);
    taken.push_back(handle);
  }
  platform::testing::answer_message_box(platform::box_answer::ok);
  EXPECT_EQ(dispatch::run_copy_sequence({1250, recorder(), {}}), dispatch::CopyResult::no_bitmap);
  // The slots are shared with the other tests, so they are given back before the checks, where a
  // failed assertion could leave the test early.
  for (const int handle : taken) graphics::WBitmapDestroy(handle);

  EXPECT_TRUE(drawn_.empty());
  EXPECT_EQ(platform::testing::grab_colour(client, 40, 40), pixel);
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Copying");
  EXPECT_EQ(boxes[0].icon, 3);
}

// A clipboard that does not take the picture is told, and the bitmap still goes. (A drawing step
// that drops its own bitmap stands in for a refusing clipboard.)
TEST_F(PictureSequences, AFailedClipboardPutIsTold) {
  const int free_before = graphics::WBitmapInfo(1, kFreeBitmapSlots);
  platform::testing::answer_message_box(platform::box_answer::ok);
  // The step asks for the handle of the bitmap being drawn on and destroys it, so the sequence has
  // no picture left to put on the clipboard.
  const dispatch::CopyRow row{900, [] { graphics::WBitmapDestroy(graphics::IGrDrawableInfo(2)); }, {}};
  EXPECT_EQ(dispatch::run_copy_sequence(row), dispatch::CopyResult::not_on_clipboard);
  ASSERT_EQ(new_boxes().size(), 1u);
  EXPECT_EQ(new_boxes()[0].text, "The picture could not be copied to the clipboard.");
  // The count must match although the bitmap was already gone when the sequence came to its own
  // clean-up.
  EXPECT_EQ(graphics::WBitmapInfo(1, kFreeBitmapSlots), free_before);
}

TEST_F(PictureSequences, PrintCancelledPrintsNothingButRedraws) {
  int redraws = 0;
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(2)});
  EXPECT_FALSE(dispatch::run_print_sequence({"Fundara Ground Profile", recorder(), {}, [&] { ++redraws; }}));
  EXPECT_TRUE(drawn_.empty());
  EXPECT_TRUE(platform::testing::printer_log().empty());
  // The redraw is due even when the sequence returns false, so a caller cannot take a redraw as
  // proof of a print.
  EXPECT_EQ(redraws, 1);
}

// Where no printer is installed the PDF printer stands in: one page, titled with the job.
TEST_F(PictureSequences, PrintOkOnThePdfPrinterWritesOnePageUnderTheJobTitle) {
  const std::string folder = run_support::make_temp_folder();
  const std::string pdf = folder + "/page.pdf";
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  // The PDF printer needs a file to write to, so the file dialog is answered as well as the page
  // setup.
  platform::testing::answer_file_dialog(pdf);
  EXPECT_TRUE(dispatch::run_print_sequence({"Fundara Ground Profile", recorder(), {}, {}}));
  // The newline in front lets the search below, which looks for a name at the start of a line,
  // match the first line of the output too.
  const std::string info = "\n" + command_output("pdfinfo '" + pdf + "'");
  run_support::remove_temp_folder(folder);
  // pdfinfo's fields: the name, blanks, the value.
  const auto field = [&info](const std::string& name) {
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return std::string();
    // The position found is that of the newline, so the name's length plus 2 steps over newline,
    // name and colon. For "Pages" that is 5 + 2 = 7 characters on, from where the blanks are
    // skipped.
    const std::size_t value = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(value, info.find('\n', value) - value);
  };
  EXPECT_EQ(field("Pages"), "1") << info;
  EXPECT_EQ(field("Title"), "Fundara Ground Profile") << info;
  ASSERT_EQ(drawn_.size(), 1u);
}

// OK prints one page under the job title, drawn inside margins of 30 points (250 dots at 600
// dots per inch), and gives the screen back.
TEST_F(PictureSequences, PrintOkSendsOnePageWithTheTitleInsideThirtyPointMargins) {
  std::vector<std::string> order;
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  const dispatch::PrintRow row{"Fundara Ground Profile",
                          [&] {
                            order.push_back("draw");
                            // The line starts at x 0, the left edge of the drawing area, so its
                            // first coordinate in the log shows the left margin: 30 points at 72
                            // to the inch and 600 dots per inch give 30 / 72 * 600 = 250.
                            graphics::IGrSegment(0.0f, 0.5f, 1.0f, 0.5f);
                          },
                          [&] { order.push_back("before"); }, [&] { order.push_back("redraw"); }};
  EXPECT_TRUE(dispatch::run_print_sequence(row));
  EXPECT_EQ(order, (std::vector<std::string>{"before", "draw", "redraw"}));

  const auto& log = platform::testing::printer_log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("title=Fundara Ground Profile"), std::string::npos) << log.front();
  EXPECT_EQ(log.back(), "end");
  // The count starts at 1 because a "page" entry is taken as the start of a further page; a job of
  // one page has none.
  int pages = 1;
  std::string line;
  for (const std::string& l : log) {
    if (l == "page") ++pages;
    if (l.starts_with("line ")) line = l;
  }
  EXPECT_EQ(pages, 1);
  ASSERT_FALSE(line.empty());
  // The blank after 250 matters: without it a start such as 2500 would pass as well.
  EXPECT_TRUE(line.starts_with("line 250 ")) << line;
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
}

}  // namespace
