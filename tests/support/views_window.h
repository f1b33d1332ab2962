#pragma once
// The views' dialogs without the main program: the toolkit started with the program's
// resources, a frame whose panes are laid out as the main window lays out its own (the ground
// profile's page on the right, the input panel and the input tree on the left), a state record
// of the test's own with the input, CPT and results views' rows registered with it, a new
// project shown, and the user's events carried through the dispatch. The main program's own commands and rows
// are tested in tests/app.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/program_state.h"
#include "scratch_environment.h"

namespace views_test {

// The state record the views' rows were registered with.
[[nodiscard]] dispatch::ProgramState& state();
// The pane of the ground profile's page (where the input rows redraw the profile).
[[nodiscard]] int profile_pane();
// The input lock as the input panel's rows read it (the main program keeps it).
[[nodiscard]] bool& input_locked();

// Dispatches events until a push button or command (value1) or a field change (value2) of
// that number has been handled.
void dispatch_until(int wanted_kind, int value);
void dispatch_until_command(int command);
// Whatever events are there are handled, without waiting for more.
void settle();
// Hands an event to its row as the event loop does; true when a row took it.
bool dispatch_one(int kind, int value1, int value2 = 0, int value4 = 0, int window = 0);

// The ground profile erased white and the input tree emptied, so that tree_built() and
// ViewsWindowTest::profile_drawn() tell what the rows refreshed since.
void forget_profile_and_tree();
[[nodiscard]] bool tree_built();
// How often the input tree was built since the test began or the last forget_profile_and_tree
// (a refresh that builds it twice flickers).
[[nodiscard]] int tree_builds();

// A new project in the state record, shown as the program shows one: the section list, the
// ground profile, the input tree (what else the program's New does is tested in tests/app).
void new_project();
// A project file read into the state record under its name and shown as a new project is, the
// results views of the project before it closed; false (nothing changed) when the file was not
// opened as it stands. The program's File > Open, with its boxes and conversions, is tested in
// tests/app.
[[nodiscard]] bool open_project(const std::string& path);

// The text of a status bar pane of a window.
[[nodiscard]] std::string status_pane(int window, int pane);

// A dialog loaded (or selected) and shown as the program shows its input dialogs.
void show(int dialog);
// An input or CPT dialog opened by the view's routines as the main window's menu command
// `command` opens it (the input step set, the dialog loaded, filled and shown). The commands
// themselves are the main program's (tests/app).
void open_by_command(int command);
// The memory bitmaps that hold a canvas (a view redrawn keeps their count).
[[nodiscard]] int bitmaps_in_use();

class ViewsWindowTest : public fundara_test::ScratchEnvironment {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Whether the ground profile shows anything but white.
  [[nodiscard]] bool profile_drawn() const;
  // The ground profile's picture as the screen shows it.
  [[nodiscard]] std::vector<int> profile_pixels() const;
  static model::ProjectModel& project() { return state().project; }
};

}  // namespace views_test
