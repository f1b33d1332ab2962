// Numeric edit and spin fields driven by the user: typed and pasted characters, the focus
// leaving a field, push buttons pressed while a field is invalid, and the spin arrows.

#include "dialogs/numeric.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/read_back.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_tabs_trees.h"
#include "services/hooks.h"
#include "services/number_text.h"
#include "shown_fixture.h"

namespace {

using platform::Handle;
using platform::testing::click;
using platform::testing::inject;
using platform::testing::paste_into;
using platform::testing::press_key;
using platform::testing::type_into;
using shown_test::Shown;

using namespace shown_test::keys;

constexpr std::string_view kNumeric = R"(
dialog 750 popup caption sysmenu
  title "Numbers"
  size 220 150
  DOUBLEEDIT   751  10  10 80 12 ""     border tabstop group
  INTEGEREDIT  752  10  26 80 12 ""     border tabstop
  REALEDIT     753  10  42 80 12 ""     border tabstop
  DOUBLEEDIT   754  10  58 80 12 ""     border tabstop
  INTEGERSPIN  755  10  74 80 12 "7"    border tabstop
  REALSPIN     756  10  90 80 12 "1"    border tabstop
  EDIT         757 110  10 80 12 ""     border tabstop
  SysTabControl32 758 110 30 100 60 ""  tabstop
  BUTTON         1  40 128 50 14 "OK"     defpushbutton tabstop group
  BUTTON         2 100 128 50 14 "Cancel" pushbutton tabstop
end
extension 750
[Ranges]
751 0 10
756 0 10
[Formats]
754 (F5.2)
end
)";

std::int64_t g_ticks = 0;
std::int64_t fake_ticks() { return g_ticks; }

class Numeric : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kNumeric);
    load_and_show(750, 2, 757);
    platform::testing::reset_beep_count();
  }
  void TearDown() override {
    services::service_hooks().tick_count = nullptr;
    platform::testing::set_sound_player(nullptr);
    Shown::TearDown();
  }
  // Lets injected input and the calls it queued run. An event it posts is not kept: input
  // expected to post is injected and then taken with next_of_kind.
  static void run() {
    for (int i = 0; i < 6; ++i) platform::pump(false);
  }
  static void user(platform::testing::FieldInput input) {
    inject(750, std::move(input));
    run();
  }
  static Handle f(int id) { return field_of(750, id); }
  static std::string shown(int id) { return platform::text(f(id)); }
  static dialogs::FieldRecord& rec(int id) { return *dialogs::field_record(f(id)); }
  static int beeps() { return platform::testing::beep_count(); }
  // Cancel pressed while a refused field waits: the press is posted and the field is back at
  // the text and value it had when it got the focus.
  static void expect_cancel_restores(int id, std::string_view text, double value) {
    inject(750, click(2));
    const Taken pushed = next_of_kind(windows::kind::push_button);
    ASSERT_EQ(pushed.kind, windows::kind::push_button);
    EXPECT_EQ(pushed.event.value1, 2);
    EXPECT_EQ(shown(id), text);
    EXPECT_EQ(rec(id).value, value);
  }
  // A press the field refused: nothing posted, the beeps so far, the focus back in the field.
  static void expect_refused(int id, int beeps_so_far) {
    expect_none_of({windows::kind::push_button});
    run();
    EXPECT_EQ(beeps(), beeps_so_far);
    EXPECT_EQ(platform::focused_window(), f(id));
  }
  static bool whole_text_selected(int id) {
    int start = -1;
    int end = -1;
    platform::text_selection(f(id), start, end);
    return start == 0 && end == static_cast<int>(shown(id).size());
  }
  // A field holding a text, focused through a click into it so that it takes the snapshot.
  void start_in(int id, std::string_view text) {
    dialogs::WDialogPutString(id, text);
    user(click(id));
    settle();
    platform::testing::reset_beep_count();
  }
  static void select_all(int id) {
    platform::testing::KeyStroke ctrl_a;
    ctrl_a.vk = 'A';
    ctrl_a.modifiers.control = true;
    user(press_key(id, ctrl_a));
  }
  // The next field-changed event for a change of content (not a focus move).
  static Taken next_change() {
    for (int i = 0; i < 10; ++i) {
      const Taken t = next_of_kind(windows::kind::field_changed);
      if (t.kind != windows::kind::field_changed || t.event.value3 == 1) return t;
    }
    return Taken{windows::kind::none, {}};
  }
};

TEST_F(Numeric, TypedCharactersAreFiltered) {
  struct Case {
    int field;
    const char* typed;
    const char* text;
    int beeps;
  } cases[] = {
      {752, "x", "", 1},      {753, "x", "", 1},         {754, "x", "", 1},
      {754, "1e5", "1E5", 0}, {754, "2d3", "2D3", 0},    {753, "2d3", "23", 1},
      {753, "-1.5e2", "-1.5E2", 0}, {752, "+1.5", "+15", 1}, {752, "-42", "-42", 0},
      {757, "x1e", "x1e", 0},  // a string edit takes anything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    dialogs::WDialogPutString(c.field, "");
    platform::testing::reset_beep_count();
    user(type_into(c.field, c.typed));
    EXPECT_EQ(shown(c.field), c.text);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

// Editing keys are no typed characters: Delete works in every numeric field without a beep.
TEST_F(Numeric, EditingKeysPassTheFilter) {
  for (const int id : {752, 753, 754, 755}) {
    SCOPED_TRACE(id);
    dialogs::WDialogPutString(id, "");
    platform::testing::reset_beep_count();
    user(type_into(id, "123"));
    user(press_key(id, kLeft));
    user(press_key(id, kDelete));
    user(press_key(id, kHome));
    user(press_key(id, kDelete));
    user(press_key(id, kBackspace));
    EXPECT_EQ(shown(id), "2");
    EXPECT_EQ(beeps(), 0);
  }
}

// Typed and not yet validated: the readers parse the text; one that is not a number reads 0
// without a status.
TEST_F(Numeric, TypedTextIsReadBeforeTheFocusLeaves) {
  user(type_into(754, "7.9"));
  int i = 0;
  double d = 0.0;
  dialogs::WDialogGetInteger(754, i);
  dialogs::WDialogGetDouble(754, d);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 7.9);
  user(paste_into(753, "abc"));
  float r = 1.0f;
  dialogs::WDialogGetReal(753, r);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(last_error(), 0);
}

TEST_F(Numeric, LeavingRewritesTheTextInTheFieldsFormat) {
  // Typed into the (F5.2) field: shown rounded, the value typed kept.
  user(type_into(754, "3.14159"));
  user(press_key(754, kTab));
  EXPECT_EQ(shown(754), "3.14");
  EXPECT_DOUBLE_EQ(rec(754).value, 3.14159);
  double d = 0.0;
  dialogs::WDialogGetDouble(754, d);
  EXPECT_EQ(d, rec(754).value);

  // Pasted into an integer field: the text truncated, the value with its fraction.
  user(paste_into(752, "12.7"));
  EXPECT_EQ(shown(752), "12.7");  // pasted text is not filtered
  user(press_key(752, kTab));
  EXPECT_EQ(shown(752), "12");
  EXPECT_DOUBLE_EQ(rec(752).value, 12.7);

  // A real beyond single precision becomes 0.
  user(paste_into(753, "1e39"));
  user(press_key(753, kTab));
  EXPECT_EQ(rec(753).value, 0.0);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(Numeric, AnInvalidFieldKeepsTheFocus) {
  start_in(751, "5");
  user(type_into(751, "2"));  // "52": out of range
  ASSERT_EQ(shown(751), "52");

  // Tab: refused at once.
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(platform::focused_window(), f(751));
  EXPECT_TRUE(whole_text_selected(751));
  EXPECT_EQ(shown(751), "52");

  // A click into another field: refused as well.
  user(click(752));
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(platform::focused_window(), f(751));

  // OK: one beep, the focus back, nothing posted.
  platform::testing::reset_beep_count();
  inject(750, click(1));
  expect_refused(751, 1);
  EXPECT_TRUE(whole_text_selected(751));

  // Cancel: the text the field had when it got the focus comes back and the press is posted.
  ASSERT_NO_FATAL_FAILURE(expect_cancel_restores(751, "5", 5.0));
}

// A refused character sounds the plain beep; a refused value the sound DialogDefaultsSet
// chose, each counted under its own kind and played as the desktop's sound of that kind.
TEST_F(Numeric, BeepsAreOfTheirKind) {
  std::vector<std::string> heard;
  platform::testing::set_sound_player([&heard](std::string_view sound) {
    heard.emplace_back(sound);
    return true;
  });
  const struct {
    int sound;
    int kind;
    const char* played;
  } cases[] = {{1, 0, "bell"}, {2, 64, "dialog-information"}, {3, 48, "dialog-warning"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    dialogs::DialogDefaultsSet(1, c.sound);
    start_in(751, "5");
    heard.clear();
    user(type_into(751, "x2"));  // "52": out of range; "x" refused
    EXPECT_EQ(platform::testing::beep_count(0), 1);
    user(press_key(751, kTab));
    EXPECT_EQ(platform::testing::beep_count(c.kind), c.kind == 0 ? 2 : 1);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"bell", c.played}));
    dialogs::WDialogPutString(751, "5");
  }
  EXPECT_EQ(platform::testing::plain_bell_count(), 0) << "every sound played";
  dialogs::DialogDefaultsSet(1, 3);
}

TEST_F(Numeric, OkPressedAndReleasedSeparately) {
  start_in(751, "5");
  user(type_into(751, "0"));  // "50"
  const Handle ok = f(1);
  const platform::Rect r = platform::window_rect(ok);
  platform::testing::mouse_press(ok, 1, r.width / 2, r.height / 2);
  expect_none_of({windows::kind::push_button});
  platform::testing::mouse_release(ok, 1, r.width / 2, r.height / 2);
  expect_refused(751, 1);
}

// Pasted text is not filtered: a paste of something that is not a number must not reach the
// program through Enter while a click on OK refuses it.
TEST_F(Numeric, PastedGarbageIsRefusedByEnterAsByOk) {
  start_in(751, "5");
  user(paste_into(751, "abc"));
  ASSERT_EQ(shown(751), "5abc");
  EXPECT_EQ(beeps(), 0);
  inject(750, press_key(751, kEnter));
  expect_refused(751, 1);
  EXPECT_TRUE(whole_text_selected(751));

  inject(750, click(1));
  expect_refused(751, 2);

  ASSERT_NO_FATAL_FAILURE(expect_cancel_restores(751, "5", 5.0));

  // A valid text goes through Enter as before.
  start_in(751, "5");
  user(type_into(751, "1"));  // "51" is out of range...
  dialogs::WDialogRangeDouble(751);
  inject(750, press_key(751, kEnter));
  const Taken ok = next_of_kind(windows::kind::push_button);
  ASSERT_EQ(ok.kind, windows::kind::push_button);
  EXPECT_EQ(ok.event.value1, 1);
}

// The keyboard's Cancel is a press of button 2: the garbage goes, the snapshot returns, the
// press is posted.
TEST_F(Numeric, EscapeRestoresTheSnapshotOfARefusedField) {
  start_in(751, "5");
  user(paste_into(751, "abc"));
  inject(750, press_key(751, kEscape));
  const Taken pushed = next_of_kind(windows::kind::push_button);
  ASSERT_EQ(pushed.kind, windows::kind::push_button);
  EXPECT_EQ(pushed.event.value1, 2);
  EXPECT_EQ(shown(751), "5");
  EXPECT_EQ(rec(751).value, 5.0);
  EXPECT_FALSE(platform::modified(f(751)));
}

TEST_F(Numeric, BlankFieldsNeedAllowBlankWhenTheyHadAValue) {
  start_in(751, "5");
  select_all(751);
  user(press_key(751, kBackspace));
  ASSERT_EQ(shown(751), "");
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(platform::focused_window(), f(751));

  rec(751).allowBlank = 1;
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_NE(platform::focused_window(), f(751));
  EXPECT_EQ(rec(751).value, 0.0);
  EXPECT_EQ(shown(751), "");
}

TEST_F(Numeric, IntegerSpinStepsSnapToTheStep) {
  struct Case {
    double small;
    int base;
    bool up;
    bool by_key;
    const char* text;
  } cases[] = {
      {5.0, 0, true, false, "10"}, {5.0, 0, false, false, "0"}, {5.0, 1, true, false, "11"},
      {0.5, 0, true, false, "7"},  // a step truncating to 0 snaps by 1
      {5.0, 0, true, true, "10"},  {5.0, 0, false, true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.up ? "up " : "down ") + std::to_string(c.small) + (c.by_key ? " by key" : ""));
    dialogs::WDialogPutInteger(755, 7);
    settle();
    rec(755).smallStep = c.small;
    rec(755).stepBase = c.base;
    const Handle arrows = rec(755).spinPartner;
    const platform::Rect r = platform::window_rect(arrows);
    if (c.by_key) inject(750, press_key(755, c.up ? kUp : kDown));
    else platform::testing::mouse_click(arrows, 1, r.width / 2, c.up ? r.height / 4 : r.height * 3 / 4);
    const Taken changed = next_change();
    ASSERT_EQ(changed.kind, windows::kind::field_changed);
    EXPECT_EQ(changed.event.value2, 755);
    EXPECT_EQ(shown(755), c.text);
    EXPECT_FALSE(platform::modified(f(755)));
  }
}

TEST_F(Numeric, HoldingAnArrowTakesTheLargeStepAfterTwoSeconds) {
  services::service_hooks().tick_count = fake_ticks;
  g_ticks = 1000;
  dialogs::WDialogSpinnerStep(756, 0.5f, 4.0f);
  const Handle arrows = rec(756).spinPartner;
  const platform::Rect r = platform::window_rect(arrows);
  platform::testing::mouse_press(arrows, 1, r.width / 2, r.height / 4);
  const auto wait_for_change = [&](double from) {
    for (int i = 0; i < 400 && rec(756).value == from; ++i) platform::pump(true);
    return rec(756).value;
  };
  EXPECT_EQ(wait_for_change(1.0), 1.5);
  EXPECT_EQ(wait_for_change(1.5), 2.0);  // still within two seconds
  g_ticks += 2000;
  EXPECT_EQ(wait_for_change(2.0), 6.0);
  EXPECT_EQ(wait_for_change(6.0), 10.0);  // clamped at the maximum
  platform::testing::mouse_release(arrows, 1, r.width / 2, r.height / 4);
  run();
  EXPECT_EQ(rec(756).value, 10.0);
}

TEST_F(Numeric, StepSettersRefuseOtherClasses) {
  struct Case {
    const char* what;
    void (*set)();
    int status;
  } cases[] = {
      {"real spin", [] { dialogs::WDialogSpinnerStep(756, 2.0f); }, 0},
      {"real on a double edit", [] { dialogs::WDialogSpinnerStep(751, 2.0f); }, services::status::kInvalidField},
      {"double twin on a real spin", [] { dialogs::WDialogSpinnerStepDouble(756, 1.0, 2.0); },
       services::status::kInvalidField},
      {"integer twin", [] { dialogs::WDialogSpinnerStepInteger(755, 3, 0, 1); }, 0},
      {"no such field", [] { dialogs::WDialogSpinnerStepInteger(799, 3, 0); }, services::status::kInvalidField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_EQ(last_error(), c.status);
  }
  EXPECT_EQ(rec(756).smallStep, 2.0);
  EXPECT_EQ(rec(756).largeStep, 2.0);
  EXPECT_EQ(rec(755).smallStep, 3.0);
  EXPECT_EQ(rec(755).largeStep, 3.0);
  EXPECT_EQ(rec(755).stepBase, 1);
}

// The check a tab change makes: a refused field blocks it with one beep and keeps the focus;
// once corrected, the next change goes through.
TEST_F(Numeric, AnInvalidFieldBlocksATabChangeUntilCorrected) {
  start_in(751, "5");
  user(type_into(751, "2"));  // "52"
  const Handle tab = f(758);
  EXPECT_FALSE(dialogs::NumericTabChangeAllowed(tab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(dialogs::numeric_state().TabDeferredField, f(751));
  EXPECT_EQ(platform::focused_window(), f(751));
  EXPECT_TRUE(whole_text_selected(751));
  user(press_key(751, kBackspace));  // the selected text goes
  user(type_into(751, "7"));
  ASSERT_EQ(shown(751), "7");
  EXPECT_TRUE(dialogs::NumericTabChangeAllowed(tab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(dialogs::numeric_state().TabDeferredField, Handle::none);
}

// Puts are the program's own changes: even a field that reports every change posts nothing for
// them, while the same field reports the user's typing, and a number field a drop from another
// program changes without its focus.
TEST_F(Numeric, PutsPostNothingTypingDoes) {
  for (const int id : {751, 752, 756, 757}) rec(id).reportEveryChange = 1;
  dialogs::WDialogPutString(757, "Name");
  dialogs::WDialogPutDouble(751, 2.5, "(F6.2)");
  dialogs::WDialogPutInteger(752, 4);
  dialogs::WDialogPutReal(756, 3.5f);
  dialogs::DialogPutUnitsLabel(757, 2);
  expect_none_of({windows::kind::field_changed});
  EXPECT_EQ(rec(757).reportEveryChange, 1);
  inject(750, type_into(757, "x"));
  const Taken typed = next_change();
  ASSERT_EQ(typed.kind, windows::kind::field_changed);
  EXPECT_EQ(typed.event.value2, 757);
  inject(750, platform::testing::drop_into(751, "1"));
  const Taken dropped = next_change();
  ASSERT_EQ(dropped.kind, windows::kind::field_changed);
  EXPECT_EQ(dropped.event.value2, 751);
  EXPECT_EQ(shown(751), "2.501");
  EXPECT_TRUE(platform::modified(f(751)));
  EXPECT_EQ(platform::focused_window(), f(757));
}

// A number the program put and the user typed back as shown, or in another spelling of the
// number shown, is the number put, bit for bit, however the field is left; another number is the
// user's, and a put of -0 keeps its sign. The put's text is never refused, even outside the range.
TEST_F(Numeric, ATextTypedBackAsThePutShowedItIsTheNumberPut) {
  enum class Leave { stay, tab, click_ok, enter };
  struct Case {
    const char* name;
    const char* typed;
    Leave leave;
    double expected;
  } cases[] = {
      {"read while typed", "3.14", Leave::stay, 3.14159},
      {"Tab", "3.14", Leave::tab, 3.14159},
      {"a click on OK", "3.14", Leave::click_ok, 3.14159},
      {"Enter", "3.14", Leave::enter, 3.14159},
      {"another spelling, Tab", "3.140", Leave::tab, 3.14159},
      {"another spelling, read", "3.14000", Leave::stay, 3.14159},
      {"a digit apart, Tab", "3.15", Leave::tab, 3.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs::WDialogPutDouble(754, 3.14159);
    ASSERT_EQ(shown(754), "3.14");
    user(click(754));
    select_all(754);
    user(type_into(754, c.typed));
    ASSERT_TRUE(platform::modified(f(754)));
    if (c.leave == Leave::tab) user(press_key(754, kTab));
    if (c.leave == Leave::click_ok || c.leave == Leave::enter) {
      inject(750, c.leave == Leave::enter ? press_key(754, kEnter) : click(1));
      EXPECT_EQ(next_of_kind(windows::kind::push_button).kind, windows::kind::push_button);
    }
    double d = 0.0;
    dialogs::WDialogGetDouble(754, d);
    EXPECT_EQ(d, c.expected);
    user(click(757));
  }
  // After another spelling was taken, the text shown equals the put's again but is the user's.
  dialogs::WDialogPutDouble(754, 3.14159);
  user(click(754));
  select_all(754);
  user(type_into(754, "3.141"));
  user(press_key(754, kTab));
  ASSERT_EQ(shown(754), "3.14");
  double d = 0.0;
  dialogs::WDialogGetDouble(754, d);
  EXPECT_EQ(d, 3.141);

  // -0 put is -0 read back (into a fresh variable too), and after a Tab through the field.
  dialogs::WDialogPutDouble(751, -0.0);
  double z = 1.0;
  dialogs::WDialogGetDouble(751, z);
  EXPECT_TRUE(z == 0.0 && std::signbit(z));
  user(click(751));
  user(press_key(751, kTab));
  z = 1.0;
  dialogs::WDialogGetDouble(751, z);
  EXPECT_TRUE(z == 0.0 && std::signbit(z));

  // A value outside the range that the program put: typed back as shown, not refused.
  dialogs::put_double_any_value(751, -4.0, "(F5.1)");
  ASSERT_EQ(shown(751), "-4.0");
  platform::testing::reset_beep_count();
  user(click(751));
  select_all(751);
  user(type_into(751, "-4.0"));
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 0);
  EXPECT_NE(platform::focused_window(), f(751));
  dialogs::WDialogGetDouble(751, d);
  EXPECT_EQ(d, -4.0);
  // In another spelling it is still the number put; another number outside the range is refused.
  user(click(751));
  select_all(751);
  user(type_into(751, "-4"));
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 0);
  user(click(751));
  select_all(751);
  user(type_into(751, "-4.1"));
  user(press_key(751, kTab));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(platform::focused_window(), f(751));
}

// The number shown retyped in another spelling (zeros trailing or leading, a plus, another
// exponent) reads back the number put, bit for bit, not its digit sum an ulp off: typed, left by
// Tab (which shows the put's text again) and in the dialog's read-back, which is then the
// untouched one. A text a digit apart is the user's number. An integer field goes by the integer
// grammar: 07 is the 7 put, and 7.0 is no integer there (typed, its point is refused; pasted
// over a put outside the range, it is refused as any number outside it).
TEST_F(Numeric, TheShownNumberRetypedInAnotherSpellingIsTheNumberPut) {
  constexpr int kDouble = 754, kReal = 753, kIntegerSpin = 755;
  dialogs::WDialogRangeInteger(kIntegerSpin, 1, 10);
  struct Case {
    int field;
    double put;
    const char* format;  // nullptr: an integer put without the range check
    const char* shown;
    const char* typed;
    bool pasted;
    const char* left;  // the text once typed (a refused character left out)
    bool as_put;
    bool refused;  // by the range, at Tab
  };
  const Case cases[] = {
      {kDouble, -3.35, "(F8.2)", "-3.35", "-3.350", false, "-3.350", true, false},
      {kDouble, -3.35, "(F8.2)", "-3.35", "-03.35", false, "-03.35", true, false},
      {kDouble, -3.35, "(F8.2)", "-3.35", "-3.351", false, "-3.351", false, false},
      {kDouble, 0.35, "(F8.2)", "0.35", "+0.35", false, "+0.35", true, false},
      {kDouble, 0.35, "(F8.2)", "0.35", "000.350", false, "000.350", true, false},
      {kDouble, 0.35, "(F8.2)", "0.35", "0.36", false, "0.36", false, false},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.050000E+08", false, "2.050000E+08", true, false},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05E+008", false, "2.05E+008", true, false},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05e8", false, "2.05E8", true, false},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05E+09", false, "2.05E+09", false, false},
      {kDouble, 16.3456, "(F8.3)", "16.346", "16.3460", false, "16.3460", true, false},
      {kDouble, 16.3456, "(F8.3)", "16.346", "16.3470", false, "16.3470", false, false},
      {kDouble, -0.0, "(F8.1)", "0.0", "-0.0", false, "-0.0", true, false},  // its parse is -0 as well
      {kDouble, -0.0, "(F8.1)", "0.0", "0", false, "0", true, false},
      {kDouble, -0.0, "(F8.1)", "0.0", "0.1", false, "0.1", false, false},
      {kReal, 0.35, "(F8.2)", "0.35", "0.350", false, "0.350", true, false},
      {kReal, 0.35, "(F8.2)", "0.35", "0.351", false, "0.351", false, false},
      {kIntegerSpin, 7, nullptr, "7", "07", false, "07", true, false},
      {kIntegerSpin, 7, nullptr, "7", "7.0", false, "70", false, true},
      {kIntegerSpin, -7, nullptr, "-7", "-07", false, "-07", true, false},
      {kIntegerSpin, -7, nullptr, "-7", "-7.0", true, "-7.0", false, true},
      {kIntegerSpin, -7, nullptr, "-7", "-8", false, "-8", false, true},
  };
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " over " << c.shown);
    const double put = c.field == kReal ? static_cast<double>(static_cast<float>(c.put)) : c.put;
    if (c.field == kReal) {
      dialogs::WDialogPutReal(c.field, static_cast<float>(c.put), c.format);
    } else if (c.format == nullptr) {
      dialogs::put_integer_any_value(c.field, static_cast<int>(c.put));
    } else {
      dialogs::WDialogPutDouble(c.field, c.put, c.format);
    }
    ASSERT_EQ(shown(c.field), c.shown);
    const std::string untouched = dialogs::DialogReadBack(750);
    user(click(c.field));
    select_all(c.field);
    platform::testing::reset_beep_count();
    user(c.pasted ? paste_into(c.field, c.typed) : type_into(c.field, c.typed));
    ASSERT_EQ(shown(c.field), c.left);
    double parsed = 0.0;
    services::CStringToDoubleQuiet(parsed, c.left);
    const double want = c.as_put ? put : parsed;
    double read = 1.0;
    dialogs::WDialogGetDouble(c.field, read);
    EXPECT_EQ(bits(read), bits(want)) << read;
    EXPECT_EQ(dialogs::DialogReadBack(750) == untouched, bits(want) == bits(put));
    platform::testing::reset_beep_count();
    user(press_key(c.field, kTab));
    EXPECT_EQ(beeps(), c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_EQ(platform::focused_window(), f(c.field));
      dialogs::WDialogPutInteger(c.field, 5);  // a number in range, put, lets the focus go
    } else {
      read = 1.0;
      dialogs::WDialogGetDouble(c.field, read);
      EXPECT_EQ(bits(read), bits(want)) << read;
      if (c.as_put) {
        EXPECT_EQ(shown(c.field), c.shown);
      }
      EXPECT_EQ(dialogs::DialogReadBack(750) == untouched, bits(want) == bits(put));
    }
    user(click(757));
  }
  // Only the last put counts, one the range reports included, since it shows its number: -7
  // in another spelling is the number put, not refused, and 3 is the user's, in range.
  for (const auto& [typed, refused] : {std::pair{"+3", false}, std::pair{"-07", false}}) {
    SCOPED_TRACE(typed);
    dialogs::WDialogPutInteger(kIntegerSpin, 3);
    dialogs::WDialogPutInteger(kIntegerSpin, -7);
    ASSERT_EQ(shown(kIntegerSpin), "-7");
    user(click(kIntegerSpin));
    select_all(kIntegerSpin);
    user(type_into(kIntegerSpin, typed));
    platform::testing::reset_beep_count();
    user(press_key(kIntegerSpin, kTab));
    EXPECT_EQ(beeps(), refused ? 1 : 0);
    dialogs::WDialogPutInteger(kIntegerSpin, 3);  // lets the focus go
    user(click(757));
  }
}

// An integer outside the spin's range: the plain put, which the range reports, shows it and
// reads it back as the put without the check does; the arrow steps into the range.
TEST_F(Numeric, AnIntegerPutOutsideTheRangeIsShownAndReadBackAsPut) {
  dialogs::WDialogRangeInteger(755, 1, 10);
  dialogs::WDialogPutInteger(755, 3);
  dialogs::WDialogPutInteger(755, -7);
  int i = 0;
  dialogs::WDialogGetInteger(755, i);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(shown(755), "-7");
  dialogs::put_integer_any_value(755, -7);
  ASSERT_EQ(shown(755), "-7");
  dialogs::WDialogGetInteger(755, i);
  EXPECT_EQ(i, -7);
  settle();
  rec(755).smallStep = 1.0;
  rec(755).stepBase = 0;
  const Handle arrows = rec(755).spinPartner;
  const platform::Rect r = platform::window_rect(arrows);
  platform::testing::mouse_click(arrows, 1, r.width / 2, r.height / 4);
  EXPECT_EQ(next_change().kind, windows::kind::field_changed);
  dialogs::WDialogGetInteger(755, i);
  EXPECT_EQ(i, 1);
}

// A number field of the dialog and number fields on two pages of a tab field, a plain edit that
// keeps the focus while values are dropped from another program, OK and Cancel.
constexpr std::string_view kChangedNumbers = R"(
dialog 770 popup caption sysmenu
  title "Changed numbers"
  size 240 170
  DOUBLEEDIT   771  10  10 80 12 ""       border tabstop group
  EDIT         772 110  10 80 12 ""       border tabstop
  SysTabControl32 773 5 28 230 100 ""     tabstop
  BUTTON         1  60 150 50 14 "OK"     defpushbutton tabstop group
  BUTTON         2 120 150 50 14 "Cancel" pushbutton tabstop
end
extension 770
[Tabs]
773 2 780
780 First
790 Second
[Ranges]
771 0 10
end
dialog 780 child control
  size 200 60
  DOUBLEEDIT 781 10 10 60 12 "" border tabstop group
end
extension 780
[Ranges]
781 0 10
end
dialog 790 child control
  size 200 60
  INTEGEREDIT 791 10 10 60 12 "" border tabstop group
  DOUBLEEDIT  792 10 30 60 12 "" border tabstop
end
extension 790
[Ranges]
791 1 20
792 0 10
end
)";

class ChangedNumbers : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kChangedNumbers);
  }
  // The dialog filled and shown with the focus in the plain edit, on its first page.
  static void open(int increments = 8) {
    dialogs::WDialogLoad(770);
    dialogs::WDialogPutDouble(771, 5.0, "(F4.1)");
    dialogs::WDialogSelect(780);
    dialogs::WDialogPutDouble(781, 8.5, "(F4.1)");
    dialogs::WDialogSelect(790);
    dialogs::WDialogPutInteger(791, increments);
    dialogs::WDialogPutDouble(792, 1.5, "(F4.1)");
    dialogs::WDialogSelect(770);
    dialogs::WDialogShow(std::nullopt, std::nullopt, 772, 2);
    settle();
    ASSERT_EQ(platform::focused_window(), field_of(770, 772));
    platform::testing::reset_beep_count();
  }
  static void close() {
    dialogs::WDialogSelect(770);
    dialogs::WDialogUnload();
    settle();
  }
  static void run() {
    for (int i = 0; i < 6; ++i) platform::pump(false);
  }
  static int beeps() { return platform::testing::beep_count(); }
  // Text dragged from another program onto a field of a page (or of the dialog): the drop
  // takes no focus.
  static void drop(int page, int field, std::string_view text) {
    inject(page, platform::testing::drop_into(field, text));
    run();
  }
  // The user's click on the tab of the page.
  static void show_page(int position) {
    const Handle tab = field_of(770, 773);
    const platform::Rect r = platform::tab_rect(tab, position);
    platform::testing::mouse_click(tab, 1, r.x + r.width / 2, r.y + r.height / 2);
    run();
  }
  static bool whole_text_selected(Handle field) {
    int start = -1;
    int end = -1;
    platform::text_selection(field, start, end);
    return start == 0 && end == static_cast<int>(platform::text(field).size());
  }
};

// OK checked only the focused field: a value dropped into another one went to the program as it
// was. Now OK refuses the first number field the user changed that it would refuse focused, on
// the dialog or on a page, bringing back the page it is on, with one beep, the focus and the
// whole text in the field, and no push. A field the user cannot put right (hidden, disabled,
// read-only) and a number the program put outside the range pass, as does a dropped number within
// the range.
TEST_F(ChangedNumbers, OkChecksEveryNumberFieldTheUserChanged) {
  struct Case {
    const char* what;
    int page;  // the dialog the field is on
    int field;
    const char* dropped;
    const char* shown;
    std::function<void()> then;  // what happens between the drop and OK
    bool refused;
  };
  const auto nothing = [] {};
  const auto leave_page = [] {
    show_page(0);
    EXPECT_FALSE(platform::is_really_visible(dialog_of_id(790)));
  };
  const std::vector<Case> cases{
      {"not a number, on the dialog", 770, 771, "x", "5.0x", nothing, true},
      {"out of range, on the page shown", 780, 781, "e3", "8.5e3", nothing, true},
      {"out of range, on the page left since", 790, 791, "7", "87", leave_page, true},
      {"within the range, on the page left since", 790, 791, "2", "12", leave_page, false},
      {"on a field hidden since", 790, 792, "x", "1.5x", [] {
         dialogs::WDialogSelect(790);
         dialogs::WDialogFieldState(792, 3);
       }, false},
      {"on a field disabled since", 790, 792, "x", "1.5x", [] {
         dialogs::WDialogSelect(790);
         dialogs::WDialogFieldState(792, 0);
       }, false},
      {"on a field made read-only since", 790, 792, "x", "1.5x", [] {
         dialogs::WDialogSelect(790);
         dialogs::WDialogFieldState(792, 2);
       }, false},
      {"none, a number outside the range put by the program", 770, 771, "", "50.0", [] {
         dialogs::WDialogSelect(770);
         dialogs::put_double_any_value(771, 50.0, "(F4.1)");
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(std::string_view(c.shown) == "12" ? 1 : 8);
    if (c.page == 790) show_page(1);
    if (*c.dropped != '\0') drop(c.page, c.field, c.dropped);
    c.then();
    const Handle field = field_of(c.page, c.field);
    ASSERT_EQ(platform::text(field), c.shown);
    ASSERT_NE(platform::focused_window(), field);
    inject(770, click(1));
    if (c.refused) {
      expect_none_of({windows::kind::push_button});
      run();
      EXPECT_EQ(beeps(), 1);
      EXPECT_EQ(platform::focused_window(), field);
      EXPECT_TRUE(whole_text_selected(field));
      EXPECT_TRUE(platform::is_really_visible(field));
      EXPECT_EQ(platform::text(field), c.shown);
    } else {
      const Taken pushed = next_of_kind(windows::kind::push_button);
      EXPECT_EQ(pushed.kind, windows::kind::push_button);
      EXPECT_EQ(pushed.event.value1, 1);
      EXPECT_EQ(beeps(), 0);
    }
    close();
  }
}

// Cancel reads nothing back and is never refused, right after the drop or after OK refused it;
// then the field shows again what it showed before the drop (the program's put, or a number the
// user typed and had taken), not the text of the field that had the focus.
TEST_F(ChangedNumbers, CancelAfterTheRefusalGivesBackTheTextBeforeTheDrop) {
  struct Case {
    const char* what;
    const char* typed_before;  // typed and taken before the drop; empty: the put as it is
    const char* shown_before;
    bool ok_first;
  };
  const Case cases[] = {
      {"Cancel straight after the drop", "", "5.0", false},
      {"the program's put", "", "5.0", true},
      {"a number typed and taken", "7", "7.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    dialogs::WDialogPutString(772, "some words");
    if (*c.typed_before != '\0') {
      inject(770, click(771));
      run();
      platform::testing::KeyStroke ctrl_a;
      ctrl_a.vk = 'A';
      ctrl_a.modifiers.control = true;
      inject(770, press_key(771, ctrl_a));
      run();
      inject(770, type_into(771, c.typed_before));
      inject(770, click(772));
      run();
    }
    const Handle field = field_of(770, 771);
    const std::string before = platform::text(field);
    ASSERT_EQ(before, c.shown_before);
    double value_before = 0.0;
    dialogs::WDialogSelect(770);
    dialogs::WDialogGetDouble(771, value_before);
    drop(770, 771, "x");
    ASSERT_EQ(platform::text(field), before + "x");
    if (c.ok_first) {
      inject(770, click(1));
      expect_none_of({windows::kind::push_button});
      run();
      ASSERT_EQ(platform::focused_window(), field);
    }
    inject(770, click(2));
    const Taken pushed = next_of_kind(windows::kind::push_button);
    ASSERT_EQ(pushed.kind, windows::kind::push_button);
    EXPECT_EQ(pushed.event.value1, 2);
    if (c.ok_first) {
      EXPECT_EQ(platform::text(field), before);
      EXPECT_FALSE(platform::modified(field));
      double value = -1.0;
      dialogs::WDialogSelect(770);
      dialogs::WDialogGetDouble(771, value);
      EXPECT_EQ(value, value_before);
    }
    close();
  }
}

}  // namespace
