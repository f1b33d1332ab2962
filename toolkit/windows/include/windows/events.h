#pragma once
// Toolkit events: the record the application receives, the kinds, the enable switches, the
// getters and the two ways window procedures post an event.
//
// There is one pending event, not a queue. Repaints and resizes are set aside per window,
// and one field change, one field repaint and one frame click besides (event_queue.h);
// anything else posted between two waits is overwritten or, at the next getter, cleared.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window_system.h"
#include "services/os_services.h"

namespace windows {

// Seventeen four-byte fields; 8 to 11 are single precision, all others signed 32-bit.
struct ToolkitEvent {
  std::int32_t window = 0;
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
  std::int32_t value3 = 0;
  std::int32_t value4 = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  float userExtentX = 0.0f;
  float userExtentY = 0.0f;
  float userX = 0.0f;
  float userY = 0.0f;
  std::int32_t time = 0;
  std::int32_t pixelX = 0;
  std::int32_t pixelY = 0;
  std::int32_t pixelYFromBottom = 0;
  std::int32_t pixelWidth = 0;
  std::int32_t pixelHeight = 0;
};
static_assert(sizeof(ToolkitEvent) == 17 * 4);

// ToolkitEventKind.
namespace kind {
inline constexpr int none = -1;  // EventPeek: nothing there
inline constexpr int key = 1;
inline constexpr int command = 2;
inline constexpr int push_button = 3;
inline constexpr int mouse_down = 4;
inline constexpr int mouse_up = 5;
inline constexpr int mouse_move = 6;
inline constexpr int repaint = 7;
inline constexpr int resize = 8;
inline constexpr int close = 9;
inline constexpr int field_changed = 10;
inline constexpr int tab_changed = 11;
inline constexpr int frame_click = 12;
inline constexpr int timer = 13;
inline constexpr int editor_command = 14;
inline constexpr int viewer_scroll = 15;
inline constexpr int double_click = 16;
inline constexpr int editor_text_changed = 17;
inline constexpr int context_menu = 18;
inline constexpr int grid_button = 19;
inline constexpr int count = 20;
}  // namespace kind

// Blocks until an event is there.
void EventWait(int& kind, ToolkitEvent& event);
// Returns at once: kind -1 and the empty record when nothing is there.
void EventPeek(int& kind, ToolkitEvent& event);

// Kinds 1-20; other kinds are ignored (EventIsEnabled gives 0 for them).
void EventEnable(int kind, int flag);
void EventIsEnabled(int kind, int& flag);

// Stores the one pending event and marks it posted.
void EventPost(int kind, int value1, int value2, int value3, int value4, int x, int y, int window,
               int time);

// A press, click or command the user gave inside a page, a picture or a grid, which the window
// system hands to the toolkit as a control's notice, not as a message to a window: posted, or,
// where a message of the user's would be held back (a getter waits, an event is pending, the
// window system's first round delivers it), held back with those messages as the event it is,
// so that it never takes the pending event's place. A modal level coming up drops it as it
// drops them; else the getter after the pending one's hands it out, unless `source`, the control
// or window it was aimed at, is no longer shown by then (the event before it ended its dialog) or
// is greyed, or `still_aimed`, asked then, says what it was aimed at can take it no more (a grid's
// cell the event before it locked).
struct EventSlot;
using HeldPressCheck = bool (*)(const EventSlot& event, platform::Handle source);
void UserEventPost(int kind, int value1, int value2, int value3, int value4, int x, int y, int window,
                   int time, platform::Handle source = platform::Handle::none,
                   HeldPressCheck still_aimed = nullptr);

// A field's change of content, focus or selection: posted, or set aside for the next getter
// when an event is pending during a wait (outside a wait it is lost): the field shows its new
// value already, so no modal level drops the notice.
void FieldChangePost(int value1, int value2, int value3, int value4, int x, int y, int window, int time);

// The dialog record values the translator reads for dialog events. The dialog procedure keeps
// them per dialog and hands them in; the translator writes lastChangeDetail back.
struct DialogEventSource {
  int dialogId = 0;
  int eventField = 0;
  int previousField = 0;
  int mouseButton = 0;
  int pictureField = 0;  // also the field of a field repaint or resize (codes 107, 108)
  int pageLeft = 0;
  int pageShown = 0;
  int lastChangeDetail = 0;
};

// What a window procedure knows about the message it translates, in place of the window
// system's word and long parameters.
struct EventMessage {
  int window = -1;  // toolkit window number of the posting window
  int time = 0;     // message time in milliseconds
  // Key and character messages: the virtual-key code or the character; command id; timer id;
  // mouse: unused (see buttons); context menus 301, 302: the window number.
  int word = 0;
  // Modifiers held at the time of the message (the live key state of the key rule).
  bool control = false;
  bool shift = false;
  // Mouse buttons held (MouseButtonState).
  bool left_held = false, middle_held = false, right_held = false;
  // Positions: client pixels for keys (the cursor), mouse and wheel; screen pixels for
  // context menus. Repaint: the top-left of the area, width and height its size. Resize:
  // width and height. Viewer scroll: the two unsigned halves.
  int x = -1, y = -1;
  int width = 0, height = 0;
  bool minimised = false;  // resize: the window was minimised
  bool visible = true;     // resize: the window (or field) is visible
  bool viewer = false;     // the window is a bitmap viewer (value3 2)
  int long_value = 0;      // field change: the poster's third value (the long parameter)
  int control_id = -1;     // context menus: the control id of the window concerned
  DialogEventSource* dialog = nullptr;  // dialog events (codes 3, 10, 11, 1xx, 2xx, 3xx)
  // Dialog events: the control the message came from (the dialog itself when none).
  platform::Handle source = platform::Handle::none;
};

// The part of an event message every window-system message gives alike (a window's or a
// dialog's): its time, the modifiers and mouse buttons held, and its position.
template <class Message>
[[nodiscard]] EventMessage event_message_of(const Message& m) {
  EventMessage e;
  e.time = services::tick_31(m.time_ms);
  e.control = m.modifiers.control;
  e.shift = m.modifiers.shift;
  e.left_held = m.left_held;
  e.middle_held = m.middle_held;
  e.right_held = m.right_held;
  e.x = m.x;
  e.y = m.y;
  return e;
}

// The translator of window messages into events, by internal message code: 1-17 the kind
// itself, 104-108 and 116 a dialog field, 208-217 and 308-317 context menus of dialog
// fields, 301 a toolbar's and 302 a status bar's context menu. Other codes post nothing.
// extra: for keys, <= 0 a character, 1 key-down with Shift, 2 without modifiers, 3 with the
// live key state; for mouse codes the button; otherwise the poster's extra value.
void EventFromMessage(int code, int extra, const EventMessage& message);

// The key table: the toolkit key code of a virtual key with the modifier 0, 20 (Shift) or
// 40 (Control) applied where the table applies it.
[[nodiscard]] int ToolkitKeyCode(int virtual_key, int modifier);
// 1 Control held, plus 2 Shift held.
[[nodiscard]] int KeyModifierState(bool control, bool shift);
// 1 Control, 2 Shift, 4 left, 8 middle, 16 right (summed).
[[nodiscard]] int MouseButtonState(const EventMessage& message);

// Waits hundredths/100 seconds while the windows keep being served; nothing for 0 or less.
void EventDelay(int hundredths);
// milliseconds > 0 start timer timer_id on the main window's client area (target 1) or on
// its frame (other targets; a frame timer fires once); 0 or less stop it on both.
void EventTimerSet(int milliseconds, int timer_id, int target);

// No text: one beep always. "ON " / "OFF": switch the toolkit's beeps. Other text: one beep
// when beeps are on.
void WBeepMode(std::optional<std::string_view> text = std::nullopt);

}  // namespace windows
