#pragma once
// The main window's tests: the program's window built as the program builds it, in a scratch
// home (the recent-file list and the debug log land there), with the rows of the event loop
// registered and recorders in the later tools' slots; and what the window shows, read from the shown
// menus, toolbars and fields.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scratch_environment.h"
#include "windows/events.h"

namespace main_window_test {

// Calls of the recorded slots, by name, in order.
std::vector<std::string>& entry_calls();

// What a command, button or field shows: absent when the place has no such id.
struct Shown {
  bool found = false;
  bool enabled = false;
  bool checked = false;
  std::string text;
};
Shown menu_item(int command);
Shown main_toolbar_button(int command);
Shown pane_toolbar_button(int command);
Shown input_panel_field(int field);
std::string window_title();
std::string status_pane(int window, int pane);

// Every later tool's slot records its calls.
void record_entries();

// The results view's calls into the views above it that `names` names record their calls under
// those names (a repaint's redraw of the distributions as "UPDATEAFCURVEDIALOG 1"); the others
// keep the routines the program filled them with.
void record_results_calls(const std::set<std::string>& names);

// The user's click on a menu item, a button of the main toolbar or of the ground-profile pane's
// toolbar, carried through the loop's dispatch until its command has run.
void dispatch_until_command(int command);
// Runs the loop's dispatch until an event of `kind` for `value` (a command's or a button's number
// in value1, a changed field's in value2) has been handled.
void dispatch_until_event(int kind, int value);
// Every event waiting dispatched, as the loop would before the user's next move.
void settle();
// A click on an item of the main window's menu, followed until its command has run; a failure
// when a dialog keeps the main window out (the menu does not open to the user's click).
void click_menu(int command);
// A main window's command handed to its row as the loop hands it, where a dialog open keeps the
// main window's menu out (a command reached so is no road of the user's).
void command_through_the_loop(int command);
// The menu's item clicked where the main window takes the click, else the command handed through
// the loop: for roads that give a main window's command while a dialog that keeps it out is up.
void menu_or_loop(int command);
void click_toolbar(int command);
void click_pane_toolbar(int command);

// Hands an event to its row as the program's loop does; true when a row took it.
bool dispatch_one(int kind, int value1, int value2 = 0, int value4 = 0, int window = 0);

// The ground profile erased white, so that profile_drawn() tells whether it was drawn since, and
// the input tree emptied, so that tree_built() tells whether it was built since.
void forget_profile_and_tree();
[[nodiscard]] bool tree_built();
// A picture field of a loaded dialog erased white, so that picture_drawn() tells whether it was
// drawn since.
void erase_picture(int dialog, int field);

class MainWindowTest : public fundara_test::ScratchEnvironment {
 protected:
  // Whether the ground profile shows anything but white.
  [[nodiscard]] bool profile_drawn() const;
  // Whether a picture field of a dialog shows anything but white.
  [[nodiscard]] bool picture_drawn(int dialog, int field) const;
  void SetUp() override;
  void TearDown() override;
  // Writes a project of the run fixture (one section, a few lengths) in SI or English units,
  // with or without results flagged; returns its path.
  std::string write_project(const std::string& name, int units = 1, bool results = false);
};

// Starts the toolkit with the program's resources on the offscreen platform (once), and closes
// a main window left open by another test.
void fresh_toolkit();

}  // namespace main_window_test
