#pragma once
// The toolkit's one error reporter: numbered statuses, their fixed texts, the error modes,
// the debug log and the routine that ends the program.

#include <optional>
#include <string_view>

#include "services/fixed_text.h"
#include "services/statuses.h"

namespace services {

// Error modes.
inline constexpr int kErrorSilent = 0;
inline constexpr int kErrorStdout = 1;
inline constexpr int kErrorDebugLog = 2;
inline constexpr int kErrorStatusBar = 3;
inline constexpr int kErrorMessageBox = 4;
inline constexpr int kErrorHookMode = 5;

// What the number given to ErrorText means.
inline constexpr int kTextToolkit = 1;
inline constexpr int kTextOsCode = 2;
inline constexpr int kTextZlib = 3;
inline constexpr int kTextOsCodeAlt = 4;
inline constexpr int kTextDatabase = 5;
inline constexpr int kTextMail = 6;

void ErrorReport(int status, std::string_view routine);
void ErrorNumberSet(int status);
void ErrorModeSet(int mode);
// 1 last error, 2 first detail, 3 second detail, 4 mode, 5 detail flag, 6 common-dialog
// detail. Items 1, 2, 3 and 6 clear what they return.
[[nodiscard]] int ErrorQuery(int item);
void ErrorText(int number, TextRef text, int kind = kTextToolkit);
void ErrorHook(int status, std::string_view routine, std::string_view message);

// Details a failing routine leaves for the reporter before it reports.
void error_detail_set(int first_detail, int detail_flag);
void error_second_detail_set(int second_detail);
void error_common_dialog_detail_set(int code);

// The composed message of the last report (300 characters, blank-padded).
std::string_view error_message_buffer();

// Ends the process with the exit code, after a message box when the message is not blank.
void IOsEndProgram(int exit_code);
void IOsEndProgram(std::string_view message, int exit_code,
                   std::optional<std::string_view> title = std::nullopt);

// Debug log: the name set with DebugLogSetName, else "debug", "debug.txt" or "debug.dat" in
// the current folder; created on first use. A named log that cannot be created loses its
// lines: it never falls back to the current folder.
void DebugLogInteger(std::string_view name, int value);
void DebugLogReal(std::string_view name, float value, std::string_view format = {});
void DebugLogWriteText(std::string_view text);
void DebugLogWriteCText(const char* text);
void DebugLogWriteNameValue(const char* name, int value);
void DebugLogOpen();
void DebugLogWriteLine(const char* text);
void DebugLogSetName(const char* name, int length);
// Whether DebugLogSetName gave the log a name (the unnamed log falls back to the current folder).
[[nodiscard]] bool debug_log_named();

void DatabaseStateText(int item, TextRef text);

}  // namespace services
