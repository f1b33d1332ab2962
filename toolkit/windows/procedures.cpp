// The frame and client procedures: the window system's messages become toolkit events here.
// The window system hands every message to one sink; the sink finds the toolkit window and
// runs the frame's or the client's procedure.
//
// The window system hands over everything it has in one round of its pump; a getter stops at
// the first message that posts an event. Messages that arrive in the same round after that
// are held back, in arrival order and with the depth they came at, and handed on at the next
// getter before the window system is asked for more, as the window system's own queue would
// have kept them. Only one event is ever pending.

#include <array>
#include <vector>

#include "internal.h"
#include "menus_internal.h"
#include "platform/dialog_widgets.h"
#include "state.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/editor_hooks.h"
#include "windows/grid_editor.h"
#include "windows/procedures.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows {
namespace {

using platform::MessageKind;


using detail::Backlog;
using detail::kBacklogSize;

Backlog& backlog() { return detail::layer_state().backlog; }

EventMessage base_message(int n, const platform::Message& m) {
  EventMessage e = event_message_of(m);
  e.window = n;
  e.viewer = window_slot(n).kind == window_kind::bitmap_viewer;
  return e;
}

bool plain_window(int n) {
  const int kind = window_slot(n).kind;
  return kind != window_kind::split && kind != window_kind::combined;
}

void bring_to_top_and_focus(int n) {
  const WindowSlot& slot = window_slot(n);
  platform::raise_frame(slot.frame);
  platform::focus_client(slot.client);
}

void client_key_down(int n, const platform::Message& m) {
  EventMessage e = base_message(n, m);
  const platform::Point cursor =
      platform::screen_to_client(window_slot(n).client, platform::cursor_position());
  e.x = cursor.x;
  e.y = cursor.y;
  // Keys typed with Alt are system keys: they belong to the frame's menus, not the client.
  if (m.modifiers.alt) return;
  const int vk = m.vk;
  const int character = m.character;
  if (character == 0) {
    if (vk == 0) return;
    const bool modifier_key = (vk >= 16 && vk <= 20) || vk == 144 || vk == 145;
    if (modifier_key) return;
    e.word = vk;
    EventFromMessage(kind::key, 3, e);
    return;
  }
  if (vk >= 96 && vk <= 111) {
    e.word = vk;
    EventFromMessage(kind::key, 2, e);
    return;
  }
  if (m.modifiers.shift && character == 9) {
    e.word = 9;
    EventFromMessage(kind::key, 1, e);
    return;
  }
  // Characters are the toolkit's 8-bit texts: one outside them types as a question mark.
  e.word = character <= 255 ? character : '?';
  EventFromMessage(kind::key, 0, e);
}

void client_size(int n, const platform::Message& m) {
  WindowSlot& slot = window_slot(n);
  if (slot.kind == window_kind::split) {
    split_panes_layout(n);
    return;
  }
  if (slot.kind == window_kind::combined) {
    if (const auto hook = window_layer_hooks().combined_layout) hook(n);
    return;
  }
  if (m.minimised) return;
  const bool visible = platform::is_visible(slot.frame);
  slot.sizeFoundInvisible = !visible;
  // Redrawn at once: the repaint this posts gives way to the resize below.
  if (visible) client_redraw_now(n);
  EventMessage e = base_message(n, m);
  e.width = m.width;
  e.height = m.height;
  e.minimised = m.minimised;
  e.visible = visible;
  EventFromMessage(kind::resize, 0, e);
  EventSetAside(n, kind::resize, m.width, m.height, e.time, true, !visible);
}

void client_paint(int n, const platform::Message& m) {
  if (!plain_window(n)) return;
  if (modal_freeze_in_force()) return;  // a frozen window shows its snapshot; no event
  EventMessage e = base_message(n, m);
  e.width = m.width;
  e.height = m.height;
  EventFromMessage(kind::repaint, 0, e);
  EventSetAside(n, kind::repaint, m.width, m.height, e.time, true, false);
}

void client_focus(int n) {
  WindowSlot& slot = window_slot(n);
  window_table().lastFocused = slot.frame;
  const WindowLayerHooks& hooks = window_layer_hooks();
  if (hooks.active_dialog_clear) hooks.active_dialog_clear();
  if (n != 0 || platform::is_visible(slot.frame)) platform::raise_frame(slot.frame);
  if (slot.kind == window_kind::combined && hooks.combined_focus) hooks.combined_focus(n);
  split_focus_follow(n);
}

void dispatch(const platform::Message& m) {
  const int n = WindowNumberOfHandle(m.target);
  if (n < 0) return;
  const WindowSlot& slot = window_slot(n);
  if (m.target == slot.frame || m.target == slot.statusBar || m.kind == MessageKind::close ||
      m.kind == MessageKind::activate || m.kind == MessageKind::deactivate ||
      m.kind == MessageKind::status_bar_right_click) {
    FrameWindowProcedure(n, m);
    return;
  }
  auto& q = event_queue();
  const bool paint_or_size = m.kind == MessageKind::size || m.kind == MessageKind::paint;
  if (paint_or_size) {
    // The frame lays out its bars for the new size first.
    if (m.kind == MessageKind::size) FrameWindowProcedure(n, m);
    const bool previous = q.LoopPaintDispatch;
    q.LoopPaintDispatch = q.EventWaitActive && m.depth == 1 && window_slot(n).kind == window_kind::plain;
    ClientWindowProcedure(n, m);
    q.LoopPaintDispatch = previous;
    return;
  }
  ClientWindowProcedure(n, m);
}

}  // namespace

void FrameWindowProcedure(int n, const platform::Message& m) {
  if (WindowExists(n) == 0) return;
  WindowSlot& slot = window_slot(n);
  if (slot.kind == window_kind::grid_editor && grid_editor_procedure() != nullptr && grid_editor_procedure()(n, m))
    return;
  if (slot.kind == window_kind::editor && editor_hooks().procedure != nullptr && editor_hooks().procedure(n, m)) return;
  EventMessage e = base_message(n, m);
  switch (m.kind) {
    case MessageKind::size:
      if (m.minimised) return;
      detail::status_bar_layout(n);
      // The size a split window's fixed panes hold its frame to.
      if (SplitWindowRecord* r = split_record(n)) {
        const platform::Point size = platform::frame_inner_size(slot.frame);
        r->parentWidth = size.x;
        r->parentHeight = size.y;
      }
      return;
    case MessageKind::close:
      if (slot.kind == window_kind::split && !SplitPanesMayClose(n)) return;
      event_queue().closeRequested[static_cast<std::size_t>(n)] = true;
      EventFromMessage(kind::close, 0, e);
      return;
    case MessageKind::activate:
      WindowFocusActivate(slot.frame);
      return;
    case MessageKind::deactivate:
      WindowFocusActivate(platform::Handle::none);
      return;
    case MessageKind::timer:
      // Frame timers fire once.
      platform::stop_timer(slot.frame, m.timer_id);
      e.word = m.timer_id;
      EventFromMessage(kind::timer, 0, e);
      return;
    case MessageKind::status_bar_right_click:
      e.word = n;
      e.x = m.screen_x;
      e.y = m.screen_y;
      EventFromMessage(302, m.part, e);
      return;
    case MessageKind::mouse_down:
      // A press on the caption line or border of a frame inside another window: a frame click
      // with its button, then the frame comes to the top with the focus. A top-level frame's
      // caption and border belong to the window manager (on X11 it reports no press on them to
      // the program), so a top-level frame posts no frame click.
      if (m.target == slot.frame) EventFromMessage(kind::frame_click, m.button, e);
      bring_to_top_and_focus(n);
      return;
    case MessageKind::double_click:
      bring_to_top_and_focus(n);
      return;
    case MessageKind::focus_in:
      platform::focus_client(slot.client);
      return;
    case MessageKind::command:
    case MessageKind::menu_select:
    case MessageKind::menu_loop_enter:
    case MessageKind::menu_loop_exit:
    case MessageKind::toolbar_context_menu:
      // A split window showing an editor pane's menu hands its messages to that editor.
      if (const SplitWindowRecord* r = slot.kind == window_kind::split ? split_record(n) : nullptr;
          r != nullptr && r->menuOwner > 0) {
        const int owner = window_slot(r->menuOwner).kind;
        if (owner == window_kind::grid_editor && grid_editor_procedure() != nullptr &&
            grid_editor_procedure()(r->menuOwner, m))
          return;
        if (owner == window_kind::editor && editor_hooks().procedure != nullptr &&
            editor_hooks().procedure(r->menuOwner, m))
          return;
      }
      // A frame showing a pane's menu: its menu commands, keys and menu texts are the pane's;
      // its own toolbars' buttons stay its own.
      if (m.kind != MessageKind::toolbar_context_menu && !(m.kind == MessageKind::command && m.bar >= 0)) {
        if (const int shown = menu_shown_window(n); shown != n && WindowExists(shown) != 0) {
          detail::frame_menu_message(shown, m);
          return;
        }
      }
      detail::frame_menu_message(n, m);
      return;
    default:
      return;
  }
}

void ClientWindowProcedure(int n, const platform::Message& m) {
  if (WindowExists(n) == 0) return;
  WindowSlot& slot = window_slot(n);
  EventMessage e = base_message(n, m);
  switch (m.kind) {
    case MessageKind::size:
      client_size(n, m);
      return;
    case MessageKind::paint:
      client_paint(n, m);
      return;
    case MessageKind::key_down:
      client_key_down(n, m);
      return;
    case MessageKind::mouse_move:
      EventFromMessage(kind::mouse_move, 0, e);
      return;
    case MessageKind::mouse_down:
      EventFromMessage(kind::mouse_down, m.button, e);
      bring_to_top_and_focus(n);
      return;
    case MessageKind::double_click: {
      int double_clicks = 0;
      EventIsEnabled(kind::double_click, double_clicks);
      EventFromMessage(double_clicks != 0 ? kind::double_click : kind::mouse_down, m.button, e);
      bring_to_top_and_focus(n);
      return;
    }
    case MessageKind::mouse_up:
      EventFromMessage(kind::mouse_up, m.button, e);
      return;
    case MessageKind::wheel:
      if (m.wheel == 0) return;
      EventFromMessage(kind::mouse_down, m.wheel > 0 ? 4 : 5, e);
      return;
    case MessageKind::timer: {
      auto& q = event_queue();
      if (m.timer_id == detail::kDelayTimerId && q.delay_active) {
        q.delay_active = false;
        platform::stop_timer(slot.client, detail::kDelayTimerId);
        return;
      }
      e.word = m.timer_id;
      EventFromMessage(kind::timer, 0, e);
      return;
    }
    case MessageKind::focus_in:
      client_focus(n);
      return;
    case MessageKind::command:
      detail::client_command(n, m);
      return;
    default:
      return;
  }
}

void client_redraw_now(int n) {
  if (WindowExists(n) == 0) return;
  const WindowSlot& slot = window_slot(n);
  const platform::Point size = platform::client_size(slot.client);
  platform::Message paint;
  paint.kind = MessageKind::paint;
  paint.target = slot.client;
  paint.time_ms = platform::now_ms();
  paint.depth = platform::dispatch_depth();
  paint.x = 0;
  paint.y = 0;
  paint.width = size.x;
  paint.height = size.y;
  dispatch(paint);
  platform::refresh(slot.client);
}

namespace detail {

bool input_held_back(int depth) {
  const auto& q = event_queue();
  return q.EventWaitActive && q.pending.posted && depth == 1;
}

bool dialog_input_kept_back(int depth) {
  if (!input_held_back(depth)) return false;
  // Behind a notice of the program's own (a focus change, a text field's edit, a repaint, a
  // timer) a dialog's input goes on: the user's typing of several keys in one round is not held
  // key by key. Behind a choice the user changed it waits: what the program does with the
  // choice (a preset written into other fields) comes first, as it does for input given after.
  const auto& q = event_queue();
  if ((q.pending.event.kind == kind::field_changed && q.pending.users_choice) ||
      (q.slots[kFieldChangeSlot].kind == kind::field_changed && q.choice_set_aside))
    return true;
  switch (q.pending.event.kind) {
    case kind::key:
    case kind::command:
    case kind::push_button:
    case kind::mouse_down:
    case kind::mouse_up:
    case kind::double_click:
    case kind::close:
    case kind::tab_changed:
    case kind::frame_click:
    case kind::editor_command:
    case kind::context_menu:
    case kind::grid_button:
      return true;
    default:
      break;
  }
  // Nor does it pass what the user gave before it and the program holds.
  for (std::size_t i = 0; i < backlog().count; ++i) {
    const HeldMessage& held = backlog().messages[(backlog().head + i) % kBacklogSize];
    if (held.translated || held.menu_choice) return true;
    switch (held.message.kind) {
      case MessageKind::close:
      case MessageKind::key_down:
      case MessageKind::mouse_down:
      case MessageKind::double_click:
      case MessageKind::command:
      case MessageKind::held_input:
        return true;
      default:
        break;
    }
  }
  return false;
}

void message_sink(const platform::Message& m) {
  if (input_held_back(m.depth)) {
    message_backlog_push(m);
    return;
  }
  if (m.kind == MessageKind::held_input) {
    platform::replay_held_input(m.held_input);
    return;
  }
  dispatch(m);
}

void toolkit_pump(bool wait) {
  const auto& q = event_queue();
  if (backlog().count > 0 && !q.pending.posted && detail::layer_state().backlog_kept == 0) {
    while (backlog().count > 0 && !q.pending.posted) {
      const HeldMessage held = backlog().messages[backlog().head];
      backlog().head = (backlog().head + 1) % kBacklogSize;
      --backlog().count;
      if (held.translated) {
        // A press on a control its dialog's end (the event before it) took off the screen was
        // aimed at nothing the user sees any more; one on a control, or a grid's cell, the event
        // before it greyed or locked comes to nothing, as a press given after it would.
        const EventSlot& e = held.event;
        if ((held.source != platform::Handle::none &&
             (!platform::is_really_visible(held.source) || platform::is_greyed(held.source))) ||
            (held.still_aimed != nullptr && !held.still_aimed(e, held.source))) {
          continue;
        }
        EventPost(e.kind, e.value1, e.value2, e.value3, e.value4, e.x, e.y, e.window, e.time);
      } else if (held.message.kind == MessageKind::held_input) {
        // The user's input to a dialog's control, kept by the window system: applied now, to
        // the control it was aimed at, unless that control is no longer shown.
        platform::replay_held_input(held.message.held_input);
      } else if (!held.menu_choice && held.message.kind == MessageKind::command &&
                 !platform::command_enabled(held.message.target, held.message.command, held.message.bar)) {
        // A menu item, button or key whose command the event before it greyed gives nothing.
        continue;
      } else {
        dispatch(held.message);
      }
    }
    if (q.pending.posted) return;  // the held-back input gave the event
  }
  platform::pump(wait);
}

namespace {

void hold_back(const HeldMessage& held) {
  if (backlog().count >= kBacklogSize) {
    if (held.message.kind == MessageKind::held_input) platform::drop_held_input(held.message.held_input);
    return;
  }
  backlog().messages[(backlog().head + backlog().count) % kBacklogSize] = held;
  ++backlog().count;
}

}  // namespace

void message_backlog_push(const platform::Message& m) { hold_back(HeldMessage{m, false, false, {}}); }

void message_backlog_push_menu_choice(const platform::Message& m) { hold_back(HeldMessage{m, true, false, {}}); }

void message_backlog_push_event(const EventSlot& event, platform::Handle source, HeldPressCheck still_aimed) {
  hold_back(HeldMessage{{}, false, true, event, source, still_aimed});
}

void message_backlog_drop_user_input() {
  Backlog kept;
  for (std::size_t i = 0; i < backlog().count; ++i) {
    const HeldMessage& held = backlog().messages[(backlog().head + i) % kBacklogSize];
    if (held.menu_choice) {
      kept.messages[kept.count++] = held;
      continue;
    }
    if (held.translated) continue;
    switch (held.message.kind) {
      case MessageKind::close:
      case MessageKind::key_down:
      case MessageKind::mouse_down:
      case MessageKind::mouse_up:
      case MessageKind::double_click:
      case MessageKind::mouse_move:
      case MessageKind::wheel:
      case MessageKind::status_bar_right_click:
      case MessageKind::command:
      case MessageKind::toolbar_context_menu:
        continue;
      case MessageKind::held_input:
        // A dialog's input kept by the window system goes with the rest: keys typed on after a
        // press that brings up a box are dropped with it, press and release together.
        platform::drop_held_input(held.message.held_input);
        continue;
      default:
        kept.messages[kept.count++] = held;
    }
  }
  backlog() = kept;
}

void message_backlog_clear() {
  for (std::size_t i = 0; i < backlog().count; ++i) {
    const HeldMessage& held = backlog().messages[(backlog().head + i) % kBacklogSize];
    if (!held.translated && held.message.kind == MessageKind::held_input)
      platform::drop_held_input(held.message.held_input);
  }
  backlog().head = 0;
  backlog().count = 0;
}

void system_beep() { platform::beep(); }

}  // namespace detail
}  // namespace windows
