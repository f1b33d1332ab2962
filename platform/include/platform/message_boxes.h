#pragma once
// Message boxes: a text, a title, an icon and a row of push buttons, modal to the whole
// application until one of the buttons closes it. The window system's own box (never a
// desktop-native one), so that tests can answer it like any other window.

#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace platform {

// A button is named by the answer it gives.
namespace box_answer {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int abort = 3;
inline constexpr int retry = 4;
inline constexpr int ignore = 5;
inline constexpr int yes = 6;
inline constexpr int no = 7;
}  // namespace box_answer

enum class BoxIcon { none, stop, question, exclamation, information };

struct MessageBoxOptions {
  // The window the box belongs to (any handle of it); none: a box without owner.
  Handle owner = Handle::none;
  std::string_view text;   // Latin-1; lines broken by CR, LF or CR LF
  std::string_view title;  // Latin-1
  BoxIcon icon = BoxIcon::none;
  // Answers of the buttons in the order they are made (1-7, each once); empty or none
  // valid: OK alone.
  std::vector<int> buttons;
  // The answer of the button that has the focus and answers Enter; one not among the
  // buttons: the first.
  int default_button = 0;
};

// Shows the box and waits in a nested loop (events keep reaching the sink; input to the
// other windows is blocked meanwhile). The buttons stand in the order given. Returns the
// answer of the button that closed it. Escape and the window manager's close give Cancel
// when the box has it, or the only button of a one-button box; other boxes close only by a
// button. -1 when no box can be shown (the application has not started).
int message_box(const MessageBoxOptions& options);

// The text as a box shows it: CR LF and a CR alone each become one LF.
std::string normalise_line_breaks(std::string_view text);

// The top-level frame a handle lies in (a frame, a client or status bar, also when the frame
// is a child inside another window); none for a stale handle.
Handle top_level_frame(Handle h);

}  // namespace platform
