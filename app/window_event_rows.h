#pragma once
// Pointer events of the program's pictures: a right click opens the picture's pop-up menu at
// the pointer, whose choice comes back later as a command; on the results charts and the CPT
// plots the click also picks the chart or column the following command works on.

#include <functional>

namespace app {

// What the pointer picked, kept for what follows: the cross-section figure drawn last. (The
// results charts' pick is the results view's.)
struct PointerPicks {
  int last_section_figure = 1;  // PILESECTIONTYPE of the cross-section drawn last
};
PointerPicks& pointer_picks();

// The PILESECTIONTYPE whose cross-section to draw for entry `entry` of the section type menu
// with pile type `pile_type`, the figure drawn last being `last`; 0: none.
[[nodiscard]] int section_figure_code(int pile_type, int entry, int last);

// The cross-section figure of the Define Pile Section dialog for the section type its menu
// shows, by the project's pile type; a bored-pile entry beyond the menu's three draws the
// figure drawn last.
void draw_section_figure();

// The child window the results window occupies (0: none) and what its close clears (its open
// flag); set by the results window when it opens. Only its own close clears the flag: the
// close of a tool window beside it leaves the results window open and known as open.
struct ResultsWindowLink {
  int window = 0;
  std::function<void()> closed;
};
ResultsWindowLink& results_window_link();

// The rows of the pointer events (mouse button released over a picture) and of the repaints
// and resizes of pictures and panes, the ground profile's among them, and of close requests:
// the main window's ends the program, a child window's closes that window. The results view's
// pictures are drawn by its own routine.
void register_window_event_rows();

}  // namespace app
