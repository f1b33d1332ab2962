// The CPT dialogs' rows on the real dialogs, without the main program: a state record of their
// own, the rows registered with it, and the user's clicks, close boxes and Escape carried
// through the event loop's dispatch. What each button and close does to the dialogs, the store
// and the CPT the views show.

#include "cpt/rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "cpt/editor.h"
#include "cpt/import.h"
#include "cpt/manager.h"
#include "cpt/options.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "cpt_working_arrays.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "dispatch/program_state.h"
#include "event_driving.h"
#include "graphics/targets.h"
#include "key_codes.h"
#include "model/new_project.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/cpt_table.h"
#include "scratch_environment.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace cpt_rows_test {

namespace pt = platform::testing;
using cpt_test::forget_interpretation;
using cpt_test::interpreted;
namespace manager = res::cpt_manager;
namespace import_names = res::cpt_import;
namespace plots = res::cpt_plots;

using key_codes::kEscapeKey;

std::string fixture(const std::string& name) { return std::string(FUNDARA_FIXTURES_DIR) + "/cpt/" + name; }

class CptRows : public fundara_test::ScratchEnvironment {
 protected:
  void SetUp() override {
    ScratchEnvironment::SetUp();
    resources::register_application();
    pt::ensure_test_application();
    if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
    graphics::GraphicsInstall();
    toolkit::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    pt::reset_dialog_responders();
    pt::reset_toolkit_dialog_responders();
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = 1000;
    args.height = 600;
    args.title = "Fundara";
    windows::WindowOpen(args);
    windows::EventEnable(windows::kind::field_changed, 1);
    dispatch::clear_dispatch_tables();
    dispatch::reset_program_calls();
    state_.reset(new dispatch::ProgramState);
    model::DEFAULTNEWINPUTFILE(state_->project);
    cpt::register_rows(*state_);
    forget_interpretation();
    settle();
  }
  void TearDown() override {
    EXPECT_EQ(pt::dialog_responders_left(), 0);
    dispatch::clear_dispatch_tables();
    dispatch::reset_program_calls();
    toolkit::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    state_.reset();
    ScratchEnvironment::TearDown();
  }

  model::ProjectModel& project() { return state_->project; }
  model::CptStore& store() { return state_->project.CPTSTORE; }

  // CPTs 1 to n, each with three points whose first qc (k + 0.25) names it, and options that
  // name it.
  void add_cpts(int n) {
    model::CptStore& s = store();
    for (int k = 1; k <= n; ++k) {
      s.CPTNAME[k] = "  CPT-" + std::to_string(k) + " ";
      s.CPTFILE[k] = "/site/CPT-" + std::to_string(k) + ".txt";
      s.CPTPOINTCOUNT[k] = 3;
      for (int i = 1; i <= 3; ++i) {
        s.CPTDEPTH[k][i] = 0.5 * i;
        s.CPTQC[k][i] = k + 0.25 * i;
        s.CPTFS[k][i] = 10.0 * k + i;
      }
      s.CPTNKT[k] = 10.0 + k;
      s.CPTSOILWEIGHT[k] = 16.0 + k;
      s.CPTATMPRESSURE[k] = 100.0;
    }
    s.NUMCPT = n;
  }

  static void settle() { event_driving::settle(); }
  static void dispatch_until(int wanted_kind, int value) { event_driving::dispatch_until(wanted_kind, value); }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until(windows::kind::push_button, button);
  }
  // As the user types over a field's value: the text selected whole (which takes the focus),
  // then typed over, each in a pump of its own.
  static void retype(int dialog, int field, const std::string& text) {
    constexpr int kKeyA = 65;
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    settle();
    pt::inject(dialog, pt::type_into(field, text));
    settle();
  }
  // A press the dialog may refuse: every event up to a timer set after it is handled, the push
  // among them when one comes.
  static void press(int dialog, int button) {
    constexpr int kAfterPress = 4141;  // a frame timer's number
    pt::inject(dialog, pt::click(button));
    windows::EventTimerSet(300, kAfterPress, 2);
    dispatch_until(windows::kind::timer, kAfterPress);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
  }
  static void escape(int dialog) {
    pt::inject(dialog, pt::press_key(0, kEscapeKey));
    dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
  }
  // The user moves a list's selection to `position` with the arrow keys.
  static void choose(int dialog, int field, int position) {
    constexpr int kDown = 40;
    constexpr int kUp = 38;
    const int from = item(dialog, field);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(dialog, pt::press_key(field, position > from ? kDown : kUp));
      dispatch_until(windows::kind::field_changed, field);
    }
    settle();
  }
  static void type(int dialog, int field, const std::string& text) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogClearField(field);
    pt::inject_now(dialog, pt::type_into(field, text));
  }

  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void show(int dialog) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    settle();
  }
  static void hide(int dialog) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
    settle();
  }
  static std::string title(int dialog) { return platform::dialog_title(dialogs::dialog_window_by_id(dialog)); }
  static int item(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int selected = 0;
    dialogs::WDialogGetMenu(field, selected);
    return selected;
  }
  static std::string text(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    std::string area(600, ' ');
    dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
    std::string_view t = services::trimmed(area);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return std::string(t);
  }
  static double number(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    double value = -1.0;
    dialogs::WDialogGetDouble(field, value);
    return value;
  }

  // The manager filled from the store and shown, as the Define menu opens it.
  void open_manager() {
    cpt::LOADCPTFILEMANAGER(project());
    show(manager::cpt_manager_dialog);
  }

  std::unique_ptr<dispatch::ProgramState> state_;
};

// Edit, Option and Display open the dialog of the CPT chosen in the list, which becomes the CPT
// the views show; the manager stays up.
TEST_F(CptRows, TheManagersButtonsOpenTheListsCpt) {
  add_cpts(3);
  open_manager();
  choose(manager::cpt_manager_dialog, manager::cpt_manager_list, 2);

  click(manager::cpt_manager_dialog, manager::cpt_manager_edit_button);
  ASSERT_TRUE(shown(manager::cpt_data_dialog));
  EXPECT_EQ(text(manager::cpt_data_dialog, manager::cpt_file_name), "CPT-2");
  EXPECT_EQ(store().DISPLAYEDCPT, 2);
  close_box(manager::cpt_data_dialog);

  choose(manager::cpt_manager_dialog, manager::cpt_manager_list, 3);
  click(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
  ASSERT_TRUE(shown(manager::cpt_options_dialog));
  EXPECT_EQ(number(manager::cpt_options_dialog, 1156), 13.0);
  EXPECT_EQ(store().DISPLAYEDCPT, 3);
  EXPECT_EQ(interpreted(), 0);
  hide(manager::cpt_options_dialog);

  choose(manager::cpt_manager_dialog, manager::cpt_manager_list, 1);
  click(manager::cpt_manager_dialog, manager::cpt_manager_display_button);
  ASSERT_TRUE(shown(plots::cpt_plots_dialog));
  EXPECT_EQ(title(plots::cpt_plots_dialog), "CPT Plots - CPT-1");
  EXPECT_EQ(store().DISPLAYEDCPT, 1);
  EXPECT_EQ(interpreted(), 1);
  EXPECT_TRUE(shown(manager::cpt_manager_dialog));
}

// A new choice in the list shows that CPT's file; Delete removes the list's CPT and keeps the
// manager up.
TEST_F(CptRows, TheListShowsItsFileAndDeleteRemovesItsCpt) {
  add_cpts(3);
  open_manager();
  choose(manager::cpt_manager_dialog, manager::cpt_manager_list, 2);
  EXPECT_EQ(text(manager::cpt_manager_dialog, manager::cpt_file_name_text), "/site/CPT-2.txt");
  click(manager::cpt_manager_dialog, manager::cpt_manager_delete_button);
  EXPECT_EQ(store().NUMCPT, 2);
  EXPECT_EQ(store().CPTNAME[2].trimmed(), "  CPT-3");
  EXPECT_TRUE(shown(manager::cpt_manager_dialog));
  EXPECT_EQ(interpreted(), 0);
}

// OK, Apply and the close box (by the box and by Escape) store the analysis choice, interpret
// it for the views and have the main program redraw the ground profile's trace; Apply fills the
// manager again and keeps it up.
TEST_F(CptRows, OkApplyAndCloseStoreTheAnalysisChoice) {
  int redraws = 0;
  dispatch::program_calls().redraw_ground_profile = [&redraws] { ++redraws; };
  add_cpts(3);
  struct Case {
    std::string what;
    std::function<void()> press;
    bool stays;
  };
  const std::vector<Case> cases{
      {"OK", [] { click(manager::cpt_manager_dialog, manager::cpt_manager_ok_button); }, false},
      {"Apply", [] { click(manager::cpt_manager_dialog, manager::cpt_manager_apply_button); }, true},
      {"close box", [] { close_box(manager::cpt_manager_dialog); }, false},
      {"Escape", [] { escape(manager::cpt_manager_dialog); }, false},
  };
  int chosen = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chosen = chosen % 3 + 1;
    store().SELECTEDCPT = 0;
    forget_interpretation();
    redraws = 0;
    open_manager();
    choose(manager::cpt_manager_dialog, manager::cpt_manager_menu, chosen + 1);
    c.press();
    EXPECT_EQ(store().SELECTEDCPT, chosen);
    EXPECT_EQ(interpreted(), chosen);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(shown(manager::cpt_manager_dialog), c.stays);
    if (c.stays) {
      EXPECT_EQ(item(manager::cpt_manager_dialog, manager::cpt_manager_menu), chosen + 1);
    }
  }
}

// The options of the list's CPT: Apply stores them, interprets that CPT and shows it again; OK
// and the close box store, interpret and hide.
TEST_F(CptRows, TheOptionsStoreAndInterpretTheListsCpt) {
  add_cpts(2);
  open_manager();
  choose(manager::cpt_manager_dialog, manager::cpt_manager_list, 2);
  click(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
  ASSERT_TRUE(shown(manager::cpt_options_dialog));

  type(manager::cpt_options_dialog, 1156, "20");
  click(manager::cpt_options_dialog, manager::cpt_options_apply_button);
  EXPECT_TRUE(shown(manager::cpt_options_dialog));
  EXPECT_EQ(store().CPTNKT[2], 20.0);
  EXPECT_EQ(number(manager::cpt_options_dialog, 1156), 20.0);
  EXPECT_EQ(interpreted(), 2);
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.nkt, 20.0);

  const std::vector<std::pair<std::string, std::function<void()>>> closes{
      {"OK", [] { click(manager::cpt_options_dialog, manager::cpt_options_ok_button); }},
      {"close box", [] { close_box(manager::cpt_options_dialog); }},
      {"Escape", [] { escape(manager::cpt_options_dialog); }},
  };
  double weight = 17.0;
  for (const auto& [what, press] : closes) {
    SCOPED_TRACE(what);
    show(manager::cpt_options_dialog);
    forget_interpretation();
    weight += 0.5;
    type(manager::cpt_options_dialog, 1049, std::to_string(weight));
    press();
    EXPECT_FALSE(shown(manager::cpt_options_dialog));
    EXPECT_EQ(store().CPTSOILWEIGHT[2], weight);
    EXPECT_EQ(interpreted(), 2);
  }
  EXPECT_EQ(store().CPTSOILWEIGHT[1], 17.0);
}

// The options' ranges: OK refuses a cone area ratio of 0 or above 1 and a soil or water unit
// weight of 0 or below (the dialog stays, the store keeps its value); the ends of the ranges
// are stored.
TEST_F(CptRows, TheOptionsRefuseValuesOutsideTheirRanges) {
  add_cpts(1);
  store().CPTAREARATIO[1] = 0.8;
  store().CPTWATERWEIGHT[1] = 9.81;
  open_manager();
  click(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
  ASSERT_TRUE(shown(manager::cpt_options_dialog));
  struct Case {
    int field;
    double* stored;
    std::vector<std::string> refused;
    std::string taken;
    double taken_value;
  };
  const std::vector<Case> cases = {
      {manager::cone_area_ratio, &store().CPTAREARATIO[1], {"0", "-0.5", "1.01"}, "1", 1.0},
      {manager::soil_unit_weight, &store().CPTSOILWEIGHT[1], {"0", "-5"}, "0.001", 0.001},
      {manager::water_unit_weight, &store().CPTWATERWEIGHT[1], {"0", "-9.81"}, "62.4", 62.4},
  };
  for (const Case& c : cases) {
    const double before = *c.stored;
    for (const std::string& text : c.refused) {
      SCOPED_TRACE(testing::Message() << "field " << c.field << ": " << text);
      retype(manager::cpt_options_dialog, c.field, text);
      press(manager::cpt_options_dialog, manager::cpt_options_ok_button);
      EXPECT_TRUE(shown(manager::cpt_options_dialog));
      EXPECT_EQ(*c.stored, before);
    }
    retype(manager::cpt_options_dialog, c.field, c.taken);
    click(manager::cpt_options_dialog, manager::cpt_options_ok_button);
    EXPECT_FALSE(shown(manager::cpt_options_dialog)) << c.field;
    EXPECT_EQ(*c.stored, c.taken_value) << c.field;
    show(manager::cpt_options_dialog);
  }
}

// Add, the file type's Cancel and Next, the preview's Cancel and Import: the file imported as
// the next CPT, the manager listing it, the CPT interpreted and shown in the plots window.
TEST_F(CptRows, TheImportStartedWithAddEndsInThePlotsWindow) {
  open_manager();
  click(manager::cpt_manager_dialog, manager::cpt_manager_add_button);
  ASSERT_TRUE(shown(import_names::cpt_file_type_dialog));
  EXPECT_EQ(title(import_names::cpt_file_type_dialog), "Select CPT file type to import the CPT data");
  click(import_names::cpt_file_type_dialog, import_names::cpt_file_type_cancel_button);
  EXPECT_FALSE(shown(import_names::cpt_file_type_dialog));

  const std::string file = fixture("site_si.txt");
  for (const bool import : {false, true}) {
    SCOPED_TRACE(import ? "Import" : "Cancel");
    click(manager::cpt_manager_dialog, manager::cpt_manager_add_button);
    pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
    click(import_names::cpt_file_type_dialog, import_names::cpt_file_type_next_button);
    EXPECT_FALSE(shown(import_names::cpt_file_type_dialog));
    ASSERT_TRUE(shown(import_names::cpt_file_preview_dialog));
    if (import) {
      // The fixture's columns, units and first data line.
      choose(import_names::cpt_file_preview_dialog, 1686, 4);
      choose(import_names::cpt_file_preview_dialog, 1750, 1);
      choose(import_names::cpt_file_preview_dialog, 1021, 2);
      choose(import_names::cpt_file_preview_dialog, 1024, 2);
      pt::inject(import_names::cpt_file_preview_dialog,
                 pt::type_into(import_names::first_data_line, std::string(6, '\b') + "3"));
    }
    click(import_names::cpt_file_preview_dialog,
          import ? import_names::cpt_file_preview_import_button : import_names::cpt_file_preview_cancel_button);
    EXPECT_FALSE(shown(import_names::cpt_file_preview_dialog));
  }
  ASSERT_EQ(store().NUMCPT, 1);
  EXPECT_EQ(store().DISPLAYEDCPT, 1);
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.n, store().CPTPOINTCOUNT[1]);
  EXPECT_GT(cpt::CPTWORKINGDATA().settings.n, 0);
  EXPECT_EQ(text(manager::cpt_manager_dialog, manager::cpt_file_name_text), file);
  ASSERT_TRUE(shown(plots::cpt_plots_dialog));
  EXPECT_EQ(title(plots::cpt_plots_dialog), "CPT Plots - site_si");
}

// The layout of the panel last picked: another item chosen shows its name; Apply stores the item
// and range and fills the dialog again; OK, the close box and Escape store and hide it.
TEST_F(CptRows, TheLayoutDialogStoresThePickedPanel) {
  add_cpts(1);
  cpt::CALCULATEDISPLAYCPTDATASIDMORA(project(), 1, 1);
  project().CPTPLOTLAYOUT.PANEL = cpt::plot_panel_pick(250, 1000);
  ASSERT_EQ(project().CPTPLOTLAYOUT.PANEL, 2);
  project().CPTPLOTCOLUMNS[2] = 3;
  dialogs::WDialogLoad(plots::cpt_plot_layout_dialog);
  cpt::OPENPLOTSELECTION(project(), 1);
  show(plots::cpt_plot_layout_dialog);

  choose(plots::cpt_plot_layout_dialog, plots::cpt_data_plot_menu, 1);
  EXPECT_EQ(title(plots::cpt_plot_layout_dialog), "Tip resistance, qc (MPa)");
  // The first qc of CPT 1 is the smallest.
  EXPECT_EQ(number(plots::cpt_plot_layout_dialog, plots::min_value), 1.25);
  type(plots::cpt_plot_layout_dialog, plots::max_value, "40");
  click(plots::cpt_plot_layout_dialog, plots::cpt_plot_layout_apply_button);
  EXPECT_TRUE(shown(plots::cpt_plot_layout_dialog));
  EXPECT_EQ(project().CPTPLOTCOLUMNS[2], 1);
  EXPECT_EQ(project().CPTPLOTLAYOUT.XMIN[2], 1.25);
  EXPECT_EQ(project().CPTPLOTLAYOUT.XMAX[2], 40.0);
  EXPECT_EQ(number(plots::cpt_plot_layout_dialog, plots::max_value), 40.0);

  const std::vector<std::pair<std::string, std::function<void()>>> closes{
      {"OK", [] { click(plots::cpt_plot_layout_dialog, plots::cpt_plot_layout_ok_button); }},
      {"close box", [] { close_box(plots::cpt_plot_layout_dialog); }},
      {"Escape", [] { escape(plots::cpt_plot_layout_dialog); }},
  };
  int chosen = 1;
  for (const auto& [what, press] : closes) {
    SCOPED_TRACE(what);
    show(plots::cpt_plot_layout_dialog);
    ++chosen;
    choose(plots::cpt_plot_layout_dialog, plots::cpt_data_plot_menu, chosen);
    press();
    EXPECT_FALSE(shown(plots::cpt_plot_layout_dialog));
    EXPECT_EQ(project().CPTPLOTCOLUMNS[2], chosen);
  }
}

// The focus passing the item list by Shift+Tab leaves the range typed, which OK stores, or the
// stored range shown.
TEST_F(CptRows, AFocusMoveOntoTheItemListKeepsTheTypedRange) {
  add_cpts(1);
  cpt::CALCULATEDISPLAYCPTDATASIDMORA(project(), 1, 1);
  const pt::KeyStroke back_tab{9, platform::Modifiers{false, true, false}};
  const std::vector<std::pair<std::string, std::vector<pt::FieldInput>>> moves{
      {"nothing typed, Shift+Tab", {pt::press_key(plots::min_value, back_tab)}},
      {"Shift+Tab", {pt::press_key(plots::min_value, back_tab)}},
  };
  for (const auto& [what, inputs] : moves) {
    SCOPED_TRACE(what);
    project().CPTPLOTLAYOUT.PANEL = 1;
    project().CPTPLOTCOLUMNS[1] = 1;
    project().CPTPLOTLAYOUT.XMIN[1] = 0.5;
    project().CPTPLOTLAYOUT.XMAX[1] = 30.0;
    dialogs::WDialogLoad(plots::cpt_plot_layout_dialog);
    cpt::OPENPLOTSELECTION(project(), 1);
    show(plots::cpt_plot_layout_dialog);
    const bool typed = what != "nothing typed, Shift+Tab";
    if (typed) {
      retype(plots::cpt_plot_layout_dialog, plots::min_value, "0.75");
      retype(plots::cpt_plot_layout_dialog, plots::max_value, "40");
    }
    for (const pt::FieldInput& input : inputs) pt::inject(plots::cpt_plot_layout_dialog, input);
    windows::EventTimerSet(200, 4143, 2);  // a frame timer's number, after the input
    dispatch_until(windows::kind::timer, 4143);
    EXPECT_DOUBLE_EQ(number(plots::cpt_plot_layout_dialog, plots::min_value), typed ? 0.75 : 0.5);
    EXPECT_DOUBLE_EQ(number(plots::cpt_plot_layout_dialog, plots::max_value), typed ? 40.0 : 30.0);
    click(plots::cpt_plot_layout_dialog, plots::cpt_plot_layout_ok_button);
    EXPECT_FALSE(shown(plots::cpt_plot_layout_dialog));
    EXPECT_DOUBLE_EQ(project().CPTPLOTLAYOUT.XMIN[1], typed ? 0.75 : 0.5);
    EXPECT_DOUBLE_EQ(project().CPTPLOTLAYOUT.XMAX[1], typed ? 40.0 : 30.0);
  }
}

// The file preview ended by its close box or Escape, its columns and first data line changed or
// not: it goes as its Cancel does, and nothing is imported.
TEST_F(CptRows, ThePreviewsCloseEndsItWithoutAnImport) {
  open_manager();
  const std::string file = fixture("site_si.txt");
  for (const bool changed : {false, true}) {
    for (const bool by_escape : {false, true}) {
      SCOPED_TRACE(testing::Message() << (changed ? "changed, " : "as filled, ") << (by_escape ? "Escape" : "close box"));
      click(manager::cpt_manager_dialog, manager::cpt_manager_add_button);
      pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
      click(import_names::cpt_file_type_dialog, import_names::cpt_file_type_next_button);
      ASSERT_TRUE(shown(import_names::cpt_file_preview_dialog));
      if (changed) {
        choose(import_names::cpt_file_preview_dialog, 1686, 4);
        pt::inject(import_names::cpt_file_preview_dialog,
                   pt::type_into(import_names::first_data_line, std::string(6, '\b') + "3"));
        settle();
      }
      by_escape ? escape(import_names::cpt_file_preview_dialog) : close_box(import_names::cpt_file_preview_dialog);
      EXPECT_FALSE(shown(import_names::cpt_file_preview_dialog));
      EXPECT_EQ(store().NUMCPT, 0);
      if (shown(import_names::cpt_file_preview_dialog)) hide(import_names::cpt_file_preview_dialog);
    }
  }
}

// The other CPT dialogs' closes: the data editor writes its edits back; the plots, the data
// table, the CPT Tool, the file type question and the file preview are hidden.
TEST_F(CptRows, TheOtherDialogsCloses) {
  add_cpts(2);
  for (const bool by_escape : {false, true}) {
    SCOPED_TRACE(by_escape ? "Escape" : "close box");
    const auto close = [by_escape](int dialog) { by_escape ? escape(dialog) : close_box(dialog); };
    store().DISPLAYEDCPT = 2;
    cpt::LOADCPTDATAEDITDIALOG(store(), 1, 2);
    ASSERT_TRUE(shown(manager::cpt_data_dialog));
    type(manager::cpt_data_dialog, manager::cpt_file_name, by_escape ? "By Escape" : "By the box");
    settle();
    close(manager::cpt_data_dialog);
    EXPECT_FALSE(shown(manager::cpt_data_dialog));
    EXPECT_EQ(store().CPTNAME[2].trimmed(), by_escape ? "By Escape" : "By the box");

    for (const int dialog : {plots::cpt_plots_dialog, res::cpt_table::cpt_table_dialog, manager::cpt_tool_dialog,
                             import_names::cpt_file_type_dialog, import_names::cpt_file_preview_dialog}) {
      SCOPED_TRACE(dialog);
      dialogs::WDialogLoad(dialog);
      show(dialog);
      close(dialog);
      EXPECT_FALSE(shown(dialog));
    }
  }
}

// The panel under the pointer, by the fraction of the picture's width.
TEST(CptPlotPanels, ThePanelPickFollowsTheFractionOfTheWidth) {
  struct Column {
    int x, width, column;
  };
  const Column columns[] = {{200, 1000, 1}, {201, 1000, 2}, {600, 1000, 3}, {800, 1000, 4},
                            {810, 1000, 5}, {0, 1000, 1},   {50, 0, 1}};
  for (const Column& c : columns) EXPECT_EQ(cpt::plot_panel_pick(c.x, c.width), c.column) << c.x << " of " << c.width;
}

}  // namespace cpt_rows_test
