// The CPT dialogs as a user works them around the lock of a project with results: CPT Option
// Setting ended without an edit stores nothing, not even the water table it shows, so that a
// CPT keeps a groundwater depth of its own; a water table stored in Soil Layers reaches a CPT
// imported afterwards; an edit refused at the unlock (Cancel to the question, or the open
// results window) leaves the options and the data editor showing the stored CPT, so that the
// same end then closes them; a look at a CPT's points leaves the analysis choice; and the
// distance of the CPT testing top is locked input like the rest.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "cpt_test_project.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "grid/api.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/project_file_write.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_layers.h"
#include "results/output_window.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace cpt_refused_unlock_test {

namespace pt = platform::testing;
namespace manager = res::cpt_manager;
using key_codes::kDownArrow;
using key_codes::kEscapeKey;
using key_codes::kKeyA;
using key_codes::kTabKey;
using key_codes::kUpArrow;
using main_window_test::click_menu;
using main_window_test::dispatch_until_event;
using main_window_test::settle;

constexpr int kPoints = 12;
constexpr double kWaterTable = 2.0;
// The groundwater depths the two CPTs of the written project hold, neither the water table.
constexpr double kOwnDepth[] = {0.0, 3.25, 1.75};

constexpr std::string_view kUnlockQuestion = "The analysis file will be unlocked";
constexpr std::string_view kAlreadyOpen = "Fundara Output Window is already open";

model::ProjectModel& project() { return app::app_state().project; }

std::vector<std::byte> bytes() { return model::project_file_bytes(project()).bytes; }

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

void hide_if_shown(int dialog) {
  if (!shown(dialog)) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

void press(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until_event(windows::kind::push_button, button);
}

void retype(int dialog, int field, const std::string& text) {
  pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
  settle();
  pt::inject(dialog, pt::type_into(field, text));
  settle();
}

void type_in_cell(int dialog, int grid, int column, int row, const std::string& text) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text + "\r"), column, row));
  settle();
}

double field_double(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

std::string field_text(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  services::FixedText<64> text = services::FixedText<64>::blank();
  dialogs::WDialogGetString(field, text.ref());
  return std::string(text.trimmed());
}

int menu_choice(int dialog, int menu) {
  dialogs::WDialogSelect(dialog);
  int item = 0;
  dialogs::WDialogGetMenu(menu, item);
  return item;
}

enum class End { ok, apply_then_ok, close_box, escape };
const char* name(End how) {
  switch (how) {
    case End::ok: return "OK";
    case End::apply_then_ok: return "Apply, then OK";
    case End::close_box: return "the close box";
    case End::escape: return "Escape";
  }
  return "";
}

// The dialog ended as the user ends it; `ok` and `apply` are its buttons.
void end(int dialog, End how, int ok, int apply = 0) {
  switch (how) {
    case End::apply_then_ok: press(dialog, apply); [[fallthrough]];
    case End::ok: press(dialog, ok); return;
    case End::close_box: pt::request_close(dialogs::dialog_window_by_id(dialog)); break;
    case End::escape: pt::inject(dialog, pt::press_key(0, kEscapeKey)); break;
  }
  dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

// The boxes the steps showed, each answered as a user who only looked answers it: Cancel to
// the question, OK to the results window's box.
struct Seen {
  int boxes = 0;
  std::string first;
};
Seen asked(const std::function<void()>& steps, int answer = platform::box_answer::cancel) {
  Seen seen;
  pt::reset_dialog_responders();
  for (int k = 0; k < 3; ++k) {
    pt::respond_to_message_box([&seen, answer](const pt::MessageBoxSeen& box) {
      if (seen.boxes++ == 0) seen.first = box.text;
      for (const int b : box.buttons)
        if (b == answer) return b;
      return platform::box_answer::ok;
    });
  }
  steps();
  pt::reset_dialog_responders();
  return seen;
}

bool starts_with(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// The manager's list moved to CPT k with the arrow keys.
void choose_in_list(int k) {
  for (int at = menu_choice(manager::cpt_manager_dialog, manager::cpt_manager_list); at != k; at += k > at ? 1 : -1) {
    pt::inject(manager::cpt_manager_dialog, pt::press_key(manager::cpt_manager_list, k > at ? kDownArrow : kUpArrow));
    settle();
  }
  ASSERT_EQ(menu_choice(manager::cpt_manager_dialog, manager::cpt_manager_list), k);
}

// CPT Manager, CPT k in its list, and the manager's button that opens `dialog`.
void open_from_manager(int k, int button, int dialog) {
  click_menu(res::application::cpt_manager);
  ASSERT_TRUE(shown(manager::cpt_manager_dialog));
  ASSERT_NO_FATAL_FAILURE(choose_in_list(k));
  press(manager::cpt_manager_dialog, button);
  ASSERT_TRUE(shown(dialog));
}

// The manager's Add, the text file type and its file, the pore pressure's column and the cone
// resistance's unit as the user picks them with the arrow keys, the first line of data, Import.
void import_site_file() {
  namespace import = res::cpt_import;
  press(manager::cpt_manager_dialog, manager::cpt_manager_add_button);
  pt::inject(import::cpt_file_type_dialog, pt::click(import::text_file_radio));
  settle();
  const std::string file = std::string(FUNDARA_FIXTURES_DIR) + "/cpt/site_si.txt";
  pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
  press(import::cpt_file_type_dialog, import::cpt_file_type_next_button);
  for (const auto& [menu, position] : {std::pair{import::u2_menu, 4}, std::pair{import::qc_unit_menu, 1}}) {
    for (int at = menu_choice(import::cpt_file_preview_dialog, menu); at != position; at += position > at ? 1 : -1) {
      pt::inject(import::cpt_file_preview_dialog, pt::press_key(menu, position > at ? kDownArrow : kUpArrow));
      dispatch_until_event(windows::kind::field_changed, menu);
    }
  }
  pt::inject(import::cpt_file_preview_dialog, pt::type_into(import::first_data_line, std::string(6, '\b') + "3"));
  settle();
  press(import::cpt_file_preview_dialog, import::cpt_file_preview_import_button);
}

// Run Analysis and OK of its dialog: the results window opens.
void run() {
  click_menu(res::application::run_analysis);
  ASSERT_EQ(project().RESULTSFLAG, 1);
  press(app::kAnalyzeDialog, app::kAnalyzeOk);
  ASSERT_TRUE(results::output_window_open());
}

class CptRefusedUnlock : public main_window_test::MainWindowTest {
 protected:
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    MainWindowTest::TearDown();
  }
  // The example project, copied and opened; it holds no CPT.
  bool open_example() {
    const std::string example = at("example.fdr");
    std::filesystem::copy_file(std::string(FUNDARA_FIXTURES_DIR) + "/../../examples/" +
                                   std::string(fundara_example::kFileName), example);
    return app::OPENDEFAULTWINDOWINPUT(0, example);
  }
  // The two CPTs' project (the water table 2 m down), their groundwater depths their own.
  std::string write_cpt_project(int selected) {
    auto p = cpt_test_project::two_cpt_project(model::kUnitsSI, selected, kPoints);
    for (const int c : {1, 2}) p->CPTSTORE.CPTWATERDEPTH[c] = kOwnDepth[c];
    const std::string path = at("cpt.fdr");
    EXPECT_TRUE(run_support::write_project(*p, path)) << path;
    return path;
  }
};

// The road a user finds from the menus: the example, Soil Layers' water table 2.5 m stored, a
// CPT imported, which carries it; CPT Option Setting ended without an edit, before a run, with
// the results window open and after it was closed: nothing asked, nothing changed.
TEST_F(CptRefusedUnlock, AnImportedCptCarriesTheStoredWaterTableAndItsOptionsEndUntouched) {
  namespace layers = res::input_layers;
  ASSERT_TRUE(open_example());
  ASSERT_EQ(project().CPTSTORE.NUMCPT, 0);
  ASSERT_NE(project().SOILLAYERTABLE.WATERTABLEDEPTH, 2.5);
  click_menu(res::application::soil_layers);
  retype(layers::soil_layers_dialog, layers::water_table_depth, "2.5");
  press(layers::soil_layers_dialog, layers::soil_layers_ok_button);
  ASSERT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, 2.5);

  click_menu(res::application::cpt_manager);
  import_site_file();
  ASSERT_EQ(project().CPTSTORE.NUMCPT, 1);
  EXPECT_EQ(project().CPTSTORE.CPTWATERDEPTH[1], 2.5);
  hide_if_shown(res::cpt_plots::cpt_plots_dialog);
  press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);

  for (const int state : {0, 1, 2}) {
    if (state == 1) {
      ASSERT_NO_FATAL_FAILURE(run());
    }
    if (state == 2) results::CLOSEOUTPUTWINDOW();
    const std::int32_t results_flag = project().RESULTSFLAG;
    for (const End how : {End::ok, End::apply_then_ok, End::close_box, End::escape}) {
      SCOPED_TRACE(testing::Message() << (state == 0 ? "no results" : state == 1 ? "the results window open" : "results")
                                      << ", ended by " << name(how));
      const std::vector<std::byte> before = bytes();
      const Seen seen = asked([&] {
        ASSERT_NO_FATAL_FAILURE(open_from_manager(1, manager::cpt_manager_option_button, manager::cpt_options_dialog));
        end(manager::cpt_options_dialog, how, manager::cpt_options_ok_button, manager::cpt_options_apply_button);
        EXPECT_FALSE(shown(manager::cpt_options_dialog));
        press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
      });
      EXPECT_EQ(seen.boxes, 0) << seen.first;
      EXPECT_TRUE(bytes() == before) << "the project changed";
      EXPECT_EQ(project().RESULTSFLAG, results_flag);
      for (const int dialog : {manager::cpt_options_dialog, manager::cpt_manager_dialog}) hide_if_shown(dialog);
    }
  }
}

// The distance of the CPT testing top typed in the manager, then Tab, Add and an import, before
// a run and after it (the import's unlock agreed): the manager shows the typed distance after
// the import and its OK stores it, whatever the project's file holds. A project's first CPT
// imported into a manager whose field an earlier project's showing left filled shows the
// project's own distance, and OK keeps it.
TEST_F(CptRefusedUnlock, ATypedTestingTopDistanceStaysThroughAnImport) {
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "after a run" : "no results");
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(1)));
    if (results) {
      ASSERT_NO_FATAL_FAILURE(run());
      results::CLOSEOUTPUTWINDOW();
    }
    ASSERT_EQ(project().CPTSTORE.TOPDISTANCE, 0.0);
    click_menu(res::application::cpt_manager);
    retype(manager::cpt_manager_dialog, manager::top_distance, "1.25");
    pt::inject(manager::cpt_manager_dialog, pt::press_key(manager::top_distance, kTabKey));
    settle();
    const Seen imported = asked([] { import_site_file(); }, platform::box_answer::ok);
    EXPECT_EQ(imported.boxes, results ? 1 : 0) << imported.first;
    ASSERT_EQ(project().CPTSTORE.NUMCPT, 3);
    EXPECT_EQ(field_text(manager::cpt_manager_dialog, manager::top_distance), "1.25");
    hide_if_shown(res::cpt_plots::cpt_plots_dialog);
    const Seen stored = asked([] { press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button); },
                              platform::box_answer::ok);
    EXPECT_EQ(stored.boxes, 0) << stored.first;
    EXPECT_FALSE(shown(manager::cpt_manager_dialog));
    EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, 1.25);
    EXPECT_EQ(project().RESULTSFLAG, 0);
  }

  // The manager showed 1.25 for the project before; the example holds no CPT and 0.
  ASSERT_TRUE(open_example());
  ASSERT_EQ(project().CPTSTORE.NUMCPT, 0);
  ASSERT_EQ(project().CPTSTORE.TOPDISTANCE, 0.0);
  click_menu(res::application::cpt_manager);
  import_site_file();
  ASSERT_EQ(project().CPTSTORE.NUMCPT, 1);
  EXPECT_EQ(field_text(manager::cpt_manager_dialog, manager::top_distance), "0.00");
  hide_if_shown(res::cpt_plots::cpt_plots_dialog);
  press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
  EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, 0.0);
}

// A CPT whose groundwater depth is not the water table, as its file holds it and as a Delete
// moves it to another number: CPT Option Setting ended without an edit, by each end, before a
// run, with the results window open and after it was closed, leaves the CPT's depth, its qt
// and Ic and every byte as they were, and asks nothing.
TEST_F(CptRefusedUnlock, OptionsEndedUntouchedKeepACptsOwnGroundwaterDepth) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "CPT 2 moved to 1 by a Delete" : "as read from the file");
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(1)));
    ASSERT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, kWaterTable);
    std::vector<double> depths{kOwnDepth[1], kOwnDepth[2]};
    if (deleted) {
      click_menu(res::application::cpt_manager);
      ASSERT_NO_FATAL_FAILURE(choose_in_list(1));
      press(manager::cpt_manager_dialog, manager::cpt_manager_delete_button);
      press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
      ASSERT_EQ(project().CPTSTORE.NUMCPT, 1);
      depths = {kOwnDepth[2]};
    }
    for (const int state : {0, 1, 2}) {
      if (state == 1) {
        ASSERT_NO_FATAL_FAILURE(run());
      }
      if (state == 2) results::CLOSEOUTPUTWINDOW();
      for (int k = 1; k <= static_cast<int>(depths.size()); ++k) {
        for (const End how : {End::ok, End::apply_then_ok, End::close_box, End::escape}) {
          SCOPED_TRACE(testing::Message()
                       << (state == 0 ? "no results" : state == 1 ? "the results window open" : "results") << ", CPT "
                       << k << ", ended by " << name(how));
          const std::vector<std::byte> before = bytes();
          const std::int32_t results_flag = project().RESULTSFLAG;
          const Seen seen = asked([&] {
            ASSERT_NO_FATAL_FAILURE(open_from_manager(k, manager::cpt_manager_option_button, manager::cpt_options_dialog));
            // The field shows the water table, which an end would otherwise store.
            EXPECT_EQ(field_double(manager::cpt_options_dialog, manager::groundwater_depth), kWaterTable);
            end(manager::cpt_options_dialog, how, manager::cpt_options_ok_button, manager::cpt_options_apply_button);
            EXPECT_FALSE(shown(manager::cpt_options_dialog));
            press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
          });
          EXPECT_EQ(seen.boxes, 0) << seen.first;
          EXPECT_EQ(project().CPTSTORE.CPTWATERDEPTH[k], depths[static_cast<std::size_t>(k - 1)]);
          EXPECT_TRUE(bytes() == before) << "the project changed";
          EXPECT_EQ(project().RESULTSFLAG, results_flag);
          for (const int dialog : {manager::cpt_options_dialog, manager::cpt_manager_dialog}) hide_if_shown(dialog);
        }
      }
    }
    results::CLOSEOUTPUTWINDOW();
  }
}

// After a run, with the results window open and after it was closed: an edit in CPT Option
// Setting (Nkt, on a CPT whose groundwater depth is its own) or in Edit CPT Data (a qc; a CPT
// other than the analysed one) ended by each of the dialog's ends is refused, by the box of the
// open window or by Cancel to the question; the dialog stays up showing the stored CPT, and the
// same end then closes it, and the manager after it, without a word, the project as it was.
TEST_F(CptRefusedUnlock, ARefusedEditLeavesTheDialogShowingTheStoredCpt) {
  constexpr int k = 1;  // CPT 2 is the analysed one
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(2)));
  ASSERT_NO_FATAL_FAILURE(run());
  struct Dialog {
    const char* what;
    int button, dialog, ok;
    std::function<void()> edit;
    std::function<bool()> shows_stored;
  };
  const model::CptStore& store = project().CPTSTORE;
  const std::vector<Dialog> rows{
      {"CPT Option Setting", manager::cpt_manager_option_button, manager::cpt_options_dialog,
       manager::cpt_options_ok_button, [] { retype(manager::cpt_options_dialog, manager::cone_factor_nkt, "20"); },
       [&store] { return field_double(manager::cpt_options_dialog, manager::cone_factor_nkt) == store.CPTNKT[k]; }},
      {"Edit CPT Data", manager::cpt_manager_edit_button, manager::cpt_data_dialog, 0,
       [] { type_in_cell(manager::cpt_data_dialog, manager::cpt_data_grid, 3, 2, "9.875"); },
       [&store] {
         dialogs::WDialogSelect(manager::cpt_data_dialog);
         double qc = 0.0;
         grid::WGridGetCellDouble(manager::cpt_data_grid, 3, 2, qc);
         return qc == store.CPTQC[k][2];
       }},
  };
  for (const bool window_open : {true, false}) {
    if (!window_open) results::CLOSEOUTPUTWINDOW();
    for (const Dialog& d : rows) {
      for (const End how : {End::ok, End::close_box, End::escape}) {
        if (how == End::ok && d.ok == 0) continue;
        SCOPED_TRACE(testing::Message() << d.what << ", ended by " << name(how)
                                        << (window_open ? ", the results window open" : ", the question cancelled"));
        const std::vector<std::byte> before = bytes();
        const double own_depth = store.CPTWATERDEPTH[k];
        ASSERT_NE(own_depth, kWaterTable);
        ASSERT_NO_FATAL_FAILURE(open_from_manager(k, d.button, d.dialog));
        const Seen refused = asked([&] {
          d.edit();
          end(d.dialog, how, d.ok);
        });
        EXPECT_EQ(refused.boxes, 1);
        EXPECT_TRUE(starts_with(refused.first, window_open ? kAlreadyOpen : kUnlockQuestion)) << refused.first;
        EXPECT_TRUE(shown(d.dialog));
        EXPECT_TRUE(d.shows_stored());
        EXPECT_TRUE(bytes() == before) << "the refused edit changed the project";

        const Seen again = asked([&] {
          end(d.dialog, how, d.ok);
          // Still up, it would keep the manager from taking the press.
          ASSERT_FALSE(shown(d.dialog));
          press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
          EXPECT_FALSE(shown(manager::cpt_manager_dialog));
        });
        EXPECT_EQ(again.boxes, 0) << again.first;
        EXPECT_TRUE(bytes() == before) << "the project changed";
        EXPECT_EQ(store.CPTWATERDEPTH[k], own_depth);
        EXPECT_EQ(project().RESULTSFLAG, 1);
        EXPECT_EQ(results::output_window_open(), window_open);
        for (const int dialog : {d.dialog, static_cast<int>(manager::cpt_manager_dialog)}) hide_if_shown(dialog);
      }
    }
  }
}

// Two CPTs, CPT 1 chosen for the analysis; the manager's list opens on CPT 2. Edit of either
// CPT closed without an edit, then the manager's OK: the choice and the bytes as they were,
// nothing asked, before a run and with the results window open. A changed point makes the
// edited CPT the choice the manager shows; a new name alone shows in the list and the menu,
// the choice kept.
TEST_F(CptRefusedUnlock, LookingAtACptsPointsKeepsTheAnalysisChoice) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(1)));
  for (const bool results : {false, true}) {
    if (results) {
      ASSERT_NO_FATAL_FAILURE(run());
    }
    for (const int k : {1, 2}) {
      for (const End how : {End::close_box, End::escape}) {
        SCOPED_TRACE(testing::Message() << (results ? "results window open" : "no results") << ", CPT " << k
                                        << " edited, closed by " << name(how));
        const std::vector<std::byte> before = bytes();
        const Seen seen = asked([&] {
          ASSERT_NO_FATAL_FAILURE(open_from_manager(k, manager::cpt_manager_edit_button, manager::cpt_data_dialog));
          end(manager::cpt_data_dialog, how, 0);
          EXPECT_EQ(menu_choice(manager::cpt_manager_dialog, manager::cpt_manager_menu), 2);
          press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
        });
        EXPECT_EQ(seen.boxes, 0) << seen.first;
        EXPECT_EQ(project().CPTSTORE.SELECTEDCPT, 1);
        EXPECT_TRUE(bytes() == before) << "the project changed";
        for (const int dialog : {manager::cpt_data_dialog, manager::cpt_manager_dialog}) hide_if_shown(dialog);
      }
    }
  }
  results::CLOSEOUTPUTWINDOW();

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(1)));
  // A new name alone: shown at once, the choice kept.
  ASSERT_NO_FATAL_FAILURE(open_from_manager(2, manager::cpt_manager_edit_button, manager::cpt_data_dialog));
  retype(manager::cpt_data_dialog, manager::cpt_file_name, "Renamed");
  end(manager::cpt_data_dialog, End::close_box, 0);
  EXPECT_EQ(menu_choice(manager::cpt_manager_dialog, manager::cpt_manager_menu), 2);
  const auto items = [](int field) {
    const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(manager::cpt_manager_dialog), field);
    std::vector<std::string> texts;
    for (int i = 0; i < platform::item_count(h); ++i) texts.push_back(platform::item_text(h, i));
    return texts;
  };
  EXPECT_EQ(items(manager::cpt_manager_list), (std::vector<std::string>{"CPT-1", "Renamed"}));
  EXPECT_EQ(items(manager::cpt_manager_menu), (std::vector<std::string>{"None", "CPT-1", "Renamed"}));
  press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
  EXPECT_EQ(project().CPTSTORE.SELECTEDCPT, 1);
  EXPECT_TRUE(starts_with(std::string(project().CPTSTORE.CPTNAME[2].view()), "Renamed"));

  // A changed point: the edited CPT becomes the choice shown, and the manager's OK stores it.
  ASSERT_NO_FATAL_FAILURE(open_from_manager(2, manager::cpt_manager_edit_button, manager::cpt_data_dialog));
  type_in_cell(manager::cpt_data_dialog, manager::cpt_data_grid, 3, 2, "9.875");
  end(manager::cpt_data_dialog, End::close_box, 0);
  EXPECT_NEAR(project().CPTSTORE.CPTQC[2][2], 9.875, 1e-9);
  EXPECT_EQ(menu_choice(manager::cpt_manager_dialog, manager::cpt_manager_menu), 3);
  press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button);
  EXPECT_EQ(project().CPTSTORE.SELECTEDCPT, 2);
}

// After a run, the distance of the CPT testing top changed in the manager and stored by OK,
// Apply or the close box: the question (with the results window open, its box); refused, the
// distance stays in the record and in the field, the results kept, and the untouched manager
// then closes without a word. OK to the question stores it and deletes the results.
TEST_F(CptRefusedUnlock, TheTestingTopDistanceIsLockedInput) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_cpt_project(1)));
  ASSERT_NO_FATAL_FAILURE(run());
  const double distance = project().CPTSTORE.TOPDISTANCE;
  ASSERT_NE(distance, 3.5);
  for (const bool window_open : {true, false}) {
    if (!window_open) results::CLOSEOUTPUTWINDOW();
    for (const End how : {End::ok, End::apply_then_ok, End::close_box}) {
      SCOPED_TRACE(testing::Message() << "ended by " << name(how)
                                      << (window_open ? ", the results window open" : ", the question cancelled"));
      click_menu(res::application::cpt_manager);
      ASSERT_TRUE(shown(manager::cpt_manager_dialog));
      retype(manager::cpt_manager_dialog, manager::top_distance, "3.5");
      const Seen refused = asked([&] {
        if (how == End::apply_then_ok) {
          press(manager::cpt_manager_dialog, manager::cpt_manager_apply_button);
        } else {
          end(manager::cpt_manager_dialog, how, manager::cpt_manager_ok_button);
        }
      });
      EXPECT_EQ(refused.boxes, 1);
      EXPECT_TRUE(starts_with(refused.first, window_open ? kAlreadyOpen : kUnlockQuestion)) << refused.first;
      EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, distance);
      EXPECT_TRUE(shown(manager::cpt_manager_dialog));
      EXPECT_EQ(field_double(manager::cpt_manager_dialog, manager::top_distance), distance);
      EXPECT_EQ(project().RESULTSFLAG, 1);

      const Seen again = asked([&] { end(manager::cpt_manager_dialog, End::ok, manager::cpt_manager_ok_button); });
      EXPECT_EQ(again.boxes, 0) << again.first;
      EXPECT_FALSE(shown(manager::cpt_manager_dialog));
      EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, distance);
      EXPECT_EQ(project().RESULTSFLAG, 1);
      hide_if_shown(manager::cpt_manager_dialog);
    }
  }
  click_menu(res::application::cpt_manager);
  retype(manager::cpt_manager_dialog, manager::top_distance, "3.5");
  const Seen taken = asked([] { press(manager::cpt_manager_dialog, manager::cpt_manager_ok_button); },
                           platform::box_answer::ok);
  EXPECT_TRUE(starts_with(taken.first, kUnlockQuestion)) << taken.first;
  EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, 3.5);
  EXPECT_EQ(project().RESULTSFLAG, 0);
}

}  // namespace cpt_refused_unlock_test
