// A character an input method commits (a letter composed with a dead key, a digit) into a field
// or grid cell the user cannot change, as a user meets one in each dialog that shows one: the
// field shows what it showed, nothing is stored, and the dialog ends by each of its ends. A
// number cell the user can change refuses a composed letter at once, as it refuses it typed.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "cpt_test_project.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "example_project.h"
#include "grid/api.h"
#include "grid/install.h"
#include "grid/store.h"
#include "input_dialog_steps.h"
#include "main_window_driver.h"
#include "model/records_project.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/design_plots.h"
#include "resources/names/design_tables.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "resources/names/results_window.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace read_only_commit_test {

namespace pt = platform::testing;
namespace layers = res::input_layers;
namespace options = res::input_options;
namespace approach = res::input_approach;
namespace manager = res::cpt_manager;
using input_dialog_steps::End;
using input_dialog_steps::end_name;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::press;
using input_dialog_steps::project_bytes;
using input_dialog_steps::shown;
using main_window_test::click_menu;
using main_window_test::settle;

// Where a commit goes: a field of a dialog, or a cell of its grid (column and row 1-based; row 0
// for a field).
struct Target {
  int dialog, field;
  int column = 0, row = 0;
};

platform::Handle field_of(const Target& t) {
  return dialogs::dialog_field(dialogs::dialog_window_by_id(t.dialog), t.field);
}

// What the target shows: a field's text; a cell's editor's text while it is open on the cell,
// else the cell's text.
std::string shown_text(const Target& t) {
  const platform::Handle f = field_of(t);
  if (t.row == 0) return platform::text(f);
  if (const grid::GridRecord* g = grid::grid_record(f); g != nullptr && g->editor.open &&
                                                        g->is_current(t.column - 1, t.row - 1))
    return g->editor.text;
  dialogs::WDialogSelect(t.dialog);
  services::FixedText<64> text = services::FixedText<64>::blank();
  grid::WGridGetCellString(t.field, t.column, t.row, text.ref());
  return std::string(text.view());
}

// Whether the target is one the user cannot change: a read-only field, or a cell whose editor
// is read-only.
bool read_only(const Target& t) {
  const platform::Handle f = field_of(t);
  if (t.row == 0) return (platform::window_style(f) & platform::style::edit_read_only) != 0;
  return platform::grid_editor_text_state(f).readOnly;
}

// The input aimed at the target: at its cell, or at the field.
pt::FieldInput aimed(pt::FieldInput input, const Target& t) {
  return t.row == 0 ? input : pt::at_cell(input, t.column, t.row);
}

// A cell the user clicks first, as a user does before typing: its editor opens on it.
void click_target(const Target& t) {
  if (t.row == 0) return;
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(t.dialog, aimed(pt::click(t.field), t));
  settle();
}

void commit(const Target& t, const std::string& text) {
  pt::inject(t.dialog, pt::in_utf8(aimed(pt::commit_into(t.field, text), t)));
  settle();
}

// Soil Layers, then the Advanced Input of the clay layer; with a user model chosen, its Edit.
void advanced_input() {
  click_menu(res::application::soil_layers);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), 5, run_support::kClay));
  main_window_test::dispatch_until_event(windows::kind::grid_button, layers::soil_layers_grid);
}
std::function<void()> user_curve(int model_menu, int user_model, int edit) {
  return [=] {
    advanced_input();
    input_dialog_steps::pick_line(approach::advanced_input_dialog, model_menu, user_model);
    press(approach::advanced_input_dialog, edit);
  };
}

// The example's pile lengths.
constexpr int kLengths = 20;

// A dialog with fields or cells the user cannot change, the road into it (each leaving the
// dialog shown), its OK (0: none) and the dialogs the road left up under it.
struct Road {
  const char* what;
  bool cpt;  // on the CPT project, else the example
  std::function<void()> open;
  int dialog, ok;
  std::vector<int> parents;
  std::vector<Target> targets;
  std::vector<End> ends = {End::ok, End::escape, End::close_box};
};

std::vector<Road> roads() {
  const auto menu = [](int command) { return [command] { click_menu(command); }; };
  const std::vector<End> box_and_escape{End::escape, End::close_box};
  const std::vector<int> curve_parents{approach::advanced_input_dialog, layers::soil_layers_dialog};
  const auto curve_targets = [](int dialog, int grid) {
    // The Point column, and the first point's z/D (or its z/Dp) and t/tmax (or q/qmax).
    return std::vector<Target>{{dialog, grid, 1, 2}, {dialog, grid, 2, 1}, {dialog, grid, 3, 1}};
  };
  const int lengths = options::settlement_lengths_grid;
  const int downdrag = layers::downdrag_option_grid;
  return {
      {"Soil Layers' locked Top of layer 2", false, menu(res::application::soil_layers), layers::soil_layers_dialog,
       layers::soil_layers_ok_button, {}, {{layers::soil_layers_dialog, layers::soil_layers_grid, 3, 2}}},
      {"the user T-Z curve", false, user_curve(approach::tz_model_menu, 9, approach::edit_user_defined_tz_button),
       approach::user_tz_curves_dialog, approach::user_tz_curves_ok_button, curve_parents,
       curve_targets(approach::user_tz_curves_dialog, approach::user_tz_curves_grid)},
      {"the user Q-Z curve", false, user_curve(approach::qz_model_menu, 8, approach::edit_user_defined_qz_button),
       approach::user_qz_curves_dialog, approach::user_qz_curves_ok_button, curve_parents,
       curve_targets(approach::user_qz_curves_dialog, approach::user_qz_curves_grid)},
      // Layer 1 is not marked for downdrag in the example: its Downdrag cell is locked.
      {"Downdrag Option", false, menu(res::application::downdrag_option), layers::downdrag_option_dialog,
       layers::downdrag_option_ok_button, {},
       {{layers::downdrag_option_dialog, downdrag, 2, 1},
        {layers::downdrag_option_dialog, downdrag, 4, 2},
        {layers::downdrag_option_dialog, downdrag, 6, 1}}},
      {"Edit CPT Data",
       true,
       [] {
         click_menu(res::application::cpt_manager);
         press(manager::cpt_manager_dialog, manager::cpt_manager_edit_button);
       },
       manager::cpt_data_dialog,
       0,
       {manager::cpt_manager_dialog},
       {{manager::cpt_data_dialog, manager::cpt_data_grid, 1, 2}, {manager::cpt_data_dialog, manager::cpt_data_grid, 2, 3}},
       box_and_escape},
      // The last length is not ticked.
      {"the settlement lengths",
       false,
       [] {
         click_menu(res::application::pile_axial_load);
         press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
       },
       options::settlement_lengths_dialog,
       options::settlement_lengths_ok_button,
       {options::pile_head_loads_dialog},
       {{options::settlement_lengths_dialog, lengths, 2, kLengths},
        {options::settlement_lengths_dialog, lengths, 3, kLengths},
        {options::settlement_lengths_dialog, lengths, 4, kLengths}}},
      {"Project Properties' Date", false, menu(res::application::project_properties),
       options::project_properties_dialog, options::project_properties_ok_button, {},
       {{options::project_properties_dialog, options::date}}},
      {"the Multiple Axial Design Capacity table",
       false,
       [] {
         input_dialog_steps::run_analysis();
         input_dialog_steps::results_menu(res::results_window::multiple_design_plot);
         input_dialog_steps::picture_popup(res::design_plots::design_plots_dialog, res::design_plots::design_plots_picture,
                       res::application::design_plots_table);
       },
       res::design_tables::design_table_dialog,
       0,
       {res::design_plots::design_plots_dialog},
       {{res::design_tables::design_table_dialog, res::design_tables::design_table_grid, 2, 2}},
       box_and_escape},
      // The progress text after the run; the dialog ends by its OK.
      {"the Analyze dialog",
       false,
       [] { click_menu(res::application::run_analysis); },
       app::kAnalyzeDialog,
       app::kAnalyzeOk,
       {},
       {{app::kAnalyzeDialog, app::kAnalyzeText}},
       {End::ok}},
  };
}

class ReadOnlyCommit : public input_dialog_steps::ProgramWindowTest {
 protected:
  // The project of the road opened afresh, no results window up: the example with its last
  // settlement length not ticked (the lengths dialog shows the last lengths), or the CPT project.
  void open_project(bool cpt) {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    const std::string file = at(cpt ? "cpts.fdr" : "example.fdr");
    const auto p = cpt ? cpt_test_project::two_cpt_project(model::kUnitsSI, 1, 40) : fundara_example::example_project();
    if (!cpt) {
      ASSERT_EQ(p->ANALYSISOPTIONS.NUMPILELENGTHS, kLengths);
      p->SETTLEMENTPILELENGTHS.SELECTED[kLengths] = 0;
    }
    ASSERT_TRUE(run_support::write_project(*p, file)) << file;
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    input_dialog_steps::refuse_questions();
  }
};

// Each road's targets, a commit of "é" and of "5" into each, each end of its dialog: the shown
// text as before, no beep, the dialog gone, the project's bytes as they were.
TEST_F(ReadOnlyCommit, ACommitIntoWhatTheUserCannotChangeChangesNothingAndEveryEndEndsTheDialog) {
  for (const Road& road : roads()) {
    for (const Target& target : road.targets) {
      for (const char* committed : {"\u00e9", "5"}) {
        for (const End how : road.ends) {
          SCOPED_TRACE(testing::Message() << road.what << ", column " << target.column << " row " << target.row
                                          << ", \"" << committed << "\", ended by " << end_name(how));
          ASSERT_NO_FATAL_FAILURE(open_project(road.cpt));
          road.open();
          ASSERT_TRUE(shown(road.dialog));
          click_target(target);
          ASSERT_TRUE(read_only(target));
          const std::string before = shown_text(target);
          const std::vector<std::byte> bytes = project_bytes();
          pt::reset_beep_count();
          commit(target, committed);
          EXPECT_EQ(shown_text(target), before);
          EXPECT_EQ(pt::beep_count(), 0);
          input_dialog_steps::end_dialog(road.dialog, how, road.ok, 0);
          EXPECT_FALSE(shown(road.dialog));
          EXPECT_TRUE(project_bytes() == bytes) << "the project changed";
          hide_if_shown(road.dialog);
          for (const int parent : road.parents) hide_if_shown(parent);
          settle();
        }
      }
    }
  }
}

// Soil Layers' Bottom of layer 2, a number cell the user can change: a composed letter is refused
// at once with the beep, as the letter typed is; the cell keeps its number and OK ends the dialog
// storing nothing.
TEST_F(ReadOnlyCommit, ANumberCellRefusesACommittedLetterAsATypedOne) {
  const Target bottom{layers::soil_layers_dialog, layers::soil_layers_grid, 4, 2};
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "committed");
    ASSERT_NO_FATAL_FAILURE(open_project(false));
    click_menu(res::application::soil_layers);
    ASSERT_TRUE(shown(layers::soil_layers_dialog));
    click_target(bottom);
    ASSERT_FALSE(read_only(bottom));
    const std::string before = shown_text(bottom);
    const std::vector<std::byte> bytes = project_bytes();
    pt::reset_beep_count();
    if (typed) {
      pt::inject(bottom.dialog, pt::in_utf8(aimed(pt::type_into(bottom.field, "\u00e9"), bottom)));
      settle();
    } else {
      commit(bottom, "\u00e9");
    }
    EXPECT_EQ(pt::beep_count(), 1);
    EXPECT_EQ(shown_text(bottom), before);
    input_dialog_steps::end_dialog(layers::soil_layers_dialog, End::ok, layers::soil_layers_ok_button, 0);
    EXPECT_FALSE(shown(layers::soil_layers_dialog));
    EXPECT_TRUE(project_bytes() == bytes) << "the project changed";
    hide_if_shown(layers::soil_layers_dialog);
  }
}

}  // namespace read_only_commit_test
