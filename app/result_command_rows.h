#pragma once
// The commands of the rock-socket tool window: its inputs, run and exit. They stay with the
// main program until that tool has a home of its own (the short-pile tool's are in tools/).

namespace app {

// The tool windows' numbers, kept by the tools' openers when they open their windows (0: not
// open). The tools' Exit items close these windows.
struct ToolWindows {
  int rock_socket = 0;
};
ToolWindows& tool_windows();

// Registers the rows of the commands above in the event loop's command table.
void register_result_command_rows();

}  // namespace app
