#pragma once
// The program's main window on the offscreen platform for the command tests: built as the
// program builds it, with the main program's rows registered, and the user's clicks on its
// menus and toolbar carried through the event loop's dispatch as the loop would.

#include "platform/window_system.h"

namespace gui_test {

// Starts the toolkit with the program's resources (once per process) and builds the main
// window as the program does, replacing any plain main window an earlier test opened; the
// shared state, recent files, entries and dispatch tables start afresh with the main
// program's rows.
void start_main_window();
platform::Handle main_frame();

// Clicks the menu item (or the top toolbar's button) and runs what the loop runs until the
// command has been dispatched.
void click_menu(int command);
void click_toolbar(int command);

// The main window's title and the text of a status bar pane.
std::string main_title();
std::string status_pane(int pane);

}  // namespace gui_test
