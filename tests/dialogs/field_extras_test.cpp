// Trackbar keys and the painted selection, radio groups under the arrow keys, edit selections,
// tab stops of lists and multi-line edits, and the decimal character of numeric templates.

#include <array>
#include <string>
#include <vector>

#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_field_extras.h"
#include "services/os_services.h"
#include "shown_fixture.h"

namespace {

using platform::Handle;
using platform::testing::click;
using platform::testing::hold_key;
using platform::testing::inject;
using platform::testing::press_key;
using platform::testing::release_key;
using shown_test::Shown;

using namespace shown_test::keys;

constexpr int kShift = 16;

// Dialog 460 is built around contrasts. Trackbar 461 has selrange and 462 does not; buttons 463 to
// 465 form one radio group, while 466 opens a second with no other member, because the next field
// also carries the group style. Dialog 480 is loaded only by the numeric test, where 484 holds the
// same text as 481 but in a plain edit.
constexpr std::string_view kExtras = R"(
dialog 460 popup caption sysmenu
  title "Extras"
  size 260 170
  msctls_trackbar32 461 5 5 150 20 "" selrange autoticks tabstop group
  msctls_trackbar32 462 5 28 150 20 "" autoticks tabstop group
  BUTTON   463 5 52 60 12 "One"   autoradiobutton tabstop group
  BUTTON   464 5 65 60 12 "Two"   autoradiobutton
  BUTTON   465 5 78 60 12 "Three" autoradiobutton
  BUTTON   466 70 52 60 12 "Other" autoradiobutton tabstop group
  EDIT     467 5 95 120 40 ""    multiline border tabstop group
  LISTBOX  468 130 95 120 40 ""  border tabstop group
  EDIT     469 5 140 80 12 ""     autohscroll border tabstop group
  BUTTON     1 200 150 50 14 "OK" defpushbutton tabstop group
end
dialog 480 popup caption sysmenu
  title "Numbers"
  size 120 80
  DOUBLEEDIT  481 5 5 60 12 "1.5"     border tabstop group
  REALEDIT    482 5 20 60 12 "-2.25E3" border tabstop
  INTEGEREDIT 483 5 35 60 12 "7"       border tabstop
  EDIT        484 5 50 60 12 "1.5"     border tabstop
end
)";

// Dialog 460 is selected after it is shown, so the calls in the tests that take just a field
// number act on it.
class Extras : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kExtras);
    load_and_show(460);
    dialogs::WDialogSelect(460);
  }
  static Handle f(int id) { return field_of(460, id); }
  // Pumps several times after the input, so that messages which the input itself posts are handled
  // before the test looks at the controls.
  static void user(platform::testing::FieldInput input) {
    inject(460, std::move(input));
    for (int i = 0; i < 6; ++i) platform::pump(false);
  }
  // The next field-changed event of a field, skipping other events and focus reports when a
  // change is wanted.
  static Taken next_change(int field, int extra) {
    // Each event taken here is consumed, including those that do not match, so changes must be
    // asked for in the order they occur. In these tests an extra of 1 goes with a changed value
    // and 0 with a field getting the focus. The limit of ten keeps a stream of other events from
    // holding the test.
    for (int i = 0; i < 10; ++i) {
      const Taken t = next_of_kind(windows::kind::field_changed);
      if (t.kind != windows::kind::field_changed) break;
      if (t.event.value2 == field && t.event.value3 == extra) return t;
    }
    // The none kind lets a caller assert that no change came as well as that one did.
    return Taken{windows::kind::none, {}};
  }
  // Reads the ends straight from the control. TrackbarGet differs: it puts the no-selection value
  // in place of both ends when nothing is selected.
  static std::pair<int, int> selection_of(int id) {
    int start = 0;
    int end = 0;
    platform::trackbar_selection(f(id), start, end);
    return {start, end};
  }
};

// ---- trackbars ------------------------------------------------------------------------------

TEST_F(Extras, ShiftSelectsFromWhereItWentDown) {
  // With steps of 5 from position 20, three presses of Right give 35, and five of Left from there
  // give 10.
  int status = -1;
  dialogs::TrackbarRangeSet(461, 0, 100, 0, status);
  dialogs::TrackbarStepsSet(461, 5, 0, status);
  dialogs::TrackbarPut(461, 20, 0, 0, 2, status);

  // Shift takes the focus into the trackbar, which reports it as a field getting the focus.
  user(click(469));
  inject(460, hold_key(461, kShift));
  EXPECT_EQ(next_change(461, 0).kind, windows::kind::field_changed);
  // The anchor is the position at the moment Shift goes down, and it stays the fixed end while the
  // arrows move the other.
  EXPECT_EQ(dialogs::dialog_state().TrackbarSelectionAnchor, 20);
  for (int i = 0; i < 3; ++i) {
    inject(460, press_key(461, kRight));
    const Taken moved = next_change(461, 1);
    ASSERT_EQ(moved.kind, windows::kind::field_changed) << i;
  }
  EXPECT_EQ(platform::position(f(461)), 35);
  EXPECT_EQ(selection_of(461), std::make_pair(20, 35));
  // Back past the anchor: the selection runs the other way from it.
  for (int i = 0; i < 5; ++i) user(press_key(461, kLeft));
  // The ends are kept in ascending order: moving from 35 to 10 with the anchor at 20 gives 10 to
  // 20, not 20 to 10.
  EXPECT_EQ(selection_of(461), std::make_pair(10, 20));
  user(release_key(461, kShift));
  EXPECT_EQ(selection_of(461), std::make_pair(10, 20));  // not empty: kept

  // Moved back onto the anchor the selection is empty, and releasing Shift clears it.
  user(hold_key(461, kShift));
  // A new press of Shift anchors at the present position, 10, and does not carry on from the old
  // anchor of 20.
  EXPECT_EQ(dialogs::dialog_state().TrackbarSelectionAnchor, 10);
  user(press_key(461, kRight));
  user(press_key(461, kLeft));
  EXPECT_EQ(selection_of(461), std::make_pair(10, 10));
  user(release_key(461, kShift));
  // A cleared selection has its start after its end. That sets it apart from the empty one at 10
  // to 10, which exists only while Shift is held.
  const auto [start, end] = selection_of(461);
  EXPECT_GT(start, end);
  EXPECT_EQ(dialogs::dialog_state().TrackbarSelectionAnchor, 0);
  int position = 0;
  dialogs::TrackbarNoSelectionValueSet(-1);
  int s = 0;
  int e = 0;
  dialogs::TrackbarGet(461, position, s, e, status);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(e, -1);

  // The focus leaving drops the anchor.
  user(hold_key(461, kShift));
  EXPECT_NE(dialogs::dialog_state().TrackbarSelectionAnchor, 0);
  user(release_key(461, kShift));
  user(click(469));
  EXPECT_EQ(dialogs::dialog_state().TrackbarSelectionAnchor, 0);
}

TEST_F(Extras, DeleteAndCtrlAChangeTheSelection) {
  int status = -1;
  // The range begins at 5 and ends at 90, so selecting everything has to read the real limits; a
  // selection from 0 would show up as a failure.
  dialogs::TrackbarRangeSet(461, 5, 90, 0, status);
  dialogs::TrackbarPut(461, 40, 20, 30, 0, status);
  dialogs::TrackbarRangeSet(462, 5, 90, 0, status);
  // Set on the control directly, to give the trackbar without selrange a known state that the keys
  // must leave alone.
  platform::set_trackbar_selection(f(462), 20, 30);
  platform::testing::KeyStroke ctrl_a;
  ctrl_a.vk = 'A';
  ctrl_a.modifiers.control = true;

  // The order matters: Delete runs second, so it has the selection of 5 to 90 left by Ctrl+A to
  // remove. Its result, 0 to -1, is the cleared form with the start after the end.
  struct Case {
    const char* what;
    platform::testing::KeyStroke key;
    std::pair<int, int> selection;
  } cases[] = {
      {"Ctrl+A: the whole range", ctrl_a, {5, 90}},
      {"Delete: none", platform::testing::KeyStroke{kDelete, {}, false}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inject(460, press_key(461, c.key));
    const Taken changed = next_change(461, 1);
    ASSERT_EQ(changed.kind, windows::kind::field_changed);
    EXPECT_EQ(changed.event.value2, 461);
    EXPECT_EQ(record_of(460).eventField, 461);
    EXPECT_EQ(selection_of(461), c.selection);
    EXPECT_EQ(platform::position(f(461)), 40);  // the keys do not move it
  }

  // A trackbar without the selection style keeps its selection state and posts no change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inject(460, press_key(462, c.key));
    // A focus report may still arrive for 462, but it carries an extra of 0 and is skipped, so
    // none here means that no change was posted.
    EXPECT_EQ(next_change(462, 1).kind, windows::kind::none);
    EXPECT_EQ(selection_of(462), std::make_pair(20, 30));
  }
}

// The selection is painted as a band in the channel, with a tick at each end.
TEST_F(Extras, SelectionBandIsPainted) {
  int status = -1;
  const Handle bar = f(461);
  dialogs::TrackbarRangeSet(461, 0, 100, 0, status);
  // Position 95 keeps the thumb to the right of all the pixels sampled below, which end before
  // value 80, so it cannot hide the band or be mistaken for it.
  dialogs::TrackbarPut(461, 95, 13, 47, 0, status);
  settle();
  const int highlight = platform::system_colour(platform::SystemColour::highlight);
  const int ink = platform::system_colour(platform::SystemColour::window_text);
  const platform::Rect channel = platform::trackbar_channel(bar);
  const int y = channel.y + channel.height / 2;
  const auto px = [&](int value) { return platform::trackbar_value_pixel(bar, value); };
  // Guards the loops below: if the two ends fell on nearly the same pixel, the loop over the band
  // would check little or nothing and still pass.
  ASSERT_GT(px(47) - px(13), 20);
  for (int x = px(13) + 1; x < px(47); ++x) EXPECT_EQ(platform::testing::grab_colour(bar, x, y), highlight) << x;
  // Sampling starts at 50 and, on the other side, stops before 10, which leaves a gap of three
  // units around the band so that its edges and end marks do not count.
  for (int x = px(50); x < px(80); ++x) EXPECT_NE(platform::testing::grab_colour(bar, x, y), highlight) << x;
  for (int x = px(0); x < px(10); ++x) EXPECT_NE(platform::testing::grab_colour(bar, x, y), highlight) << x;
  // Looks down one pixel column, from just below the channel to the bottom of the control, for the
  // window text colour.
  const auto tick_at = [&](int x) {
    for (int row = channel.y + channel.height + 2; row < platform::window_rect(bar).height; ++row)
      if (platform::testing::grab_colour(bar, x, row) == ink) return true;
    return false;
  };
  EXPECT_TRUE(tick_at(px(13)));
  EXPECT_TRUE(tick_at(px(47)));

  // The same position without a selection: the band and the tick at 13 must both go, which shows
  // that they came from the selection and not from the trackbar's ordinary drawing.
  dialogs::TrackbarPut(461, 95, 0, 0, 2, status);
  settle();
  for (int x = px(13) + 1; x < px(47); ++x) EXPECT_NE(platform::testing::grab_colour(bar, x, y), highlight) << x;
  EXPECT_FALSE(tick_at(px(13)));
}

// ---- radio groups ---------------------------------------------------------------------------

TEST_F(Extras, ArrowKeysGoRoundTheRadioGroup) {
  // Checks the button of the other group first, so that each step can show that moving within 463
  // to 465 leaves it checked.
  user(click(466));
  user(click(463));
  // The steps wrap at both ends: Down from 465 reaches 463, and Up from 463 reaches 465. The last
  // one ends on 464, where the disabled-button check below begins.
  struct Step {
    int key;
    int reached;
  } steps[] = {{kDown, 464}, {kRight, 465}, {kDown, 463}, {kUp, 465}, {kLeft, 464}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.key) + " to " + std::to_string(s.reached));
    // The key goes to whichever button has the focus, so each step starts from where the one
    // before it ended.
    inject(460, press_key(platform::control_id(platform::focused_window()), s.key));
    const Taken clicked = next_change(s.reached, 1);
    ASSERT_EQ(clicked.kind, windows::kind::field_changed);
    EXPECT_EQ(platform::focused_window(), f(s.reached));
    for (const int id : {463, 464, 465}) EXPECT_EQ(platform::check(f(id)), id == s.reached ? 1 : 0) << id;
    EXPECT_EQ(platform::check(f(466)), 1);  // another group
  }

  // A disabled button is passed over; a group of one keeps its button.
  dialogs::WDialogFieldState(465, 0);
  user(press_key(464, kDown));
  EXPECT_EQ(platform::focused_window(), f(463));
  EXPECT_EQ(platform::check(f(463)), 1);
  user(press_key(466, kDown));
  EXPECT_EQ(platform::focused_window(), f(466));
  EXPECT_EQ(platform::check(f(463)), 1);
}

// ---- edit selections ------------------------------------------------------------------------

TEST_F(Extras, SelectionsCountFromOne) {
  // The end is one past the last selected character, so 2 to 4 in "abcdef" is "bc" and the largest
  // end is 7, the length plus one. Positions below 1 are raised to 1.
  struct Case {
    int field;
    int start, end;
    int want_start, want_end;
  } cases[] = {
      {469, 2, 4, 2, 4},   // "bc"
      {469, 4, 2, 2, 4},   // reversed
      {469, 3, 99, 3, 7},  // past the end: to the end
      {469, 0, 0, 1, 1},   // nothing selected, the caret at the start
      {467, 2, 5, 2, 5},   // a multi-line edit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + std::to_string(c.start) + "-" + std::to_string(c.end));
    platform::set_text(f(c.field), "abcdef");
    // Starts at a value that is not success, so the 0 expected below must have been written by the
    // call.
    int status = -1;
    dialogs::FieldSelectionSet(c.field, c.start, c.end, status);
    EXPECT_EQ(status, 0);
    int start = 0;
    int end = 0;
    dialogs::FieldSelectionGet(c.field, start, end, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(start, c.want_start);
    EXPECT_EQ(end, c.want_end);
  }
  // A list box, a trackbar, a push button and a number with no field all give the same status,
  // from setting and getting alike.
  for (const int other : {468, 461, 1, 999}) {
    int status = 0;
    int start = 0;
    int end = 0;
    dialogs::FieldSelectionSet(other, 1, 2, status);
    EXPECT_EQ(status, 1006) << other;
    dialogs::FieldSelectionGet(other, start, end, status);
    EXPECT_EQ(status, 1006) << other;
  }
}

// ---- tab stops ------------------------------------------------------------------------------

// The left edge of the first dark pixel in the top rows of what a control shows.
int first_ink(Handle h) {
  const platform::Rect r = platform::window_rect(h);
  // The smallest column over all rows is wanted, because a slanted letter such as X starts further
  // right in some rows than in others. It stays -1 if nothing dark is found.
  int best = -1;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const int c = platform::testing::grab_colour(h, x, y);
      if (c < 0) break;
      const bool dark = (c & 0xff) < 96 && ((c >> 8) & 0xff) < 96 && ((c >> 16) & 0xff) < 96;
      if (dark && (best < 0 || x < best)) best = x;
    }
  }
  return best;
}

TEST_F(Extras, TabsStopWhereTheyWereSet) {
  // The text begins with a tab, so the first ink is the X standing at the first tab stop.
  platform::add_item(f(468), "\tX");
  platform::set_text(f(467), "\tX");
  const int base = record_of(460).baseX;
  // Horizontal template units are quarters of the dialog's base width: with a base of 8 pixels, 50
  // units are 100 pixels.
  const auto px = [base](int units) { return units * base / 4; };
  // The number kept is the smaller of the count and the stops given, so a count of 1000 with two
  // stops keeps 2 and must not read beyond them.
  struct Case {
    const char* what;
    std::vector<int> stops;
    int count;
    int first_stop;  // template units
    int kept;
  } cases[] = {
      {"none: every 32 units", {}, 0, 32, 0},
      {"one: every so many units", {50}, 1, 50, 1},
      {"several: the first of them", {70, 90}, 2, 70, 2},
      {"a count beyond the stops given", {24, 60}, 1000, 24, 2},
  };
  for (const int field : {468, 467}) {
    // Measured anew for each field: the distance from the stop to the ink depends on the control's
    // border and margin and on the letter's own shape. The default stops supply it, and the other
    // cases must then show the same distance, within a pixel for rounding.
    int reference = -1;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(field) + ": " + c.what);
      int status = -1;
      dialogs::FieldTabStopsSet(field, c.stops, c.count, status);
      ASSERT_EQ(status, 0);
      settle();
      const dialogs::FieldRecord* r = dialogs::field_record(f(field));
      EXPECT_EQ(r->tabStopCount, c.kept);
      EXPECT_EQ(r->tabStops, std::vector<int>(c.stops.begin(), c.stops.begin() + c.kept));
      const int x = first_ink(f(field));
      ASSERT_GE(x, px(c.first_stop));
      if (reference < 0) {
        reference = x - px(c.first_stop);
        continue;
      }
      EXPECT_NEAR(x - px(c.first_stop), reference, 1);
    }
  }
  int status = 0;
  const std::array<int, 1> stops{40};
  for (const int other : {469, 461, 999}) {
    dialogs::FieldTabStopsSet(other, stops, 1, status);
    EXPECT_EQ(status, 1006) << other;
  }
}

// ---- numeric templates ----------------------------------------------------------------------

TEST_F(Extras, NumericTemplatesShowTheDecimalCharacterInForce) {
  // Pinning the locale's character to a comma makes the result independent of the machine's
  // settings. Mode 1 then uses the comma and mode 0 the point.
  services::pin_locale_decimal_character(',');
  struct Case {
    int mode;
    const char* double_text;
    const char* real_text;
  } cases[] = {{1, "1,5", "-2,25E3"}, {0, "1.5", "-2.25E3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Has to come before the load, since the template's numbers are turned into field text while
    // the dialog is loaded.
    services::LocaleDecimalSeparatorSet(c.mode);
    dialogs::WDialogLoad(480);
    EXPECT_EQ(platform::text(field_of(480, 481)), c.double_text);
    EXPECT_EQ(platform::text(field_of(480, 482)), c.real_text);
    EXPECT_EQ(platform::text(field_of(480, 483)), "7");
    EXPECT_EQ(platform::text(field_of(480, 484)), "1.5");  // a string edit is no number
    double value = 0.0;
    dialogs::WDialogGetDouble(481, value);
    // The text changes with the mode but the value does not: "1,5" and "1.5" both read back as
    // 1.5, and "-2.25E3" is held as -2250 either way.
    EXPECT_EQ(value, 1.5);
    EXPECT_DOUBLE_EQ(dialogs::field_record(field_of(480, 482))->value, -2250.0);
    // Unloading makes the next pass build its fields from the template again, under the other
    // mode.
    dialogs::WDialogUnload();
  }
  // The pinned character outlasts the dialog, so it is reset here to keep the comma out of later
  // tests.
  services::pin_locale_decimal_character(0);
}

}  // namespace
