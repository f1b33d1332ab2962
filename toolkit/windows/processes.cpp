// The command runner over the platform's child processes.

#include "windows/processes.h"

#include <cerrno>

#include "platform/processes.h"
#include "platform/window_system.h"
#include "services/environment.h"
#include "services/statuses.h"
#include "windows/input_hold.h"

namespace windows {
namespace {

// How long one pass of the painting wait sleeps when no event is waiting.
constexpr int kPaintingWaitStepMs = 100;

// Takes the handle by reference and zeroes it, so a second call does nothing. Zero stands for no
// handle, which lets callers pass one they never received. The result of the close is dropped.
void free_handle(int& handle) {
  if (handle != 0) (void)platform::handle_close(handle);
  handle = 0;
}

// Waits without limit; the windows keep being painted while the user's input is dropped.
platform::ChildState wait_painting(int process, int& exit_code, int& error) {
  // The hold lasts for the whole function, so it covers each pass and ends on the return out of
  // the loop.
  const UserInputHold hold;
  for (;;) {
    // Waiting events are handled first, then the child gets at most one step to end. A child that
    // runs for about 250 ms is seen to end in the third wait.
    platform::pump(false);
    const auto state = platform::child_wait(process, kPaintingWaitStepMs, exit_code, error);
    if (state != platform::ChildState::running) return state;
  }
}

}  // namespace

bool command_words(std::string_view command, std::vector<std::string>& words) {
  words.clear();
  // A NUL refuses the whole command and leaves the words empty; both callers report that as
  // kOsError with EINVAL. True means only that no NUL was found, not that there is a word to run.
  if (command.find('\0') != std::string_view::npos) return false;
  // The whole text: a command cut at the kept command line's length would run another one.
  words = services::command_text_split(services::trimmed(command), services::kWholeText);
  return true;
}

// The caller receives handles, and must close them, in two cases: without kRunWait, or when the
// wait times out without kRunTerminate. Otherwise process and job stay 0. exit_code is written
// only if the child ended during the wait.
void OsRunCommand(int flags, int timeout_ms, int& process, int& job, int& exit_code, int& status,
                  int& os_code, std::string_view command) {
  process = 0;
  job = 0;
  status = services::status::kOk;
  os_code = 0;
  std::vector<std::string> argv;
  if (!command_words(command, argv)) {
    status = services::status::kOsError;
    os_code = EINVAL;
    return;
  }
  // Departure: kRunInterpreter is ignored; the words run as the program and its arguments,
  // never through a shell, so a name's quotes, blanks and "$" stay plain characters.
  platform::ChildStart how;
  how.own_group = (flags & kRunJob) != 0;
  const platform::StartedChild child = platform::child_start(argv, how);
  if (child.error != 0) {
    status = services::status::kOsError;
    os_code = child.error;
    return;
  }
  int own_process = child.process;
  int own_job = child.group;
  if ((flags & kRunWait) == 0) {
    process = own_process;
    job = own_job;
    return;
  }

  int code = 0;
  int error = 0;
  // A negative limit waits without end and keeps painting. Zero or more is a single wait in which
  // no events are pumped: 5000 blocks this thread for up to five seconds.
  const platform::ChildState state =
      timeout_ms < 0 ? wait_painting(own_process, code, error)
                     : platform::child_wait(own_process, timeout_ms, code, error);
  if (state == platform::ChildState::ended) {
    exit_code = code;
  } else if (state == platform::ChildState::failed) {
    status = services::status::kOsError;
    os_code = error;
  } else {
    status = services::status::kProcessTimedOut;
    // The child still runs here. The kill goes to the group when there is one, otherwise to the
    // process alone; the status stays kProcessTimedOut either way.
    if ((flags & kRunTerminate) != 0) {
      (void)platform::child_kill(own_job != 0 ? own_job : own_process, 0);
    } else {
      // The child lives on, so its handles pass to the caller and the closing below must be
      // skipped.
      process = own_process;
      job = own_job;
      return;
    }
  }
  // Reached when the child ended, the wait failed or the child was killed; the caller gets no
  // handles then.
  free_handle(own_process);
  free_handle(own_job);
}

int run_and_wait(const std::vector<std::string>& argv, int& exit_code, int& os_code) {
  os_code = 0;
  const platform::StartedChild child = platform::child_start(argv, {});
  if (child.error != 0) {
    os_code = child.error;
    return services::status::kOsError;
  }
  int process = child.process;
  int error = 0;
  // The painting wait never returns running, so a state other than ended is a failure and error
  // holds its code.
  const auto state = wait_painting(process, exit_code, error);
  free_handle(process);
  if (state == platform::ChildState::ended) return services::status::kOk;
  os_code = error;
  return services::status::kOsError;
}

int run_for_output(const std::vector<std::string>& argv, std::string& output, int& exit_code,
                   int& os_code) {
  output.clear();
  os_code = 0;
  platform::ChildStart how;
  how.pipe = platform::ChildPipe::output;
  const platform::StartedChild child = platform::child_start(argv, how);
  if (child.error != 0) {
    os_code = child.error;
    return services::status::kOsError;
  }
  int process = child.process;
  int pipe = child.pipe;
  std::string line;
  bool cut = false;
  // The pipe is read to its end before the wait: a child that fills a pipe nobody reads blocks,
  // and would never end. Each line read gets a newline, so output that is not empty ends in one.
  while (platform::pipe_read_line(pipe, 4096, line, cut) == 0) {
    output += line;
    output += '\n';
  }
  free_handle(pipe);
  int error = 0;
  const auto state = platform::child_wait(process, -1, exit_code, error);
  free_handle(process);
  if (state == platform::ChildState::ended) return services::status::kOk;
  os_code = error;
  return services::status::kOsError;
}

void OsRunCommandPiped(int mode, int& process, int& pipe, int& status, int& os_code,
                       std::string_view command) {
  process = 0;
  pipe = 0;
  status = services::status::kOk;
  os_code = 0;
  std::vector<std::string> argv;
  if (!command_words(command, argv)) {
    status = services::status::kOsError;
    os_code = EINVAL;
    return;
  }
  platform::ChildStart how;
  how.own_group = true;
  // Only mode 1 asks for the input pipe; each other value gives the output pipe.
  how.pipe = mode == 1 ? platform::ChildPipe::input : platform::ChildPipe::output;
  platform::StartedChild child = platform::child_start(argv, how);
  if (child.error != 0) {
    status = services::status::kOsError;
    os_code = child.error;
    return;
  }
  // The caller has no parameter for the group's handle, so it is closed here rather than leaked.
  free_handle(child.group);
  process = child.process;
  pipe = child.pipe;
}

void OsPipeReadLine(int pipe, int& status, services::TextRef text) {
  // Blanked before the read, so a failed read leaves blanks and not the previous line.
  text.fill_blank();
  std::string line;
  bool cut = false;
  if (platform::pipe_read_line(pipe, text.size(), line, cut) != 0) {
    status = 1;
    return;
  }
  status = 0;
  text.assign(line);
}

void OsPipeWrite(int pipe, std::string_view bytes, int& status) {
  status = platform::pipe_write(pipe, bytes) == 0 ? 0 : 1;
}

// Asks with a zero wait, so it returns at once. running is 0 after a failure too: check status
// before taking 0 to mean that the child ended. exit_code is left alone unless it did.
void OsProcessStatus(int process, int& running, int& exit_code, int& status, int& os_code) {
  running = 0;
  status = services::status::kOk;
  os_code = 0;
  int code = 0;
  int error = 0;
  switch (platform::child_wait(process, 0, code, error)) {
    case platform::ChildState::running:
      running = 1;
      break;
    case platform::ChildState::ended:
      exit_code = code;
      break;
    case platform::ChildState::failed:
      status = services::status::kOsError;
      os_code = error;
      break;
  }
}

void OsProcessTerminate(int handle, int exit_code, int& status, int& os_code) {
  os_code = platform::child_kill(handle, exit_code);
  status = os_code == 0 ? services::status::kOk : services::status::kOsError;
}

void OsCloseHandle(int handle, int& status) {
  status = platform::handle_close(handle) == 0 ? services::status::kOk : services::status::kOsError;
}

void OsStartProgram(std::string_view command, int& status, int& os_code) {
  int process = 0;
  int job = 0;
  int exit_code = 0;
  // Without kRunWait the call returns once the child is started, so the limit of -1 is not used
  // and exit_code stays 0. After a failed start both handles are 0 and the two closes do nothing.
  OsRunCommand(kRunJob, -1, process, job, exit_code, status, os_code, command);
  free_handle(process);
  free_handle(job);
}

}  // namespace windows
