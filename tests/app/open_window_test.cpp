// Opening a project into the main window, the recent files of the File menu and of the
// start-up dialog, and the start-up dialog's buttons.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/input_tree.h"
#include "input/pile_sections.h"
#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "main_program.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "model/recent_files.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "recent_files.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace {

using namespace main_window_test;
namespace fs = std::filesystem;
using platform::box_answer::ok;
using platform::box_answer::yes;

platform::Handle startup_field(int field) {
  return dialogs::dialog_field(dialogs::dialog_window_by_id(app::kStartupDialog), field);
}

std::vector<std::string> startup_rows() {
  std::vector<std::string> rows;
  const platform::Handle list = startup_field(app::kStartupList);
  for (int i = 0; i < platform::item_count(list); ++i) rows.push_back(platform::item_text(list, i));
  return rows;
}

std::string startup_text(int field) {
  dialogs::WDialogSelect(app::kStartupDialog);
  services::FixedText<256> text = services::FixedText<256>::blank();
  dialogs::WDialogGetString(field, text);
  return std::string(text.trimmed());
}

bool startup_dialog_shown() {
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kStartupDialog);
  return dialog != platform::Handle::none && platform::is_really_visible(dialog);
}

// Selects a row of the start-up list (1-based) as the user does; the list reports the change.
void select_startup_row(int row) {
  dialogs::WDialogSelect(app::kStartupDialog);
  dialogs::WDialogPutOption(app::kStartupList, row);
  EXPECT_TRUE(dispatch_one(windows::kind::field_changed, 0, app::kStartupList));
}

std::vector<std::string> recent_menu_texts() {
  std::vector<std::string> texts;
  for (const int id : app::kRecentItems) {
    const Shown item = menu_item(id);
    texts.push_back(item.enabled ? item.text : "");
  }
  return texts;
}

// The window's view of the project: what a failed open must leave alone.
struct WindowView {
  std::string title, pane3, current, project_name;
  std::vector<std::string> recent;
  std::int32_t shown;
  bool operator==(const WindowView&) const = default;
};
WindowView window_view() {
  const app::AppState& s = app::app_state();
  return {window_title(), status_pane(0, 3), s.current_project_file,
          std::string(app::PROJECTFILENAME()), recent_menu_texts(), s.project_shown};
}

class OpenWindow : public MainWindowTest {};

TEST_F(OpenWindow, AFileComesIntoTheWindowWithItsUnitsAndLock) {
  struct Case {
    const char* name;
    int units;
    bool results;
  };
  for (const Case c : {Case{"si.fdr", 1, false}, Case{"english.fdr", 2, false}, Case{"with results.fdr", 1, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = write_project(c.name, c.units, c.results);
    entry_calls().clear();
    forget_profile_and_tree();
    const int tree_builds = input::input_tree_builds();
    // A relative name (the current folder is the scratch root) becomes the absolute name.
    EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, c.name));
    EXPECT_EQ(window_title(), "Fundara  -  [" + path + "]");
    EXPECT_EQ(status_pane(0, 2), "Fundara 2.6.2");
    EXPECT_EQ(status_pane(0, 3), path);
    EXPECT_EQ(app::app_state().current_project_file, path);
    EXPECT_EQ(app::PROJECTFILENAME(), path);
    EXPECT_EQ(app::app_state().project_shown, 1);
    EXPECT_EQ(menu_item(40010).text, "&1 " + path);
    EXPECT_TRUE(menu_item(40010).enabled);
    EXPECT_EQ(menu_item(40047).checked, c.units == 1);
    EXPECT_EQ(menu_item(40048).checked, c.units == 2);
    EXPECT_EQ(menu_item(40026).enabled, !c.results);
    EXPECT_EQ(main_toolbar_button(40112).enabled, c.results);
    EXPECT_TRUE(profile_drawn());
    // The section list and the tree come from the opened file.
    const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(app::kInputPanel), input::kPileSectionList);
    EXPECT_EQ(platform::item_count(list), app::app_state().project.PILESECTIONTABLE.NUMSECTIONS);
    EXPECT_TRUE(tree_built());
    EXPECT_EQ(input::input_tree_builds() - tree_builds, 1) << "the tree built once";
  }
  // Opened again, a file moves to the top once.
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, at("si.fdr")));
  EXPECT_EQ(recent_menu_texts(), (std::vector<std::string>{"&1 " + at("si.fdr"), "&2 " + at("with results.fdr"),
                                                           "&3 " + at("english.fdr"), "", "", "", "", "", ""}));
}

TEST_F(OpenWindow, ANewProjectIsUntitledAndLeavesTheRecentListAlone) {
  const std::string path = write_project("p.fdr", 2, true);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
  const std::vector<std::string> recent = recent_menu_texts();
  EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, "ignored.fdr"));
  EXPECT_EQ(window_title(), "Fundara  -  Untitled");
  EXPECT_EQ(status_pane(0, 3), "");
  EXPECT_EQ(app::app_state().current_project_file, "");
  EXPECT_EQ(std::string(app::PROJECTFILENAME()), "");
  EXPECT_EQ(recent_menu_texts(), recent);
  EXPECT_TRUE(menu_item(40040).enabled);
  EXPECT_TRUE(menu_item(40045).enabled);
  EXPECT_TRUE(main_toolbar_button(40117).enabled);
  EXPECT_TRUE(menu_item(40047).checked);  // the defaults are in SI units
}

// A file that cannot be read leaves the previous project with its name, title, status bar
// and recent list: a later Save still writes the previous project's own file.
TEST_F(OpenWindow, AFailedOpenChangesNoNameTitleOrRecentEntry) {
  const std::string path = write_project("p.fdr", 1, false);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
  const WindowView before = window_view();
  const std::uint64_t digest = fundara_test::model_digest(app::app_state().project);

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(at("damaged.fdr"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  fs::create_directories(at("folder.fdr"));
  ASSERT_EQ(::mkfifo(at("pipe.fdr").c_str(), 0600), 0);
  const std::string too_long = at(std::string(260, 'x') + ".fdr");
  for (const std::string& bad : {at("damaged.fdr"), at("missing.fdr"), at("folder.fdr"), at("pipe.fdr"), too_long}) {
    SCOPED_TRACE(bad.substr(0, 80));
    const std::size_t boxes = platform::testing::message_boxes_seen().size();
    platform::testing::answer_message_box(ok);
    EXPECT_FALSE(app::OPENDEFAULTWINDOWINPUT(0, bad));
    EXPECT_EQ(platform::testing::message_boxes_seen().size(), boxes + 1);
    EXPECT_EQ(window_view(), before);
    EXPECT_EQ(fundara_test::model_digest(app::app_state().project), digest);
    EXPECT_EQ(app::recent_file_entry(1), path);
    EXPECT_FALSE(startup_dialog_shown());
  }
}

TEST_F(OpenWindow, ARefusedHeaderBringsBackTheStartUpDialog) {
  const std::string path = write_project("p.fdr", 1, false);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
  const WindowView before = window_view();
  std::ofstream(at("notes.fdr")) << "not a project\n";
  platform::testing::answer_message_box(ok);
  EXPECT_FALSE(app::OPENDEFAULTWINDOWINPUT(0, at("notes.fdr")));
  EXPECT_EQ(window_view(), before);
  EXPECT_TRUE(startup_dialog_shown());
  // Never loaded before: filled as at start-up.
  EXPECT_EQ(startup_text(1180), "Fundara 2.6.2");
  EXPECT_EQ(startup_rows(), (std::vector<std::string>{"<<Open more files>>", "1   p.fdr"}));
}

TEST_F(OpenWindow, AConvertedFileEndsUnderItsConvertedName) {
  const std::string older = at("wharf.fdr");
  const auto file = fixture::build(fixture::small_older_project(fixture::OlderVersion::v23));
  std::ofstream(older, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, older));
  const std::string converted = at("wharf Converted.FDR");
  EXPECT_EQ(window_title(), "Fundara  -  [" + converted + "]");
  EXPECT_EQ(status_pane(0, 3), converted);
  EXPECT_EQ(app::app_state().current_project_file, converted);
  EXPECT_EQ(app::recent_file_entry(1), converted);
  EXPECT_EQ(app::recent_file_entry(2), "");
}

// The stored list is read before the first file of a run is added: a run started with X keeps
// the three stored names under it.
TEST_F(OpenWindow, TheStoredListIsKeptUnderTheFirstFileOfARun) {
  for (const char* name : {"c.fdr", "b.fdr", "a.fdr"}) model::FUNDARASETRECENT(at(name));
  model::reset_recent_files_state();  // a new run
  const std::string x = write_project("x.fdr", 1, false);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, x));
  EXPECT_EQ(recent_menu_texts(), (std::vector<std::string>{"&1 " + x, "&2 " + at("a.fdr"), "&3 " + at("b.fdr"),
                                                           "&4 " + at("c.fdr"), "", "", "", "", ""}));
}

TEST_F(OpenWindow, TheStartUpListShowsTheStoredFilesAndTheirFolders) {
  // No preference file: only the first row, no folder; the menu keeps its greyed items.
  app::show_startup_dialog();
  EXPECT_EQ(startup_rows(), std::vector<std::string>{"<<Open more files>>"});
  EXPECT_EQ(startup_text(app::kStartupFolder), "");
  EXPECT_EQ(menu_item(40010).text, "&1 -");
  EXPECT_FALSE(menu_item(40010).enabled);

  fs::create_directories(at("jobs/a&b"));
  for (const char* name : {"c.fdr", "jobs/a&b/R&D.fdr", "one.fdr"}) model::FUNDARASETRECENT(at(name));
  model::reset_recent_files_state();
  app::PUTRECENTFILESTOSTARTUPDIALOG();
  EXPECT_EQ(startup_rows(),
            (std::vector<std::string>{"<<Open more files>>", "1   one.fdr", "2   R&D.fdr", "3   c.fdr"}));
  EXPECT_EQ(startup_text(app::kStartupFolder), root().string());
  select_startup_row(3);
  EXPECT_EQ(startup_text(app::kStartupFolder), at("jobs/a&b"));
  select_startup_row(1);
  EXPECT_EQ(startup_text(app::kStartupFolder), "");

  // In the menu the "&" shows as itself and the digit stays the access key.
  app::FUNDARASHOWRECENT();
  EXPECT_EQ(menu_item(40011).text, "&2 " + at("jobs/a&&b/R&&D.fdr"));
  EXPECT_TRUE(menu_item(40011).enabled);
  EXPECT_FALSE(menu_item(40012 + 1).enabled);  // entry 4 is not there
}

// "f1.fdr" to "f9.fdr".
std::string numbered(int i) {
  std::string name = "f";
  name += static_cast<char>('0' + i);
  return name + ".fdr";
}

// A stored file that is unreadable, or holds long lines, odd keys or slots beyond nine: each
// row shows its own entry, and nothing beyond the ninth.
TEST_F(OpenWindow, AHostilePreferenceFileShowsOnlyItsOwnEntries) {
  const std::string stored = at("home/data/Fundara/RecentFiles.cfg");
  fs::create_directories(fs::path(stored).parent_path());
  std::ofstream(stored) << "prev3 /" << std::string(400, 'y') << "\nprev1 /a.fdr\nprev10 /ten.fdr\nprev0 /zero.fdr\n"
                        << "prev2 /b&c.fdr\nRecentFiles /r.fdr\n";
  app::show_startup_dialog();
  EXPECT_EQ(startup_rows(), (std::vector<std::string>{"<<Open more files>>", "1   a.fdr", "2   b&c.fdr"}));

  model::reset_recent_files_state();
  app::reset_startup_dialog();
  // A folder where the file should be cannot be read, whoever runs the test.
  fs::remove(stored);
  fs::create_directories(stored);
  app::PUTRECENTFILESTOSTARTUPDIALOG();
  EXPECT_EQ(startup_rows(), std::vector<std::string>{"<<Open more files>>"});
  EXPECT_EQ(startup_text(app::kStartupFolder), "");
}

TEST_F(OpenWindow, NineEntriesFillTheMenuAndTenRows) {
  for (int i = 9; i >= 1; --i) model::FUNDARASETRECENT(at(numbered(i)));
  model::reset_recent_files_state();
  app::show_startup_dialog();
  const std::vector<std::string> rows = startup_rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.back(), "9   f9.fdr");
  app::FUNDARASHOWRECENT();
  for (int i = 1; i <= 9; ++i) {
    const Shown item = menu_item(app::kRecentItems[static_cast<std::size_t>(i - 1)]);
    EXPECT_TRUE(item.enabled) << i;
    std::string expected = "&";
    expected += static_cast<char>('0' + i);
    expected += ' ';
    expected += at(numbered(i));
    EXPECT_EQ(item.text, expected);
  }
}

TEST_F(OpenWindow, StartANewProjectFromTheStartUpDialog) {
  app::show_startup_dialog();
  app::app_state().project.RESULTSFLAG = 1;
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, app::kStartNewProject));
  EXPECT_FALSE(startup_dialog_shown());
  EXPECT_EQ(window_title(), "Fundara  -  Untitled");
  EXPECT_EQ(app::app_state().project.RESULTSFLAG, 0);
  EXPECT_TRUE(menu_item(40026).enabled);  // mode 1
  EXPECT_FALSE(main_toolbar_button(40112).enabled);
  EXPECT_EQ(app::app_state().project_shown, 1);
}

TEST_F(OpenWindow, OpenAnExistingProjectFromTheStartUpDialog) {
  const std::string path = write_project("p.fdr", 1, false);
  model::FUNDARASETRECENT(at("gone.fdr"));
  model::FUNDARASETRECENT(path);
  model::reset_recent_files_state();
  app::show_startup_dialog();

  // Row 1: the file dialog; Cancel keeps the dialog and changes nothing.
  platform::testing::cancel_file_dialog();
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, app::kOpenExistingProject));
  ASSERT_FALSE(platform::testing::file_dialogs_seen().empty());
  EXPECT_EQ(platform::testing::file_dialogs_seen().back().title, "Open file");
  EXPECT_TRUE(startup_dialog_shown());
  EXPECT_EQ(app::app_state().project_shown, 0);

  // A listed file that is gone: the reader says so and the start-up dialog comes back.
  select_startup_row(3);
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, app::kOpenExistingProject));
  EXPECT_TRUE(startup_dialog_shown());
  EXPECT_EQ(app::app_state().project_shown, 0);
  EXPECT_EQ(window_title(), "Fundara");

  select_startup_row(2);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, app::kOpenExistingProject));
  EXPECT_FALSE(startup_dialog_shown());
  EXPECT_EQ(window_title(), "Fundara  -  [" + path + "]");
  EXPECT_EQ(status_pane(0, 3), path);
}

TEST_F(OpenWindow, OpenMoreFilesThroughTheFileDialog) {
  const std::string path = write_project("chosen.fdr", 1, false);
  app::show_startup_dialog();
  platform::testing::answer_file_dialog(path);
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, app::kOpenExistingProject));
  EXPECT_FALSE(startup_dialog_shown());
  EXPECT_EQ(app::app_state().current_project_file, path);
  EXPECT_EQ(window_title(), "Fundara  -  [" + path + "]");
}

}  // namespace
