// The results window's dialogs that write the plot settings the project file holds, as a user
// meets them after Run Analysis: Plot Selection, the Single and Multiple Axial Design Capacity
// Plots and their curve style dialogs, reached by every road. Ended without an edit (OK, Apply
// then OK, the close box, Escape; the section list of Plot Selection moved and ended by
// OK; a style dialog filled again by a second row's cell), none changes a byte of the project,
// shows a box or asks; an edit in each is stored as it is made, with no question, the results
// kept; and a style looked at and closed leaves a saved file as it was, so that Open asks nothing.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "event_driving.h"
#include "example_project.h"
#include "file_commands.h"
#include "grid/api.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/limits.h"
#include "open_window.h"
#include "model/project_file_write.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/design_plots.h"
#include "resources/names/design_tables.h"
#include "resources/names/results_buttons.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_window.h"
#include "platform/testing.h"
#include "results/output_window.h"
#include "results/shown_flags.h"
#include "results/window_state.h"
#include "run_project_fixture.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace results_dialog_ends_test {

namespace pt = platform::testing;
namespace rw = res::results_window;
namespace dp = res::design_plots;
namespace rb = res::results_buttons;
namespace ps = res::results_plot_selection;
namespace ap = res::application;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::picture_popup;
using input_dialog_steps::press;
using input_dialog_steps::project;
using input_dialog_steps::project_bytes;
using input_dialog_steps::results_menu;
using input_dialog_steps::shown;
using main_window_test::dispatch_until_command;
using main_window_test::dispatch_until_event;
using main_window_test::settle;

// The Single Axial plot's "Apply", which has no row of its own.
constexpr int kSingleAxialApply = 1178;

// Plot settings a file may hold and no dialog writes: line types 1, 5, 9 and -4, thicknesses 0
// and -7 (which the thickness fields refuse), shown flags 2 and -1 besides 1. Section 1 is
// charted (2), section 2 not (-1); design curves 3, 6, ... are drawn (1), the others not.
void odd_settings(model::ProjectModel& p) {
  model::PlotSettings& s = p.PLOTSETTINGS;
  s.SECTIONLINETYPE[1] = 9;
  s.SECTIONLINETHICKNESS[1] = 0;
  s.SECTIONSHOWN[1] = 2;
  s.SECTIONLINETYPE[2] = -4;
  s.SECTIONLINETHICKNESS[2] = -7;
  s.SECTIONSHOWN[2] = -1;
  constexpr std::int32_t kTypes[] = {1, 5, 9, -4};
  constexpr std::int32_t kThicknesses[] = {3, 0, -7};
  constexpr std::int32_t kShown[] = {2, -1, 1};
  for (int c = 1; c <= model::kDesignCurves; ++c) {
    s.CURVELINETYPE[c] = kTypes[(c - 1) % 4];
    s.CURVELINETHICKNESS[c] = kThicknesses[(c - 1) % 3];
    s.CURVESHOWN[c] = kShown[(c - 1) % 3];
  }
}

// The same with nothing charted: no section flag and no design curve flag is 1 or above (0,
// -1, 2 for the curves), so that a redraw the user did not ask for shows its box.
void nothing_charted(model::ProjectModel& p) {
  odd_settings(p);
  p.PLOTSETTINGS.SECTIONSHOWN[1] = 0;
  for (int c = 3; c <= model::kDesignCurves; c += 3) p.PLOTSETTINGS.CURVESHOWN[c] = 0;
}

struct Project {
  const char* what;
  const char* file;
  void (*change)(model::ProjectModel&);
};
constexpr Project kProjects[] = {
    {"the example", "example.fdr", nullptr},
    {"odd plot settings", "odd.fdr", odd_settings},
    {"odd plot settings, nothing charted", "nothing_charted.fdr", nothing_charted},
};

// The results window's toolbar.
void results_toolbar(int command) {
  pt::toolbar_click(input_dialog_steps::results_frame(), 0, command);
  dispatch_until_command(command);
  settle();
}
// The results tree's item chosen, then "Open Selected Analysis Results".
void tree_item(int item) {
  dialogs::WDialogSelect(rw::result_tree_pane);
  dialogs::WDialogPutTreeview(results::kResultTree, item);
  press(rw::result_tree_pane, rw::open_selected_analysis_results_button);
  settle();
}
// The injected double click comes as one burst, whose first release would fill the loop's one
// pending slot before the double click arrives: releases are not taken meanwhile.
void double_click_chart() {
  windows::EventEnable(windows::kind::mouse_up, 0);
  pt::inject(results::kChartPage, pt::double_click(results::kChartField));
  event_driving::dispatch_while([] { return !shown(ps::plot_selection_dialog); });
  windows::EventEnable(windows::kind::mouse_up, 1);
  settle();
}
// A change of `field`'s value handled. A field's first event may only tell that the focus came
// to it; the change names the field twice (a list, combo or spin) or carries 1 as its third
// value (a grid's cell). The loop keeps one field change waiting: the next input waits for it.
void dispatch_until_changed(int field) {
  if (!event_driving::dispatch_until_awaited([field](int kind, const windows::ToolkitEvent& event) {
        return kind == windows::kind::field_changed && event.value2 == field &&
               (event.value1 == field || event.value3 == 1);
      }))
    ADD_FAILURE() << "no change of field " << field << " came";
  settle();
}
// A row's style cell of a curve grid clicked: its style dialog opens.
void click_cell(int dialog, int grid, int row) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::click(grid), 1, row));
  dispatch_until_event(windows::kind::grid_button, grid);
  settle();
}
// A row's style cell as the loop hands it on. Shown over its plot, a style dialog keeps the
// plot from input as any dialog shown over a semi-modeless one does, so the event is handed to
// the dispatch as the loop hands a click there (as a script or another program's click would).
void cell_event(int dialog, int grid, int row) {
  windows::ToolkitEvent event;
  event.window = dialog;
  event.value1 = grid;
  event.x = 1;
  event.y = row;
  ASSERT_TRUE(dispatch::dispatch_event(windows::kind::grid_button, event));
  settle();
}
// The plots and their style dialogs unloaded, so that the next project's cells are clicked on
// grids filled anew: a grid whose tick was clicked keeps its cell editor where the tick was
// through a hide and a fill, and takes no click on another row's button cell after it.
void unload_plots() {
  for (const int dialog : {rb::plot_setting_dialog, rb::curve_plot_setting_dialog, dp::design_plots_dialog,
                           dp::multiple_sections_plot_dialog}) {
    if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogUnload();
  }
  settle();
}

int selected(int dialog, int list) {
  dialogs::WDialogSelect(dialog);
  int line = 0;
  dialogs::WDialogGetMenu(list, line);
  return line;
}
// A list or combo moved to line k with the arrow keys, each move handled.
void choose(int dialog, int list, int k) {
  for (int at = selected(dialog, list), step = 0; at != k && step < 20; at += k > at ? 1 : -1, ++step) {
    pt::inject(dialog, pt::press_key(list, k > at ? key_codes::kDownArrow : key_codes::kUpArrow));
    dispatch_until_changed(list);
  }
  ASSERT_EQ(selected(dialog, list), k);
}
int ticked(int dialog, int grid, int row) {
  dialogs::WDialogSelect(dialog);
  int state = -1;
  grid::WGridGetCellCheckBox(grid, 2, row, state);
  return state;
}
// A row's tick clicked over.
void toggle(int dialog, int grid, int row) {
  const int was = ticked(dialog, grid, row);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::click(grid), 2, row));
  dispatch_until_changed(grid);
  ASSERT_NE(ticked(dialog, grid, row), was);
}
void spin_up(int dialog, int field) {
  pt::inject(dialog, pt::spin_arrow(field, 1));
  dispatch_until_changed(field);
}

// How a dialog is ended: by its OK, Apply then OK, the close box or Escape.
enum class End { ok, apply_then_ok, close_box, escape };
const char* end_name(End how) {
  constexpr const char* kNames[] = {"OK", "Apply then OK", "the close box", "Escape"};
  return kNames[static_cast<int>(how)];
}

// A dialog of the table: its number, OK and Apply (0: none), and the roads into it, each
// leaving the dialog shown; `parents` are put away after each case.
struct Road {
  const char* what;
  std::function<void()> open;
};
struct Dialog {
  const char* what;
  int dialog;
  int ok;
  int apply;
  std::vector<End> ends;
  std::vector<Road> roads;
  std::vector<int> parents;
};

void end_dialog(const Dialog& d, End how) {
  switch (how) {
    case End::apply_then_ok:
      press(d.dialog, d.apply);
      [[fallthrough]];
    case End::ok:
      press(d.dialog, d.ok);
      break;
    case End::close_box:
      pt::request_close(dialogs::dialog_window_by_id(d.dialog));
      dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
      break;
    case End::escape:
      pt::inject(d.dialog, pt::press_key(0, key_codes::kEscapeKey));
      dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
      break;
  }
  settle();
}

std::vector<Dialog> results_dialogs() {
  const std::vector<Road> single_roads{
      {"More Results > Single Axial Design Capacity Plot", [] { results_menu(rw::single_design_plot); }},
      {"its toolbar button", [] { results_toolbar(rw::single_design_plot_button); }},
      {"the results tree", [] { tree_item(10002); }},
  };
  const std::vector<Road> multiple_roads{
      {"More Results > Multiple Axial Design Capacity Plot", [] { results_menu(rw::multiple_design_plot); }},
      {"its toolbar button", [] { results_toolbar(rw::multiple_design_plot_button); }},
      {"the results tree", [] { tree_item(10003); }},
  };
  // A style dialog behind each road into its plot, by the cell of the plot's row 2; and by the
  // first road, row 1's cell and then row 2's, which fills the dialog on the screen again.
  const auto style_roads = [](const std::vector<Road>& plots, int plot, int grid) {
    std::vector<Road> roads;
    for (const Road& r : plots)
      roads.push_back({r.what, [open = r.open, plot, grid] {
                         open();
                         click_cell(plot, grid, 2);
                       }});
    roads.push_back({"row 1's cell, then row 2's", [open = plots.front().open, plot, grid] {
                       open();
                       click_cell(plot, grid, 1);
                       cell_event(plot, grid, 2);
                       const auto& edited = project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE;
                       EXPECT_EQ(plot == dp::design_plots_dialog ? edited.EDITEDDESIGNCURVE : edited.EDITEDPLOTSECTION, 2);
                     }});
    return roads;
  };
  return {
      {"Plot Selection",
       ps::plot_selection_dialog,
       ps::ok_button,
       0,
       {End::ok, End::close_box, End::escape},
       {{"Chart Option", [] { results_toolbar(rw::chart_option_button); }},
        {"the Plots pop-up's Select Plot Results", [] { picture_popup(results::kChartPage, results::kChartField, ap::plots_select_results); }},
        {"a double click on the charts", double_click_chart}},
       {}},
      {"Single Axial Design Capacity Plot",
       dp::multiple_sections_plot_dialog,
       dp::multiple_sections_ok_button,
       kSingleAxialApply,
       {End::ok, End::apply_then_ok, End::close_box, End::escape},
       single_roads,
       {}},
      {"Multiple Axial Design Capacity Plot",
       dp::design_plots_dialog,
       dp::design_plots_ok_button,
       dp::design_plots_apply_button,
       {End::ok, End::apply_then_ok, End::close_box, End::escape},
       multiple_roads,
       {}},
      {"Edit Plot Setting of section 2",
       rb::plot_setting_dialog,
       0,
       0,
       {End::close_box, End::escape},
       style_roads(single_roads, dp::multiple_sections_plot_dialog, dp::multiple_sections_grid),
       {dp::multiple_sections_plot_dialog}},
      {"Edit Plot Setting for Design Results of curve 2",
       rb::curve_plot_setting_dialog,
       0,
       0,
       {End::close_box, End::escape},
       style_roads(multiple_roads, dp::design_plots_dialog, dp::design_plots_grid),
       {dp::design_plots_dialog}},
  };
}

std::string write_example(const std::string& path) {
  EXPECT_TRUE(run_support::write_project(*fundara_example::example_project(), path)) << path;
  return path;
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ResultsDialogEnds : public input_dialog_steps::ProgramWindowTest {
 protected:

  // The example opened, given `p`'s plot settings (a file carries them with its results) and
  // run: the results window open on it.
  void open_and_run(const Project& p) {
    const std::string file = write_example(at(p.file));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    if (p.change != nullptr) p.change(project());
    ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
    settle();
    answer_boxes();
  }

  // A box that comes is answered (OK, or Cancel where it has one) and counted from here.
  void answer_boxes() {
    input_dialog_steps::refuse_questions();
    boxes_ = pt::message_boxes_seen().size();
  }

  // No box since the last look.
  void expect_no_box() {
    const auto& seen = pt::message_boxes_seen();
    EXPECT_EQ(seen.size(), boxes_) << "a box: " << (seen.size() > boxes_ ? seen.back().text : std::string());
    boxes_ = seen.size();
  }

  // The dialog and the ones its road left up put away, as the next case starts from the results
  // window alone.
  static void put_away(const Dialog& d) {
    hide_if_shown(d.dialog);
    for (const int parent : d.parents) hide_if_shown(parent);
    settle();
  }

  std::size_t boxes_ = 0;
};

// Every road into each dialog, every end, without an edit: the project's bytes (results
// with them), no box, the dialog gone, the results kept.
TEST_F(ResultsDialogEnds, AnEndWithoutAnEditKeepsTheProject) {
  for (const Project& p : kProjects) {
    SCOPED_TRACE(p.what);
    ASSERT_NO_FATAL_FAILURE(open_and_run(p));
    for (const Dialog& d : results_dialogs()) {
      for (const Road& road : d.roads) {
        for (const End how : d.ends) {
          SCOPED_TRACE(std::string(d.what) + " by " + road.what + ", ended by " + end_name(how));
          const std::vector<std::byte> before = project_bytes();
          answer_boxes();
          road.open();
          ASSERT_TRUE(shown(d.dialog));
          end_dialog(d, how);
          expect_no_box();
          EXPECT_FALSE(shown(d.dialog));
          EXPECT_TRUE(project_bytes() == before) << "the project changed";
          EXPECT_EQ(project().RESULTSFLAG, 1);
          EXPECT_TRUE(results::output_window_open());
          put_away(d);
          if (project_bytes() != before) return;
        }
      }
    }
    results::CLOSEOUTPUTWINDOW();
    unload_plots();
  }
}

// Plot Selection's section list moved to the other section and ended by OK, then opened
// again and moved back: the grid tabulates the section chosen, and every style and shown flag
// stays as the file holds it (a type of 9 or -4, a thickness of 0 or -7 shown in a field that
// cannot show them), with no box: the page charts the odd settings' section 1, whose flag is
// 2, again as it did.
TEST_F(ResultsDialogEnds, PlotSelectionsSectionListMovedThenOkKeepsEveryStyle) {
  for (const Project& p : {kProjects[0], kProjects[1]}) {
    SCOPED_TRACE(p.what);
    ASSERT_NO_FATAL_FAILURE(open_and_run(p));
    for (const int section : {2, 1}) {
      SCOPED_TRACE(section);
      const std::vector<std::byte> before = project_bytes();
      results_toolbar(rw::chart_option_button);
      ASSERT_TRUE(shown(ps::plot_selection_dialog));
      ASSERT_NO_FATAL_FAILURE(choose(ps::plot_selection_dialog, ps::select_pile_list, section));
      press(ps::plot_selection_dialog, ps::ok_button);
      settle();
      expect_no_box();
      EXPECT_FALSE(shown(ps::plot_selection_dialog));
      EXPECT_EQ(project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION, section);
      EXPECT_TRUE(project_bytes() == before) << "the project changed";
      EXPECT_EQ(project().RESULTSFLAG, 1);
    }
    results::CLOSEOUTPUTWINDOW();
  }
}

// One real edit in each dialog, after a run: the value the user changed is stored, and nothing
// else (a type or thickness the file holds beside it, the shown flags of the rows not clicked),
// with no question and no box, the results kept.
struct Stored {
  std::int32_t* entry;
  std::int32_t was;
  std::int32_t now;
};
struct Edit {
  const char* what;
  int dialog;
  std::function<void()> open;
  // Makes the edit over the project as it stands: the entry it stores, with its values.
  std::function<Stored()> make;
  std::function<void()> end;
  // The Single Axial plot stores a tick at once, and its OK redraws the results page, which
  // stores its own list's selection as the flags: the tick is looked at before the end.
  bool stored_before_the_end = false;
};

int integer(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  int value = 0;
  dialogs::WDialogGetInteger(field, value);
  return value;
}

// The line type combo moved to the other item: "Solid Line" over a dash, "Dash Line" (2) over a
// solid line.
Stored other_line_type(int dialog, int combo, std::int32_t& type) {
  const std::int32_t was = type;
  choose(dialog, combo, was == 0 ? 2 : 1);
  return {&type, was, was == 0 ? 2 : 0};
}
// The spin's arrow: a step above what the field showed (a thickness below the field's range,
// shown as stored, steps to the range's least); what the field then shows is stored.
Stored thickness_up(int dialog, int spin, std::int32_t& thickness) {
  const std::int32_t was = thickness;
  const int shown_before = integer(dialog, spin);
  EXPECT_EQ(shown_before, was) << "the field shows the thickness stored";
  spin_up(dialog, spin);
  const int shown_after = integer(dialog, spin);
  EXPECT_GT(shown_after, shown_before);
  return {&thickness, was, shown_after};
}
Stored toggled(int dialog, int grid, int row, std::int32_t& flag, bool (*meaning)(std::int32_t)) {
  const std::int32_t was = flag;
  toggle(dialog, grid, row);
  return {&flag, was, meaning(was) ? 0 : 1};
}
void close_box(int dialog) {
  pt::request_close(dialogs::dialog_window_by_id(dialog));
  dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}
void escape(int dialog) {
  pt::inject(dialog, pt::press_key(0, key_codes::kEscapeKey));
  dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

std::vector<Edit> edits() {
  model::PlotSettings& s = project().PLOTSETTINGS;
  return {
      {"Edit Plot Setting of section 1: its thickness, the close box", rb::plot_setting_dialog,
       [] {
         results_menu(rw::single_design_plot);
         click_cell(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 1);
       },
       [&s] { return thickness_up(rb::plot_setting_dialog, rb::plot_setting_line_thickness, s.SECTIONLINETHICKNESS[1]); },
       [] { close_box(rb::plot_setting_dialog); }},
      {"Edit Plot Setting for Design Results of curve 2: its line type, Escape", rb::curve_plot_setting_dialog,
       [] {
         results_menu(rw::multiple_design_plot);
         click_cell(dp::design_plots_dialog, dp::design_plots_grid, 2);
       },
       [&s] { return other_line_type(rb::curve_plot_setting_dialog, rb::curve_plot_setting_line_type_menu, s.CURVELINETYPE[2]); },
       [] { escape(rb::curve_plot_setting_dialog); }},
      {"Multiple Axial Design Capacity Plot: curve 2's tick, Apply, OK", dp::design_plots_dialog,
       [] { results_menu(rw::multiple_design_plot); },
       [&s] { return toggled(dp::design_plots_dialog, dp::design_plots_grid, 2, s.CURVESHOWN[2], results::design_curve_shown); },
       [] {
         press(dp::design_plots_dialog, dp::design_plots_apply_button);
         press(dp::design_plots_dialog, dp::design_plots_ok_button);
       }},
      {"Single Axial Design Capacity Plot: section 2's tick, OK", dp::multiple_sections_plot_dialog,
       [] { results_menu(rw::single_design_plot); },
       [&s] {
         return toggled(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 2, s.SECTIONSHOWN[2],
                        results::section_shown);
       },
       [] { press(dp::multiple_sections_plot_dialog, dp::multiple_sections_ok_button); }, true},
      {"Plot Selection: section 1's line type, OK", ps::plot_selection_dialog,
       [] { results_toolbar(rw::chart_option_button); },
       [&s] {
         choose(ps::plot_selection_dialog, ps::select_pile_list, 1);
         return other_line_type(ps::plot_selection_dialog, ps::line_type_menu, s.SECTIONLINETYPE[1]);
       },
       [] { press(ps::plot_selection_dialog, ps::ok_button); }},
      {"Plot Selection: section 2's thickness, OK", ps::plot_selection_dialog,
       [] { results_toolbar(rw::chart_option_button); },
       [&s] {
         choose(ps::plot_selection_dialog, ps::select_pile_list, 2);
         return thickness_up(ps::plot_selection_dialog, ps::line_thickness, s.SECTIONLINETHICKNESS[2]);
       },
       [] { press(ps::plot_selection_dialog, ps::ok_button); }},
  };
}

TEST_F(ResultsDialogEnds, AnEditIsStoredWithoutAQuestionAndTheResultsStay) {
  for (const Project& p : {kProjects[0], kProjects[1]}) {
    SCOPED_TRACE(p.what);
    ASSERT_NO_FATAL_FAILURE(open_and_run(p));
    for (const Edit& e : edits()) {
      SCOPED_TRACE(e.what);
      const std::vector<std::byte> before = project_bytes();
      answer_boxes();
      e.open();
      ASSERT_TRUE(shown(e.dialog));
      const Stored stored = e.make();
      ASSERT_NE(stored.was, stored.now);
      if (e.stored_before_the_end) {
        EXPECT_EQ(*stored.entry, stored.now);
        *stored.entry = stored.was;
      }
      e.end();
      settle();
      expect_no_box();
      EXPECT_FALSE(shown(e.dialog));
      EXPECT_EQ(project().RESULTSFLAG, 1);
      EXPECT_TRUE(results::output_window_open());
      if (!e.stored_before_the_end) {
        EXPECT_EQ(*stored.entry, stored.now);
        *stored.entry = stored.was;
      }
      // That value and no other.
      EXPECT_TRUE(project_bytes() == before) << "more than the edited value changed";
      if (project_bytes() != before) return;
      for (const int dialog : {e.dialog, dp::design_plots_dialog, dp::multiple_sections_plot_dialog}) hide_if_shown(dialog);
      settle();
    }
    results::CLOSEOUTPUTWINDOW();
    unload_plots();
  }
}

// The tables of the two plots (their pictures' pop-up "Table"), looked at over the odd plot
// settings: the ticks they read keep every shown flag the file holds.
TEST_F(ResultsDialogEnds, ATableOfAPlotLookedAtKeepsTheShownFlags) {
  ASSERT_NO_FATAL_FAILURE(open_and_run(kProjects[1]));
  struct Look {
    const char* what;
    int command;
    int plot;
    int picture;
    int table;
  };
  const Look looks[] = {
      {"Multiple Axial Design Capacity Plot", rw::multiple_design_plot, dp::design_plots_dialog,
       dp::design_plots_picture, ap::design_plots_table},
      {"Single Axial Design Capacity Plot", rw::single_design_plot, dp::multiple_sections_plot_dialog,
       dp::multiple_sections_picture, ap::sections_plot_table},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    const std::vector<std::byte> before = project_bytes();
    answer_boxes();
    results_menu(look.command);
    ASSERT_TRUE(shown(look.plot));
    picture_popup(look.plot, look.picture, look.table);
    expect_no_box();
    EXPECT_TRUE(shown(res::design_tables::design_table_dialog));
    EXPECT_TRUE(project_bytes() == before) << "the project changed";
    for (const int dialog : {res::design_tables::design_table_dialog, look.plot}) hide_if_shown(dialog);
    settle();
  }
}

// The user's road: the example run and saved; More Results > Multiple Axial Design Capacity
// Plot, curve 2's style (a new project's dash, type 3) looked at and ended without an edit;
// File > Save writes the bytes the file holds, and File > Open asks nothing.
TEST_F(ResultsDialogEnds, ACurveStyleLookedAtLeavesTheSavedFileAsItWas) {
  for (const End how : {End::close_box, End::escape}) {
    SCOPED_TRACE(end_name(how));
    const std::string file = write_example(at("example.fdr"));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
    settle();
    main_window_test::menu_or_loop(app::kSaveCommand);
    const std::string saved = file_contents(file);
    ASSERT_EQ(project().PLOTSETTINGS.CURVELINETYPE[2], 3);
    answer_boxes();

    results_menu(rw::multiple_design_plot);
    click_cell(dp::design_plots_dialog, dp::design_plots_grid, 2);
    ASSERT_TRUE(shown(rb::curve_plot_setting_dialog));
    end_dialog({"Edit Plot Setting for Design Results", rb::curve_plot_setting_dialog, 0, 0, {}, {}, {}}, how);
    EXPECT_FALSE(shown(rb::curve_plot_setting_dialog));
    main_window_test::menu_or_loop(app::kSaveCommand);
    EXPECT_TRUE(file_contents(file) == saved) << "Save changed the file";
    EXPECT_EQ(project().PLOTSETTINGS.CURVELINETYPE[2], 3);

    // Open of the same file: no question before its file dialog.
    pt::answer_file_dialog(file);
    main_window_test::menu_or_loop(app::kOpenCommand);
    expect_no_box();
    EXPECT_FALSE(results::output_window_open());  // the project was opened again
    unload_plots();
  }
}

// A line type moved away and back (once, and twice) over a type the file holds (9), with every
// end: the type stays, no box, the bytes kept. Controls: a move away alone stores the solid
// line, and "Dash Line" over a solid line stores 2.
TEST_F(ResultsDialogEnds, ALineTypeMovedAwayAndBackKeepsTheStoredType) {
  ASSERT_NO_FATAL_FAILURE(open_and_run(kProjects[1]));
  model::PlotSettings& s = project().PLOTSETTINGS;
  struct Combo {
    Dialog dialog;
    int combo;
    std::function<void()> open;
    std::int32_t* type;
  };
  const std::vector<Combo> combos{
      {{"Plot Selection, section 1", ps::plot_selection_dialog, ps::ok_button, 0,
        {End::ok, End::close_box, End::escape}, {}, {}},
       ps::line_type_menu,
       [] {
         results_toolbar(rw::chart_option_button);
         choose(ps::plot_selection_dialog, ps::select_pile_list, 1);
       },
       &s.SECTIONLINETYPE[1]},
      {{"Edit Plot Setting of section 1", rb::plot_setting_dialog, 0, 0, {End::close_box, End::escape}, {},
        {dp::multiple_sections_plot_dialog}},
       rb::plot_setting_line_type_menu,
       [] {
         results_menu(rw::single_design_plot);
         click_cell(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 1);
       },
       &s.SECTIONLINETYPE[1]},
      {{"Edit Plot Setting for Design Results of curve 3", rb::curve_plot_setting_dialog, 0, 0,
        {End::close_box, End::escape}, {}, {dp::design_plots_dialog}},
       rb::curve_plot_setting_line_type_menu,
       [] {
         results_menu(rw::multiple_design_plot);
         click_cell(dp::design_plots_dialog, dp::design_plots_grid, 3);
       },
       &s.CURVELINETYPE[3]},
  };
  for (const Combo& c : combos) {
    ASSERT_EQ(*c.type, 9);
    for (const End how : c.dialog.ends) {
      for (const int rounds : {1, 2}) {
        SCOPED_TRACE(std::string(c.dialog.what) + ", away and back " + std::to_string(rounds) + " times, ended by " +
                     end_name(how));
        const std::vector<std::byte> before = project_bytes();
        answer_boxes();
        c.open();
        ASSERT_TRUE(shown(c.dialog.dialog));
        ASSERT_EQ(selected(c.dialog.dialog, c.combo), 2);
        for (int r = 0; r < rounds; ++r) {
          ASSERT_NO_FATAL_FAILURE(choose(c.dialog.dialog, c.combo, 1));
          ASSERT_NO_FATAL_FAILURE(choose(c.dialog.dialog, c.combo, 2));
        }
        end_dialog(c.dialog, how);
        expect_no_box();
        EXPECT_EQ(*c.type, 9);
        EXPECT_TRUE(project_bytes() == before) << "the project changed";
        put_away(c.dialog);
        if (project_bytes() != before) return;
      }
    }
    // The controls, ended by the close box.
    for (const std::int32_t from : {9, 0}) {
      SCOPED_TRACE(std::string(c.dialog.what) + " moved once from " + std::to_string(from));
      *c.type = from;
      c.open();
      ASSERT_TRUE(shown(c.dialog.dialog));
      ASSERT_NO_FATAL_FAILURE(choose(c.dialog.dialog, c.combo, from == 0 ? 2 : 1));
      end_dialog(c.dialog, End::close_box);
      EXPECT_EQ(*c.type, from == 0 ? 2 : 0);
      put_away(c.dialog);
      *c.type = 9;
    }
  }
}

// The odd plot settings with section 2 charted too (2), so that either section's tick can be
// cleared with another still charted.
void both_sections_charted(model::ProjectModel& p) {
  odd_settings(p);
  p.PLOTSETTINGS.SECTIONSHOWN[2] = 2;
}

// The results page's section list: section `section`'s line selected over, and the list's
// change handed to the program as the window's loop hands it on.
void click_page_section(int section) {
  const platform::Handle list =
      dialogs::dialog_field(dialogs::dialog_window_by_id(results::kSectionPage), results::kSectionList);
  const bool was = platform::item_selected(list, section - 1);
  platform::set_item_selected(list, section - 1, !was);
  windows::ToolkitEvent event;
  event.window = results::kSectionPage;
  event.value1 = results::kSectionList;
  event.value2 = results::kSectionList;
  event.value3 = 1;
  ASSERT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, event));
  settle();
  ASSERT_NE(platform::item_selected(list, section - 1), was);
}

// A choice that presets another value or clears it, moved away and back once and twice over
// (away, back, away, back), with an Apply first where the dialog has one, then each end: what the
// dialog showed at its fill stays, the bytes kept, no box. The choices: the design plots' ticks
// over shown flags of 2 and -1 (which a tick shows as 1 or 0), the results page's list over the
// same, and Plot Selection's line type over a file's 9 or -4, Solid chosen, the section list
// moved through every line and back, Dash chosen again. Controls: the move away alone stores
// its new value, and a tick clicked back after an Apply stores the tick's own 0.
TEST_F(ResultsDialogEnds, AChoiceMovedAwayAndBackKeepsWhatTheDialogShowed) {
  const Project projects[] = {kProjects[1], {"both sections charted", "both.fdr", both_sections_charted}};
  for (const Project& p : projects) {
    SCOPED_TRACE(p.what);
    ASSERT_NO_FATAL_FAILURE(open_and_run(p));
    model::PlotSettings& s = project().PLOTSETTINGS;
    const int sections = project().PILESECTIONTABLE.NUMSECTIONS;
    ASSERT_GE(sections, 2);
    struct Choice {
      std::string what;
      Dialog dialog;  // no ends: the results page, ended by nothing
      std::function<void()> open;
      std::function<void()> away;
      std::function<void()> back;
      std::int32_t* entry;
      std::int32_t away_stored;
    };
    const Dialog design{"Multiple Axial Design Capacity Plot", dp::design_plots_dialog, dp::design_plots_ok_button,
                        dp::design_plots_apply_button, {End::ok, End::apply_then_ok, End::close_box, End::escape}, {}, {}};
    const Dialog single{"Single Axial Design Capacity Plot", dp::multiple_sections_plot_dialog,
                        dp::multiple_sections_ok_button, kSingleAxialApply,
                        {End::ok, End::apply_then_ok, End::close_box, End::escape}, {}, {}};
    const Dialog selection{"Plot Selection", ps::plot_selection_dialog, ps::ok_button, 0,
                           {End::ok, End::close_box, End::escape}, {}, {}};
    const auto curve_tick = [](int row) { return [row] { toggle(dp::design_plots_dialog, dp::design_plots_grid, row); }; };
    const auto plot_selection_at = [](int section) {
      return [section] {
        results_toolbar(rw::chart_option_button);
        choose(ps::plot_selection_dialog, ps::select_pile_list, section);
      };
    };
    // Solid, then the section list through every line and back to `section`.
    const auto solid_then_list_round = [sections](int section) {
      return [section, sections] {
        choose(ps::plot_selection_dialog, ps::line_type_menu, 1);
        choose(ps::plot_selection_dialog, ps::select_pile_list, section == 1 ? sections : 1);
        choose(ps::plot_selection_dialog, ps::select_pile_list, section);
      };
    };
    const auto dash = [] { choose(ps::plot_selection_dialog, ps::line_type_menu, 2); };
    std::vector<Choice> choices;
    for (const int row : {1, 2})
      choices.push_back({"curve " + std::to_string(row) + "'s tick over " + std::to_string(s.CURVESHOWN[row]), design,
                         [] { results_menu(rw::multiple_design_plot); }, curve_tick(row), curve_tick(row),
                         &s.CURVESHOWN[row], 1});
    const auto section_tick = [] { toggle(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 2); };
    choices.push_back({"section 2's tick over " + std::to_string(s.SECTIONSHOWN[2]), single,
                       [] { results_menu(rw::single_design_plot); }, section_tick, section_tick, &s.SECTIONSHOWN[2],
                       results::section_shown(s.SECTIONSHOWN[2]) ? 0 : 1});
    choices.push_back({"the page's section 2 over " + std::to_string(s.SECTIONSHOWN[2]),
                       {"the results page", 0, 0, 0, {}, {}, {}}, [] {}, [] { click_page_section(2); },
                       [] { click_page_section(2); }, &s.SECTIONSHOWN[2], results::section_shown(s.SECTIONSHOWN[2]) ? 0 : 1});
    for (const int section : {1, 2})
      choices.push_back({"section " + std::to_string(section) + "'s line type " + std::to_string(s.SECTIONLINETYPE[section]),
                         selection, plot_selection_at(section), solid_then_list_round(section), dash,
                         &s.SECTIONLINETYPE[section], 0});

    for (const Choice& c : choices) {
      const std::vector<End> ends = c.dialog.ends.empty() ? std::vector<End>{End::ok} : c.dialog.ends;
      for (const End how : ends) {
        for (const bool apply_first : {false, true}) {
          if (apply_first && c.dialog.apply == 0) continue;
          for (const int rounds : {1, 2}) {
            SCOPED_TRACE(c.what + " in " + c.dialog.what + ", away and back " + std::to_string(rounds) + " times" +
                         (apply_first ? " after an Apply" : "") +
                         (c.dialog.ends.empty() ? std::string() : std::string(", ended by ") + end_name(how)));
            const std::vector<std::byte> before = project_bytes();
            answer_boxes();
            c.open();
            if (c.dialog.dialog != 0) {
              ASSERT_TRUE(shown(c.dialog.dialog));
            }
            if (apply_first) press(c.dialog.dialog, c.dialog.apply);
            for (int r = 0; r < rounds; ++r) {
              ASSERT_NO_FATAL_FAILURE(c.away());
              ASSERT_NO_FATAL_FAILURE(c.back());
            }
            if (c.dialog.dialog != 0) end_dialog(c.dialog, how);
            expect_no_box();
            EXPECT_TRUE(project_bytes() == before) << "the project changed";
            EXPECT_EQ(project().RESULTSFLAG, 1);
            put_away(c.dialog);
            if (project_bytes() != before) return;
          }
        }
      }
      // The controls: the move away stores its value at once; after an Apply the way back is a
      // change of its own.
      SCOPED_TRACE(c.what + " in " + c.dialog.what + ", the controls");
      const std::int32_t was = *c.entry;
      c.open();
      ASSERT_NO_FATAL_FAILURE(c.away());
      EXPECT_EQ(*c.entry, c.away_stored);
      if (c.dialog.dialog == dp::design_plots_dialog) {
        press(c.dialog.dialog, c.dialog.apply);
        ASSERT_NO_FATAL_FAILURE(c.back());
        EXPECT_EQ(*c.entry, 0);
      } else {
        ASSERT_NO_FATAL_FAILURE(c.back());  // the page's list as it was for the next choice
      }
      *c.entry = was;
      put_away(c.dialog);
      answer_boxes();
    }
    results::CLOSEOUTPUTWINDOW();
    unload_plots();
  }
}

}  // namespace results_dialog_ends_test
