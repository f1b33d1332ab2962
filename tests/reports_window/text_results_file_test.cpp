// View Output File on a project run for real: the file beside the project, opened from the
// results window's menu and toolbar, printed to PDF; and every way the write can fail, each
// leaving the old file whole, nothing behind and a box saying why.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "fake_opener.h"
#include "hardcopy/documents.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/desktop.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "model/project_model.h"
#include "reports/text_results_file.h"
#include "reports_text/results_text.h"
#include "results_window_fixture.h"
#include "services/atomic_save.h"
#include "scratch_files.h"
#include "test_printers.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::listing;
using fundara_test::put_file;
using platform::testing::MessageBoxSeen;
using reports::TextFileStatus;

class TextResultsFile : public results_window_test::ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    platform::testing::record_desktop_opens();
  }
  void TearDown() override {
    platform::testing::stop_recording_desktop_opens();
    ResultsWindow::TearDown();
  }

  // The write on its own, with the box it shows (answered OK) when it shows one.
  reports::TextFileOutcome save(const std::string& project_file, std::vector<MessageBoxSeen>& boxes,
                                std::string_view web_address = {}, int print_mode = 0) {
    const std::size_t before = boxes_before();
    platform::testing::answer_message_box(1);
    const reports::TextFileOutcome outcome =
        reports::SAVEFUNDARARESULTSINTOTEXTFILE(project(), project_file, print_mode, web_address);
    boxes = boxes_since(before);
    if (boxes.empty()) platform::testing::reset_dialog_responders();  // the answer unused
    return outcome;
  }

  // The printer set up as a PDF printer writing to a file of the scratch folder, its name.
  std::string printing_to_pdf() {
    platform::testing::set_printers({test_printers::test_printer("Office", false)});
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::IGrHardcopyDevice(1, 10);
    hardcopy::IGrHardcopySet(41, 1);
    const std::string pdf = at("pile.pdf");
    hardcopy::settings().output_file.assign(pdf);
    return pdf;
  }

  static std::string text_of(const std::string& project_file) {
    return reports_text::results_text(project(), project_file);
  }
};

std::string joined(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// From the window's File menu and from its toolbar alike: the file beside the project holds
// the whole text, and the desktop is asked to open exactly that file.
TEST_F(TextResultsFile, MenuAndToolbarWriteTheFileBesideTheProjectAndOpenIt) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run_project(units);
    open_window();
    ASSERT_TRUE(results::output_window_open());
    const std::string text_file = at("pile.txt");
    for (const bool toolbar : {false, true}) {
      fs::remove(text_file);
      const std::size_t opens = platform::testing::desktop_opens().size();
      if (toolbar)
        click_output_toolbar(40128);
      else
        click_output_menu(40068);
      const std::string written = file_contents(text_file);
      EXPECT_EQ(written, text_of(path_));
      EXPECT_NE(written.find("     Project Name: Quay wall"), std::string::npos);
      EXPECT_NE(written.find(units == 1 ? "Minimum Pile Length, Lmin (m): " : "Minimum Pile Length, Lmin (ft): "),
                std::string::npos);
      const std::vector<std::string> opened = platform::testing::desktop_opens();
      ASSERT_EQ(opened.size(), opens + 1);
      EXPECT_EQ(opened.back(), platform::file_url(text_file));
    }
    results::CLOSEOUTPUTWINDOW();
  }
}

// A written file that no program opens (the desktop's opener ends with 3) is said in a box as
// saved, with its full name; the file stays written.
TEST_F(TextResultsFile, AFileNoProgramOpensIsSaidInABox) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  platform::testing::stop_recording_desktop_opens();
  const fundara_test::FakeOpener opener(root(), "exit 3");
  const std::size_t before = boxes_before();
  platform::testing::answer_message_box(1);
  click_output_toolbar(40128);
  EXPECT_NE(opener.pid(), 0) << "the opener did not run";
  EXPECT_EQ(file_contents(at("pile.txt")), text_of(path_));
  const std::vector<MessageBoxSeen> boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The file was saved:\n" + at("pile.txt") + "\nNo program is set up to open it.");
  EXPECT_EQ(boxes[0].title, "Fundara");
  results::CLOSEOUTPUTWINDOW();
}

// Projects named in every way, each opened and its text file written from the results window's
// menu: the file lies in the project's own folder under the project file's name (its extension
// replaced), and the notes of the user's beside the folder, where a name cut by four characters
// would have gone, keep their bytes.
TEST_F(TextResultsFile, TheFileLiesInTheProjectsFolderUnderTheProjectsName) {
  run_project();
  struct Case {
    const char* folder;
    const char* project;
    const char* text;
  };
  const Case cases[] = {{"sub", "a.fdr", "a.txt"},     {"sub", "a.FDR", "a.txt"},  {"sub", "a.b", "a.txt"},
                        {"sub", "noext", "noext.txt"}, {"sub", "x.data", "x.txt"}, {"dir.d", "p", "p.txt"},
                        {"sub", "abcd", "abcd.txt"}};
  const std::string note = "a note of the user's";
  const char* const notes[] = {"sub.txt", "dir.txt", "dir.d.txt"};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.project);
    const std::string place = at("case" + std::to_string(++k));
    const std::string folder = place + "/" + c.folder;
    fs::create_directories(folder);
    for (const char* name : notes) put_file(place + "/" + name, note);
    const std::string project_file = folder + "/" + c.project;
    ASSERT_TRUE(run_support::write_project(project(), project_file));
    ASSERT_TRUE(views_test::open_project(project_file));
    open_window();
    ASSERT_TRUE(results::output_window_open());
    click_output_menu(40068);
    EXPECT_EQ(listing(folder), (std::set<std::string>{c.project, c.text}));
    EXPECT_EQ(file_contents(folder + "/" + c.text), text_of(project_file));
    ASSERT_FALSE(platform::testing::desktop_opens().empty());
    EXPECT_EQ(platform::testing::desktop_opens().back(), platform::file_url(folder + "/" + c.text));
    EXPECT_EQ(listing(place), (std::set<std::string>{c.folder, notes[0], notes[1], notes[2]}));
    for (const char* name : notes) EXPECT_EQ(file_contents(place + "/" + name), note) << name;
    results::CLOSEOUTPUTWINDOW();
  }
}

// Old tables under input changed since the run are not written; the file is, and it opens.
TEST_F(TextResultsFile, TablesOfAnEarlierRunAreLeftOutUnlessTheyAreCurrent) {
  run_project();
  const char* const titles[] = {"Axial Pile Capacity Analysis Results", "Pile Settlement Analysis Results",
                                "Axial Load Distribution Results"};
  const std::string current = text_of(path_);
  for (const char* title : titles) EXPECT_NE(current.find(title), std::string::npos) << title;
  project().RESULTSFLAG = 0;  // the arrays still hold the run's values
  std::vector<MessageBoxSeen> boxes;
  ASSERT_EQ(save(path_, boxes).status, TextFileStatus::written);
  EXPECT_TRUE(boxes.empty());
  const std::string written = file_contents(at("pile.txt"));
  for (const char* title : titles) EXPECT_EQ(written.find(title), std::string::npos) << title;
  EXPECT_NE(written.find("Soil Layer Thickness Input"), std::string::npos);
  // A second write replaces the first whole.
  project().PROJECTTITLE.TITLE = "Renamed";
  ASSERT_EQ(save(path_, boxes).status, TextFileStatus::written);
  EXPECT_EQ(file_contents(at("pile.txt")), text_of(path_));
  EXPECT_EQ(platform::testing::desktop_opens().size(), 2u);
}

// A project file named like its own text file, directly or through a link: nothing is written
// over it and nothing opens.
TEST_F(TextResultsFile, TheProjectFileItselfIsNeverOverwritten) {
  run_project();
  const std::string p = at("p.txt");
  put_file(p, "project bytes");
  put_file(at("q.fdr"), "other project bytes");
  ASSERT_EQ(::symlink("q.fdr", at("q.txt").c_str()), 0);
  struct Case {
    std::string project_file, text_file, kept;
  };
  for (const Case& c : {Case{p, p, "project bytes"}, Case{at("q.fdr"), at("q.txt"), "other project bytes"}}) {
    std::vector<MessageBoxSeen> boxes;
    EXPECT_EQ(save(c.project_file, boxes).status, TextFileStatus::is_project_file);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, joined({"Could not save file:", c.text_file, "It is the project file."}));
    EXPECT_EQ(boxes[0].title, "Fundara");
    EXPECT_EQ(boxes[0].icon, 1);
    EXPECT_EQ(file_contents(c.project_file), c.kept);
  }
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
}

// The folder gone since the project was opened: the system's reason in the save box.
TEST_F(TextResultsFile, AFolderRemovedGivesTheSaveBoxWithTheReason) {
  run_project();
  const std::string gone = at("gone/pile.fdr");
  std::vector<MessageBoxSeen> boxes;
  const reports::TextFileOutcome outcome = save(gone, boxes);
  EXPECT_EQ(outcome.status, TextFileStatus::failed);
  EXPECT_EQ(outcome.system_error, ENOENT);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, joined({"Could not save file:", at("gone/pile.txt"), "No such file or directory"}));
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
}

// A folder that refuses the file names the text file's folder, not the current one; the web
// address is the last line only when there is one. A name without a folder makes its text
// file in the current folder, which is then the one named.
TEST_F(TextResultsFile, AFolderWithoutAccessIsNamedInItsOwnBox) {
  run_project();
  fs::create_directories(at("elsewhere"));
  const std::string head = joined({"Fundara", std::string(55, '_'), " "});
  const auto expected = [&head](const std::string& folder, bool address) {
    std::string text = head + "\n" + joined({"No access right in the folder of " + folder, "Please try a different folder."});
    return address ? text + "\nwww.example.test" : text;
  };
  for (const int error : {EACCES, EPERM, EROFS}) {
    SCOPED_TRACE(error);
    std::vector<MessageBoxSeen> boxes;
    services::atomic_save_fault(services::SaveStep::create, error);
    EXPECT_EQ(save(at("quay/pile.fdr"), boxes, "www.example.test").status, TextFileStatus::no_access);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, expected(at("quay"), true));
    EXPECT_EQ(boxes[0].icon, 3);
    EXPECT_EQ(boxes[0].title, "Fundara");

    ASSERT_EQ(::chdir(at("elsewhere").c_str()), 0);
    services::atomic_save_fault(services::SaveStep::create, error);
    EXPECT_EQ(save("a.fd", boxes).status, TextFileStatus::no_access);
    ASSERT_EQ(::chdir(root().c_str()), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, expected(at("elsewhere"), false));
  }

  if (::geteuid() != 0) {  // root writes into any folder
    fs::create_directories(at("locked"));
    fs::permissions(at("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<MessageBoxSeen> boxes;
    EXPECT_EQ(save(at("locked/pile.fdr"), boxes).status, TextFileStatus::no_access);
    fs::permissions(at("locked"), fs::perms::owner_all);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, expected(at("locked"), false));
    EXPECT_TRUE(listing(at("locked")).empty());
  }
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
}

// The file size limit reached mid-write: the old file stays whole, no temporary file is left,
// the save box gives the reason and nothing opens.
TEST_F(TextResultsFile, AWriteCutShortKeepsTheOldFile) {
  run_project();
  put_file(at("pile.txt"), "the earlier file");
  const std::set<std::string> before = listing(root());
  rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 4096;  // far less than the text
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<MessageBoxSeen> boxes;
  const reports::TextFileOutcome outcome = save(path_, boxes);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(outcome.status, TextFileStatus::failed);
  EXPECT_EQ(outcome.system_error, EFBIG);
  EXPECT_EQ(file_contents(at("pile.txt")), "the earlier file");
  EXPECT_EQ(listing(root()), before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, joined({"Could not save file:", at("pile.txt"), "File too large"}));
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
}

// Print mode 1 prints the file instead of opening it; on a PDF printer its lines are there.
TEST_F(TextResultsFile, PrintModeOnePrintsTheFile) {
  run_project();
  const std::string pdf = printing_to_pdf();
  std::vector<MessageBoxSeen> boxes;
  EXPECT_EQ(save(path_, boxes, {}, 1).status, TextFileStatus::written);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
  hardcopy::IGrHardcopy("S");
  const std::string text =
      test_support::command_output("PATH=/usr/local/bin:/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Program: Fundara"), std::string::npos) << text;
  EXPECT_NE(text.find("Project Name: Quay wall"), std::string::npos) << text;
  EXPECT_NE(text.find("Soil Layer Thickness Input"), std::string::npos) << text;
}

// The file is for editors and viewers: UTF-8 without a byte-order mark, a title's and a
// material's "\u00f8", "\u00e9" and "\u20ac" in it as they read them. Printed, the file shows them
// all the same.
TEST_F(TextResultsFile, TheFileIsUtf8AndPrintsTheSameLetters) {
  run_project();
  const std::string letters = "Kai \xf8st \xe9t\xe9 \x80" "5";
  const std::string utf8_letters = "Kai \u00f8st \u00e9t\u00e9 \u20ac" "5";
  project().PROJECTTITLE.TITLE.assign(letters);
  model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALNAME[1].assign("Sand " + letters);
  std::vector<MessageBoxSeen> boxes;
  ASSERT_EQ(save(path_, boxes).status, TextFileStatus::written);
  const std::string written = file_contents(at("pile.txt"));
  EXPECT_NE(written.find("Project Name: " + utf8_letters), std::string::npos) << written;
  EXPECT_NE(written.find("Sand " + utf8_letters), std::string::npos) << written;
  EXPECT_EQ(written.find('\xf8'), std::string::npos);
  EXPECT_NE(written.substr(0, 3), "\xef\xbb\xbf");

  const std::string pdf = printing_to_pdf();
  EXPECT_EQ(save(path_, boxes, {}, 1).status, TextFileStatus::written);
  hardcopy::IGrHardcopy("S");
  const std::string text =
      test_support::command_output("PATH=/usr/local/bin:/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Project Name: " + utf8_letters), std::string::npos) << text;
}

}  // namespace
