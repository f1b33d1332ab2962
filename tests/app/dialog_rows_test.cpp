// The dialogs' push buttons and close requests as the event loop dispatches them: real clicks,
// close boxes and Escape on stand-in dialogs with the numbers and buttons of the program's
// dialogs, recorders in the typed calls up into the views above the results window. The table
// export and print, and the start-up dialog's close.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "button_rows.h"
#include "field_change_rows.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "hardcopy/grid_print.h"
#include "dialogs/text_fields.h"
#include "dialogs/lists.h"
#include "dialogs/trees.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "graphics/clipboard.h"
#include "grid/api.h"
#include "grid/record.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "key_codes.h"
#include "services/fixed_text.h"
#include "fake_opener.h"
#include "grid_column_dialog.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/testing.h"
#include "platform/testing_desktop.h"
#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "recent_files.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "windows/events.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/settings.h"
#include "window_event_rows.h"
#include "test_printers.h"

namespace {

using namespace main_window_test;
namespace pt = platform::testing;

using key_codes::kEscapeKey;

// A stand-in dialog: a caption with a close box and one push button per number.
std::string stand_in(int dialog, const std::vector<int>& buttons, const std::string& more = {}) {
  std::ostringstream text;
  text << "dialog " << dialog << " popup caption sysmenu\n  size 400 200\n";
  int x = 5;
  int y = 5;
  for (const int b : buttons) {
    text << "  BUTTON " << b << ' ' << x << ' ' << y << " 40 14 \"B" << b << "\" pushbutton tabstop\n";
    x += 45;
    if (x > 340) {
      x = 5;
      y += 18;
    }
  }
  text << more << "end\n";
  return text.str();
}

// The eight tables: dialog, grid, export and print buttons, print title.
struct TableCase {
  int dialog;
  int grid;
  int export_button;
  int print_button;
  std::string_view title;
};

constexpr std::array<TableCase, 8> kTables{{
    {180, 1195, 1196, 1724, "Tabulated results for t-z curves"},
    {236, 1593, 1197, 1725, "Tabulated results for q-z curves"},
    {247, 1369, 1694, 1722, "Tabulated results for settlement"},
    {252, 1628, 1693, 1723, "Tabulated results for axial force distribution"},
    {254, 1629, 1630, 1728, "Tabulated results for pile capacity results"},
    {190, 1115, 1674, 1726, "Tabulated results for pile inputs"},
    {108, 1115, 1681, 1727, "Tabulated results for soil inputs"},
    {257, 1038, 1739, 1740, "Imported CPT Data"},
}};

// Dialogs of later parts, with the buttons the rows press. The tables carry a grid of two
// columns and three rows.
std::string stand_ins() {
  const std::map<int, std::vector<int>> dialogs{
      {101, {1347, 1348}}, {195, {1029, 1557, 1707}}, {168, {1305}}, {169, {1304}}, {164, {1529}},
      {167, {1306}}, {170, {1303}}, {176, {1387}}, {192, {1488}}, {197, {1635, 1636}},
      {161, {1390, 1402, 1403}}, {163, {1407}}, {208, {1397, 1410, 1412, 1354}}, {207, {1422, 1423}},
      {214, {1526, 1538}}, {216, {1541, 1542}}, {218, {1545, 1546}}, {220, {1550, 1551}},
      {227, {1554, 1563}}, {229, {1566, 1567}}, {232, {1573, 1572}}, {234, {1581, 1580}},
      {186, {1428, 1429, 1430, 1431, 1432}}, {242, {1676, 1687, 1744, 1639}},
      {266, {1653, 1654, 1655, 1656, 1657}}, {268, {1669, 1670, 1671, 1672, 1673}},
      {222, {1561, 1562}}, {281, {1576, 1577, 1677}}, {270, {1731, 1732}}, {255, {1141}},
      {260, {1010, 1011}}, {103, {1584, 1199}}, {241, {1586, 1589}}, {194, {1179, 1518, 1519}},
      {244, {1616, 1617, 1609, 1615}}, {245, {1622, 1620, 1621}}, {250, {1627, 1625, 1626}},
      {288, {1738, 1735, 1736}}, {283, {1611}},
      {284, {}}, {286, {}}, {148, {1351}}, {177, {1185}}, {145, {1227}},
      {173, {1448}}, {239, {}}};
  std::string text;
  for (const auto& [dialog, buttons] : dialogs) text += stand_in(dialog, buttons);
  // The tables with their grids, export and print buttons.
  for (const TableCase& t : kTables) {
    text += stand_in(t.dialog, {t.export_button, t.print_button},
                     "  KVQGRID " + std::to_string(t.grid) + " 5 60 220 80 \"\" 0x200 tabstop\n");
    text += "extension " + std::to_string(t.dialog) + "\n[Grids]\n" + std::to_string(t.grid) + " 2 3 111\nend\n";
  }
  return text;
}

const std::set<std::string>& routine_names() {
  static const std::set<std::string> names{
      "UPDATEFUNDARAMULTIPLEPLOT",
      "UPDATEFUNDARADESIGNPLOT", "UPDATEPSCURVEDIALOG", "UPDATEAFCURVEDIALOG", "UPDATETZCURVEPLOT",
      "UPDATEQZCURVEPLOT"};
  return names;
}

class ButtonRows : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A results window an earlier test of the process left open would draw its page again at
    // a result dialog's button, over a section list these tests empty.
    results::CLOSEOUTPUTWINDOW();
    app::UNLOCKFUNDARAINPUT(1);
    for (const auto& d : grid_support::resources_register(grid_support::kColumnDialog, "stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    for (const auto& d : grid_support::resources_register(stand_ins(), "stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    results::reset_rows_state();
    app::app_state().project.DESIGNFACTORS.STANDARD = 3;
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 1;
    app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    // The views above the results window, reached through the program's typed calls.
    record_results_calls(routine_names());
  }

  static void open(int dialog) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static void hide_dialog(int dialog) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  // Runs the loop's dispatch until the push button (2: the close request) has been handled.
  static void dispatch_until_button(int button) {
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == windows::kind::push_button && event.value1 == button) return;
    }
    ADD_FAILURE() << "button " << button << " never arrived";
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until_button(button);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until_button(dispatch::kCloseButton);
  }
  static void escape(int dialog) {
    pt::inject(dialog, pt::press_key(0, kEscapeKey));
    dispatch_until_button(dispatch::kCloseButton);
  }

};

struct ButtonCase {
  int dialog;
  int button;
  std::vector<std::string> calls;
  bool hides;
};

// The CPT, result, chart and tool dialogs' buttons; the input dialogs' are the input view's
// tests'.
const std::vector<ButtonCase>& button_cases() {
  static const std::vector<ButtonCase> cases{
      // Result, chart and tool dialogs (the curve grids' rows are counted 0 here: the redraw
      // still follows where it always does).
      {103, 1584, {"UPDATETZCURVEPLOT"}, false},
      {103, 1199, {}, true},
      {241, 1586, {"UPDATEQZCURVEPLOT"}, false},
      {241, 1589, {}, true},
      {194, 1179, {}, true},
      {194, 1518, {"UPDATEFUNDARAMULTIPLEPLOT"}, false},
      {194, 1519, {}, false},
      {244, 1616, {"UPDATEFUNDARADESIGNPLOT"}, false},
      {244, 1609, {"UPDATEFUNDARADESIGNPLOT"}, false},
      {244, 1615, {}, false},
      {244, 1617, {}, true},
      {245, 1620, {"UPDATEPSCURVEDIALOG"}, false},
      {245, 1621, {"UPDATEPSCURVEDIALOG"}, false},
      {245, 1622, {}, true},
      {250, 1625, {"UPDATEAFCURVEDIALOG"}, false},
      {250, 1626, {"UPDATEAFCURVEDIALOG"}, false},
      {250, 1627, {}, true},
      // The Fleming window's Select ALL and Select None are its own (tests/results_window).
      {288, 1738, {}, true},
      {283, 1611, {}, true},
      // Dialogs 276 and 278 are the rock-socket tool's (tests/app/rock_socket_tool_test.cpp).
      // Result dialogs no command opens.
      {177, 1185, {}, true},
      {145, 1227, {}, true},
      {173, 1448, {}, true},
      {148, 1351, {"RUNSHORTPILE"}, false},
  };
  return cases;
}

TEST_F(ButtonRows, EveryButtonCallsItsRoutinesInOrderAndHidesItsDialog) {
  for (const ButtonCase& c : button_cases()) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " button " << c.button);
    open(c.dialog);
    ASSERT_TRUE(shown(c.dialog));
    entry_calls().clear();
    click(c.dialog, c.button);
    EXPECT_EQ(entry_calls(), c.calls);
    EXPECT_EQ(shown(c.dialog), !c.hides);
    if (shown(c.dialog)) hide_dialog(c.dialog);
  }
}

struct CloseCase {
  int dialog;
  std::vector<std::string> calls;
  bool hides;
};

// Closes with INPUTSTEP 10: the dialog's own row, then the start-up dialog hidden (not shown).
TEST_F(ButtonRows, TheCloseBoxAndEscapeRunTheDialogsRow) {
  const std::vector<CloseCase> cases{
      {103, {}, true},
      {180, {}, true},
      {194, {}, true},
      {283, {}, true},
      {284, {"UPDATEFUNDARAMULTIPLEPLOT"}, true},
      {286, {"UPDATEFUNDARADESIGNPLOT"}, true},
      {239, {}, true},
      // The file type question and the file preview go as their Cancel does.
      {255, {}, true},
      {260, {}, true},
  };
  for (const bool by_escape : {false, true}) {
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << (by_escape ? " Escape" : " close box"));
      open(c.dialog);
      entry_calls().clear();
      if (by_escape) {
        escape(c.dialog);
      } else {
        close_box(c.dialog);
      }
      EXPECT_EQ(entry_calls(), c.calls);
      EXPECT_EQ(shown(c.dialog), !c.hides);
      if (shown(c.dialog)) hide_dialog(c.dialog);
    }
  }
}

// The edited curve's style and line type come back from the Edit Plot Setting dialogs' close.
TEST_F(ButtonRows, ThePlotSettingCloseKeepsTheEditedCurvesStyle) {
  auto& plot = app::app_state().project.PLOTSETTINGS;
  plot.SECTIONLINETYPE[2] = 0;
  plot.CURVELINETYPE[3] = 0;
  app::app_state().project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE = {2, 3};
  // Neither stand-in has the spin or the combo: the style reads 0, the line type "dashed".
  open(284);
  close_box(284);
  open(286);
  close_box(286);
  EXPECT_EQ(plot.SECTIONLINETYPE[2], 2);
  EXPECT_EQ(plot.CURVELINETYPE[3], 2);
  EXPECT_EQ(plot.SECTIONLINETYPE[1], 0);
}

// The start-up dialog, back over a project after a refused file, closes whatever step the
// project's dialogs left behind.
TEST_F(ButtonRows, TheStartupDialogsCloseHidesItWhateverTheStep) {
  for (const std::int32_t step : {10, 11, 71}) {
    SCOPED_TRACE(step);
    app::app_state().input_step = step;
    app::show_startup_dialog();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    ASSERT_TRUE(shown(app::kStartupDialog));
    close_box(app::kStartupDialog);
    EXPECT_FALSE(shown(app::kStartupDialog));
  }
}

// ---- the results tree ----

constexpr std::string_view kResultsDialogs = R"(
dialog 202 popup caption sysmenu
  size 300 160
  SysTreeView32 1504 5 5 200 120 "" hasbuttons haslines linesatroot showselalways border tabstop group
  BUTTON 1152 210 5 80 14 "Open" pushbutton tabstop
end
dialog 273 popup caption sysmenu
  size 200 100
  LISTBOX 1507 5 5 150 60 "" notify vscroll border tabstop group
end
)";

// Each item opens its view; the root (or nothing) opens the multiple-load-case plot and moves
// the selection there; the design plot takes the pipe variant for an open-ended pipe only.
TEST_F(ButtonRows, TheResultsTreeOpensTheSelectedView) {
  for (const auto& d : grid_support::resources_register(kResultsDialogs, "results.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  record_results_calls({"LOADFUNDARAMULTIPLEPLOT", "LOADFUNDARADESIGNPLOT", "LOADFUNDARADESIGNPLOTPIPESECTION",
                        "LOADPSCURVEDIALOG", "LOADAFCURVEDIALOG", "LOADTZCURVEDIALOG", "LOADQZCURVEDIALOG"});
  auto& sections = app::app_state().project.PILESECTIONTABLE;
  sections.NUMSECTIONS = 2;
  sections.SECTIONTYPE[1] = model::kSectionPipe;
  sections.PIPEEND[1] = model::kPipeOpen;
  sections.SECTIONTYPE[2] = model::kSectionPipe;
  sections.PIPEEND[2] = model::kPipeClosed;
  // The t-z and q-z windows open only over current results.
  app::app_state().project.RESULTSFLAG = 1;
  dialogs::WDialogLoad(273);  // the results window's section list, not shown
  const std::array<std::string_view, 2> names{"Pipe open", "Pipe closed"};
  open(202);
  dialogs::WDialogSelect(202);
  dialogs::WDialogInsertTreeviewItem(1504, 0, 3, 10001, "Analysis Results");
  for (int item = 10002; item <= 10007; ++item)
    dialogs::WDialogInsertTreeviewItem(1504, 10001, 3, item, "View " + std::to_string(item));
  struct Case {
    int item;
    int section;
    std::vector<std::string> calls;
    int selected_after;
  };
  const std::vector<Case> cases{
      {10001, 1, {"LOADFUNDARAMULTIPLEPLOT"}, 10002},
      {10002, 1, {"LOADFUNDARAMULTIPLEPLOT"}, 10002},
      {10003, 1, {"LOADFUNDARADESIGNPLOTPIPESECTION"}, 10003},
      {10003, 2, {"LOADFUNDARADESIGNPLOT"}, 10003},
      {10004, 1, {"LOADPSCURVEDIALOG"}, 10004},
      {10005, 1, {"LOADAFCURVEDIALOG"}, 10005},
      {10006, 1, {"LOADTZCURVEDIALOG"}, 10006},
      {10007, 1, {"LOADQZCURVEDIALOG"}, 10007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " section " << c.section);
    dialogs::WDialogSelect(273);
    dialogs::WDialogPutMenu(1507, names, 2, c.section);
    dialogs::WDialogSelect(202);
    dialogs::WDialogPutTreeview(1504, c.item);
    entry_calls().clear();
    click(202, 1152);
    EXPECT_EQ(entry_calls(), c.calls);
    if (c.item == 10003) {
      EXPECT_EQ(app::app_state().project.RESULTSDISPLAYSTATE.CURRENTPIPEEND, sections.PIPEEND[c.section]);
    }
    int selected = 0;
    dialogs::WDialogSelect(202);
    dialogs::WDialogGetTreeview(1504, selected);
    EXPECT_EQ(selected, c.selected_after);
    // The T-Z and Q-Z views come up over the tree.
    EXPECT_EQ(shown(103), c.item == 10006);
    EXPECT_EQ(shown(241), c.item == 10007);
    for (const int view : {103, 241}) {
      if (shown(view)) hide_dialog(view);
    }
  }
}

// ---- the tables' export and print ----

class TableExport : public ButtonRows {
 protected:
  void SetUp() override {
    ButtonRows::SetUp();
    open(180);
    dialogs::WDialogSelect(180);
    grid::WGridPutCellString(1195, 1, 1, "Clay");
    grid::WGridPutCellInteger(1195, 2, 1, 7);
    pt::record_desktop_opens();
  }
  void TearDown() override {
    pt::stop_recording_desktop_opens();
    ButtonRows::TearDown();
  }
};

TEST_F(TableExport, TheTableIsWrittenAndOpened) {
  const std::string name = at("table.csv");
  pt::answer_file_dialog(name);
  click(180, 1196);
  ASSERT_EQ(pt::file_dialogs_seen().size(), 1u);
  EXPECT_EQ(pt::file_dialogs_seen()[0].title, "Save file");
  std::ifstream in(name);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Clay\",7"), std::string::npos) << text;
  ASSERT_EQ(pt::desktop_opens().size(), 1u);
  EXPECT_NE(pt::desktop_opens()[0].find("table.csv"), std::string::npos);
  EXPECT_EQ(results::export_file_name(), name);
}

// A grid that could not be written is reported; the named file, here an older export of that
// name, is not opened as if it were the new one.
TEST_F(TableExport, AFailedExportShowsTheSaveBoxAndOpensNothing) {
  const std::string name = at("older.csv");
  std::ofstream(name) << "older\n";
  // The q-z table's stand-in lacks its grid.
  for (const auto& d : grid_support::resources_register(stand_in(236, {1197}), "qz.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  open(236);
  pt::answer_file_dialog(name);
  pt::answer_message_box(platform::box_answer::yes);  // replace the older file
  pt::answer_message_box(platform::box_answer::ok);
  click(236, 1197);
  ASSERT_EQ(pt::message_boxes_seen().size(), 2u);
  EXPECT_EQ(pt::message_boxes_seen()[1].text.rfind("Could not save file:", 0), 0u);
  EXPECT_NE(pt::message_boxes_seen()[1].text.find(name), std::string::npos);
  EXPECT_TRUE(pt::desktop_opens().empty());
  std::ifstream in(name);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "older");
}

// An export no program opens says it was saved, with the file's full name, and that no program
// opens it; an opener still running when the wait ends has opened it, and no box comes.
TEST_F(TableExport, AnExportNoProgramOpensSaysSo) {
  pt::stop_recording_desktop_opens();
  struct Case {
    const char* opener;
    bool box;
  };
  for (const Case& c : {Case{"exit 3", true}, Case{"exec /bin/sleep 30", false}}) {
    SCOPED_TRACE(c.opener);
    const std::size_t boxes = pt::message_boxes_seen().size();
    const fundara_test::FakeOpener opener(root(), c.opener);
    const std::string name = at(c.box ? "unopened.csv" : "opened.csv");
    pt::answer_file_dialog(name);
    if (c.box) pt::answer_message_box(platform::box_answer::ok);
    click(180, 1196);
    EXPECT_NE(opener.pid(), 0) << "the opener did not run";
    EXPECT_TRUE(std::filesystem::exists(name));
    if (c.box) {
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
      EXPECT_EQ(pt::message_boxes_seen().back().text,
                "The file was saved:\n" + name + "\nNo program is set up to open it.");
      EXPECT_EQ(pt::message_boxes_seen().back().icon, 4);
    } else {
      EXPECT_TRUE(opener.running());
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
    }
  }
}

TEST_F(TableExport, ACancelledFileDialogWritesNothing) {
  pt::cancel_file_dialog();
  click(180, 1196);
  EXPECT_TRUE(pt::desktop_opens().empty());
  EXPECT_TRUE(pt::message_boxes_seen().empty());
}


// ---- printing: the tables, and the pictures of the older result dialogs ----

constexpr int kPageSetupDialog = 32010;

// A recording printer as the desktop's only one, chosen and available.
class Printing : public ButtonRows {
 protected:
  void SetUp() override {
    ButtonRows::SetUp();
    pt::set_printers({test_printers::a4_recorder()});
    pt::printer_log().clear();
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::printer_setup() = hardcopy::PrinterSetupState{};
    hardcopy::hardcopy_settings_reset();
    hardcopy::grid_print_options_reset();
    hardcopy::IGrHardcopyDevice(1, 10);
    hardcopy::ImagePrintDefaults(0);  // as the toolkit's start: the printer
    hardcopy::image_print().printer_available = 1;
  }
  // The print settings go back to the toolkit's start for the tests after these in the process.
  void TearDown() override {
    hardcopy::image_print().printer_available = 0;
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::printer_setup() = hardcopy::PrinterSetupState{};
    hardcopy::hardcopy_settings_reset();
    hardcopy::grid_print_options_reset();
    pt::restore_printers();
    ButtonRows::TearDown();
  }
  static bool logged(std::string_view text) {
    for (const std::string& line : pt::printer_log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Each table prints its own grid, across the page, under its title; Cancel in the grid print
// options prints nothing.
TEST_F(Printing, EveryTablePrintsItsGridLandscapeUnderItsTitle) {
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(testing::Message() << "dialog " << t.dialog);
    open(t.dialog);
    dialogs::WDialogSelect(t.dialog);
    std::string row = "T";  // the column takes 5 characters
    row += std::to_string(t.dialog);
    grid::WGridPutCellString(t.grid, 1, 1, row);

    pt::printer_log().clear();
    pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(2)});
    click(t.dialog, t.print_button);
    EXPECT_TRUE(pt::printer_log().empty());

    pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
    click(t.dialog, t.print_button);
    ASSERT_FALSE(pt::printer_log().empty());
    EXPECT_TRUE(pt::printer_log().front().starts_with("begin Recorder 1 ")) << pt::printer_log().front();
    EXPECT_TRUE(logged(t.title));
    EXPECT_TRUE(logged(row));
    hide_dialog(t.dialog);
  }
}

// The pictures of the result dialogs no command opens, each a picture field of its own size.
constexpr std::string_view kPictureDialogs = R"(
dialog 144 popup caption sysmenu
  size 279 160
  STATIC 1181 5 5 200 100 "" left
  BUTTON 1182 5 120 40 14 "Copy Graph" pushbutton tabstop
  BUTTON 1183 50 120 40 14 "Print Graph" pushbutton tabstop
  BUTTON 1186 95 120 90 14 "&Display Results >>" pushbutton tabstop
end
dialog 182 popup caption sysmenu
  size 300 200
  STATIC 1221 5 5 240 150 "" left
  BUTTON 1231 5 170 40 14 "Copy Graph" pushbutton tabstop
  BUTTON 1229 50 170 40 14 "Print Graph" pushbutton tabstop
end
dialog 148 popup caption sysmenu
  size 300 200
  STATIC 1357 5 5 160 120 "" left
  BUTTON 1346 5 170 40 14 "Copy" pushbutton tabstop
  BUTTON 1688 50 170 40 14 "Print" pushbutton tabstop
end
)";

class ResultPictures : public Printing {
 protected:
  void SetUp() override {
    Printing::SetUp();
    for (const auto& d : grid_support::resources_register(kPictureDialogs, "pictures.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
  }
  // The picture field's width in pixels.
  static int field_width(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    return dialogs::DialogFieldQuery(field, 3);
  }
};

// A copy button shows the notice and puts its own dialog's picture, as it stands on the screen
// without its border, on the clipboard, with the JPEG quality at its best.
TEST_F(ResultPictures, CopyButtonsPutTheirPictureOnTheClipboard) {
  struct Case {
    int dialog, field, button;
  };
  for (const Case& c : {Case{144, 1181, 1182}, Case{182, 1221, 1231}, Case{148, 1357, 1346}}) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog);
    open(c.dialog);
    hardcopy::image_save_options().jpeg_quality = 50;
    const std::size_t shows = pt::toolkit_dialogs_seen().size();
    click(c.dialog, c.button);
    ASSERT_GT(pt::toolkit_dialogs_seen().size(), shows);
    EXPECT_EQ(pt::toolkit_dialogs_seen()[shows].dialog_id, 162);
    EXPECT_FALSE(shown(162));
    EXPECT_EQ(hardcopy::image_save_options().jpeg_quality, 100);
    int width = 0;
    graphics::ClipboardQuery(3, 2, width);
    const int field = field_width(c.dialog, c.field);
    ASSERT_GT(field, 0);
    EXPECT_NEAR(width, 0.98 * field, 2.0);
    hide_dialog(c.dialog);
  }
}

// A print button prints its picture under its title after the image print set-up; Cancel
// prints nothing. The short-pile tool's Print draws its page through the tool's analysis.
TEST_F(ResultPictures, PrintButtonsPrintUnderTheirTitles) {
  struct Case {
    int dialog, button;
    std::string title;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {144, 1183, "Pile Settlement Curve Plot", {}},
      {182, 1229, "Q-W Curve Plot", {}},
      {148, 1688, "Short Pile Lateral Force Analysis", {"RUNSHORTPILE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    open(c.dialog);
    pt::printer_log().clear();
    entry_calls().clear();
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(2)});
    click(c.dialog, c.button);
    EXPECT_TRUE(pt::printer_log().empty());
    EXPECT_TRUE(entry_calls().empty());

    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
    click(c.dialog, c.button);
    ASSERT_FALSE(pt::printer_log().empty());
    EXPECT_NE(pt::printer_log().front().find("title=" + c.title), std::string::npos) << pt::printer_log().front();
    EXPECT_EQ(pt::printer_log().back(), "end");
    EXPECT_EQ(entry_calls(), c.calls);
    hide_dialog(c.dialog);
  }
}

// "Results Table" widens the dialog over its table and back, its text saying what the next
// press does.
TEST_F(ResultPictures, TheResultsTableButtonTogglesTheDialogsWidth) {
  open(144);
  const auto state = [] {
    const platform::Handle dialog = dialogs::dialog_window_by_id(144);
    services::FixedText<64> text = services::FixedText<64>::blank();
    dialogs::WDialogSelect(144);
    dialogs::WDialogGetString(1186, text.ref());
    return std::pair{platform::client_size(dialog).x, std::string(text.trimmed())};
  };
  const int narrow = state().first;
  click(144, 1186);
  const auto [wide, wide_text] = state();
  EXPECT_GT(wide, narrow * 484 / 279 - 5);
  EXPECT_EQ(wide_text, "&Hide Results <<");
  click(144, 1186);
  const auto [back, back_text] = state();
  EXPECT_NEAR(back, narrow, 2);
  EXPECT_EQ(back_text, "&Display Results >>");
}

// ---- colour dialogs ----

// The colour buttons edit one colour each, kept only on OK; the design plot is redrawn also
// after Cancel, the other plots only after OK.
TEST_F(ButtonRows, ColourButtonsKeepTheChosenColourOnlyOnOk) {
  const auto with_list = [](int dialog, std::vector<int> buttons, int field) {
    return stand_in(dialog, buttons, "  LISTBOX " + std::to_string(field) + " 5 40 100 40 \"\" notify border tabstop\n");
  };
  for (const auto& d : grid_support::resources_register(
           with_list(283, {1611, 1610}, 1650) + stand_in(284, {1495}) +
               stand_in(286, {1604}),
           "colours.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  auto& plot = app::app_state().project.PLOTSETTINGS;
  app::app_state().project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE = {3, 2};
  const std::array<std::string_view, 3> items{"one", "two", "three"};
  constexpr int kOld = 111;
  constexpr int kNew = 65280;
  struct Case {
    int dialog, button;
    std::string title;
    std::int32_t* colour;
    std::vector<std::string> after_ok, after_cancel;
  };
  const std::vector<Case> cases{
      {283, 1610, "Select Plot colour", &plot.SECTIONCOLOUR[2], {}, {}},
      {284, 1495, "Select Plot colour", &plot.SECTIONCOLOUR[3], {"UPDATEFUNDARAMULTIPLEPLOT"}, {}},
      {286, 1604, "Select Plot Colour", &plot.CURVECOLOUR[2], {"UPDATEFUNDARADESIGNPLOT"}, {"UPDATEFUNDARADESIGNPLOT"}},
  };
  for (const Case& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << (ok ? " OK" : " Cancel"));
      *c.colour = kOld;
      open(c.dialog);
      dialogs::WDialogSelect(c.dialog);
      dialogs::WDialogPutMenu(1650, items, 3, 2);
      if (ok) {
        pt::answer_colour_dialog(kNew);
      } else {
        pt::cancel_colour_dialog();
      }
      entry_calls().clear();
      click(c.dialog, c.button);
      ASSERT_FALSE(pt::colour_dialogs_seen().empty());
      EXPECT_EQ(pt::colour_dialogs_seen().back().title, c.title);
      EXPECT_EQ(*c.colour, ok ? kNew : kOld);
      EXPECT_EQ(entry_calls(), ok ? c.after_ok : c.after_cancel);
      hide_dialog(c.dialog);
    }
  }
}

// ---- field changes ----

// A field change as the loop hands it to its row.
void field_change(const windows::ToolkitEvent& event) { (void)dispatch::dispatch_event(windows::kind::field_changed, event); }

// Fields without a row do nothing, whatever changed (the chart grids' moved cells and changed
// values: the results window's tests; a moved cell of the soil layer grid: the soil layers').
TEST_F(ButtonRows, GridRowsTellAMovedCellFromAChangedValue) {
  struct Case {
    int field;
    int change;  // 0 the cell moved, 1 a value changed
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {1556, 1, {}},
      {1004, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.field << " change " << c.change);
    entry_calls().clear();
    windows::ToolkitEvent event;
    event.value2 = c.field;
    event.value3 = c.change;
    field_change(event);
    EXPECT_EQ(entry_calls(), c.calls);
  }
}

}  // namespace
