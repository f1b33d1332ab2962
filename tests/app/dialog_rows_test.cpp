// The dialogs' push buttons and close requests as the event loop dispatches them: real clicks,
// close boxes and Escape on stand-in dialogs with the numbers and buttons of the program's
// dialogs, recorders in the typed calls up into the views above the results window. The table
// export and print, and the start-up dialog's close.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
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
#include "input/material_state.h"
#include "input/rows.h"
#include "model/material_codes.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "services/fixed_text.h"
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
#include "results/rows.h"
#include "windows/events.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/settings.h"
#include "window_event_rows.h"
#include "test_printers.h"

namespace {

using namespace main_window_test;
namespace pt = platform::testing;

constexpr int kEscapeKey = 27;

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
      {288, {1738, 1735, 1736}}, {283, {1611}}, {276, {1708, 1709}}, {278, {1711}},
      {280, {1716, 1352}}, {284, {}}, {286, {}}, {148, {1351}}, {177, {1185}}, {145, {1227}},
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
      "UPDATEQZCURVEPLOT", "UPDATEPSCURVEDIALOGFLEMING"};
  return names;
}

class ButtonRows : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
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
      {288, 1735, {"UPDATEPSCURVEDIALOGFLEMING"}, false},
      {288, 1736, {"UPDATEPSCURVEDIALOGFLEMING"}, false},
      {288, 1738, {}, true},
      {283, 1611, {}, true},
      {276, 1708, {"SAVEROCKSOCKETLATINPUTS"}, true},
      {276, 1709, {"SAVEROCKSOCKETLATINPUTS", "LOADROCKSOCKETLATINPUTS"}, false},
      {278, 1711, {"SAVEROCKSOCKETLATMETHOD"}, true},
      {280, 1716, {"SAVESHORTPILEINPUTS", "DRAWSHORTPILE"}, true},
      {280, 1352, {"SAVESHORTPILEINPUTS", "LOADSHORTPILEINPUTS"}, false},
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
      {276, {"SAVEROCKSOCKETLATINPUTS"}, true},
      {278, {"SAVEROCKSOCKETLATMETHOD"}, true},
      {280, {"SAVESHORTPILEINPUTS", "DRAWSHORTPILE"}, true},
      {239, {}, true},
      // Dialogs without a row stay up; they have buttons of their own.
      {255, {}, false},
      {260, {}, false},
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

TEST_F(ButtonRows, SelectAndClearAllSetTheTenDisplayFlagsButNotTheCptProfile) {
  const std::string more =
      "  BUTTON 1399 5 40 60 12 \"a\" autocheckbox\n  BUTTON 1406 70 40 60 12 \"b\" autocheckbox\n"
      "  BUTTON 1665 135 40 60 12 \"c\" autocheckbox\n";
  for (const auto& d : grid_support::resources_register(stand_in(161, {1402, 1403}, more), "display.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  open(161);
  const auto state = [](int field) {
    int s = -1;
    dialogs::WDialogSelect(161);
    dialogs::WDialogGetCheckBox(field, s);
    return s;
  };
  click(161, 1402);
  EXPECT_EQ(state(1399), 1);
  EXPECT_EQ(state(1406), 1);
  EXPECT_EQ(state(1665), 0);
  dialogs::WDialogPutCheckBox(1665, 1);
  click(161, 1403);
  EXPECT_EQ(state(1399), 0);
  EXPECT_EQ(state(1406), 0);
  EXPECT_EQ(state(1665), 1);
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
           with_list(283, {1611, 1610}, 1650) + with_list(208, {1413}, 1418) + stand_in(284, {1495}) +
               stand_in(286, {1604}),
           "colours.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  auto& plot = app::app_state().project.PLOTSETTINGS;
  model::ProjectModel& project = app::app_state().project;
  project.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  // The material list's three lines are the set's three materials.
  model::material_set(project, 2).NUMMATERIALS = 3;
  project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE = {3, 2};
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
      {208, 1413, "Soil Layer Color", &model::material_set(project, 2).MATERIALCOLOUR[2], {}, {}},
  };
  for (const Case& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << (ok ? " OK" : " Cancel"));
      *c.colour = kOld;
      open(c.dialog);
      dialogs::WDialogSelect(c.dialog);
      for (const int field : {1650, 1418}) dialogs::WDialogPutMenu(field, items, 3, 2);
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
  // The material colour is the current pile type's set's: the driven set is left alone.
  EXPECT_NE(model::material_set(project, 1).MATERIALCOLOUR[2], kNew);
}

// ---- field changes ----

// The Analysis Option dialog's standard group and the Downdrag Option dialog's layer grid:
// column 1 the downdrag tick, 5 its "Yes"/"No", 6 the value.
constexpr std::string_view kFieldDialogs = R"(
dialog 195 popup caption sysmenu
  size 300 120
  BUTTON 1317 5  5 90 10 "Working"   autoradiobutton group tabstop
  BUTTON 1503 5 17 90 10 "AASHTO"    autoradiobutton
  BUTTON 1508 5 29 90 10 "UK"        autoradiobutton
  BUTTON 1511 5 41 90 10 "Others"    autoradiobutton
  BUTTON 1512 5 53 90 10 "AS"        autoradiobutton
  BUTTON 1509 5 65 90 10 "Singapore" autoradiobutton
  BUTTON 1631 5 77 90 10 "Malaysia"  autoradiobutton
  COMBOBOX 1124 120 5 90 60 "" dropdownlist tabstop group
  EDIT 1314 120 25 60 12 "0.8" border tabstop
  BUTTON 1690 120 45 90 10 "Drained" autoradiobutton group tabstop
  EDIT 1400 120 60 60 12 "kept" border tabstop
end
dialog 163 popup caption sysmenu
  size 400 160
  KVQGRID 1698 5 5 380 120 "" 0x200 tabstop
end
extension 163
[Grids]
1698 6 3 165
end
dialog 165 popup
  size 300 40
  BUTTON      1   0 0 40 12 "Tick" autocheckbox
  EDIT        2  40 0 40 12 "a"
  EDIT        3  80 0 40 12 "b"
  EDIT        4 120 0 40 12 "c"
  EDIT        5 160 0 40 12 "No"
  DOUBLEEDIT  6 200 0 40 12 "0"
end
)";

// A field change as the loop hands it to its row.
void field_change(const windows::ToolkitEvent& event) { (void)dispatch::dispatch_event(windows::kind::field_changed, event); }

// The name the material dialog keeps of material 2 when it shows it, marked so that the material
// shown again can be told from none.
void mark_material_title() { app::app_state().project.SOILLAYERPROPS.OLDNAME[2].assign("unshown"); }
bool material_shown_again() { return app::app_state().project.SOILLAYERPROPS.OLDNAME[2].trimmed() != "unshown"; }

class FieldChanges : public ButtonRows {
 protected:
  void SetUp() override {
    ButtonRows::SetUp();
    for (const auto& d : grid_support::resources_register(kFieldDialogs, "fields.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
  }
  // Runs the loop's dispatch until a change of the field has been handled.
  static void dispatch_until_field(int field) {
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == windows::kind::field_changed && event.value2 == field) return;
    }
    ADD_FAILURE() << "field " << field << " never changed";
  }
};

// A new standard presets the factors of the project's pile type; choosing the standard in use
// again keeps what the user set.
TEST_F(FieldChanges, ChoosingAnotherStandardPresetsItsFactors) {
  windows::EventEnable(windows::kind::field_changed, 1);
  model::DesignFactors& f = app::app_state().project.DESIGNFACTORS;
  f.STANDARD = 1;
  f.COMPRESSIONLOAD1 = 50.0;
  app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  open(195);
  pt::inject(195, pt::click(1509));
  dispatch_until_field(1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.6);
  EXPECT_EQ(f.BASEFACTOR1, 2.0);
  EXPECT_EQ(f.MODELFACTOR, 1.4);
  EXPECT_EQ(f.COMPRESSIONLOAD1, 0.0);

  f.SHAFTFACTOR1 = 1.23;
  pt::inject(195, pt::click(1509));
  pt::inject(195, pt::click(1509));
  dispatch_until_field(1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.23);
}

// A bored pile hides the driven-pile fields; a driven pile shows them again; other fields stay.
TEST_F(FieldChanges, ThePileTypeShowsTheDrivenPileFieldsOnlyForDrivenPiles) {
  windows::EventEnable(windows::kind::field_changed, 1);
  open(195);
  dialogs::WDialogSelect(195);
  const std::array<std::string_view, 2> types{"Driven Pile", "Bored Pile"};
  dialogs::WDialogPutMenu(1124, types, 2, 1);
  const auto visible = [](int field) {
    return platform::is_shown(dialogs::dialog_field(dialogs::dialog_window_by_id(195), field));
  };
  constexpr int kDown = 0x28;
  constexpr int kUp = 0x26;
  pt::inject(195, pt::press_key(1124, kDown));
  dispatch_until_field(1124);
  EXPECT_FALSE(visible(1314));
  EXPECT_FALSE(visible(1690));
  EXPECT_TRUE(visible(1400));
  pt::inject(195, pt::press_key(1124, kUp));
  // A key may report the combo's change more than once.
  for (int i = 0; i < 3 && !visible(1314); ++i) dispatch_until_field(1124);
  EXPECT_TRUE(visible(1314));
  EXPECT_TRUE(visible(1690));
}

// Ticking a layer's downdrag shows "  Yes" and opens its value; unticking shows "  No", sets
// the value to 0 and makes it read-only. The model follows every row.
TEST_F(FieldChanges, TheDowndragGridFollowsItsTicks) {
  windows::EventEnable(windows::kind::field_changed, 1);
  auto& layers = app::app_state().project.SOILLAYERTABLE;
  layers.NUMLAYERS = 3;
  layers.DOWNDRAGFLAG[1] = layers.DOWNDRAGFLAG[2] = layers.DOWNDRAGFLAG[3] = 0;
  open(163);
  dialogs::WDialogSelect(163);
  grid::WGridPutCellDouble(1698, 6, 2, 4.5);
  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  dispatch_until_field(1698);
  const auto cell = [](int column, int row) {
    services::FixedText<32> text = services::FixedText<32>::blank();
    dialogs::WDialogSelect(163);
    grid::WGridGetCellString(1698, column, row, text);
    return std::string(text.trimmed());
  };
  // The grid may report the cell moved before the value changed; both end in the same rows.
  for (int i = 0; i < 5 && layers.DOWNDRAGFLAG[2] != 1; ++i) dispatch_until_field(1698);
  EXPECT_EQ(layers.DOWNDRAGFLAG[2], 1);
  EXPECT_EQ(cell(5, 2), "  Yes");
  EXPECT_EQ(cell(5, 1), "  No");
  EXPECT_EQ(layers.DOWNDRAGFLAG[1], 0);

  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  for (int i = 0; i < 5 && layers.DOWNDRAGFLAG[2] != 0; ++i) dispatch_until_field(1698);
  EXPECT_EQ(layers.DOWNDRAGFLAG[2], 0);
  EXPECT_EQ(cell(5, 2), "  No");
  double value = -1.0;
  dialogs::WDialogSelect(163);
  grid::WGridGetCellDouble(1698, 6, 2, value);
  EXPECT_EQ(value, 0.0);
}

// Grid rows act on a value change only where they say so; fields without a row do nothing (a
// moved cell of the soil layer grid: the soil layers' tests).
TEST_F(FieldChanges, GridRowsTellAMovedCellFromAChangedValue) {
  struct Case {
    int field;
    int change;  // 0 the cell moved, 1 a value changed
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {1065, 0, {}},
      {1065, 1, {"UPDATETZCURVEPLOT"}},
      {1619, 1, {"UPDATEPSCURVEDIALOG"}},
      {1734, 0, {}},
      {1748, 0, {"UPDATEPSCURVEDIALOG"}},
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


// ---- the material dialogs and the Advanced Input dialog ----

// The material list of dialog 208; dialog 207 with its soil type and model menus, the name
// and the two labels that mark a change; dialog 242 with the T-Z and Q-Z model menus and their
// parameter fields; the soil layer grid of dialog 186, its column 2 the material menu.
constexpr std::string_view kMaterialDialogs = R"(
dialog 208 popup caption sysmenu
  size 200 100
  LISTBOX 1418 5 5 150 60 "" notify vscroll border tabstop group
end
dialog 207 popup caption sysmenu
  size 300 120
  COMBOBOX 1702 5 5 120 80 "" dropdownlist tabstop group
  COMBOBOX 1373 5 25 200 80 "" dropdownlist tabstop group
  EDIT 1416 5 45 120 12 "" border tabstop
  STATIC 1703 5 65 100 10 "Material Type" left
  STATIC 1704 5 80 100 10 "Method Name" left
end
dialog 242 popup caption sysmenu
  size 400 160
  COMBOBOX 1596 5 5 200 80 "" dropdownlist tabstop group
  BUTTON 1744 210 5 60 14 "User TZ" pushbutton tabstop
  STATIC 1659 5 25 250 10 "t-z parameter" left
  DOUBLEEDIT 1660 260 25 80 12 "0" border tabstop
  COMBOBOX 1597 5 45 200 80 "" dropdownlist tabstop group
  BUTTON 1639 210 45 60 14 "User QZ" pushbutton tabstop
  STATIC 1662 5 65 250 10 "q-z parameter" left
  DOUBLEEDIT 1661 260 65 80 12 "0" border tabstop
  STATIC 1664 5 80 250 10 "Poisson's Ratio, Mu" left
  DOUBLEEDIT 1663 260 80 80 12 "0" border tabstop
end
dialog 186 popup caption sysmenu
  size 300 120
  KVQGRID 1425 5 5 280 100 "" 0x200 tabstop
end
extension 186
[Grids]
1425 2 3 112
end
dialog 112 popup
  size 200 20
  EDIT     1  0 0 40 12 ""
  COMBOBOX 2 40 0 80 60 "" dropdownlist
end
extension 112
[Menus]
2 3 1
First
Second
Third
end
)";

class MaterialFields : public FieldChanges {
 protected:
  void SetUp() override {
    FieldChanges::SetUp();
    for (const auto& d : grid_support::resources_register(kMaterialDialogs, "materials.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
  }
  static windows::ToolkitEvent changed(int field) {
    windows::ToolkitEvent event;
    event.value2 = field;
    event.value3 = 1;
    return event;
  }
};

// Choosing another soil type keeps the material's former values aside and gives it the first
// model of the new type with no parameters; the same soil type again changes nothing. Another
// model is taken with the name typed so far; the same model changes nothing.
TEST_F(MaterialFields, SoilTypeAndModelChangesResetTheMaterial) {
  model::ProjectModel& project = app::app_state().project;
  project.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  model::MaterialSet& bored = model::material_set(project, 2);
  bored.NUMMATERIALS = 3;  // the material list's three lines
  bored.MATERIALSOILTYPE[2] = model::kSoilCohesive;
  bored.MODELNUMBER[2] = 201;
  for (int k = 1; k <= model::kMaterialParams; ++k) bored.MATERIALPARAMS[2][k] = 10.0 + k;
  const model::MaterialSet driven_before = model::material_set(project, 1);

  open(208);
  dialogs::WDialogSelect(208);
  const std::array<std::string_view, 3> materials{"Sand", "Clay", "Rock"};
  dialogs::WDialogPutMenu(1418, materials, 3, 2);
  open(207);
  dialogs::WDialogSelect(207);
  const std::array<std::string_view, 4> soil_types{"Null", "Cohesionless", "Cohesive", "Rock"};
  dialogs::WDialogPutMenu(1702, soil_types, 4, model::kSoilCohesive);

  // The same soil type: nothing changes.
  mark_material_title();
  field_change(changed(1702));
  EXPECT_EQ(bored.MODELNUMBER[2], 201);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 11.0);
  EXPECT_FALSE(material_shown_again());

  // Rock, by the user's key on the menu.
  windows::EventEnable(windows::kind::field_changed, 1);
  mark_material_title();
  pt::inject(207, pt::press_key(1702, 0x28));
  for (int i = 0; i < 3 && bored.MATERIALSOILTYPE[2] != model::kSoilRock; ++i) dispatch_until_field(1702);
  EXPECT_EQ(bored.MATERIALSOILTYPE[2], model::kSoilRock);
  EXPECT_EQ(bored.MODELNUMBER[2], 241);
  for (int k = 1; k <= model::kMaterialParams; ++k) EXPECT_EQ(bored.MATERIALPARAMS[2][k], 0.0) << k;
  EXPECT_TRUE(material_shown_again());

  // The values before the change are kept aside.
  bored.MATERIALSOILTYPE[2] = model::kSoilCohesive;
  bored.MODELNUMBER[2] = 201;
  bored.MATERIALPARAMS[2][3] = 7.5;
  dialogs::WDialogSelect(207);
  dialogs::WDialogPutMenu(1702, soil_types, 4, model::kSoilRock);
  field_change(changed(1702));
  const input::MaterialEditBackup* backup = input::MATERIALEDITBACKUP(model::kBoredSet, 2);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(backup->SOILTYPE, model::kSoilCohesive);
  EXPECT_EQ(backup->MODEL, 201);
  EXPECT_EQ(backup->PARAMETERS[2], 7.5);
  EXPECT_EQ(input::MATERIALEDITBACKUP(3, 2), nullptr);
  EXPECT_EQ(input::MATERIALEDITBACKUP(model::kBoredSet, 51), nullptr);

  // The model menu: the entry shown gives the stored model, so nothing changes but the name.
  bored.MATERIALPARAMS[2][1] = 4.0;
  const auto methods = model::method_list(model::kSoilRock, 2);
  ASSERT_GE(methods.size(), 2u);
  dialogs::WDialogSelect(207);
  dialogs::WDialogPutMenu(1373, methods, static_cast<int>(methods.size()), 1);
  dialogs::WDialogPutString(1416, "Weak rock");
  field_change(changed(1373));
  EXPECT_EQ(bored.MODELNUMBER[2], 241);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 4.0);
  EXPECT_EQ(bored.MATERIALNAME[2].trimmed(), "Weak rock");

  dialogs::WDialogSelect(207);
  dialogs::WDialogPutMenu(1373, methods, static_cast<int>(methods.size()), 2);
  mark_material_title();
  field_change(changed(1373));
  std::int32_t second = 0;
  model::GETMODELNUMFROMMENUNUM(2, second, model::kSoilRock, 2);
  EXPECT_NE(second, 241);
  EXPECT_EQ(bored.MODELNUMBER[2], second);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 0.0);
  EXPECT_TRUE(material_shown_again());

  // Only the current pile type's set changes.
  const model::MaterialSet& driven = model::material_set(project, 1);
  EXPECT_EQ(driven.MODELNUMBER[2], driven_before.MODELNUMBER[2]);
  EXPECT_EQ(driven.MATERIALPARAMS[2][1], driven_before.MATERIALPARAMS[2][1]);
}

// With no material chosen, or the material dialog not there, a change touches no material.
TEST_F(MaterialFields, AChangeWithoutAChosenMaterialTouchesNothing) {
  model::ProjectModel& project = app::app_state().project;
  const model::MaterialSet before = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  for (const int field : {1702, 1373, 1418}) field_change(changed(field));
  open(208);
  dialogs::WDialogSelect(208);
  const std::array<std::string_view, 1> none{"Sand"};
  dialogs::WDialogPutMenu(1418, none, 1, 0);
  for (const int field : {1702, 1373, 1418}) field_change(changed(field));
  const model::MaterialSet& after = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  EXPECT_EQ(after.MODELNUMBER[1], before.MODELNUMBER[1]);
  EXPECT_EQ(after.MATERIALSOILTYPE[1], before.MATERIALSOILTYPE[1]);
  EXPECT_EQ(dialogs::dialog_window_by_id(207), platform::Handle::none) << "no material shown";
}

// A material chosen in a layer's row becomes the layer's and colours the row's first cell with
// the material's colour of the current set.
TEST_F(MaterialFields, AMaterialChosenInTheLayerGridColoursItsRow) {
  model::ProjectModel& project = app::app_state().project;
  project.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  model::material_set(project, 1).MATERIALCOLOUR[3] = 0x123456;
  model::material_set(project, 2).MATERIALCOLOUR[3] = 0x654321;
  open(186);
  dialogs::WDialogSelect(186);
  grid::WGridPutCellOption(1425, 2, 2, 3);
  windows::ToolkitEvent event = changed(1425);
  event.x = event.y = 2 * (1 << 18) + 2;
  field_change(event);
  EXPECT_EQ(project.SOILLAYERTABLE.LAYERMATERIAL[2], 3);
  const grid::GridRecord* g = grid::grid_of(1425);
  ASSERT_NE(g, nullptr);
  ASSERT_GE(g->columns[0].cellColours.size(), 2u);
  EXPECT_EQ(g->columns[0].cellColours[1].background, 0x123456);
  EXPECT_NE(g->columns[0].cellColours[1].flags & 2, 0);
}

// The Advanced Input dialog's model menus show the parameter of the chosen model with the
// edited layer's value, in the project's units.
TEST_F(MaterialFields, TheTzQzModelMenusShowTheirParameterForTheEditedLayer) {
  auto& table = app::app_state().project.TZQZMODELTABLE;
  for (int layer = 1; layer <= 9; ++layer) {
    table.TZRESIDUALRATIO[layer] = 0.1 * layer;
    table.TZMODULUS[layer] = 1000.0 * layer;
    table.QZEPS50[layer] = 0.001 * layer;
    table.QZMODULUS[layer] = 2000.0 * layer;
    table.QZPOISSON[layer] = 0.01 * layer;
  }
  input::advanced_input_layer() = 2;
  open(242);
  const auto visible = [](int field) {
    return platform::is_shown(dialogs::dialog_field(dialogs::dialog_window_by_id(242), field));
  };
  const auto text = [](int field) {
    services::FixedText<128> t = services::FixedText<128>::blank();
    dialogs::WDialogSelect(242);
    dialogs::WDialogGetString(field, t.ref());
    return std::string(t.trimmed());
  };
  const auto number = [](int field) {
    double v = -1.0;
    dialogs::WDialogSelect(242);
    dialogs::WDialogGetDouble(field, v);
    return v;
  };
  const std::array<std::string_view, 9> items{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

  struct TzCase {
    int t, units;
    std::string label;  // empty: the parameter hidden
    double value;
  };
  const std::vector<TzCase> tz{
      {1, 1, "API Residual Ratio", 0.2},
      {5, 1, "Initial modulus of shaft resistance, Ef (kPa/m)", 2000.0},
      {5, 2, "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)", 2000.0},
      {8, 1, "Rock mass modulus, Em (kPa)", 2000.0},
      {8, 2, "Rock mass modulus, Em (lbf/ft^2)", 2000.0},
      {2, 1, "", 0.0},
      {9, 1, "", 0.0},
  };
  for (const TzCase& c : tz) {
    SCOPED_TRACE(testing::Message() << "T-Z " << c.t << " units " << c.units);
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = c.units;
    dialogs::WDialogSelect(242);
    dialogs::WDialogPutMenu(1596, items, 9, c.t);
    field_change(changed(1596));
    EXPECT_EQ(visible(1744), c.t == 9);
    EXPECT_EQ(visible(1659), !c.label.empty());
    EXPECT_EQ(visible(1660), !c.label.empty());
    if (c.label.empty()) continue;
    EXPECT_EQ(text(1659), c.label);
    EXPECT_DOUBLE_EQ(number(1660), c.value);
  }

  struct QzCase {
    int q, units;
    std::string label;
    double value, poisson;  // poisson < 0: its field hidden
  };
  const std::vector<QzCase> qz{
      {3, 1, "Strain Factor, Eps50", 0.002, -1.0},
      {7, 1, "Young's Modulus, E (kN/m^2)", 4000.0, 0.02},
      {7, 2, "Young's Modulus, E (lbf/ft^2)", 4000.0, 0.02},
      {1, 1, "", 0.0, -1.0},
      {8, 1, "", 0.0, -1.0},
  };
  for (const QzCase& c : qz) {
    SCOPED_TRACE(testing::Message() << "Q-Z " << c.q << " units " << c.units);
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = c.units;
    dialogs::WDialogSelect(242);
    dialogs::WDialogPutMenu(1597, std::span(items).first(8), 8, c.q);
    field_change(changed(1597));
    EXPECT_EQ(visible(1639), c.q == 8);
    EXPECT_EQ(visible(1662), !c.label.empty());
    EXPECT_EQ(visible(1661), !c.label.empty());
    EXPECT_EQ(visible(1664), c.poisson >= 0.0);
    EXPECT_EQ(visible(1663), c.poisson >= 0.0);
    if (c.label.empty()) continue;
    EXPECT_EQ(text(1662), c.label);
    EXPECT_NEAR(number(1661), c.value, 1e-4);
    if (c.poisson >= 0.0) {
      EXPECT_NEAR(number(1663), c.poisson, 1e-3);
    }
  }

  // An edited layer outside the table leaves the value as it was.
  input::advanced_input_layer() = 0;
  dialogs::WDialogSelect(242);
  dialogs::WDialogPutDouble(1660, 5.5);
  dialogs::WDialogPutMenu(1596, items, 9, 1);
  field_change(changed(1596));
  EXPECT_DOUBLE_EQ(number(1660), 5.5);
  EXPECT_TRUE(visible(1660));
}

}  // namespace
