// The rock-socket tool in the program's window, driven by its commands: the Tool command opens
// one window showing the input figure of the start method, Run draws the method's results, a
// second Tool command opens nothing, Exit and the close box, and File > Print to the PDF printer.
// Its input dialog as a user works it (menus clicked, values typed, buttons pressed): the rows of
// the method, the read-back and what the run makes of it, the standard list; the rows' read-back
// per method within the fields' ranges; the faces of the symbol labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "command_output.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "recording_driver.h"
#include "tools/rock_socket_figures.h"
#include "tools/rock_socket_tool.h"
#include "screen_pieces.h"
#include "tools/short_pile_figures.h"
#include "tools_calc/short_pile.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

using graphics_test::RecordingDrivers;
using main_window_test::dispatch_one;
using main_window_test::MainWindowTest;
namespace pt = platform::testing;

constexpr int kInputs = 276;
using key_codes::kUpArrow;
using key_codes::kKeyA;
using key_codes::kTabKey;

// The rows of dialog 276 by field, with the controls shown and hidden with them.
struct DialogRow {
  int field;
  std::vector<int> controls;
};
const std::vector<DialogRow> kAlwaysShown = {
    {1362, {1360, 1361}}, {1205, {1204, 1056, 1057, 1206}}, {1353, {1340, 1341}}, {1354, {1342, 1343}}, {1356, {1345}}};
const std::vector<DialogRow> kOverburdenAndRock = {
    {1347, {1203, 1048, 1046, 1292}}, {1348, {1207, 1009, 1294}}, {1349, {1208, 1044, 1049, 1296}},
    {1355, {1209, 1050, 1051, 1298}}, {1363, {1210, 1052, 1047, 1300}}, {1364, {1211, 1045, 1053, 1302}},
    {1365, {1212, 1054, 1304}}};
const DialogRow kDipRow = {1366, {1213, 1055, 1306}};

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
  static bool has(const std::vector<std::string>& t, std::string_view wanted) {
    return std::find(t.begin(), t.end(), wanted) != t.end();
  }
  // The texts sent to the screen driver while `act` runs.
  template <class Act>
  static std::vector<std::string> texts_while(Act act) {
    RecordingDrivers rec;
    std::vector<std::string> out;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text || r.device != graphics_test::Device::screen) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      out.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    };
    act();
    return out;
  }
  // The texts a command sends to the screen driver.
  static std::vector<std::string> texts_of_command(int id) {
    return texts_while([id] { EXPECT_TRUE(command(id)); });
  }
  // The user's click on an item of the tool window's menu, carried through the loop.
  static void tool_menu(int command) {
    pt::click_menu_item(windows::window_slot(tools::rock_socket_window()).frame, command);
    main_window_test::dispatch_until_command(command);
  }
  static void press(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  // A press the dialog may refuse: every event up to a timer set after it is handled, the push
  // among them when one comes.
  static void press_refusable(int dialog, int button) {
    constexpr int kAfterPress = 4141;  // a frame timer's number
    pt::inject(dialog, pt::click(button));
    windows::EventTimerSet(300, kAfterPress, 2);
    main_window_test::dispatch_until_event(windows::kind::timer, kAfterPress);
  }
  // The field's text selected whole and typed over.
  static void retype(int dialog, int field, const std::string& text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    main_window_test::settle();
    pt::inject(dialog, pt::type_into(field, text));
    main_window_test::settle();
  }
  static platform::Handle control(int dialog, int id) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), id);
  }
  static bool shown(int dialog, int id = 0) {
    const platform::Handle h = id == 0 ? dialogs::dialog_window_by_id(dialog) : control(dialog, id);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static std::string text_of(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    return platform::text(control(dialog, field));
  }
  // Whether a row's field and its controls are shown, each as the row says.
  static void expect_rows(const std::vector<DialogRow>& rows, bool expected) {
    for (const DialogRow& row : rows) {
      EXPECT_EQ(shown(kInputs, row.field), expected) << row.field;
      for (const int c : row.controls) EXPECT_EQ(shown(kInputs, c), expected) << row.field << " " << c;
    }
  }
};

TEST_F(RockSocketTool, OneWindowShowingTheMethodsFigures) {
  const std::vector<std::string> opened = texts_of_command(40065);
  const int first = tools::rock_socket_window();
  ASSERT_GT(first, 0);
  // The start method is 4: its input figure, without the θ row. θ and φs both start at 20
  // degrees, so the value shows once (φs) in method 4's list and twice in method 3's.
  EXPECT_TRUE(has(opened, " = 0.60 m"));
  EXPECT_TRUE(has(opened, " = 5.00 m"));
  // (The recorder's texts of these rows end a character short: the prefix is compared.)
  const auto twenty_degrees = [](const std::vector<std::string>& t) {
    return std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.starts_with(" = 20.00 deg"); });
  };
  EXPECT_EQ(twenty_degrees(opened), 1);
  EXPECT_EQ(twenty_degrees(texts_while([] {
              tools::rock_socket_input().method = 3;
              tools::LOADSOCKETLAT();
            })),
            2);
  tools::rock_socket_input().method = 4;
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

// On the screen, in the faces the planar figures draw with, each row of the input list reads
// symbol, subscript, value one after another (the Greek letters are wider than their places
// allow), and so does the dip angle's result line.
TEST_F(RockSocketTool, PiecesOfALineNeverRunTogetherOnTheScreen) {
  ASSERT_FALSE(texts_of_command(40065).empty());
  for (const int method : {3, 4}) {
    SCOPED_TRACE(method);
    tools::rock_socket_input().method = method;
    for (const auto draw : {tools::LOADSOCKETLAT, tools::RUNROCKSOCKET}) {
      const std::vector<screen_pieces::Piece> pieces = screen_pieces::record(draw);
      for (const auto& row : {std::pair{"q", "u"}, {"d", "s"}, {"g", "s"}, {"f", "s"}, {"g", "r"}, {"f", "r"}}) {
        EXPECT_EQ(screen_pieces::overlaps(pieces, {row.first, row.second, " = "}), "") << row.first << row.second;
      }
      if (method == 4 && draw == tools::RUNROCKSOCKET) {
        EXPECT_EQ(screen_pieces::overlaps(pieces, {"The critical dip angle of discontinuity, ", "q", " = "}), "");
      }
    }
  }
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


// The method dialog opens with the checked method focused, so the first arrow key moves the
// choice from it (methods 4 and 2 here, the up arrow taking the one before).
TEST_F(RockSocketTool, TheMethodDialogFocusesTheCheckedMethod) {
  main_window_test::click_menu(40065);
  ASSERT_GT(tools::rock_socket_window(), 0);
  for (const auto& [method, button, before] : {std::tuple{4, 1368, 1346}, std::tuple{2, 1367, 1198}}) {
    SCOPED_TRACE(method);
    tools::rock_socket_input().method = method;
    tool_menu(40126);
    ASSERT_TRUE(shown(278));
    main_window_test::settle();
    EXPECT_EQ(platform::focused_window(), control(278, button));
    pt::inject(278, pt::press_key(button, kUpArrow));
    main_window_test::settle();
    press(278, 1711);
    EXPECT_EQ(tools::rock_socket_input().method, method - 1) << before;
  }
}

// As a user: Tool > Rock Socket Lateral Capacity, then Define > Rock Socket Methods, method 1,
// OK: the picture shows the lateral bearing input figure and the next Analysis Inputs hides the
// overburden and rock rows. A value typed there and OK reach the record, and Run uses it. The
// standard list writes the record's standard at once, relabels the dialog and puts its factor
// in, and the input figure drawn right after shows the new standard.
TEST_F(RockSocketTool, InputDialogAsAUserWorksIt) {
  main_window_test::click_menu(40065);
  ASSERT_GT(tools::rock_socket_window(), 0);
  tool_menu(40126);
  ASSERT_TRUE(shown(278));
  pt::inject(278, pt::click(1198));
  main_window_test::settle();
  const std::vector<std::string> method_figure = texts_while([] { press(278, 1711); });
  EXPECT_FALSE(shown(278));
  EXPECT_EQ(tools::rock_socket_input().method, 1);
  EXPECT_TRUE(has(method_figure, "Lateral Capacity Calculation Method: Rock Socket Top above Point of Zero Shear"));

  tool_menu(40146);
  ASSERT_TRUE(shown(kInputs));
  expect_rows(kAlwaysShown, true);
  expect_rows(kOverburdenAndRock, false);
  expect_rows({kDipRow}, false);
  EXPECT_EQ(text_of(kInputs, 1353), "100.00");
  EXPECT_EQ(text_of(kInputs, 1356), "0.50");
  retype(kInputs, 1353, "250");
  const std::vector<std::string> after_ok = texts_while([] { press(kInputs, 1708); });
  EXPECT_FALSE(shown(kInputs));
  EXPECT_EQ(tools::rock_socket_input().horizontal_force, 250.0);
  EXPECT_TRUE(has(after_ok, "ULS Horizontal Force, V (kN) = 250.000"));
  const tools_calc::RockResult expected = tools_calc::CALCULATESHORTPILEHONGKONGROCK(0.6, 1000.0, 250.0, 200.0, 0.5);
  const std::vector<std::string> run = texts_while([] { tool_menu(40166); });
  EXPECT_TRUE(has(run, "The required minimum rock socket length, dr = " + tools::number_text(expected.length, "(F15.3)") + " m"));

  // The standard list: Working Load Approach, before anything else is saved. The list's
  // changes reach the loop as the program enables them.
  windows::EventEnable(windows::kind::field_changed, 1);
  tool_menu(40146);
  ASSERT_TRUE(shown(kInputs));
  retype(kInputs, 1354, "300");
  ASSERT_TRUE(shown(kInputs, 1058));
  const std::vector<std::string> relabelled = texts_while([] {
    pt::inject(kInputs, pt::press_key(1718, kUpArrow));
    main_window_test::dispatch_until_event(windows::kind::field_changed, 1718);
    main_window_test::settle();
  });
  EXPECT_EQ(tools::rock_socket_input().design_standard, 1);
  EXPECT_EQ(tools::rock_socket_input().factor, 0.5);
  EXPECT_EQ(tools::rock_socket_input().bending_moment, 200.0);
  EXPECT_TRUE(has(relabelled, "Design Standard: Working Load Approach"));
  EXPECT_TRUE(has(relabelled, "Bending Moment, M (kN.m) = 200.000"));
  EXPECT_EQ(text_of(kInputs, 1356), "3.00");
  EXPECT_FALSE(shown(kInputs, 1058));
  EXPECT_EQ(text_of(kInputs, 1339), "Applied Forces at the Pile Head (working)");
  EXPECT_EQ(text_of(kInputs, 1344), "Working Load Approach");
  EXPECT_EQ(text_of(kInputs, 1345), "Factor of Safety, FOS");
  // Apply stores and shows the dialog again with what it stored.
  press(kInputs, 1709);
  EXPECT_TRUE(shown(kInputs));
  EXPECT_EQ(tools::rock_socket_input().factor, 3.0);
  EXPECT_EQ(tools::rock_socket_input().figure_factor, 3.0);
  EXPECT_EQ(tools::rock_socket_input().bending_moment, 300.0);
  EXPECT_EQ(text_of(kInputs, 1354), "300.00");
  EXPECT_EQ(text_of(kInputs, 1356), "3.00");
  pt::inject(kInputs, pt::press_key(0, 27));
  main_window_test::dispatch_until_event(windows::kind::push_button, 2);
  EXPECT_FALSE(shown(kInputs));
  windows::EventEnable(windows::kind::field_changed, 0);
}

// A change of the standard list redraws the input figure of the method chosen, each method's
// own title and its inputs from the record, the standard among them where the figure shows it.
TEST_F(RockSocketTool, AStandardChangeKeepsTheMethodsFigure) {
  windows::EventEnable(windows::kind::field_changed, 1);
  main_window_test::click_menu(40065);
  ASSERT_GT(tools::rock_socket_window(), 0);
  constexpr std::string_view kBearing = "Lateral Capacity Calculation for Rock Sockets";
  constexpr std::string_view kPlanar = "Lateral Capacity Calculation for Short Piles";
  constexpr std::string_view kWorking = "Design Standard: Working Load Approach";
  struct Case {
    int method, button;
    std::string_view other_title;
    std::vector<std::string_view> lines;
  };
  for (const Case& c : {
           Case{1, 1198, kPlanar, {kBearing, "Lateral Capacity Calculation Method: Rock Socket Top above Point of Zero Shear",
                                   "Pile Diameter, D (m) = 0.750", kWorking}},
           Case{2, 1367, kPlanar, {kBearing, "Lateral Capacity Calculation Method: Rock Socket Top below Point of Zero Shear",
                                   "Pile Diameter, D (m) = 0.750", kWorking}},
           Case{3, 1346, kBearing, {kPlanar, "Lateral Capacity Method: Rock Socket against Planar Discontinuity-controlled Failure",
                                    " = 0.75 m", kWorking}},
           Case{4, 1368, kBearing, {kPlanar, " = 0.75 m"}},
       }) {
    SCOPED_TRACE(c.method);
    tools::rock_socket_input().diameter = 0.75;
    tools::rock_socket_input().design_standard = 2;
    tool_menu(40126);
    ASSERT_TRUE(shown(278));
    pt::inject(278, pt::click(c.button));
    main_window_test::settle();
    press(278, 1711);
    ASSERT_EQ(tools::rock_socket_input().method, c.method);
    tool_menu(40146);
    ASSERT_TRUE(shown(kInputs));
    const std::vector<std::string> drawn = texts_while([] {
      pt::inject(kInputs, pt::press_key(1718, kUpArrow));
      main_window_test::dispatch_until_event(windows::kind::field_changed, 1718);
      main_window_test::settle();
    });
    EXPECT_EQ(tools::rock_socket_input().design_standard, 1);
    EXPECT_EQ(tools::rock_socket_input().method, c.method);
    for (const std::string_view line : c.lines) EXPECT_TRUE(has(drawn, line)) << line;
    EXPECT_FALSE(has(drawn, c.other_title));
    pt::inject(kInputs, pt::press_key(0, 27));
    main_window_test::dispatch_until_event(windows::kind::push_button, 2);
    EXPECT_FALSE(shown(kInputs));
  }
  windows::EventEnable(windows::kind::field_changed, 0);
}

// The focus passing the standard list, by Tab, Shift+Tab or a click that chooses nothing, leaves
// the factor typed and the record's standard; OK stores the factor for the run.
TEST_F(RockSocketTool, AFocusMoveThroughTheStandardListKeepsTheTypedFactor) {
  windows::EventEnable(windows::kind::field_changed, 1);
  main_window_test::click_menu(40065);
  ASSERT_GT(tools::rock_socket_window(), 0);
  const pt::KeyStroke back_tab{kTabKey, platform::Modifiers{false, true, false}};
  const std::vector<std::pair<std::string, std::vector<pt::FieldInput>>> moves{
      {"Shift+Tab into the list", {pt::press_key(1353, back_tab)}},
      {"click on the list", {pt::click(1718), pt::click(1718)}},
  };
  for (const auto& [what, inputs] : moves) {
    SCOPED_TRACE(what);
    tool_menu(40146);
    ASSERT_TRUE(shown(kInputs));
    // The dialog active, as the user's window is: the focus moves in it are reported.
    platform::activate_dialog(dialogs::dialog_window_by_id(kInputs));
    main_window_test::settle();
    retype(kInputs, 1356, "0.60");
    for (const pt::FieldInput& input : inputs) pt::inject(kInputs, input);
    constexpr int kAfterInput = 4143;  // a frame timer's number
    windows::EventTimerSet(200, kAfterInput, 2);
    main_window_test::dispatch_until_event(windows::kind::timer, kAfterInput);
    EXPECT_EQ(text_of(kInputs, 1356), "0.60");
    EXPECT_EQ(text_of(kInputs, 1344), "Limit State Design - AASHTO");
    EXPECT_EQ(tools::rock_socket_input().design_standard, 2);
    press(kInputs, 1708);
    EXPECT_FALSE(shown(kInputs));
    EXPECT_DOUBLE_EQ(tools::rock_socket_input().factor, 0.6);
    tools::rock_socket_input().factor = 0.5;
  }
  windows::EventEnable(windows::kind::field_changed, 0);
}

// Each method fills and shows its rows; a close reads back only the rows shown, each within its
// field's range (an emptied field reads 0: below its range the record keeps its value), the
// factor into both copies; hidden rows keep what was entered for the method that showed them.
TEST_F(RockSocketTool, ReadBackOfTheMethodsRowsKeepsTheRanges) {
  ASSERT_TRUE(command(40065));
  struct Case {
    int method;
    bool wedge, dip;
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{3, true, true}, Case{4, true, false}}) {
    SCOPED_TRACE(c.method);
    tools::rock_socket_input() = {};
    tools::rock_socket_input().method = c.method;
    ASSERT_TRUE(command(40146));
    ASSERT_TRUE(shown(kInputs));
    expect_rows(kAlwaysShown, true);
    expect_rows(kOverburdenAndRock, c.wedge);
    expect_rows({kDipRow}, c.dip);
    // Every field emptied, the close box: what lies inside the range of its field is 0.
    for (const DialogRow& row : kAlwaysShown) dialogs::WDialogPutString(row.field, "");
    for (const DialogRow& row : kOverburdenAndRock) dialogs::WDialogPutString(row.field, "");
    dialogs::WDialogPutString(kDipRow.field, "");
    EXPECT_TRUE(dispatch_one(windows::kind::push_button, 2, 0, 0, kInputs));
    EXPECT_FALSE(shown(kInputs));
    const tools_calc::RockSocketInput start;
    const tools_calc::RockSocketInput& in = tools::rock_socket_input();
    EXPECT_EQ(in.diameter, start.diameter);
    EXPECT_EQ(in.rock_capacity, start.rock_capacity);
    EXPECT_EQ(in.factor, start.factor);
    EXPECT_EQ(in.figure_factor, start.figure_factor);
    EXPECT_EQ(in.horizontal_force, 0.0);
    EXPECT_EQ(in.bending_moment, 0.0);
    EXPECT_EQ(in.soil_unit_weight, start.soil_unit_weight);
    EXPECT_EQ(in.soil_friction_angle, start.soil_friction_angle);
    EXPECT_EQ(in.rock_unit_weight, start.rock_unit_weight);
    EXPECT_EQ(in.rock_friction_angle, start.rock_friction_angle);
    EXPECT_EQ(in.dip_angle, start.dip_angle);
    EXPECT_EQ(in.soil_cohesion, c.wedge ? 0.0 : start.soil_cohesion);
    EXPECT_EQ(in.soil_thickness, c.wedge ? 0.0 : start.soil_thickness);
    EXPECT_EQ(in.rock_surface_angle, c.wedge ? 0.0 : start.rock_surface_angle);
    EXPECT_EQ(in.design_standard, start.design_standard);
  }
  // Typed values of method 3 survive a turn through method 1; method 4 leaves θ alone.
  tools::rock_socket_input() = {};
  tools::rock_socket_input().method = 3;
  ASSERT_TRUE(command(40146));
  dialogs::WDialogPutDouble(1349, 33.0);
  dialogs::WDialogPutDouble(1366, 44.0);
  dialogs::WDialogPutDouble(1356, 2.0);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1708, 0, 0, kInputs));
  for (const int method : {1, 3}) {
    tools::rock_socket_input().method = method;
    ASSERT_TRUE(command(40146));
    if (method == 1) dialogs::WDialogPutDouble(1366, 5.0);  // a hidden field is never read
    EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1708, 0, 0, kInputs));
  }
  EXPECT_EQ(tools::rock_socket_input().soil_friction_angle, 33.0);
  EXPECT_EQ(tools::rock_socket_input().dip_angle, 44.0);
  EXPECT_EQ(tools::rock_socket_input().figure_factor, 2.0);
  tools::rock_socket_input().method = 4;
  ASSERT_TRUE(command(40146));
  double hidden_dip = 0.0;
  dialogs::WDialogGetDouble(1366, hidden_dip);
  EXPECT_EQ(hidden_dip, 44.0);  // filled, though hidden
  dialogs::WDialogPutDouble(1366, 9.0);
  dialogs::WDialogPutDouble(1365, 12.0);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1708, 0, 0, kInputs));
  EXPECT_EQ(tools::rock_socket_input().dip_angle, 44.0);
  EXPECT_EQ(tools::rock_socket_input().rock_surface_angle, 12.0);
  // An unknown method reads only the factor's run copy and the standard.
  tools::rock_socket_input().method = 9;
  ASSERT_TRUE(command(40146));
  dialogs::WDialogSelect(kInputs);
  dialogs::WDialogPutDouble(1356, 0.25);
  dialogs::WDialogPutDouble(1362, 3.0);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1708, 0, 0, kInputs));
  EXPECT_EQ(tools::rock_socket_input().factor, 0.25);
  EXPECT_EQ(tools::rock_socket_input().figure_factor, 2.0);
  EXPECT_EQ(tools::rock_socket_input().diameter, 0.6);
}

// A friction angle of 90 degrees or more is refused in either wedge row by OK (the dialog stays,
// the record keeps its angle); 89.9 is taken by Apply, and the dip angle still takes 100.
TEST_F(RockSocketTool, FrictionAnglesStayBelowNinetyDegrees) {
  main_window_test::click_menu(40065);
  ASSERT_GT(tools::rock_socket_window(), 0);
  tools::rock_socket_input().method = 3;
  tool_menu(40146);
  ASSERT_TRUE(shown(kInputs));
  const tools_calc::RockSocketInput& in = tools::rock_socket_input();
  const std::vector<std::pair<int, double tools_calc::RockSocketInput::*>> rows = {
      {1349, &tools_calc::RockSocketInput::soil_friction_angle}, {1364, &tools_calc::RockSocketInput::rock_friction_angle}};
  for (const auto& [field, angle] : rows) {
    const double before = in.*angle;
    for (const char* typed : {"90", "95"}) {
      SCOPED_TRACE(testing::Message() << field << ": " << typed);
      retype(kInputs, field, typed);
      press_refusable(kInputs, 1708);
      EXPECT_TRUE(shown(kInputs));
      EXPECT_EQ(in.*angle, before);
    }
    retype(kInputs, field, "89.9");
    press(kInputs, 1709);
    EXPECT_EQ(in.*angle, 89.9) << field;
  }
  retype(kInputs, 1366, "100");
  press(kInputs, 1708);
  EXPECT_FALSE(shown(kInputs));
  EXPECT_EQ(in.dip_angle, 100.0);
}

// The symbol labels' faces as the dialog gave them: the plain letters in Liberation Sans, the
// Greek ones in the Symbol face, the subscripts in the dialog's own font.
TEST_F(RockSocketTool, SymbolLabelsFaces) {
  ASSERT_TRUE(command(40065));
  tools::rock_socket_input().method = 3;
  ASSERT_TRUE(command(40146));
  EXPECT_EQ(platform::control_font_face(control(kInputs, 1009)), "Liberation Sans");
  EXPECT_EQ(text_of(kInputs, 1009), "c'");
  for (const int letter : {1056, 1050}) EXPECT_EQ(platform::control_font_face(control(kInputs, letter)), "Liberation Sans") << letter;
  for (const int greek : {1048, 1044, 1052, 1045, 1054, 1055, 1058})
    EXPECT_EQ(platform::control_font_face(control(kInputs, greek)), "Symbol") << greek;
  for (const int subscript : {1057, 1046, 1049, 1051, 1047, 1053})
    EXPECT_EQ(platform::control_font_face(control(kInputs, subscript)), "") << subscript;
  EXPECT_EQ(text_of(kInputs, 1360), "Pile Diamter / Width, D");
  dispatch_one(windows::kind::push_button, 2, 0, 0, kInputs);
}

}  // namespace
