// The File menu's commands driven through the main window's menus, toolbar and dialogs: the
// names, title, status bar and recent files they leave, and that a failed or cancelled open or
// save leaves all of them (and the project's file) as they were.

#include <algorithm>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_state.h"
#include "about_box.h"
#include "analyze_command.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "dialogs/text_fields.h"
#include "picture_commands.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "fake_opener.h"
#include "file_commands.h"
#include "main_window_driver.h"
#include "main_program.h"
#include "cpt_reader/column_file.h"
#include "cpt_reader/store.h"
#include "model/older_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/recent_files.h"
#include "settlement/summary_message.h"
#include "older_file_builder.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing_desktop.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "recent_files.h"
#include "resources/names/application.h"
#include "resources/names/input_options.h"
#include "run_project_fixture.h"
#include "scratch_files.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/registry.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace file_commands_test {

namespace fs = std::filesystem;
using main_window_test::window_title;
using main_window_test::click_menu;
using main_window_test::click_toolbar;
using platform::box_answer::cancel;
using platform::box_answer::no;
using platform::box_answer::ok;
using platform::box_answer::yes;

using fundara_test::file_contents;
using fundara_test::put_file;

// Box texts as a box shows them: lines broken by LF.
std::string shown(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string main_title() { return window_title(); }
std::string status_pane(int pane) { return main_window_test::status_pane(0, pane); }

// What the window says about the project: its names, title, pane 3 and the recent list.
struct WindowNames {
  std::string current, project_name, title, pane3;
  std::vector<std::string> recent;
  bool operator==(const WindowNames&) const = default;
};
WindowNames window_names() {
  WindowNames n;
  n.current = app::app_state().current_project_file;
  n.project_name = std::string(app::PROJECTFILENAME());
  n.title = main_title();
  n.pane3 = status_pane(3);
  const model::RecentFileList& list = model::recent_files_state().RECENTFILELIST;
  for (int i = 1; i <= list.count; ++i) n.recent.emplace_back(list.names[i].trimmed());
  return n;
}

// The file dialog as Open (flags 40) or Save As (flags 43) shows it.
void expect_file_dialog(const platform::testing::FileDialogSeen& seen, bool save) {
  EXPECT_EQ(seen.title, save ? "Save File As" : "Open File");
  EXPECT_EQ(seen.options.save, save);
  EXPECT_EQ(seen.options.overwrite_prompt, save);
  EXPECT_EQ(seen.filters.at(0).description, save ? "Fundara files (*.fdr)" : "Fundara file (*.fdr)");
  EXPECT_EQ(seen.filters.at(0).patterns, "*.fdr");
}

// The window holds the file: both names, the title and pane 3 give its full name.
void expect_project_file(const WindowNames& n, const std::string& name) {
  EXPECT_EQ(n.current, name);
  EXPECT_EQ(n.project_name, name);
  EXPECT_EQ(n.title, "Fundara  -  [" + name + "]");
  EXPECT_EQ(n.pane3, name);
}

class FileCommands : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = root().string();
    boxes_before_ = platform::testing::message_boxes_seen().size();
    p_ = at("p.fdr");
    ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), p_));
  }
  std::vector<platform::testing::MessageBoxSeen> new_boxes() const {
    const auto& all = platform::testing::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes_before_), all.end()};
  }
  // Open by the menu, the name typed into the file dialog.
  void open_by_menu(const std::string& path) {
    platform::testing::answer_file_dialog(path);
    click_menu(app::kOpenCommand);
  }

  std::string folder_, p_;
  std::size_t boxes_before_ = 0;
};

TEST_F(FileCommands, OpenShowsTheFileInTitlePaneAndRecentFiles) {
  platform::testing::respond_to_file_dialog([&](const platform::testing::FileDialogSeen& seen) {
    expect_file_dialog(seen, false);
    return platform::testing::FileDialogAnswer{false, 0, p_};
  });
  click_menu(app::kOpenCommand);
  const WindowNames n = window_names();
  expect_project_file(n, p_);
  EXPECT_EQ(n.recent, std::vector<std::string>{p_});
  EXPECT_EQ(app::app_state().project.PILESECTIONTABLE.NUMSECTIONS, 2);
  EXPECT_TRUE(new_boxes().empty());
}

// A damaged file after p.fdr: its box, and p.fdr's project, names, title, pane and recent list
// stay, so that Save writes p.fdr and nothing else.
TEST_F(FileCommands, AFailedOpenLeavesTheProjectAndItsNames) {
  open_by_menu(p_);
  const WindowNames before = window_names();
  const std::string damaged = folder_ + "/damaged.fdr";
  const std::string bytes = file_contents(p_);
  put_file(damaged, bytes.substr(0, bytes.size() / 2));

  platform::testing::answer_message_box(ok);
  open_by_menu(damaged);
  ASSERT_EQ(new_boxes().size(), 1u);
  EXPECT_EQ(window_names(), before);

  fs::remove(p_);
  click_menu(app::kSaveCommand);
  EXPECT_EQ(file_contents(p_), bytes);
  EXPECT_EQ(file_contents(damaged), bytes.substr(0, bytes.size() / 2));
}

// Every way an open can fail or convert shows the reader's own box; only a read changes names.
TEST_F(FileCommands, EachOpenOutcomeShowsItsBox) {
  open_by_menu(p_);
  const WindowNames before = window_names();
  const std::string older = folder_ + "/older.fdr";
  const auto older_file = fixture::build(fixture::small_older_project(fixture::OlderVersion::v23));
  put_file(older, std::string(reinterpret_cast<const char*>(older_file.bytes.data()), older_file.bytes.size()));
  const std::string converted = folder_ + "/older Converted.FDR";
  const std::string text_file = folder_ + "/notes.fdr";
  put_file(text_file, std::string(300, 'x'));
  const std::string damaged = folder_ + "/damaged.fdr";
  put_file(damaged, file_contents(p_).substr(0, 400));

  struct Case {
    const char* what;
    std::string file;
    std::vector<int> answers;       // the boxes, in order
    model::OpenStatus status;       // what the reader says of the file
    std::string title_after;        // empty: the title before
  };
  const std::vector<Case> cases = {
      {"missing", folder_ + "/gone.fdr", {ok}, model::OpenStatus::cannot_open, ""},
      {"damaged", damaged, {ok}, model::OpenStatus::damaged, ""},
      {"no header", text_file, {ok}, model::OpenStatus::refused_header, ""},
      {"older, converted", older, {ok}, model::OpenStatus::converted, "Fundara  -  [" + converted + "]"},
      {"older, copy kept", older, {no}, model::OpenStatus::conversion_declined, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowNames names = window_names();
    auto scratch = model::make_project_model();
    const model::OpenOutcome expected = model::OPENINPUTBINARYFILE(*scratch, c.file, [](const auto&) { return false; });
    ASSERT_EQ(expected.status, c.status);
    // A declined conversion says nothing more after its question.
    const model::MessageBoxContent box =
        expected.message ? *expected.message : model::replace_converted_question(converted);
    boxes_before_ = platform::testing::message_boxes_seen().size();
    for (const int answer : c.answers) platform::testing::answer_message_box(answer);
    open_by_menu(c.file);
    const auto boxes = new_boxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, box.title);
    EXPECT_EQ(boxes[0].text, shown(box.text));
    // A refused header answered OK offers the start-up dialog again.
    const platform::Handle startup = dialogs::dialog_window_by_id(app::kStartupDialog);
    EXPECT_EQ(startup != platform::Handle::none && platform::is_shown(startup),
              c.status == model::OpenStatus::refused_header);
    if (startup != platform::Handle::none) {
      dialogs::WDialogSelect(app::kStartupDialog);
      dialogs::WDialogHide();
    }
    if (c.title_after.empty()) {
      EXPECT_EQ(window_names(), names);
    } else {
      EXPECT_EQ(main_title(), c.title_after);
      EXPECT_EQ(app::app_state().current_project_file, converted);
      EXPECT_EQ(window_names().recent.front(), converted);
    }
  }
  EXPECT_NE(before, window_names());  // the converted file ended up in the window
}

// Save As into another folder: the full name in both names, the title, pane 3 and first in
// the recent files; the current folder follows the dialog, the names do not depend on it.
TEST_F(FileCommands, SaveAsTakesTheFullNameEverywhere) {
  open_by_menu(p_);
  fs::create_directories(folder_ + "/a");
  const std::string q = folder_ + "/a/q.fdr";
  platform::testing::respond_to_file_dialog([&](const platform::testing::FileDialogSeen& seen) {
    expect_file_dialog(seen, true);
    return platform::testing::FileDialogAnswer{false, 0, q};
  });
  click_menu(app::kSaveAsCommand);
  const WindowNames n = window_names();
  expect_project_file(n, q);
  EXPECT_EQ(n.recent, (std::vector<std::string>{q, p_}));
  auto back = model::make_project_model();
  EXPECT_TRUE(model::OPENINPUTBINARYFILE(*back, q).opened());
}

// After Save As into A and a dialog that moved the current folder to B, Run Analysis writes
// its results into A's file: the names are absolute, not relative to the current folder.
TEST_F(FileCommands, RunAfterSaveAsWritesTheSavedFileWhateverTheCurrentFolder) {
  open_by_menu(p_);
  const std::string a = folder_ + "/A", b = folder_ + "/B";
  fs::create_directories(a);
  fs::create_directories(b);
  platform::testing::answer_file_dialog(a + "/r.fdr");
  click_menu(app::kSaveAsCommand);
  platform::testing::answer_file_dialog(b + "/r.fdr");  // not there: the open fails
  platform::testing::answer_message_box(ok);
  click_menu(app::kOpenCommand);
  ASSERT_EQ(fs::current_path(), fs::path(b));
  ASSERT_EQ(std::string(app::PROJECTFILENAME()), a + "/r.fdr");

  click_menu(40026);
  EXPECT_TRUE(fs::is_empty(b));
  auto back = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*back, a + "/r.fdr").opened());
  EXPECT_EQ(back->RESULTSFLAG, 1);
}

// A new project whose lengths for settlement all went with a maximum typed too short: the
// Analysis Option's OK says none is left selected, the maximum set back says nothing, and Save As
// then Run closes with the warning that no settlement was calculated, in red, naming the dialog
// where the lengths are chosen by the title it shows, and the road to it; the capacities are saved.
TEST_F(FileCommands, ARunWithNoLengthForSettlementSaysSoAndWhereToChooseThem) {
  namespace options = res::input_options;
  constexpr int kKeyA = 65;
  const auto retype = [](int dialog, int field, const std::string& text) {
    platform::testing::inject(dialog, platform::testing::press_key(field, platform::testing::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    main_window_test::settle();
    platform::testing::inject(dialog, platform::testing::type_into(field, text));
    main_window_test::settle();
  };
  const auto press = [](int dialog, int button) {
    platform::testing::inject(dialog, platform::testing::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  };
  platform::testing::answer_message_box(no);  // New asks whatever the window holds
  click_menu(app::kNewCommand);
  ASSERT_EQ(main_title(), "Fundara  -  Untitled");
  for (const char* maximum : {"3", "30"}) {
    SCOPED_TRACE(maximum);
    const std::size_t boxes = new_boxes().size();
    click_menu(res::application::analysis_option);
    retype(options::analysis_option_dialog, options::maximum_pile_length_lmax, maximum);
    if (std::string(maximum) == "3") platform::testing::answer_message_box(ok);
    press(options::analysis_option_dialog, options::analysis_option_ok_button);
    ASSERT_EQ(new_boxes().size(), boxes + (std::string(maximum) == "3" ? 1 : 0));
    if (new_boxes().size() > boxes) {
      EXPECT_NE(new_boxes().back().text.find("include none of those selected for settlement analysis"), std::string::npos)
          << new_boxes().back().text;
    }
  }
  ASSERT_EQ(app::app_state().project.ANALYSISOPTIONS.MAXPILELENGTH, 30.0);
  const std::string file = folder_ + "/new.fdr";
  platform::testing::answer_file_dialog(file);
  click_menu(app::kSaveAsCommand);
  ASSERT_EQ(app::app_state().current_project_file, file);

  click_menu(40026);
  dialogs::WDialogSelect(app::kAnalyzeDialog);
  services::FixedText<256> text = services::FixedText<256>::blank();
  dialogs::WDialogGetString(app::kAnalyzeText, text.ref());
  EXPECT_EQ(shown(std::string(text.trimmed())),
            "Warning:\tNo pile length is selected for settlement: capacities are calculated, settlements are not.\n"
            "Solution:\tSelect lengths in \"Define pile lengths for settlement analysis\" (Define > Pile Axial Load "
            "for Settlement).");
  const dialogs::FieldRecord* field = dialogs::field_record(
      dialogs::dialog_field(dialogs::dialog_window_by_id(app::kAnalyzeDialog), app::kAnalyzeText));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->textColour, settlement::kSummaryRed);
  auto back = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*back, file).opened());
  EXPECT_EQ(back->RESULTSFLAG, 1);
  platform::testing::inject(app::kAnalyzeDialog, platform::testing::click(app::kAnalyzeOk));
  main_window_test::settle();

  // The road the message names leads to the dialog of that title (through the loop while a
  // dialog keeps the main window's menu out).
  main_window_test::menu_or_loop(res::application::pile_axial_load);
  press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
  const platform::Handle lengths = dialogs::dialog_window_by_id(options::settlement_lengths_dialog);
  ASSERT_NE(lengths, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(lengths));
  EXPECT_EQ(platform::dialog_title(lengths), "Define pile lengths for settlement analysis");
}

// The ground profile's Copy Graph (menu) and Print (toolbar): the bitmap form into 1800 x 1250
// after the "Copying" notice; the printer form of the section selected in the input panel,
// then the page frame with its title block, under the job title.
TEST_F(FileCommands, ProfileCopyAndPrintFromMenuAndToolbar) {
  open_by_menu(p_);
  // Each section's pile in a colour of its own, so that the printed page tells which was drawn.
  model::ProjectModel& project = app::app_state().project;
  ASSERT_GE(project.PILESECTIONTABLE.NUMSECTIONS, 2);
  project.PILESECTIONTABLE.SECTIONDRAWCOLOUR[1] = 0x102030;
  project.PILESECTIONTABLE.SECTIONDRAWCOLOUR[2] = 0x405060;

  const std::size_t shows = platform::testing::toolkit_dialogs_seen().size();
  click_menu(app::kCopyGraphCommands[0]);
  ASSERT_GT(platform::testing::toolkit_dialogs_seen().size(), shows);
  EXPECT_EQ(platform::testing::toolkit_dialogs_seen()[shows].dialog_id, dispatch::kCopyingDialog);
  int width = 0, height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  ASSERT_EQ(width, 1800);
  ASSERT_EQ(height, 1250);
  std::vector<int> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  int status = -1;
  graphics::ClipboardGetPixels(pixels, status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(std::ranges::any_of(pixels, [](int c) { return c == 0x102030; })) << "the first section's pile";

  const std::string_view sections[] = {"Steel pipe", "Precast concrete"};
  dialogs::WDialogSelect(app::kSectionListDialog);
  dialogs::WDialogPutMenu(app::kSectionList, sections, 2, 2);
  platform::PrinterInfo printer;
  printer.name = "Recorder";
  printer.recording = true;
  printer.papers = {{"A4", 9, 2100, 2970}};
  printer.paper = 9;
  platform::testing::set_printers({printer});
  platform::testing::printer_log().clear();
  platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
  click_toolbar(app::kPrintProfileCommands[1]);
  platform::testing::restore_printers();
  const auto& log = platform::testing::printer_log();
  ASSERT_FALSE(log.empty());
  // The printer form of the section chosen in the list.
  EXPECT_TRUE(std::ranges::find(log, "brush " + std::to_string(0x405060)) != log.end());
  EXPECT_TRUE(std::ranges::find(log, "brush " + std::to_string(0x102030)) == log.end());
  EXPECT_NE(log.front().find("title=Fundara Ground Profile"), std::string::npos) << log.front();
  // The title block closes the page: its labels are printed, after the profile's printer form.
  for (const char* label : {"File Name", "Project Title"}) {
    EXPECT_TRUE(std::ranges::any_of(log, [label](const std::string& line) {
      return line.starts_with("text ") && line.find(label) != std::string::npos;
    })) << label;
  }
}

// Save of an untitled project asks for a name; Cancel there writes nothing and changes nothing.
TEST_F(FileCommands, UntitledSaveCancelledChangesNothing) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
  const WindowNames before = window_names();
  ASSERT_EQ(before.title, "Fundara  -  Untitled");
  bool asked = false;
  platform::testing::respond_to_file_dialog([&](const platform::testing::FileDialogSeen& seen) {
    asked = seen.title == "Save File As";
    return platform::testing::FileDialogAnswer{true, 0, {}};
  });
  click_toolbar(app::kSaveButton);
  EXPECT_TRUE(asked);
  EXPECT_EQ(window_names(), before);
  EXPECT_TRUE(new_boxes().empty());
  EXPECT_FALSE(fs::exists(folder_ + "/.fdr"));
}

// Save As cancelled on a titled project: the names stay whole (no folder-relative leftover).
TEST_F(FileCommands, SaveAsCancelledChangesNothing) {
  open_by_menu(p_);
  const WindowNames before = window_names();
  platform::testing::cancel_file_dialog();
  click_menu(app::kSaveAsCommand);
  EXPECT_EQ(window_names(), before);
}

// A save that fails (its folder no longer writable, or gone where permissions do not hold)
// shows the writer's box and changes no name, title, pane or recent entry.
TEST_F(FileCommands, AFailedSaveShowsItsBoxAndChangesNothing) {
  const std::string sub = folder_ + "/sub";
  fs::create_directories(sub);
  const std::string q = sub + "/q.fdr";
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  open_by_menu(p_);
  open_by_menu(q);
  const WindowNames before = window_names();
  if (::geteuid() != 0) {
    fs::remove(q);
    ::chmod(sub.c_str(), 0555);
  } else {
    fs::remove_all(sub);
    put_file(sub, "a file where the folder was");
  }
  platform::testing::answer_message_box(ok);
  click_menu(app::kSaveCommand);
  ::chmod(sub.c_str(), 0755);
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("Could not save file:\n" + q)) << boxes[0].text;
  EXPECT_EQ(window_names(), before);

  // Save As to a name longer than a project file's name may be: refused whole, never cut.
  const std::string deep = folder_ + "/" + std::string(120, 'd') + "/" + std::string(120, 'e');
  fs::create_directories(deep);
  const std::string long_name = deep + "/" + std::string(40, 'f') + ".fdr";
  ASSERT_GT(long_name.size(), 256u);
  boxes_before_ = platform::testing::message_boxes_seen().size();
  platform::testing::answer_file_dialog(long_name);
  platform::testing::answer_message_box(ok);
  click_menu(app::kSaveAsCommand);
  ASSERT_EQ(new_boxes().size(), 1u);
  EXPECT_TRUE(new_boxes()[0].text.starts_with("Could not save file:\n")) << new_boxes()[0].text;
  EXPECT_EQ(window_names(), before);
  EXPECT_TRUE(fs::is_empty(deep));
}

// New: Cancel keeps everything; No starts an untitled, editable project without results; Yes
// saves first and goes on only when that save succeeded.
TEST_F(FileCommands, NewAnswersTable) {
  struct Case {
    const char* what;
    int answer;
    bool untitled_before;            // the project has no name yet (Yes then asks for one)
    bool cancel_save_as;
    bool save_fails;                 // the project's folder is gone when Yes saves
    bool new_project_after;
  };
  const Case cases[] = {
      {"Cancel", cancel, false, false, false, false},
      {"No", no, false, false, false, true},
      {"Yes", yes, false, false, false, true},
      {"Yes, untitled, Save As cancelled", yes, true, true, false, false},
      {"Yes, save fails", yes, false, false, true, false},
  };
  const std::string sub = folder_ + "/sub";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.untitled_before) {
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
      app::app_state().project.PILESECTIONTABLE.NUMSECTIONS = 0;
    } else if (c.save_fails) {
      fs::create_directories(sub);
      ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), sub + "/q.fdr"));
      open_by_menu(sub + "/q.fdr");
      fs::remove_all(sub);
      put_file(sub, "a file where the folder was");
    } else {
      open_by_menu(p_);
    }
    app::app_state().project.RESULTSFLAG = 1;
    app::app_state().project.PROJECTTITLE.TITLE = "Changed since it was opened";
    fs::remove(p_);
    const WindowNames before = window_names();
    boxes_before_ = platform::testing::message_boxes_seen().size();
    platform::testing::answer_message_box(c.answer);
    if (c.cancel_save_as) platform::testing::cancel_file_dialog();
    if (c.save_fails) platform::testing::answer_message_box(ok);
    click_toolbar(app::kNewButton);

    const auto boxes = new_boxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Saving File Confirm");
    EXPECT_EQ(boxes[0].text, "Do you want to save the changes to the input file?");
    EXPECT_EQ(boxes[0].buttons, (std::vector<int>{yes, no, cancel}));
    EXPECT_EQ(boxes[0].icon, 2);
    EXPECT_EQ(boxes[0].default_button, yes);
    // Yes on a titled project saved it, as Save does.
    EXPECT_EQ(fs::exists(p_), c.answer == yes && !c.untitled_before && !c.save_fails);
    if (c.save_fails) {
      EXPECT_TRUE(boxes.back().text.starts_with("Could not save file:")) << boxes.back().text;
    }
    if (c.new_project_after) {
      EXPECT_EQ(main_title(), "Fundara  -  Untitled");
      EXPECT_EQ(app::app_state().current_project_file, "");
      EXPECT_EQ(status_pane(3), "");
      EXPECT_EQ(app::app_state().project.RESULTSFLAG, 0);
      EXPECT_EQ(app::app_state().project.PROJECTTITLE.TITLE.trimmed(), "");
      EXPECT_EQ(before.recent, window_names().recent);
    } else {
      EXPECT_EQ(window_names(), before);
      EXPECT_EQ(app::app_state().project.RESULTSFLAG, 1);
      EXPECT_EQ(app::app_state().project.PROJECTTITLE.TITLE.trimmed(), "Changed since it was opened");
    }
    if (!fs::exists(p_)) {
      ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), p_));
    }
    // A changed project still in the window goes unsaved when the next case opens its file.
    if (!c.new_project_after && &c != &cases[std::size(cases) - 1]) platform::testing::answer_message_box(no);
  }
}

// A recent item whose file was deleted says so with the name on its own line, and the item and
// the window stay; an existing one opens and goes first.
TEST_F(FileCommands, RecentItemsOpenTheirFileOrSayItIsGone) {
  const std::string q = folder_ + "/q.fdr";
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  open_by_menu(q);
  open_by_menu(p_);  // p first, q second
  fs::remove(q);
  const WindowNames before = window_names();
  platform::testing::answer_message_box(ok);
  click_menu(app::kRecentItems[1]);
  ASSERT_EQ(new_boxes().size(), 1u);
  EXPECT_EQ(new_boxes()[0].title, "Not found");
  EXPECT_EQ(new_boxes()[0].text, "File no longer exists:\n" + q);
  EXPECT_EQ(new_boxes()[0].icon, 3);
  EXPECT_EQ(window_names(), before);
  bool item_shown = false;
  for (const auto& item : platform::testing::menu_bar_items(windows::window_slot(0).frame))
    if (item.command == app::kRecentItems[1]) item_shown = item.enabled && item.text == "&2 " + q;
  EXPECT_TRUE(item_shown);

  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  click_menu(app::kRecentItems[1]);
  EXPECT_EQ(main_title(), "Fundara  -  [" + q + "]");
  EXPECT_EQ(window_names().recent, (std::vector<std::string>{q, p_}));
}

TEST_F(FileCommands, ExampleFolderOpensTheInstalledExamples) {
  fs::create_directories(services::installation_folder() + "/examples");
  platform::testing::record_desktop_opens();
  click_menu(app::kExampleFolderCommand);
  const std::vector<std::string> opened = platform::testing::desktop_opens();
  platform::testing::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with(services::installation_folder() + "/examples")) << opened[0];
}

// Example Folder through the desktop's opener: one that finds no program for the folder (it
// ends with 3) leads to a box with the folder's full name; one still running when the wait
// ends has a program shown in the foreground, so no box comes and the command has returned.
TEST_F(FileCommands, ExampleFolderSaysWhenNoProgramOpensIt) {
  const std::string examples = services::installation_folder() + "/examples";
  fs::create_directories(examples);
  struct Case {
    const char* opener;
    bool box;
  };
  for (const Case& c : {Case{"exit 3", true}, Case{"exec /bin/sleep 30", false}}) {
    SCOPED_TRACE(c.opener);
    boxes_before_ = platform::testing::message_boxes_seen().size();
    const fundara_test::FakeOpener opener(root(), c.opener);
    if (c.box) platform::testing::answer_message_box(ok);
    click_menu(app::kExampleFolderCommand);
    EXPECT_NE(opener.pid(), 0) << "the opener did not run";
    if (c.box) {
      ASSERT_EQ(new_boxes().size(), 1u);
      EXPECT_EQ(new_boxes()[0].text, "Could not open folder:\n" + examples);
      EXPECT_EQ(new_boxes()[0].title, "Fundara");
    } else {
      EXPECT_TRUE(opener.running());
      EXPECT_TRUE(new_boxes().empty());
    }
  }
}

// About from the Help menu shows the box; its OK hides it and leaves the window as it was.
TEST_F(FileCommands, AboutOkHidesTheBox) {
  open_by_menu(p_);
  const WindowNames before = window_names();
  click_menu(40063);
  const platform::Handle about = dialogs::dialog_window_by_id(146);
  ASSERT_NE(about, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(about));
  EXPECT_EQ(platform::text(dialogs::dialog_field(about, 1234)), "Fundara 2.6.2");
  windows::ToolkitEvent ok_button;
  ok_button.window = 146;
  ok_button.value1 = 1242;
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::push_button, ok_button));
  EXPECT_FALSE(platform::is_shown(about));
  EXPECT_EQ(window_names(), before);
}

// New's question, as Open, the recent files, Exit and the window's close ask it.
void expect_save_question(const platform::testing::MessageBoxSeen& box) {
  EXPECT_EQ(box.title, "Saving File Confirm");
  EXPECT_EQ(box.text, "Do you want to save the changes to the input file?");
  EXPECT_EQ(box.buttons, (std::vector<int>{yes, no, cancel}));
  EXPECT_EQ(box.icon, 2);
  EXPECT_EQ(box.default_button, yes);
}

// A CPT read from a column file and stored as the import stores it.
void import_cpt(model::ProjectModel& project) {
  cpt::CptReadSettings settings;
  settings.file_name = "/data/site CPT-3.txt";
  const cpt::CptReadOutcome read = cpt::read_cpt_file("0.0 0.0 0 0\n1.0 2.5 30 5\n2.0 4.0 45 9\n", settings);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(cpt::store_imported_cpt(project.CPTSTORE, read, settings.file_name), 1);
}

// The project as its file holds it goes without a question: just opened, saved after a change,
// or a new project nobody typed into. Only New asks whatever the project holds.
TEST_F(FileCommands, AnUnchangedProjectGoesWithoutAQuestion) {
  const std::string q = folder_ + "/q.fdr";
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  open_by_menu(p_);
  open_by_menu(q);
  expect_project_file(window_names(), q);
  app::app_state().project.PROJECTTITLE.TITLE = "Changed, then saved";
  import_cpt(app::app_state().project);
  click_toolbar(app::kSaveButton);
  platform::testing::answer_file_dialog(p_);
  click_toolbar(app::kOpenButton);
  expect_project_file(window_names(), p_);
  EXPECT_TRUE(new_boxes().empty());

  platform::testing::answer_message_box(no);
  click_menu(app::kNewCommand);
  ASSERT_EQ(new_boxes().size(), 1u);
  expect_save_question(new_boxes()[0]);
  ASSERT_EQ(main_title(), "Fundara  -  Untitled");
  open_by_menu(q);
  expect_project_file(window_names(), q);
  EXPECT_EQ(app::app_state().project.PROJECTTITLE.TITLE.trimmed(), "Changed, then saved");
  EXPECT_EQ(new_boxes().size(), 1u);
}

// Work Save would keep makes Open ask first, as New asks: Cancel keeps the project, its names
// and its file, and no file dialog opens; Yes saves, then opens; No opens, the file untouched.
// The changes: a field that the older change check compares, an imported CPT that it does not,
// and input in an untitled project (Yes then names it through Save As).
TEST_F(FileCommands, ChangedWorkAsksBeforeOpen) {
  struct Change {
    const char* what;
    bool untitled;
    void (*change)(model::ProjectModel&);
  };
  const Change changes[] = {
      {"a changed field", false, [](model::ProjectModel& m) { m.PROJECTTITLE.TITLE = "Changed since it was opened"; }},
      {"an imported CPT", false, import_cpt},
      {"untitled with input", true, [](model::ProjectModel& m) { m.PROJECTTITLE.TITLE = "Typed into a new project"; }},
  };
  const std::string q = folder_ + "/q.fdr";
  const std::string named = folder_ + "/named.fdr";
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  const std::string p_bytes = file_contents(p_);
  for (const Change& c : changes) {
    for (const int answer : {cancel, yes, no}) {
      SCOPED_TRACE(std::string(c.what) + ", answer " + std::to_string(answer));
      if (c.untitled) {
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
      } else {
        put_file(p_, p_bytes);
        open_by_menu(p_);
      }
      c.change(app::app_state().project);
      const WindowNames before = window_names();
      const model::ProjectFileBytes changed = model::project_file_bytes(app::app_state().project);
      fs::remove(named);
      boxes_before_ = platform::testing::message_boxes_seen().size();
      const std::size_t file_dialogs = platform::testing::file_dialogs_seen().size();

      platform::testing::answer_message_box(answer);
      if (answer == yes && c.untitled) platform::testing::answer_file_dialog(named);
      if (answer != cancel) platform::testing::answer_file_dialog(q);
      click_menu(app::kOpenCommand);

      ASSERT_EQ(new_boxes().size(), 1u);
      expect_save_question(new_boxes()[0]);
      const std::string saved_to = c.untitled ? named : p_;
      if (answer == cancel) {
        EXPECT_EQ(platform::testing::file_dialogs_seen().size(), file_dialogs);
        EXPECT_EQ(window_names(), before);
        EXPECT_EQ(model::project_file_bytes(app::app_state().project).bytes, changed.bytes);
      } else {
        expect_project_file(window_names(), q);
        EXPECT_EQ(app::app_state().project.CPTSTORE.NUMCPT, fundara_example::example_project()->CPTSTORE.NUMCPT);
      }
      const std::string held = fs::exists(saved_to) ? file_contents(saved_to) : std::string();
      const std::string written(reinterpret_cast<const char*>(changed.bytes.data()), changed.bytes.size());
      if (answer == yes) {
        EXPECT_EQ(held, written);
      } else {
        EXPECT_EQ(held, c.untitled ? std::string() : p_bytes);
      }
      // The changed project kept by Cancel goes without saving when the next case opens p.fdr.
      if (answer == cancel && !c.untitled) platform::testing::answer_message_box(no);
    }
  }
}

// A recent file asks the same question before it replaces changed work: Cancel keeps the
// project and its names, No opens the file.
TEST_F(FileCommands, ARecentFileAsksBeforeItReplacesChangedWork) {
  const std::string q = folder_ + "/q.fdr";
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), q));
  open_by_menu(q);
  open_by_menu(p_);  // p first, q second
  import_cpt(app::app_state().project);
  const WindowNames before = window_names();
  platform::testing::answer_message_box(cancel);
  click_menu(app::kRecentItems[1]);
  ASSERT_EQ(new_boxes().size(), 1u);
  expect_save_question(new_boxes()[0]);
  EXPECT_EQ(window_names(), before);
  EXPECT_EQ(app::app_state().project.CPTSTORE.NUMCPT, 1);

  platform::testing::answer_message_box(no);
  click_menu(app::kRecentItems[1]);
  ASSERT_EQ(new_boxes().size(), 2u);
  EXPECT_EQ(window_names().current, q);
  EXPECT_EQ(app::app_state().project.CPTSTORE.NUMCPT, fundara_example::example_project()->CPTSTORE.NUMCPT);
}

// The main window's close box, its request carried through the loop.
void close_main_window() {
  platform::testing::request_close(windows::window_slot(0).frame);
  for (int i = 0; i < 100; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
    if (kind == windows::kind::close && event.window == 0) return;
  }
  ADD_FAILURE() << "no close request of the main window";
}

std::vector<int>& exit_codes() {
  static std::vector<int> codes;
  return codes;
}

// Exit and the main window's close ask as Open does when work would be lost: Cancel keeps the
// program and the project; No ends it unsaved.
TEST_F(FileCommands, ExitAndTheWindowsCloseAskAboutChangedWork) {
  exit_codes().clear();
  services::service_hooks().exit_process = [](int code) { exit_codes().push_back(code); };
  open_by_menu(p_);
  const std::string saved = file_contents(p_);
  app::app_state().project.PROJECTTITLE.TITLE = "Unsaved";
  struct Step {
    const char* what;
    bool by_close_box;
    int answer;
  };
  const Step steps[] = {{"Exit, Cancel", false, cancel}, {"close box, Cancel", true, cancel}, {"close box, No", true, no}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const bool ends = step.answer == no;
    const std::size_t boxes = new_boxes().size();
    platform::testing::answer_message_box(step.answer);
    if (step.by_close_box) {
      close_main_window();
    } else {
      click_menu(app::kExitCommand);
    }
    ASSERT_EQ(new_boxes().size(), boxes + 1);
    expect_save_question(new_boxes().back());
    EXPECT_EQ(app::program_ended(), ends);
    EXPECT_EQ(exit_codes(), ends ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(platform::is_live(windows::window_slot(0).frame), !ends);
    if (ends) break;
    EXPECT_EQ(app::app_state().project.PROJECTTITLE.TITLE.trimmed(), "Unsaved");
    EXPECT_EQ(app::app_state().current_project_file, p_);
  }
  EXPECT_EQ(file_contents(p_), saved);
}

// Exit of the project as its file holds it asks nothing and ends through the toolkit's exit hook.
TEST_F(FileCommands, ExitOfAnUnchangedProjectEndsWithoutAQuestion) {
  open_by_menu(p_);
  exit_codes().clear();
  services::service_hooks().exit_process = [](int code) { exit_codes().push_back(code); };
  click_menu(app::kExitCommand);
  EXPECT_EQ(exit_codes(), std::vector<int>{0});
  EXPECT_TRUE(app::program_ended());
  EXPECT_TRUE(new_boxes().empty());
  EXPECT_FALSE(platform::is_live(windows::window_slot(0).frame));
}

}  // namespace file_commands_test
