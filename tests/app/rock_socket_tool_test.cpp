// The rock-socket tool in the program's window, driven by its commands: the Tool command opens
// one window showing the input figure of the start method, Run draws the method's results, a
// second Tool command opens nothing, Exit and the close box, and File > Print to the PDF printer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "main_window_driver.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "recording_driver.h"
#include "tools/rock_socket_figures.h"
#include "tools/rock_socket_tool.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

using graphics_test::RecordingDrivers;
using main_window_test::dispatch_one;
using main_window_test::MainWindowTest;

class RockSocketTool : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    tools::rock_socket_input() = {};
  }
  void TearDown() override {
    if (const int w = tools::rock_socket_window(); w > 0) windows::WindowCloseChild(w);
    tools::rock_socket_input() = {};
    MainWindowTest::TearDown();
  }
  static bool command(int id) { return dispatch_one(windows::kind::command, id); }
  // The texts a command sends to the screen driver.
  static std::vector<std::string> texts_of_command(int id) {
    RecordingDrivers rec;
    std::vector<std::string> out;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text || r.device != graphics_test::Device::screen) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      out.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    };
    EXPECT_TRUE(command(id));
    return out;
  }
  static bool has(const std::vector<std::string>& t, std::string_view wanted) {
    return std::find(t.begin(), t.end(), wanted) != t.end();
  }
};

TEST_F(RockSocketTool, OneWindowShowingTheMethodsFigures) {
  const std::vector<std::string> opened = texts_of_command(40065);
  const int first = tools::rock_socket_window();
  ASSERT_GT(first, 0);
  // The start method is 4: its input figure, without the θ row.
  EXPECT_TRUE(has(opened, " = 0.60 m"));
  EXPECT_TRUE(has(opened, " = 5.00 m"));
  EXPECT_FALSE(has(opened, " = 20.00 degree") && has(opened, "Analysis Option: Specified Dip Angle of Discontinuity"));
  EXPECT_TRUE(texts_of_command(40065).empty());
  EXPECT_EQ(tools::rock_socket_window(), first);
  struct Case { int method; std::string_view value; };
  for (const Case c : {Case{1, "2.033 m"}, Case{2, "1.366 m"}, Case{3, "2.548 m"}, Case{4, "2.581 m"}}) {
    SCOPED_TRACE(c.method);
    tools::rock_socket_input().method = c.method;
    EXPECT_TRUE(has(texts_of_command(40166), c.value));
  }
  // A repaint or resize of the picture runs the tool again.
  for (const int kind : {windows::kind::repaint, windows::kind::resize}) {
    RecordingDrivers rec;
    int drawn = 0;
    rec.on_op = [&](const graphics_test::Recorded& r) { drawn += r.op == graphics::op::draw_text; };
    (void)dispatch_one(kind, 0, 0, tools::kRockSocketPicture, first);
    EXPECT_GT(drawn, 0) << kind;
  }
  EXPECT_TRUE(command(40155));
  EXPECT_EQ(windows::WindowExists(first), 0);
  EXPECT_EQ(tools::rock_socket_window(), 0);
  // The close box closes the window without the tool; another window takes the slot.
  EXPECT_TRUE(command(40065));
  const int second = tools::rock_socket_window();
  ASSERT_GT(second, 0);
  EXPECT_TRUE(dispatch_one(windows::kind::close, 0, 0, 0, second));
  windows::WindowOpenChildArgs args;
  args.title = "Another window";
  int other = -1;
  windows::WindowOpenChild(other, args);
  ASSERT_GT(other, 0);
  EXPECT_EQ(tools::rock_socket_window(), 0);
  EXPECT_FALSE(texts_of_command(40065).empty());
  EXPECT_GT(tools::rock_socket_window(), 0);
  EXPECT_NE(tools::rock_socket_window(), other);
  windows::WindowCloseChild(other);
}

// Define > Rock Socket Methods: the dialog shows the record's method; method 1 and OK store it
// and the picture shows the lateral bearing input figure; its close box reads it back too.
TEST_F(RockSocketTool, MethodDialogChoosesTheFigure) {
  ASSERT_TRUE(command(40065));
  ASSERT_TRUE(command(40126));
  dialogs::WDialogSelect(278);
  int index = 0;
  dialogs::WDialogGetRadioButton(1198, index);
  EXPECT_EQ(index, 4);
  dialogs::WDialogPutRadioButton(1198);
  RecordingDrivers rec;
  std::vector<std::string> drawn;
  rec.on_op = [&](const graphics_test::Recorded& r) {
    if (r.op != graphics::op::draw_text) return;
    const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
    drawn.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
  };
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1711, 0, 0, 278));
  EXPECT_EQ(tools::rock_socket_input().method, 1);
  EXPECT_TRUE(has(drawn, "Lateral Capacity Calculation for Rock Sockets"));
  ASSERT_TRUE(command(40126));
  dialogs::WDialogSelect(278);
  dialogs::WDialogPutRadioButton(1346);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 2, 0, 0, 278));
  EXPECT_EQ(tools::rock_socket_input().method, 3);
}

// File > Print to the PDF printer: one page with the title box and the closing sentence.
TEST_F(RockSocketTool, PrintToPdfGivesOnePageWithTheResult) {
  ASSERT_TRUE(command(40065));
  set("PATH", "/usr/bin:/bin");
  const std::string pdf = at("rock_socket.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
  platform::testing::answer_file_dialog(pdf);
  EXPECT_TRUE(command(40154));
  platform::testing::restore_printers();
  const std::string info = test_support::command_output("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  const std::string text = test_support::command_output("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Rock Socket against Planar"), std::string::npos) << text;
  EXPECT_NE(text.find("The required minimum rock socket length"), std::string::npos) << text;
}

}  // namespace
