// The atomic save: the new bytes land whole or not at all, the old file stays whole on every
// failure, nothing is left behind, and the old file's permissions and owner carry over.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "services/atomic_save.h"
#include "scratch_files.h"
#include "services/lifecycle.h"

namespace {

namespace fs = std::filesystem;
using namespace fundara_test;  // the scratch-file helpers
using services::SaveStep;

// A writer that puts the text out in two writes.
auto writing(std::string_view text) {
  return [text](int fd) {
    const std::size_t half = text.size() / 2;
    if (const int e = services::write_fully(fd, text.data(), half); e != 0) return e;
    return services::write_fully(fd, text.data() + half, text.size() - half);
  };
}

class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state();
    std::string tmpl = (fs::temp_directory_path() / "fdr_atomic_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    services::reset_services_state();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
};

// While the writer runs, the old file is untouched and the bytes go to a file of their own in
// the same folder (a rename cannot cross file systems); afterwards only the target is left.
TEST_F(AtomicSave, TheBytesGoToAFileBesideTheTargetUntilComplete) {
  const fs::path path = dir_ / "pier.fdr";
  put_file(path, "old");
  std::set<std::string> during;
  std::string old_during;
  const int e = services::atomic_save(path.string(), [&](int fd) {
    during = listing(dir_);
    old_during = file_contents(path);
    return writing("the new contents")(fd);
  });
  ASSERT_EQ(e, 0);
  EXPECT_EQ(file_contents(path), "the new contents");
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
  EXPECT_EQ(old_during, "old");
  ASSERT_EQ(during.size(), 2u);
  EXPECT_TRUE(during.count("pier.fdr"));

  // A new file the same way.
  ASSERT_EQ(services::atomic_save((dir_ / "new.fdr").string(), writing("new")), 0);
  EXPECT_EQ(file_contents(dir_ / "new.fdr"), "new");
  EXPECT_EQ(listing(dir_), (std::set<std::string>{"new.fdr", "pier.fdr"}));
}

// A new file takes 0666 less the umask; a replaced one keeps its own bits whatever the umask.
// Either way the bytes are the user's alone while they are written.
TEST_F(AtomicSave, NewFilesTakeTheUmaskAndOldFilesKeepTheirBits) {
  constexpr int kNone = -1;  // no old file
  struct Case {
    int old_bits;
    mode_t mask;
    unsigned expected;
  };
  const Case cases[] = {{kNone, 022, 0644}, {kNone, 077, 0600}, {kNone, 0, 0666},     {0600, 022, 0600},
                        {0640, 077, 0640},  {0755, 0, 0755},    {02750, 022, 02750}, {0604, 077, 0604}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(k);
    const fs::path path = dir_ / std::to_string(k++);
    if (c.old_bits != kNone) {
      put_file(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.old_bits)), 0);
    }
    const mode_t before = ::umask(c.mask);
    unsigned while_written = 0;
    const int e = services::atomic_save(path.string(), [&](int fd) {
      struct stat info {};
      if (::fstat(fd, &info) == 0) while_written = info.st_mode & 07777;
      return writing("new")(fd);
    });
    ::umask(before);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(while_written, 0600u);
    EXPECT_EQ(mode_of(path), c.expected);
    EXPECT_EQ(file_contents(path), "new");
  }
}

TEST_F(AtomicSave, AReplacementKeepsTheOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path path = dir_ / "theirs";
  put_file(path, "theirs");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path.c_str(), 06640), 0);
  ASSERT_EQ(services::atomic_save(path.string(), writing("replaced")), 0);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 06640u);  // the set-id bits survive the change of owner
}

// A writer that fails, with the system's errno or for a reason of its own, and a fault at each
// step of the save: the step's errno comes back, the old file is whole and nothing is left.
TEST_F(AtomicSave, EveryFailureLeavesTheOldFileWhole) {
  const fs::path path = dir_ / "pier.fdr";
  put_file(path, "the file before");
  const auto half_then = [](int error) {
    return [error](int fd) {
      EXPECT_EQ(services::write_fully(fd, "half", 4), 0);
      return error;
    };
  };
  EXPECT_EQ(services::atomic_save(path.string(), half_then(ENOSPC)), ENOSPC);
  EXPECT_EQ(file_contents(path), "the file before");
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
  EXPECT_EQ(services::atomic_save(path.string(), half_then(services::kSaveAbandoned)), services::kSaveAbandoned);
  EXPECT_EQ(file_contents(path), "the file before");
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});

  struct Case {
    SaveStep step;
    int armed;
    int expected;
  };
  const Case cases[] = {
      {SaveStep::create, EACCES, EACCES}, {SaveStep::write, ENOSPC, ENOSPC},  {SaveStep::permissions, EPERM, EPERM},
      {SaveStep::sync, EIO, EIO},         {SaveStep::close, EDQUOT, EDQUOT}, {SaveStep::rename, EXDEV, EXDEV},
      {SaveStep::sync, 0, EIO},  // an errno of 0 stands for EIO
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    services::atomic_save_fault(c.step, c.armed);
    EXPECT_EQ(services::atomic_save(path.string(), writing("the file after")), c.expected);
    EXPECT_EQ(file_contents(path), "the file before");
    EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
  }
  // A new file that fails as it takes its final bits is not left behind half made.
  services::atomic_save_fault(SaveStep::permissions, EPERM);
  EXPECT_EQ(services::atomic_save((dir_ / "new.fdr").string(), writing("new")), EPERM);
  EXPECT_EQ(listing(dir_), std::set<std::string>{"pier.fdr"});
  // A fault fires once: the next save goes through.
  services::atomic_save_fault(SaveStep::rename, EXDEV);
  EXPECT_EQ(services::atomic_save(path.string(), writing("first")), EXDEV);
  EXPECT_EQ(services::atomic_save(path.string(), writing("second")), 0);
  EXPECT_EQ(file_contents(path), "second");
}

// Links are followed to the file they name, which is replaced; folders and missing folders
// are refused before anything is made.
TEST_F(AtomicSave, LinksAreFollowedAndFoldersRefused) {
  fs::create_directory(dir_ / "real");
  put_file(dir_ / "real" / "pier.fdr", "old");
  fs::create_symlink("real/pier.fdr", dir_ / "link.fdr");
  ASSERT_EQ(services::atomic_save((dir_ / "link.fdr").string(), writing("through the link")), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.fdr"));
  EXPECT_EQ(file_contents(dir_ / "real" / "pier.fdr"), "through the link");
  EXPECT_EQ(listing(dir_ / "real"), std::set<std::string>{"pier.fdr"});

  int calls = 0;
  const auto counted = [&](int) {
    ++calls;
    return 0;
  };
  EXPECT_EQ(services::atomic_save((dir_ / "real").string(), counted), EISDIR);
  EXPECT_EQ(services::atomic_save((dir_ / "missing" / "x").string(), counted), ENOENT);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(listing(dir_ / "real"), std::set<std::string>{"pier.fdr"});
}

}  // namespace
