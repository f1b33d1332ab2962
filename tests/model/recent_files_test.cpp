// The recent-file list on a scratch data folder and settings store, and the details of one
// recent name.

#include "model/recent_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "scratch_environment.h"
#include "scratch_files.h"
#include "services/atomic_save.h"
#include "services/registry.h"

namespace {

using fundara_test::file_contents;
using fundara_test::put_file;
using model::FUNDARAPREFSLOAD;
using model::FUNDARASETRECENT;
using model::recent_files_state;

class RecentFiles : public fundara_test::ScratchEnvironment {
 protected:
  void SetUp() override {
    ScratchEnvironment::SetUp();
    model::reset_recent_files_state();
  }
  void TearDown() override {
    model::reset_recent_files_state();
    ScratchEnvironment::TearDown();
  }

  std::string stored() const { return at("home/data/Fundara/RecentFiles.cfg"); }
  void store(const std::string& contents) {
    std::filesystem::create_directories(at("home/data/Fundara"));
    put_file(stored(), contents);
  }
  // The names in use, most recent first.
  static std::vector<std::string> names() {
    const auto& list = recent_files_state().RECENTFILELIST;
    std::vector<std::string> out;
    for (int k = 1; k <= list.count; ++k) out.emplace_back(list.names[k].trimmed());
    return out;
  }
  static std::string file_of(const std::vector<std::string>& list) {
    std::string text;
    for (std::size_t k = 1; k <= 9; ++k) {
      text += "Prev" + std::to_string(k);
      if (k <= list.size()) text += " " + list[k - 1];
      text += "\n";
    }
    return text;
  }
  // Starts the run with the list stored, read as start-up reads it.
  void start_with(const std::vector<std::string>& list) {
    store(file_of(list));
    FUNDARAPREFSLOAD();
    ASSERT_EQ(names(), list);
  }
};

TEST_F(RecentFiles, PuttingANameOnTopMovesTheOthersAndSavesTheList) {
  struct Case {
    std::vector<std::string> before;
    std::string name;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      // Slot 3 of five moves up; the count stays.
      {{"/p/1", "/p/2", "/p/3", "/p/4", "/p/5"}, "/p/3", {"/p/3", "/p/1", "/p/2", "/p/4", "/p/5"}},
      // The last slot, and the first.
      {{"/p/1", "/p/2"}, "/p/2", {"/p/2", "/p/1"}},
      {{"/p/1", "/p/2"}, "/p/1", {"/p/1", "/p/2"}},
      // A tenth file drops the oldest.
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"},
       "/10",
       {"/10", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
      // Names compare exactly: letter case makes another file.
      {{"/p/A.fdr"}, "/p/a.fdr", {"/p/a.fdr", "/p/A.fdr"}},
      {{}, "/p/new.fdr", {"/p/new.fdr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::reset_recent_files_state();
    start_with(c.before);
    FUNDARASETRECENT(c.name);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(file_contents(stored()), file_of(c.after));
  }
}

TEST_F(RecentFiles, ABlankOrOverlongNameChangesNothing) {
  start_with({"/p/1", "/p/2"});
  const std::string before = file_contents(stored());
  std::string overlong(257, 'x');
  overlong[0] = '/';
  for (const std::string& name : {std::string(), std::string(40, ' '), overlong}) {
    FUNDARASETRECENT(name);
    EXPECT_EQ(names(), (std::vector<std::string>{"/p/1", "/p/2"}));
    EXPECT_EQ(file_contents(stored()), before);
  }
}

TEST_F(RecentFiles, TheFirstChangeOfARunLoadsTheStoredListFirst) {
  store(file_of({"/p/1", "/p/2"}));
  FUNDARASETRECENT("/p/new");
  EXPECT_EQ(names(), (std::vector<std::string>{"/p/new", "/p/1", "/p/2"}));
  EXPECT_EQ(file_contents(stored()), file_of({"/p/new", "/p/1", "/p/2"}));
  // Loaded once: a later change works on the list in memory.
  store(file_of({"/other"}));
  FUNDARASETRECENT("/p/1");
  EXPECT_EQ(names(), (std::vector<std::string>{"/p/1", "/p/new", "/p/2"}));
  // Without a stored list the first change starts from the empty one.
  model::reset_recent_files_state();
  std::filesystem::remove(stored());
  FUNDARASETRECENT("/p/x");
  EXPECT_EQ(names(), std::vector<std::string>{"/p/x"});
  EXPECT_EQ(file_contents(stored()), file_of({"/p/x"}));
}

TEST_F(RecentFiles, LoadingTakesWhatFitsAndSkipsTheRest) {
  struct Case {
    std::string label, contents;
    std::vector<std::string> slots;  // the nine slots after the load
    int count;
  };
  const std::string fits(255, 'f');
  const std::vector<Case> cases = {
      {"prev4 alone", "prev4 /d.fdr\n", {"", "", "", "/d.fdr", "", "", "", "", ""}, 4},
      {"keys any case, CRLF, unknown and damaged keys skipped",
       "PREV2   /b c.fdr\r\nPrev1 /a.fdr\r\nprev0 /x\nprev10 /x\nRecentFiles /x\nprev\n\n",
       {"/a.fdr", "/b c.fdr", "", "", "", "", "", "", ""},
       2},
      {"a value over a slot is skipped, one that fits is kept",
       "prev1 /" + fits + "\nprev2 /" + std::string(256, 'x') + "\nprev3 /" + std::string(400, 'y') + "\n",
       {"/" + fits, "", "", "", "", "", "", "", ""},
       1},
      {"empty values", file_of({}), {"", "", "", "", "", "", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    model::reset_recent_files_state();
    store(c.contents);
    FUNDARAPREFSLOAD();
    const auto& list = recent_files_state().RECENTFILELIST;
    EXPECT_EQ(list.count, c.count);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(list.names[k].trimmed(), c.slots[static_cast<std::size_t>(k - 1)]) << k;
  }
}

TEST_F(RecentFiles, AMissingFileLeavesTheListAndSlotsWithoutAnEntryKeepTheirNames) {
  auto& list = recent_files_state().RECENTFILELIST;
  list.count = 2;
  list.names[1] = "/kept/1";
  list.names[2] = "/kept/2";
  FUNDARAPREFSLOAD();
  EXPECT_EQ(names(), (std::vector<std::string>{"/kept/1", "/kept/2"}));
  store("prev2 /new/2\n");
  FUNDARAPREFSLOAD();
  EXPECT_EQ(names(), (std::vector<std::string>{"/kept/1", "/new/2"}));
}

TEST_F(RecentFiles, AFailedWriteKeepsTheOldFile) {
  start_with({"/p/1"});
  const std::string before = file_contents(stored());
  services::atomic_save_fault(services::SaveStep::rename, EIO);
  FUNDARASETRECENT("/p/2");
  EXPECT_EQ(names(), (std::vector<std::string>{"/p/2", "/p/1"}));
  EXPECT_EQ(file_contents(stored()), before);
  EXPECT_EQ(fundara_test::listing(at("home/data/Fundara")), std::set<std::string>{"RecentFiles.cfg"});
  // A name that cannot be written as one line fails its line: the old file stays too.
  FUNDARASETRECENT("/p/a\nPrev5 /p/b");
  EXPECT_EQ(file_contents(stored()), before);
}

// The earlier form of the update moves the name within the first four slots and replaces the
// preference file by the nine slots, each a line keyed "RecentFiles"; it writes nothing to the
// settings store. The list's reading skips those lines, so a later load leaves the names.
TEST_F(RecentFiles, TheEarlierUpdateWritesNineRecentFilesLines) {
  store(file_of({"/p/1", "/p/2", "/p/3", "/p/4", "/p/5"}));
  FUNDARAPREFSLOAD();
  struct Case {
    std::string name;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      // Found in slot 3: taken out there; the count becomes 9 and slots 5.. keep their names.
      {"/p/3", {"/p/3", "/p/1", "/p/2", "/p/4", "/p/5", "", "", "", ""}},
      // Not in the first four: slots 1..3 move down, the old slot 4 is lost.
      {"/p/5", {"/p/5", "/p/3", "/p/1", "/p/2", "/p/5", "", "", "", ""}},
      // Already first: nothing moves.
      {"/p/5", {"/p/5", "/p/3", "/p/1", "/p/2", "/p/5", "", "", "", ""}},
  };
  const std::string key = "HKEY_CURRENT_USER\\Software\\Tarnwick Pty Ltd\\Fundara";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::PUTRECENTFILETOREGISTRY(c.name);
    const auto& list = recent_files_state().RECENTFILELIST;
    EXPECT_EQ(list.count, 9);
    std::string lines;
    for (int k = 1; k <= 9; ++k) {
      EXPECT_EQ(list.names[k].trimmed(), c.after[static_cast<std::size_t>(k - 1)]) << k;
      lines += "RecentFiles";
      if (!c.after[static_cast<std::size_t>(k - 1)].empty()) lines += " " + c.after[static_cast<std::size_t>(k - 1)];
      lines += "\n";
    }
    EXPECT_EQ(file_contents(stored()), lines);
    services::FixedText<256> value{};
    services::TextRef value_ref = value;
    int type = 0;
    services::IOsRegistryGet(key, &value_ref, "RecentFiles", &type);
    EXPECT_EQ(type, services::kRegistryNoKey);
  }
  // Read back, the file changes no name; the count follows the last name.
  FUNDARAPREFSLOAD();
  EXPECT_EQ(names(), (std::vector<std::string>{"/p/5", "/p/3", "/p/1", "/p/2", "/p/5"}));

  model::GETRECENTFILEFROMREGISTRY();
  EXPECT_EQ(recent_files_state().RECENTFILELIST.count, 0);
  EXPECT_EQ(recent_files_state().RECENTFILELIST.names[1].trimmed(), "/p/5");
}

class RecentNameDetails : public fundara_test::ScratchEnvironment {
 protected:
  void SetUp() override {
    ScratchEnvironment::SetUp();
    // Ten hours ahead of UTC, so the time shown is plainly the local one.
    set("TZ", "UTC-10");
    ::tzset();
  }
  void TearDown() override {
    ScratchEnvironment::TearDown();
    ::tzset();
  }
};

TEST_F(RecentNameDetails, SplitAtTheLastSlashWithTheLastWriteTime) {
  std::filesystem::create_directories(at("p"));
  put_file(at("p/a.fdr"), "x");
  const timespec times[2] = {{1709816709, 0}, {1709816709, 0}};  // 2024-03-07 13:05:09 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, at("p/a.fdr").c_str(), times, 0), 0);
  struct Case {
    std::string full, file, folder, date_time;
  };
  const std::vector<Case> cases = {
      {at("p/a.fdr"), "a.fdr", at("p"), "2024/03/07 23:05:09"},
      {"p/a.fdr  ", "a.fdr", "p", "2024/03/07 23:05:09"},  // relative to the current folder
      {at("p/missing.fdr"), "missing.fdr", at("p"), ""},
      {"/a.fdr", "a.fdr", "/", ""},
      {"a.fdr", "a.fdr", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    services::FixedText<256> file = services::FixedText<256>::from("earlier entry");
    services::FixedText<256> folder = file;
    services::FixedText<256> date_time = file;
    model::GETSIDMORAFILEINFOFROMFULLNAME(c.full, file, folder, date_time);
    EXPECT_EQ(file.trimmed(), c.file);
    EXPECT_EQ(folder.trimmed(), c.folder);
    EXPECT_EQ(date_time.trimmed(), c.date_time);
  }
}

}  // namespace
