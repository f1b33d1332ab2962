#pragma once
// Environment variables and the process command line.

#include <string_view>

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

}  // namespace services
