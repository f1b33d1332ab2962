#pragma once
// Toolbars of toolkit windows, built from toolbar resources: their buttons share the state of
// the window's menu items with the same command ids; tooltips come from the window's toolbar
// text table, else from the string table under the button's command id.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace windows {

// position: 1 top, 2 left, 3 right, 4 bottom (any other value: top). The window layer's
// index of a position is one less.
inline constexpr int kToolbarTop = 1;
inline constexpr int kToolbarLeft = 2;
inline constexpr int kToolbarRight = 3;
inline constexpr int kToolbarBottom = 4;

// Puts toolbar resource T at a position of a window (default window 0, top), replacing the
// bar there; T = 0 only removes it. ids: the buttons to show in that order (0 a separator);
// absent: every button of the resource. The client keeps its size. Status 1003 for a window
// above 50 or not open, 1002 for a missing resource, 1001 when a given id is not in the
// resource (the other buttons are still built).
[[nodiscard]] int WMenuToolbar(int toolbar, std::optional<int> window = std::nullopt,
                               std::optional<int> position = std::nullopt,
                               std::optional<std::span<const int>> ids = std::nullopt);

// The body of WMenuToolbar, also used by the window openers. width and height: the client's
// size afterwards when the bar changed it, else -1.
[[nodiscard]] int ToolbarBuild(int toolbar, int window, int position,
                               std::optional<std::span<const int>> ids, int& width, int& height);

// The tooltip of a button of the current menu window's toolbars (window 0's when it has
// none): text of at most 79 characters shown for value milliseconds (0: the usual time); an
// empty text gives the button back its string-table tooltip. 1001: no toolbar of the window
// has the button. Does nothing while the floating flag is set.
[[nodiscard]] int ToolbarButtonText(int command, int value, std::string_view text);

// The tooltip of a button of a toolbar a layer above built on window n itself (a grid
// editor's): kept in the window's toolbar text table like ToolbarButtonText's.
void toolbar_own_button_text(int window, int command, std::string_view text);

// The tooltip of a window's toolbar button as the frame shows it; empty for none.
[[nodiscard]] std::string_view toolbar_tooltip_text(int window, int command, int& display_ms);

}  // namespace windows
