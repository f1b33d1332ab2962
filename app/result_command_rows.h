#pragma once
// The commands of the results window's menu and toolbar, of the pictures' pop-up menus and of
// the two lateral-capacity tool windows: result views, their tables and option dialogs opened,
// the range of the load-settlement curves switched, the tools' inputs, runs and exits. Their
// copy, print and export commands are the picture commands'.

#include <string>

#include "model/records_cpt.h"

namespace app {

// The tool windows' numbers, kept by the tools' openers when they open their windows (0: not
// open). The tools' Exit items close these windows.
struct ToolWindows {
  int rock_socket = 0;
  int short_pile = 0;
};
ToolWindows& tool_windows();

// The title of the CPT plots showing record `record`: "CPT Plots - " and the record's name
// without its blanks; a record the project does not hold names nothing (a new project keeps
// the names of the records before it).
[[nodiscard]] std::string cpt_plots_title(const model::CptStore& store, int record);

// Registers the rows of the commands above in the event loop's command table.
void register_result_command_rows();

}  // namespace app
