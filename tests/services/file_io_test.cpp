/*
 * Exercises file routines that work on small integer handles: opening, reading, writing, seeking,
 * closing, byte swapping and planted faults. The IFile routines signal failure with -1 and through
 * the shared error state, which last_report reads and clears; the FileHandle routines hand their
 * status back to the caller instead. The fixture resets that state and gives each case an empty
 * current folder, so handles start at 0 and relative names stay inside it. The helpers put_file
 * and file_bytes use system calls directly, so the routines under test are not used to check
 * themselves.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "services/errors.h"
#include "services/file_io.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/lifecycle.h"

namespace fs = std::filesystem;
using namespace services;

namespace {

struct Report {
  int status;
  int detail;
  int flag;
};

// Reading the status and the detail clears them, so call this once per operation and keep the
// result. The flag is not cleared by a query and may still hold the value of an earlier failure.
Report last_report() {
  const int flag = ErrorQuery(5);
  const int status = ErrorQuery(1);
  const int detail = ErrorQuery(2);
  return {status, detail, flag};
}

// Returns void because the fatal assertions need it. They leave this helper only, so a test that
// calls it carries on after a failure.
void put_file(const std::string& name, std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << name;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string file_bytes(const std::string& name) {
  std::string out;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file must not look like an empty one, since some tests expect "" for a file that was
  // just created.
  if (fd < 0) return "<missing>";
  char buf[256];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return out;
}

int open_descriptors() {
  int n = 0;
  // The iterator holds a descriptor of its own while it counts. That adds the same amount to each
  // call, so compare two results and do not rely on a single one.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

int entries_here() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++n;
  return n;
}

// Each case runs in its own empty folder, which is also the current folder.
class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_services_state(true);
    reset_service_hooks();
    old_cwd_ = fs::current_path();
    std::string pattern = (fs::path(::testing::TempDir()) / "file_io_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    reset_services_state(true);  // closes whatever a failed case left open
    fs::current_path(old_cwd_);
    // With an error code remove_all does not throw, so a failed clean-up cannot hide the result of
    // the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  int open_ok(std::string_view name, int mode) {
    // Neither a valid handle nor the -1 of a failed open, so an output that was not set is caught
    // too.
    int h = -99;
    IFileOpen(name, mode, h);
    EXPECT_GE(h, 0) << name;
    return h;
  }

  fs::path old_cwd_;
  fs::path dir_;
};

TEST_F(FileIo, ShortReadFillsOnlyWhatArrivedAndEndOfFileIsSilent) {
  put_file("three", "xyz");
  const int h = open_ok("three", kFileRead);
  unsigned char real[8];
  // A pattern that the file does not contain shows which bytes were written: three arrive and the
  // other five must keep 0xA5.
  std::memset(real, 0xA5, sizeof real);
  int got = -7;
  IFileRead(h, real, 8, got);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(real), 3), "xyz");
  for (int i = 3; i < 8; ++i) EXPECT_EQ(real[i], 0xA5) << i;
  EXPECT_EQ(last_report().status, 0);

  // The position is already at the end, so the count is 0 and no error is raised. A caller tells
  // the end of the file from a failure by 0 against -1.
  IFileRead(h, real, 8, got);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(last_report().status, 0);

  put_file("hundred", std::string(100, 'q'));
  const int t = open_ok("hundred", kFileRead);
  auto text = FixedText<256>::blank();
  IFileReadChar(t, text, 256, got);
  EXPECT_EQ(got, 100);
  EXPECT_EQ(text.view().substr(0, 100), std::string(100, 'q'));
  EXPECT_TRUE(is_blank(text.view().substr(100)));
  EXPECT_EQ(last_report().status, 0);
}

TEST_F(FileIo, ReadCharNeverReachesPastTheText) {
  put_file("ten", "0123456789");
  const int h = open_ok("ten", kFileRead);
  char storage[8];
  std::memset(storage, '#', sizeof storage);
  int got = 0;
  // Ten bytes are asked for but the text holds four, so the count is cut to 4. The second half of
  // the storage acts as a guard and must keep its '#' characters.
  IFileReadChar(h, TextRef(storage, 4), 10, got);
  EXPECT_EQ(got, 4);
  EXPECT_EQ(std::string(storage, 8), "0123####");
  IFileReadChar(h, TextRef(storage, 4), 4, got);  // the position moved by what was read
  EXPECT_EQ(std::string(storage, 4), "4567");
}

TEST_F(FileIo, RefusedOpensReportStatusOneAndCreateNothing) {
  ::mkdir("folder", 0755);
  // Counted after the folder is made, so that the final comparison sees just what the refused
  // opens might have left behind.
  const int before = entries_here();
  struct Case {
    std::string name;
    int mode;
    int detail;
  };
  // A detail of 0 marks requests refused without a system code: a mode of 3 or -1, or a name with
  // nothing left after trimming. The others carry the errno value. A zero byte between other
  // characters is refused with EINVAL because the system would take the name to end there.
  const Case cases[] = {
      {"new.bin", 3, 0},
      {"new.bin", -1, 0},
      {"        ", kFileCreate, 0},
      {"", kFileCreate, 0},
      {std::string("\0\0  \0 ", 6), kFileCreate, 0},  // zero bytes and blanks only
      {"missing.bin", kFileRead, ENOENT},
      {"missing.bin", kFileReadWrite, ENOENT},
      {"no/such/folder.bin", kFileCreate, ENOENT},
      {"folder", kFileReadWrite, EISDIR},
      {"folder", kFileCreate, EISDIR},
      {std::string("ab\0cd", 5), kFileCreate, EINVAL},  // would open "ab"
      {std::string("ab\0  c", 6), kFileCreate, EINVAL},
      {std::string(PATH_MAX + 10, 'n'), kFileCreate, ENAMETOOLONG},
  };
  for (const auto& c : cases) {
    // Starts as a plausible handle, so the -1 expected below must have been written by the call.
    int h = 5;
    IFileOpen(c.name, c.mode, h);
    const Report r = last_report();
    EXPECT_EQ(h, -1) << c.name << " mode " << c.mode;
    EXPECT_EQ(r.status, status::kOpenFailed) << c.name << " mode " << c.mode;
    EXPECT_EQ(r.detail, c.detail) << c.name << " mode " << c.mode;
    EXPECT_EQ(r.flag, 2) << c.name << " mode " << c.mode;
  }
  EXPECT_EQ(entries_here(), before);
}

TEST_F(FileIo, OpenWithoutPermissionGivesTheSystemCode) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may open any file";
  put_file("locked", "x");
  ::chmod("locked", 0);
  for (int mode : {kFileRead, kFileCreate, kFileReadWrite}) {
    int h = 0;
    IFileOpen("locked", mode, h);
    const Report r = last_report();
    EXPECT_EQ(h, -1);
    EXPECT_EQ(r.status, status::kOpenFailed);
    EXPECT_EQ(r.detail, EACCES);
  }
  EXPECT_EQ(file_bytes("locked"), "x");
}

TEST_F(FileIo, NameIsTrimmedAndOtherwiseTakenByteForByte) {
  struct Case {
    std::string given;
    std::string opened;
  };
  // Blanks and zero bytes are both stripped, at either end and in any mixture, while a blank
  // inside the name stays. The explicit lengths are needed because a string built from the bare
  // literal would stop at its first zero byte.
  const Case cases[] = {
      {"plain.dat", "plain.dat"},
      {"   lead.dat   ", "lead.dat"},
      {std::string(" \0\0 zero.dat ", 13), "zero.dat"},
      {std::string("tail.dat\0\0", 10), "tail.dat"},  // a terminator and its padding
      {"in side.dat", "in side.dat"},
      {"\xff\xfe latin.dat", "\xff\xfe latin.dat"},  // not UTF-8: kept as it is
  };
  for (const auto& c : cases) {
    const int h = open_ok(c.given, kFileCreate);
    int put = 0;
    IFileWriteChar(h, "ok", 2, put);
    IFileCloseHandle(h);
    EXPECT_EQ(file_bytes(c.opened), "ok") << c.given;
    EXPECT_EQ(last_report().status, 0) << c.given;
  }
  // One file per row: a name that was opened in a second spelling would raise the count.
  EXPECT_EQ(entries_here(), static_cast<int>(std::size(cases)));
}

TEST_F(FileIo, ModesCreateTruncateAndOpenAtTheStart) {
  int put = 0;
  int got = 0;
  const int created = open_ok("fresh", kFileCreate);
  EXPECT_EQ(file_bytes("fresh"), "");
  IFileCloseHandle(created);

  put_file("old", "0123456789");
  const int truncated = open_ok("old", kFileCreate);
  EXPECT_EQ(file_bytes("old"), "");  // empty before the first write
  IFileWriteChar(truncated, "ab", 2, put);
  IFileCloseHandle(truncated);
  EXPECT_EQ(file_bytes("old"), "ab");

  put_file("both", "hello");
  const int rw = open_ok("both", kFileReadWrite);
  // Reading and writing share one position. Writing "J" over the first byte moves it to 1, so the
  // next read returns 'e'.
  IFileWriteChar(rw, "J", 1, put);
  char c = 0;
  IFileRead(rw, &c, 1, got);
  EXPECT_EQ(c, 'e');
  IFileCloseHandle(rw);
  EXPECT_EQ(file_bytes("both"), "Jello");
  EXPECT_EQ(last_report().status, 0);
}

TEST_F(FileIo, HandlesAreReusedLowestFirst) {
  put_file("f", "");
  const int a = open_ok("f", kFileRead);
  const int b = open_ok("f", kFileRead);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Frees slot 0 while 1 stays in use. The next open takes the gap at 0, and the one after that
  // has to go on to 2.
  IFileCloseHandle(a);
  EXPECT_EQ(open_ok("f", kFileRead), 0);
  EXPECT_EQ(open_ok("f", kFileRead), 2);
}

TEST_F(FileIo, OpenBeyondTheHundredthSlotIsSilentAndLeaksNothing) {
  put_file("f", "data");
  const int before = open_descriptors();
  // Fills the whole table, each open using up one descriptor.
  for (int i = 0; i < kFileSlots; ++i) EXPECT_EQ(open_ok("f", kFileRead), i);
  EXPECT_EQ(open_descriptors(), before + kFileSlots);

  // A full table gives -1 but leaves status 0, unlike a refused open, so a caller has to check the
  // handle and not just the error state. The unchanged descriptor count shows that nothing opened
  // on the way stays open.
  for (int mode : {kFileRead, kFileCreate}) {
    int h = 3;
    IFileOpen(mode == kFileRead ? "f" : "extra", mode, h);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(last_report().status, 0);
    EXPECT_EQ(open_descriptors(), before + kFileSlots);
  }
  int h = 0;
  // Set to -1 so that the expected 0 must come from the call itself.
  int status = -1;
  FileHandleOpen(kFileRead, h, status, "f");
  EXPECT_EQ(h, -1);
  EXPECT_EQ(status, 0);

  for (int i = 0; i < kFileSlots; ++i) IFileCloseHandle(i);
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(open_ok("f", kFileRead), 0);
}

TEST_F(FileIo, SeekMovesAndReportsFailuresOnly) {
  put_file("ten", "0123456789");
  const int h = open_ok("ten", kFileRead);
  struct Step {
    int offset;
    int origin;
    int result;  // offset afterwards
    int status;
    int detail;
  };
  // The rows run in order on one handle, each starting where the last one left the position, so
  // they cannot be reordered freely. The offset goes in as a distance and comes back as the new
  // position: 3 onwards from 4 gives 7. After the seek to 25, going back 100 would lead below
  // zero, so it fails, and the next row still finds 25.
  const Step steps[] = {
      {0, kSeekEnd, 10, 0, 0},
      {4, kSeekStart, 4, 0, 0},
      {3, kSeekCurrent, 7, 0, 0},
      {5, 7, 5, 0, 0},   // unknown origin: nothing moves, offset kept
      {5, -1, 5, 0, 0},
      {0, kSeekCurrent, 7, 0, 0},
      {-1, kSeekEnd, 9, 0, 0},
      {25, kSeekStart, 25, 0, 0},  // beyond the end is allowed
      {-1, kSeekStart, -1, status::kReadWriteFailed, EINVAL},
      {-100, kSeekCurrent, -1, status::kReadWriteFailed, EINVAL},
      {0, kSeekCurrent, 25, 0, 0},  // a failed seek leaves the position
      {2, kSeekStart, 2, 0, 0},
  };
  for (const auto& s : steps) {
    int offset = s.offset;
    IFileSeek(h, offset, s.origin);
    const Report r = last_report();
    EXPECT_EQ(offset, s.result) << s.offset << " from " << s.origin;
    EXPECT_EQ(r.status, s.status) << s.offset << " from " << s.origin;
    EXPECT_EQ(r.detail, s.detail) << s.offset << " from " << s.origin;
  }
  char c = 0;
  int got = 0;
  IFileRead(h, &c, 1, got);
  EXPECT_EQ(c, '2');
}

TEST_F(FileIo, SwappedWriteReversesCompleteGroupsAndKeepsTheBuffer) {
  struct Case {
    int width;
    std::string written;
  };
  // Width 4 turns ABCD EFGH into DCBA HGFE. Width 3 reverses two groups and leaves GH as it is,
  // and 16 is wider than the 8 bytes, so there is no whole group to reverse. Widths of 1, 0 and
  // below change nothing.
  const Case cases[] = {
      {4, "DCBAHGFE"}, {2, "BADCFEHG"}, {8, "HGFEDCBA"}, {3, "CBAFEDGH"},
      {1, "ABCDEFGH"}, {0, "ABCDEFGH"}, {-4, "ABCDEFGH"}, {16, "ABCDEFGH"},
  };
  static const char kConstant[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  for (const auto& c : cases) {
    char buffer[8];
    std::memcpy(buffer, "ABCDEFGH", 8);
    const int h = open_ok("out", kFileCreate);
    int put = 0;
    IFileWrite(h, buffer, 8, put, c.width);
    IFileWrite(h, kConstant, 8, put, c.width);  // read-only storage is fine too
    IFileCloseHandle(h);
    EXPECT_EQ(put, 8);
    // The file holds the pattern twice, once from the writable buffer and once from the constant.
    EXPECT_EQ(file_bytes("out"), c.written + c.written) << c.width;
    EXPECT_EQ(std::string(buffer, 8), "ABCDEFGH") << c.width;

    // The handle routine swaps in place and restores.
    const int g = open_ok("direct", kFileCreate);
    int status = -1;
    // Needs writable memory, unlike IFileWrite above, because the bytes are reversed in the
    // caller's buffer for the length of the call.
    FileHandleWriteSwapped(g, buffer, 8, put, c.width, status);
    IFileCloseHandle(g);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(file_bytes("direct"), c.written) << c.width;
    EXPECT_EQ(std::string(buffer, 8), "ABCDEFGH") << c.width;
  }
  // A large block goes out in one piece as well.
  std::string big(1000, '\0');
  // Repeats "abcd", so the 1000 bytes make 250 groups that each come out as "dcba".
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 4);
  const int h = open_ok("big", kFileCreate);
  int put = 0;
  IFileWrite(h, big.data(), 1000, put, 4);
  IFileCloseHandle(h);
  EXPECT_EQ(put, 1000);
  std::string expected;
  for (int i = 0; i < 250; ++i) expected += "dcba";
  EXPECT_EQ(file_bytes("big"), expected);
}

TEST_F(FileIo, SwappedReadReversesOnlyWholeGroupsOfWhatArrived) {
  struct Case {
    std::string file;
    int width;
    int got;
    std::string buffer;  // the 10 bytes afterwards, from "**********"
  };
  // Eight bytes are asked for in a buffer of ten, so the last two stars show that nothing is
  // written past the count. With six bytes and width 4, ABCD is reversed and EF is left in file
  // order.
  const Case cases[] = {
      {"ABCDEFGH", 4, 8, "DCBAHGFE**"},
      {"ABCDEF", 4, 6, "DCBAEF****"},  // the half group stays as read
      {"ABCDEFGH", 3, 8, "CBAFEDGH**"},
      {"AB", 4, 2, "AB********"},
      {"ABCDEFGH", 1, 8, "ABCDEFGH**"},
      {"ABCDEFGH", -2, 8, "ABCDEFGH**"},
  };
  for (const auto& c : cases) {
    put_file("in", c.file);
    const int h = open_ok("in", kFileRead);
    char buffer[10];
    // Stars mark the bytes that no read has reached, so a short read cannot pass for a full one.
    std::memset(buffer, '*', sizeof buffer);
    int got = -5;
    IFileRead(h, buffer, 8, got, c.width);
    IFileCloseHandle(h);
    EXPECT_EQ(got, c.got) << c.file << " width " << c.width;
    EXPECT_EQ(std::string(buffer, 10), c.buffer) << c.file << " width " << c.width;
  }
}

TEST_F(FileIo, FailedReadsAndWritesReportStatusTwoAndCountMinusOne) {
  put_file("data", "abcdef");
  ::mkdir("folder", 0755);
  const int writer = open_ok("out", kFileCreate);
  const int reader = open_ok("data", kFileRead);
  const int folder = open_ok("folder", kFileRead);
  const int closed = open_ok("data", kFileRead);
  IFileCloseHandle(closed);

  struct Case {
    int handle;
    int count;
    int read_detail;
    int write_detail;
  };
  // A detail of 0 means that the call is expected to work and is not checked in that row, though
  // it still moves the position or adds to the file. A folder can be opened for reading but fails
  // when it is read. A negative count is refused with EINVAL even on a good handle.
  const Case cases[] = {
      {writer, 4, EBADF, 0},   // write only
      {reader, 4, 0, EBADF},   // read only
      {folder, 4, EISDIR, EBADF},
      {-1, 4, EBADF, EBADF},
      {kFileSlots, 4, EBADF, EBADF},
      {closed, 4, EBADF, EBADF},
      {77, 4, EBADF, EBADF},    // never opened
      {reader, -1, EINVAL, EINVAL},
  };
  for (const auto& c : cases) {
    char buffer[4] = {'=', '=', '=', '='};
    int got = 9;
    IFileRead(c.handle, buffer, c.count, got);
    Report r = last_report();
    if (c.read_detail != 0) {
      EXPECT_EQ(got, -1) << c.handle;
      EXPECT_EQ(r.status, status::kReadWriteFailed) << c.handle;
      EXPECT_EQ(r.detail, c.read_detail) << c.handle;
      EXPECT_EQ(r.flag, 2) << c.handle;
      // A failed read must leave the caller's buffer as it was.
      EXPECT_EQ(std::string(buffer, 4), "====") << c.handle;
    }
    auto text = FixedText<4>::blank();
    IFileReadChar(c.handle, text, c.count, got);
    r = last_report();
    if (c.read_detail != 0) {
      EXPECT_EQ(got, -1) << c.handle;
      EXPECT_EQ(r.status, status::kReadWriteFailed) << c.handle;
      EXPECT_EQ(r.detail, c.read_detail) << c.handle;
    }

    int put = 9;
    IFileWrite(c.handle, "wxyz", c.count, put);
    r = last_report();
    if (c.write_detail != 0) {
      EXPECT_EQ(put, -1) << c.handle;
      EXPECT_EQ(r.status, status::kReadWriteFailed) << c.handle;
      EXPECT_EQ(r.detail, c.write_detail) << c.handle;
    }
    IFileWriteChar(c.handle, "wxyz", c.count, put);
    r = last_report();
    if (c.write_detail != 0) {
      EXPECT_EQ(put, -1) << c.handle;
      EXPECT_EQ(r.status, status::kReadWriteFailed) << c.handle;
      EXPECT_EQ(r.detail, c.write_detail) << c.handle;
    }
  }
  // The handle routines give the code back without reporting and leave a count of 0.
  int got = 9;
  int status = 0;
  char c = 0;
  FileHandleRead(writer, &c, 1, got, status);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(status, EBADF);
  EXPECT_EQ(last_report().status, 0);

  // Seeking and closing bad handles: seek fails, close does nothing, the table is intact.
  for (int bad : {-1, kFileSlots, closed, 77}) {
    int offset = 3;
    IFileSeek(bad, offset, kSeekStart);
    const Report r = last_report();
    EXPECT_EQ(offset, -1) << bad;
    EXPECT_EQ(r.status, status::kReadWriteFailed) << bad;
    EXPECT_EQ(r.detail, EBADF) << bad;
    IFileCloseHandle(bad);
    EXPECT_EQ(last_report().status, 0) << bad;
  }
  // The reader's own row above has already used up the six bytes, four through IFileRead and two
  // through IFileReadChar, so the position goes back to the start before the contents are checked
  // again.
  int start = 0;
  IFileSeek(reader, start, kSeekStart);
  char buffer[6];
  IFileRead(reader, buffer, 6, got);
  EXPECT_EQ(std::string(buffer, 6), "abcdef");
  int put = 0;
  IFileWriteChar(writer, "ok", 2, put);
  EXPECT_EQ(file_bytes("out"), "wxyzwxyzok");  // the writer's own writes went through
}

TEST_F(FileIo, FaultHookFailsTheChosenCallOnce) {
  const int h = open_ok("out", kFileCreate);
  // The third write from now fails, and the ones after it work again. The bytes '1', '2', '4' and
  // '5' reach the file and '3' is lost, which gives "1245" below.
  file_fault_fail_write(3, ENOSPC);
  const int expected[] = {1, 1, -1, 1, 1};
  for (int i = 0; i < 5; ++i) {
    int put = 0;
    const char byte = static_cast<char>('1' + i);
    IFileWrite(h, &byte, 1, put);
    const Report r = last_report();
    EXPECT_EQ(put, expected[i]) << i;
    EXPECT_EQ(r.status, put < 0 ? status::kReadWriteFailed : 0) << i;
    EXPECT_EQ(r.detail, put < 0 ? ENOSPC : 0) << i;
  }
  EXPECT_EQ(file_bytes("out"), "1245");

  put_file("in", "abc");
  const int r = open_ok("in", kFileRead);
  // Armed after the file is set up; 1 means the very next read.
  file_fault_fail_read(1, EIO);
  char c = 0;
  int got = 0;
  IFileRead(r, &c, 1, got);
  EXPECT_EQ(got, -1);
  EXPECT_EQ(last_report().detail, EIO);
  IFileRead(r, &c, 1, got);  // nothing was consumed by the failed read
  EXPECT_EQ(c, 'a');

  // A second call replaces the first, and a count of 0 cancels the planned fault, so this read
  // goes through and returns the next byte.
  file_fault_fail_read(1, EIO);
  file_fault_fail_read(0, EIO);  // disarmed
  IFileRead(r, &c, 1, got);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(c, 'b');
  EXPECT_EQ(last_report().status, 0);
}

}  // namespace
