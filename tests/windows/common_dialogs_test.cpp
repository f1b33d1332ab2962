// The file and colour dialogs on the offscreen window system: where they start, what they
// offer, what the caller gets back (or keeps), the prompts, and the rules for names and
// filters they start from.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modal_fixture.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"
#include "windows/startup.h"

namespace {

namespace fs = std::filesystem;
namespace answer = platform::box_answer;
namespace testing_dialogs = platform::testing;
using toolkit_test::Modal;

// The closing bar is part of the filter's form: the last character names the separator, here a
// bar, and the text is then split into descriptions and patterns. Without it the whole filter is
// refused, as BadFiltersOfferAllFiles checks.
constexpr std::string_view kOpenFilter = "Fundara file (*.fdr)|*.fdr|";
constexpr std::string_view kSaveFilter = "Fundara files (*.fdr)|*.fdr|";

// Compares exactly, case included, so a test that looks for "X.FDR" also checks that the dialog
// lists the name as it is on disk.
bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A folder of project files (one written upper case, as conversions write them), a text file
// and a sub-folder; the current directory is put back afterwards.
class FileDialog : public Modal {
 protected:
  void SetUp() override {
    Modal::SetUp();
    // Has to be a writable array, since mkdtemp overwrites the six X's in place with the name it
    // made.
    char pattern[] = "/tmp/fundara-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Each stream is a temporary that closes at the end of its statement, so the three files are
    // complete on disk before a dialog lists the folder.
    for (const char* name : {"X.FDR", "b.fdr", "notes.txt"}) std::ofstream(folder_ + "/" + name) << "x";
    fs::create_directory(folder_ + "/sub");
    previous_cwd_ = fs::current_path();
  }
  void TearDown() override {
    // Must come before the removal: a test may have moved into folder_ or its sub-folder, directly
    // or through flag 8, and the process would be left in a directory that no longer exists.
    fs::current_path(previous_cwd_);
    fs::remove_all(folder_);
    // The offset outlives a dialog and a test. Some tests move it to 60, 35, while others expect
    // 20, 20 without setting it, so it is put back here.
    windows::DialogPlacementDefaultSet(20, 20);
    Modal::TearDown();
  }
  const std::string& folder() const { return folder_; }
  // The record of the dialog shown last, looked up afresh on each call. At least one file dialog
  // must have been shown in the test, as back() on an empty list is undefined.
  static const testing_dialogs::FileDialogSeen& seen() { return testing_dialogs::file_dialogs_seen().back(); }

 private:
  std::string folder_;
  fs::path previous_cwd_;
};

TEST_F(FileDialog, OpensInTheFolderOfTheNameWithTheNameReadyAndOffersBothCases) {
  auto name = services::FixedText<260>::from(folder() + "/b.fdr");
  int filter_index = 1;
  // Answers are set up before the call, because WSelectFile returns only when its dialog has
  // ended. The checks afterwards read what was recorded while it was up.
  testing_dialogs::answer_file_dialog("X.FDR");
  // 40 is 32 + 8: a default extension, and the current directory follows the choice. Bit 1 is not
  // set, so this is an open dialog, and without 2 or 128 a missing file raises no question.
  windows::WSelectFile(kOpenFilter, 40, name, std::string_view("Open File"), &filter_index);
  EXPECT_EQ(seen().folder, folder());
  EXPECT_EQ(seen().name, "b.fdr");
  EXPECT_EQ(seen().title, "Open File");
  ASSERT_EQ(seen().filters.size(), 1u);
  EXPECT_EQ(seen().filters[0].description, "Fundara file (*.fdr)");
  EXPECT_EQ(seen().filters[0].patterns, "*.fdr");
  EXPECT_FALSE(seen().options.save);
  // The pattern *.fdr finds X.FDR too, so case is ignored in matching. The sub-folder is listed
  // although it fits no pattern, while notes.txt is held back.
  EXPECT_TRUE(contains(seen().listed, "X.FDR"));
  EXPECT_TRUE(contains(seen().listed, "b.fdr"));
  EXPECT_TRUE(contains(seen().listed, "sub"));
  EXPECT_FALSE(contains(seen().listed, "notes.txt"));
  // The bare name typed is joined to the folder the dialog shows, not to the current directory.
  EXPECT_EQ(name.trimmed(), folder() + "/X.FDR");
  // 1 stands for a confirmed dialog and 2 for a cancelled one; WDialogInfo(4) gives 1 and 0 for
  // the same two outcomes.
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(windows::WDialogInfo(4), 1);
  EXPECT_EQ(filter_index, 1);
}

TEST_F(FileDialog, WhereItOpensForNamesOfEveryShape) {
  // The current directory is made different from folder(), so that a case which falls back to it
  // can be told from one which takes the folder out of the name.
  fs::current_path(folder() + "/sub");
  const std::string cwd = folder() + "/sub";
  struct Case {
    std::string given;
    std::string opens_in;
    std::string name;
  };
  // A name without a folder, or with one that does not exist, opens in the current directory, yet
  // its last part is still offered: folder()/missing/a.fdr gives "a.fdr" there. A closing slash or
  // ".." leaves no name to offer.
  const std::vector<Case> cases = {
      {"", cwd, ""},
      {"    ", cwd, ""},
      {"plain.fdr", cwd, "plain.fdr"},
      {"   " + folder() + "/b.fdr   ", folder(), "b.fdr"},
      {folder() + "/", folder(), ""},
      {"/", "/", ""},
      {"/top.fdr", "/", "top.fdr"},
      {folder() + "/missing/a.fdr", cwd, "a.fdr"},
      // Colons and backslashes are ordinary characters of a name here.
      {"c:\\piles\\a.fdr", cwd, "c:\\piles\\a.fdr"},
      {folder() + "/sub/..", folder(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.given + "\"");
    services::FixedText<260> name = services::FixedText<260>::from(c.given);
    const services::FixedText<260> before = name;
    // Cancelling keeps the cases independent. The flags include 8, so a confirmed choice could
    // move the current directory that later cases count on.
    testing_dialogs::cancel_file_dialog();
    windows::WSelectFile(kOpenFilter, 40, name, std::string_view("Open File"));
    // The expected folder is resolved first, so "/sub/.." has to open as folder() itself and not
    // as the unresolved path.
    EXPECT_EQ(fs::path(seen().folder), fs::weakly_canonical(c.opens_in));
    EXPECT_EQ(seen().name, c.name);
    // The whole text is compared, so the blanks around a padded name must survive as well.
    EXPECT_TRUE(name == before);
  }
}

TEST_F(FileDialog, CancelKeepsTheNameAndAnswersZero) {
  auto name = services::FixedText<260>::from(folder() + "/b.fdr");
  const auto before = name;
  int filter_index = 1;
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(kOpenFilter, 40, name, std::nullopt, &filter_index);
  EXPECT_TRUE(name == before);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(windows::WDialogInfo(4), 0);
  // A cancel is no error. The status is what tells it from a choice that did not fit, since
  // ModalAnswer gives 2 for both.
  EXPECT_EQ(services::ErrorQuery(1), 0);
  // A blank title asks for a file.
  EXPECT_EQ(seen().title, "Select File");
}

TEST_F(FileDialog, SeveralFilesComeAsTheFolderAndTheNamesEachEndedByAZeroByte) {
  services::FixedText<400> name = services::FixedText<400>::from(folder() + "/");
  // Several names are typed in quotes with a blank between them, and they come back in the order
  // typed.
  testing_dialogs::answer_file_dialog("\"b.fdr\" \"X.FDR\"");
  windows::WSelectFile(kOpenFilter, 16 + 128, name);
  EXPECT_TRUE(seen().options.multiple);
  // The length 14 is given because a plain literal would end at its first zero byte: 1 + 5 + 1 + 5
  // + 2, with the two zero bytes at the end closing the last name and then the list.
  const std::string expected = folder() + std::string("\0b.fdr\0X.FDR\0\0", 14);
  EXPECT_EQ(std::string(name.view().substr(0, expected.size())), expected);
  // After the list the rest of the text is blanks, so nothing of an earlier, longer name shows
  // through.
  EXPECT_TRUE(services::is_blank(name.view().substr(expected.size())));
  EXPECT_EQ(windows::ModalAnswer(), 1);

  // A save dialog chooses one file whatever the flags say.
  name.assign(folder() + "/");
  testing_dialogs::answer_file_dialog("new.fdr");
  windows::WSelectFile(kSaveFilter, 1 + 16, name);
  EXPECT_FALSE(seen().options.multiple);
  EXPECT_EQ(name.trimmed(), folder() + "/new.fdr");
}

TEST_F(FileDialog, AChoiceLongerThanTheNameGivesStatus1023AndKeepsTheName) {
  const std::string start = folder() + "/b.fdr";
  // Exactly the chosen path's length: no room for its end.
  std::vector<char> storage(start.size(), ' ');
  const services::TextRef name(storage.data(), storage.size());
  name.assign(start);
  // Choosing b.fdr again gives a path of exactly start.size() characters. A name of n characters
  // takes a path of at most n - 1, so this one is refused by a single character.
  testing_dialogs::answer_file_dialog("b.fdr");
  windows::WSelectFile(kOpenFilter, 40, name);
  EXPECT_EQ(services::ErrorQuery(1), 1023);
  EXPECT_EQ(name.view(), start);
  EXPECT_EQ(windows::ModalAnswer(), 2);

  // One more character and it fits.
  storage.push_back(' ');
  // A new TextRef is needed, since push_back may move the vector's characters and name was built
  // on the old address.
  const services::TextRef wider(storage.data(), storage.size());
  // X.FDR is as long as b.fdr, so the path has the same length as the one refused, and only the
  // added character makes the difference.
  testing_dialogs::answer_file_dialog("X.FDR");
  windows::WSelectFile(kOpenFilter, 40, wider);
  EXPECT_EQ(wider.trimmed(), folder() + "/X.FDR");
  EXPECT_EQ(windows::ModalAnswer(), 1);
}

TEST_F(FileDialog, SaveAsksBeforeReplacingAndAddsTheExtension) {
  auto name = services::FixedText<260>::from(folder() + "/");
  // Flags 43: save, prompt, default extension, directory follows.
  testing_dialogs::answer_file_dialog("b");
  testing_dialogs::answer_message_box(answer::no);
  testing_dialogs::answer_file_dialog("X.FDR");
  testing_dialogs::answer_message_box(answer::yes);
  windows::WSelectFile(kSaveFilter, 43, name, std::string_view("Save File As"));
  const auto& boxes = testing_dialogs::message_boxes_seen();
  ASSERT_EQ(boxes.size(), 2u);
  // 22 is the length of the first line with its line break; the wording after it is left open.
  EXPECT_EQ(boxes[0].text.substr(0, 22), "b.fdr already exists.\n");
  EXPECT_EQ(boxes[0].buttons, (std::vector<int>{answer::yes, answer::no}));
  EXPECT_EQ(boxes[0].title, "Save File As");
  // X.FDR already has an extension, so no .fdr is added to it.
  EXPECT_EQ(name.trimmed(), folder() + "/X.FDR");
  EXPECT_EQ(fs::current_path(), fs::path(folder()));

  // A new name is taken without a question.
  testing_dialogs::answer_file_dialog("fresh");
  // "fresh" gets its .fdr before the file is looked for, and as fresh.fdr does not exist the count
  // of boxes stays at two.
  windows::WSelectFile(kSaveFilter, 43, name, std::string_view("Save File As"));
  EXPECT_EQ(name.trimmed(), folder() + "/fresh.fdr");
  EXPECT_EQ(testing_dialogs::message_boxes_seen().size(), 2u);
}

TEST_F(FileDialog, OpenRefusesMissingFilesOrOffersToCreateThem) {
  auto name = services::FixedText<260>::from(folder() + "/");
  // 128: the file must exist; the dialog stays open after the warning.
  testing_dialogs::answer_file_dialog("missing.fdr");
  testing_dialogs::answer_message_box(answer::ok);
  // The warning does not end the dialog, so a further answer is needed to close it. The cancel
  // leaves name at the folder, where the next call starts.
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(kOpenFilter, 128, name);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  ASSERT_FALSE(testing_dialogs::message_boxes_seen().empty());
  EXPECT_NE(last_box().text.find("missing.fdr"), std::string::npos);

  // 2: asked whether to create it.
  testing_dialogs::answer_file_dialog("missing.fdr");
  testing_dialogs::answer_message_box(answer::yes);
  windows::WSelectFile(kOpenFilter, 2, name);
  EXPECT_EQ(last_box().buttons, (std::vector<int>{answer::yes, answer::no}));
  EXPECT_EQ(name.trimmed(), folder() + "/missing.fdr");

  // Neither: taken as it is (the reader reports what it cannot open).
  const std::size_t boxes = testing_dialogs::message_boxes_seen().size();
  // 40 has neither 2 nor 128, so a missing file is accepted and the number of boxes must not
  // change.
  testing_dialogs::answer_file_dialog("other.fdr");
  windows::WSelectFile(kOpenFilter, 40, name);
  EXPECT_EQ(name.trimmed(), folder() + "/other.fdr");
  EXPECT_EQ(testing_dialogs::message_boxes_seen().size(), boxes);

  // A folder that does not exist is refused unless flag 4 allows it.
  testing_dialogs::answer_file_dialog("nowhere/a.fdr");
  testing_dialogs::answer_message_box(answer::ok);
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(kOpenFilter, 0, name);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  testing_dialogs::answer_file_dialog("nowhere/a.fdr");
  windows::WSelectFile(kOpenFilter, 4, name);
  EXPECT_EQ(name.trimmed(), folder() + "/nowhere/a.fdr");
}

TEST_F(FileDialog, TheCurrentDirectoryFollowsOnlyWithFlag8) {
  // Starts outside the folder the dialog opens in. The first call chooses a file in sub without
  // flag 8 and must leave the directory alone; the second makes the same choice with the flag and
  // moves it.
  fs::current_path(folder());
  auto name = services::FixedText<260>::from(folder() + "/sub/");
  testing_dialogs::answer_file_dialog("a.fdr");
  windows::WSelectFile(kSaveFilter, 1, name);
  EXPECT_EQ(fs::current_path(), fs::path(folder()));
  testing_dialogs::answer_file_dialog("a.fdr");
  windows::WSelectFile(kSaveFilter, 1 + 8, name);
  EXPECT_EQ(fs::current_path(), fs::path(folder() + "/sub"));
}

TEST_F(FileDialog, FilterIndexInAndOut) {
  auto name = services::FixedText<260>::from(folder() + "/");
  const std::string filter = "Fundara file (*.fdr)|*.fdr|Text|*.txt|All files|*.*|";
  int index = 2;
  // The responder runs while the dialog is up, so its checks see the filter the caller asked for,
  // before the answer changes it to 3.
  testing_dialogs::respond_to_file_dialog([](const testing_dialogs::FileDialogSeen& s) {
    // The index counts from one: 2 is the Text pair, so only notes.txt and the sub-folder are
    // listed.
    EXPECT_EQ(s.filter_index, 2);
    EXPECT_EQ(s.listed, (std::vector<std::string>{"notes.txt", "sub"}));
    testing_dialogs::FileDialogAnswer a;
    a.filter_index = 3;
    a.typed = "b.fdr";
    return a;
  });
  windows::WSelectFile(filter, 0, name, std::nullopt, &index);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(seen().filters.size(), 3u);
  // Outside the list: the first.
  index = 9;
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(filter, 0, name, std::nullopt, &index);
  EXPECT_EQ(seen().filter_index, 1);
  // The dialog fell back to filter 1, but a cancelled call does not write that back: the caller
  // keeps its 9.
  EXPECT_EQ(index, 9);
}

TEST_F(FileDialog, BadFiltersOfferAllFiles) {
  auto name = services::FixedText<260>::from(folder() + "/");
  std::string long_filter;
  // Each pair takes 20 or 21 characters, so the text passes the limit of 1000 after about 48 of
  // them.
  for (int i = 0; long_filter.size() <= 1100; ++i) long_filter += "Files of kind " + std::to_string(i) + "|*.k|";
  for (const std::string& filter :
       {std::string(), std::string("   "), std::string("Fundara file (*.fdr)|*.fdr"), std::string("A|*.a|B|"), long_filter}) {
    SCOPED_TRACE(filter.substr(0, 40));
    testing_dialogs::cancel_file_dialog();
    windows::WSelectFile(filter, 0, name);
    // The long filter is the exception in this list: it is cut, not refused. Its whole pairs
    // remain, and as they all ask for *.k, b.fdr is not listed.
    if (filter == long_filter) {
      EXPECT_GT(seen().filters.size(), 10u);
      EXPECT_FALSE(contains(seen().listed, "b.fdr"));
    } else {
      // Each refused filter is replaced by a single entry that shows every file, so the user can
      // still choose.
      ASSERT_EQ(seen().filters.size(), 1u);
      EXPECT_TRUE(contains(seen().listed, "notes.txt"));
      EXPECT_TRUE(contains(seen().listed, "b.fdr"));
    }
  }
}

TEST_F(FileDialog, OpensAtTheOffsetInsideTheActiveWindow) {
  auto name = services::FixedText<260>::from(folder() + "/");
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(kOpenFilter, 0, name);
  EXPECT_EQ(seen().owner, frame());
  // The offset counts from the client area of the active window, while the dialog records a screen
  // position, so the expected point is converted first.
  const platform::Point at = platform::client_to_screen(client(), {20, 20});
  EXPECT_EQ(seen().position.x, at.x);
  EXPECT_EQ(seen().position.y, at.y);

  windows::DialogPlacementDefaultSet(60, 35);
  testing_dialogs::cancel_file_dialog();
  windows::WSelectFile(kOpenFilter, 0, name);
  const platform::Point moved = platform::client_to_screen(client(), {60, 35});
  EXPECT_EQ(seen().position.x, moved.x);
  EXPECT_EQ(seen().position.y, moved.y);
  EXPECT_EQ(windows::ClientPointToScreen(0, 0, 60, 35).x, moved.x);
  // With -1 the result is the same as with window 0 here.
  EXPECT_EQ(windows::ClientPointToScreen(-1, 0, 60, 35).y, moved.y);
  // No such window: the point as it was.
  EXPECT_EQ(windows::ClientPointToScreen(7, 0, 60, 35).x, 60);
}

// The printer dialogs' hook places as the others do but leaves the caption to its dialog.
TEST_F(FileDialog, TheInitHookOnlyPlaces) {
  windows::DialogPlacementDefaultSet(60, 35);
  windows::common_dialog_title_set("Stored title");
  // This local hides the fixture's frame() for the rest of the test, which therefore reaches the
  // window through client() only.
  platform::DialogFrame frame;
  frame.title = "Page Setup";
  windows::CommonDialogInitHook(frame);
  const platform::Point at = platform::client_to_screen(client(), {60, 35});
  EXPECT_TRUE(frame.placed);
  EXPECT_EQ(frame.position.x, at.x);
  EXPECT_EQ(frame.position.y, at.y);
  EXPECT_EQ(frame.title, "Page Setup");
  // The contrast to the hook above: this one puts the stored title in place of the dialog's own.
  windows::CommonDialogHook(frame);
  EXPECT_EQ(frame.title, "Stored title");
}

TEST_F(FileDialog, ADialogNobodyAnswersIsReportedAndCancelled) {
  // Comes before the first dialog, as this test leaves dialogs unanswered on purpose and counts
  // the reports itself.
  expect_unanswered_modals();
  auto name = services::FixedText<260>::from(folder() + "/b.fdr");
  const auto before = name;
  windows::WSelectFile(kOpenFilter, 40, name, std::string_view("Open File"));
  EXPECT_EQ(toolkit_test::watchdog_reports().size(), 1u);
  EXPECT_TRUE(name == before);
  EXPECT_EQ(windows::ModalAnswer(), 2);

  // A dialog left open by its answer takes the next responder; with none it is closed.
  testing_dialogs::answer_file_dialog("missing.fdr");
  testing_dialogs::answer_message_box(answer::ok);
  windows::WSelectFile(kOpenFilter, 128, name, std::string_view("Open File"));
  // The second call adds exactly one report. Its warning box was answered; only the dialog that
  // stayed open afterwards found no responder.
  EXPECT_EQ(toolkit_test::watchdog_reports().size(), 2u);
  EXPECT_TRUE(name == before);
}

// ---- names and filters ----------------------------------------------------------------------

TEST(FileNameParts, SplitAtTheLastSlash) {
  struct Case {
    std::string given, folder, name;
  };
  const std::string long_name(300, 'n');
  // Blanks at both ends are dropped, the text ends at a zero byte, and a name is cut to 255
  // characters. A last part that is exactly ".." belongs to the folder, but "a.." is a name. In
  // the last case the slash after the zero byte must not count, which leaves "/tmp" and "a".
  const std::vector<Case> cases = {
      {"/home/me/piles/a.fdr", "/home/me/piles", "a.fdr"},
      {"/", "/", ""},
      {"/a.fdr", "/", "a.fdr"},
      {"/home/me/", "/home/me", ""},
      {"a.fdr", "", "a.fdr"},
      {"  /x/y.fdr   ", "/x", "y.fdr"},
      {"d:\\piles\\a.fdr", "", "d:\\piles\\a.fdr"},
      {"/x/..", "/x/..", ""},
      {"..", "..", ""},
      {"a..", "", "a.."},
      {"", "", ""},
      {"      ", "", ""},
      {"/tmp/" + long_name, "/tmp", long_name.substr(0, 255)},
      {std::string("/tmp/a\0/b", 9), "/tmp", "a"},
  };
  for (const Case& c : cases) {
    const windows::FileNameParts parts = windows::file_name_parts(c.given);
    EXPECT_EQ(parts.folder, c.folder) << c.given;
    EXPECT_EQ(parts.name, c.name) << c.given;
  }
}

TEST(FileFilters, TheLastCharacterSeparatesDescriptionsAndPatterns) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Turns the filters into plain pairs, so that a whole list can be compared at once and its order
  // counts.
  const auto pairs = [](std::string_view filter) {
    Pairs out;
    for (const auto& f : windows::file_filters_of(filter)) out.emplace_back(f.description, f.patterns);
    return out;
  };
  EXPECT_EQ(pairs("Fundara file (*.fdr)|*.fdr|"), (Pairs{{"Fundara file (*.fdr)", "*.fdr"}}));
  // Blanks at the end are passed over before the separator is read; otherwise a blank would become
  // the separator.
  EXPECT_EQ(pairs("CSV file|*.CSV|   "), (Pairs{{"CSV file", "*.CSV"}}));
  // Any character can separate. The semicolon does not: "*.b;*.c" stays one text of two patterns.
  EXPECT_EQ(pairs("A#*.a#B#*.b;*.c#"), (Pairs{{"A", "*.a"}, {"B", "*.b;*.c"}}));
  // An empty description ends the list and keeps the pairs before it, whereas "A|*.a|B|" below, a
  // description with no pattern, loses even its good first pair.
  EXPECT_EQ(pairs("A|*.a||B|*.b|"), (Pairs{{"A", "*.a"}}));
  for (std::string_view bad : {"", "    ", "|", "A|*.a|B|", "Fundara file (*.fdr)|*.fdr", "A||"})
    EXPECT_TRUE(pairs(bad).empty()) << bad;
  // Cut at 1000 characters: the pairs that fit whole stay, nothing after the cut.
  std::string long_filter;
  // Each pair takes 14 characters with its separators, as in "Kind 100|*.k0|", so the hundred make
  // 1400. 71 of them fit whole in 1000, at 994.
  for (int i = 0; i < 100; ++i) long_filter += "Kind " + std::to_string(100 + i) + "|*.k" + std::to_string(i % 10) + "|";
  ASSERT_GT(long_filter.size(), 1000u);
  const Pairs cut = pairs(long_filter);
  ASSERT_FALSE(cut.empty());
  std::size_t length = 0;
  // The 2 counts the two separators of each pair, so that the sum is the length the pairs had in
  // the filter.
  for (const auto& [d, p] : cut) length += d.size() + p.size() + 2;
  EXPECT_LE(length, 1000u);
  // No pair is longer than 20 characters, so a shorter result would mean that a pair which fitted
  // had been dropped.
  EXPECT_GT(length, 1000u - 20u);
  EXPECT_EQ(cut.front(), (std::pair<std::string, std::string>{"Kind 100", "*.k0"}));
}

// ---- colours --------------------------------------------------------------------------------

using ColourDialog = Modal;

TEST_F(ColourDialog, CancelKeepsTheColourAndAChoiceReplacesIt) {
  int colour = 0x00ff00;
  testing_dialogs::cancel_colour_dialog();
  windows::WSelectColour(colour, std::string_view("Soil Layer Color"));
  EXPECT_EQ(colour, 0x00ff00);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  const auto& seen = testing_dialogs::colour_dialogs_seen().back();
  EXPECT_EQ(seen.title, "Soil Layer Color");
  EXPECT_EQ(seen.colour, 0x00ff00);
  EXPECT_EQ(seen.owner, frame());
  const platform::Point at = platform::client_to_screen(client(), {20, 20});
  EXPECT_EQ(seen.position.x, at.x);
  EXPECT_EQ(seen.position.y, at.y);

  testing_dialogs::answer_colour_dialog(0x123456);
  // Called without a title to get the default one. The record is then fetched again, since seen
  // still refers to the first dialog.
  windows::WSelectColour(colour);
  EXPECT_EQ(colour, 0x123456);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(windows::WDialogInfo(4), 1);
  EXPECT_EQ(testing_dialogs::colour_dialogs_seen().back().title, "Colour");
}

TEST_F(ColourDialog, ColoursOutsideTwentyFourBitsLoseTheirHighBits) {
  int colour = 0x7f000000 | 0x336699;
  const int given = colour;
  testing_dialogs::cancel_colour_dialog();
  std::array<int, 16> custom{};
  // -1 has all bits set, so it shows that custom colours are cut to their low 24 bits as well,
  // giving 0xffffff.
  custom.fill(-1);
  windows::WSelectColour(colour, std::nullopt, custom);
  EXPECT_EQ(colour, given);  // cancelled: as it was
  const auto& seen = testing_dialogs::colour_dialogs_seen().back();
  // 0x7f336699 is shown as 0x336699; the cut is made for the dialog only, and the caller's value
  // stays whole unless a choice replaces it.
  EXPECT_EQ(seen.colour, 0x336699);
  for (int c : seen.custom) EXPECT_EQ(c, 0xffffff);
}

TEST_F(ColourDialog, CustomColoursSurviveBetweenCalls) {
  std::array<int, 16> custom{};
  // Sixteen different colours, 0x010101 to 0x101010, fill every place, so nothing kept from an
  // earlier call can take part in the checks.
  for (int i = 0; i < 16; ++i) custom[static_cast<std::size_t>(i)] = 0x010101 * (i + 1);
  int colour = 0;
  testing_dialogs::answer_colour_dialog(0x0000ff);
  windows::WSelectColour(colour, std::string_view("Select Plot colour"), custom);
  EXPECT_EQ(testing_dialogs::colour_dialogs_seen().back().custom, custom);

  // Added in the dialog and confirmed: kept for the next call, which passes none.
  testing_dialogs::respond_to_colour_dialog([](const testing_dialogs::ColourDialogSeen&) {
    testing_dialogs::ColourDialogAnswer a;
    a.colour = 0x445566;
    a.add_to_custom = true;
    return a;
  });
  windows::WSelectColour(colour);
  EXPECT_EQ(colour, 0x445566);
  // Opened and cancelled only to see which custom colours the next call starts from.
  testing_dialogs::cancel_colour_dialog();
  windows::WSelectColour(colour);
  const auto& kept = testing_dialogs::colour_dialogs_seen().back().custom;
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), 0x445566) != kept.end());
  // Starts at 1 because all the places were full: the added colour needs one, and 0x010101, the
  // first, is not required to survive.
  for (int i = 1; i < 16; ++i) EXPECT_TRUE(std::find(kept.begin(), kept.end(), 0x010101 * (i + 1)) != kept.end()) << i;

  // Added and then cancelled: not kept.
  testing_dialogs::respond_to_colour_dialog([](const testing_dialogs::ColourDialogSeen&) {
    testing_dialogs::ColourDialogAnswer a;
    a.colour = 0x778899;
    a.add_to_custom = true;
    // The cancel outweighs the other two fields: neither the colour nor the addition to the custom
    // colours takes effect.
    a.cancel = true;
    return a;
  });
  windows::WSelectColour(colour);
  testing_dialogs::cancel_colour_dialog();
  windows::WSelectColour(colour);
  const auto& after = testing_dialogs::colour_dialogs_seen().back().custom;
  EXPECT_TRUE(std::find(after.begin(), after.end(), 0x778899) == after.end());
  EXPECT_EQ(colour, 0x445566);
}

}  // namespace
