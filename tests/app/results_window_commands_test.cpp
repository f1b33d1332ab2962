// The main program's commands around the results window, on a project run for real: Analysis
// Results with its boxes (no results, a run stopped midway, the window already open), the results
// window's About and its File > Exit, File > New and a failed File > Open, Run Analysis with the
// Analyze dialog ended by OK, its close box or Escape, and File > Print of the ground profile with
// the title block. The results window itself, without the main program, is tested in
// tests/results_window and tests/reports_window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "dialogs/show.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "key_codes.h"
#include "event_driving.h"
#include "fake_opener.h"
#include "file_commands.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "model/maker_notice.h"
#include "open_window.h"
#include "pdf_reading.h"
#include "picture_commands.h"
#include "platform/desktop.h"
#include "platform/dialog_numeric.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_desktop.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "reports_text/results_text.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "printer_choices.h"
#include "results_window_project.h"
#include "run_test_support.h"
#include "scratch_files.h"
#include "screen_pieces.h"
#include "settlement_run/analysis_run.h"
#include "test_printers.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/window_table.h"

namespace {

namespace pt = platform::testing;
using main_window_test::click_menu;

constexpr int kPageSetup = 32010;

class ResultsWindowCommands : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    results::results_window_state_reset();
  }
  void TearDown() override {
    results::CLOSEOUTPUTWINDOW();
    results::results_window_state_reset();
    MainWindowTest::TearDown();
  }

  static model::ProjectModel& project() { return app::app_state().project; }

  // The results window's project written, opened from File > Open's routine and run.
  void run_project() {
    path_ = at("pile.fdr");
    ASSERT_TRUE(run_support::write_project(*run_support::make_results_window_project(model::kUnitsSI, {}), path_));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  }

  // Analysis Results from the main window's menu.
  static void open_window() { click_menu(40050); }
  static int window() { return results::results_window_state().OUTPUTWINDOWSTATE.window; }
  static platform::Handle frame() { return windows::window_slot(window()).frame; }
  static void click_output_menu(int command) {
    pt::click_menu_item(frame(), command);
    main_window_test::dispatch_until_command(command);
  }
  static void click_output_toolbar(int command) {
    pt::toolbar_click(frame(), 0, command);
    main_window_test::dispatch_until_command(command);
  }

  // The main loop's dispatch, one event at a time, until `done` (`seconds` at most).
  static void dispatch_until(const std::function<bool()>& done, int seconds) {
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
         !done() && std::chrono::steady_clock::now() < until;) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventPeek(kind, event);
      if (kind == windows::kind::none) {
        ::usleep(5000);
      } else {
        (void)dispatch::dispatch_event(kind, event);
      }
    }
  }

  static std::size_t boxes_before() { return pt::message_boxes_seen().size(); }
  static std::vector<pt::MessageBoxSeen> boxes_since(std::size_t before) {
    const auto& all = pt::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  // Analysis Results from the menu when it is to show one box, answered; that box.
  static pt::MessageBoxSeen open_window_for_box() {
    const std::size_t before = boxes_before();
    pt::answer_message_box(1);
    open_window();
    const auto boxes = boxes_since(before);
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? pt::MessageBoxSeen{} : boxes.front();
  }

  // Analysis Results without results: the box alone, no window.
  static void expect_refused() {
    const pt::MessageBoxSeen box = open_window_for_box();
    EXPECT_EQ(box.text, "No analysis results are available for this project.");
    EXPECT_EQ(box.title, "Information");
    EXPECT_EQ(box.icon, 4);
    EXPECT_FALSE(results::output_window_open());
    EXPECT_EQ(window(), 0);
  }

  std::string path_;
};

// Without analysis results the window does not open: the box, nothing else.
TEST_F(ResultsWindowCommands, NoResultsOpensNothing) {
  const std::string path = write_project("plain.fdr", 1, false);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
  ASSERT_EQ(project().RESULTSFLAG, 0);
  expect_refused();
}

// A second run stopped in its second section has rewritten part of the tables: the results
// it replaced are no longer whole, and Analysis Results refuses them with the box.
TEST_F(ResultsWindowCommands, ARunStoppedMidwayLeavesNoResultsToShow) {
  run_project();
  run_test::RecordingObserver observer;
  observer.on_value = [&observer](int) {
    if (!observer.phases.empty() && observer.phases.back().second == 2) throw std::runtime_error("stopped");
  };
  settlement_run::RunSettings settings;
  settings.observer = &observer;
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, settings);
  ASSERT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  ASSERT_EQ(observer.phases.back().second, 2);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  expect_refused();
}

// A file that fails to open leaves the project, and so the window showing its results, as they
// were.
TEST_F(ResultsWindowCommands, AFailedOpenLeavesTheWindowOpen) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const std::size_t before = boxes_before();
  pt::respond_to_message_box([](const pt::MessageBoxSeen& box) { return box.buttons.front(); });
  EXPECT_FALSE(app::OPENDEFAULTWINDOWINPUT(0, at("missing.fdr")));
  EXPECT_EQ(boxes_since(before).size(), 1u);
  EXPECT_TRUE(results::output_window_open());
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// A new project closes the open window; its redraw, picture and printer forms then do nothing.
TEST_F(ResultsWindowCommands, NewProjectClosesTheWindowAndTheFormsThenDoNothing) {
  pt::set_printers({test_printers::a4_recorder()});
  pt::printer_log().clear();
  test_printers::forget_printer_choices();
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const int closed = window();
  pt::answer_message_box(7);  // no saving
  click_menu(40041);
  EXPECT_FALSE(results::output_window_open());
  EXPECT_FALSE(platform::is_live(windows::window_slot(closed).frame));

  project().PLOTSETTINGS.SECTIONSHOWN[1] = 1;
  const std::size_t before = boxes_before();
  const results::OutputNames names{app::app_state().current_project_file, model::kProductName, model::kNoticeLine};
  results::update_output_window(app::app_state());
  EXPECT_FALSE(results::UPDATEOUTPUTWINDOWBITMAP(project(), names));
  EXPECT_FALSE(results::UPDATEOUTPUTWINDOWHARDCOPY(project(), names));
  (void)main_window_test::dispatch_one(windows::kind::command, 40074);
  (void)main_window_test::dispatch_one(windows::kind::command, 40170);
  EXPECT_TRUE(boxes_since(before).empty());
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[1], 1);
  EXPECT_TRUE(pt::printer_log().empty());
}

// "Chart Option" opens the Plot Selection dialog beside the window; a new project hides it with
// the window.
TEST_F(ResultsWindowCommands, ChartOptionOpensThePlotSelectionWhichANewProjectHides) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  click_output_toolbar(40132);
  const platform::Handle selection = dialogs::dialog_window_by_id(283);
  ASSERT_NE(selection, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(selection));
  pt::answer_message_box(7);  // no saving
  // The plot selection keeps the main window's menu out: New goes through the loop.
  main_window_test::menu_or_loop(40041);
  EXPECT_FALSE(results::output_window_open());
  EXPECT_FALSE(platform::is_shown(selection));
}

// A second Analysis Results while the window is open is refused with the box; the window stays.
// Its close request closes it and clears the open flag; it opens again afterwards.
TEST_F(ResultsWindowCommands, OpenRefusedWhileOpenAndReopenedAfterItsClose) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const int first = window();
  const pt::MessageBoxSeen box = open_window_for_box();
  EXPECT_EQ(box.text, "Fundara Output Window is already open. Please close the output window first.");
  EXPECT_EQ(box.title, "Information");
  EXPECT_EQ(window(), first);

  pt::request_close(frame());
  event_driving::dispatch_while([] { return results::output_window_open(); });
  EXPECT_FALSE(results::output_window_open());
  open_window();
  EXPECT_TRUE(results::output_window_open());
}

// The results window's About is the main program's About box, with no other view shown, no file
// handed to the desktop and no page set-up asked for.
TEST_F(ResultsWindowCommands, TheResultsWindowsAboutShowsTheProgramsAboutBox) {
  run_project();
  pt::record_desktop_opens();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const auto page_setups = [] {
    const auto& seen = pt::toolkit_dialogs_seen();
    return std::count_if(seen.begin(), seen.end(), [](const auto& d) { return d.dialog_id == kPageSetup; });
  };
  const auto asked = page_setups();
  click_output_menu(40095);
  EXPECT_TRUE(pt::desktop_opens().empty());
  pt::stop_recording_desktop_opens();
  EXPECT_EQ(page_setups(), asked);
  const platform::Handle about = dialogs::dialog_window_by_id(146);
  ASSERT_NE(about, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(about));
  for (const int other : {108, 190, 283, 194, 244, 245, 288, 250, 103, 241}) {
    if (dialogs::dialog_window_by_id(other) == platform::Handle::none) continue;
    EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(other))) << other;
  }
  dialogs::WDialogSelect(146);
  dialogs::WDialogHide();
}

// The user's whole road: Run Analysis from the main window's menu, OK of the Analyze dialog
// opens the results window, and its View Output File writes the file the desktop is asked to
// open.
TEST_F(ResultsWindowCommands, RunAnalysisAndOkLeadToTheFile) {
  pt::record_desktop_opens();
  run_support::RunProjectSpec spec;
  spec.N = 6;
  auto built = run_support::make_run_project(spec);
  built->PROJECTTITLE.TITLE = "Road test";
  path_ = at("road.fdr");
  ASSERT_TRUE(run_support::write_project(*built, path_));
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path_));
  click_menu(40026);
  ASSERT_EQ(project().RESULTSFLAG, 1);
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
  ASSERT_TRUE(platform::is_live(dialog));
  pt::mouse_click(dialogs::dialog_field(dialog, app::kAnalyzeOk), 1, 5, 5);
  main_window_test::dispatch_until_event(windows::kind::push_button, app::kAnalyzeOk);
  ASSERT_TRUE(results::output_window_open());
  click_output_toolbar(40128);
  const std::string written = fundara_test::file_contents(at("road.txt"));
  EXPECT_EQ(written, reports_text::results_text(project(), path_));
  EXPECT_NE(written.find("     Project Name: Road test"), std::string::npos);
  const std::vector<std::string> opened = pt::desktop_opens();
  pt::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], platform::file_url(at("road.txt")));
}

// The Analyze dialog after a real run ends by its close box and by Escape as well as by OK: the
// close box and Escape hide it and leave the results kept but not shown, the main window taking
// commands again (Display > Analysis Results then opens them); OK opens them at once. (It used
// to end by OK alone: its close box and Escape did nothing.)
TEST_F(ResultsWindowCommands, TheAnalyzeDialogEndsByItsCloseBoxEscapeOrOk) {
  enum class End { close_box, escape, ok };
  int run = 0;
  for (const End how : {End::close_box, End::escape, End::ok}) {
    SCOPED_TRACE(how == End::close_box ? "the close box" : how == End::escape ? "Escape" : "OK");
    results::CLOSEOUTPUTWINDOW();
    path_ = at("analyze " + std::to_string(++run) + ".fdr");
    ASSERT_TRUE(run_support::write_project(*run_support::make_results_window_project(model::kUnitsSI, {}), path_));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path_));
    click_menu(40026);
    ASSERT_EQ(project().RESULTSFLAG, 1);
    const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
    ASSERT_TRUE(platform::is_live(dialog));
    ASSERT_TRUE(platform::is_shown(dialog));
    switch (how) {
      case End::close_box:
        pt::request_close(dialog);
        main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
        break;
      case End::escape:
        pt::inject(app::kAnalyzeDialog, pt::press_key(0, key_codes::kEscapeKey));
        main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
        break;
      case End::ok:
        pt::inject(app::kAnalyzeDialog, pt::click(app::kAnalyzeOk));
        main_window_test::dispatch_until_event(windows::kind::push_button, app::kAnalyzeOk);
        break;
    }
    EXPECT_FALSE(platform::is_shown(dialog));
    EXPECT_EQ(project().RESULTSFLAG, 1);
    EXPECT_EQ(results::output_window_open(), how == End::ok);
    if (how != End::ok) {
      open_window();
      EXPECT_TRUE(results::output_window_open());
    }
  }
}

// The results window's File > Exit closes it as its close box does; Analysis Results opens it
// again. (Exit used to do nothing.)
TEST_F(ResultsWindowCommands, FileExitClosesTheResultsWindowWhichOpensAgain) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const platform::Handle closed = frame();
  click_output_menu(40070);
  EXPECT_FALSE(results::output_window_open());
  EXPECT_FALSE(platform::is_live(closed));
  EXPECT_EQ(project().RESULTSFLAG, 1);
  open_window();
  ASSERT_TRUE(results::output_window_open());
  EXPECT_TRUE(platform::is_visible(frame()));
}

// The main window's File > Print: one page, the profile and the title block.
TEST_F(ResultsWindowCommands, MainWindowPrintGivesTheProfileWithTheTitleBlock) {
  test_printers::forget_printer_choices();
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const std::string pdf = at("profile.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(kPageSetup, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  click_menu(app::kPrintProfileCommands[0]);
  ASSERT_EQ(test_support::pdf_pages(pdf), 1);
  const std::string text = test_support::page_text(pdf, 1);
  EXPECT_NE(text.find("Elevation (m)"), std::string::npos) << text;
  const std::vector<std::string> title_block{"File Name",
                                             "Project Title",
                                             "Date",
                                             "Fundara",
                                             path_,
                                             std::string(project().PROJECTTITLE.TITLE.trimmed()),
                                             std::string(project().PROJECTTITLE.PROJECTDATE.trimmed())};
  for (const std::string& t : title_block) EXPECT_NE(text.find(t), std::string::npos) << t << " in " << text;
}

// A file named in the print dialog's PDF output (Page Setup, Printer...) is where the job
// started by that Page Setup's OK writes, with no second dialog asking for a file (it used to
// ask again, and the first name went unused); the main window's File > Print, whose print
// sequence every view's Print runs. A printer chosen there again forgets the file.
TEST_F(ResultsWindowCommands, APdfFileNamedInThePrintDialogTakesThePrintWithoutAskingAgain) {
  test_printers::forget_printer_choices();
  run_project();
  pt::set_printers({test_printers::a4_recorder()});
  const std::string pdf = at("named.pdf");
  const std::size_t file_dialogs = pt::file_dialogs_seen().size();
  test_printers::page_setup_through_print_dialog(test_printers::output_file_named(pdf));
  click_menu(app::kPrintProfileCommands[0]);
  EXPECT_EQ(pt::file_dialogs_seen().size(), file_dialogs);
  ASSERT_EQ(test_support::pdf_pages(pdf), 1);
  const std::string text = test_support::page_text(pdf, 1);
  EXPECT_NE(text.find("Elevation (m)"), std::string::npos) << text;

  std::filesystem::remove(pdf);
  pt::printer_log().clear();
  test_printers::page_setup_through_print_dialog(test_printers::printer_chosen("Recorder"));
  click_menu(app::kPrintProfileCommands[0]);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(pt::file_dialogs_seen().size(), file_dialogs);
  ASSERT_FALSE(pt::printer_log().empty());
  EXPECT_EQ(pt::printer_log().front().rfind("begin Recorder ", 0), 0u) << pt::printer_log().front();
  EXPECT_NE(pt::printer_log().front().find(" file= "), std::string::npos) << pt::printer_log().front();
}

// Save As with the results window open: the main window's title, the results window's title as
// the window system shows it, and the file line at the foot of its page all name the new file.
TEST_F(ResultsWindowCommands, SaveAsGivesTheOpenResultsWindowTheNewName) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  ASSERT_EQ(platform::title(frame()), "Fundara Output  -  [" + path_ + "]");
  const std::string saved = at("renamed.fdr");
  pt::answer_file_dialog(saved);
  // What the results window draws on the screen as Save As runs.
  const std::vector<screen_pieces::Piece> pieces = screen_pieces::record([] { click_menu(app::kSaveAsCommand); });
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(main_window_test::window_title(), "Fundara  -  [" + saved + "]");
  EXPECT_EQ(platform::title(frame()), "Fundara Output  -  [" + saved + "]");
  const auto names = [&pieces](const std::string& file) {
    return std::any_of(pieces.begin(), pieces.end(), [&file](const screen_pieces::Piece& p) { return p.text == file; });
  };
  EXPECT_TRUE(names(saved));
  EXPECT_FALSE(names(path_));
}

// That file serves only the print its Page Setup's OK started. A later PDF job, the results
// window's Print Report as File > Print again, meets the save dialog, started from that file in
// its folder, and the file the user kept there stays as it is until the overwrite question is
// answered yes. (They took it with no question: the name stayed with the set-up.)
TEST_F(ResultsWindowCommands, ANamedPdfServesOnePrintALaterOneAsksBeforeReplacingIt) {
  test_printers::forget_printer_choices();
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  pt::set_printers({test_printers::a4_recorder()});
  const std::string pdf = at("first.pdf");
  const std::size_t file_dialogs = pt::file_dialogs_seen().size();
  test_printers::page_setup_through_print_dialog(test_printers::output_file_named(pdf));
  click_menu(app::kPrintProfileCommands[0]);
  EXPECT_EQ(pt::file_dialogs_seen().size(), file_dialogs);
  ASSERT_EQ(test_support::pdf_pages(pdf), 1);
  const std::string kept = "the user's own first.pdf";
  std::ofstream(pdf, std::ios::binary | std::ios::trunc) << kept;

  struct Road {
    const char* what;
    std::function<void()> print;
    bool replace;
  };
  const std::vector<Road> roads{
      {"File > Print, replacing refused", [] { click_menu(app::kPrintProfileCommands[0]); }, false},
      {"Print Report, replacing agreed", [] { click_output_toolbar(40140); }, true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const std::size_t boxes = boxes_before();
    pt::answer_toolkit_dialog(kPageSetup, {pt::click(1)});
    const auto asked = test_printers::save_with_the_name_shown(
        road.replace, [&] { EXPECT_EQ(fundara_test::file_contents(pdf), kept); });
    road.print();
    ASSERT_EQ(asked->dialogs.size(), 1u);
    EXPECT_TRUE(test_printers::started_from(asked->dialogs[0], pdf))
        << asked->dialogs[0].folder << " " << asked->dialogs[0].name;
    EXPECT_EQ(asked->questions, std::vector<std::string>{"first.pdf already exists.\nDo you want to replace it?"});
    // A cancelled save dialog is no failure to report.
    EXPECT_EQ(boxes_since(boxes).size(), 1u);
    if (road.replace) {
      EXPECT_GT(test_support::pdf_pages(pdf), 1);  // the report's pages
    } else {
      EXPECT_EQ(fundara_test::file_contents(pdf), kept);
    }
  }
}

// The desktop's opener may fail after the open stopped waiting for it (2 s): a box says so
// afterwards, from the main loop, never inside a command, over the window the command came from
// while it is left. In one timeline, each open waiting 2 s: an opener that ends with 0 after
// 3 s says nothing; one that ends with 3 after 3 s, during the next open's wait, gives its box
// once that wait is over, over the results window; one that ends so while nothing runs, after
// the results window has closed, gives its box over the main window.
TEST_F(ResultsWindowCommands, AnOpenerThatFailsLateSaysSoAfterwards) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const platform::Handle results_frame = frame();
  const std::string saved = "The file was saved:\n" + at("pile.txt") + "\nNo program is set up to open it.";
  std::vector<bool> held;
  for (int i = 0; i < 2; ++i)
    pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
      held.push_back(windows::user_input_held());
      return platform::box_answer::ok;
    });
  const std::size_t before = boxes_before();
  const auto box_count = [&] { return boxes_since(before).size(); };
  // The main loop's dispatch until the n-th box came (10 s at most).
  const auto dispatch_until_box = [&](std::size_t n) { dispatch_until([&] { return box_count() >= n; }, 10); };
  const fundara_test::FakeOpener ends_with_0(at("ends_with_0"), "/bin/sleep 3; exit 0");
  click_output_toolbar(40128);
  const fundara_test::FakeOpener fails_first(at("fails_first"), "/bin/sleep 3; exit 3");
  click_output_toolbar(40128);
  const fundara_test::FakeOpener fails_later(at("fails_later"), "/bin/sleep 3; exit 3");
  click_output_toolbar(40128);  // the second opener fails during this wait
  EXPECT_EQ(box_count(), 0u) << "a box inside the command";
  // The user back in the main window meanwhile: the box still belongs to the results window.
  platform::activate_frame(windows::window_slot(0).frame);
  platform::focus_client(windows::window_slot(0).client);
  dispatch_until_box(1);
  ASSERT_EQ(box_count(), 1u);
  EXPECT_EQ(boxes_since(before)[0].text, saved);
  EXPECT_EQ(boxes_since(before)[0].icon, 4);
  EXPECT_EQ(boxes_since(before)[0].owner, results_frame);
  results::CLOSEOUTPUTWINDOW();
  dispatch_until_box(2);
  ASSERT_EQ(box_count(), 2u);
  EXPECT_EQ(boxes_since(before)[1].text, saved);
  EXPECT_EQ(boxes_since(before)[1].owner, windows::window_slot(0).frame);
  EXPECT_EQ(held, (std::vector<bool>{false, false}));
  event_driving::settle();
  EXPECT_EQ(box_count(), 2u);
}

// Holds the open's wait past its end once the stand-in opener has started: run inside one of
// the wait's pumps, it returns after the wait's 2 s, when the opener (ending after 1 s) has
// ended unreaped while the wait's last look had found it running. Asked again in each pump
// until the opener has started (5 s at most); `stalled` says that it held the wait.
void stall_the_open_past_its_wait(const std::filesystem::path& pid_file, const std::shared_ptr<bool>& stalled,
                                  std::chrono::steady_clock::time_point give_up) {
  platform::call_later([pid_file, stalled, give_up] {
    if (!std::filesystem::exists(pid_file)) {
      if (std::chrono::steady_clock::now() < give_up) stall_the_open_past_its_wait(pid_file, stalled, give_up);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    *stalled = true;
  });
}

// An opener that ends just as the open stops waiting for it is told as any watched opener's
// end: a failure's box once, afterwards, over the window the command came from; an exit with 0
// nothing. Either way the watch's timer stops. It used to be dropped at the hand-over: no box,
// and the timer ticked for as long as the program ran.
TEST_F(ResultsWindowCommands, AnOpenerEndingAsTheWaitEndsIsToldAndItsWatchStops) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const platform::Handle results_frame = frame();
  const platform::Handle main_client = windows::window_slot(0).client;
  const auto watching = [&] { return pt::timer_running(main_client, dispatch::steps::kOpenerWatchTimer); };
  for (const int code : {3, 0}) {
    SCOPED_TRACE("exit " + std::to_string(code));
    const std::size_t before = boxes_before();
    if (code != 0) pt::answer_message_box(platform::box_answer::ok);
    const fundara_test::FakeOpener opener(at("ends_" + std::to_string(code)),
                                          "/bin/sleep 1; exit " + std::to_string(code));
    const auto stalled = std::make_shared<bool>(false);
    stall_the_open_past_its_wait(opener.pid_file(), stalled,
                                 std::chrono::steady_clock::now() + std::chrono::seconds(5));
    click_output_toolbar(40128);
    ASSERT_TRUE(*stalled);
    EXPECT_FALSE(opener.running()) << "the opener was to have ended, and been reaped, at the hand-over";
    EXPECT_TRUE(boxes_since(before).empty()) << "a box inside the command";
    dispatch_until([&] { return !watching(); }, 3);
    EXPECT_FALSE(watching());
    const auto boxes = boxes_since(before);
    ASSERT_EQ(boxes.size(), code != 0 ? 1u : 0u);
    if (code != 0) {
      EXPECT_EQ(boxes[0].text, "The file was saved:\n" + at("pile.txt") + "\nNo program is set up to open it.");
      EXPECT_EQ(boxes[0].owner, results_frame);
    }
  }
}

}  // namespace
