// The command runner: exit codes and start failures, time-outs that kill the process or its
// whole group, the wait that holds the user's input, pipes both ways, and the handle table.

#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "sandbox_fixture.h"
#include "scratch_files.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "toolkit_fixture.h"
#include "../../toolkit/windows/internal.h"
#include "toolkit/startup.h"
#include "windows/documents.h"
#include "windows/input_hold.h"
#include "windows/processes.h"

namespace {

namespace status = services::status;
using toolkit_test::process_gone;
using toolkit_test::Sandbox;
using toolkit_test::Toolkit;
using windows::kRunInterpreter;
using windows::kRunJob;
using windows::kRunTerminate;
using windows::kRunWait;

struct Outcome {
  int process = -1, job = -1, exit_code = -1, status = -1, os_code = -1;
};

Outcome run(int flags, int timeout_ms, const std::string& command) {
  Outcome r;
  windows::OsRunCommand(flags, timeout_ms, r.process, r.job, r.exit_code, r.status, r.os_code,
                        command);
  return r;
}

// Polls a process handle until its child has ended; its exit code.
int ended_code(int process) {
  for (int i = 0; i < 500; ++i) {
    int running = 0, code = -1, st = -1, os = -1;
    windows::OsProcessStatus(process, running, code, st, os);
    EXPECT_EQ(st, status::kOk);
    if (running == 0) return code;
    ::usleep(10000);
  }
  ADD_FAILURE() << "process did not end";
  return -1;
}

class Processes : public Toolkit {
 protected:
  Sandbox box{{"sh", "sleep", "cat"}};
  std::string path(const char* name) const { return (box.root / name).string(); }
};

TEST(CommandWords, FollowTheCommandLineSplitting) {
  const struct {
    const char* command;
    std::vector<std::string> words;
  } cases[] = {
      {"prog \"/My Files/a.fdr\" -x", {"prog", "/My Files/a.fdr", "-x"}},
      {"prog \"\" b", {"prog", "b"}},
      {"prog \"runs to the end  ", {"prog", "runs to the end"}},
      {"  a   b  ", {"a", "b"}},
      {"a \"", {"a"}},
      {"a\"b c", {"a\"b", "c"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    EXPECT_TRUE(windows::command_words(c.command, words)) << c.command;
    EXPECT_EQ(words, c.words) << c.command;
  }
  std::vector<std::string> words;
  EXPECT_FALSE(windows::command_words(std::string_view("a\0b", 3), words));
  // A command is never cut at the kept command line's length: that would run another one.
  const std::string long_name(2100, 'a');
  EXPECT_TRUE(windows::command_words("prog \"" + long_name + "\" tail", words));
  EXPECT_EQ(words, (std::vector<std::string>{"prog", long_name, "tail"}));
}

TEST_F(Processes, ExitCodesAndStartFailures) {
  box.script("plain-file", "exit 0\n");
  ::chmod(box.bin.c_str(), 0755);
  ::chmod((box.bin / "plain-file").c_str(), 0644);
  const struct {
    int flags;
    std::string command;
    int status, exit_code, os_code;
  } cases[] = {
      {kRunWait, "sh -c \"exit 3\"", status::kOk, 3, 0},
      // No interpreter, also with flag 16: the rest is sh's arguments, not a second command.
      {kRunWait | kRunInterpreter, "sh -c \"exit 4\" ; exit 9", status::kOk, 4, 0},
      {kRunWait, "sh -c \"kill -9 $$\"", status::kOk, 128 + SIGKILL, 0},
      // The child's input is the null device.
      {kRunWait, "sh -c \"[ /proc/self/fd/0 -ef /dev/null ] && exit 6\"", status::kOk, 6, 0},
      {kRunWait, "no-such-program", status::kOsError, -1, ENOENT},
      {kRunWait, "plain-file", status::kOsError, -1, EACCES},
      {kRunWait, "   ", status::kOsError, -1, ENOENT},
      {kRunWait, std::string("sh\0x", 4), status::kOsError, -1, EINVAL},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.flags, 5000, c.command);
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_EQ(r.os_code, c.os_code) << c.command;
    if (c.status == status::kOk) {
      EXPECT_EQ(r.exit_code, c.exit_code) << c.command;
    }
    EXPECT_EQ(r.process, 0);
    EXPECT_EQ(r.job, 0);
  }
  EXPECT_EQ(platform::child_handle_count(), 0);
}

TEST_F(Processes, ATimeOutWithTerminateKillsTheProcessOrItsWholeJob) {
  for (const bool job : {false, true}) {
    SCOPED_TRACE(job ? "job" : "process");
    std::filesystem::remove(path("pid"));
    std::filesystem::remove(path("grandchild"));
    const std::string command = "sh -c \"echo $$ > " + path("pid") + "; sleep 30 & echo $! > " +
                                path("grandchild") + "; wait\"";
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = run(kRunWait | kRunTerminate | (job ? kRunJob : 0), 1000, command);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.status, status::kProcessTimedOut);
    EXPECT_GE(elapsed, std::chrono::milliseconds(1000));
    EXPECT_LT(elapsed, std::chrono::milliseconds(5000));
    EXPECT_EQ(r.process, 0);
    EXPECT_EQ(r.job, 0);
    // Reaped before the return: not even a zombie is left.
    const int pid = box.number_in("pid");
    EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH);
    // The signal reaches the rest of the group at once but takes effect when it is scheduled.
    const int grandchild = box.number_in("grandchild");
    for (int i = 0; job && i < 300 && !process_gone(grandchild); ++i) ::usleep(10000);
    EXPECT_EQ(process_gone(grandchild), job);
    if (!process_gone(grandchild)) ::kill(grandchild, SIGKILL);
  }
  EXPECT_EQ(platform::child_handle_count(), 0);
}

TEST_F(Processes, ATimeOutWithoutTerminateHandsOutTheHandles) {
  const Outcome r = run(kRunWait | kRunJob, 100, "sleep 30");
  EXPECT_EQ(r.status, status::kProcessTimedOut);
  ASSERT_GT(r.process, 0);
  ASSERT_GT(r.job, 0);
  int running = 0, code = -1, st = -1, os = -1;
  windows::OsProcessStatus(r.process, running, code, st, os);
  EXPECT_EQ(running, 1);
  // Terminating the job gives the process the code asked for.
  windows::OsProcessTerminate(r.job, 5, st, os);
  EXPECT_EQ(st, status::kOk);
  EXPECT_EQ(ended_code(r.process), 5);
  windows::OsCloseHandle(r.process, st);
  EXPECT_EQ(st, status::kOk);
  windows::OsCloseHandle(r.job, st);
  EXPECT_EQ(st, status::kOk);
  // A freed number stays dead.
  windows::OsCloseHandle(r.process, st);
  EXPECT_EQ(st, status::kOsError);
  windows::OsProcessStatus(r.process, running, code, st, os);
  EXPECT_EQ(st, status::kOsError);
  EXPECT_EQ(os, EBADF);
}

TEST_F(Processes, WithoutWaitTheHandlesLiveUntilClosedOrShutdown) {
  const Outcome r = run(0, -1, "sh -c \"echo $$ > " + path("pid") + "; exec sleep 30\"");
  EXPECT_EQ(r.status, status::kOk);
  EXPECT_GT(r.process, 0);
  EXPECT_EQ(r.job, 0);
  const int pid = box.number_in("pid");
  EXPECT_EQ(platform::child_handle_count(), 1);
  toolkit::WindowShutdown();
  EXPECT_EQ(platform::child_handle_count(), 0);
  // The shutdown ends the table, not the program it started.
  EXPECT_FALSE(process_gone(pid));
  ::kill(pid, SIGKILL);
  int st = -1;
  windows::OsCloseHandle(r.process, st);
  EXPECT_EQ(st, status::kOsError);
}

// What the window system delivers while a test watches, passed on to the toolkit.
std::vector<platform::MessageKind>& delivered() {
  static std::vector<platform::MessageKind> kinds;
  return kinds;
}
void watching_sink(const platform::Message& m) {
  delivered().push_back(m.kind);
  windows::detail::message_sink(m);
}

TEST_F(Processes, AnEndlessWaitHoldsTheUsersInput) {
  open_main(600, 400);
  delivered().clear();
  platform::set_message_sink(watching_sink);
  // Queued: the wait's own rounds of events take them.
  platform::testing::key_click(client(), {65, {}, false});
  platform::testing::mouse_click(client(), 1, 30, 30);
  platform::testing::request_close(frame());
  const Outcome r = run(kRunWait, -1, "sh -c \"sleep 0.3; exit 2\"");
  platform::set_message_sink(windows::detail::message_sink);
  EXPECT_EQ(r.status, status::kOk);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_FALSE(windows::user_input_held());
  for (const platform::MessageKind k : delivered()) {
    EXPECT_NE(k, platform::MessageKind::key_down);
    EXPECT_NE(k, platform::MessageKind::mouse_down);
    EXPECT_NE(k, platform::MessageKind::mouse_up);
    EXPECT_NE(k, platform::MessageKind::close);
  }
  expect_nothing_more();
  EXPECT_TRUE(platform::is_visible(frame()));
  // Input after the wait arrives again.
  platform::testing::key_click(client(), {66, {}, false});
  EXPECT_EQ(wait().kind, windows::kind::key);
}

TEST_F(Processes, PipesCarryTheChildsInputAndOutput) {
  int process = 0, pipe = 0, st = -1, os = -1;
  windows::OsRunCommandPiped(1, process, pipe, st, os, "sh -c \"cat > " + path("copy") + "\"");
  ASSERT_EQ(st, status::kOk);
  windows::OsPipeWrite(pipe, "one\ntwo\r\n", st);
  EXPECT_EQ(st, 0);
  windows::OsPipeWrite(pipe, std::string(100000, 'x'), st);
  EXPECT_EQ(st, 0);
  windows::OsCloseHandle(pipe, st);
  EXPECT_EQ(ended_code(process), 0);
  EXPECT_EQ(fundara_test::file_contents(box.root / "copy"), "one\ntwo\r\n" + std::string(100000, 'x'));
  windows::OsCloseHandle(process, st);

  windows::OsRunCommandPiped(0, process, pipe, st, os,
                             "sh -c \"printf 'one\\ntwo\\r\\nthree-is-long\\n'; echo err >&2; "
                             "printf last\"");
  ASSERT_EQ(st, status::kOk);
  services::FixedText<5> line;
  for (const char* expected : {"one", "two", "three", "err"}) {
    windows::OsPipeReadLine(pipe, st, line);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(line.trimmed(), expected);
  }
  // The pipe ends before a line end: the partial line is dropped.
  windows::OsPipeReadLine(pipe, st, line);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(line.is_blank());
  EXPECT_EQ(ended_code(process), 0);
  // Ends of the wrong direction are refused.
  windows::OsPipeWrite(pipe, "x", st);
  EXPECT_EQ(st, 1);
  windows::OsCloseHandle(pipe, st);
  windows::OsCloseHandle(process, st);
}

TEST_F(Processes, WritingToAChildThatLeftFailsWithoutASignal) {
  int process = 0, pipe = 0, st = -1, os = -1;
  windows::OsRunCommandPiped(1, process, pipe, st, os, "sh -c \"exit 0\"");
  ASSERT_EQ(st, status::kOk);
  EXPECT_EQ(ended_code(process), 0);
  windows::OsPipeWrite(pipe, std::string(200000, 'x'), st);
  EXPECT_EQ(st, 1);
  windows::OsCloseHandle(pipe, st);
  windows::OsCloseHandle(process, st);
  EXPECT_EQ(platform::child_handle_count(), 0);
}

// The children of this program that have ended and wait to be reaped.
std::vector<int> unreaped_children() {
  std::vector<int> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = fundara_test::file_contents(entry.path() / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 2, "%c %d", &state, &parent) == 2 && state == 'Z' && parent == ::getpid())
      out.push_back(std::stoi(name));
  }
  return out;
}

// An opener still running when the open stops waiting for it is left to end on its own, and
// reaped when it ends while the program goes on: not at the next child started.
TEST_F(Processes, AnOpenerThatOutlivesTheWaitIsReapedWhenItEnds) {
  open_main(300, 200);
  box.script("xdg-open", "echo $$ > " + path("pid") + "\nexec sleep 2.3\n");
  fundara_test::put_file(path("notes.txt"), "notes\n");
  int st = -1, os = -1;
  windows::OsShellOpen(st, os, path("notes.txt"));
  EXPECT_EQ(st, status::kOk);
  const int opener = box.number_in("pid");
  ASSERT_FALSE(process_gone(opener)) << "the opener ended within the wait";
  while (!process_gone(opener)) ::usleep(10000);
  std::vector<int> left = unreaped_children();
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
       !left.empty() && std::chrono::steady_clock::now() < until; left = unreaped_children()) {
    platform::pump(false);
    ::usleep(20000);
  }
  EXPECT_TRUE(left.empty()) << "the opener " << opener << " is still a zombie a second after it ended";
  EXPECT_EQ(platform::child_handle_count(), 0);
}

// A child let go under a watch has its end told once: a non-zero exit code within its bound is
// a failure; an exit with 0, an end by a signal, or a bound that passed first is none. So too
// for a child that ended before it was let go and was not reaped yet (as an opener that ends
// just when the open stops waiting for it): it used to be dropped, never told.
TEST_F(Processes, AWatchedChildTellsAFailureWithinItsBoundOnly) {
  const struct {
    const char* script;
    int bound_ms;
    bool failed;
    bool ended_first = false;  // ended (not reaped) before it is let go
  } cases[] = {
      {"sleep 0.3; exit 3", 20000, true},
      {"sleep 0.3; exit 0", 20000, false},
      {"sleep 0.3; kill -9 $$", 20000, false},
      {"sleep 0.3; exit 3", 100, false},
      {"exit 3", 20000, true, true},
      {"exit 0", 20000, false, true},
      {"kill -9 $$", 20000, false, true},
  };
  constexpr int kFirstNote = 9001;  // apart from the desktop openers' numbers
  int note = kFirstNote;
  for (const auto& c : cases) {
    const std::string pid_file = "watched" + std::to_string(note) + ".pid";
    const std::string script = c.ended_first ? "echo $$ > '" + path(pid_file.c_str()) + "'; " + c.script : c.script;
    const platform::StartedChild child = platform::child_start({"sh", "-c", script}, {});
    ASSERT_EQ(child.error, 0);
    if (c.ended_first) {
      // Waited for without being reaped: the table's own wait is the first to take its end.
      siginfo_t info{};
      ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(box.number_in(pid_file)), &info, WEXITED | WNOWAIT), 0);
    }
    ASSERT_EQ(platform::handle_close_watching(child.process, note++, c.bound_ms), 0);
  }
  std::map<int, std::vector<bool>> told;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       told.size() < std::size(cases) && std::chrono::steady_clock::now() < until;) {
    platform::pump(false);
    ::usleep(20000);
    for (const platform::WatchedEnd& end : platform::watched_ends_take())
      if (end.note >= kFirstNote) told[end.note].push_back(end.failed);
  }
  note = kFirstNote;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + ", bound " + std::to_string(c.bound_ms));
    EXPECT_EQ(told[note++], std::vector<bool>{c.failed});
  }
  EXPECT_EQ(platform::child_handle_count(), 0);
}

TEST_F(Processes, StartProgramKeepsNoHandle) {
  int st = -1, os = -1;
  windows::OsStartProgram("sh -c \"echo $$ > " + path("pid") + "\"", st, os);
  EXPECT_EQ(st, status::kOk);
  EXPECT_GT(box.number_in("pid"), 0);
  EXPECT_EQ(platform::child_handle_count(), 0);
  windows::OsStartProgram("no-such-program", st, os);
  EXPECT_EQ(st, status::kOsError);
  EXPECT_EQ(os, ENOENT);
}

}  // namespace
