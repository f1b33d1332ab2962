#pragma once
// What a dialog's picture buttons and statics show and how the tooltips of its controls
// behave: the picture read back from the control, and a tooltip's lines, wrapping width and
// delay as the control carries them out. Conventions as in dialog_widgets.h.

#include <string>
#include <string_view>

#include "platform/dialog_widgets.h"

namespace platform {

// The picture a push button or static shows, ARGB rows from the top; empty (width 0) when it
// shows none or the handle is no such control.
[[nodiscard]] Picture shown_picture(Handle control);

// A control's tooltip as the tip shows it: its lines joined by '\n' (a carriage return, or a
// carriage return and line feed, breaks a line; with a wrapping width longer lines are broken
// between words to fit it). Empty without a tooltip.
[[nodiscard]] std::string tooltip_lines(Handle control);
// The wrapping width (0 none) and the initial delay in milliseconds (-1 the window system's
// own) of a control's tooltip, both fixed when the tooltip was made: giving a tooltip that
// exists a new text keeps them. 0 and -1 without a tooltip.
[[nodiscard]] int tooltip_max_width(Handle control);
[[nodiscard]] int tooltip_delay(Handle control);
// The width in pixels of one line of text in the tooltips' font.
[[nodiscard]] int tooltip_text_width(std::string_view line);

}  // namespace platform
