// Saving to disk: the bytes land whole or not at all. Failed saves leave the old file as it
// was, no temporary file behind, and a message to show; permissions and symbolic links are
// kept.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "project_file_builder.h"
#include "project_file_fill.h"
#include "scratch_files.h"
#include "services/os_services.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::listing;
using fundara_test::mode_of;
using fundara_test::put_file;
using model::SaveStatus;

std::string reason_of(int code) {
  char text[256];
  const int n = services::OsErrorText(code, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(n));
}

std::string as_string(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool running_as_root() { return ::geteuid() == 0; }

void expect_message(const model::SaveOutcome& out, const std::string& name, const std::string& reason) {
  EXPECT_EQ(out.reason, reason);
  ASSERT_TRUE(out.message.has_value());
  EXPECT_EQ(out.message->title, "Fundara");
  EXPECT_EQ(out.message->text, "Could not save file:\r\n" + name + "\r\n" + reason);
  EXPECT_EQ(out.message->buttons, model::kButtonsOk);
  EXPECT_EQ(out.message->icon, model::kIconStop);
  EXPECT_EQ(out.message->default_button, 1);
}

class ProjectFileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fdr_save_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    project_ = model::make_project_model();
    fundara_test::fill_from_desc(*project_,
                                 fundara_test::writer_form(fixture::small_project(fixture::FileVersion::v261, true)));
    other_ = model::make_project_model();
    fundara_test::fill_from_desc(*other_, fixture::make_project(fixture::FileVersion::v261, 1, 1, 1, 1, 0, 0, false));
  }
  void TearDown() override {
    std::error_code ec;
    // Folders a test made read-only must be writable again to be removed.
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string bytes_of(const model::ProjectModel& m) { return as_string(model::project_file_bytes(m).bytes); }

  fs::path dir_;
  std::unique_ptr<model::ProjectModel> project_;
  std::unique_ptr<model::ProjectModel> other_;
};

TEST_F(ProjectFileSave, WritesTheFileWholeAndLeavesNothingElse) {
  const fs::path path = dir_ / "pier.fdr";
  auto out = model::SAVEINPUTBINARYFILE(*project_, path.string());
  ASSERT_TRUE(out.saved()) << out.reason;
  EXPECT_FALSE(out.message.has_value());
  EXPECT_TRUE(out.reason.empty());
  EXPECT_EQ(file_contents(path), bytes_of(*project_));

  // Over an existing file; trailing blanks are not part of the name.
  out = model::SAVEINPUTBINARYFILE(*other_, path.string() + "     ");
  ASSERT_TRUE(out.saved()) << out.reason;
  EXPECT_EQ(file_contents(path), bytes_of(*other_));
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});

  // The file opens to the project saved.
  auto back = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*back, path.string()).opened());
  EXPECT_EQ(bytes_of(*back), bytes_of(*other_));
}

TEST_F(ProjectFileSave, ReportsProgressWhileSaving) {
  struct Counting : model::Progress {
    int texts = 0, ticks = 0;
    void progress_text(std::string_view) override { ++texts; }
    void keep_responsive() override { ++ticks; }
  } progress;
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, (dir_ / "p.fdr").string(), progress).saved());
  EXPECT_EQ(progress.texts, 11);
  EXPECT_EQ(progress.ticks, 3);
}

TEST_F(ProjectFileSave, NewFilesTakeTheUmaskAndOldFilesKeepTheirBits) {
  for (mode_t mask : {022u, 077u, 002u, 0u}) {
    SCOPED_TRACE(mask);
    const fs::path path = dir_ / ("new" + std::to_string(mask) + ".fdr");
    const mode_t before = ::umask(mask);
    const auto out = model::SAVEINPUTBINARYFILE(*project_, path.string());
    ::umask(before);
    ASSERT_TRUE(out.saved()) << out.reason;
    EXPECT_EQ(mode_of(path), 0666u & ~mask);
  }
  for (unsigned bits : {0600u, 0640u, 0604u, 0755u}) {
    SCOPED_TRACE(bits);
    const fs::path path = dir_ / "old.fdr";
    put_file(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), bits), 0);
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, path.string()).saved());
    EXPECT_EQ(mode_of(path), bits);
    EXPECT_EQ(file_contents(path), bytes_of(*project_));
  }
}

// While the bytes go out, the file that will replace an old one is open to its owner alone, so
// nobody the old file kept out can open it and read on as it fills; it takes the old bits once
// it is complete.
TEST_F(ProjectFileSave, AReplacementIsTheOwnersAloneUntilComplete) {
  struct Watching : model::Progress {
    fs::path folder;
    std::vector<unsigned> modes;  // of the temporary file, at each report
    void look() {
      for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename() == "old.fdr") continue;
        struct stat info {};
        if (::stat(e.path().c_str(), &info) == 0) modes.push_back(info.st_mode & 07777);
      }
    }
    void progress_text(std::string_view) override { look(); }
    void keep_responsive() override { look(); }
  };
  for (unsigned bits : {0644u, 0640u, 0604u, 0666u}) {
    SCOPED_TRACE(bits);
    const fs::path path = dir_ / "old.fdr";
    put_file(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), bits), 0);
    Watching watching;
    watching.folder = dir_;
    const mode_t before = ::umask(0);
    const auto out = model::SAVEINPUTBINARYFILE(*project_, path.string(), watching);
    ::umask(before);
    ASSERT_TRUE(out.saved()) << out.reason;
    ASSERT_FALSE(watching.modes.empty());
    unsigned others = 0;  // group and other bits the temporary file ever had
    for (unsigned mode : watching.modes) others |= mode & 077u;
    EXPECT_EQ(others, 0u);
    EXPECT_EQ(mode_of(path), bits);
    EXPECT_EQ(file_contents(path), bytes_of(*project_));
  }
}

// Another user's file keeps its owner and group, so the bits it keeps still let in the users
// they let in before. Only root may give a file away.
TEST_F(ProjectFileSave, AReplacementKeepsTheOwnerAndGroup) {
  if (!running_as_root()) GTEST_SKIP() << "only root can give a file to another user";
  const uid_t uid = 65534;
  const gid_t gid = 65534;
  for (unsigned bits : {0640u, 06750u}) {
    SCOPED_TRACE(bits);
    const fs::path path = dir_ / "theirs.fdr";
    put_file(path, "their project");
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), bits), 0);
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, path.string()).saved());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, uid);
    EXPECT_EQ(info.st_gid, gid);
    EXPECT_EQ(info.st_mode & 07777, bits);  // the set-id bits survive the change of owner
    EXPECT_EQ(file_contents(path), bytes_of(*project_));
  }
}

// Each failure: the old file and the folder exactly as they were, and the system's reason.
TEST_F(ProjectFileSave, FailuresLeaveEverythingAsItWas) {
  put_file(dir_ / "old.fdr", "the project before");
  fs::create_directory(dir_ / "folder");
  put_file(dir_ / "folder" / "inside.txt", "kept");
  fs::create_symlink("loop_b", dir_ / "loop_a");
  fs::create_symlink("loop_a", dir_ / "loop_b");
  struct Case {
    std::string name;
    int error;
  };
  const Case cases[] = {
      {(dir_ / "missing" / "pier.fdr").string(), ENOENT},
      {(dir_ / "folder").string(), EISDIR},
      {(dir_ / "folder").string() + "/", EISDIR},
      {(dir_ / "old.fdr" / "pier.fdr").string(), ENOTDIR},
      {(dir_ / "loop_a").string(), ELOOP},
  };
  const auto before = listing(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = model::SAVEINPUTBINARYFILE(*project_, c.name);
    EXPECT_EQ(out.status, SaveStatus::failed);
    EXPECT_EQ(out.system_error, c.error);
    expect_message(out, c.name, reason_of(c.error));
    EXPECT_EQ(listing(dir_), before);
    EXPECT_EQ(file_contents(dir_ / "old.fdr"), "the project before");
    EXPECT_EQ(listing(dir_ / "folder"), std::set<std::string>{"inside.txt"});
  }
}

// Permissions are ignored for root, so these run as any other user only.
TEST_F(ProjectFileSave, ReadOnlyFolderOrFile) {
  if (running_as_root()) GTEST_SKIP() << "root writes whatever the permissions say";
  const fs::path folder = dir_ / "read_only";
  fs::create_directory(folder);
  put_file(folder / "old.fdr", "the project before");
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  auto out = model::SAVEINPUTBINARYFILE(*project_, (folder / "old.fdr").string());
  EXPECT_EQ(out.status, SaveStatus::failed);
  expect_message(out, (folder / "old.fdr").string(), reason_of(EACCES));
  out = model::SAVEINPUTBINARYFILE(*project_, (folder / "new.fdr").string());
  EXPECT_EQ(out.status, SaveStatus::failed);
  EXPECT_EQ(out.system_error, EACCES);
  EXPECT_EQ(file_contents(folder / "old.fdr"), "the project before");
  EXPECT_EQ(listing(folder), std::set<std::string>{"old.fdr"});

  // A read-only file in a writable folder is not replaced either.
  const fs::path locked = dir_ / "locked.fdr";
  put_file(locked, "locked project");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  out = model::SAVEINPUTBINARYFILE(*project_, locked.string());
  EXPECT_EQ(out.status, SaveStatus::failed);
  EXPECT_EQ(out.system_error, EACCES);
  EXPECT_EQ(file_contents(locked), "locked project");
  EXPECT_EQ(mode_of(locked), 0444u);
}

TEST_F(ProjectFileSave, NamesRefusedBeforeAnythingIsTouched) {
  const std::string long_name = (dir_ / std::string(257 - dir_.string().size() - 1, 'n')).string();
  ASSERT_EQ(long_name.size(), 257u);
  struct Case {
    std::string name;
    std::string shown;
    int error;
  };
  const Case cases[] = {
      {"", "", ENOENT},
      {"      ", "", ENOENT},
      {std::string("\0\0  ", 4), std::string("\0\0", 2), ENOENT},
      {long_name, long_name, ENAMETOOLONG},
      {long_name + "   ", long_name, ENAMETOOLONG},
      {(dir_ / "a").string() + std::string("\0b", 2), (dir_ / "a").string() + std::string("\0b", 2), EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = model::SAVEINPUTBINARYFILE(*project_, c.name);
    EXPECT_EQ(out.status, SaveStatus::refused_name);
    EXPECT_EQ(out.system_error, c.error);
    expect_message(out, c.shown, reason_of(c.error));
    EXPECT_TRUE(listing(dir_).empty());
  }
  // 256 bytes is allowed.
  const std::string longest = long_name.substr(0, 256);
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, longest).saved());
  EXPECT_EQ(file_contents(longest), bytes_of(*project_));
}

// The link stays a link and the file it names gets the project, next to which the temporary
// file was made (a rename cannot cross file systems).
TEST_F(ProjectFileSave, SymbolicLinksKeepPointingAtTheirFile) {
  fs::create_directory(dir_ / "real");
  fs::create_directory(dir_ / "links");
  put_file(dir_ / "real" / "pier.fdr", "old");
  ASSERT_EQ(::chmod((dir_ / "real" / "pier.fdr").c_str(), 0640), 0);
  fs::create_symlink(dir_ / "real" / "pier.fdr", dir_ / "links" / "absolute.fdr");
  fs::create_symlink("../real/pier.fdr", dir_ / "links" / "relative.fdr");
  fs::create_symlink("relative.fdr", dir_ / "links" / "chain.fdr");
  for (const char* link : {"absolute.fdr", "relative.fdr", "chain.fdr"}) {
    SCOPED_TRACE(link);
    put_file(dir_ / "real" / "pier.fdr", "old");
    const fs::path path = dir_ / "links" / link;
    const fs::path link_target = fs::read_symlink(path);
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, path.string()).saved());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), link_target);
    EXPECT_EQ(file_contents(dir_ / "real" / "pier.fdr"), bytes_of(*project_));
    EXPECT_EQ(mode_of(dir_ / "real" / "pier.fdr"), 0640u);
    EXPECT_EQ(listing(dir_ / "real"), std::set<std::string>{"pier.fdr"});
  }
  // A link to a file not there yet makes that file.
  fs::create_symlink("../real/new.fdr", dir_ / "links" / "dangling.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*project_, (dir_ / "links" / "dangling.fdr").string()).saved());
  EXPECT_TRUE(fs::is_symlink(dir_ / "links" / "dangling.fdr"));
  EXPECT_EQ(file_contents(dir_ / "real" / "new.fdr"), bytes_of(*project_));
}

TEST_F(ProjectFileSave, CountBeyondItsLimitSavesNothing) {
  const fs::path path = dir_ / "pier.fdr";
  put_file(path, "the project before");
  project_->PILESECTIONTABLE.NUMSECTIONS = 11;
  const auto out = model::SAVEINPUTBINARYFILE(*project_, path.string());
  EXPECT_EQ(out.status, SaveStatus::internal_error);
  EXPECT_EQ(out.system_error, 0);
  expect_message(out, path.string(), "Internal error: Pile block: 11 sections, at most 10.");
  EXPECT_EQ(file_contents(path), "the project before");
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
}

// A file-size limit makes a write fail part way through the file, after the first megabyte
// has gone out: in a child process, so the limit stays there.
TEST_F(ProjectFileSave, WriteFailingHalfwayLeavesTheOldFile) {
  auto big = model::make_project_model();
  fundara_test::fill_from_desc(
      *big, fundara_test::writer_form(fixture::make_project(fixture::FileVersion::v261, 60, 3, 1, 1, 0, 0, true)));
  const std::size_t size = model::project_file_bytes(*big).bytes.size();
  ASSERT_GT(size, std::size_t{1500000});
  const rlim_t limit = 1200000;  // beyond the first buffer of 1 MiB, short of the whole file

  const fs::path path = dir_ / "pier.fdr";
  put_file(path, "the project before");
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    const rlimit lim{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    const auto out = model::SAVEINPUTBINARYFILE(*big, path.string());
    std::string report(8, '\0');
    const std::int32_t status = static_cast<std::int32_t>(out.status);
    const std::int32_t error = out.system_error;
    std::memcpy(report.data(), &status, 4);
    std::memcpy(report.data() + 4, &error, 4);
    if (out.message) report += out.message->text;
    std::size_t done = 0;
    while (done < report.size()) {
      const ssize_t n = ::write(channel[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(channel[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  ASSERT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
  ASSERT_GE(report.size(), 8u);
  std::int32_t status, error;
  std::memcpy(&status, report.data(), 4);
  std::memcpy(&error, report.data() + 4, 4);
  EXPECT_EQ(status, static_cast<std::int32_t>(SaveStatus::failed));
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(report.substr(8), "Could not save file:\r\n" + path.string() + "\r\n" + reason_of(EFBIG));
  EXPECT_EQ(file_contents(path), "the project before");
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
}

}  // namespace
