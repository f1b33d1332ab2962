// The pending event, its set-aside slots, the translator of window messages, the getters and
// the completion of the event record.

#include "windows/events.h"

#include <algorithm>
#include <climits>

#include "graphics/state.h"
#include "platform/dialog_widgets.h"
#include "internal.h"
#include "state.h"
#include "windows/event_queue.h"
#include "windows/graphics_calls.h"
#include "windows/system_info.h"
#include "windows/viewer_events.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {
namespace {

constexpr int kKeyCount = kind::count;

// Kinds count from 1 and the table from 0, hence k - 1. The range test must come first, and a kind
// outside it counts as disabled.
bool kind_enabled(int k) { return k >= 1 && k <= kKeyCount && event_queue().EventEnableTable[k - 1] != 0; }

// Window layer defaults of the loop seams.
void default_pump(bool wait) { detail::toolkit_pump(wait); }

// The size is zeroed before the checks, so a closed window yields 0 by 0 together with false.
bool default_client_size(int n, int& width, int& height) {
  width = 0;
  height = 0;
  if (n < 0 || n >= kWindowCount) return false;
  const platform::Handle client = window_slot(n).client;
  if (!platform::is_live(client)) return false;
  const platform::Point size = platform::client_size(client);
  width = size.x;
  height = size.y;
  return true;
}

int default_highest_slot() { return window_table().highest; }

// The seam is looked up at each call, so replacing or resetting it takes effect at once, even
// during a wait.
void pump(bool wait) { (event_loop_seams().pump ? event_loop_seams().pump : default_pump)(wait); }
bool client_size_of(int n, int& w, int& h) {
  return (event_loop_seams().client_size ? event_loop_seams().client_size : default_client_size)(n, w, h);
}
int highest_slot() { return (event_loop_seams().highest_slot ? event_loop_seams().highest_slot : default_highest_slot)(); }
// A modal freeze in force: repaints are served from snapshots, nothing is set aside.
bool modal_freeze() { return modal_freeze_in_force(); }

bool is_modifier_key(int vk) { return (vk >= 16 && vk <= 20) || vk == 144 || vk == 145; }

int low_word(int value) { return value & 0xffff; }

void post_key(int extra, const EventMessage& m) {
  int value1 = 0;
  int value4 = 0;
  if (extra <= 0) {
    const int character = m.word;
    value1 = character;
    // Control with characters 1 to 26 gives the letter in value4: character 3 keeps value1 at 3
    // and makes value4 67, which is 'C'.
    value4 = (m.control && character >= 1 && character <= 26) ? character + 64 : character;
  } else {
    const int vk = m.word;
    // A modifier pressed by itself posts nothing; its state travels with the other keys.
    if (is_modifier_key(vk)) return;
    int modifier = 0;
    if (extra == 1) {
      modifier = 20;
    } else if (extra == 3) {
      modifier = m.control ? 40 : (m.shift ? 20 : 0);
    }
    // value1 includes the modifier and value4 leaves it out. For vk 37 with extra 3 and shift
    // held, they are 265 and 261. Control wins over shift when both are held.
    value1 = ToolkitKeyCode(vk, modifier);
    value4 = ToolkitKeyCode(vk, 0);
  }
  EventPost(kind::key, value1, KeyModifierState(m.control, m.shift), m.viewer ? 2 : 0, value4, m.x,
            m.y, m.window, m.time);
}

const DialogEventSource& dialog_of(const EventMessage& m) {
  // A shared default source stands in for a missing dialog, so the callers can read its fields
  // without a null test.
  static const DialogEventSource none{};
  return m.dialog != nullptr ? *m.dialog : none;
}

void post_repaint(int code, const EventMessage& m) {
  auto& q = event_queue();
  auto& pending = q.pending;
  if (pending.posted && pending.event.kind == kind::resize) return;  // the resize wins
  // During a wait, a pending field repaint or frame click moves to its own slot so the new repaint
  // can take the pending place. message_loop hands out the slot on a later call.
  if (pending.posted && q.EventWaitActive) {
    const EventSlot& p = pending.event;
    if (p.kind == kind::repaint && p.value3 == 1) {
      q.slots[kFieldRepaintSlot] = EventSlot{kind::repaint, -1, -1, p.value3, p.value4, -1, -1,
                                             p.window, p.time};
      pending.posted = false;
    } else if (p.kind == kind::frame_click) {
      q.slots[kFrameClickSlot] =
          EventSlot{kind::frame_click, p.value1, -1, -1, -1, -1, -1, p.window, p.time};
      pending.posted = false;
    }
  }
  // A frame click still pending here was not moved, because no wait is active; it keeps its place
  // and the repaint is dropped.
  if (pending.posted && pending.event.kind == kind::frame_click) return;
  if (code == 7) {
    EventPost(kind::repaint, m.width, m.height, 0, -1, m.x, m.y, m.window, m.time);
  } else {
    const DialogEventSource& d = dialog_of(m);
    // A field's repaint has value3 set to 1, the field in value4 and the dialog in window.
    // EventRecordComplete relies on this layout.
    EventPost(kind::repaint, -1, -1, 1, d.pictureField, -1, -1, d.dialogId, m.time);
  }
}

void post_resize(int code, const EventMessage& m) {
  if (m.minimised) return;
  if (code == 8) {
    if (m.visible) {
      EventPost(kind::resize, m.width, m.height, 0, -1, -1, -1, m.window, m.time);
    } else {
      // An invisible window or field posts no event; the graphics layer is told of the new size
      // directly.
      GrWindowResized(m.window, m.width, m.height);
    }
    return;
  }
  const DialogEventSource& d = dialog_of(m);
  if (m.visible) {
    EventPost(kind::resize, m.width, m.height, 1, d.pictureField, -1, -1, d.dialogId, m.time);
  } else {
    GrFieldResized(d.dialogId, d.pictureField, m.width, m.height);
  }
}

// Whether a content change of the control is a choice the user made: a menu, list, radio, tick,
// trackbar or tree; not a text field's own edit.
bool is_choice(platform::Handle control) {
  switch (platform::control_class(control)) {
    case platform::ControlClass::button:
    case platform::ControlClass::combo_box:
    case platform::ControlClass::list_box:
    case platform::ControlClass::trackbar:
    case platform::ControlClass::tree_view:
      return true;
    default:
      return false;
  }
}

// A field change posted, or set aside while an event is pending: true when set aside.
bool field_change_post(const EventSlot& change, bool users_choice) {
  auto& q = event_queue();
  if (!q.pending.posted) {
    EventPost(change.kind, change.value1, change.value2, change.value3, change.value4, change.x,
              change.y, change.window, change.time);
    // Must follow EventPost, which clears this mark.
    q.pending.users_choice = users_choice;
    return false;
  }
  // During a wait the change is kept for the next getter; outside one it is lost.
  if (!q.EventWaitActive) return false;
  // A later change set aside over a choice's (a focus notice) still waits behind the choice.
  q.choice_set_aside = users_choice || (q.choice_set_aside && q.slots[kFieldChangeSlot].kind == kind::field_changed);
  // There is one slot for field changes, so a later change replaces an earlier one.
  q.slots[kFieldChangeSlot] = change;
  return true;
}

void post_field_change(int extra, const EventMessage& m) {
  auto& q = event_queue();
  // A local fallback, not the shared one of dialog_of, because lastChangeDetail is written below.
  DialogEventSource fallback{};
  DialogEventSource& d = m.dialog != nullptr ? *m.dialog : fallback;
  // The first change of a wait takes x from the dialog's last detail; later ones take it from the
  // pending event.
  const int x = q.first_field_change ? d.lastChangeDetail : q.pending.event.x;
  const EventSlot change{kind::field_changed, d.previousField, d.eventField, extra, m.word, x,
                         m.long_value, d.dialogId, m.time};
  // The first-change mark survives when the change was set aside. message_loop raises it again
  // before each pump.
  if (!field_change_post(change, extra == 1 && is_choice(m.source))) q.first_field_change = false;
  // Updated after the event is built, so x carries the detail from before this change.
  d.lastChangeDetail = m.long_value;
}

void post_mouse(int code, int k, int extra, const EventMessage& m) {
  const int state = MouseButtonState(m);
  if (code > 100) {
    const DialogEventSource& d = dialog_of(m);
    if (k == kind::mouse_move) {
      // Moves over a field post directly, while its button events go through UserEventPost and may
      // be held back.
      EventPost(k, -1, state, 1, d.pictureField, m.x, m.y, d.dialogId, m.time);
    } else {
      UserEventPost(k, d.mouseButton, state, 1, d.pictureField, m.x, m.y, d.dialogId, m.time, m.source);
    }
    return;
  }
  // A move has no button, so value1 is -1; other kinds carry the button given in extra.
  const int button = k == kind::mouse_move ? -1 : extra;
  EventPost(k, button, state, m.viewer ? 2 : 0, -1, m.x, m.y, m.window, m.time);
}

void post_context_menu(int code, int extra, const EventMessage& m) {
  // Codes 301 and 302 take the window number from m.word and use the sources 101 and 102, not
  // those of a dialog.
  if (code == 301) {
    UserEventPost(kind::context_menu, extra, -1, 101, m.control_id, m.x, m.y, m.word, m.time);
    return;
  }
  if (code == 302) {
    UserEventPost(kind::context_menu, -1, -1, 102, extra, m.x, m.y, m.word, m.time);
    return;
  }
  const DialogEventSource& d = dialog_of(m);
  const bool keyboard = code > 300;
  // The source is the code without its hundreds: 208 gives 8 and 312 gives 12. Codes above 300
  // also add 64 to the modifiers, so 312 with control held has 65.
  const int source = keyboard ? code - 300 : code - 200;
  const int modifiers = KeyModifierState(m.control, m.shift) + (keyboard ? 64 : 0);
  UserEventPost(kind::context_menu, extra, modifiers, source, m.control_id, m.x, m.y, d.dialogId, m.time,
                m.source);
}

// Kind of an internal message code; 0 when the code posts nothing.
int kind_of_code(int code) {
  // Codes 1 to 17 are already event kinds. The field codes are the same kinds plus 100, so 104
  // gives 4.
  if (code >= 1 && code <= 17) return code;
  switch (code) {
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
    case 116:
      return code - 100;
    case 208:
    case 211:
    case 212:
    case 213:
    case 217:
    case 308:
    case 311:
    case 312:
    case 313:
    case 317:
    case 301:
    case 302:
      return kind::context_menu;
    default:
      return 0;
  }
}

// The getters' core; wait: block until an event is posted.
int message_loop(EventSlot& out, bool wait) {
  auto& q = event_queue();
  // While this is set, the post functions may move or keep events in slots; outside a wait they do
  // not.
  q.EventWaitActive = true;
  q.pending.event.kind = 0;
  int result = kind::none;

  // Set-aside repaints and resizes first, in window order; a closed window's slot stays.
  const int last_window = std::min(highest_slot(), kWindowSlotCount - 1);
  for (int n = 0; n <= last_window && result == kind::none; ++n) {
    EventSlot& slot = q.slots[n];
    if (slot.kind <= 0) continue;
    int width = 0;
    int height = 0;
    // The slot keeps its event when the window has no size to give, and the search moves on to the
    // next window.
    if (!client_size_of(n, width, height)) continue;
    out = slot;
    out.window = n;
    // A set-aside repaint is widened to the whole client area at its present size, since the
    // stored size may be out of date.
    if (slot.kind == kind::repaint) {
      out.x = 0;
      out.y = 0;
      out.value1 = width;
      out.value2 = height;
      out.value3 = 0;
    }
    // Emptied only after the copy into out, so the event is handed out once.
    slot.kind = 0;
    result = out.kind;
  }
  // The slots not tied to a window are looked at only when no window slot gave an event.
  for (int s = kFieldChangeSlot; s <= kFrameClickSlot && result == kind::none; ++s) {
    EventSlot& slot = q.slots[s];
    if (slot.kind <= 0) continue;
    out = slot;
    slot.kind = 0;
    result = out.kind;
  }

  if (result == kind::none) {
    q.first_field_change = true;
    // Cleared before pumping, so only an event posted from here on ends the wait. A poll pumps
    // once and may come back with nothing.
    q.pending.posted = false;
    if (wait) {
      while (!q.pending.posted) pump(true);
    } else {
      pump(false);
    }
    if (q.pending.posted && q.pending.event.kind > 0) {
      out = q.pending.event;
      result = out.kind;
      // A window repaint or resize that arrives also uses up that window's slot, or the same
      // change would be delivered twice. If both are repaints, they merge into one of the whole
      // client area.
      if ((out.kind == kind::repaint || out.kind == kind::resize) && out.value3 == 0 &&
          out.window >= 0 && out.window < kWindowSlotCount) {
        EventSlot& slot = q.slots[out.window];
        if (slot.kind == kind::repaint && out.kind == kind::repaint) {
          int width = 0;
          int height = 0;
          client_size_of(out.window, width, height);
          out.x = 0;
          out.y = 0;
          out.value1 = width;
          out.value2 = height;
        }
        slot.kind = 0;
      }
    }
  }
  q.EventWaitActive = false;
  // Kind 0 marks the pending event as taken, although posted may still be set; EventSetAside
  // therefore tests both.
  q.pending.event.kind = 0;
  return result;
}

void take_event(int& k, ToolkitEvent& event, bool wait) {
  auto& q = event_queue();
  // A stored message goes out before the loop is entered. Its record is passed on as it stands,
  // without EventRecordComplete, and the store is emptied.
  if (q.pending_message.present) {
    k = q.pending_message.kind;
    event = q.pending_message.record;
    q.pending_message = PendingMessage{};
    return;
  }
  EventSlot taken;
  k = wait ? MessageLoopWait(taken) : MessageLoopPoll(taken);
  // With no event the record is reset, so no values of an earlier event remain.
  if (k == kind::none) {
    event = empty_event_record();
    return;
  }
  event.window = taken.window;
  event.value1 = taken.value1;
  event.value2 = taken.value2;
  event.value3 = taken.value3;
  event.value4 = taken.value4;
  event.pixelX = taken.x;
  event.pixelY = taken.y;
  event.time = taken.time;
  // Handed out: the request is the taker's now.
  if (k == kind::close && taken.window >= 0 && taken.window < kWindowSlotCount)
    event_queue().closeRequested[static_cast<std::size_t>(taken.window)] = false;
  EventRecordComplete(k, event);
}

// Kinds that need the coordinate map of their own target while the record is completed. The
// shorter list below leaves out repaint and resize.
bool positional_kind(int k) {
  return k == kind::key || k == kind::mouse_down || k == kind::mouse_up ||
         k == kind::mouse_move || k == kind::repaint || k == kind::resize ||
         k == kind::double_click;
}

bool pointer_kind(int k) {
  return k == kind::key || k == kind::mouse_down || k == kind::mouse_up ||
         k == kind::mouse_move || k == kind::double_click;
}

}  // namespace

EventQueueState& event_queue() { return detail::layer_state().queue; }
EventLoopSeams& event_loop_seams() { return detail::layer_state().event_seams; }
void reset_event_loop_seams() { event_loop_seams() = EventLoopSeams{}; }

void EventEnableDefaults() {
  // These are event kinds, not table positions, so kind 1 sets element 0.
  static constexpr int on[] = {1, 2, 3, 4, 7, 8, 9, 13, 14, 19};
  event_queue().EventEnableTable.fill(0);
  for (const int k : on) event_queue().EventEnableTable[k - 1] = 1;
}

void event_slots_clear(int last_slot) {
  // A last slot of -1 clears nothing, and one too high is cut to the last slot.
  last_slot = std::clamp(last_slot, -1, kEventSlotCount - 1);
  for (int s = 0; s <= last_slot; ++s) event_queue().slots[s] = EventSlot{};
}

void event_queue_reset() {
  event_queue() = EventQueueState{};
  // Must come after the assignment above, which replaces the enable table along with the rest of
  // the state.
  EventEnableDefaults();
  detail::message_backlog_clear();
}

ToolkitEvent empty_event_record() {
  ToolkitEvent e;
  e.window = e.value1 = e.value2 = e.value3 = e.value4 = e.x = e.y = -1;
  e.userExtentX = e.userExtentY = e.userX = e.userY = 0.0f;
  e.time = 0;
  e.pixelX = e.pixelY = e.pixelYFromBottom = e.pixelWidth = e.pixelHeight = -1;
  return e;
}

void EventEnable(int k, int flag) {
  if (k < 1 || k > kKeyCount) return;
  event_queue().EventEnableTable[k - 1] = flag;
}

void EventIsEnabled(int k, int& flag) {
  flag = (k >= 1 && k <= kKeyCount) ? event_queue().EventEnableTable[k - 1] : 0;
}

void EventRepost(int k, const ToolkitEvent& event) {
  // The pixel fields are posted because EventRecordComplete has turned x and y into units; the
  // next completion starts from pixels again.
  EventPost(k, event.value1, event.value2, event.value3, event.value4, event.pixelX, event.pixelY, event.window,
            event.time);
  // take_event clears the close request when it hands the event out, so reposting raises it again,
  // provided the window still exists.
  if (k == kind::close && event.window >= 0 && event.window < kWindowSlotCount && WindowExists(event.window) != 0)
    event_queue().closeRequested[static_cast<std::size_t>(event.window)] = true;
}

void EventPost(int k, int value1, int value2, int value3, int value4, int x, int y, int window,
               int time) {
  // There is one pending event and a new post overwrites it. Functions that must keep the earlier
  // one move it to a slot first.
  event_queue().pending.event = EventSlot{k, value1, value2, value3, value4, x, y, window, time};
  event_queue().pending.posted = true;
  event_queue().pending.users_choice = false;
}

void UserEventPost(int k, int value1, int value2, int value3, int value4, int x, int y, int window,
                   int time, platform::Handle source, HeldPressCheck still_aimed) {
  const EventSlot event{k, value1, value2, value3, value4, x, y, window, time};
  // Input that is held back joins the backlog with its source and check instead of overwriting the
  // pending event.
  if (detail::input_held_back(platform::dispatch_depth())) {
    detail::message_backlog_push_event(event, source, still_aimed);
    return;
  }
  EventPost(k, value1, value2, value3, value4, x, y, window, time);
}

void FieldChangePost(int value1, int value2, int value3, int value4, int x, int y, int window, int time) {
  (void)field_change_post(EventSlot{kind::field_changed, value1, value2, value3, value4, x, y, window, time}, false);
}

int ToolkitKeyCode(int vk, int modifier) {
  // Modifier 20 moves an arrow code up by 4 and modifier 40 by 8: vk 37 gives 261, 265 or 269. The
  // four arrows thus fill 258 to 269 without overlap.
  const int arrow_step = modifier == 40 ? 8 : (modifier == 20 ? 4 : 0);
  switch (vk) {
    case 9:
      return modifier == 20 ? 274 : 9;
    case 12:
    case 101:
      return 285;
    case 33:
      return 262;
    case 34:
      return 263;
    case 35:
    case 41:
      return 271;
    case 36:
      return 270;
    case 37:
      return 261 + arrow_step;
    case 38:
      return 258 + arrow_step;
    case 39:
      return 260 + arrow_step;
    case 40:
      return 259 + arrow_step;
    case 42:
    case 44:
      return 300;
    case 45:
      return 272;
    case 46:
      return 273;
    case 93:
      return 275;
    case 106:
      return 294;
    case 107:
    case 108:
      return 292;
    case 109:
      return 290;
    case 110:
      return 291;
    case 111:
      return 293;
    default:
      break;
  }
  // Together with 101, handled in the switch as 285, these two ranges map 96 to 105 onto 280 to
  // 289.
  if (vk >= 96 && vk <= 100) return 280 + (vk - 96);
  if (vk >= 102 && vk <= 105) return 286 + (vk - 102);
  // The modifier is added whole: vk 112 gives 301, 321 or 341. The range has 20 keys, so the three
  // sets do not overlap.
  if (vk >= 112 && vk <= 131) return 301 + (vk - 112) + modifier;
  return vk;
}

int KeyModifierState(bool control, bool shift) { return (control ? 1 : 0) + (shift ? 2 : 0); }

int MouseButtonState(const EventMessage& m) {
  // Each state has its own bit, so sums are unambiguous: control with the left button is 1 + 4 =
  // 5.
  return (m.control ? 1 : 0) + (m.shift ? 2 : 0) + (m.left_held ? 4 : 0) +
         (m.middle_held ? 8 : 0) + (m.right_held ? 16 : 0);
}

void EventFromMessage(int code, int extra, const EventMessage& m) {
  const int k = kind_of_code(code);
  // A disabled kind stops here, before the handlers run, so their side effects, such as reporting
  // a hidden window's new size, are skipped too.
  if (k == 0 || !kind_enabled(k)) return;
  switch (code) {
    case 1:
      post_key(extra, m);
      return;
    case 2:
      // Only the low 16 bits are the command number: 0x10005 gives 5.
      EventPost(kind::command, low_word(m.word), extra, -1, -1, -1, -1, m.window, m.time);
      return;
    case 3: {
      const DialogEventSource& d = dialog_of(m);
      UserEventPost(kind::push_button, low_word(m.word), d.previousField, -1, extra, -1, -1,
                    d.dialogId, m.time, m.source);
      return;
    }
    case 4:
    case 5:
    case 6:
    case 16:
    case 104:
    case 105:
    case 106:
    case 116:
      post_mouse(code, k, extra, m);
      return;
    case 7:
    case 107:
      post_repaint(code, m);
      return;
    case 8:
    case 108:
      post_resize(code, m);
      return;
    case 10:
      post_field_change(extra, m);
      return;
    case 11: {
      const DialogEventSource& d = dialog_of(m);
      UserEventPost(kind::tab_changed, d.pageLeft, d.pageShown, -1, -1, -1, -1, d.dialogId, m.time, m.source);
      return;
    }
    case 12:
      // The frame's press was held back as the window system's message behind a pending event
      // (message_sink) before its frame procedure ever saw it; the click posts as it is.
      EventPost(kind::frame_click, extra, -1, -1, -1, -1, -1, m.window, m.time);
      return;
    case 13:
      EventPost(kind::timer, m.word, -1, -1, -1, -1, -1, m.window, m.time);
      return;
    case 15:
      // The position is also put in value1 and value2, because completion sets x and y to 0.
      EventPost(kind::viewer_scroll, m.x, m.y, 2, -1, m.x, m.y, m.window, m.time);
      return;
    case 9:
    case 14:
    case 17:
      EventPost(k, -1, -1, -1, -1, -1, -1, m.window, m.time);
      return;
    default:
      // The codes not listed above that still have a kind are the context menu ones.
      post_context_menu(code, extra, m);
      return;
  }
}

void EventSetAside(int window, int message_kind, int width, int height, int time, bool plain,
                   bool found_invisible) {
  auto& q = event_queue();
  if (window < 0 || window >= kWindowSlotCount) return;
  if (message_kind != kind::repaint && message_kind != kind::resize) return;
  // Setting aside is for messages that arrive while an event is pending and not yet taken;
  // otherwise nothing is stored.
  if (!q.pending.posted || q.pending.event.kind <= 0 || q.LoopPaintDispatch) return;
  if (modal_freeze() || !plain) return;
  if (message_kind == kind::resize && found_invisible) return;
  if (!kind_enabled(message_kind)) return;
  EventSlot& slot = q.slots[window];
  if (message_kind == kind::repaint) {
    if (slot.kind == kind::resize) return;  // a resize supersedes a repaint
    slot = EventSlot{kind::repaint, width, height, 0, -1, 0, 0, window, time};
  } else {
    // A resize replaces whatever the slot held, including a repaint.
    slot = EventSlot{kind::resize, width, height, 0, -1, -1, -1, window, time};
  }
}

int MessageLoopWait(EventSlot& event) { return message_loop(event, true); }
int MessageLoopPoll(EventSlot& event) { return message_loop(event, false); }

void EventTargetSize(int target_kind, int id, int& width, int& height) {
  // Stays 0 by 0 for an unknown target kind or when no dialog hook is installed.
  width = 0;
  height = 0;
  if (target_kind == graphics::kTargetWindow) {
    client_size_of(id, width, height);
  } else if (target_kind == graphics::kTargetField) {
    if (const auto hook = window_layer_hooks().dialog_field_size) hook(id, width, height);
  }
}

void EventRecordComplete(int k, ToolkitEvent& e) {
  auto& g = graphics::state();
  // The pixel fields are the source and stay unchanged; x and y start as copies and may become
  // units below.
  e.x = e.pixelX;
  e.y = e.pixelY;

  struct Saved {
    float left, bottom, span_x, span_y;
    int width, height;
  } saved{};
  bool switched = false;
  int previous_dialog = 0;
  bool dialog_changed = false;
  int target_kind = graphics::kTargetWindow;
  int target_number = e.window;

  if (positional_kind(k)) {
    const bool field = e.value3 == 1;
    target_kind = field ? graphics::kTargetField : graphics::kTargetWindow;
    target_number = field ? e.value4 : e.window;
    const int target_dialog = field ? e.window : 0;
    // The graphics map is switched only when the event's target differs from the current one. For
    // a field the dialog counts too, as field numbers are compared within a dialog.
    if (target_kind != g.targetKind || target_number != g.targetNumber ||
        (field && target_dialog != g.targetDialog)) {
      // Saved before the dialog is selected and the map is changed, since both steps come ahead of
      // the restore at the end.
      saved = Saved{g.mapLeft, g.mapBottom, g.mapSpanX, g.mapSpanY, g.targetWidth,
                    g.targetHeight};
      switched = true;
      const auto& hooks = window_layer_hooks();
      if (field && hooks.current_dialog != nullptr && hooks.dialog_select != nullptr) {
        previous_dialog = hooks.current_dialog();
        if (previous_dialog != target_dialog) {
          hooks.dialog_select(target_dialog);
          dialog_changed = true;
        }
      }
      int width = 0;
      int height = 0;
      EventTargetSize(target_kind, target_number, width, height);
      graphics::gr_map_area(width, height);
    }
  }

  // Read after the possible switch, so the conversions below use the size of the event's own
  // target.
  const int width = g.targetWidth;
  const int height = g.targetHeight;
  const auto device_to_user = [&](float px, float py, float& ux, float& uy) {
    // Pixel rows count from the top and device rows from the bottom; the halves aim at the pixel's
    // centre. With a height of 200, row 0 becomes 199.5 and row 199 becomes 0.5.
    graphics::GrDeviceToUser(px + 0.5f, static_cast<float>(height) - py - 1.0f + 0.5f, ux, uy);
  };

  switch (k) {
    case kind::key:
    case kind::mouse_down:
    case kind::mouse_up:
    case kind::mouse_move:
    case kind::double_click:
      device_to_user(static_cast<float>(e.x), static_cast<float>(e.y), e.userX, e.userY);
      // Window positions become units, while field positions stay in pixels.
      if (e.value3 != 1) {
        e.x = pixels_to_units(e.x, width);
        e.y = pixels_to_units(e.y, height);
      }
      break;
    case kind::repaint:
      // Kept here because value1 and value2 are overwritten with units below.
      e.pixelWidth = e.value1;
      e.pixelHeight = e.value2;
      if (e.value3 != 1) {  // a field repaint has no rectangle
        device_to_user(static_cast<float>(e.x), static_cast<float>(e.y), e.userX, e.userY);
        graphics::GrDeviceToUser(static_cast<float>(e.value1) + 0.5f,
                                 static_cast<float>(e.value2) + 0.5f,
                                 e.userExtentX, e.userExtentY);
        // The extent is the difference of the converted edges, not a converted width. The far edge
        // is the last pixel inside: x 0 and width 100 give 99. x and y are replaced last because
        // these lines still need the pixels.
        const int far_x = pixels_to_units(e.x + e.value1 - 1, width);
        const int far_y = pixels_to_units(e.y + e.value2 - 1, height);
        const int near_x = pixels_to_units(e.x, width);
        const int near_y = pixels_to_units(e.y, height);
        e.value1 = far_x - near_x;
        e.value2 = far_y - near_y;
        e.x = near_x;
        e.y = near_y;
      }
      break;
    case kind::resize:
      e.pixelWidth = e.value1;
      e.pixelHeight = e.value2;
      if (e.value3 == 0 && e.window == current_window().number) {
        current_window().width = e.value1;
        current_window().height = e.value2;
      }
      // Without a switch the event concerns the current graphics target, so its stored size must
      // follow. After a switch, the old values come back below.
      if (!switched) detail::target_resize(target_kind, target_number, e.value1, e.value2);
      break;
    case kind::viewer_scroll:
      e.x = 0;
      e.y = 0;
      break;
    case kind::count:
      e.pixelWidth = e.value1;
      e.pixelHeight = e.value2;
      // Overwritten only after the two sizes have been copied to the pixel fields.
      e.value1 = -1;
      e.value2 = -2;
      break;
    default:
      break;
  }

  if (switched) {
    g.mapLeft = saved.left;
    g.mapBottom = saved.bottom;
    g.mapSpanX = saved.span_x;
    g.mapSpanY = saved.span_y;
    g.targetWidth = saved.width;
    g.targetHeight = saved.height;
    // The earlier dialog is selected again only if it was really changed above.
    if (dialog_changed) window_layer_hooks().dialog_select(previous_dialog);
  }

  if (pointer_kind(k)) {
    // Counts rows from the bottom: with a target height of 200, row 30 gives 169. A repaint
    // measures from its lower edge, so row 30 with height 50 gives 120.
    e.pixelYFromBottom = g.targetHeight - e.pixelY - 1;
  } else if (k == kind::repaint) {
    e.pixelYFromBottom = g.targetHeight - e.pixelY - e.pixelHeight;
  }
  viewer_event_complete(k, e);
}

void EventWait(int& k, ToolkitEvent& event) { take_event(k, event, true); }
void EventPeek(int& k, ToolkitEvent& event) { take_event(k, event, false); }

void EventDelay(int hundredths) {
  if (hundredths <= 0) return;
  const platform::Handle client = window_slot(0).client;
  // Hundredths become milliseconds, so 25 gives 250; a value too large to multiply is cut to
  // INT_MAX rather than overflowing.
  const int interval = hundredths > INT_MAX / 10 ? INT_MAX : hundredths * 10;
  if (!platform::start_timer(client, detail::kDelayTimerId, interval)) return;
  auto& q = event_queue();
  q.delay_active = true;
  // The client procedure ends the wait on the timer; a window closed meanwhile ends it too.
  while (q.delay_active && platform::is_live(client)) pump(true);
  // Needed when the loop ended because the window closed, as the timer then never cleared the
  // flag.
  q.delay_active = false;
  platform::stop_timer(client, detail::kDelayTimerId);
}

void EventTimerSet(int milliseconds, int timer_id, int target) {
  const WindowSlot& main = window_slot(0);
  if (milliseconds > 0) {
    (void)platform::start_timer(target == 1 ? main.client : main.frame, timer_id, milliseconds);
  } else {
    // A stop is sent to both windows, so the caller need not repeat the target the timer was
    // started with.
    platform::stop_timer(main.client, timer_id);
    platform::stop_timer(main.frame, timer_id);
  }
}

void WBeepMode(std::optional<std::string_view> text) {
  if (!text) {
    BeepIfEnabled(1);
    return;
  }
  // The blanks pad short words, so "on" becomes "ON " and matches. Only three characters are
  // compared: "offline" counts as OFF, while "online" gives "ONL" and falls through to
  // BeepIfEnabled(0).
  char head[3] = {' ', ' ', ' '};
  for (std::size_t i = 0; i < 3 && i < text->size(); ++i) {
    const char c = (*text)[i];
    head[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view word(head, 3);
  if (word == "ON ") {
    BeepEnableSet(1);
  } else if (word == "OFF") {
    BeepEnableSet(0);
  } else {
    BeepIfEnabled(0);
  }
}

}  // namespace windows
