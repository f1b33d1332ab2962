#pragma once
// Where the headless services reach something only a higher layer can do (the status bar, a
// message box, ending the process, the clock), they call a hook. Every hook has a headless
// default; the platform layer fills them at start-up and tests replace them.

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

struct ServiceHooks {
  // ---- Programs the services start (the mail program) ----
  // Runs a program with these arguments and waits for it as the window layer's command
  // runner does: status 0 with its exit code, or 13 with the errno (ENOENT: not on PATH).
  // Default: none, so nothing can be started.
  int (*run_program)(const std::vector<std::string>& argv, int& exit_code, int& os_code) = nullptr;

  // Error mode 3: a line for the first pane of the main window's status bar. Default: nothing.
  void (*status_bar_text)(std::string_view text) = nullptr;
  // Error mode 4: a message box (button set, icon and default button as WMessageBox numbers
  // them); returns the answer code. Default: OK.
  int (*message_box)(std::string_view text, std::string_view title, int button_set, int icon,
                     int default_button) = nullptr;
  // A task-modal error box without an owner window. Default: one line on standard error.
  void (*os_error_message_box)(std::string_view caption, std::string_view text) = nullptr;
  // 2 windowed program, 3 console program. Default: 3, so error mode 1 prints in tools and tests.
  int (*executable_subsystem)() = nullptr;
  // Ends the process at once. Default: _exit without clean-up.
  void (*exit_process)(int code) = nullptr;
  // The local date and time. Default: the system clock in the local time zone.
  void (*local_clock)(LocalDateTime& now) = nullptr;
  // Milliseconds since some fixed start (the low 31 bits are used). Default: monotonic clock.
  std::int64_t (*tick_count)() = nullptr;

  // What the window layer keeps and the file and system queries answer; ToolkitStartUp fills
  // these.
  // WInfoFilename items 1, 2, 3, 5, 7 and 9 (print dump file, hardcopy output file, stroke
  // font, character-set folder, toolkit folder, user font file). Default: blank.
  void (*toolkit_file_name)(int item, std::string& name) = nullptr;
  // IOsInformation items of the system lookup and the system's version (1, 3, 16, 19-21,
  // 24-30). Default: 0.
  void (*os_information)(int item, int& result) = nullptr;
};

ServiceHooks& service_hooks();
// Back to the headless defaults (tests).
void reset_service_hooks();

}  // namespace services
