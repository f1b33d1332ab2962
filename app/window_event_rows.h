#pragma once
// Pointer events of the main window's pictures: a right click opens the picture's pop-up menu
// at the pointer, whose choice comes back later as a command; on the CPT plots the click also
// picks the column the following command works on. (The results views handle their own.)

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

// The rows of the pointer events (mouse button released over a picture) and of the repaints
// and resizes of pictures and panes, the ground profile's among them, and of close requests:
// the main window's ends the program, a child window's closes that window. They come after the
// handlers the views registered for their own pictures and windows (the results view's).
void register_window_event_rows();

}  // namespace app
