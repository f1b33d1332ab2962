#pragma once
// The main window's own commands: the Analyze, Display, Tool and Help menus, their toolbar
// twins and Unlock/Lock. The Define menu's commands are the input and CPT views' rows; the file,
// copy and print commands and those of the results window register their own rows.

#include <string_view>

namespace app {

// Registers the rows of the commands below in the event loop's command table.
void register_main_window_commands();

// The web pages of the Help menu: the site's host is a build setting; without it the web
// commands do nothing.
[[nodiscard]] std::string_view web_host();

// The user manual: "User Manual for Fundara.pdf" in the installation folder, else in the
// current folder.
[[nodiscard]] std::string user_manual_path();

// The Run button of the single-pile panel: the older single-pile run of the project, once it
// has been saved to a file (otherwise the box that asks for Save As, as Run Analysis shows it).
void run_single_pile_road();

// Unlock/Lock: while the results window is open its message alone; otherwise the question, and
// on OK the results cleared and the input unlocked. True when it was unlocked.
bool unlock_project_input();
// The same over a change an input dialog made: each box adds that the change, refused, is not
// applied (the dialog then shows the stored values again).
bool unlock_input_for_a_change();

}  // namespace app
