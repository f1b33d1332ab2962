// An editor's files on disk: what reading refuses, and saving that never damages the old file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/files.h"
#include "scratch_files.h"
#include "services/atomic_save.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::put_file;

// Each test works in a directory of its own, so the exact listings and backup names it checks
// cannot be disturbed by files from another test.
class EditorFiles : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fundara-editor-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT ended the test early, so a fault still set cannot reach
    // the saves of the next test.
    services::atomic_save_fault(services::SaveStep::none, 0);
    // One test takes write permission away from this directory. Without giving it back, remove_all
    // could not delete the entries inside.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  fs::path root_;
};

TEST_F(EditorFiles, RichTextByNameOrContent) {
  EXPECT_TRUE(editor::rich_text_name("/tmp/A.RTF"));
  EXPECT_TRUE(editor::rich_text_name("notes.Rtf"));
  EXPECT_FALSE(editor::rich_text_name("notes.txt"));
  EXPECT_FALSE(editor::rich_text_name("rtf"));
  EXPECT_TRUE(editor::rich_text_content("{\\rtf1\\ansi}"));
  // Four characters are too few to hold the opening word, so a short file has to be answered with
  // false. The next case shares only its first three characters with it.
  EXPECT_FALSE(editor::rich_text_content("{\\rt"));
  EXPECT_FALSE(editor::rich_text_content("{\\rich"));
}

TEST_F(EditorFiles, ReadingRefusesWhatItCannotHold) {
  // The explicit length 3 keeps the zero byte, where a plain literal would end after "a". Reading
  // hands bytes over unchanged; turning zeros into blanks is left to decoding.
  put_file(root_ / "plain.txt", std::string("a\0b", 3));
  std::string bytes;
  editor::FileFailure failure = editor::read_editor_file(path("plain.txt"), 100, bytes);
  EXPECT_FALSE(failure.failed());
  EXPECT_EQ(bytes, std::string("a\0b", 3));

  // Opening a pipe for reading normally waits for a writer, and none exists here. A reader that
  // did not refuse it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(path("pipe").c_str(), path("link-to-pipe").c_str()), 0);
  fs::create_directory(root_ / "folder");
  // One byte over the limit of 100 passed to the reads below.
  put_file(root_ / "big.txt", std::string(101, 'x'));
  const std::string long_name = path(std::string(300, 'n'));
  struct Case {
    std::string name, caption, text_start;
  };
  const Case cases[] = {
      {path("missing.txt"), "Open Error", "No such file or directory\n"},
      {path("folder"), "Open Error", "Is a directory\n"},
      {path("pipe"), "Open Error", "Error opening file or device\n"},
      {path("link-to-pipe"), "Open Error", "Error opening file or device\n"},
      {"/dev/null", "Open Error", "Error opening file or device\n"},
      {path("big.txt"), "Open Error", "File too large\n"},
      {long_name, "Open Error", "Error opening file or device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stale content is put in first, so the emptiness check shows that a refused read clears its
    // output.
    bytes = "left over";
    failure = editor::read_editor_file(c.name, 100, bytes);
    EXPECT_EQ(failure.caption, c.caption);
    // The message, a line feed and the whole name, never cut.
    EXPECT_EQ(failure.text, c.text_start + c.name);
    EXPECT_TRUE(bytes.empty());
  }
}

TEST_F(EditorFiles, SavingReplacesTheFileAndKeepsABackup) {
  put_file(root_ / "x.txt", "old text that is longer");
  // The new text has 3 bytes and the old one 23, so writing over the old file without cutting it
  // would leave a visible tail.
  EXPECT_FALSE(editor::write_editor_file(path("x.txt"), "new", true).failed());
  EXPECT_EQ(file_contents(root_ / "x.txt"), "new");
  EXPECT_EQ(file_contents(root_ / "x.txt.bak"), "old text that is longer");
  // An older copy is overwritten; without the option none is made.
  EXPECT_FALSE(editor::write_editor_file(path("x.txt"), "newer", true).failed());
  EXPECT_EQ(file_contents(root_ / "x.txt.bak"), "new");
  EXPECT_FALSE(editor::write_editor_file(path("y.txt"), "first", true).failed());
  EXPECT_FALSE(fs::exists(root_ / "y.txt.bak"));
  EXPECT_EQ(file_contents(root_ / "y.txt"), "first");
  // A name with pattern characters is a name.
  put_file(root_ / "a*.txt", "star");
  // This name would match a*.txt if the save expanded patterns, so its content must come through
  // untouched.
  put_file(root_ / "ab.txt", "other");
  EXPECT_FALSE(editor::write_editor_file(path("a*.txt"), "new star", true).failed());
  EXPECT_EQ(file_contents(root_ / "a*.txt.bak"), "star");
  EXPECT_EQ(file_contents(root_ / "ab.txt"), "other");
}

TEST_F(EditorFiles, AFailedSaveLeavesTheOldFileWhole) {
  put_file(root_ / "keep.txt", "the old text");
  struct Case {
    const char* what;
    services::SaveStep step;
    int error;
    const char* caption;
  };
  const Case cases[] = {
      {"disk full while writing", services::SaveStep::write, ENOSPC, "Write Error"},
      {"flush fails", services::SaveStep::sync, EIO, "Write Error"},
      {"rename fails", services::SaveStep::rename, EIO, "Write Error"},
      {"new file cannot be made", services::SaveStep::create, EACCES, "Open Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::atomic_save_fault(c.step, c.error);
    const editor::FileFailure failure = editor::write_editor_file(path("keep.txt"), "new", false);
    EXPECT_EQ(failure.caption, c.caption);
    EXPECT_EQ(file_contents(root_ / "keep.txt"), "the old text");
    // The listing also proves that no half-written new file and no backup stays behind after the
    // failure.
    EXPECT_EQ(fundara_test::listing(root_), std::set<std::string>{"keep.txt"});
  }
  const editor::FileFailure full = [&] {
    services::atomic_save_fault(services::SaveStep::write, ENOSPC);
    return editor::write_editor_file(path("keep.txt"), "new", false);
  }();
  // A write failure's text is the system message alone, while the open failures below add a line
  // feed and the name.
  EXPECT_EQ(full.text, "No space left on device");

  const editor::FileFailure open = editor::write_editor_file(path("nowhere/keep.txt"), "new", false);
  EXPECT_EQ(open.caption, "Open Error");
  EXPECT_EQ(open.text, "No such file or directory\n" + path("nowhere/keep.txt"));

  // The superuser is not held back by permission bits, so the refusal could not be provoked there.
  if (::geteuid() != 0) {
    // The directory loses write permission, not the file. Creating the replacement beside keep.txt
    // is what fails, even though keep.txt itself is still writable.
    fs::permissions(root_, fs::perms::owner_write, fs::perm_options::remove);
    const editor::FileFailure refused = editor::write_editor_file(path("keep.txt"), "new", true);
    EXPECT_EQ(refused.caption, "Open Error");
    EXPECT_EQ(refused.text, "Permission denied\n" + path("keep.txt"));
    EXPECT_EQ(file_contents(root_ / "keep.txt"), "the old text");
  }
}

}  // namespace
