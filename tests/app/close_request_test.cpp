// The close box of an input dialog as the user meets it through the main window: after the
// dialog of the input step was left with OK, the close of another dialog reads nothing of it,
// whatever the unit switch or the Soil Layers dialog changed since; the step's own dialog, still
// on the screen, is stored by its close box as by its OK. Two dialogs up at once (one opened by
// its command under the other): each ends by its own close box and Escape, and hides or stores
// no other. Clicks the window system took in one round while the program was busy open one
// dialog, not a second past it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "grid/api.h"
#include "key_codes.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "model/project_file_write.h"
#include "model_digest.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "resources/names/input_summaries.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_window.h"
#include "run_project_fixture.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace close_request_test {

namespace pt = platform::testing;
namespace commands = res::application;
namespace layers = res::input_layers;
namespace options = res::input_options;
namespace plot_selection = res::results_plot_selection;
using main_window_test::click_menu;
using main_window_test::settle;

constexpr int kTickColumn = 1;
constexpr int kLevelColumn = 3;

model::ProjectModel& project() { return app::app_state().project; }
std::uint64_t digest() { return fundara_test::model_digest(project()); }

void click(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  main_window_test::dispatch_until_event(windows::kind::push_button, button);
}

void close_box(int dialog) {
  pt::request_close(dialogs::dialog_window_by_id(dialog));
  main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

// A number field rubbed out and typed over, as the user selects its text first.
void type(int dialog, int field, std::string_view text) {
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogClearField(field);
  pt::inject(dialog, pt::type_into(field, text));
  settle();
}

// Downdrag Option opened and layer 2's tick clicked: its downdrag goes.
void untick_downdrag_on_layer_2() {
  click_menu(commands::downdrag_option);
  // The grid takes a click once the shown dialog has been laid out.
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(layers::downdrag_option_dialog, pt::at_cell(pt::click(layers::downdrag_option_grid), kTickColumn, 2));
  settle();
  int ticked = 1;
  dialogs::WDialogSelect(layers::downdrag_option_dialog);
  grid::WGridGetCellCheckBox(layers::downdrag_option_grid, kTickColumn, 2, ticked);
  ASSERT_EQ(ticked, 0);
}

void open_display_options() { main_window_test::click_pane_toolbar(commands::display_settings_button); }

// Soil Layers: row 1 current, Insert (above it) or Delete, then OK.
void change_layers(int button) {
  click_menu(commands::soil_layers);
  dialogs::WDialogSelect(layers::soil_layers_dialog);
  grid::WGridSetCell(layers::soil_layers_grid, kLevelColumn, 1);
  click(layers::soil_layers_dialog, button);
  click(layers::soil_layers_dialog, layers::soil_layers_ok_button);
  ASSERT_FALSE(shown(layers::soil_layers_dialog));
}

class CloseRequest : public main_window_test::MainWindowTest {
 protected:
  // The example project with a downdrag of 150 kN on layer 2, and a CPT record selected for
  // the analysis: its largest cone resistance, 12.5 MPa, is the one Display Options shows and
  // converts with the units.
  void SetUp() override {
    MainWindowTest::SetUp();
    auto p = fundara_example::example_project();
    p->SOILLAYERTABLE.DOWNDRAGFLAG[2] = 1;
    p->SOILLAYERTABLE.DOWNDRAGLOAD[2] = 150.0;
    p->TZQZMODELTABLE.FSMAX[2] = 0.0;
    p->TZQZMODELTABLE.FBMAX[2] = 0.0;
    model::CptStore& store = p->CPTSTORE;
    store.NUMCPT = 1;
    store.SELECTEDCPT = 1;
    store.CPTNAME[1] = "CPT-1";
    store.CPTPOINTCOUNT[1] = 3;
    const double qc[] = {4.0, 12.5, 8.0};
    for (int i = 1; i <= 3; ++i) {
      store.CPTDEPTH[1][i] = 2.0 * i;
      store.CPTQC[1][i] = qc[i - 1];
    }
    store.CPTAREARATIO[1] = 0.8;
    store.CPTSOILWEIGHT[1] = 18.0;
    store.CPTWATERWEIGHT[1] = 9.81;
    store.CPTWATERDEPTH[1] = 2.0;
    store.CPTATMPRESSURE[1] = 100.0;
    store.CPTNKT[1] = 15.0;
    store.CPTAVERAGING[1] = 1;
    path_ = at("site.fdr");
    ASSERT_TRUE(run_support::write_project(*p, path_));
  }

  void open_site() const {
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path_));
    ASSERT_EQ(project().SELECTEDCPTDATA.SELQCMAX, 12.5);
    ASSERT_EQ(project().SOILLAYERTABLE.DOWNDRAGLOAD[2], 150.0);
  }

  std::string path_;
};

// The dialog of the input step is left with OK unchanged; a unit switch, or a layer inserted or
// deleted above the ticked one, changes what it would show; the close box of Analysis Option
// then leaves the project exactly as it was: the downdrag stays in its units on its layer, the
// largest cone resistance in its units, and no layer gets another's limits.
TEST_F(CloseRequest, TheCloseOfAnotherDialogReadsNoHiddenStepDialog) {
  struct Row {
    const char* what;
    int step_dialog;
    void (*leave_with_ok)();
    bool english_first;  // the dialog left with OK after a switch to English units
    void (*change)();
  };
  const auto leave_downdrag = [] {
    click_menu(commands::downdrag_option);
    click(layers::downdrag_option_dialog, layers::downdrag_option_ok_button);
  };
  const auto leave_display = [] {
    open_display_options();
    click(options::display_options_dialog, options::display_options_ok_button);
  };
  const auto english = [] { click_menu(commands::english_units); };
  const auto si = [] { click_menu(commands::si_units); };
  const Row rows[] = {
      {"Downdrag Option, English Units", layers::downdrag_option_dialog, leave_downdrag, false, english},
      {"Downdrag Option, SI Units", layers::downdrag_option_dialog, leave_downdrag, true, si},
      {"Downdrag Option, layer 1 deleted", layers::downdrag_option_dialog, leave_downdrag, false,
       [] { change_layers(layers::soil_layers_delete_button); }},
      {"Downdrag Option, a layer inserted above layer 1", layers::downdrag_option_dialog, leave_downdrag, false,
       [] { change_layers(layers::soil_layers_insert_button); }},
      {"Display Options, English Units", options::display_options_dialog, leave_display, false, english},
      {"Display Options, SI Units", options::display_options_dialog, leave_display, true, si},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open_site();
    if (row.english_first) english();
    row.leave_with_ok();
    ASSERT_FALSE(shown(row.step_dialog));
    row.change();
    const std::uint64_t before = digest();
    click_menu(commands::analysis_option);
    ASSERT_TRUE(shown(options::analysis_option_dialog));
    close_box(options::analysis_option_dialog);
    EXPECT_FALSE(shown(options::analysis_option_dialog));
    EXPECT_FALSE(shown(row.step_dialog));
    EXPECT_EQ(digest(), before);
  }
}

// The step's own dialog, still on the screen, edited and closed with its close box, stores what
// it shows as its OK does.
TEST_F(CloseRequest, TheStepsOwnDialogClosedWithItsCloseBoxStoresAsOk) {
  struct Row {
    const char* what;
    int dialog, ok;
    void (*edit)();
  };
  const Row rows[] = {
      {"Downdrag Option", layers::downdrag_option_dialog, layers::downdrag_option_ok_button,
       untick_downdrag_on_layer_2},
      {"Display Options", options::display_options_dialog, options::display_options_ok_button,
       [] {
         open_display_options();
         type(options::display_options_dialog, options::maximum_qc_value, "20.5");
       }},
      {"Project Properties", options::project_properties_dialog, options::project_properties_ok_button,
       [] {
         click_menu(commands::project_properties);
         type(options::project_properties_dialog, options::project_title, "Quay wall");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open_site();
    const std::uint64_t opened = digest();
    row.edit();
    click(row.dialog, row.ok);
    ASSERT_FALSE(shown(row.dialog));
    const std::uint64_t by_ok = digest();
    ASSERT_NE(by_ok, opened);

    open_site();
    row.edit();
    ASSERT_TRUE(shown(row.dialog));
    close_box(row.dialog);
    EXPECT_FALSE(shown(row.dialog));
    EXPECT_EQ(digest(), by_ok);
  }
}

// ---- two dialogs up, and clicks taken while the program was busy ----

std::vector<std::byte> project_bytes() { return model::project_file_bytes(project()).bytes; }

// A command's row run as the loop runs it, whatever dialog is up: the window system keeps a click
// from the menu while a dialog is up, but a dialog's button may open another over it.
void run_command(int command) {
  EXPECT_TRUE(main_window_test::dispatch_one(windows::kind::command, command)) << command;
  settle();
}

// A dialog as the tables below open it by its command, edit it, and find its edit stored.
struct Dialog {
  const char* what;
  int dialog;
  int command;
  void (*edit)();    // nullptr: ended as it was opened
  bool (*stored)();  // whether the edit is in the project
};

constexpr const char* kTitle = "Quay wall";
const Dialog kStepOnly[] = {
    {"Soil summary", res::input_summaries::soil_summary_dialog, commands::soil_layer_input_summary, nullptr,
     nullptr},
    {"Pile summary", res::input_summaries::pile_summary_dialog, commands::pile_input_summary, nullptr, nullptr},
    {"About", commands::about_dialog, commands::about, nullptr, nullptr},
    {"Display Options", options::display_options_dialog, commands::profile_display_options,
     [] { type(options::display_options_dialog, options::maximum_qc_value, "20.5"); },
     [] { return project().SELECTEDCPTDATA.SELQCMAX == 20.5; }},
    {"Project Properties", options::project_properties_dialog, commands::project_properties,
     [] { type(options::project_properties_dialog, options::project_title, kTitle); },
     [] { return project().PROJECTTITLE.TITLE.trimmed() == kTitle; }},
    {"Downdrag Option", layers::downdrag_option_dialog, commands::downdrag_option,
     [] {
       for (int i = 0; i < 3; ++i) platform::pump(false);
       pt::inject(layers::downdrag_option_dialog,
                  pt::at_cell(pt::click(layers::downdrag_option_grid), kTickColumn, 2));
       settle();
     },
     [] { return project().SOILLAYERTABLE.DOWNDRAGFLAG[2] == 0; }},
};
// Soil Layers and Plot Selection are edited: ended untouched, a dialog that writes what the file
// holds runs no row at all.
const Dialog kOwnRow[] = {
    {"Soil Layers", layers::soil_layers_dialog, commands::soil_layers,
     [] { type(layers::soil_layers_dialog, layers::water_table_depth, "3.5"); },
     [] { return project().SOILLAYERTABLE.WATERTABLEDEPTH == 3.5; }},
    {"CPT Plots", res::cpt_plots::cpt_plots_dialog, res::results_window::cpt_data_plot, nullptr, nullptr},
    {"Plot Selection", plot_selection::plot_selection_dialog, commands::plots_select_results,
     [] {
       pt::inject(plot_selection::plot_selection_dialog,
                  pt::click(plot_selection::display_design_action_information_check));
       settle();
     },
     nullptr},
};

enum class End { close_box, escape };

void end(const Dialog& d, End how) {
  if (how == End::close_box) {
    pt::request_close(dialogs::dialog_window_by_id(d.dialog));
  } else {
    pt::inject(d.dialog, pt::press_key(0, key_codes::kEscapeKey));
  }
  main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

// Every pair of the dialogs a command opens with an input step of its own, and each of them with a
// dialog that has a close of its own, opened in either order, each edited where it takes an edit:
// the close box of the one under the other (a close the window system hands on) ends it alone,
// and Escape of the one on top ends that one alone; the other stays up with its edit unstored,
// until its own end hides it and stores its edit.
TEST_F(CloseRequest, EachOfTwoDialogsUpEndsByItsOwnClose) {
  std::vector<std::pair<const Dialog*, const Dialog*>> pairs;
  for (const Dialog& a : kStepOnly) {
    for (const Dialog& b : kStepOnly)
      if (&a != &b) pairs.emplace_back(&a, &b);
    for (const Dialog& b : kOwnRow) {
      pairs.emplace_back(&a, &b);
      pairs.emplace_back(&b, &a);
    }
  }
  for (const auto& [under, over] : pairs) {
    for (const End how : {End::close_box, End::escape}) {
      SCOPED_TRACE(testing::Message() << under->what << ", then " << over->what << ", ended by "
                                      << (how == End::close_box ? "the close box" : "Escape"));
      open_site();
      for (const Dialog* d : {under, over}) {
        run_command(d->command);
        ASSERT_TRUE(shown(d->dialog));
        if (d->edit != nullptr) d->edit();
      }
      ASSERT_TRUE(shown(under->dialog));
      // Taken with both up and edited: an edit stores nothing before its dialog ends.
      const std::uint64_t opened = digest();
      // The close box of the dialog underneath, or Escape of the one on top, first.
      const Dialog& first = how == End::close_box ? *under : *over;
      const Dialog& second = how == End::close_box ? *over : *under;
      end(first, how);
      EXPECT_FALSE(shown(first.dialog)) << first.what << " stays up";
      EXPECT_TRUE(shown(second.dialog)) << second.what << " was hidden";
      if (second.stored != nullptr) {
        EXPECT_FALSE(second.stored()) << second.what << " was stored";
      }
      if (first.stored != nullptr) {
        EXPECT_TRUE(first.stored()) << first.what << " was not stored";
      }
      if (first.edit == nullptr) {
        EXPECT_EQ(digest(), opened);
      }
      end(second, how);
      EXPECT_FALSE(shown(second.dialog)) << second.what << " stays up";
      if (second.stored != nullptr) {
        EXPECT_TRUE(second.stored()) << second.what << " was not stored";
      }
      for (const Dialog* d : {under, over}) {
        if (!shown(d->dialog)) continue;
        dialogs::WDialogSelect(d->dialog);
        dialogs::WDialogHide();
      }
    }
  }
}

// Two clicks the window system took in one round, while the program was busy: the first command's
// dialog comes up, and the second click, which reached the window before that dialog was up, runs
// nothing past it: no second dialog, the units and the project's bytes as they were.
TEST_F(CloseRequest, TwoClicksTakenInOneRoundOpenOneDialog) {
  struct Click {
    int command;
    bool on_profile_toolbar;  // else a menu item of the main window
  };
  struct Row {
    const char* what;
    Click first;
    int first_dialog;
    Click second;
    int second_dialog;  // 0: the second opens none
  };
  const Row rows[] = {
      {"Soil summary, then Pile summary", {commands::soil_layer_summary_button, true},
       res::input_summaries::soil_summary_dialog, {commands::pile_summary_button, true},
       res::input_summaries::pile_summary_dialog},
      {"Pile summary, then Display Options", {commands::pile_summary_button, true},
       res::input_summaries::pile_summary_dialog, {commands::display_settings_button, true},
       options::display_options_dialog},
      {"Display Options, then Define > Unit > SI", {commands::display_settings_button, true},
       options::display_options_dialog, {commands::si_units, false}, 0},
      {"Soil Layers, then Analysis Option", {commands::soil_layers, false}, layers::soil_layers_dialog,
       {commands::analysis_option, false}, options::analysis_option_dialog},
      {"Project Properties, then Downdrag Option", {commands::project_properties, false},
       options::project_properties_dialog, {commands::downdrag_option, false}, layers::downdrag_option_dialog},
  };
  const auto queue = [](const Click& c) {
    if (c.on_profile_toolbar) {
      pt::toolbar_click(windows::window_slot(app::ground_profile_pane()).frame, 1, c.command);
    } else {
      pt::click_menu_item(windows::window_slot(0).frame, c.command);
    }
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open_site();
    click_menu(commands::english_units);
    ASSERT_EQ(project().ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
    const std::vector<std::byte> before = project_bytes();
    queue(row.first);
    queue(row.second);
    main_window_test::dispatch_until_command(row.first.command);
    settle();
    EXPECT_TRUE(shown(row.first_dialog));
    if (row.second_dialog != 0) {
      EXPECT_FALSE(shown(row.second_dialog));
    }
    EXPECT_EQ(project().ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
    EXPECT_TRUE(project_bytes() == before) << "the project changed";
    for (const int dialog : {row.first_dialog, row.second_dialog}) {
      if (dialog == 0 || !shown(dialog)) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogHide();
    }
  }
}

// The ground profile's pop-up menu hands its chosen command on behind the input held back, as the
// window system queues it: Display Options chosen there comes up.
TEST_F(CloseRequest, APopUpMenusChosenCommandRuns) {
  open_site();
  windows::EventEnable(windows::kind::mouse_up, 1);
  pt::answer_floating_menu(commands::profile_display_options);
  pt::inject(app::kProfilePage, pt::right_click(app::kProfileField));
  main_window_test::dispatch_until_command(commands::profile_display_options);
  settle();
  EXPECT_TRUE(shown(options::display_options_dialog));
  pt::clear_floating_menu_answers();
}

}  // namespace close_request_test
