#pragma once
// The event loop's dispatch tables. Each kind of event the loop handles goes to one table keyed
// by a number: commands by command id (40001-40181) alone, push buttons by button number, close
// requests (button 2) by dialog number, field changes by field number, window events by kind.
// Handlers are registered once at start-up by the folders that own them; an event with no row
// does nothing.

#include <functional>

#include "windows/events.h"

namespace app {

using EventHandler = std::function<void(const windows::ToolkitEvent& event)>;

inline constexpr int kFirstCommandId = 40001;
inline constexpr int kLastCommandId = 40181;
inline constexpr int kCloseButton = 2;

// Registers (or replaces) a row; an empty handler removes it. Command ids outside
// kFirstCommandId..kLastCommandId are not taken.
void register_command(int command_id, EventHandler handler);
void register_button(int button, EventHandler handler);
void register_close(int dialog, EventHandler handler);
// What runs first for every push button of a dialog, before the button's own row.
void register_dialog_buttons_first(int dialog, EventHandler handler);
void register_field_change(EventHandler handler);
void register_window_event(int kind, EventHandler handler);
void clear_dispatch_tables();

// Hands one event to its row. Returns true when a row took it.
bool dispatch_event(int kind, const windows::ToolkitEvent& event);

}  // namespace app
