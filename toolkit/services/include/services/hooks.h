#pragma once
// Where the headless services reach something only a higher layer can do (the status bar, a
// message box, ending the process, the clock, a program to run, what the window layer keeps),
// they call a hook. Every hook has a headless default; start-up fills those a higher layer
// does better (the status bar, the box, the window layer's values), and the process end and the
// clocks keep their defaults, which tests replace to stop the clock or catch an exit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct LocalDateTime {
  int year, month, day;
  int hour, minute, second, millisecond;
};

// Answer codes of a message box, as the toolkit's modal answer holds them.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// One slot per service a higher layer provides; each comment says what it is for and what
// happens while it is empty.
struct ServiceHooks {
  // Why: the status bar is the window layer's, above the headless services.
  // Error mode 3: a line for the main window's status bar. Empty: nothing shown.
  void (*status_bar_text)(std::string_view text) = nullptr;
  // Why: a box is the window layer's, above the headless services.
  // Error mode 4: a message box (WMessageBox's numbering); its answer code. Empty: OK.
  int (*message_box)(std::string_view text, std::string_view title, int button_set, int icon,
                     int default_button) = nullptr;
  // Why: a box is the window layer's, above the headless services.
  // A task-modal error box without an owner window. Empty: one line on standard error.
  void (*os_error_message_box)(std::string_view caption, std::string_view text) = nullptr;
  // Why: only the window layer's start-up knows that the program has windows.
  // 2 windowed program, 3 console program. Empty: 3, so error mode 1 prints in tools and tests.
  int (*executable_subsystem)() = nullptr;
  // Why: tests catch an exit here instead of ending the test program.
  // Ends the process at once. Empty: _exit without clean-up.
  void (*exit_process)(int code) = nullptr;
  // Why: tests stop the clock here.
  // The local date and time. Empty: the system clock in the local time zone.
  void (*local_clock)(LocalDateTime& now) = nullptr;
  // Why: tests stop the clock here.
  // Milliseconds since a fixed start (low 31 bits used). Empty: the monotonic clock.
  std::int64_t (*tick_count)() = nullptr;
  // Why: a child process is started through the platform, above the headless services.
  // The mail program: run and wait as the command runner does (0 and its exit code, or 13 and
  // the errno, ENOENT when not on PATH). Empty: nothing can be started.
  int (*run_program)(const std::vector<std::string>& argv, int& exit_code, int& os_code) = nullptr;
  // Why: the window layer keeps these names, above the headless services.
  // WInfoFilename items 1, 2, 3, 5, 7, 9, which the window layer keeps. Empty: blank.
  void (*toolkit_file_name)(int item, std::string& name) = nullptr;
  // Why: the window system's values come through the platform, above the headless services.
  // IOsInformation items of the system lookup and version (1, 3, 16, 19-21, 24-30). Empty: 0.
  void (*os_information)(int item, int& result) = nullptr;
};

ServiceHooks& service_hooks();
// Back to the headless defaults (tests).
void reset_service_hooks();

}  // namespace services
