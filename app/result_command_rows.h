#pragma once
// The commands of the two lateral-capacity tool windows: the tools' inputs, runs and exits.
// They stay with the main program until the tools have a home of their own.

namespace app {

// The tool windows' numbers, kept by the tools' openers when they open their windows (0: not
// open). The tools' Exit items close these windows.
struct ToolWindows {
  int rock_socket = 0;
  int short_pile = 0;
};
ToolWindows& tool_windows();

// Registers the rows of the commands above in the event loop's command table.
void register_result_command_rows();

}  // namespace app
