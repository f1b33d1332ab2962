#include "dispatch/event_dispatch.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/numeric.h"
#include "dispatch/locked_input.h"
#include "dispatch/steps.h"
#include "platform/dialog_widgets.h"

namespace dispatch {
namespace {

// Departure: where the documented Apply of Analysis Option (as the other dialogs' OK and Apply)
// gives a field whose typed number lies outside its range its earlier value back and runs, here
// the press is refused while the field shows such a text; the reasons follow.
// Which presses are refused while a number field or a grid cell of the dialog holds a text that
// is not a number or lies outside its range: those whose rows read the dialog back into the
// project (OK, Apply, Import; a grid dialog's Add, Insert, Delete and Plot, which store its
// rows), and the close box and Escape (button 2) of a dialog that reads itself back, whose
// close rows store what the dialog shows: one with OK or Apply, or one without either whose
// close row is registered as storing (a grid editor's, a style dialog's). Those rows would
// read such a text as 0, and a field the toolkit refused would give back its text from before
// the edit: either way a number the user did not type would be stored, or a refused one
// dropped without a word. They are refused as button 1 is (a beep, the focus back in the field
// or cell with its text selected, no push, so no row runs); Cancel, Close and the other buttons
// read nothing back and are never refused, whatever their number: a clicked button goes by its
// caption, and the close box and Escape of a dialog whose own button 2 is Cancel or Close do
// what that button does, unless the dialog's close row stores. One rule for every dialog,
// whatever view its rows belong to; the toolkit applies it when the button is pressed, before
// the push is posted.
std::string caption_of(const platform::Handle button) {
  std::string caption = platform::text(button);
  std::erase(caption, '&');
  return caption;
}

bool reads_back(const platform::Handle button) {
  const std::string caption = caption_of(button);
  for (const std::string_view c : {"OK", "Apply", "Import", "Add", "Insert", "Delete", "Plot"})
    if (caption == c) return true;
  return false;
}

bool cancels(const platform::Handle button) {
  const std::string caption = caption_of(button);
  return caption == "Cancel" || caption == "Close";
}

std::set<int>& closes_reading_back();

bool press_reads_back(platform::Handle dialog, platform::Handle button, int id) {
  if (button != platform::Handle::none) return reads_back(button);
  // Escape and the close box name no button: they post button 2, whose row is the dialog's
  // close row. The rows registered as storing say so; otherwise the dialog's own buttons tell.
  if (id != kCloseButton || dialog == platform::Handle::none) return false;
  for (const int storing : closes_reading_back())
    if (dialogs::dialog_window_by_id(storing) == dialog) return true;
  std::vector<platform::Handle> buttons;
  for (const platform::Handle child : platform::dialog_children(dialog))
    if (platform::control_class(child) == platform::ControlClass::button) buttons.push_back(child);
  for (const platform::Handle b : buttons)
    if (platform::control_id(b) == kCloseButton && cancels(b)) return false;
  for (const platform::Handle b : buttons) {
    const std::string caption = caption_of(b);
    if (caption == "OK" || caption == "Apply") return true;
  }
  return false;
}

struct Tables {
  std::unordered_map<int, EventHandler> commands;
  std::unordered_map<int, EventHandler> buttons;
  std::unordered_map<int, EventHandler> closes;
  std::set<int> closes_reading_back;
  std::set<std::pair<int, int>> row_dropping_buttons;
  std::unordered_map<int, EventHandler> dialog_buttons_first;
  EventHandler field_change;
  std::unordered_map<int, EventHandler> field_rows;
  std::unordered_map<int, EventHandler> window_events;
  std::unordered_map<int, std::vector<WindowEventHandler>> window_event_chains;
  CloseStep close_step;
};

bool press_drops_editor_row(platform::Handle dialog, platform::Handle button, int id);

Tables& tables() {
  // The rows' tables and the press rules they rely on come together.
  static Tables t = [] {
    dialogs::NumericPressRuleSet(press_reads_back);
    dialogs::NumericCellPressRuleSet(press_drops_editor_row);
    return Tables{};
  }();
  return t;
}

bool press_drops_editor_row(platform::Handle dialog, platform::Handle button, int id) {
  if (button == platform::Handle::none || dialog == platform::Handle::none) return false;
  for (const auto& [registered, pressed] : tables().row_dropping_buttons)
    if (pressed == id && dialogs::dialog_window_by_id(registered) == dialog) return true;
  return false;
}

std::set<int>& closes_reading_back() { return tables().closes_reading_back; }

void put(std::unordered_map<int, EventHandler>& table, int key, EventHandler handler) {
  if (handler) {
    table[key] = std::move(handler);
  } else {
    table.erase(key);
  }
}

bool run(const std::unordered_map<int, EventHandler>& table, int key, const windows::ToolkitEvent& event) {
  const auto row = table.find(key);
  if (row == table.end()) return false;
  // A copy: the handler may replace its own row.
  const EventHandler handler = row->second;
  handler(event);
  return true;
}

// Departure: the documented close runs the input step's action after every close, always and
// whatever the dialog's own row did. That assumes one semi-modeless dialog up, the step's own;
// with two up (one opened by another's button, or input taken while the program was busy) the
// close of one hid and stored the other, and left itself on the screen for good. Here the step
// is told which dialog asks, and its action runs only for a dialog that action closes.
void close_request(const CloseAction* row, int dialog) {
  if (row != nullptr) (*row)();
  // A copy: the step's action may register rows.
  const CloseStep step = tables().close_step;
  if (step) step(dialog);
}

}  // namespace

void register_command(int command_id, EventHandler handler) {
  if (command_id < kFirstCommandId || command_id > kLastCommandId) return;
  put(tables().commands, command_id, std::move(handler));
}

void register_button(int button, EventHandler handler) { put(tables().buttons, button, std::move(handler)); }

void register_close(int dialog, EventHandler handler) { put(tables().closes, dialog, std::move(handler)); }

void register_dialog_buttons_first(int dialog, EventHandler handler) {
  put(tables().dialog_buttons_first, dialog, std::move(handler));
}

void register_field_change(EventHandler handler) { tables().field_change = std::move(handler); }

void register_field_row(int field, EventHandler handler) { put(tables().field_rows, field, std::move(handler)); }

void register_window_event(int kind, EventHandler handler) { put(tables().window_events, kind, std::move(handler)); }

void add_window_event_handler(int kind, WindowEventHandler handler) {
  if (handler) tables().window_event_chains[kind].push_back(std::move(handler));
}

void clear_dispatch_tables() {
  tables() = Tables{};
  clear_locked_input_dialogs();
  steps::forget_watched_openers();
}

namespace {

bool dispatch_rows(int kind, const windows::ToolkitEvent& event);

}  // namespace

bool dispatch_event(int kind, const windows::ToolkitEvent& event) {
  // An input dialog an event shows is remembered as it was filled, so that its end without an
  // edit can be told.
  const std::vector<ShownDialog> shown = input_dialogs_on_screen();
  const bool taken = dispatch_rows(kind, event);
  const bool from_dialog = kind == windows::kind::push_button || kind == windows::kind::field_changed ||
                           kind == windows::kind::grid_button;
  // Drawing, moving and the clock change no input: the open dialogs need no second look at it.
  const bool may_change_input = taken && kind != windows::kind::repaint && kind != windows::kind::resize &&
                                kind != windows::kind::mouse_move && kind != windows::kind::timer &&
                                kind != windows::kind::viewer_scroll;
  remember_shown_input_dialogs(shown, from_dialog ? event.window : 0, may_change_input);
  return taken;
}

namespace {

bool dispatch_rows(int kind, const windows::ToolkitEvent& event) {
  Tables& t = tables();
  switch (kind) {
    case windows::kind::command:
      if (event.value1 < kFirstCommandId || event.value1 > kLastCommandId) return false;
      return run(t.commands, event.value1, event);
    case windows::kind::push_button: {
      bool taken = false;
      if (run_input_row(event.window, event.value1, [&] {
        const bool first = run(t.dialog_buttons_first, event.window, event);
        if (event.value1 == kCloseButton && run(t.closes, event.window, event)) {
          taken = true;
          return;
        }
        taken = run(t.buttons, event.value1, event) || first;
      }, true))
        taken = true;
      return taken;
    }
    case windows::kind::field_changed: {
      bool taken = false;
      run_input_row(event.window, event.value2, [&] {
        if (run(t.field_rows, event.value2, event)) {
          taken = true;
        } else if (t.field_change) {
          const EventHandler handler = t.field_change;
          handler(event);
          taken = true;
        }
      }, false, event.value3 == 0);
      return taken;
    }
    default:
      if (const auto chain = t.window_event_chains.find(kind); chain != t.window_event_chains.end()) {
        // A copy: a handler may add handlers.
        const std::vector<WindowEventHandler> handlers = chain->second;
        for (const WindowEventHandler& handler : handlers)
          if (handler(event)) return true;
      }
      return run(t.window_events, kind, event);
  }
}

}  // namespace

void register_close_step(CloseStep step_action) { tables().close_step = std::move(step_action); }

void register_close_row(int dialog, CloseAction row) {
  register_close(dialog, [row = std::move(row)](const windows::ToolkitEvent& event) { close_request(&row, event.window); });
}

void register_close_reads_back(int dialog) { closes_reading_back().insert(dialog); }

void register_row_dropping_button(int dialog, int button) { tables().row_dropping_buttons.insert({dialog, button}); }

void register_close_fallback() {
  register_button(kCloseButton, [](const windows::ToolkitEvent& event) { close_request(nullptr, event.window); });
}

}  // namespace dispatch
