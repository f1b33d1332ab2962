#pragma once
// Start-up of the toolkit and the opening of the main window, shared by the program and the
// toolkit demo of the tests so that both open the very same window.

#include <array>
#include <string>

namespace app {

// Reaches the window system, starts the toolkit (error mode 0 afterwards) and opens the main
// window: flags 39, centred, titled with the product name, background (239, 239, 239), a
// client of 1366 x 768 on a primary monitor wider than 1365 pixels, else eight tenths of the
// monitor. Returns an empty text, or why no window system could be reached (nothing opened).
// menu and toolbars: the resource numbers the window opens with (0 none).
std::string start_toolkit_and_open_main_window(int argc, char** argv, int menu = 0,
                                               std::array<int, 4> toolbars = {0, 0, 0, 0});

}  // namespace app
