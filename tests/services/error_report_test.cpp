/*
 * Drives the error reporter through its modes and checks what comes out: the composed message, the
 * message box, the status bar, standard output and the debug log, and then the routine that ends
 * the program. A test sets a mode and perhaps some detail numbers, calls ErrorReport, and reads
 * the outcome through ErrorQuery, the message buffer, the log file or a hook that records its
 * arguments in file-level variables. State and hooks are reset around each test. Querying the last
 * error number also clears it, so a test can read it just once per report.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/number_text.h"

using services::ErrorModeSet;
using services::ErrorQuery;
using services::ErrorReport;
using services::service_hooks;

namespace {

// The buffer is a fixed field of 300 characters padded with blanks, so it is trimmed before being
// compared with a plain string.
std::string trimmed_message() {
  return std::string(services::trimmed(services::error_message_buffer()));
}

class ErrorReporter : public ::testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
  void TearDown() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
};

using ErrorReporterDeathTest = ErrorReporter;

// Runs the test inside a fresh temporary folder, so the debug log never lands in the tree.
class InTempFolder : public ErrorReporter {
 protected:
  void SetUp() override {
    ErrorReporter::SetUp();
    // Saved before anything can fail, because TearDown runs even when the assertion below stops
    // SetUp and needs a folder to return to.
    old_cwd_ = std::filesystem::current_path();
    std::string pattern = testing::TempDir() + "errlog_XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string
    // and is copied to dir_ only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    ErrorReporter::TearDown();  // closes the log
    // The process must leave the folder before it is removed; otherwise its current folder would
    // no longer exist and the next test's current_path call would fail.
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }
  // The file's whole contents, or "<none>" when it does not exist as a file.
  static std::string file_text(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "<none>";
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return n < 0 ? "<none>" : out;
  }

 private:
  std::filesystem::path old_cwd_;
  std::filesystem::path dir_;
};

// ---- composing the message ----

TEST_F(ErrorReporter, SilentModeKeepsOnlyTheNumberUntilQueried) {
  ErrorModeSet(0);
  // Mode 0 records the number but composes nothing, so the buffer stays blank. The first query
  // returns 1008 and clears it, and the second gives 0.
  ErrorReport(1008, "WDialogSelect");
  EXPECT_TRUE(services::is_blank(services::error_message_buffer()));
  EXPECT_EQ(ErrorQuery(1), 1008);
  EXPECT_EQ(ErrorQuery(1), 0);
}

TEST_F(ErrorReporter, QueryClearsTheDetailItemsButNotModeOrFlag) {
  ErrorModeSet(3);
  services::ErrorNumberSet(7);
  services::error_detail_set(11, 2);
  services::error_second_detail_set(22);
  services::error_common_dialog_detail_set(33);
  struct Case {
    int item, first, second;
  };
  // Each item is read twice. Items 1, 2, 3 and 6 fall to 0 after the first read, while item 4, the
  // mode, and item 5, the flag given as the second argument of error_detail_set, keep their
  // values.
  const Case cases[] = {{1, 7, 0}, {2, 11, 0}, {3, 22, 0}, {6, 33, 0}, {4, 3, 3}, {5, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorQuery(c.item), c.first) << c.item;
    EXPECT_EQ(ErrorQuery(c.item), c.second) << c.item;
  }
}

TEST_F(ErrorReporter, ModeOutsideZeroToFiveIsIgnored) {
  for (int mode : {0, 1, 2, 3, 4, 5}) {
    ErrorModeSet(mode);
    EXPECT_EQ(ErrorQuery(4), mode);
  }
  // Starting from 3 instead of the 5 left by the loop makes a rejected value distinguishable from
  // one that was clamped to the top of the range.
  ErrorModeSet(3);
  for (int bad : {6, -1, 100}) {
    ErrorModeSet(bad);
    EXPECT_EQ(ErrorQuery(4), 3) << bad;
  }
}

TEST_F(ErrorReporter, ComposesTheMessage) {
  const std::string enoent = std::strerror(ENOENT);
  const std::string eacces = std::strerror(EACCES);
  struct Case {
    int status;
    const char* routine;
    int flag, first, second;
    std::string expected;
  };
  // The "Internal routine:" label goes with names starting with yy, YY, xx or XX in a single case;
  // "YyWindow" gets the plain label. The number is right-aligned in four columns, so 18 becomes "
  // 18", -999 just fits, and -1000 and 10000 turn into "****". For statuses 1 and 2 a flag of 2
  // adds a colon and the system text of the first detail, which is empty for code 0. Statuses 13,
  // 1044 and 1083 take their extra text from the second detail instead.
  const Case cases[] = {
      {1008, "WDialogSelect", 0, 0, 0,
       "Routine:WDialogSelect Error=1008:Unable to select specified dialog"},
      {18, "yyint2st", 0, 0, 0,
       "Internal routine:yyint2st Error=  18:Numeric to string conversion error"},
      {1003, "YYWindowSelect", 0, 0, 0,
       "Internal routine:YYWindowSelect Error=1003:Invalid window handle"},
      {1003, "XXa", 0, 0, 0, "Internal routine:XXa Error=1003:Invalid window handle"},
      {1003, "xxa", 0, 0, 0, "Internal routine:xxa Error=1003:Invalid window handle"},
      {1003, "YyWindow", 0, 0, 0, "Routine:YyWindow Error=1003:Invalid window handle"},
      {1003, "Yy", 0, 0, 0, "Routine:Yy Error=1003:Invalid window handle"},
      {1, "IFileOpen", 2, ENOENT, 0,
       "Routine:IFileOpen Error=   1:Error opening file or device: " + enoent},
      {1, "IFileOpen", 0, ENOENT, 0, "Routine:IFileOpen Error=   1:Error opening file or device"},
      {2, "IFileSeek", 2, 0, 0,
       "Routine:IFileSeek Error=   2:Error reading/writing file or device:"},
      {13, "IOsCommand", 2, ENOENT, EACCES,
       "Routine:IOsCommand Error=  13:Operating system error: " + eacces},
      {1044, "WBitmapLoad", 0, 0, -3,
       "Routine:WBitmapLoad Error=1044:Zlib compression/decompression error: data error"},
      {1083, "MailSend", 0, 0, 10,
       "Routine:MailSend Error=1083:Error invoking email program: There were too many "
       "recipients. No message was sent."},
      {1120, "WBitmapSave", 0, 0, 4,
       "Routine:WBitmapSave Error=1120:JPEG library compression/decompression error:"},
      {1106, "DbExec", 0, 0, 4, "Routine:DbExec Error=1106:SQL statement execution failed:"},
      {5, "IFoo", 0, 0, 0, "Routine:IFoo Error=   5:"},
      {1085, "IFoo", 0, 0, 0, "Routine:IFoo Error=1085:"},
      {-5, "IFoo", 0, 0, 0, "Routine:IFoo Error=  -5:"},
      {-999, "IFoo", 0, 0, 0, "Routine:IFoo Error=-999:"},
      {-1000, "IFoo", 0, 0, 0, "Routine:IFoo Error=****:"},
      {10000, "IFoo", 0, 0, 0, "Routine:IFoo Error=****:"},
      {1008, "WDialogSelect   ", 0, 0, 0,
       "Routine:WDialogSelect Error=1008:Unable to select specified dialog"},
  };
  for (const auto& c : cases) {
    services::reset_services_state();
    // Mode 5 still composes the message, unlike mode 0, so the buffer can be checked without a box
    // or a log in the way.
    ErrorModeSet(5);
    services::error_detail_set(c.first, c.flag);
    services::error_second_detail_set(c.second);
    ErrorReport(c.status, c.routine);
    EXPECT_EQ(services::error_message_buffer().size(), 300u);
    EXPECT_EQ(trimmed_message(), c.expected) << c.status << " " << c.routine;
    EXPECT_EQ(ErrorQuery(4), 5);
    EXPECT_EQ(ErrorQuery(1), c.status);
  }
}

TEST_F(ErrorReporter, LongRoutineNamesAreCutAndLeaveNoRoomForDetail) {
  struct Case {
    std::size_t name_length;
    int status;
    std::string expected_tail;  // the end of the trimmed message
  };
  const std::string enoent = std::strerror(ENOENT);
  // "Routine:" takes 8 of the 300 characters. A name of 290 therefore ends at 298 and leaves room
  // for " E". With 249 the message is 48 + 249 = 297 long, so ": " and one letter of the detail
  // fit; with 250 it is 298 and the detail is dropped altogether.
  const Case cases[] = {
      {400, 1008, std::string(300 - 8, 'n')},  // the name fills the buffer
      {290, 1008, std::string(290, 'n') + " E"},
      // "Routine:" + name + " Error=   1:Error opening file or device" is 48 + n long; the
      // detail needs the message below 298 characters and is cut at the end of the buffer.
      {249, 1, std::string("device: ") + enoent.substr(0, 1)},
      {250, 1, "device"},
  };
  for (const auto& c : cases) {
    services::reset_services_state();
    ErrorModeSet(4);  // also splits the message into the box's three lines
    services::error_detail_set(ENOENT, 2);
    const std::string name(c.name_length, 'n');
    ErrorReport(c.status, name);
    const std::string m = trimmed_message();
    EXPECT_EQ(services::error_message_buffer().size(), 300u);
    // Fatal on purpose: with a shorter message the subtraction in the next check would wrap around
    // and substr would throw.
    ASSERT_GE(m.size(), c.expected_tail.size());
    EXPECT_EQ(m.substr(m.size() - c.expected_tail.size()), c.expected_tail) << c.name_length;
    EXPECT_EQ(m.substr(0, 9), "Routine:n");
  }
}

// ---- what each mode does ----

int g_box_calls;
// Strings rather than views, because the arguments of the hook need not outlive the call while the
// checks run after it.
std::string g_box_text, g_box_title;
int g_box_buttons, g_box_icon, g_box_default;
int g_box_answer;

// Stands in for the user: it records what would be shown and returns the answer planted in
// g_box_answer, so one function can play all the buttons.
int recording_box(std::string_view text, std::string_view title, int buttons, int icon, int def) {
  ++g_box_calls;
  g_box_text = text;
  g_box_title = title;
  g_box_buttons = buttons;
  g_box_icon = icon;
  g_box_default = def;
  return g_box_answer;
}

TEST_F(ErrorReporter, MessageBoxShowsThreeLinesAndContinuesUnlessCancelled) {
  struct Case {
    int status;
    const char* routine;
    int answer;
    const char* text;
  };
  // In the box the blank before "Error=" and the colon after the number become carriage returns.
  // Status 5 has no text of its own, yet the second return stays and the third line is simply
  // empty. The five answers listed here all let the program go on.
  const Case cases[] = {
      {1008, "WDialogSelect", services::kAnswerOk,
       "Routine:WDialogSelect\rError=1008\rUnable to select specified dialog"},
      {18, "yyint2st", services::kAnswerRetry,
       "Internal routine:yyint2st\rError=  18\rNumeric to string conversion error"},
      {5, "IFoo", services::kAnswerAbort, "Routine:IFoo\rError=   5\r"},
      {1044, "IFoo", services::kAnswerYes,
       "Routine:IFoo\rError=1044\rZlib compression/decompression error: stream end"},
      {1008, "WDialogSelect", services::kAnswerNo,
       "Routine:WDialogSelect\rError=1008\rUnable to select specified dialog"},
  };
  for (const auto& c : cases) {
    services::reset_services_state();
    service_hooks().message_box = recording_box;
    g_box_calls = 0;
    g_box_answer = c.answer;
    // Matters just for the 1044 row, where a second detail of 1 selects "stream end". The other
    // rows show that their statuses ignore it.
    services::error_second_detail_set(1);
    ErrorModeSet(4);
    ErrorReport(c.status, c.routine);
    EXPECT_EQ(g_box_calls, 1);
    EXPECT_EQ(g_box_text, c.text);
    EXPECT_EQ(g_box_title, "Library Error");
    EXPECT_EQ(g_box_buttons, 1);
    EXPECT_EQ(g_box_icon, 3);
    EXPECT_EQ(g_box_default, 1);
    EXPECT_EQ(ErrorQuery(4), 4);
    EXPECT_EQ(ErrorQuery(1), c.status);
  }
}

TEST_F(ErrorReporter, DefaultMessageBoxAnswersOk) {
  // No hook is installed here, so the built-in answer is used. An answer of Cancel or Ignore would
  // end the test program itself.
  ErrorModeSet(4);
  ErrorReport(1008, "WDialogSelect");
  EXPECT_EQ(ErrorQuery(4), 4);
  EXPECT_EQ(ErrorQuery(1), 1008);
}

// Starts at -1 so that a recorded 0 proves the exit hook was really called.
int g_exit_code = -1;
void recording_exit(int code) { g_exit_code = code; }

// Cancel ends the process with code 0. When the exit hook returns (as a test's does), the
// report still finishes and restores the mode and the last error.
TEST_F(ErrorReporterDeathTest, CancelOrIgnoreInTheBoxEndsTheProcess) {
  for (int answer : {services::kAnswerCancel, services::kAnswerIgnore}) {
    // EXPECT_EXIT runs the block in a child process, so nothing recorded there reaches this one.
    // The child has to judge the outcome itself and pass the verdict on as its exit code, 0 for
    // right and 1 for wrong.
    EXPECT_EXIT(
        {
          service_hooks().message_box = recording_box;
          service_hooks().exit_process = recording_exit;
          g_box_answer = answer;
          ErrorModeSet(4);
          ErrorReport(1008, "WDialogSelect");
          const bool restored = ErrorQuery(4) == 4 && ErrorQuery(1) == 1008;
          std::_Exit(g_exit_code == 0 && restored ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << answer;
  }
}

// A report raised while another is shown stays silent and does not replace the last error.
TEST_F(ErrorReporter, ReportsInsideAReportAreSilent) {
  // The inner report is raised from within the box. Were it not silent, it would open the box
  // again, call this hook again and never come to an end.
  service_hooks().message_box = [](std::string_view, std::string_view, int, int, int) {
    ++g_box_calls;
    ErrorReport(1003, "WindowSelect");
    return services::kAnswerOk;
  };
  g_box_calls = 0;
  ErrorModeSet(4);
  ErrorReport(1008, "WDialogSelect");
  EXPECT_EQ(g_box_calls, 1);
  EXPECT_EQ(ErrorQuery(1), 1008);
  EXPECT_EQ(ErrorQuery(4), 4);
}

std::vector<std::string> g_status_lines;

TEST_F(ErrorReporter, StatusBarGetsTheTrimmedMessage) {
  ErrorModeSet(3);
  ErrorReport(1008, "WDialogSelect");  // default: nowhere to show it
  EXPECT_EQ(ErrorQuery(4), 3);

  // The list outlives a test, so it is emptied here to let the size check below count one call of
  // the hook.
  g_status_lines.clear();
  service_hooks().status_bar_text = [](std::string_view text) {
    g_status_lines.emplace_back(text);
  };
  ErrorReport(1008, "WDialogSelect");
  ASSERT_EQ(g_status_lines.size(), 1u);
  EXPECT_EQ(g_status_lines[0],
            "Routine:WDialogSelect Error=1008:Unable to select specified dialog");
  EXPECT_EQ(ErrorQuery(4), 3);
  EXPECT_EQ(ErrorQuery(1), 1008);
}

int g_subsystem_calls;

TEST_F(ErrorReporter, StandardOutputOnlyForAConsoleProgram) {
  ErrorModeSet(1);
  testing::internal::CaptureStdout();
  ErrorReport(1008, "WDialogSelect");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Routine:WDialogSelect Error=1008:Unable to select specified dialog\n");

  // Resetting makes the reporter forget the subsystem it remembered from the first half. Without
  // it the hook installed below might not be asked at all.
  services::reset_services_state();
  g_subsystem_calls = 0;
  // An answer of 2 suppresses the output. Two reports follow so that the call count can show that
  // the answer is remembered.
  service_hooks().executable_subsystem = [] {
    ++g_subsystem_calls;
    return 2;
  };
  ErrorModeSet(1);
  testing::internal::CaptureStdout();
  ErrorReport(1008, "WDialogSelect");
  ErrorReport(18, "yyint2st");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_subsystem_calls, 1);  // asked once, then remembered
  EXPECT_EQ(ErrorQuery(4), 1);
}

TEST_F(InTempFolder, DebugLogModeWritesOneLine) {
  ErrorModeSet(2);
  ErrorReport(1008, "WDialogSelect");
  services::error_detail_set(ENOENT, 2);
  ErrorReport(1, "IFileOpen");
  // The log is still open when it is read back, so a line has to reach the file as soon as it is
  // reported. The second report adds to the first instead of replacing it.
  EXPECT_EQ(file_text("debug"),
            "Routine:WDialogSelect Error=1008:Unable to select specified dialog\r\n"
            "Routine:IFileOpen Error=   1:Error opening file or device: " +
                std::string(std::strerror(ENOENT)) + "\r\n");
  EXPECT_EQ(ErrorQuery(4), 2);
  EXPECT_EQ(ErrorQuery(1), 1);
}

// ---- the debug log ----

TEST_F(InTempFolder, DebugLogLines) {
  // Names lose their trailing blanks but keep the leading ones, as "  ipile" shows. Plain text
  // keeps its trailing blanks and ends at the first zero byte, so the five bytes of "ab\0cd" give
  // "ab".
  services::DebugLogInteger("n", -5);
  services::DebugLogInteger("  ipile   ", 12);
  // Written as a subtraction because 2147483648 does not fit in an int, so the smallest value
  // cannot be spelled as one int literal.
  services::DebugLogInteger("big", -2147483647 - 1);
  services::DebugLogWriteNameValue("k", -12);
  services::DebugLogWriteText("abc  ");
  services::DebugLogWriteText(std::string_view("ab\0cd", 5));
  services::DebugLogWriteCText("plain");
  EXPECT_EQ(file_text("debug"),
            "n=-5\r\n  ipile=12\r\nbig=-2147483648\r\nk=-12\r\nabc  \r\nab\r\nplain\r\n");
}

TEST_F(InTempFolder, DebugLogReplacesAnOldFile) {
  {
    const int fd = ::open("debug", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old contents of the log\r\n", 25), 25);
    ::close(fd);
  }
  // The new line is 5 bytes against the 25 already in the file, so leftovers would be seen if the
  // log were overwritten without being emptied first.
  services::DebugLogInteger("x", 1);
  EXPECT_EQ(file_text("debug"), "x=1\r\n");
}

TEST_F(InTempFolder, DebugLogFallsBackToOtherNames) {
  struct Case {
    std::vector<const char*> folders;  // names taken by folders
    const char* log;
  };
  const Case cases[] = {{{"debug"}, "debug.txt"}, {{"debug", "debug.txt"}, "debug.dat"}};
  for (const auto& c : cases) {
    // The name is chosen at the first write and then kept, so the state is reset before the second
    // case; otherwise its line would go on into debug.txt.
    services::reset_services_state(true);
    for (const char* f : c.folders) ASSERT_EQ(::mkdir(f, 0755), 0);
    services::DebugLogInteger("n", -5);
    EXPECT_EQ(file_text(c.log), "n=-5\r\n");
    // Closes the log before its file and the blocking folders are removed.
    services::reset_services_state(true);
    for (const char* f : c.folders) ::rmdir(f);
    ::unlink(c.log);
  }
}

TEST_F(InTempFolder, DebugLogIsTriedOnceOnly) {
  for (const char* f : {"debug", "debug.txt", "debug.dat"}) ASSERT_EQ(::mkdir(f, 0755), 0);
  services::DebugLogInteger("lost", 1);
  // The names are free again from here on, yet the second write creates none of them: after one
  // failed round the log is given up until a reset.
  for (const char* f : {"debug", "debug.txt", "debug.dat"}) ::rmdir(f);
  services::DebugLogInteger("lost", 2);
  for (const char* f : {"debug", "debug.txt", "debug.dat"}) EXPECT_EQ(file_text(f), "<none>") << f;
}

TEST_F(InTempFolder, DebugLogUnderASetName) {
  services::DebugLogInteger("a", 1);  // opens "debug"
  // The length counts, not the end of the text: 8 characters take "mine.log" and leave the junk
  // behind. Setting a name also turns away from the log already open, so "debug" keeps just its
  // first line.
  services::DebugLogSetName("mine.log  junk", 8);
  services::DebugLogInteger("b", 2);
  services::DebugLogSetName("missing/x.log", 13);  // cannot be created: the line is lost
  services::DebugLogInteger("c", 3);
  EXPECT_EQ(file_text("mine.log"), "b=2\r\n");
  // A named log never falls back to the current folder (a project's folder, as likely as not).
  EXPECT_EQ(file_text("debug"), "a=1\r\n");
  EXPECT_EQ(file_text("debug.txt"), "<none>");
}

TEST_F(InTempFolder, DebugLogRealUsesTheGeneralFormatByDefault) {
  services::DebugLogReal("x", 0.25f);
  // A blank format counts as no format. With "(F6.2)" the value is six columns wide, and its
  // leading blanks are dropped before it is written.
  services::DebugLogReal("y   ", 0.25f, "   ");
  services::DebugLogReal("z", 0.25f, "(F6.2)");
  EXPECT_EQ(file_text("debug"), "x=0.25000\r\ny=0.25000\r\nz=0.25\r\n");
}

// ---- ending the program ----

std::string g_end_caption, g_end_text;
int g_end_boxes;

void recording_end_box(std::string_view caption, std::string_view text) {
  ++g_end_boxes;
  g_end_caption = caption;
  g_end_text = text;
}

// The exit hook returns in these tests, so the statement checks what was shown and ends the
// child with the recorded code only when it is right.
TEST_F(ErrorReporterDeathTest, EndProgramShowsTheMessageThenExits) {
  struct Case {
    const char* message;
    int code;
    std::optional<std::string_view> title;
    int boxes;
    const char* caption;
    const char* text;
  };
  // A blank message shows no box but still exits with the code. Without a title a default caption
  // is used; a title that is given loses its trailing blanks, and an empty one stays empty instead
  // of falling back to the default. The message itself is shown with its trailing blanks.
  const Case cases[] = {
      {"", 0, std::nullopt, 0, "", ""},
      {"     ", 7, std::nullopt, 0, "", ""},
      {"Cannot go on  ", 5, std::nullopt, 1, "Halvenstrom",
       "Abnormal exit (code 5) : Cannot go on  "},
      {"x", 123, "My title  ", 1, "My title", "Abnormal exit (code 123) : x"},
      {"x", -12, "", 1, "", "Abnormal exit (code -12) : x"},
  };
  for (const auto& c : cases) {
    // The parent sees just the low eight bits of an exit code, so -12 arrives as 244. The child
    // ends with 99 when what was shown or recorded is wrong, a code that none of the rows uses.
    EXPECT_EXIT(
        {
          service_hooks().os_error_message_box = recording_end_box;
          service_hooks().exit_process = recording_exit;
          g_end_boxes = 0;
          services::IOsEndProgram(c.message, c.code, c.title);
          const bool shown =
              g_end_boxes == c.boxes && g_end_caption == c.caption && g_end_text == c.text;
          if (!shown && ::write(2, g_end_text.data(), g_end_text.size()) < 0) std::_Exit(98);
          std::_Exit(shown && g_exit_code == c.code ? c.code : 99);
        },
        ::testing::ExitedWithCode(c.code & 0xff), "")
        << c.message;
  }
  // The form that takes just a code must end the program without showing a box.
  EXPECT_EXIT(
      {
        service_hooks().os_error_message_box = recording_end_box;
        service_hooks().exit_process = recording_exit;
        g_end_boxes = 0;
        services::IOsEndProgram(3);
        std::_Exit(g_end_boxes == 0 && g_exit_code == 3 ? 3 : 99);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
