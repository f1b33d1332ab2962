#pragma once
// Split windows: a window's client area divided between two panes (child windows in slots
// 1-50) with a draggable bar between them, side by side or one above the other. A pane can be
// split again. The layout is plain arithmetic over pixel rectangles: sized, fixed and
// proportional panes.

#include <array>
#include <optional>
#include <string_view>

#include "platform/child_windows.h"
#include "platform/window_system.h"

namespace windows {

// SplitFlags.
namespace split_flag {
inline constexpr int horizontal = 1;    // panes above each other
inline constexpr int proportional = 2;  // resizing keeps the panes' ratio
inline constexpr int second_sized = 4;  // the size is the second pane's; the first absorbs changes
}  // namespace split_flag

// PaneFlags.
namespace pane_flag {
inline constexpr int status_bar = 32;
inline constexpr int fixed = 64;  // fixed extent along the split axis
inline constexpr int no_caption = 1024;
}  // namespace pane_flag

inline constexpr int kNoDrag = -999;

// The split record (WindowKind 5), in the slot of the window that was split.
struct SplitWindowRecord {
  int kind = 5;
  platform::Splitter splitter = platform::Splitter::none;
  int parent = -1;  // the window that was split
  int pane1 = -1;   // top or left
  int pane2 = -1;
  int splitFlags = 0;
  int pane1Flags = 0;
  int pane2Flags = 0;
  int pane1Size = 1;  // client extents along the split axis; 1 and 1 for an even split
  int pane2Size = 1;
  // A fixed pane's own client extent along the axis (its dialog's when it was split), -1 for a
  // pane that is not fixed: the layout gives it back after a narrower window shrank the frame.
  int pane1Fixed = -1;
  int pane2Fixed = -1;
  // The smallest client extent along the axis each pane keeps while the window has room for it
  // (pixels, 0 none): the bar's drag and the window's resizes stop there.
  int pane1Minimum = 0;
  int pane2Minimum = 0;
  // Where a window's resize last put the bar against the other pane's minimum or the window's
  // edge, the frame extents the layout wanted for the panes (-1: the bar stands where it was
  // put): a pane squeezed by a smaller window gets its extent back when the window grows
  // again. A drag of the bar or a new minimum makes the bar's place the one wanted.
  int pane1Wanted = -1;
  int pane2Wanted = -1;
  int dragCoordinate = kNoDrag;  // the bar's fixed coordinate while it is dragged
  platform::Handle focusFrame = platform::Handle::none;
  int menuOwner = -1;  // an editor or grid editor pane whose menu bar this window shows; -1 none
  // The pane menus WindowSplit loaded: the nearest frame of its own above them (the outermost
  // split, or the window of its own that holds it) shows the menu of the pane that had the
  // focus last, or the nearest menu above it. The window through which it comes is the menu
  // record's (menus_internal.h).
  bool ownPaneMenus = false;
  // The frame shows the menu of the grid-editor pane last active in it (its own where that
  // pane has none): a grid editor in one of its panes named this split, or one around it.
  bool paneMenus = false;
  // The split window's frame size (inner, as frame_inner_size): a split whose panes fix its
  // width or height holds the frame to it. resizing: WindowMoveSize is changing it.
  int parentWidth = 0;
  int parentHeight = 0;
  int resizing = 0;
};

// Optional arguments of WindowSplit; absent values take their defaults.
struct WindowSplitArgs {
  std::optional<int> flags;                        // SplitFlags, default 0
  std::optional<std::array<int, 2>> paneFlags;     // PaneFlags, default 0, 0
  std::optional<int> size;                         // window units; absent or negative: even split
  std::optional<std::array<int, 2>> menus;         // menu resources of the panes, 0 none
  std::optional<std::array<std::array<int, 4>, 2>> toolbars;
  std::optional<std::array<int, 2>> dialogs;
  std::optional<std::array<std::string_view, 2>> titles;
  std::optional<std::array<int, 2>> backgroundColours;  // default -1, -1
};

// Splits the current window; panes: the two new window numbers, -1 and -1 on failure
// (statuses reported as "WindowSplit"; the current window is then unchanged). On success both
// panes have the split flags as their flags and pane 1 is the current window.
void WindowSplit(std::array<int, 2>& panes, const WindowSplitArgs& args = {});

// Pane n keeps at least `extent` pixels of client along its split's axis (0: no minimum) while
// its split window has room for it, and the panes are laid out again at once. A pane that is
// no pane of a split is left alone. Where both panes have a minimum and the room holds only
// one, the first pane keeps its own.
void WindowPaneMinimum(int n, int extent);

// The record of split window n; null when n is not a split window.
[[nodiscard]] SplitWindowRecord* split_record(int n);
// The split window whose pane n is; -1 when n is no pane.
[[nodiscard]] int split_of_pane(int n);

// Whether a pane (1 or 2) is fixed along an axis (1 heights, 0 widths), nested splits included.
[[nodiscard]] bool PaneIsFixed(const SplitWindowRecord& record, int pane, int axis);
// Whether the panes fix the width and the height of split window n's frame.
struct SplitFrameFixed {
  bool width = false;
  bool height = false;
};
[[nodiscard]] SplitFrameFixed split_frame_fixed(const SplitWindowRecord& record);
// Whether the panes of split window n let it close (editor and grid-editor panes may ask to
// save first; split panes are asked in turn).
[[nodiscard]] bool SplitPanesMayClose(int n);

// The panes and bar of split window n laid out for its present client size.
void split_panes_layout(int n);
// The bar of split window n moved to position (its left or top): pane 1 ends at the bar, pane 2
// begins after it, and the pane sizes follow.
void split_bar_moved(int n, int position);
// WindowMoveSize of pane n: its client extent along the axis becomes extent pixels (the bar
// moves; the other pane takes the rest).
void split_pane_extent(int n, int extent);
// The focus went to the client of window n: a pane becomes its split's focus frame (up through
// nested splits); a split window hands the focus on to its focus frame.
void split_focus_follow(int n);

// Split window n's frame shows its own menu and keys again (menuOwner -1), or the pane menu
// it shows of its own panes.
void split_own_menu_show(int n);

// Pane menus. The window whose frame shows window n's menu: for a pane of splits that show
// their panes' menus (or such a split), the outermost split around it, or the nearest window
// of its own above that split when it lies inside another; n itself otherwise.
[[nodiscard]] int menu_frame_window(int n);
// The window whose menu window n's frame shows (through its menu panes, or a split inside it
// that shows its panes' menus): n itself when it shows its own.
[[nodiscard]] int menu_shown_window(int n);

// Closes the panes of split window n, destroys its bar and frees its record: the window is a
// plain window again.
void split_window_close_panes(int n);
// Every record freed (the window table is emptied).
void split_windows_reset();

}  // namespace windows
