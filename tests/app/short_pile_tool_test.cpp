// The short-pile tool in the program's window: one tool window at a time, its Exit, a window
// closed by its close box, the input dialog's read-back within the fields' ranges, and the
// figures as they reach the drivers (texts, the printer copies' moved pieces, the fallback box
// of a sand pile without load).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "graphics/clipboard.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/settings.h"
#include "command_output.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "screen_pieces.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "tools/short_pile_figures.h"
#include "tools/short_pile_tool.h"
#include "tools_calc/short_pile.h"
#include "tools_calc/tool_inputs.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

using graphics_test::RecordingDrivers;
using main_window_test::dispatch_one;
using main_window_test::MainWindowTest;
namespace pt = platform::testing;

using key_codes::kUpArrow;
using key_codes::kDownArrow;
using key_codes::kEscapeKey;
using key_codes::kKeyA;
using key_codes::kTabKey;

struct Drawn {
  std::string text;
  float x = 0, y = 0;
  bool operator==(const Drawn&) const = default;
};

class ShortPileTool : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    tools::short_pile_input() = tools_calc::ShortPileInput{};
  }
  void TearDown() override {
    if (const int w = tools::short_pile_window(); w > 0) windows::WindowCloseChild(w);
    tools::short_pile_input() = tools_calc::ShortPileInput{};
    MainWindowTest::TearDown();
  }
  static bool command(int id) { return dispatch_one(windows::kind::command, id); }

  // The texts a drawing sent to the screen driver, with their user-unit reference points; with a
  // width, the drivers measure every text that wide in pixels.
  static std::vector<Drawn> texts_of(void (*draw)(), float measured = 0.0f) {
    RecordingDrivers rec;
    for (const auto device : {graphics_test::Device::screen, graphics_test::Device::hardcopy}) {
      rec.answers(device).measureCount = measured > 0.0f ? 1 : 0;
      rec.answers(device).measureWidth = measured;
    }
    std::vector<Drawn> out;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text || r.device != graphics_test::Device::screen) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      out.push_back({std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n))), r.p.x[1], r.p.y[1]});
    };
    draw();
    return out;
  }
  // The user's click on an item of the tool window's own menu bar, carried through the loop.
  static void tool_menu(int command) {
    pt::click_menu_item(windows::window_slot(tools::short_pile_window()).frame, command);
    main_window_test::dispatch_until_command(command);
  }
  // A window's close box, its request carried through the loop.
  static void close_box(int window) {
    pt::request_close(windows::window_slot(window).frame);
    for (int i = 0; i < 100; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == windows::kind::close && event.window == window) return;
    }
    ADD_FAILURE() << "no close request of window " << window;
  }
  static bool input_shown() {
    const platform::Handle h = dialogs::dialog_window_by_id(tools::kShortPileInputDialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  // A list of dialog 280 moved by one item with the arrow key, its change carried through the loop
  // (a list reports its change more than once: the others are handled too).
  static void step_list(int list, int key) {
    main_window_test::settle();
    pt::inject(tools::kShortPileInputDialog, pt::press_key(list, key));
    main_window_test::dispatch_until_event(windows::kind::field_changed, list);
    main_window_test::settle();
  }
  // The field's text rubbed out, as the user selects it before typing over it, and typed.
  static void type(int field, std::string_view text) {
    dialogs::WDialogSelect(tools::kShortPileInputDialog);
    dialogs::WDialogClearField(field);
    pt::inject_now(tools::kShortPileInputDialog, pt::type_into(field, text));
  }
  static std::string field_text(int field) {
    dialogs::WDialogSelect(tools::kShortPileInputDialog);
    std::string area(256, ' ');
    dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
    return std::string(services::trimmed(area));
  }
  // Whether the strength field takes a value (its range).
  static bool strength_takes(double value) {
    dialogs::WDialogSelect(tools::kShortPileInputDialog);
    int status = -1;
    dialogs::NumericFieldRangeCheck(1205, value, status);
    return status == 0;
  }
  // Every event of the input injected so far handled, up to a timer set after it.
  static void handle_all() {
    constexpr int kAfterInput = 4143;  // a frame timer's number
    windows::EventTimerSet(200, kAfterInput, 2);
    main_window_test::dispatch_until_event(windows::kind::timer, kAfterInput);
  }
  static bool has(const std::vector<Drawn>& texts, std::string_view wanted) {
    return std::any_of(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == wanted; });
  }
};

// One window per tool, as the user meets it: a second Tool command (the program's menu) opens
// nothing; Exit (the tool's menu) closes it; a window closed by its close box leaves no number
// behind, whatever window takes its slot, and the Tool command opens a new one.
TEST_F(ShortPileTool, OneWindowWhoseNumberNeverOutlivesIt) {
  main_window_test::click_menu(40056);
  const int first = tools::short_pile_window();
  ASSERT_GT(first, 0);
  EXPECT_EQ(app::app_state().input_step, 47);
  int open = 0;
  for (int n = 1; n <= 50; ++n) open += windows::WindowExists(n);
  main_window_test::click_menu(40056);
  EXPECT_EQ(tools::short_pile_window(), first);
  int again = 0;
  for (int n = 1; n <= 50; ++n) again += windows::WindowExists(n);
  EXPECT_EQ(again, open);
  tool_menu(40161);
  EXPECT_EQ(windows::WindowExists(first), 0);
  EXPECT_EQ(tools::short_pile_window(), 0);
  int after = 0;
  for (int n = 1; n <= 50; ++n) after += windows::WindowExists(n);
  EXPECT_EQ(after, open - 1);
  // The close box closes the window without the tool; another window takes the slot.
  main_window_test::click_menu(40056);
  const int second = tools::short_pile_window();
  ASSERT_GT(second, 0);
  close_box(second);
  EXPECT_EQ(windows::WindowExists(second), 0);
  windows::WindowOpenChildArgs args;
  args.title = "Another window";
  int other = -1;
  windows::WindowOpenChild(other, args);
  ASSERT_GT(other, 0);
  EXPECT_EQ(tools::short_pile_window(), 0);
  main_window_test::click_menu(40056);
  const int third = tools::short_pile_window();
  EXPECT_GT(third, 0);
  EXPECT_NE(third, other);
  tool_menu(40161);
  EXPECT_EQ(windows::WindowExists(third), 0);
  EXPECT_EQ(windows::WindowExists(other), 1);
  windows::WindowCloseChild(other);
}

// The tool as the user meets it: Tool > Short Pile Lateral Capacity in the program's window,
// Define > Analysis Inputs in the tool's, the two lists changing the dialog but not the record,
// typed values, Apply, OK, Analyze > Run drawing the result of what was typed.
TEST_F(ShortPileTool, UserDrivesTheToolThroughItsMenusAndInputDialog) {
  // The lists report their changes as in the program's loop.
  windows::EventEnable(windows::kind::field_changed, 1);
  main_window_test::click_menu(40056);
  ASSERT_GT(tools::short_pile_window(), 0);
  tool_menu(40148);
  ASSERT_TRUE(input_shown());
  const tools_calc::ShortPileInput& in = tools::short_pile_input();
  EXPECT_EQ(field_text(1204), "Effective Friction Angle, Phi");
  // The method's range from the first showing, not the template's 0.1 to 1000.
  EXPECT_TRUE(strength_takes(45.0));
  EXPECT_FALSE(strength_takes(45.5));

  // The method list: its labels, the strength's new value and range; the record waits for OK.
  struct MethodStep {
    int key;
    std::string_view label, unit;
    double inside, outside;
  };
  for (const MethodStep& m : {MethodStep{kDownArrow, "Undrained Shear Strength, Su", "kPa", 500.0, 500.5},
                              MethodStep{kUpArrow, "Effective Friction Angle, Phi", "Deg", 45.0, 45.5},
                              MethodStep{kDownArrow, "Undrained Shear Strength, Su", "kPa", 500.0, 500.5}}) {
    SCOPED_TRACE(m.label);
    type(1205, "12.5");
    step_list(1043, m.key);
    EXPECT_EQ(field_text(1204), m.label);
    EXPECT_EQ(field_text(1206), m.unit);
    EXPECT_EQ(field_text(1205), "30.00");
    EXPECT_TRUE(strength_takes(m.inside));
    EXPECT_FALSE(strength_takes(m.outside));
    EXPECT_EQ(in.method, 1);
    EXPECT_EQ(in.strength, 30.0);
  }
  // The standard list: its labels and the factor's new value; the record waits for OK.
  struct StandardStep {
    int key;
    std::string_view forces, standard, factor_label, factor;
  };
  for (const StandardStep& s :
       {StandardStep{kDownArrow, "Applied Forces at the Pile Head (ULS)", "Limit State Design - AASHTO",
                     "Geotechnical Resistance Factor", "0.40"},
        StandardStep{kDownArrow, "Applied Forces at the Pile Head (ULS)", "Limit State Design - AUS 2159",
                     "Geotechnical Strength Reduction Factor", "0.40"},
        StandardStep{kUpArrow, "Applied Forces at the Pile Head (ULS)", "Limit State Design - AASHTO",
                     "Geotechnical Resistance Factor", "0.40"},
        StandardStep{kUpArrow, "Applied Forces at the Pile Head (working)", "Working Load Approach",
                     "Factor of Safety", "3.00"},
        StandardStep{kDownArrow, "Applied Forces at the Pile Head (ULS)", "Limit State Design - AASHTO",
                     "Geotechnical Resistance Factor", "0.40"}}) {
    SCOPED_TRACE(s.standard);
    type(1356, "0.77");
    step_list(1085, s.key);
    EXPECT_EQ(field_text(1339), s.forces);
    EXPECT_EQ(field_text(1344), s.standard);
    EXPECT_EQ(field_text(1345), s.factor_label);
    EXPECT_EQ(field_text(1356), s.factor);
    EXPECT_EQ(in.design_standard, 1);
    EXPECT_EQ(in.factor, 3.0);
  }

  // Apply stores what the dialog holds and shows it again as stored, two decimals; the field keeps
  // the stored value behind its shorter text, so the OK below reads 0.333 again.
  type(1356, "0.333");
  pt::inject(tools::kShortPileInputDialog, pt::click(1352));
  main_window_test::dispatch_until_event(windows::kind::push_button, 1352);
  EXPECT_TRUE(input_shown());
  EXPECT_DOUBLE_EQ(in.factor, 0.333);
  EXPECT_EQ(in.method, 2);
  EXPECT_EQ(in.design_standard, 2);
  EXPECT_EQ(field_text(1356), "0.33");
  EXPECT_EQ(field_text(1204), "Undrained Shear Strength, Su");
  EXPECT_EQ(field_text(1345), "Geotechnical Resistance Factor");

  type(1362, "0.8");
  type(1205, "45");
  type(1353, "150");
  type(1354, "40");
  pt::inject(tools::kShortPileInputDialog, pt::click(1716));
  main_window_test::dispatch_until_event(windows::kind::push_button, 1716);
  EXPECT_FALSE(input_shown());
  EXPECT_EQ(in.method, 2);
  EXPECT_EQ(in.design_standard, 2);
  EXPECT_EQ(in.diameter, 0.8);
  EXPECT_EQ(in.strength, 45.0);
  EXPECT_EQ(in.horizontal_force, 150.0);
  EXPECT_EQ(in.bending_moment, 40.0);
  EXPECT_DOUBLE_EQ(in.factor, 0.333);

  std::vector<std::string> drawn;
  {
    RecordingDrivers rec;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text || r.device != graphics_test::Device::screen) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      drawn.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    };
    tool_menu(40164);
  }
  const double length = tools_calc::CALCULATESHORTPILEBROMSCLAY(0.8, 45.0, 150.0, 40.0, in.factor).length;
  const auto shows = [&](const std::string& t) { return std::find(drawn.begin(), drawn.end(), t) != drawn.end(); };
  EXPECT_TRUE(shows("Broms Method for Cohesive Soils"));
  EXPECT_TRUE(shows("Design Standard: Limit State Design - AASHTO"));
  EXPECT_TRUE(shows("Resistance Reduction Factor = 0.333"));
  EXPECT_TRUE(shows("The minimum pile length required for the applied load, L = " +
                    tools::number_text(length, "(F12.2)") + " m"));
}

// The focus passing a list, by Tab, by Shift+Tab or by a click that chooses nothing, puts no
// label or default value: what was typed stays, and so does a stored strength shown at opening;
// OK stores it for the run. Only another method or standard relabels the dialog (above).
TEST_F(ShortPileTool, AFocusMoveThroughAListKeepsWhatWasTyped) {
  windows::EventEnable(windows::kind::field_changed, 1);
  main_window_test::click_menu(40056);
  const pt::KeyStroke tab{kTabKey, {}};
  const pt::KeyStroke back_tab{kTabKey, platform::Modifiers{false, true, false}};
  struct Case {
    std::string what;
    int method;
    int field;          // 1205 strength, 1356 factor
    std::string typed;  // empty: nothing typed, the stored strength 45 shown
    std::vector<pt::FieldInput> moves;
    std::string shown, label;
    double stored;
  };
  const std::vector<Case> cases{
      {"Tab into the standard list", 1, 1356, "2.50", {pt::press_key(1205, tab)}, "2.50",
       "Effective Friction Angle, Phi", 2.5},
      {"Shift+Tab into the standard list", 1, 1356, "2.50", {pt::press_key(1353, back_tab)}, "2.50",
       "Effective Friction Angle, Phi", 2.5},
      {"click on the method list", 2, 1205, "40", {pt::click(1043), pt::click(1043)}, "40.00",
       "Undrained Shear Strength, Su", 40.0},
      {"stored strength, Tab into the method list", 2, 1205, "", {pt::press_key(1716, tab)}, "45.00",
       "Undrained Shear Strength, Su", 45.0},
      {"Tab into the method list", 1, 1205, "12.5", {pt::press_key(1716, tab)}, "12.50",
       "Effective Friction Angle, Phi", 12.5},
  };
  tools_calc::ShortPileInput& in = tools::short_pile_input();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in = tools_calc::ShortPileInput{};
    in.method = c.method;
    in.strength = 45.0;
    tool_menu(40148);
    ASSERT_TRUE(input_shown());
    // The dialog active, as the user's window is: the focus moves in it are reported.
    platform::activate_dialog(dialogs::dialog_window_by_id(tools::kShortPileInputDialog));
    main_window_test::settle();
    if (!c.typed.empty()) type(c.field, c.typed);
    for (const pt::FieldInput& move : c.moves) pt::inject(tools::kShortPileInputDialog, move);
    handle_all();
    EXPECT_EQ(field_text(c.field), c.shown);
    EXPECT_EQ(field_text(1204), c.label);
    EXPECT_EQ(field_text(1345), "Factor of Safety");
    pt::inject(tools::kShortPileInputDialog, pt::click(1716));
    main_window_test::dispatch_until_event(windows::kind::push_button, 1716);
    EXPECT_FALSE(input_shown());
    EXPECT_EQ(c.field == 1356 ? in.factor : in.strength, c.stored);
    EXPECT_EQ(in.method, c.method);
  }
  windows::EventEnable(windows::kind::field_changed, 0);
}

// With the tool's window open, a repaint or a resize of its picture runs the tool again: the
// result figure's length line is drawn.
TEST_F(ShortPileTool, RepaintAndResizeOfItsPictureRunTheTool) {
  main_window_test::click_menu(40056);
  const int window = tools::short_pile_window();
  ASSERT_GT(window, 0);
  const double length = tools_calc::CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, 3.0).length;
  const std::string line = "The minimum pile length required for the applied load, L = " +
                           tools::number_text(length, "(F12.2)") + " m";
  for (const int kind : {windows::kind::repaint, windows::kind::resize}) {
    SCOPED_TRACE(kind);
    bool shown = false;
    RecordingDrivers rec;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text || r.device != graphics_test::Device::screen) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      shown = shown || r.p.text.view().substr(0, static_cast<std::size_t>(n)) == line;
    };
    EXPECT_TRUE(main_window_test::dispatch_one(kind, 0, 0, tools::kShortPilePicture, window));
    EXPECT_TRUE(shown);
  }
}

// A value outside its field's range is refused however the dialog is left: a friction angle of
// 200 degrees from the first showing, by OK, Escape and the close box alike (the dialog stays, the
// record keeps its value); once mended, Escape stores it as OK would.
TEST_F(ShortPileTool, AValueOutsideItsRangeIsRefusedByEveryClose) {
  main_window_test::click_menu(40056);
  tool_menu(40148);
  ASSERT_TRUE(input_shown());
  const tools_calc::ShortPileInput& in = tools::short_pile_input();
  const platform::Handle dialog = dialogs::dialog_window_by_id(tools::kShortPileInputDialog);
  // Typed as the user types: the field has the focus, its text selected and typed over.
  pt::inject(tools::kShortPileInputDialog, pt::press_key(1205, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
  main_window_test::settle();
  pt::inject(tools::kShortPileInputDialog, pt::type_into(1205, "200"));
  main_window_test::settle();
  pt::inject(tools::kShortPileInputDialog, pt::click(1716));
  main_window_test::settle();
  EXPECT_TRUE(input_shown());
  pt::inject(tools::kShortPileInputDialog, pt::press_key(0, kEscapeKey));
  main_window_test::settle();
  EXPECT_TRUE(input_shown());
  pt::request_close(dialog);
  main_window_test::settle();
  EXPECT_TRUE(input_shown());
  EXPECT_EQ(in.strength, 30.0);
  EXPECT_EQ(field_text(1205), "200");
  type(1205, "40");
  pt::inject(tools::kShortPileInputDialog, pt::press_key(0, kEscapeKey));
  main_window_test::dispatch_until_event(windows::kind::push_button, 2);
  EXPECT_FALSE(input_shown());
  EXPECT_EQ(in.strength, 40.0);
}

// OK stores the typed values; an emptied field (the close box reads it as 0) keeps the
// record's value where 0 is outside its field's range.
TEST_F(ShortPileTool, ReadBackKeepsTheFieldsRanges) {
  ASSERT_TRUE(command(40056));
  ASSERT_TRUE(command(40148));
  dialogs::WDialogSelect(280);
  dialogs::WDialogPutDouble(1353, 250.0);
  dialogs::WDialogPutString(1362, "");
  dialogs::WDialogPutString(1356, "");
  dialogs::WDialogPutString(1354, "");
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 2, 0, 0, 280));
  const tools_calc::ShortPileInput& in = tools::short_pile_input();
  EXPECT_EQ(in.horizontal_force, 250.0);
  EXPECT_EQ(in.diameter, 0.6);
  EXPECT_EQ(in.factor, 3.0);
  EXPECT_EQ(in.bending_moment, 0.0);
}

// The run draws the method's result figure: the heading, the banner and the length line.
TEST_F(ShortPileTool, RunDrawsTheResultOfTheMethod) {
  ASSERT_TRUE(command(40056));
  struct Case { int method; std::string_view caption, length; };
  const Case cases[] = {
      {1, "Broms Method for Cohesionless Soils", "The minimum pile length required for the applied load, L = 4.74 m"},
      {2, "Broms Method for Cohesive Soils", "The minimum pile length required for the applied load, L = 7.33 m"},
      {3, "Hong Kong Geoguide 1 Method (Figure 51) for Rock", "The minimum pile length required for the applied load, L = 41.61 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    tools::short_pile_input().method = c.method;
    const std::vector<Drawn> t = texts_of(tools::RUNSHORTPILE);
    EXPECT_TRUE(has(t, "Lateral Capacity Calculation for Short Piles"));
    EXPECT_TRUE(has(t, c.caption));
    EXPECT_TRUE(has(t, c.length));
    EXPECT_TRUE(has(t, std::string(services::trimmed(tools::ProgramBannerLine()))));
  }
  tools::short_pile_input().method = 4;
  EXPECT_TRUE(texts_of(tools::RUNSHORTPILE).empty());
}

// The input figure's text block follows the method and the standard.
TEST_F(ShortPileTool, InputFigureTextBlock) {
  ASSERT_TRUE(command(40056));
  struct Case { int method, standard; std::string_view present, absent; };
  const Case cases[] = {
      {1, 1, "Effective Unit Weight, ", "Ultimate Lateral Bearing Capacity, qu (kPa) = 30.000"},
      {0, 1, "Ultimate Lateral Bearing Capacity, qu (kPa) = 30.000", "(Deg) = 30.000"},
      {4, 2, "Resistance Reduction Factor = 3.000", "Factor of Safety = 3.000"},
      {2, 0, "Undrained Shear Strength, Su (kPa) = 30.000", "Horizontal Force, H (kN) = 100.000"},
      {2, 4, "Pile Diameter, D (m) = 0.600", "Design Standard: Working Load Approach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.standard);
    tools::short_pile_input().method = c.method;
    tools::short_pile_input().design_standard = c.standard;
    const std::vector<Drawn> t = texts_of(tools::DRAWSHORTPILE);
    EXPECT_TRUE(has(t, c.present));
    EXPECT_FALSE(has(t, c.absent));
  }
  tools::short_pile_input() = {};
  tools::short_pile_input().horizontal_force = 1e12;
  tools::short_pile_input().bending_moment = 99999999999.999;
  const std::vector<Drawn> t = texts_of(tools::DRAWSHORTPILE);
  EXPECT_TRUE(has(t, "Horizontal Force, H (kN) = **********"));
  EXPECT_TRUE(has(t, "Bending Moment, BM (kN.m) = 99999999999.999"));
}

// The extremes a user can type (the largest forces with the smallest factor, the narrowest and
// widest piles, friction angles no soil has) drawn on the recording driver: where no length
// carries the loads the figure's units are refused (status 16, "Graphics unit range is invalid")
// and its line shows no number (NaN, never Infinity); where one does, the line shows it.
TEST_F(ShortPileTool, ExtremeInputsDrawWhatTheLengthIs) {
  ASSERT_TRUE(command(40056));
  struct Case { int method; double h, bm, k, d, strength; };
  constexpr double kLargest = 1.79e308;
  const Case cases[] = {
      {1, kLargest, kLargest, 0.01, 0.6, 30},  {2, kLargest, kLargest, 0.01, 0.6, 30},
      {1, kLargest, kLargest, 0.01, 0.1, 30},  {2, kLargest, kLargest, 0.01, 5.0, 30},
      {1, 100, 100, 3.0, 0.1, 30},             {1, 100, 100, 3.0, 5.0, 30},
      {1, 100, 100, 3.0, 0.6, 90},             {1, 100, 100, 3.0, 0.6, 270},
      {1, 100, 100, 3.0, 0.6, 1000},           {3, kLargest, kLargest, 0.01, 0.6, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " H " << c.h << " k " << c.k << " D " << c.d << " " << c.strength);
    tools_calc::ShortPileInput& in = tools::short_pile_input();
    in = {};
    in.method = c.method;
    in.horizontal_force = c.h;
    in.bending_moment = c.bm;
    in.factor = c.k;
    in.diameter = c.d;
    in.strength = c.strength;
    double length = 0;
    switch (c.method) {
      case 1: length = tools_calc::CALCULATESHORTPILEBROMSSAND(c.d, in.unit_weight, c.strength, c.h, c.bm, c.k).length; break;
      case 2: length = tools_calc::CALCULATESHORTPILEBROMSCLAY(c.d, c.strength, c.h, c.bm, c.k).length; break;
      default: length = tools_calc::CALCULATESHORTPILEHONGKONGROCK(c.d, c.strength, c.h, c.bm, c.k).length; break;
    }
    // The statuses the drawing reports, each as the status bar would show it.
    static std::vector<std::string> reports;
    reports.clear();
    auto& hooks = services::service_hooks();
    const auto kept_hook = hooks.status_bar_text;
    const int kept_mode = services::ErrorQuery(4);
    hooks.status_bar_text = [](std::string_view text) { reports.emplace_back(text); };
    services::ErrorModeSet(services::kErrorStatusBar);
    const std::vector<Drawn> t = texts_of(tools::RUNSHORTPILE);
    services::ErrorModeSet(kept_mode);
    hooks.status_bar_text = kept_hook;
    const bool units_refused = std::any_of(reports.begin(), reports.end(), [](const std::string& r) {
      return r.find("Graphics unit range is invalid") != std::string::npos;
    });
    const std::string prefix = "The minimum pile length required for the applied load, L = ";
    const auto line = std::find_if(t.begin(), t.end(), [&](const Drawn& d) {
      return d.text.starts_with(prefix) && d.text.ends_with(" m");
    });
    ASSERT_NE(line, t.end());
    const std::string value = line->text.substr(prefix.size());
    EXPECT_EQ(units_refused, !std::isfinite(length));
    if (std::isfinite(length)) {
      EXPECT_EQ(value, tools::number_text(length, "(F12.2)") + " m");
    } else {
      EXPECT_TRUE(std::isnan(length));
      EXPECT_NE(value.find("NaN"), std::string::npos) << value;
    }
  }
}

// Screen and printer copies differ only in the pieces the printer moves right.
TEST_F(ShortPileTool, PrinterCopiesMoveOnlyTheirPieces) {
  ASSERT_TRUE(command(40056));
  for (int method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    tools::short_pile_input().method = method;
    // Texts a pixel wide: every piece of a line at its own place.
    const std::vector<Drawn> screen = texts_of(tools::RUNSHORTPILE, 1.0f);
    const std::vector<Drawn> printer = texts_of(tools::RUNSHORTPILEHARDCOPY, 1.0f);
    ASSERT_EQ(screen.size(), printer.size());
    std::vector<std::string> moved;
    for (std::size_t i = 0; i < screen.size(); ++i) {
      EXPECT_EQ(screen[i].text, printer[i].text);
      if (screen[i].x != printer[i].x) moved.push_back(screen[i].text);
      EXPECT_EQ(screen[i].y, printer[i].y) << screen[i].text;
    }
    const std::vector<std::string> expected =
        method == 1 ? std::vector<std::string>{"g", "(kN/m^3) = 18.000", "f", "(Deg) = 30.000", "=", "3.000"}
        : method == 2 ? std::vector<std::string>{"g", "(kN/m^3) = 18.000"}
                      : std::vector<std::string>{};
    EXPECT_EQ(moved, expected);
  }
}

// A subscript stands at its letter, and the terms of the toe-resistance formula one against
// the other, on paper as on the screen: each piece starts where the text before it ends.
TEST_F(ShortPileTool, SubscriptsStandAtTheirLettersOnPaper) {
  ASSERT_TRUE(command(40056));
  tools::short_pile_input().method = 1;
  constexpr float kWide = 40.0f;  // every text measured this wide, in pixels
  for (void (*draw)() : {tools::RUNSHORTPILEHARDCOPY, tools::RUNSHORTPILE}) {
    const std::vector<Drawn> t = texts_of(draw, kWide);
    const auto at = [&](std::string_view text) {
      return std::find_if(t.begin(), t.end(), [&](const Drawn& d) { return d.text.starts_with(text); });
    };
    const auto kp = at("Rankine passive earth pressure coefficient, K");
    const auto formula = at("Maximum soil resistance per unit length = 3D");
    ASSERT_NE(kp, t.end());
    ASSERT_NE(formula, t.end());
    ASSERT_LT(formula + 3, t.end());
    EXPECT_EQ((kp + 1)->text, "p");
    EXPECT_NEAR((kp + 1)->x, kp->x + kWide, 1.0f);
    for (int k = 1; k <= 3; ++k) {
      const Drawn& before = *(formula + k - 1);
      const Drawn& piece = *(formula + k);
      EXPECT_EQ(piece.text, (std::array<std::string_view, 3>{"g", "LK", "p"})[static_cast<std::size_t>(k - 1)]);
      // The Greek face's advance is its own: LK keeps clear of the letter by less than half of it.
      const float gap = piece.x - (before.x + kWide);
      EXPECT_GE(gap, -1.0f) << piece.text;
      EXPECT_LE(gap, k == 2 ? kWide / 2 : 1.0f) << piece.text;
    }
  }
}

// On the screen, in the faces the figures draw with, the pieces of a line stand one after
// another: a symbol, subscript or value set at a fixed place after a label follows the label
// where the face draws it past that place (the K of Kp, the phi of the friction angle). The
// formula row below the toe keeps its metres, apart on this pile (it closes up on long ones).
TEST_F(ShortPileTool, PiecesOfALineNeverRunTogetherOnTheScreen) {
  ASSERT_TRUE(command(40056));
  void (*const input_figure)() = tools::DRAWSHORTPILE;
  struct Case { void (*draw)(); int method; };
  for (const Case c : {Case{input_figure, 1}, Case{tools::RUNSHORTPILE, 1}, Case{tools::RUNSHORTPILE, 2}}) {
    SCOPED_TRACE(c.method);
    tools::short_pile_input() = {};
    tools::short_pile_input().method = c.method;
    const std::vector<screen_pieces::Piece> pieces = screen_pieces::record(c.draw);
    EXPECT_EQ(screen_pieces::overlaps(pieces, {"Effective Unit Weight, ", "g", "(kN/m^3) = 18.000"}), "");
    if (c.method != 1) continue;
    EXPECT_EQ(screen_pieces::overlaps(pieces, {"Effective Friction Angle, ", "f", "(Deg) = 30.000"}), "");
    if (c.draw == input_figure) continue;
    EXPECT_EQ(screen_pieces::overlaps(pieces, {"Rankine passive earth pressure coefficient, K", "p", "=", "3.000"}), "");
    EXPECT_EQ(screen_pieces::overlaps(pieces, {"Maximum soil resistance per unit length = 3D", "g", "LK", "p"}), "");
    EXPECT_EQ(screen_pieces::overlaps(pieces, {"3D", "g", "LK", "p", "= "}), "");
  }
}

// Sand without load: L = 0, the figure falls back to the unit box (status 16) and the text
// block still reads L = 0.00.
TEST_F(ShortPileTool, SandWithoutLoadDrawsInTheFallbackBox) {
  ASSERT_TRUE(command(40056));
  tools::short_pile_input().horizontal_force = 0;
  tools::short_pile_input().bending_moment = 0;
  services::ErrorNumberSet(0);
  // The statuses reported as the figure draws (the collapsed shapes report theirs too).
  std::vector<int> statuses;
  {
    RecordingDrivers rec;
    rec.on_op = [&](const graphics_test::Recorded&) {
      if (const int status = services::ErrorQuery(1); status != 0) statuses.push_back(status);
    };
    tools::RUNSHORTPILE();
  }
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), 16), statuses.end());
  const std::vector<Drawn> t = texts_of(tools::RUNSHORTPILE);
  EXPECT_TRUE(has(t, "The minimum pile length required for the applied load, L = 0.00 m"));
}

// File > Print of the tool's window to the PDF printer: one page with the heading and the
// length line of the run.
TEST_F(ShortPileTool, PrintToPdfGivesOnePageWithTheResult) {
  ASSERT_TRUE(command(40056));
  set("PATH", "/usr/bin:/bin");
  const std::string pdf = at("short_pile.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
  platform::testing::answer_file_dialog(pdf);
  EXPECT_TRUE(command(40098));
  platform::testing::restore_printers();
  const std::string info = test_support::command_output("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  const std::string text = test_support::command_output("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Lateral Capacity Calculation for Short Piles"), std::string::npos) << text;
  EXPECT_NE(text.find("The minimum pile length required for the applied load, L = 4.74 m"), std::string::npos)
      << text;
}

// A right click on the tool's figure opens its pop-up menu, whose Copy puts the figure, as the
// window shows it without its border, on the clipboard at the best JPEG quality, with the
// "Copying" notice; with the window gone, a Copy from an earlier menu does nothing. (The Copy
// did nothing, and no right click opened the menu.)
TEST_F(ShortPileTool, TheFiguresPopUpCopyPutsItOnTheClipboard) {
  windows::EventEnable(windows::kind::mouse_up, 1);  // as the program's loop has it
  main_window_test::click_menu(40056);
  ASSERT_GT(tools::short_pile_window(), 0);
  main_window_test::settle();
  int status = 0;
  graphics::ClipboardPutText(status, "before", 7);
  hardcopy::image_save_options().jpeg_quality = 50;
  const std::size_t notices = pt::toolkit_dialogs_seen().size();
  const int menus = pt::floating_menus_shown();
  pt::answer_floating_menu(40097);
  pt::inject(tools::kShortPileDialog, pt::right_click(tools::kShortPilePicture));
  // The right button's release opens the menu; its choice comes as the next command.
  main_window_test::dispatch_until_event(windows::kind::mouse_up, 3);
  const int shown = pt::floating_menus_shown();
  const pt::ShownFloatingMenu menu = pt::last_floating_menu();
  pt::clear_floating_menu_answers();  // an answer left for a menu that never opened
  ASSERT_EQ(shown, menus + 1);
  main_window_test::dispatch_until_command(40097);
  std::vector<std::string> texts;
  for (const auto& item : menu.items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Copy", "Print"}));
  ASSERT_GT(pt::toolkit_dialogs_seen().size(), notices);
  EXPECT_EQ(pt::toolkit_dialogs_seen()[notices].dialog_id, 162);
  EXPECT_EQ(hardcopy::image_save_options().jpeg_quality, 100);
  int preferred = 0;
  graphics::ClipboardQuery(1, 3, preferred);
  EXPECT_EQ(preferred, 2);  // a picture
  int width = 0;
  int height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  dialogs::WDialogSelect(tools::kShortPileDialog);
  const int field = dialogs::DialogFieldQuery(tools::kShortPilePicture, 3);
  ASSERT_GT(field, 0);
  EXPECT_NEAR(width, 0.98 * field, 2.0);
  EXPECT_GT(height, 0);

  tool_menu(40161);
  graphics::ClipboardPutText(status, "after", 6);
  const std::size_t seen = pt::toolkit_dialogs_seen().size();
  EXPECT_TRUE(command(40097));
  EXPECT_EQ(pt::toolkit_dialogs_seen().size(), seen);
  graphics::ClipboardQuery(1, 3, preferred);
  EXPECT_EQ(preferred, 1);  // the text put there
  windows::EventEnable(windows::kind::mouse_up, 0);
}

// A figure whose dialog is not loaded draws nothing.
TEST_F(ShortPileTool, NoToolWindowNoFigure) {
  EXPECT_TRUE(texts_of(tools::DRAWSHORTPILE).empty());
  EXPECT_TRUE(texts_of(tools::RUNSHORTPILE).empty());
}

}  // namespace
