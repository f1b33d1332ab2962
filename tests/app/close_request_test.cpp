// The close box of an input dialog as the user meets it through the main window: after the
// dialog of the input step was left with OK, the close of another dialog reads nothing of it,
// whatever the unit switch or the Soil Layers dialog changed since; the step's own dialog, still
// on the screen, is stored by its close box as by its OK.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "grid/api.h"
#include "main_window_driver.h"
#include "model_digest.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "run_project_fixture.h"
#include "windows/events.h"

namespace close_request_test {

namespace pt = platform::testing;
namespace commands = res::application;
namespace layers = res::input_layers;
namespace options = res::input_options;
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

}  // namespace close_request_test
