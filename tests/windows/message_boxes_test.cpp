// Message boxes on the offscreen window system: button sets and default buttons, texts,
// icons, answers and their query, the modal state, and the boxes of the error reporter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modal_fixture.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "windows/message_boxes.h"

namespace {

using platform::testing::kPressEnter;
using platform::testing::kPressEscape;
using toolkit_test::Modal;
namespace answer = platform::box_answer;

using MessageBox = Modal;

// One row per call. The set and default_button values go into WMessageBox, and the other two
// fields hold what must come out. The buttons are compared as a vector, so their order counts as
// well as their presence.
struct ButtonCase {
  int set;
  // Not a position in the buttons list: in set 5 the value 1 picks Retry, which stands second, and
  // 2 picks Abort, which stands first. In sets 1 and 4 the rows with 7 and 0 land on Cancel.
  int default_button;
  std::vector<int> buttons;
  int focused;
};

// Enter answers with the button that has the focus, so the answer checks the focus too.
TEST_F(MessageBox, ButtonSetsAndTheirDefaultButtons) {
  // The last three rows cover sets 0, 9 and -1. They show a lone OK, which takes the focus
  // whatever default was asked for.
  const std::vector<ButtonCase> cases = {
      {1, 1, {answer::ok, answer::cancel}, answer::ok},
      {1, 7, {answer::ok, answer::cancel}, answer::cancel},
      {2, 1, {answer::retry, answer::cancel}, answer::retry},
      {2, 2, {answer::retry, answer::cancel}, answer::cancel},
      {3, 2, {answer::yes, answer::no}, answer::no},
      {3, 1, {answer::yes, answer::no}, answer::yes},
      {4, 1, {answer::yes, answer::no, answer::cancel}, answer::yes},
      {4, 2, {answer::yes, answer::no, answer::cancel}, answer::no},
      {4, 0, {answer::yes, answer::no, answer::cancel}, answer::cancel},
      {5, 1, {answer::abort, answer::retry, answer::ignore}, answer::retry},
      {5, 2, {answer::abort, answer::retry, answer::ignore}, answer::abort},
      {5, 3, {answer::abort, answer::retry, answer::ignore}, answer::ignore},
      {0, 2, {answer::ok}, answer::ok},
      {9, 1, {answer::ok}, answer::ok},
      {-1, 0, {answer::ok}, answer::ok},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + " default " + std::to_string(c.default_button));
    // The answer is set up before the call, because WMessageBox returns only after the box has
    // closed.
    platform::testing::answer_message_box(kPressEnter);
    windows::WMessageBox(c.set, 2, c.default_button, "Continue?", "Fundara");
    EXPECT_EQ(last_box().buttons, c.buttons);
    EXPECT_EQ(last_box().focus_button, c.focused);
    // Focus and default are separate fields of the record, so a box that focused one button but
    // marked another as default would fail here.
    EXPECT_EQ(last_box().default_button, c.focused);
    EXPECT_EQ(windows::ModalAnswer(), c.focused);
  }
}

TEST_F(MessageBox, YesAnswersOneThroughTheQueryAndSixAsStored) {
  platform::testing::answer_message_box(answer::yes);
  windows::WMessageBox(3, 2, 2, "Save the changes?", "Fundara");
  // Item 4 gives a condensed answer and item 15 the stored code, so the same Yes reads as 1 here
  // and as 6 below.
  EXPECT_EQ(windows::WDialogInfo(4), 1);
  EXPECT_EQ(windows::WDialogInfo(15), 6);
}

TEST_F(MessageBox, EveryAnswerThroughTheQuery) {
  struct Case {
    int set;
    int click;
    // Several buttons share a value: OK, Yes and Retry give 1, Cancel and Ignore give 0, No and
    // Abort give 2. Only item 15 tells them apart.
    int item4;
  };
  const std::vector<Case> cases = {
      {1, answer::ok, 1},    {1, answer::cancel, 0}, {5, answer::abort, 2}, {5, answer::retry, 1},
      {5, answer::ignore, 0}, {3, answer::yes, 1},    {3, answer::no, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer " + std::to_string(c.click));
    platform::testing::answer_message_box(c.click);
    windows::WMessageBox(c.set, 0, 1, "Question", "Fundara");
    EXPECT_EQ(windows::ModalAnswer(), c.click);
    EXPECT_EQ(windows::WDialogInfo(4), c.item4);
    EXPECT_EQ(windows::WDialogInfo(15), c.click);
  }
  // The dialog layer's items answer nothing without it.
  const windows::ModalHooks installed = windows::modal_hooks();
  // The hooks are shared state reached through a reference, so this empties them for later callers
  // too. The copy taken above must go back after the loop, or later tests would run without the
  // dialog layer.
  windows::modal_hooks() = windows::ModalHooks{};
  for (int item : {1, 2, 3, 5, 6, 9, 10, 14, 16, 19, 20, 0, -3}) EXPECT_EQ(windows::WDialogInfo(item), 0) << item;
  windows::modal_hooks() = installed;
}

TEST_F(MessageBox, EscapeClosesWithCancelOrTheOnlyButtonAndOtherwiseNot) {
  // Set 0 has no Cancel, so Escape gives its single OK button.
  const std::vector<std::pair<int, int>> cases = {
      {1, answer::cancel}, {2, answer::cancel}, {4, answer::cancel}, {0, answer::ok}};
  for (const auto& [set, expected] : cases) {
    platform::testing::answer_message_box(kPressEscape);
    windows::WMessageBox(set, 0, 1, "Question", "Fundara");
    EXPECT_EQ(windows::ModalAnswer(), expected) << "set " << set;
  }
  // Yes and No, Abort, Retry and Ignore: the box stays until a button is pressed (here the
  // test facility reports it and closes it).
  expect_unanswered_modals();
  for (int set : {3, 5}) {
    platform::testing::answer_message_box(kPressEscape);
    windows::WMessageBox(set, 0, 1, "Question", "Fundara");
  }
  // One report for each of the two sets. A box that accepted Escape as an answer would leave the
  // count short.
  EXPECT_EQ(toolkit_test::watchdog_reports().size(), 2u);
}

TEST_F(MessageBox, TextsLoseTrailingBlanksAndEveryBreakStyleBreaksALine) {
  // The 17 characters sit in a field of 60, and the box must show just those 17.
  const auto text = services::FixedText<60>::from("Save the changes?");
  const auto title = services::FixedText<30>::from("Fundara");
  platform::testing::answer_message_box(answer::ok);
  windows::WMessageBox(0, 4, 1, text, title);
  EXPECT_EQ(last_box().text, "Save the changes?");
  EXPECT_EQ(last_box().title, "Fundara");

  // A carriage return followed by a line feed counts as one break, while two carriage returns
  // count as two, so the fourth row expects an empty line in both places. The explicit length 12
  // in the last row keeps the zero byte and the text behind it; a plain literal would already stop
  // at "Shown".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"First line\rSecond line", "First line\nSecond line"},
      {"First line\r\nSecond line", "First line\nSecond line"},
      {"First line\nSecond line", "First line\nSecond line"},
      {"One\r\rThree\r\n\r\nFive", "One\n\nThree\n\nFive"},
      // Shown as typed, never read as markup.
      {"<b>Pile</b> & <i>layer</i>", "<b>Pile</b> & <i>layer</i>"},
      // The text ends at a zero byte.
      {std::string("Shown\0hidden", 12), "Shown"},
  };
  for (const auto& [given, shown] : cases) {
    platform::testing::answer_message_box(answer::ok);
    windows::WMessageBox(0, 0, 1, given, "Fundara");
    EXPECT_EQ(last_box().text, shown);
  }
}

TEST_F(MessageBox, IconsAndOutOfRangeValues) {
  // Icons 1 to 4 pass through unchanged, and a value on either side of that range becomes 0.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {-2, 0}};
  for (const auto& [icon, shown] : cases) {
    platform::testing::answer_message_box(answer::ok);
    windows::WMessageBox(0, icon, 1, "Text", "Fundara");
    EXPECT_EQ(last_box().icon, shown) << "icon " << icon;
  }
}

TEST_F(MessageBox, BelongsToTheMainWindowBlocksTheApplicationAndGivesTheFocusBack) {
  // The client needs the focus before the box opens, otherwise the last check could not show that
  // the focus came back. The ASSERT below stops the test if this setup fails.
  platform::focus_client(client());
  settle();
  ASSERT_EQ(platform::focused_client(), client());
  platform::testing::answer_message_box(answer::ok);
  windows::WMessageBox(1, 3, 1, "Text", "Fundara");
  settle();
  // The owner is the frame, although the client inside it held the focus.
  EXPECT_EQ(last_box().owner, frame());
  EXPECT_TRUE(last_box().application_modal);
  EXPECT_EQ(platform::focused_client(), client());
}

// With composed windows nothing is frozen: a window resized while the box is open keeps its
// resize, set aside for the getter after the box.
TEST_F(MessageBox, RepaintsAndResizesGoOnWhileABoxIsOpen) {
  // The callback runs while WMessageBox is still on the stack, so capturing by reference is fine,
  // and its return value becomes the answer.
  platform::testing::respond_to_message_box([&](const platform::testing::MessageBoxSeen&) {
    EXPECT_FALSE(windows::modal_freeze_in_force());
    platform::set_client_size(frame(), 640, 360);
    // Pumping before the answer is returned lets the resize be handled with the box still open,
    // not merely after it.
    for (int i = 0; i < 5; ++i) platform::pump(false);
    return answer::ok;
  });
  windows::WMessageBox(0, 0, 1, "Text", "Fundara");
  // The resize was set aside during the box, so it is fetched only now, with the new width and
  // height in value1 and value2.
  const Taken t = wait();
  EXPECT_EQ(t.kind, windows::kind::resize);
  EXPECT_EQ(t.event.window, 0);
  EXPECT_EQ(t.event.value1, 640);
  EXPECT_EQ(t.event.value2, 360);
}

TEST_F(MessageBox, FreezesNestAndNeverSnapshot) {
  // Starting at -1 makes the first check prove that the call wrote 0 into status.
  int status = -1;
  windows::ModalFreeze(1, -1, status);
  EXPECT_EQ(status, 0);
  // A second request before the first is released: even with both outstanding, no freeze is in
  // force.
  windows::ModalFreeze(1, 0, status);
  EXPECT_FALSE(windows::modal_freeze_in_force());
  windows::ModalFreeze(0, 0, status);
  windows::ModalFreeze(2, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(windows::modal_freeze_in_force());
}

TEST_F(MessageBox, ABoxNobodyAnswersIsReportedAndClosed) {
  expect_unanswered_modals();
  // Presets Yes, which set 1 does not offer, so the Cancel found afterwards must have been stored
  // by this box.
  windows::ModalAnswer() = 6;
  windows::WMessageBox(1, 0, 1, "Nobody answers", "Fundara");
  // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
  ASSERT_EQ(toolkit_test::watchdog_reports().size(), 1u);
  EXPECT_NE(toolkit_test::watchdog_reports().front().find("Nobody answers"), std::string::npos);
  // Closed as the window manager closes it: Cancel.
  EXPECT_EQ(windows::ModalAnswer(), answer::cancel);

  // An answer the box has no button for is reported the same way.
  platform::testing::answer_message_box(answer::yes);
  windows::WMessageBox(1, 0, 1, "No Yes here", "Fundara");
  // The reports add up within the test, so this second one brings the count to 2.
  EXPECT_EQ(toolkit_test::watchdog_reports().size(), 2u);
  EXPECT_EQ(windows::ModalAnswer(), answer::cancel);
}

// Error mode 4: three lines, OK and Cancel, the exclamation mark, OK first; Cancel ends the
// program at once with code 0.
TEST_F(MessageBox, TheErrorReporterAsksAndCancelEndsTheProgram) {
  // Static, so that the lambda can reach it without a capture. It outlives a single run of the
  // test, hence the clear().
  static std::vector<int> exits;
  exits.clear();
  // Records the exit code instead of ending the process, so ErrorReport returns and the checks
  // after it can run.
  services::service_hooks().exit_process = [](int code) { exits.push_back(code); };
  services::ErrorModeSet(services::kErrorMessageBox);

  platform::testing::answer_message_box(answer::ok);
  services::ErrorReport(1004, "WSelectFile");
  const auto& seen = last_box();
  EXPECT_EQ(seen.title, "Library Error");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(seen.buttons, (std::vector<int>{answer::ok, answer::cancel}));
  EXPECT_EQ(seen.icon, 3);
  EXPECT_EQ(seen.focus_button, answer::ok);
  // Two line breaks make three lines.
  EXPECT_EQ(std::count(seen.text.begin(), seen.text.end(), '\n'), 2) << seen.text;
  EXPECT_NE(seen.text.find("WSelectFile"), std::string::npos);
  EXPECT_NE(seen.text.find("Common dialog function call failed"), std::string::npos);
  EXPECT_TRUE(exits.empty());

  platform::testing::answer_message_box(answer::cancel);
  services::ErrorReport(1004, "WSelectFile");
  // The braces build a list holding the single code 0, not an empty list. It also shows that the
  // earlier OK added no exit.
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_EQ(windows::WDialogInfo(4), 0);

  // The error mode and the exit hook outlast this test, so both are put back for the tests that
  // follow.
  services::ErrorModeSet(0);
  services::service_hooks().exit_process = nullptr;
}

TEST_F(MessageBox, AProgramEndingWithAMessageShowsItWithoutOwner) {
  static std::vector<int> exits;
  exits.clear();
  services::service_hooks().exit_process = [](int code) { exits.push_back(code); };
  platform::testing::answer_message_box(answer::ok);
  // The code 5 must turn up twice: inside the message text and as the argument of the exit hook.
  services::IOsEndProgram("Out of memory", 5, std::string_view("Fundara"));
  const auto& seen = last_box();
  EXPECT_EQ(seen.text, "Abnormal exit (code 5) : Out of memory");
  EXPECT_EQ(seen.title, "Fundara");
  EXPECT_EQ(seen.buttons, std::vector<int>{answer::ok});
  EXPECT_EQ(seen.icon, 1);
  // No owner here, unlike an ordinary WMessageBox, which belongs to the frame; the box is
  // application modal all the same.
  EXPECT_EQ(seen.owner, platform::Handle::none);
  EXPECT_TRUE(seen.application_modal);
  EXPECT_EQ(exits, std::vector<int>{5});
  services::service_hooks().exit_process = nullptr;
}

}  // namespace
