// Message boxes of the window system: line breaks, the buttons a box is made with, and the
// frame a handle lies in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "support.h"

namespace {

using platform_test::WindowTest;
namespace answer = platform::box_answer;

// Line breaks are checked as plain text in and out, without a window, while the box and handle
// tests open real frames through the window fixture. A box test queues its answer before opening
// the box, because the call returns with the button pressed. What the box showed is then read from
// the record the test facility keeps.
TEST(LineBreaks, EveryStyleBecomesOneLineFeed) {
  // A carriage return takes a line feed with it only when that follows directly. So "\n\r" is two
  // breaks, and "\r\r\n\n" is three: "\r", "\r\n" and "\n".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\rb", "a\nb"},       {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"},   {"a\n\rb", "a\n\nb"},
      {"\r\r\n\n", "\n\n\n"}, {"end\r", "end\n"}, {"", ""},           {"no breaks", "no breaks"},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(platform::normalise_line_breaks(given), shown);
}

using Box = WindowTest;

TEST_F(Box, ButtonsAreTakenOnceEachAndNoneValidMeansOk) {
  struct Case {
    std::vector<int> asked;
    int default_button;
    std::vector<int> shown;
    int focused;
  };
  // Repeated and unknown codes drop out and the rest keep their order: retry, retry, 0, 12, cancel
  // shows retry and cancel. With nothing left, OK stands alone and takes the focus whatever
  // default was asked.
  const std::vector<Case> cases = {
      {{answer::yes, answer::no}, answer::no, {answer::yes, answer::no}, answer::no},
      {{answer::retry, answer::retry, 0, 12, answer::cancel}, answer::cancel, {answer::retry, answer::cancel}, answer::cancel},
      {{}, answer::yes, {answer::ok}, answer::ok},
      {{0, -4, 8}, 0, {answer::ok}, answer::ok},
      // A default that is not among the buttons: the first.
      {{answer::abort, answer::retry, answer::ignore}, answer::ok, {answer::abort, answer::retry, answer::ignore}, answer::abort},
  };
  const platform::Handle f = platform::frame_of(open_client());
  for (const Case& c : cases) {
    // Enter presses the focused button, so the value returned also proves where the focus was.
    platform::testing::answer_message_box(platform::testing::kPressEnter);
    platform::MessageBoxOptions o;
    o.owner = f;
    o.text = "Text";
    o.title = "Title";
    o.buttons = c.asked;
    o.default_button = c.default_button;
    EXPECT_EQ(platform::message_box(o), c.focused);
    const auto& seen = platform::testing::message_boxes_seen().back();
    EXPECT_EQ(seen.buttons, c.shown);
    EXPECT_EQ(seen.focus_button, c.focused);
    EXPECT_EQ(seen.owner, f);
  }
  // A leftover responder would mean that some box never took its answer.
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
}

TEST_F(Box, TheTopLevelFrameOfEveryHandle) {
  platform::FrameOptions o;
  o.status_bar = true;
  const platform::Handle f = open(o);
  EXPECT_EQ(platform::top_level_frame(f), f);
  EXPECT_EQ(platform::top_level_frame(platform::frame_client(f)), f);
  EXPECT_EQ(platform::top_level_frame(platform::frame_status_bar(f)), f);
  EXPECT_EQ(platform::top_level_frame(platform::Handle::none), platform::Handle::none);
  // A handle kept after its frame is destroyed must give none, not a stale frame.
  const platform::Handle gone = platform::create_frame({});
  platform::destroy_frame(gone);
  EXPECT_EQ(platform::top_level_frame(gone), platform::Handle::none);
}

}  // namespace
