#include "dispatch/event_dispatch.h"

#include <unordered_map>
#include <utility>

#include "windows/window_ops.h"

namespace dispatch {
namespace {

struct Tables {
  std::unordered_map<int, EventHandler> commands;
  std::unordered_map<int, EventHandler> buttons;
  std::unordered_map<int, EventHandler> closes;
  std::unordered_map<int, EventHandler> dialog_buttons_first;
  EventHandler field_change;
  std::unordered_map<int, EventHandler> field_rows;
  std::unordered_map<int, EventHandler> window_events;
  CloseAction close_step;
};

Tables& tables() {
  static Tables t;
  return t;
}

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

void close_request(const CloseAction* row) {
  // A SAVE routine reads an emptied number field as 0.
  windows::WDialogSetEmptyValues(0, 0.0f, 0.0);
  if (row != nullptr) (*row)();
  // A copy: the step's action may register rows.
  const CloseAction step = tables().close_step;
  if (step) step();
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

void register_field_change_row(int field, EventHandler handler) { put(tables().field_rows, field, std::move(handler)); }

void register_window_event(int kind, EventHandler handler) { put(tables().window_events, kind, std::move(handler)); }

void clear_dispatch_tables() { tables() = Tables{}; }

bool dispatch_event(int kind, const windows::ToolkitEvent& event) {
  Tables& t = tables();
  switch (kind) {
    case windows::kind::command:
      if (event.value1 < kFirstCommandId || event.value1 > kLastCommandId) return false;
      return run(t.commands, event.value1, event);
    case windows::kind::push_button: {
      const bool first = run(t.dialog_buttons_first, event.window, event);
      if (event.value1 == kCloseButton && run(t.closes, event.window, event)) return true;
      return run(t.buttons, event.value1, event) || first;
    }
    case windows::kind::field_changed:
      if (run(t.field_rows, event.value2, event)) return true;
      if (!t.field_change) return false;
      {
        const EventHandler handler = t.field_change;
        handler(event);
      }
      return true;
    default:
      return run(t.window_events, kind, event);
  }
}

void register_close_step(CloseAction step_action) { tables().close_step = std::move(step_action); }

void register_close_row(int dialog, CloseAction row) {
  register_close(dialog, [row = std::move(row)](const windows::ToolkitEvent&) { close_request(&row); });
}

void register_close_fallback() {
  register_button(kCloseButton, [](const windows::ToolkitEvent&) { close_request(nullptr); });
}

}  // namespace dispatch
