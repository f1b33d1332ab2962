#pragma once
// The command runner and the process routines offered with it.
//
// A command text becomes an argument list by the command line's own splitting rules (blanks
// separate words; a word opening with a double quote runs to the next one), and the program
// runs from it directly: never through a shell, flag 16 included, so no character of a name
// is read as shell syntax. There are no console windows, so flag 1 changes nothing. Children
// read the null device. A program that cannot be run gives 13 with ENOENT or EACCES; a child
// a signal s killed ends with code 128 + s.
//
// Process, job and pipe handles are numbers of one table: OsCloseHandle frees one, and the
// toolkit's shutdown frees them all. Closing a process handle leaves the process running.

#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_text.h"

namespace windows {

// OsRunCommand flags.
inline constexpr int kRunHidden = 1;
inline constexpr int kRunWait = 2;
inline constexpr int kRunTerminate = 4;   // on a time-out: killed (SIGKILL) and reaped
// Departure: the documented runner passes the command through the command interpreter under
// this flag; here it changes nothing (see the note above): a shell would read the quotes,
// blanks and "$" of a file name as syntax, and no caller passes the flag.
inline constexpr int kRunInterpreter = 16;
inline constexpr int kRunJob = 128;       // a process group of its own, the job, killed whole

// Starts a command; with kRunWait waits for it. A negative time-out waits without limit
// under the input hold: windows are repainted, the user's input and close requests are
// dropped. A time-out of 0 or more waits that long; status 1034 when the command outlives
// it, and then, with kRunTerminate, the job (or the process) is killed, else the process and
// job handles are handed out. Without kRunWait they are handed out at once (the job handle
// only with kRunJob). exit_code is set when the command ended (status 0).
void OsRunCommand(int flags, int timeout_ms, int& process, int& job, int& exit_code, int& status,
                  int& os_code, std::string_view command);

// Starts a command in a process group of its own with one pipe: mode 1 the handle writes to
// its standard input, any other mode the handle reads its standard output with its error
// output. process gets the process handle.
void OsRunCommandPiped(int mode, int& process, int& pipe, int& status, int& os_code,
                       std::string_view command);
// One line from an output pipe: the bytes up to a line feed, a carriage return before it
// dropped; a line longer than the text is cut and its rest skipped. Status 1 (text blank) when
// the pipe ends before a line end or cannot be read.
void OsPipeReadLine(int pipe, int& status, services::TextRef text);
// Status 0, or 1 when the bytes could not all be written (the child closed its input).
void OsPipeWrite(int pipe, std::string_view bytes, int& status);

// Whether the process still runs (1) and, when it ended, its exit code. Status 13 (EBADF)
// for a handle that is no process.
void OsProcessStatus(int process, int& running, int& exit_code, int& status, int& os_code);
// Kills the process, or every process of a job, and waits for it: its exit code then reads
// as the one given.
void OsProcessTerminate(int handle, int exit_code, int& status, int& os_code);
// Frees a process, job or pipe handle (a pipe's end is closed). Status 13 when the number is
// no open handle.
void OsCloseHandle(int handle, int& status);
// Starts a command in a process group of its own without waiting; no handle is kept.
void OsStartProgram(std::string_view command, int& status, int& os_code);

// The command's words as the runner starts them: the command line's splitting over the whole
// text (never cut at the kept command line's length), blank padding dropped; false when it
// holds a zero byte.
[[nodiscard]] bool command_words(std::string_view command, std::vector<std::string>& words);

// Runs a program with these arguments as OsRunCommand with kRunWait and no time-out does:
// status 0 with its exit code, or 13 with the errno. For callers that hold the arguments
// apart already (a mail's body, a file name with blanks).
[[nodiscard]] int run_and_wait(const std::vector<std::string>& argv, int& exit_code, int& os_code);
// Runs a program reading its output and error output, waiting for it without the input hold
// (a short query): status 0 with the output and exit code, or 13 with the errno.
[[nodiscard]] int run_for_output(const std::vector<std::string>& argv, std::string& output,
                                 int& exit_code, int& os_code);

}  // namespace windows
