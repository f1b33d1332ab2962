// The CPT dialogs ended without an edit, as a user meets them: a project with two CPTs (one
// averaged over single points, one over five), in SI and in English units, as written, after
// Run Analysis with the results window the run opens, and after that window is closed. The
// CPT Manager, CPT Option Setting and the manager's Display of the CPT Plots, each ended by
// OK, the close box and Escape, on either CPT (the one the run did not analyse never
// interpreted): the project's bytes stay as they were, and no box asks anything. The plots
// show the analysed CPT's qt and Ic as the run computed them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "input_dialog_steps.h"
#include "capacity/cpt_interpretation.h"
#include "cpt_plot/plot_data.h"
#include "cpt_test_project.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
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
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "windows/events.h"

namespace cpt_unchanged_close_test {

namespace pt = platform::testing;
namespace manager = res::cpt_manager;
using main_window_test::click_menu;
using main_window_test::dispatch_until_event;

using key_codes::kEscapeKey;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
constexpr int kPoints = 40;

model::ProjectModel& project() { return app::app_state().project; }

std::vector<std::byte> project_bytes() { return model::project_file_bytes(project()).bytes; }

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

void press(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until_event(windows::kind::push_button, button);
}

enum class End { ok, close_box, escape };

// The dialog ended as the user ends it; `ok` is its OK button (0: none).
void end(int dialog, End how, int ok) {
  if (how == End::ok && ok != 0) {
    press(dialog, ok);
    return;
  }
  if (how == End::escape) {
    pt::inject(dialog, pt::press_key(0, kEscapeKey));
  } else {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
  }
  dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

// The manager's list moved to CPT k with the arrow keys.
void choose_in_list(int k) {
  const auto selected = [] {
    dialogs::WDialogSelect(manager::cpt_manager_dialog);
    int item = 0;
    dialogs::WDialogGetMenu(manager::cpt_manager_list, item);
    return item;
  };
  for (int at = selected(); at != k; at += k > at ? 1 : -1) {
    pt::inject(manager::cpt_manager_dialog, pt::press_key(manager::cpt_manager_list, k > at ? kDownArrow : kUpArrow));
    main_window_test::settle();
  }
  ASSERT_EQ(selected(), k);
}

// The two CPTs' project, CPT 1 averaged over single points, CPT 2 over five.
std::string write_cpt_project(const std::string& path, int units, int selected) {
  auto p = cpt_test_project::two_cpt_project(units, selected, kPoints);
  model::CptStore& store = p->CPTSTORE;
  store.CPTAVERAGING[1] = 1;
  store.CPTAVERAGING[2] = 3;
  store.TOPDISTANCE = 1.5;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

class CptUnchangedClose : public main_window_test::MainWindowTest {
 protected:
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    MainWindowTest::TearDown();
  }
};

TEST_F(CptUnchangedClose, EndsWithoutAnEditChangeNothingAndAskNothing) {
  enum class Results { none, window_closed, window_open };
  enum class Road { manager, options, display };
  const char* const road_names[] = {"manager", "options", "display"};
  const char* const end_names[] = {"OK", "close box", "Escape"};
  const char* const result_names[] = {"no results", "results, window closed", "results, window open"};
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    for (const int selected : {1, 2}) {
      for (const Results results : {Results::none, Results::window_closed, Results::window_open}) {
        SCOPED_TRACE(testing::Message() << (units == model::kUnitsSI ? "SI" : "English") << ", CPT " << selected
                                        << " analysed, " << result_names[static_cast<int>(results)]);
        const std::string file = write_cpt_project(at("cpt.fdr"), units, selected);
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
        if (results != Results::none) {
          // Run Analysis and OK of its dialog, which opens the results window.
          click_menu(res::application::run_analysis);
          ASSERT_EQ(project().RESULTSFLAG, 1);
          press(app::kAnalyzeDialog, app::kAnalyzeOk);
          ASSERT_TRUE(results::output_window_open());
          if (results == Results::window_closed) results::CLOSEOUTPUTWINDOW();
          // The run wrote the qt and Ic of its CPT alone; the other was never interpreted.
          const model::CptStore& store = project().CPTSTORE;
          ASSERT_NE(store.CPTDERIVED1[selected][1], 0.0);
          ASSERT_EQ(store.CPTDERIVED1[3 - selected][1], 0.0);
        }
        for (const Road road : {Road::manager, Road::options, Road::display}) {
          for (const int k : {1, 2}) {
            if (road == Road::manager && k == 2) continue;  // the list's choice plays no part
            for (const End how : {End::ok, End::close_box, End::escape}) {
              SCOPED_TRACE(testing::Message() << road_names[static_cast<int>(road)] << " of CPT " << k << ", "
                                              << end_names[static_cast<int>(how)]);
              const std::vector<std::byte> before = project_bytes();
              const std::int32_t results_flag = project().RESULTSFLAG;
              // A question would be refused, as a user who only looked refuses it.
              input_dialog_steps::refuse_questions();
              // The user's steps; a dialog a question kept on screen ends them.
              const auto steps = [&] {
                click_menu(res::application::cpt_manager);
                ASSERT_TRUE(shown(manager::cpt_manager_dialog));
                if (road != Road::manager) {
                  ASSERT_NO_FATAL_FAILURE(choose_in_list(k));
                }
                if (road == Road::options) {
                  press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
                  ASSERT_TRUE(shown(manager::cpt_options_dialog));
                  end(manager::cpt_options_dialog, how, manager::cpt_options_ok_button);
                  ASSERT_FALSE(shown(manager::cpt_options_dialog));
                } else if (road == Road::display) {
                  press(manager::cpt_manager_dialog, manager::cpt_manager_display_button);
                  ASSERT_TRUE(shown(res::cpt_plots::cpt_plots_dialog));
                  // The plots show CPT k, and the analysed one as the run had it, bit for bit.
                  const capacity::CptWork& plotted = cpt::CPTWORKINGDATA();
                  EXPECT_EQ(plotted.settings.n, kPoints);
                  EXPECT_EQ(plotted.raw_qc[1], project().CPTSTORE.CPTQC[k][1]);
                  if (results != Results::none && k == selected) {
                    int differing = 0;
                    for (int i = 1; i <= kPoints; ++i)
                      differing += plotted.qt[i] != project().CPTSTORE.CPTDERIVED1[k][i] ||
                                   plotted.ic[i] != project().CPTSTORE.CPTDERIVED2[k][i];
                    EXPECT_EQ(differing, 0) << "points whose plotted qt or Ic is not the run's";
                  }
                  end(res::cpt_plots::cpt_plots_dialog, how == End::escape ? End::escape : End::close_box, 0);
                  ASSERT_FALSE(shown(res::cpt_plots::cpt_plots_dialog));
                }
                end(manager::cpt_manager_dialog, how, manager::cpt_manager_ok_button);
                EXPECT_FALSE(shown(manager::cpt_manager_dialog));
              };
              steps();

              EXPECT_TRUE(pt::message_boxes_seen().empty())
                  << pt::message_boxes_seen().size() << " boxes, the first: " << pt::message_boxes_seen().front().text;
              EXPECT_EQ(project().RESULTSFLAG, results_flag);
              EXPECT_EQ(results::output_window_open(), results == Results::window_open);
              EXPECT_TRUE(project_bytes() == before) << "the project changed";
              // A dialog a question kept on screen is put away for the next case.
              for (const int dialog : {static_cast<int>(manager::cpt_options_dialog),
                                       static_cast<int>(res::cpt_plots::cpt_plots_dialog),
                                       static_cast<int>(manager::cpt_manager_dialog)}) {
                if (!shown(dialog)) continue;
                dialogs::WDialogSelect(dialog);
                dialogs::WDialogHide();
              }
              pt::reset_dialog_responders();
            }
          }
        }
      }
    }
  }
}

}  // namespace cpt_unchanged_close_test
