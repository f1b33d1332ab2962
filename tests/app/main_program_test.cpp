// The program as a whole: TAVIRW started with or without a project on the command line, and
// driven through its own event loop: Analyze > Run Analysis clicked on the menu, the "Analyze"
// dialog's completion text, the locked input, OK hiding the dialog, and the close of the main
// window ending the program through the toolkit's exit hook.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_run_driver.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dispatch/program_calls.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "model/project_file.h"
#include "model/recent_files.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "recent_files.h"
#include "resources/application.h"
#include "run_project_fixture.h"
#include "run_test_support.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "settlement/summary_message.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace {

using namespace main_window_test;
namespace fs = std::filesystem;
using platform::box_answer::ok;

std::vector<int>& exits() {
  static std::vector<int> codes;
  return codes;
}

bool dialog_shown(int id) {
  const platform::Handle dialog = dialogs::dialog_window_by_id(id);
  return dialog != platform::Handle::none && platform::is_really_visible(dialog);
}

class MainProgram : public fundara_test::ScratchEnvironment {
 protected:
  void SetUp() override {
    fundara_test::ScratchEnvironment::SetUp();
    set("XDG_STATE_HOME", at("state"));
    exits().clear();
  }
  void TearDown() override {
    EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
    if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
    app::set_started_observer(nullptr);
    dispatch::clear_dispatch_tables();
    dispatch::reset_program_calls();
      model::reset_recent_files_state();
    fundara_test::ScratchEnvironment::TearDown();
  }

  // Runs the program with the arguments; `running` sees it started (before the first wait)
  // and may end it at once or leave the loop to its events.
  int run(std::vector<std::string> arguments, std::function<void()> running) {
    fresh_toolkit();
    app::reset_startup_dialog();
    model::reset_recent_files_state();
    dispatch::reset_program_calls();
    entry_calls().clear();
    record_entries();
    services::service_hooks().exit_process = [](int code) { exits().push_back(code); };
    app::set_started_observer(std::move(running));
    arguments.insert(arguments.begin(), "fundara");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return app::TAVIRW(static_cast<int>(arguments.size()), argv.data());
  }

  std::string write_project(const std::string& name) {
    run_support::RunProjectSpec spec;
    spec.sections = {run_support::SectionSpec{}};
    spec.N = 4;
    spec.selected = {4};
    auto project = run_support::make_run_project(spec);
    const std::string path = at(name);
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(run_support::write_project(*project, path));
    return path;
  }
};

TEST_F(MainProgram, TheCommandLineOpensItsFileOrLeadsToTheStartUpDialog) {
  const std::string plain = write_project("p.fdr");
  const std::string blanks = write_project("with blanks/a b.fdr");
  const std::string latin = write_project("caf\xe9.fdr");
  fs::create_directories(at("folder.fdr"));
  ASSERT_EQ(::mkfifo(at("pipe.fdr").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string opened;  // empty: the start-up dialog
    bool box;            // the reader's box first
  };
  const std::vector<Case> cases{
      {{"p.fdr"}, plain, false},  // relative: made absolute
      {{blanks}, blanks, false},
      {{latin}, latin, false},
      {{plain, "missing.fdr"}, plain, false},  // further arguments are not read
      {{}, "", false},
      {{"   "}, "", false},
      {{"missing.fdr"}, "", true},
      {{"folder.fdr"}, "", true},
      {{"pipe.fdr"}, "", true},
      {{std::string(300, 'n') + ".fdr"}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0].substr(0, 40));
    if (c.box) platform::testing::answer_message_box(ok);
    const std::size_t boxes = platform::testing::message_boxes_seen().size();
    bool checked = false;
    EXPECT_EQ(run(c.arguments,
                  [&] {
                    checked = true;
                    EXPECT_EQ(platform::testing::message_boxes_seen().size(), boxes + (c.box ? 1 : 0));
                    if (c.opened.empty()) {
                      EXPECT_TRUE(dialog_shown(app::kStartupDialog));
                      EXPECT_EQ(window_title(), "Fundara");
                      EXPECT_EQ(app::app_state().project_shown, 0);
                      EXPECT_FALSE(menu_item(40026).enabled);
                      EXPECT_TRUE(menu_item(40041).enabled);
                    } else {
                      EXPECT_FALSE(dialogs::dialog_window_by_id(app::kStartupDialog) != platform::Handle::none &&
                                   dialog_shown(app::kStartupDialog));
                      EXPECT_EQ(window_title(), "Fundara  -  [" + c.opened + "]");
                      EXPECT_EQ(app::app_state().current_project_file, c.opened);
                      EXPECT_EQ(std::string(app::PROJECTFILENAME()), c.opened);
                      EXPECT_TRUE(menu_item(40026).enabled);
                    }
                    app::end_program();
                  }),
              0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(exits(), std::vector<int>{0});
    exits().clear();
  }
}

// The program run on a project: Run Analysis clicked on the menu, the results written into the
// project's own file although a dialog moved the current folder (and read back equal), the
// dialog's blue completion text, the locked input, OK hiding the dialog; closing the window
// ends the program.
TEST_F(MainProgram, RunAnalysisFromTheMenuAndCloseTheWindow) {
  fs::create_directories(at("A"));
  fs::create_directories(at("B"));
  const std::string path = write_project("A/pile.fdr");
  int step = 0;
  int ticks = 0;
  std::string failure;
  const auto script = [&](const windows::ToolkitEvent&) {
    const platform::Handle frame = windows::window_slot(0).frame;
    if (++ticks > 600) {
      failure = "stuck at step " + std::to_string(step);
      app::end_program();
      return;
    }
    switch (step) {
      case 0:
        // Some dialog of the session left the current folder elsewhere.
        ASSERT_EQ(::chdir(at("B").c_str()), 0);
        platform::testing::click_menu_item(frame, 40026);
        step = 1;
        break;
      case 1:
        if (app::app_state().project.RESULTSFLAG != 1 || !dialog_shown(app::kAnalyzeDialog)) return;
        EXPECT_EQ(run_test::analyze_colour(), settlement::kSummaryBlue);
        EXPECT_FALSE(menu_item(40026).enabled);
        EXPECT_FALSE(main_toolbar_button(40108).enabled);
        EXPECT_TRUE(main_toolbar_button(40112).enabled);
        EXPECT_TRUE(pane_toolbar_button(40103).enabled);
        EXPECT_FALSE(input_panel_field(1362).enabled);
        platform::testing::inject(app::kAnalyzeDialog, platform::testing::click(app::kAnalyzeOk));
        step = 2;
        break;
      case 2:
        if (dialog_shown(app::kAnalyzeDialog)) return;
        platform::testing::request_close(frame);
        step = 3;
        break;
      default:
        break;
    }
  };
  EXPECT_EQ(run({"A/pile.fdr"},
                [&] {
                  EXPECT_EQ(window_title(), "Fundara  -  [" + path + "]");
                  dispatch::register_window_event(windows::kind::timer, script);
                  windows::EventTimerSet(50, 1, 1);
                  services::DebugLogWriteLine("started");
                }),
            0);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(step, 3);
  EXPECT_EQ(exits(), std::vector<int>{0});
  // The results went into the project's file, read back; nothing landed in B.
  auto back = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*back, path).opened());
  EXPECT_EQ(back->RESULTSFLAG, 1);
  int compared = 0;
  int differ = 0;
  run_test::visit_results(app::app_state().project, *back, 1, 4,
                          [&](const char*, run_test::Quantity, const std::string&, double a, double b) {
                            ++compared;
                            if (std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b)) ++differ;
                          });
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(fs::is_empty(at("B")));
  // The debug log is the named one in the state folder, not one in a project's folder.
  std::ifstream log(at("state/fundara/debug.log"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_EQ(text, "started\r\n");
  EXPECT_FALSE(fs::exists(at("A/debug")));
}

TEST(DebugLogName, TheStateFolderElseTheHomeFolder) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const std::string saved_state = state != nullptr ? state : "";
  const char* home = std::getenv("HOME");
  const std::string saved_home = home != nullptr ? home : "";
  char pattern[] = "/tmp/fundara-log-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
  EXPECT_EQ(app::debug_log_name(), root + "/.local/state/fundara/debug.log");
  EXPECT_TRUE(fs::is_directory(root + "/.local/state/fundara"));
  ::setenv("XDG_STATE_HOME", (root + "/st").c_str(), 1);
  EXPECT_EQ(app::debug_log_name(), root + "/st/fundara/debug.log");
  EXPECT_TRUE(fs::is_directory(root + "/st/fundara"));
  if (state != nullptr) ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1); else ::unsetenv("XDG_STATE_HOME");
  if (home != nullptr) ::setenv("HOME", saved_home.c_str(), 1); else ::unsetenv("HOME");
  fs::remove_all(root);
}

}  // namespace
