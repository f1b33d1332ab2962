// The commands of the results window, the pictures' pop-up menus and the tool windows: every id
// posted with recorders in the routines of the views above the results window (the design and
// settlement charts, the report), stand-ins for those views' dialogs and the real dialogs of the
// results window's own routines and the CPT plots (what is called, which dialog ends up shown and
// with what title), the range of the load-settlement curves switched through the real pop-up
// menu of their picture, the CPT data table, and the tools' Exit items.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rock_socket_tool.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "graphics/targets.h"
#include "grid_column_dialog.h"
#include "main_window_driver.h"
#include "model/new_project.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "window_event_rows.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace result_commands_test {

using namespace main_window_test;
namespace pt = platform::testing;

// The views' dialogs as stand-ins: the pictures whose pop-up menus carry these commands, the CPT
// Manager's analysis list, and the tables and option dialogs the commands show.
constexpr std::string_view kViewDialogs = R"(
dialog 103 popup caption sysmenu
  size 300 150
  STATIC 1451 0 0 300 150 "" left
end
dialog 241 popup caption sysmenu
  size 300 150
  STATIC 1591 0 0 300 150 "" left
end
dialog 245 popup caption sysmenu
  size 300 150
  STATIC 1608 0 0 300 150 "" left
end
dialog 256 popup caption sysmenu
  size 300 100
  COMBOBOX 1730 5 5 150 60 "" dropdownlist tabstop group
end
dialog 180 popup caption sysmenu
  size 200 100
end
dialog 236 popup caption sysmenu
  size 200 100
end
dialog 108 popup caption sysmenu
  size 200 100
end
dialog 190 popup caption sysmenu
  size 200 100
end
)";

constexpr int kViewDialogIds[] = {103, 241, 245, 259, 256, 180, 236, 262, 275, 283, 108, 190, 146};

// The routines these commands call; those that load their own dialog load the stand-in.
const std::map<std::string, int>& routines() {
  static const std::map<std::string, int> names{
      {"SAVEFUNDARARESULTSINTOTEXTFILE", 0}, {"PRINTFUNDARAOUTPUT", 0}, {"LOADFUNDARAMULTIPLEPLOT", 0},
      {"LOADFUNDARADESIGNPLOT", 0}, {"LOADPSCURVEDIALOG", 0}, {"LOADPSCURVEDIALOGFLEMING", 0},
      {"LOADAFCURVEDIALOG", 0}, {"LOADTZCURVEDIALOG", 0}, {"LOADQZCURVEDIALOG", 0},
      {"SHOWPSCURVERESULTSTABLE", 0}, {"SHOWAFCURVERESULTSTABLE", 0}, {"SHOWDESIGNCURVERESULTSTABLE", 0},
      {"SHOWTZCURVERESULTSTABLE", 180}, {"SHOWQZCURVERESULTSTABLE", 236}, {"SHOWSINGLEDESIGNCURVERESULTSTABLE", 0},
      {"SHOWPSCURVERESULTSTABLEFLEMING", 0}, {"UPDATEPSCURVEDIALOG", 0}};
  return names;
}

class ResultCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const auto& d : grid_support::resources_register(kViewDialogs, "views.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    // The views above the results window, reached through the program's typed calls.
    for (const auto& [name, slot] : dispatch::results_routines()) {
      const auto row = routines().find(std::string(name));
      if (row == routines().end()) continue;
      dispatch::program_calls().results.*slot = [label = row->first, dialog = row->second] {
        entry_calls().push_back(label);
        if (dialog != 0) dialogs::WDialogLoad(dialog);
      };
    }
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 2;
  }
  void TearDown() override {
    for (const int dialog : kViewDialogIds) unload(dialog);
    results::results_window_state_reset();
    pt::clear_floating_menu_answers();
    MainWindowTest::TearDown();
  }

  static bool command(int id) { return dispatch_one(windows::kind::command, id); }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void unload(int dialog) {
    if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogUnload();
  }
  static std::vector<int> shown_views() {
    std::vector<int> up;
    for (const int dialog : kViewDialogIds)
      if (shown(dialog)) up.push_back(dialog);
    return up;
  }
  static std::string title(int dialog) { return platform::dialog_title(dialogs::dialog_window_by_id(dialog)); }
  // The CPT Manager with its analysis list: "none" and two CPTs, item `item` selected.
  static void cpt_manager(int item) {
    dialogs::WDialogLoad(256);
    const std::string_view names[] = {"<<None>>", "CPT-1", "CPT-2"};
    dialogs::WDialogPutMenu(1730, names, 3, item);
  }
  static int open_child(std::string_view title) {
    windows::WindowOpenChildArgs args;
    args.width = 300;
    args.height = 200;
    args.title = title;
    int n = -1;
    windows::WindowOpenChild(n, args);
    return n;
  }
};

struct CommandCase {
  std::vector<int> ids;  // a menu item and its twins on the toolbar
  std::vector<std::string> calls;
  std::vector<int> shown;  // the views' dialogs shown afterwards
  int input_step = 10;
};

// Every id of the results window's menu and toolbar, the pop-up menus and the tool windows
// that is not a copy, print or export command.
TEST_F(ResultCommands, EachCommandRunsItsRoutinesAndShowsItsDialog) {
  app::app_state().project.CPTSTORE.NUMCPT = 3;
  app::app_state().project.CPTSTORE.DISPLAYEDCPT = 3;
  app::app_state().project.CPTSTORE.CPTNAME[3] = "  CPT-07.txt";
  // The t-z and q-z windows open only over current results.
  app::app_state().project.RESULTSFLAG = 1;
  if (app::app_state().project.PILESECTIONTABLE.NUMSECTIONS < 1) app::app_state().project.PILESECTIONTABLE.NUMSECTIONS = 1;
  const std::vector<CommandCase> cases{
      {{40068, 40128}, {"SAVEFUNDARARESULTSINTOTEXTFILE"}, {}},
      {{40096, 40140}, {"PRINTFUNDARAOUTPUT"}, {}},
      {{40030}, {}, {108}, 57},
      {{40036}, {}, {190}, 58},
      {{40094, 40127}, {"LOADFUNDARAMULTIPLEPLOT"}, {}},
      {{40046, 40129}, {"LOADFUNDARADESIGNPLOT"}, {}},
      {{40092, 40105}, {"LOADPSCURVEDIALOG"}, {}},
      {{40179, 40172}, {"LOADPSCURVEDIALOGFLEMING"}, {}},
      {{40093, 40109}, {"LOADAFCURVEDIALOG"}, {}},
      {{40060, 40102}, {"LOADTZCURVEDIALOG"}, {103}},
      {{40062, 40131}, {"LOADQZCURVEDIALOG"}, {241}},
      {{40141}, {}, {259}},
      {{40095}, {}, {146}, 61},
      {{40075, 40132}, {}, {283}},
      {{40076}, {"SHOWPSCURVERESULTSTABLE"}, {}},
      {{40077}, {"SHOWAFCURVERESULTSTABLE"}, {}},
      {{40085}, {"SHOWDESIGNCURVERESULTSTABLE"}, {}},
      {{40088}, {"SHOWTZCURVERESULTSTABLE"}, {180}},
      {{40091}, {"SHOWQZCURVERESULTSTABLE"}, {236}},
      {{40099}, {"SHOWSINGLEDESIGNCURVERESULTSTABLE"}, {}},
      {{40173}, {"SHOWPSCURVERESULTSTABLEFLEMING"}, {}},
      {{40162, 40180}, {"UPDATEPSCURVEDIALOG"}, {}},
      {{40053}, {}, {262}},
      {{40057}, {}, {275}},
      // 40146 is the rock-socket tool's (tests/app/rock_socket_tool_test.cpp).
      // The tools' Exit items, the results window's Exit and the short-pile figure's Copy, with no
      // window of theirs open: nothing.
      {{40155, 40161, 40070, 40097}, {}, {}},
  };
  for (const CommandCase& c : cases) {
    for (const int id : c.ids) {
      SCOPED_TRACE(id);
      for (const int dialog : kViewDialogIds) unload(dialog);
      entry_calls().clear();
      app::app_state().input_step = 10;
      const bool taken = command(id);
      EXPECT_TRUE(taken);
      EXPECT_EQ(entry_calls(), c.calls);
      EXPECT_EQ(shown_views(), c.shown);
      EXPECT_EQ(app::app_state().input_step, c.input_step);
      if (id == 40141) {
        EXPECT_EQ(title(259), "CPT Plots - CPT-07.txt");
      }
      if (id == 40053) {
        EXPECT_EQ(title(262).rfind("CPT Data Table -", 0), 0u);
      }
    }
  }
}

// The CPT plots' title names the displayed record; a record number outside the store, or a
// record the project does not hold, names nothing (and nothing is read outside the store).
TEST_F(ResultCommands, TheCptPlotsTitleNamesTheDisplayedRecord) {
  model::CptStore& store = app::app_state().project.CPTSTORE;
  store.NUMCPT = 10;
  store.CPTNAME[1] = "first.txt";
  store.CPTNAME[10] = " last.gef ";
  EXPECT_EQ(results::cpt_plots_title(store, 1), "CPT Plots - first.txt");
  EXPECT_EQ(results::cpt_plots_title(store, 10), "CPT Plots - last.gef");
  for (const int outside : {0, 11, -5}) EXPECT_EQ(results::cpt_plots_title(store, outside), "CPT Plots - ") << outside;
  store.NUMCPT = 99;  // a count beyond the store reads no further
  EXPECT_EQ(results::cpt_plots_title(store, 11), "CPT Plots - ");
  store.NUMCPT = 0;
  EXPECT_EQ(results::cpt_plots_title(store, 1), "CPT Plots - ");

  // A new project, which has no CPT records but keeps the names before it, shows record 1
  // under no name.
  store.NUMCPT = 10;
  store.DISPLAYEDCPT = 7;
  model::DEFAULTNEWINPUTFILE(app::app_state().project);
  EXPECT_EQ(store.DISPLAYEDCPT, 1);
  app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 2;
  EXPECT_TRUE(command(40141));
  EXPECT_TRUE(shown(259));
  EXPECT_EQ(title(259), "CPT Plots -");
}

// "Display CPT Data Table" shows the CPT of the plots whose menu opens it (the displayed
// one), whatever the CPT Manager's analysis list holds, or whether it is loaded at all.
TEST_F(ResultCommands, TheCptDataTableShowsTheDisplayedCpt) {
  app::app_state().project.CPTSTORE.DISPLAYEDCPT = 4;
  for (const int item : {-1, 0, 1, 3}) {  // of the analysis list; -1: the CPT Manager not loaded
    SCOPED_TRACE(item);
    unload(256);
    if (item >= 0) cpt_manager(item);
    EXPECT_TRUE(command(40053));
    EXPECT_TRUE(shown(262));
    EXPECT_FALSE(shown(256));
  }
}

// A view whose routine loaded no dialog shows nothing: the dialog that happens to be current
// stays as it was, rather than being shown in the view's place.
TEST_F(ResultCommands, AViewThatLoadedNothingShowsNoOtherDialog) {
  // The tables' routines here load nothing.
  dispatch::program_calls().results.SHOWTZCURVERESULTSTABLE = [] {};
  dispatch::program_calls().results.SHOWQZCURVERESULTSTABLE = [] {};
  cpt_manager(2);  // loaded, current and hidden
  for (const int id : {40088, 40091}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(command(id));
    EXPECT_EQ(shown_views(), std::vector<int>{});
  }
}

// The range of the load-settlement curves: up to the applied load from program start, switched
// through the real pop-up menu of their picture, each switch redrawing them at once; a new
// project keeps the choice.
TEST_F(ResultCommands, ThePopUpMenuSwitchesTheSettlementCurveRange) {
  const std::int32_t& mode = app::app_state().project.RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE;
  EXPECT_EQ(mode, 1);
  windows::EventEnable(windows::kind::mouse_up, 1);
  dialogs::WDialogLoad(245);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  // The curves' routine draws into the picture, which makes it take the pointer.
  graphics::IGrSelect(3, 1608);
  graphics::IGrSelect(1);
  for (int i = 0; i < 5; ++i) platform::pump(false);

  const auto choose = [](int item) {
    entry_calls().clear();
    pt::answer_floating_menu(item);
    pt::inject(245, pt::right_click(1608));
    dispatch_until_command(item);
  };
  choose(40162);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(entry_calls(), std::vector<std::string>{"UPDATEPSCURVEDIALOG"});
  std::vector<std::string> texts;
  for (const auto& item : pt::last_floating_menu().items) texts.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Table", "Copy Plot", "Print", "-",
                                             "Display Pile Settlement Curve Beyond Applied Load",
                                             "Display Pile Settlement Curve up to Applied Load"}));

  model::DEFAULTNEWINPUTFILE(app::app_state().project);
  EXPECT_EQ(mode, 0);

  choose(40180);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(entry_calls(), std::vector<std::string>{"UPDATEPSCURVEDIALOG"});
}

// A tool's Exit closes that tool's window only: the results window beside it stays open and
// known as open, and a second Exit closes nothing.
TEST_F(ResultCommands, AToolsExitClosesItsOwnWindowOnly) {
  const int results = open_child("Results stand-in");
  // The results window as its view keeps it once open.
  results::OutputWindowState& shown = results::results_window_state().OUTPUTWINDOWSTATE;
  shown.window = results;
  shown.open = 1;
  for (const int exit : {40155}) {
    SCOPED_TRACE(exit);
    EXPECT_TRUE(command(40065));
    const int window = tools::rock_socket_window();
    ASSERT_GT(window, 0);
    EXPECT_TRUE(command(exit));
    EXPECT_EQ(windows::WindowExists(window), 0);
    EXPECT_EQ(tools::rock_socket_window(), 0);
    EXPECT_TRUE(command(exit));
    EXPECT_EQ(windows::WindowExists(results), 1);
    EXPECT_TRUE(results::output_window_open());
    EXPECT_EQ(results::results_window_state().OUTPUTWINDOWSTATE.window, results);
  }
  windows::WindowCloseChild(results);
}

}  // namespace result_commands_test
