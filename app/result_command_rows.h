#pragma once
// The commands of the rock-socket tool window that open its dialogs. They stay with the main
// program until those dialogs are the tool's (its window, run, print and exit are in tools/).

namespace app {

// Registers the rows of the commands above in the event loop's command table.
void register_result_command_rows();

}  // namespace app
