#pragma once
// The event loop's dispatch tables. Each kind of event the loop handles goes to one table keyed
// by a number: commands by command id (40001-40181) alone, push buttons by button number, close
// requests (button 2) by dialog number, field changes by field number, window events by kind.
// Handlers are registered once at start-up by the folders that own them; an event with no row
// does nothing. A window event (a repaint, a close, a click on a picture) may concern any view's
// window, so each kind also keeps a chain of the views' handlers, asked before its row.

#include <functional>

#include "windows/events.h"

namespace dispatch {

using EventHandler = std::function<void(const windows::ToolkitEvent& event)>;

inline constexpr int kFirstCommandId = 40001;
inline constexpr int kLastCommandId = 40181;
// Button 1: a dialog's OK, which Enter presses where the dialog names no default button.
inline constexpr int kOkButton = 1;
inline constexpr int kCloseButton = 2;

// Registers (or replaces) a row; an empty handler removes it. Command ids outside
// kFirstCommandId..kLastCommandId are not taken.
void register_command(int command_id, EventHandler handler);
void register_button(int button, EventHandler handler);
void register_close(int dialog, EventHandler handler);
// What runs first for every push button of a dialog, before the button's own row.
void register_dialog_buttons_first(int dialog, EventHandler handler);
void register_field_change(EventHandler handler);
// A field change of one field number, in place of the field-change handler: the rows of a view
// that the handler's own table does not hold.
void register_field_row(int field, EventHandler handler);
void register_window_event(int kind, EventHandler handler);
// A view's handler of a window event kind: it says whether the event was its own (its picture,
// its window). The handlers of a kind are asked in the order they were added, before the kind's
// row, and the first that takes the event ends the dispatch.
using WindowEventHandler = std::function<bool(const windows::ToolkitEvent& event)>;
void add_window_event_handler(int kind, WindowEventHandler handler);
// Every row gone, and the state the rows keep between events (the locked input dialogs, the
// openers watched) with them.
void clear_dispatch_tables();

// Hands one event to its row. Returns true when a row took it.
bool dispatch_event(int kind, const windows::ToolkitEvent& event);

// Close requests. Each runs, in this order: the emptied number fields read as 0, the dialog's
// own close row (where it has one), then the fall-back of the input step opened last, which the
// main program registers and which is given the asking dialog's number (it acts for the dialogs
// of the step alone, may rewrite the step and redraw the ground profile).
using CloseAction = std::function<void()>;
using CloseStep = std::function<void(int dialog)>;
void register_close_step(CloseStep step_action);
// Registers a dialog's own close action.
void register_close_row(int dialog, CloseAction row);
// A dialog without OK or Apply whose close row stores what its fields show: its close box and
// Escape are refused as OK is while a number field or a grid cell of it holds a text that is
// not a number or lies outside its range (a dialog with OK or Apply is refused so anyway).
void register_close_reads_back(int dialog);
// A button of a dialog whose row drops the grid's current row, where the open cell editor is:
// its press is not refused for a text that editor refuses, which goes with the row.
void register_row_dropping_button(int dialog, int button);
// Button 2 of the dialogs without a row of their own: the step's fall-back alone.
void register_close_fallback();

}  // namespace dispatch
