#include "event_dispatch.h"

#include <unordered_map>
#include <utility>

namespace app {
namespace {

struct Tables {
  std::unordered_map<int, EventHandler> commands;
  std::unordered_map<int, EventHandler> buttons;
  std::unordered_map<int, EventHandler> closes;
  std::unordered_map<int, EventHandler> dialog_buttons_first;
  EventHandler field_change;
  std::unordered_map<int, EventHandler> window_events;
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

}  // namespace app
