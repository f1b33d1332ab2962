// Folders, file operations and file information, in a scratch folder.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "scratch_environment.h"
#include "scratch_files.h"
#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/os_directory.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::listing;
using fundara_test::mode_of;
using fundara_test::put_file;
using services::FixedText;

// Tests can use bare names because the scratch folder is the current directory; at() gives the
// absolute path of the same entry. The base also leaves home, install and tmp there, so a listing
// of the top folder has to include them.
class Folders : public fundara_test::ScratchEnvironment {
 protected:
  // The status of the last report and its second detail (the errno of a status 13).
  static std::pair<int, int> last_report() {
    const int status = services::ErrorQuery(1);
    return {status, services::ErrorQuery(3)};
  }
};

// 300 bytes exceed both the usual limit of 255 for one file name and the 260-byte texts used
// below, so the name can neither exist nor fit.
const std::string kLong(300, 'n');

TEST_F(Folders, NameExistsOnlyForFilesAndFirstMatches) {
  put_file("b_file.fdr", "x");
  put_file("c.fdr", "x");
  fs::create_directory("a_dir.fdr");
  fs::create_symlink("c.fdr", "link.fdr");
  // One link leads to a file and the other to nothing. The results differ because a link counts as
  // whatever it leads to.
  fs::create_symlink("nowhere", "dangling");
  ::mkfifo("pipe", 0600);
  struct Case {
    std::string name;
    bool exists;
  };
  // Blanks at the end are padding and do not belong to the name. The length 10 takes in "c.fdr",
  // the zero byte and "junk"; cutting at the zero would find the existing c.fdr and wrongly give
  // true.
  const std::vector<Case> cases = {
      {"b_file.fdr", true},
      {"b_file.fdr    ", true},
      {at("b_file.fdr"), true},
      {"a_dir.fdr", false},
      {"*.fdr", false},      // the first match in byte order is the folder
      {"b*.fdr", true},
      {"?.fdr", true},
      {"[bc]*", false},      // brackets are no wildcards
      {"B_FILE.FDR", false},  // names are case-sensitive
      {"link.fdr", true},
      {"dangling", false},
      {"pipe", false},
      {"missing", false},
      {"", false},
      {"    ", false},
      {std::string("c.fdr\0junk", 10), false},  // a zero byte: refused, not cut
      {kLong, false},
  };
  for (const Case& c : cases) EXPECT_EQ(services::IOsNameExists(c.name), c.exists) << '"' << c.name << '"';
}

TEST_F(Folders, DirNameRefusesATextTooShort) {
  const std::string cwd = fs::current_path().string();
  // The path fills this buffer to its last byte, so success shows that no room is required for a
  // closing zero.
  std::vector<char> exact(cwd.size());
  // The status outlives the call that set it, so it is cleared first; otherwise the zero expected
  // below could fail on an older report.
  services::ErrorNumberSet(0);
  services::IOsDirName(services::TextRef(exact.data(), exact.size()));
  EXPECT_EQ(std::string(exact.data(), exact.size()), cwd);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  // One byte less than needed. The 'x' filling makes the blanks below proof that the call cleared
  // the text instead of leaving it alone or storing part of the path.
  std::vector<char> short_text(cwd.size() - 1, 'x');
  services::IOsDirName(services::TextRef(short_text.data(), short_text.size()));
  EXPECT_EQ(std::string(short_text.data(), short_text.size()), std::string(short_text.size(), ' '));
  EXPECT_EQ(services::ErrorQuery(1), 1023);
}

TEST_F(Folders, FullPathnameIsLexical) {
  const std::string cwd = fs::current_path().string();
  fs::create_directory("real");
  fs::create_symlink("real", "via");
  struct Case {
    std::string name;
    std::string full;
    int status;
  };
  // Doubled slashes and "." vanish, ".." takes away the part before it and stops at the root, and
  // a closing slash is kept. A name of blanks and a zero byte counts as empty and reports nothing,
  // while a zero byte between letters is an error with status 13.
  const std::vector<Case> cases = {
      {"a.fdr", cwd + "/a.fdr", 0},
      {"./x/../a.fdr  ", cwd + "/a.fdr", 0},
      {"via/../a.fdr", cwd + "/a.fdr", 0},  // the link is not looked through
      {"/usr//lib/./x/", "/usr/lib/x/", 0},
      {"/..", "/", 0},
      {"", "", 0},
      {std::string("  \0 ", 4), "", 0},
      {kLong, "", 13},
      {std::string("a\0b", 3), "", 13},
  };
  for (const Case& c : cases) {
    FixedText<260> full{};
    services::ErrorNumberSet(0);
    services::IOsFullPathname(c.name, full);
    EXPECT_EQ(std::string(full.trimmed()), c.full) << c.name;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.name;
  }
  // The name is valid, but its absolute path needs more than eight bytes. That is status 1023, the
  // same as for a short text in IOsDirName, and not the 13 of a bad name.
  FixedText<8> small{};
  services::IOsFullPathname("a.fdr", small);
  EXPECT_TRUE(small.is_blank());
  EXPECT_EQ(services::ErrorQuery(1), 1023);
}

TEST_F(Folders, FileDetailsOfFilesFoldersAndNothing) {
  put_file("data.bin", std::string(1500, 'd'));
  ::chmod("data.bin", 0640);
  // tm counts years from 1900 and months from zero, so 2 means March. With -1 mktime works out
  // daylight saving itself, and starting from local time keeps the expected 9:26:53 independent of
  // the machine's time zone.
  tm when{};
  when.tm_year = 2021 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 14;
  when.tm_hour = 9;
  when.tm_min = 26;
  when.tm_sec = 53;
  when.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second; both get the same
  // value here.
  const timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "data.bin", times, 0), 0);
  fs::create_directory("folder");

  std::array<int, 10> info{};
  // The pattern resolves to data.bin. Item 1 is the size, items 2 to 7 the local date and time,
  // item 8 the permission bits, and item 10 is 1 for a file and 2 for a folder.
  services::IOsFileDetails("data*", info, 10);
  EXPECT_EQ(info, (std::array<int, 10>{1500, 2021, 3, 14, 9, 26, 53, 0640, 2, 1}));
  // The search's packed form of the same time: date high, time low (two-second steps).
  services::FoundFile found{};
  ASSERT_EQ(services::OsFindFile(services::kFindNew | services::kFindTime, "data.bin", found), 0);
  services::OsFindClose();
  // The date half is 41 * 512 + 3 * 32 + 14 = 21102 and the time half 9 * 2048 + 26 * 32 + 26 =
  // 19290. Second 53 is halved to 26, so an odd second cannot be recovered from this form.
  EXPECT_EQ(found.packed_time, (((2021 - 1980) << 9 | 3 << 5 | 14) << 16) | (9 << 11 | 26 << 5 | 53 / 2));
  EXPECT_EQ(found.attributes, 0640);
  // Sevens mark items the call did not touch. For a missing file they must all be gone, replaced
  // by size -1 and zeros, so old details cannot pass for new ones.
  info.fill(7);
  services::IOsFileDetails("folder", info, 10);
  EXPECT_EQ(info[9], 2);
  info.fill(7);
  services::IOsFileDetails("missing", info, 10);
  EXPECT_EQ(info, (std::array<int, 10>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Only the items asked for are written.
  info.fill(7);
  services::IOsFileDetails("data.bin", info, 3);
  EXPECT_EQ(info, (std::array<int, 10>{1500, 2021, 3, 7, 7, 7, 7, 7, 7, 7}));
}

TEST_F(Folders, DeleteByPatternLeavesFoldersAndLinkTargets) {
  fs::create_directory("work");
  put_file("work/a.tmp", "a");
  put_file("work/b.tmp", "b");
  put_file("work/keep.txt", "k");
  // This folder matches *.tmp as well, so it tests that a pattern passes over folders and does not
  // descend into them.
  fs::create_directory("work/sub.tmp");
  put_file("work/sub.tmp/inner.tmp", "i");
  put_file("target.txt", "t");
  // The link matches the pattern and is removed itself, while the file it leads to keeps its
  // contents.
  fs::create_symlink(at("target.txt"), "work/link.tmp");
  services::ErrorNumberSet(0);
  services::IOsDeleteFile(at("work/*.tmp"));
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(listing("work"), (std::set<std::string>{"keep.txt", "sub.tmp"}));
  EXPECT_EQ(listing("work/sub.tmp"), std::set<std::string>{"inner.tmp"});
  EXPECT_EQ(file_contents("target.txt"), "t");

  // A pattern without a match is reported just like a missing exact name: status 13 with ENOENT as
  // the second detail.
  services::IOsDeleteFile("work/*.none");
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
  // Exactly the name: wildcards are ordinary characters then.
  put_file("work/odd*.txt", "o");
  services::IOsDeleteFile("work/odd*.txt", 1);
  EXPECT_EQ(listing("work"), (std::set<std::string>{"keep.txt", "sub.tmp"}));
  services::IOsDeleteFile("work/odd*.txt", 1);
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
}

TEST_F(Folders, CopyIntoFoldersByNameAndPattern) {
  fs::create_directory("backup");
  put_file("a.txt", "alpha");
  put_file("b.txt", "beta");
  services::ErrorNumberSet(0);
  // A target that is a folder receives the file under its own name, with or without the closing
  // slash.
  services::IOsCopyFile("a.txt", "backup/");
  EXPECT_EQ(file_contents("backup/a.txt"), "alpha");
  services::IOsCopyFile("b.txt", "backup/a.txt");  // replaces
  EXPECT_EQ(file_contents("backup/a.txt"), "beta");
  // backup/a.txt holds "beta" from the copy before, so finding "alpha" there afterwards proves
  // that a pattern copy replaces existing files too.
  services::IOsCopyFile("*.txt", "backup");
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(file_contents("backup/a.txt"), "alpha");
  EXPECT_EQ(file_contents("backup/b.txt"), "beta");
  services::IOsCopyFile("*.none", "backup");
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
  services::IOsCopyFile("missing.txt", "backup/");
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
}

TEST_F(Folders, CopyOntoItselfIsRefusedByNameAndByFile) {
  put_file("a.txt", "alpha");
  fs::create_symlink("a.txt", "link.txt");
  fs::create_hard_link("a.txt", "hard.txt");
  fs::create_directory("d");
  // Five spellings of one file. The hard link shares no path with a.txt even after links are
  // resolved, so comparing names is not enough; the files themselves must be compared. A copy that
  // emptied its target first would destroy the source, hence the check of the contents.
  for (const std::string& target : std::vector<std::string>{"a.txt", "./a.txt", "link.txt", "hard.txt", at("a.txt")}) {
    services::ErrorNumberSet(0);
    services::IOsCopyFile("a.txt", target);
    EXPECT_EQ(services::ErrorQuery(1), 55) << target;
    EXPECT_EQ(file_contents("a.txt"), "alpha") << target;
  }
  // A pattern copy into the folder the files are in.
  services::IOsCopyFile("*.txt", ".");
  EXPECT_EQ(services::ErrorQuery(1), 55);
  EXPECT_EQ(file_contents("a.txt"), "alpha");
}

TEST_F(Folders, FailedCopyKeepsTheTarget) {
  put_file("new.txt", "new contents");
  put_file("old.txt", "old contents");
  for (const services::SaveStep step : {services::SaveStep::write, services::SaveStep::sync,
                                        services::SaveStep::rename}) {
    // Makes the named step of the next save fail with ENOSPC. The old contents must survive a
    // failure even at the rename, and the exact listing shows that no half-written helper file
    // stays behind.
    services::atomic_save_fault(step, ENOSPC);
    services::IOsCopyFile("new.txt", "old.txt");
    EXPECT_EQ(last_report(), std::make_pair(13, ENOSPC));
    EXPECT_EQ(file_contents("old.txt"), "old contents");
    EXPECT_EQ(listing("."), (std::set<std::string>{"home", "install", "new.txt", "old.txt", "tmp"}));
  }
}

TEST_F(Folders, AttributesAndFolders) {
  put_file("f", "x");
  services::ErrorNumberSet(0);
  services::IOsFileAttributes("f", 0604);
  EXPECT_EQ(mode_of("f"), 0604u);
  // A blank name has its own status 1, distinct from the 13 with an errno that a missing file
  // gives.
  services::IOsFileAttributes("   ", 0600);
  EXPECT_EQ(services::ErrorQuery(1), 1);
  services::IOsFileAttributes("missing", 0600);
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));

  services::IOsDirMake("made");
  EXPECT_TRUE(fs::is_directory("made"));
  services::IOsDirMake("made");
  EXPECT_EQ(last_report(), std::make_pair(13, EEXIST));
  // Missing parent folders are not created on the way; the call fails with ENOENT.
  services::IOsDirMake("no/parent");
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
}

TEST_F(Folders, ExtensionAfterTheLastSeparator) {
  struct Case {
    std::string name;
    int mode;
    std::string extension;
  };
  // Mode 1 turns the extension to lower case and mode 0 leaves it as written. The dot in
  // "/dir.2/readme" lies before the last slash and does not count, "a.b.tar.GZ" yields what
  // follows its last dot, and a name that starts with a dot is taken as extension from there on.
  const std::vector<Case> cases = {
      {"/dir.2/readme", 1, ""},     {"report.PDF", 1, "pdf"},  {"report.PDF", 2, "PDF"},
      {"report.PdF", 0, "PdF"},     {"a.b.tar.GZ  ", 1, "gz"}, {"trailing.", 1, ""},
      {"/x/.hidden", 1, "hidden"},  {"noext", 1, ""},
  };
  for (const Case& c : cases) {
    FixedText<8> ext{};
    services::FileNameExtension(c.name, ext, c.mode);
    EXPECT_EQ(std::string(ext.trimmed()), c.extension) << c.name;
  }
}

void name_hook(int item, std::string& name) { name = "kept-" + std::to_string(item); }

TEST_F(Folders, StandardNamesFromTheEnvironment) {
  const std::string home = at("home") + "/";
  struct Case {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    int item;
    std::string name;
  };
  // TEMP comes before TMP and TMP before TMPDIR, with /tmp as the last resort; a blank value
  // counts as unset. Folder names end in exactly one slash, whether or not the variable had it. A
  // relative XDG_DATA_HOME is passed over in favour of .local/share below the home folder.
  const std::vector<Case> cases = {
      {{{"TEMP", "/t1"}, {"TMP", "/t2"}}, 10, "/t1/"},
      {{{"TEMP", "   "}, {"TMP", "/t2/"}}, 10, "/t2/"},
      {{{"TMPDIR", "/t3"}}, 10, "/t3/"},
      {{{"TMPDIR", std::nullopt}}, 10, "/tmp/"},
      {{}, 14, home},
      {{}, 17, home},
      {{}, 140, home},
      {{}, 16, at("home/data") + "/"},
      {{}, 126, at("home/data") + "/"},
      {{{"XDG_DATA_HOME", "relative/data"}}, 16, home + ".local/share/"},
      {{{"XDG_DATA_HOME", std::nullopt}}, 16, home + ".local/share/"},
      {{}, 8, ""},
      {{}, 4, ""},
      {{}, 127, ""},
      {{}, 3, ""},  // the window layer's names: blank until it fills the hook
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] : c.environment) set(name, value);
    FixedText<260> name{};
    services::ErrorNumberSet(0);
    services::WInfoFilename(c.item, name);
    EXPECT_EQ(std::string(name.trimmed()), c.name) << c.item;
    EXPECT_EQ(services::ErrorQuery(1), 0) << c.item;
    // Undoes the case's settings before the next one runs. TMPDIR and XDG_DATA_HOME then get the
    // scratch values back, as later cases and the real environment must not mix.
    for (const auto& entry : c.environment) set(entry.first, std::nullopt);
    set("TMPDIR", at("tmp"));
    set("XDG_DATA_HOME", at("home/data"));
  }
  // With the hook filled, item 3, blank in the table above, gets its name from it.
  services::service_hooks().toolkit_file_name = name_hook;
  for (const int item : {1, 2, 3, 5, 7, 9}) {
    FixedText<20> name{};
    services::WInfoFilename(item, name);
    EXPECT_EQ(std::string(name.trimmed()), "kept-" + std::to_string(item));
  }
  // Never cut: a name longer than the text leaves it blank.
  FixedText<4> small{};
  // The old value makes the blank result below meaningful: the call has to clear the text, not
  // just leave it.
  small.assign("old");
  services::WInfoFilename(14, small);
  EXPECT_TRUE(small.is_blank());
  EXPECT_EQ(services::ErrorQuery(1), 1023);
}

std::int64_t g_ticks = 0;
std::int64_t fixed_ticks() { return g_ticks; }

TEST_F(Folders, NewTemporaryFilesAreCreatedPrivatelyAndSkipWhatIsThere) {
  // The tick count becomes the ten digits in the file name, so freezing it at 1234 makes the names
  // predictable: xx0000001234.tmp is tried first.
  services::service_hooks().tick_count = fixed_ticks;
  g_ticks = 1234;
  const std::string tmp = at("tmp") + "/";
  // Someone planted a link under the first name and a file under the second.
  put_file(at("victim"), "precious");
  // Opening this name without insisting on a new file would follow the link and write to victim.
  // Both 1234 and 1235 must therefore be refused as taken, which leads to 1236.
  fs::create_symlink(at("victim"), tmp + "xx0000001234.tmp");
  put_file(tmp + "xx0000001235.tmp", "taken");
  FixedText<260> name{};
  services::WInfoFilename(11, name);
  EXPECT_EQ(std::string(name.trimmed()), tmp + "xx0000001236.tmp");
  EXPECT_TRUE(fs::is_regular_file(tmp + "xx0000001236.tmp"));
  EXPECT_EQ(mode_of(tmp + "xx0000001236.tmp"), 0600u);
  EXPECT_EQ(file_contents(at("victim")), "precious");
  EXPECT_EQ(file_contents(tmp + "xx0000001235.tmp"), "taken");
  // The next one takes the next number.
  services::WInfoFilename(11, name);
  EXPECT_EQ(std::string(name.trimmed()), tmp + "xx0000001237.tmp");
  EXPECT_TRUE(std::regex_match(std::string(name.trimmed()), std::regex(".*/xx[0-9]{10}\\.tmp")));

  set("TMPDIR", at("missing"));
  // The folder does not exist, so no file can be created. The name from the call before must be
  // cleared, or a caller would go on with a file it did not get.
  services::WInfoFilename(11, name);
  EXPECT_TRUE(name.is_blank());
  EXPECT_EQ(last_report(), std::make_pair(13, ENOENT));
}

TEST_F(Folders, WrappersOnAFixture) {
  fs::create_directory("f");
  put_file("f/b.txt", "bb");
  // One byte over 2 KB: sizes in kilobytes are rounded up, so 2049 bytes give 3 and the two bytes
  // of b.txt give 1.
  put_file("f/a.txt", std::string(2049, 'a'));
  fs::create_directory("f/c.txt");
  put_file("f/z.dat", "z");

  // The search walks the matches in byte order; folders are matches too.
  services::FoundFile found{};
  std::vector<std::string> names;
  std::vector<int> sizes;
  // kFindNew starts the search and is left out in the loop to go on with it; passing it again
  // would start over at a.txt. Running out of matches gives kFindDone, whereas a new search that
  // finds nothing gives ENOENT.
  int code = services::OsFindFile(services::kFindNew | services::kFindKilobytes, "f/*.txt", found);
  while (code == 0) {
    names.emplace_back(found.name);
    sizes.push_back(found.folder ? -1 : found.size);
    code = services::OsFindFile(services::kFindKilobytes, "f/*.txt", found);
  }
  services::OsFindClose();
  EXPECT_EQ(code, services::kFindDone);
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(sizes, (std::vector<int>{3, 1, -1}));
  EXPECT_EQ(services::OsFindFile(services::kFindNew | services::kFindBytes, "f/b.txt", found), 0);
  EXPECT_EQ(found.size, 2);
  EXPECT_EQ(services::OsFindFile(services::kFindNew, "f/*.none", found), ENOENT);

  EXPECT_EQ(services::OsPathKind("f/b.txt"), 1);
  EXPECT_EQ(services::OsPathKind("f/c.txt"), 2);
  EXPECT_EQ(services::OsPathKind("f/none"), 0);

  // Moving never replaces a file.
  EXPECT_EQ(services::OsMoveFile("f/z.dat", "f/b.txt"), EEXIST);
  EXPECT_EQ(file_contents("f/b.txt"), "bb");
  EXPECT_EQ(services::OsMoveFile("f/z.dat", "f/y.dat"), 0);
  // c.txt is an empty folder despite its name and can go; f still holds files, so it is refused.
  EXPECT_EQ(services::OsRemoveDirectory("f/c.txt"), 0);
  EXPECT_EQ(services::OsRemoveDirectory("f"), ENOTEMPTY);
  EXPECT_EQ(services::OsDeleteFile("f/y.dat"), 0);
  EXPECT_EQ(services::OsCreateDirectory("f/new"), 0);
  EXPECT_EQ(services::OsSetCurrentDirectory("f/new"), 0);
  EXPECT_EQ(fs::current_path(), fs::path(at("f/new")));
  // The current directory is now f, not the scratch folder, so the bare names from here on mean
  // f/b.txt and f/c.txt.
  EXPECT_EQ(services::OsSetCurrentDirectory(".."), 0);
  EXPECT_EQ(services::OsSetFileAttributes("b.txt", 0600), 0);
  EXPECT_EQ(services::OsCopyFile("b.txt", "c.txt"), 0);
  EXPECT_EQ(file_contents("c.txt"), "bb");

  // No drives, volumes or short names here.
  char buffer[260] = "x";
  EXPECT_EQ(services::OsShortPathName("/some/Long Name.txt", buffer, 260), 0);
  EXPECT_STREQ(buffer, "/some/Long Name.txt");
  EXPECT_EQ(services::OsShortPathName("/some/Long Name.txt", buffer, 5), ENAMETOOLONG);
  services::OsSystemDirectory(buffer, 260);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(services::OsDriveType("/"), 0);
  EXPECT_EQ(services::OsVolumeSerial("/"), 0);
  // Here the home folder comes without a closing slash, unlike the names from WInfoFilename.
  EXPECT_EQ(services::OsShellFolderPath(40, buffer), 0);
  EXPECT_EQ(std::string(buffer), at("home"));
  EXPECT_EQ(services::OsShellFolderPath(5, buffer), ENOENT);
  bool overflow = false;
  // A buffer too small is not an error code here: the result is still 0, and a caller has to look
  // at the overflow flag before using the text.
  EXPECT_EQ(services::OsCurrentDirectory(buffer, 3, overflow), 0);
  EXPECT_TRUE(overflow);
}

}  // namespace
