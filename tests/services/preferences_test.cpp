// Preference files on text units, under a scratch application-data folder.

#include "services/preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "scratch_environment.h"
#include "scratch_files.h"
#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/text_units.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::put_file;
using services::FixedText;

// Gives the tests a pair of helpers over one file, RecentFiles.cfg: save writes it through a unit
// opened with mode 1, and load reads it back with mode 0. Both close their unit, which frees its
// number and, for a written file, is the step that replaces the old contents.
class Preferences : public fundara_test::ScratchEnvironment {
 protected:
  std::string recent_file() const { return at("home/data/Fundara/RecentFiles.cfg"); }

  // Saves the places as the application does: Prev1 to Prev9, empty beyond the list.
  void save(const std::vector<std::string>& files) {
    int unit = -1;
    services::WPrefFileOpen("Fundara", "RecentFiles", 1, unit);
    // Units are numbered from 30 and a failed open gives -1. An ASSERT leaves only this helper, so
    // the calling test still runs on after a failure.
    ASSERT_GE(unit, 30);
    for (int k = 1; k <= 9; ++k) {
      FixedText<256> value{};
      // Places count from 1 and the vector from 0. Past the end of the list the value stays blank
      // and the line holds the key alone, so with three files "Prev4" stands without a value.
      if (k <= static_cast<int>(files.size())) value.assign(files[static_cast<std::size_t>(k - 1)]);
      services::WPrefPutString(unit, "Prev" + std::to_string(k), value);
    }
    services::TextUnitClose(unit);
  }

  struct Entry {
    std::string key, value;
    bool operator==(const Entry&) const = default;
  };
  // Every entry until the status is not 0, and that status.
  std::vector<Entry> load(int& last_status) {
    std::vector<Entry> entries;
    int unit = -1;
    services::WPrefFileOpen("Fundara", "RecentFiles", 0, unit);
    if (unit < 0) {
      // The value 99 marks a file that could not be opened; the reader's end of file is negative,
      // so a test can tell the two apart.
      last_status = 99;
      return entries;
    }
    for (;;) {
      // Twelve characters is the longest key this loop can return; "last-without-end" comes back
      // as "last-without".
      FixedText<12> key{};
      FixedText<1024> value{};
      services::WPrefReadEntry(unit, key, value, last_status);
      // The entry that came with a nonzero status is not kept, and that status goes back to the
      // caller.
      if (last_status != 0) break;
      entries.push_back({std::string(key.trimmed()), std::string(value.trimmed())});
    }
    services::TextUnitClose(unit);
    return entries;
  }
};

TEST_F(Preferences, SavedPlacesReadBack) {
  save({"/data/pile one.fdr", "/data/two.fdr", "/data/three.fdr"});
  EXPECT_EQ(file_contents(recent_file()),
            "Prev1 /data/pile one.fdr\nPrev2 /data/two.fdr\nPrev3 /data/three.fdr\n"
            "Prev4\nPrev5\nPrev6\nPrev7\nPrev8\nPrev9\n");
  EXPECT_EQ(fundara_test::mode_of(at("home/data/Fundara")), 0700u);
  int status = 0;
  const std::vector<Entry> entries = load(status);
  EXPECT_LT(status, 0);
  ASSERT_EQ(entries.size(), 9u);
  // Keys come back in lower case, while values keep their case and inner blanks. Code that looks
  // up an entry must compare with "prev1", not "Prev1".
  EXPECT_EQ(entries[0], (Entry{"prev1", "/data/pile one.fdr"}));
  EXPECT_EQ(entries[3], (Entry{"prev4", ""}));
}

TEST_F(Preferences, LinesAsTheReaderSplitsThem) {
  fs::create_directories(at("home/data/Fundara"));
  // With "Prev3 " taking 6 of the 300 characters read from a line, 294 of the 400 v's remain. The
  // rest of the line must be skipped, or it would show up as an entry of its own.
  const std::string long_value(400, 'v');
  put_file(recent_file(),
           "  PREV2   /Data/pile one.fdr  \r\n"
           "\n"
           "Key\tWith tab\r\n"
           "Prev3 " + long_value + "\n"
           "prev4 after the long line\r\r\n"
           "last-without-end");
  int status = 0;
  const std::vector<Entry> entries = load(status);
  // The last line has no line feed and still counts as an entry; the end of the file is reported
  // by the read after it.
  EXPECT_EQ(status, -1);
  const std::vector<Entry> expected = {
      {"prev2", "/Data/pile one.fdr"},
      {"", ""},
      {"key\twith", "tab"},                     // only blanks separate words
      {"prev3", std::string(294, 'v')},         // cut at 300 characters of the line
      {"prev4", "after the long line\r"},       // one CR before the LF goes
      {"last-without", ""},                    // the key cut to its text
  };
  EXPECT_EQ(entries, expected);
}

TEST_F(Preferences, UnitsFromThirtyAndMissingFiles) {
  int first = -1, second = -1, third = -1;
  services::WPrefFileOpen("Fundara", "One", 1, first);
  services::WPrefFileOpen("Fundara", "Two", 1, second);
  services::WPrefFileOpen("Fundara", "Three", 1, third);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(second, 31);
  EXPECT_EQ(third, 32);
  // Closing the middle unit leaves 31 free between 30 and 32, and the next open takes this lowest
  // free number instead of 33.
  services::TextUnitClose(second);
  int again = -1;
  services::WPrefFileOpen("Fundara", "Four", 1, again);
  EXPECT_EQ(again, 31);

  // Reading a file that is not there: no unit, but the folder is made.
  int unit = 7;
  // The error number is cleared first so that the query below speaks for this open alone. A
  // missing file is an ordinary case on a first run: unit -1 and no error.
  services::ErrorNumberSet(0);
  services::WPrefFileOpen("Other", "RecentFiles", 0, unit);
  EXPECT_EQ(unit, -1);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_TRUE(fs::is_directory(at("home/data/Other")));
  // Nor is a folder or a pipe under the name read.
  fs::create_directory(at("home/data/Other/Folder.cfg"));
  // A plain open of a pipe for reading waits until someone writes to it, so the service has to
  // refuse a pipe without blocking, or this test would hang.
  ASSERT_EQ(::mkfifo(at("home/data/Other/Pipe.cfg").c_str(), 0600), 0);
  for (const char* name : {"Folder", "Pipe"}) {
    services::WPrefFileOpen("Other", name, 0, unit);
    EXPECT_EQ(unit, -1) << name;
  }
  // A folder under the file's name blocks writing as well, and the open already says so with -1.
  services::WPrefFileOpen("Other", "Folder", 1, unit);
  EXPECT_EQ(unit, -1);
}

TEST_F(Preferences, FolderNamesAndTheirLimits) {
  FixedText<260> folder{};
  services::WPrefFolder("Fundara  ", folder);
  EXPECT_EQ(std::string(folder.trimmed()), at("home/data/Fundara/"));
  // The data folder itself need not exist yet.
  set("XDG_DATA_HOME", std::nullopt);
  services::WPrefFolder("Fundara", folder);
  EXPECT_EQ(std::string(folder.trimmed()), at("home/.local/share/Fundara/"));
  EXPECT_TRUE(fs::is_directory(at("home/.local/share/Fundara")));
  FixedText<10> small{};
  services::ErrorNumberSet(0);
  // The path is longer than 10 characters. The text is blanked with error 1023, since a cut path
  // would name some other folder.
  services::WPrefFolder("Fundara", small);
  EXPECT_TRUE(small.is_blank());
  EXPECT_EQ(services::ErrorQuery(1), 1023);
  int unit = 0;
  // A folder name of 300 characters is over the 255 bytes that common Linux file systems allow,
  // and the caller learns of it from the unit.
  services::WPrefFileOpen(std::string(300, 'p'), "RecentFiles", 1, unit);
  EXPECT_EQ(unit, -1);
}

TEST_F(Preferences, AFileIsReplacedOnlyWhenEveryLineWasWritten) {
  save({"/old.fdr"});
  const std::string old = file_contents(recent_file());
  // Nothing changes before the close.
  int unit = -1;
  services::WPrefFileOpen("Fundara", "RecentFiles", 1, unit);
  services::WPrefPutString(unit, "Prev1", "/new.fdr");
  EXPECT_EQ(file_contents(recent_file()), old);
  // A line that cannot be written: the close keeps the old file.
  services::ErrorNumberSet(0);
  // The line feed inside the value would start a second line and so forge a Prev3 entry, hence
  // EINVAL. The unit remembers the failure: the valid Prev1 line written before it is dropped at
  // the close too.
  services::WPrefPutString(unit, "Prev2", "/a\nPrev3 /b");
  EXPECT_EQ(services::ErrorQuery(1), 2);
  EXPECT_EQ(services::ErrorQuery(2), EINVAL);
  services::TextUnitClose(unit);
  EXPECT_EQ(file_contents(recent_file()), old);
  EXPECT_FALSE(services::TextUnitIsOpen(unit));

  // The replacement itself fails: status 2 at the close, the old file whole.
  services::WPrefFileOpen("Fundara", "RecentFiles", 1, unit);
  services::WPrefPutString(unit, "Prev1", "/new.fdr");
  // Makes the rename step of the save fail with EIO, after the lines themselves were accepted. The
  // error can therefore appear only at the close, so callers must query it there.
  services::atomic_save_fault(services::SaveStep::rename, EIO);
  services::TextUnitClose(unit);
  EXPECT_EQ(services::ErrorQuery(1), 2);
  EXPECT_EQ(services::ErrorQuery(2), EIO);
  EXPECT_EQ(file_contents(recent_file()), old);
  // The listing shows that the failed save also leaves no temporary file beside the old one.
  EXPECT_EQ(fundara_test::listing(at("home/data/Fundara")), std::set<std::string>{"RecentFiles.cfg"});

  // Writing to a unit read, or to none.
  services::WPrefFileOpen("Fundara", "RecentFiles", 0, unit);
  // A unit opened with mode 0 refuses to be written and gives EBADF; unit 55, further down, was
  // not opened at all.
  services::WPrefPutString(unit, "Prev1", "/x.fdr");
  EXPECT_EQ(services::ErrorQuery(1), 2);
  EXPECT_EQ(services::ErrorQuery(2), EBADF);
  services::TextUnitClose(unit);
  services::WPrefPutString(55, "Prev1", "/x.fdr");
  EXPECT_EQ(services::ErrorQuery(1), 2);
  EXPECT_EQ(file_contents(recent_file()), old);
}

TEST(PreferenceSplit, FirstWordOff) {
  struct Case {
    std::string line, key, rest;
  };
  // The key is blanked where it stands and the line keeps its length, so in the first row 2
  // blanks, 5 letters and 2 blanks become 9 blanks. A key too long for its text is cut to
  // "toolon", yet all ten letters go from the line, so no "gkey" is left to be taken for the
  // value.
  const std::vector<Case> cases = {
      {"  Prev1  /a b ", "Prev1", "         /a b "},
      {"word", "word", "    "},
      {"      ", "", "      "},
      {"toolongkey rest", "toolon", "           rest"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    FixedText<6> key{};
    // The TextRef refers to the string's own characters, so the split changes line itself.
    services::WPrefSplitKey(services::TextRef(line.data(), line.size()), key);
    EXPECT_EQ(std::string(key.trimmed()), c.key) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

}  // namespace
