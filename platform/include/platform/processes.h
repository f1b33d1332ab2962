#pragma once
// Child processes as the toolkit's runner sees them: started from an argument list (never a
// shell), waited for, killed, and reached through numbered handles of one table.
//
// A handle is a positive number naming a process, a process group or one end of a pipe;
// numbers are not reused while the program runs, so a closed handle stays dead. Closing a
// process handle does not end the process: a child still running is reaped when it ends,
// within a fraction of a second while the event loop runs (else when the table is next used).
// Errors are errno values; 0 is success.
//
// Every child reads the null device unless its input is a pipe of ours, and inherits no
// descriptor of this program but its standard output and error (or its pipe).

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ChildPipe {
  none,    // output and error output as this program's
  input,   // the handle writes to the child's standard input
  output,  // the handle reads the child's standard output and error output
};

struct ChildStart {
  bool own_group = false;  // the child leads a new process group (killed whole with it)
  ChildPipe pipe = ChildPipe::none;
};

struct StartedChild {
  int error = 0;    // ENOENT or EACCES when the program cannot be run, EINVAL for no program
  int process = 0;  // handles, 0 when not made
  int group = 0;    // with own_group
  int pipe = 0;     // with a pipe
};

// Starts the program argv[0] (looked up on PATH when it holds no "/") with the arguments.
[[nodiscard]] StartedChild child_start(const std::vector<std::string>& argv, const ChildStart& how);

enum class ChildState { running, ended, failed };

// Waits up to timeout_ms (0: only looks, negative: no limit) for a process handle's child to
// end. ended: the
// exit code is its own, 128 + s when signal s killed it, or the code given to child_kill.
// failed: error says why (EBADF for a handle that is not a process).
[[nodiscard]] ChildState child_wait(int process, int timeout_ms, int& exit_code, int& error);

// SIGKILL to the process, or to every member of a group handle's group; the leader is reaped
// before it returns, and its exit code then reads as exit_code. 0 or the errno.
[[nodiscard]] int child_kill(int handle, int exit_code);

// Frees a handle: a pipe end is closed, a process forgotten (reaped later when it ends).
// 0, or EBADF when the number is no open handle.
[[nodiscard]] int handle_close(int handle);

// How a watched child's watch ended: failed when it exited with a non-zero code within its
// bound; not failed when it exited with 0, was ended by a signal, or ran past its bound.
struct WatchedEnd {
  int note = 0;
  bool failed = false;
};
// handle_close, and a child still running is watched under `note` (> 0; 0 watches nothing)
// for bound_ms from its start: its watch ends when it is reaped or the bound has passed,
// whichever comes first, and is told once by watched_ends_take. A child that has ended by
// then (its last wait said it ran) has its watch end at once, told the same way.
[[nodiscard]] int handle_close_watching(int handle, int note, int bound_ms);
// The watches ended since the last call, in the order they ended.
[[nodiscard]] std::vector<WatchedEnd> watched_ends_take();

// Reads one line from an output pipe: the bytes up to a line feed, a carriage return before it
// dropped. Only the first `limit` bytes are kept (cut = true when more came). Returns 0 with
// the line, EPIPE when the pipe ended before a line end (the partial line dropped), EBADF for
// a handle that is not an output pipe, or the read's errno.
[[nodiscard]] int pipe_read_line(int pipe, std::size_t limit, std::string& line, bool& cut);

// Writes all bytes into an input pipe: 0, EPIPE when the child closed its end (no signal is
// raised), EBADF for a handle that is not an input pipe, or the write's errno.
[[nodiscard]] int pipe_write(int pipe, std::string_view bytes);

// Ends the table: every pipe closed and every handle freed; children still running go on.
void child_table_shutdown();
// Open handles (tests).
[[nodiscard]] int child_handle_count();

}  // namespace platform
