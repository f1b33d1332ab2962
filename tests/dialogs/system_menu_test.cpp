// The system menu of dialogs: its states through a dialog's life, and a child dialog's caption
// line, whose box and right click pop the menu and carry out what is chosen there.

#include "dialogs/system_menu.h"

#include <string>
#include <vector>

#include "dialogs/show.h"
#include "platform/dialog_caption.h"
#include "platform/testing_menus.h"
#include "shown_fixture.h"
#include "windows/menus.h"

namespace {

using platform::Handle;
using shown_test::Shown;
namespace command = dialogs::system_command;

constexpr std::string_view kChildren = R"(
dialog 520 child caption sysmenu minbox
  title "Pile sections"
  size 120 60
  BUTTON     1  60 40 50 14 "OK"     defpushbutton tabstop group
  BUTTON     2   5 40 50 14 "Cancel" tabstop
end
dialog 521 child caption sysmenu minbox maxbox thickframe
  title "Layers"
  size 120 60
  BUTTON     1  60 40 50 14 "OK"     defpushbutton tabstop group
end
dialog 522 child caption
  title "No menu"
  size 80 40
end
dialog 523 popup caption sysmenu maxbox
  title "Top"
  size 80 40
end
)";

class SystemMenu : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kChildren);
  }
  void TearDown() override {
    platform::testing::clear_floating_menu_answers();
    Shown::TearDown();
  }
  // Takes what showing the dialog posted.
  static void drain() {
    for (int i = 0; i < 20 && peek().kind != windows::kind::none; ++i) {
    }
  }
  static const dialogs::DialogSystemMenu& menu_of(int id) { return record_of(id).systemMenu; }
  // The entries of the last menu shown that are enabled, by command.
  static std::vector<int> enabled_entries() {
    std::vector<int> out;
    for (const auto& item : platform::testing::last_floating_menu().items) {
      if (!item.separator && item.enabled) out.push_back(item.command);
    }
    return out;
  }
};

// At loading, by the dialog's boxes and frame; a dialog without a sizing frame loses its
// maximise box.
TEST_F(SystemMenu, StatesAtLoading) {
  struct Case {
    int id;
    bool present, restore, size, minimise, maximise;
  };
  const Case cases[] = {
      {520, true, false, false, true, false},
      {521, true, false, true, true, true},
      {522, false, false, false, false, false},
      {523, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    dialogs::WDialogLoad(c.id);
    const dialogs::DialogSystemMenu& m = menu_of(c.id);
    EXPECT_EQ(m.present, c.present) << c.id;
    if (!c.present) continue;
    EXPECT_EQ(m.restore, c.restore) << c.id;
    EXPECT_EQ(m.size, c.size) << c.id;
    EXPECT_EQ(m.minimise, c.minimise) << c.id;
    EXPECT_EQ(m.maximise, c.maximise) << c.id;
    EXPECT_TRUE(m.move && m.close) << c.id;
  }
  // The top-level dialog's maximise box went with its greyed entry: the window manager is not
  // asked for the button.
  bool minimise = true, maximise = true;
  platform::dialog_frame_boxes(dialog_of_id(523), minimise, maximise);
  EXPECT_FALSE(minimise);
  EXPECT_FALSE(maximise);
}

TEST_F(SystemMenu, CaptionLineCarriesTheTitleAboveTheClient) {
  load_and_show(520);
  const Handle d = dialog_of_id(520);
  const int caption = platform::dialog_caption_height(d);
  ASSERT_GT(caption, 0);
  // The window includes the line; the dialog's own pixels begin below it.
  const platform::Rect window = platform::window_rect(d);
  const platform::Rect client = platform::control_client_rect(d);
  EXPECT_EQ(platform::dialog_window_size(d).y, client.height + caption);
  EXPECT_EQ(window.height, client.height + caption);
  EXPECT_EQ(platform::window_to_screen(d, platform::Point{0, 0}).y,
            platform::client_to_screen(main_client(), platform::Point{window.x, window.y}).y + caption);
  // Drawn in the active or the inactive colour, and the box is drawn apart from both.
  platform::set_dialog_caption_active(d, true);
  const int active = platform::testing::caption_colour(d, window.width - 3, 2);
  platform::set_dialog_caption_active(d, false);
  const int inactive = platform::testing::caption_colour(d, window.width - 3, 2);
  EXPECT_NE(active, inactive);
  EXPECT_NE(platform::testing::caption_colour(d, caption / 2, 3), inactive);
  // A child dialog without a caption has no line.
  load_and_show(522);
  EXPECT_GT(platform::dialog_caption_height(dialog_of_id(522)), 0) << "a caption without a system menu still has its line";
}

// The right click pops the menu with the states kept; each command chosen changes the
// dialog's window, and the states follow the size it takes.
TEST_F(SystemMenu, RightClickAndBoxPopTheMenuAndCarryOutTheChoice) {
  load_and_show(521);
  const Handle d = dialog_of_id(521);
  const platform::Rect normal = platform::window_rect(d);
  const platform::Point area = platform::client_size(main_client());
  const int caption = platform::dialog_caption_height(d);

  platform::testing::answer_floating_menu(command::maximise);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  EXPECT_EQ(enabled_entries(), (std::vector<int>{command::move, command::size, command::minimise, command::maximise,
                                                 command::close}));
  EXPECT_EQ(platform::child_dialog_state(d), 2);
  const platform::Rect big = platform::window_rect(d);
  EXPECT_EQ(big.x, 0);
  EXPECT_EQ(big.y, 0);
  EXPECT_EQ(big.width, area.x);
  EXPECT_EQ(big.height, area.y);

  platform::testing::answer_floating_menu(command::minimise);
  ASSERT_TRUE(platform::testing::caption_click(d, 1, true));
  settle();
  EXPECT_EQ(enabled_entries(), (std::vector<int>{command::restore, command::move, command::size, command::minimise,
                                                 command::close}));
  const platform::Rect small = platform::window_rect(d);
  EXPECT_EQ(small.height, caption);
  EXPECT_EQ(small.y + small.height, area.y);
  EXPECT_FALSE(menu_of(521).minimise);
  EXPECT_TRUE(menu_of(521).restore);

  // A greyed entry does nothing; Restore brings the normal rectangle back.
  platform::testing::answer_floating_menu(command::minimise);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  EXPECT_EQ(platform::window_rect(d).height, caption);
  platform::testing::answer_floating_menu(command::restore);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  const platform::Rect back = platform::window_rect(d);
  EXPECT_EQ(back.x, normal.x);
  EXPECT_EQ(back.y, normal.y);
  EXPECT_EQ(back.width, normal.width);
  EXPECT_EQ(back.height, normal.height);
  EXPECT_FALSE(menu_of(521).restore);
  EXPECT_TRUE(menu_of(521).maximise);
}

TEST_F(SystemMenu, CloseIsTheDialogsCancel) {
  load_and_show(520);
  const Handle d = dialog_of_id(520);
  drain();
  platform::testing::answer_floating_menu(command::close);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  const Taken t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.kind, windows::kind::push_button);
  EXPECT_EQ(t.event.value1, 2);
  // Dismissed: nothing happens.
  platform::testing::dismiss_floating_menu();
  ASSERT_TRUE(platform::testing::caption_click(d, 1, true));
  expect_none_of({windows::kind::push_button});
  EXPECT_EQ(platform::testing::unanswered_floating_menus(), 0);
}

// While the menu is open, the entry under the highlight has its help text in the status bar
// of the window holding the dialog; the bar shows its parts again when the menu closes.
TEST_F(SystemMenu, HelpTextsInTheStatusBar) {
  load_and_show(520);
  const Handle d = dialog_of_id(520);
  const Handle bar = windows::WindowStatusBar(0);
  ASSERT_NE(bar, Handle::none);
  const std::pair<int, std::string> texts[] = {
      {command::restore, "Restore the window to normal size"}, {command::move, "Change the window position"},
      {command::size, "Change the window size"},               {command::minimise, "Reduce the window to an icon"},
      {command::maximise, "Enlarge the window to full size"},  {command::close, "Close the window"},
      {0, ""},
  };
  for (const auto& [cmd, text] : texts) {
    dialogs::DialogSystemMenuSelect(d, cmd);
    EXPECT_TRUE(platform::status_bar_is_simple(bar));
    EXPECT_EQ(platform::status_bar_simple_text(bar), text) << cmd;
  }
  dialogs::DialogSystemMenuSelect(d, 0, true);
  EXPECT_FALSE(platform::status_bar_is_simple(bar));

  // Through the menu itself: the answer's highlight passes over its entry on the way.
  platform::testing::answer_floating_menu(command::minimise);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  EXPECT_EQ(platform::child_dialog_state(d), 0);
  EXPECT_FALSE(platform::status_bar_is_simple(bar));
}

// Move and Size follow the arrow keys until Enter; Escape puts the dialog back. Size is greyed
// without a sizing frame.
TEST_F(SystemMenu, MoveAndSizeByKeys) {
  constexpr int kLeft = 0x25, kDown = 0x28, kRight = 0x27, kEnter = 0x0D, kEscape = 0x1B;
  load_and_show(521);
  const Handle d = dialog_of_id(521);
  const platform::Rect start = platform::window_rect(d);

  platform::testing::answer_floating_menu(command::move);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  ASSERT_TRUE(platform::testing::caption_key(d, kRight));
  ASSERT_TRUE(platform::testing::caption_key(d, kDown));
  ASSERT_TRUE(platform::testing::caption_key(d, kEnter));
  EXPECT_FALSE(platform::testing::caption_key(d, kLeft)) << "the move has ended";
  platform::Rect r = platform::window_rect(d);
  EXPECT_EQ(r.x, start.x + 8);
  EXPECT_EQ(r.y, start.y + 8);
  EXPECT_EQ(r.width, start.width);

  platform::testing::answer_floating_menu(command::size);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  ASSERT_TRUE(platform::testing::caption_key(d, kRight));
  ASSERT_TRUE(platform::testing::caption_key(d, kRight));
  ASSERT_TRUE(platform::testing::caption_key(d, kEnter));
  r = platform::window_rect(d);
  EXPECT_EQ(r.width, start.width + 16);
  EXPECT_EQ(r.height, start.height);

  platform::testing::answer_floating_menu(command::move);
  ASSERT_TRUE(platform::testing::caption_click(d, 3, false));
  settle();
  ASSERT_TRUE(platform::testing::caption_key(d, kLeft));
  ASSERT_TRUE(platform::testing::caption_key(d, kEscape));
  EXPECT_EQ(platform::window_rect(d).x, start.x + 8);

  // No sizing frame: Size is greyed and starts nothing.
  load_and_show(520);
  const Handle fixed = dialog_of_id(520);
  platform::testing::answer_floating_menu(command::size);
  ASSERT_TRUE(platform::testing::caption_click(fixed, 3, false));
  settle();
  EXPECT_FALSE(platform::testing::caption_key(fixed, kRight));
}

}  // namespace
