#pragma once
// What the rich-text control shares with the editor's command line and its own painting.

#include <QKeyEvent>
#include <QRect>
#include <QTextEdit>

#include "platform/window_system.h"

namespace platform::detail {

// The key filter's answer for a key going down in the control: true when it is swallowed.
[[nodiscard]] bool rich_text_key_filtered(Handle control, const QKeyEvent& e);
// A key coming up in the control or a command line's field: a lock key's goes to the sink.
void lock_key_up(Handle control, const QKeyEvent& e);
// Draws the visible lines itself when the control paints in the editor's own way; false when
// the control paints as usual.
[[nodiscard]] bool rich_text_custom_painted(QTextEdit& edit, Handle control);
// The part of the client the control covers: all of it less the rows given to a command line.
[[nodiscard]] QRect rich_text_area(const QWidget& client, const QTextEdit& edit);

}  // namespace platform::detail
