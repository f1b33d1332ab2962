// A dialog larger than the room it is given: it scrolls only in the directions the room is too
// small for, its whole button row (a menu beside the buttons too) stays in sight, every control
// can be scrolled into view, and the keyboard's focus is followed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shown_fixture.h"

namespace {

using platform::testing::in_sight;
using platform::testing::focus_in_sight;
using platform::testing::inject;
using platform::testing::press_key;
using shown_test::Shown;
using namespace shown_test::keys;

// 350: a picture beside the button row reaching below the row's top, a field at the far right.
// 360: fields above a row of a button, a menu and OK.
constexpr std::string_view kFitDialogs = R"(
dialog 350 popup caption sysmenu
  title "Wide, a picture beside its buttons"
  size 600 300
  STATIC   351   4   4 300 292 ""       left
  EDIT     352 320  10  60 12 ""       autohscroll border tabstop group
  EDIT     353 530 250  60 12 ""       autohscroll border tabstop
  BUTTON   354 320 282  40 14 "Update" pushbutton tabstop group
  COMBOBOX 355 365 283  80 30 ""       dropdownlist vscroll tabstop group
  BUTTON     1 550 282  44 14 "OK"     defpushbutton tabstop group
end

dialog 360 popup caption sysmenu
  title "Fields above a button row"
  size 300 200
  EDIT     361  10  10  60 12 ""       autohscroll border tabstop group
  EDIT     362 200 160  60 12 ""       autohscroll border tabstop
  BUTTON   363  10 180  50 14 "Update" pushbutton tabstop group
  COMBOBOX 364  70 181  80 30 ""       dropdownlist vscroll tabstop group
  BUTTON     1 246 180  50 14 "OK"     defpushbutton tabstop group
end
)";

class DialogFit : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kFitDialogs);
  }
  void TearDown() override {
    if (dialogs::current_dialog_window() != platform::Handle::none) dialogs::WDialogUnload();
    Shown::TearDown();
  }
  static platform::Handle field(int id) { return dialogs::dialog_field(dialog(), id); }
};

// The room (client pixels) differs from the design size by the widths and heights given; each
// direction scrolls only where the room is too small for it, the dialog stays within the room,
// the button row is in sight wherever the controls are scrolled, and each control can be
// scrolled into sight.
TEST_F(DialogFit, EachDirectionScrollsOnlyWhereTheRoomIsTooSmall) {
  struct Case {
    const char* what;
    int dialog;
    int wider, taller;  // the room less the design size, pixels
    bool across, down;
    std::vector<int> row;       // the button row
    std::vector<int> controls;  // the rest, each scrolled into sight in turn
  };
  const std::vector<int> wide_row{354, 355, 1};
  // The picture, taller than a lower room's view, is whole where the room's height holds it.
  const std::vector<int> wide_rest{351, 352, 353};
  const std::vector<int> wide_fields{352, 353};
  const std::vector<int> small_row{363, 364, 1};
  const std::vector<int> small_rest{361, 362};
  const Case cases[] = {
      {"narrower, the height holds the bar", 350, -100, 100, true, false, wide_row, wide_rest},
      {"narrower, no height for the bar", 350, -100, 0, true, true, wide_row, wide_fields},
      {"narrower and lower", 350, -100, -100, true, true, wide_row, wide_fields},
      {"lower by less than the button row's strip", 360, 100, -5, false, true, small_row, small_rest},
      {"lower by more than the strip", 360, 100, -80, false, true, small_row, small_rest},
      {"narrower by a little, the height holds the bar", 360, -5, 100, true, false, small_row, small_rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_and_show(c.dialog);
    // The design size: the dialog put back by a room larger than it.
    platform::fit_dialog_within(dialog(), 10000, 10000);
    const platform::Point design = platform::dialog_window_size(dialog());
    const int room_width = design.x + c.wider;
    const int room_height = design.y + c.taller;
    platform::fit_dialog_within(dialog(), room_width, room_height);
    settle();
    ASSERT_TRUE(platform::dialog_scrolls(dialog()));
    const platform::Point limit = platform::dialog_scroll_limit(dialog());
    EXPECT_EQ(limit.x > 0, c.across) << limit.x;
    EXPECT_EQ(limit.y > 0, c.down) << limit.y;
    const platform::Point size = platform::dialog_window_size(dialog());
    EXPECT_LE(size.x, room_width);
    EXPECT_LE(size.y, room_height);
    for (const platform::Point at : {platform::Point{0, 0}, limit}) {
      platform::scroll_dialog_to(dialog(), at.x, at.y);
      settle();
      for (const int id : c.row) EXPECT_TRUE(in_sight(field(id))) << "row control " << id << " at " << at.x << ", " << at.y;
    }
    for (const int id : c.controls) {
      // The scroll position that shows the control: as far as its place asks for, in each direction.
      const platform::Rect content = platform::dialog_content_rect(dialog());
      const platform::Point to = platform::window_to_screen(field(id), {0, 0});
      const platform::Point origin = platform::window_to_screen(dialog(), {0, 0});
      const int x = to.x - origin.x - content.x;
      const int y = to.y - origin.y - content.y;
      bool seen = false;
      for (const platform::Point at : {platform::Point{0, 0}, platform::Point{x, 0}, platform::Point{0, y},
                                       platform::Point{x, y}, limit}) {
        platform::scroll_dialog_to(dialog(), at.x, at.y);
        settle();
        seen = seen || in_sight(field(id));
      }
      EXPECT_TRUE(seen) << "control " << id;
    }
    dialogs::WDialogUnload();
  }
}

// In a dialog that scrolls both ways, each control the focus reaches (by Tab, or given by the
// program) is scrolled into sight.
TEST_F(DialogFit, TheFocusedControlIsScrolledIntoSight) {
  load_and_show(350);
  platform::fit_dialog_within(dialog(), 10000, 10000);
  const platform::Point design = platform::dialog_window_size(dialog());
  platform::fit_dialog_within(dialog(), design.x / 2, design.y / 2);
  settle();
  const platform::Point limit = platform::dialog_scroll_limit(dialog());
  ASSERT_GT(limit.x, 0);
  ASSERT_GT(limit.y, 0);
  dialogs::WDialogSetField(352);
  settle();
  ASSERT_EQ(platform::focused_window(), field(352));
  inject(350, press_key(352, kTab));
  settle();
  ASSERT_EQ(platform::focused_window(), field(353));
  EXPECT_TRUE(focus_in_sight()) << "the far field";
  EXPECT_TRUE(in_sight(field(353)));
  inject(350, press_key(353, kTab));
  settle();
  EXPECT_TRUE(focus_in_sight()) << "the next control";
  platform::scroll_dialog_to(dialog(), limit.x, limit.y);
  settle();
  ASSERT_FALSE(in_sight(field(352)));
  dialogs::WDialogSetField(352);
  settle();
  EXPECT_TRUE(focus_in_sight()) << "the first field again";
}

}  // namespace
