#pragma once
// The current window and what acts on it: selection, placement, front, focus, title,
// status-bar panes and texts, and the information routines.

#include <optional>
#include <span>
#include <string_view>

#include "platform/dialog_widgets.h"
#include "platform/window_system.h"
#include "windows/resources.h"

namespace windows {

// Window states.
inline constexpr int kStateMinimised = 0;
inline constexpr int kStateNormal = 1;
inline constexpr int kStateMaximised = 2;
inline constexpr int kStateHidden = 3;

// Position or size meaning "default" or "keep".
inline constexpr int kKeep = -999999;

void WindowSetCurrent(int n);
// Status 1003 under "YYWindowSelect" when n is not a window in use; nothing changes then.
void YYWindowSelect(int n, int area_flag);

// Client size and frame position of the current window; absent or -999999 keeps a value.
// A child window takes window units of its parent's client area, a top-level one pixels.
// state 0-3, absent or -1 keeps it.
void WindowMoveSize(std::optional<int> width = std::nullopt,
                    std::optional<int> height = std::nullopt, std::optional<int> x = std::nullopt,
                    std::optional<int> y = std::nullopt, std::optional<int> state = std::nullopt);
void WindowToFront(int n);
void WindowFocusActivate(platform::Handle handle);
// Top-level window n in the normal state kept whole within the available area of its monitor
// (the screen less its panels and task bars): its frame (client, menu bar, toolbars, status
// bar, and the window manager's decorations, or those to expect before it has them) made no
// larger than the area by a smaller client, then moved inside the area; a window not framed yet
// is kept so once more when its decorations are known. A window that fits keeps its place and
// size; a window inside another, minimised, maximised or hidden is left alone. The current
// window stays as it was.
void keep_frame_within_monitor(int n);

// icon: absent or -1 keeps it; 0 the program's icon; another number that icon resource
// (status 1015 when it cannot be loaded: the old icon stays).
void WindowTitle(std::optional<std::string_view> title, std::optional<int> icon = std::nullopt);
// An icon resource as the platform shows it.
[[nodiscard]] platform::Picture icon_picture(const ResourceImage& image);

// Status-bar panes: widths in window units of the current window's width (or pixels with
// flags bit 1), -1 the pane that takes the rest; styles 0 no border, 1 sunken, 2 raised.
void WindowStatusBarPanes(int count, std::span<const int> widths,
                          std::optional<std::span<const int>> styles = std::nullopt,
                          int flags = 0);
void WindowOutStatusBar(int pane, std::string_view text, std::optional<int> window = std::nullopt);
// The width in pixels a pane of this style needs in the window's status bar to show the text
// whole in the bar's font (0 without a status bar).
[[nodiscard]] int status_bar_pane_width(int window, std::string_view text, int style = 1);

// Room left at the right end of a sizable frame's status bar for its size grip.
inline constexpr int kSizeGripRoom = 17;
// Right edges of the panes: widths in pixels (-1 at most once: the pane taking the rest);
// end: the frame's client width less the grip room of a sizable frame.
void status_bar_pane_edges(std::span<const int> widths, int end, std::span<int> edges);

// Information about the current window.
void WindowInfoItem(int item, int& result);
void WindowNormalRect(int& width, int& height, int& x, int& y, int& is_child, int& parent);
void WindowOrDialogRect(int mode, int& a, int& b, int& is_child, int& parent);
void WindowParentNumber(int& parent);
// 3 colours of the display, 34 and 35 the screen's millimetres, other items the screen lookup.
[[nodiscard]] int WScreenInfo(int item);

void WDialogSetEmptyValues(std::optional<int> integer = std::nullopt,
                           std::optional<float> real = std::nullopt,
                           std::optional<double> dbl = std::nullopt);
// Whether the window system composes the screen from the windows' own images (the platform
// asks; a test can pin it).
[[nodiscard]] bool DesktopCompositionOn();
[[nodiscard]] int MenuItemInfoSize();
void EmptyHook();

// The size limits of a top-level frame (every frame: refresh): a split window whose panes fix
// its width or height is held to its stored frame size (not while WindowMoveSize changes it);
// a window combined with a resizable dialog cannot be made smaller than the dialog needs.
void frame_limits_apply(int window);
void frame_limits_refresh();

// Fill a rectangle of the current client area (reaching right + 2 and bottom + 2); scroll it
// by dx, dy filling the uncovered strip. colour -1: the current basic colour; other
// negatives: the window's background (white without one).
void ClientFillRect(int left, int top, int right, int bottom, int colour);
void ClientScroll(int dx, int dy, int colour);

}  // namespace windows
