#pragma once
// Environment variables and the process command line.

#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_text.h"

namespace services {

// The variable's value, blank-padded; blank when it does not exist (no status). A value
// longer than the text leaves the text blank and reports 1023 under "IOsVariable".
void IOsVariable(std::string_view name, TextRef value);
// As IOsVariable without reporting: status 0, or 1023 when the value does not fit.
void OsEnvironmentVariable(int& status, std::string_view name, TextRef value);

// The command line, kept once on first use: the program and its arguments joined by blanks,
// an argument holding a blank enclosed in double quotes, cut to 2048 characters.
inline constexpr int kCommandLineLength = 2048;
void OsCommandLineKeep();
void OsCommandLineText(TextRef text);

// The arguments as the process received them, bytes whole (quotes, blanks and bytes that are
// not UTF-8 included): n = 0 the executable's path, n >= 1 the n-th argument, n < 0 and
// arguments that are not there blank. An argument longer than the text leaves it blank and
// reports 1023.
void IOsCommandLineArg(int n, TextRef text);
// The program's own arguments after its name, as the kernel handed them over.
[[nodiscard]] const std::vector<std::string>& command_line_arguments();

// The n-th argument of the kept command line (0 the executable's path) into the text when
// given; answers n, or the number of the last argument when there are fewer than n or n is
// negative. Blanks separate arguments; an argument that begins with a double quote runs to the
// next one, so it may hold blanks.
int CommandLineArgument(int n, TextRef* text = nullptr);
// The same rules over any command text (at most `limit` characters are scanned, as many as the
// kept command line holds unless said otherwise): argument n into `argument` when given, and
// the number reached.
inline constexpr std::size_t kWholeText = std::string_view::npos;
int command_text_argument(std::string_view line, int n, std::string* argument,
                          std::size_t limit = kCommandLineLength);
// Every argument of a command text, in order.
[[nodiscard]] std::vector<std::string> command_text_split(std::string_view line,
                                                          std::size_t limit = kCommandLineLength);

// The executable's path into the text (blank when it does not fit).
void OsModuleFileName(TextRef text);
[[nodiscard]] std::string executable_path();
// Tests: the path the program reads as its own (and its folder as the installation folder's
// default) in place of the executable's; empty: back to the executable.
void executable_path_set(std::string_view path);

// Numbered facts of the process and the system; items without a value give 0.
[[nodiscard]] int IOsInformation(int item);

}  // namespace services
