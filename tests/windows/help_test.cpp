// Documents, the program behind a document type, and online help: what reaches the desktop
// (through the test facility's recorder) or the program the desktop names.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/testing_desktop.h"
#include "sandbox_fixture.h"
#include "scratch_files.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "toolkit_fixture.h"
#include "windows/documents.h"
#include "windows/help.h"

namespace {

namespace status = services::status;
using Opens = std::vector<std::string>;
using toolkit_test::Sandbox;
using toolkit_test::Toolkit;

// Sets up a private desktop for each test: relative names resolve in the sandbox's work folder,
// the program appears to live in its program folder, and requests to open something are recorded
// instead of carried out.
class Desktop : public Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    std::filesystem::create_directories(box.root / "work");
    std::filesystem::create_directories(box.root / "program");
    ASSERT_EQ(::chdir((box.root / "work").c_str()), 0);
    platform::testing::record_desktop_opens();
    services::executable_path_set((box.root / "program" / "fundara").string());
  }
  // The sandbox is a member and is destroyed only after this runs, so the working folder is moved
  // out of it first.
  void TearDown() override {
    platform::testing::stop_recording_desktop_opens();
    services::executable_path_set("");
    EXPECT_EQ(::chdir(old_cwd_.c_str()), 0);
    Toolkit::TearDown();
  }

  void put(const std::string& relative) const { fundara_test::put_file(box.root / relative, "x"); }
  // Does no escaping of its own: callers pass the path already percent-encoded.
  std::string url(const std::string& relative) const { return "file://" + (box.root / relative).string(); }

  // xdg-mime answering "text/html" for every file and naming viewer.desktop, whose program
  // records its arguments.
  void desktop_viewer() const {
    box.script("xdg-mime",
               "case \"$2\" in filetype) echo text/html;; default) echo viewer.desktop;; esac\n");
    std::filesystem::create_directories(box.root / "data" / "applications");
    // The first group is a decoy: its Exec line must be ignored in favour of the one under Desktop
    // Entry.
    fundara_test::put_file(box.root / "data" / "applications" / "viewer.desktop",
                           "[Desktop Action x]\nExec=wrong\n[Desktop Entry]\nName=Viewer\n"
                           "Exec=fake-viewer --new %u\n");
    // Writes one argument per line, so a test can see exactly what the program was given.
    box.script("fake-viewer", "printf '%s\\n' \"$@\" > '" + (box.root / "viewer").string() + "'\n");
  }

  static int last_error() { return services::ErrorQuery(1); }

  Sandbox box{{"sh"}};

 private:
  std::string old_cwd_;
};

// In a file name the blank, #, ? and % become %20, %23, %3F and %25, and dots in the path are
// resolved. In an address only the scheme changes, to lower case, and the text ends at the
// embedded null: of the 32 characters passed, the first 27 count. The blank name opens nothing and
// raises no error, so four calls leave three entries.
TEST_F(Desktop, DocumentsGoAsFileUrlsAndAddressesAsTheyStand) {
  put("work/odd #1?%.txt");
  int st = -1, os = -1;
  windows::OsShellOpen(st, os, "odd #1?%.txt");
  EXPECT_EQ(st, status::kOk);
  windows::OsShellOpen(st, os, std::string_view("HTTPS://example.org/a?b=1#c\0junk", 32));
  EXPECT_EQ(st, status::kOk);
  windows::IOsOpenDocument("   ");
  windows::IOsOpenDocument("../work/./odd #1?%.txt   ");
  EXPECT_EQ(platform::testing::desktop_opens(),
            (Opens{url("work/odd%20%231%3F%25.txt"), "https://example.org/a?b=1#c",
                   url("work/odd%20%231%3F%25.txt")}));
  EXPECT_EQ(last_error(), 0);

  windows::OsShellOpen(st, os, "missing.txt");
  EXPECT_EQ(st, status::kOsError);
  EXPECT_EQ(os, ENOENT);
  EXPECT_EQ(platform::testing::desktop_opens().size(), 3u);

  // The offscreen desktop refuses everything.
  platform::testing::stop_recording_desktop_opens();
  windows::IOsOpenDocument("odd #1?%.txt");
  // IOsOpenDocument has no status arguments, so its failure is read from the error record: item 1
  // is the toolkit's status and item 3 the system's error number.
  EXPECT_EQ(last_error(), status::kOsError);
  EXPECT_EQ(services::ErrorQuery(3), ENOEXEC);
}

TEST_F(Desktop, FoldersOpenAsFileUrlsInTheFileManager) {
  std::filesystem::create_directories(box.root / "work" / "odd #1");
  put("work/plain.txt");
  windows::IOsOpenDir("odd #1   ");
  windows::IOsOpenDir("/");
  windows::IOsOpenDir("../work/./odd #1/");
  // A trailing slash in the name given is kept in the address, while trailing blanks are dropped.
  EXPECT_EQ(platform::testing::desktop_opens(),
            (Opens{url("work/odd%20%231"), "file:///", url("work/odd%20%231/")}));
  EXPECT_EQ(last_error(), 0);

  // A file, a missing folder and a blank name are all refused before the desktop is asked, so the
  // record stays at three. Unlike a blank document name, a blank folder name is an error.
  for (const char* name : {"plain.txt", "missing", "   "}) {
    windows::IOsOpenDir(name);
    EXPECT_EQ(last_error(), status::kOpenFailed) << name;
  }
  EXPECT_EQ(platform::testing::desktop_opens().size(), 3u);

  // The offscreen desktop refuses everything.
  platform::testing::stop_recording_desktop_opens();
  windows::IOsOpenDir("odd #1");
  EXPECT_EQ(last_error(), status::kOsError);
  EXPECT_EQ(services::ErrorQuery(3), ENOEXEC);
}

TEST_F(Desktop, TheProgramOfADocumentTypeComesFromItsDesktopEntry) {
  put("work/page.html");
  auto program = services::FixedText<200>::blank();
  int st = -9;
  windows::OsFindExecutable(st, "page.html", program);
  EXPECT_EQ(st, -1);  // no xdg-mime on PATH
  // There is still no xdg-mime here, yet the result is 1 and not -1: a missing document is
  // reported ahead of a missing program.
  windows::OsFindExecutable(st, "missing.html", program);
  EXPECT_EQ(st, 1);

  desktop_viewer();
  windows::OsFindExecutable(st, "page.html", program);
  EXPECT_EQ(st, 0);
  // Only the program's full path comes back, without the --new and %u of its Exec line.
  EXPECT_EQ(program.trimmed(), (box.bin / "fake-viewer").string());
  auto small = services::FixedText<10>::blank();
  windows::OsFindExecutable(st, "page.html", small);
  EXPECT_EQ(st, status::kVariableTooSmall);

  // The desktop entry still names the viewer, but a program that cannot be found counts as none.
  std::filesystem::remove(box.bin / "fake-viewer");
  windows::OsFindExecutable(st, "page.html", program);
  EXPECT_EQ(st, -1);
}

TEST_F(Desktop, HelpOfEachKind) {
  put("work/MANUAL.PDF");
  put("program/beside.pdf");
  put("work/old.hlp");
  put("work/GUIDE.CHM");
  put("work/guide.chm");
  // Leading blanks are skipped and the extension is matched in either case. A file not found under
  // the folder given is looked for beside the program, as with beside.pdf. A topic of 12 is added
  // to an address as #12, while -1 adds nothing. The file notes.txt does not exist but is refused
  // for its extension, so that is judged first; missing.hlp shows that the file is looked for
  // before the viewer error is raised.
  const struct {
    const char* name;
    int topic;
    int status;
    std::vector<std::string> opens;
  } cases[] = {
      {"  MANUAL.PDF", -1, 0, {url("work/MANUAL.PDF")}},
      {"elsewhere/beside.pdf", -1, 0, {url("program/beside.pdf")}},
      {"https://example.org/help", 12, 0, {"https://example.org/help#12"}},
      {"https://example.org/help", -1, 0, {"https://example.org/help"}},
      {"notes.txt", -1, status::kInvalidHelpExtension, {}},
      {"missing.pdf", -1, status::kOpenFailed, {}},
      {"old.hlp", 3, status::kHelpViewerError, {}},
      {"missing.hlp", -1, status::kOpenFailed, {}},
      {"GUIDE.CHM", -1, status::kHelpLibraryMissing, {}},
      {"ms-its:guide.chm::/intro.htm", -1, status::kHelpLibraryMissing, {}},
      {"   ", 5, 0, {}},
  };
  for (const auto& c : cases) {
    // Recording again empties the list, and the error is cleared, so each row is compared with its
    // own results alone.
    platform::testing::record_desktop_opens();
    services::ErrorNumberSet(0);
    windows::WHelpFile(c.name, c.topic);
    EXPECT_EQ(last_error(), c.status) << c.name;
    EXPECT_EQ(platform::testing::desktop_opens(), c.opens) << c.name;
  }
}

TEST_F(Desktop, ALocalPageGoesToItsProgramElseToTheDesktop) {
  put("work/guide x.html");
  // With no xdg-mime in the sandbox no program can be found, so the page goes to the desktop, with
  // the topic as its fragment.
  windows::WHelpFile("file://guide x.html", 3);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::testing::desktop_opens(), (Opens{url("work/guide%20x.html#3")}));

  platform::testing::record_desktop_opens();
  desktop_viewer();
  windows::WHelpFile("guide x.html");
  EXPECT_EQ(last_error(), 0);
  // The viewer's record holds a single line, so the program was started with the address alone and
  // without the --new from its entry.
  EXPECT_EQ(box.lines_in("viewer"), url("work/guide%20x.html") + "\n");
  EXPECT_TRUE(platform::testing::desktop_opens().empty());
}

}  // namespace
