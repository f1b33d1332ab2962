#pragma once
// The state behind the getters: the pending event, the set-aside slots, the pushed-back
// message, the loop flags and the enable switches; and the getters' cores. Window
// procedures and tests use this header; the application uses events.h.

#include <array>

#include "windows/events.h"

namespace windows {

// One event as posted: kind and nine integers.
struct EventSlot {
  int kind = 0;  // 0: empty
  int value1 = -1;
  int value2 = -1;
  int value3 = -1;
  int value4 = -1;
  int x = -1;
  int y = -1;
  int window = -1;
  int time = 0;
};

struct PendingEvent {
  EventSlot event;
  bool posted = false;
  // The event is a field change of a choice the user made (a menu, list, radio, tick or wheel
  // step), whose handling may fill other fields: input given behind it waits for its turn.
  bool users_choice = false;
};

// A pushed-back event the getters would return first. Cleared at start-up; nothing fills it.
struct PendingMessage {
  bool present = false;
  int kind = 0;
  ToolkitEvent record;
};

inline constexpr int kWindowSlotCount = 51;  // window numbers 0-50
inline constexpr int kFieldChangeSlot = 51;
inline constexpr int kFieldRepaintSlot = 52;
inline constexpr int kFrameClickSlot = 53;
inline constexpr int kEventSlotCount = 54;

// Slots 0-50: one repaint or resize per window; 51 a field change; 52 a field repaint;
// 53 a frame click.
using WindowEventSlots = std::array<EventSlot, kEventSlotCount>;

struct EventQueueState {
  PendingEvent pending;
  WindowEventSlots slots{};
  PendingMessage pending_message;
  bool EventWaitActive = false;    // a getter runs its loop
  bool first_field_change = false;  // set on entering a getter's loop
  bool LoopPaintDispatch = false;  // the getter's own pump dispatches a paint or size
  bool choice_set_aside = false;   // the field change set aside is a choice the user made
  bool delay_active = false;       // EventDelay waits for its timer
  std::array<int, kind::count> EventEnableTable{};
  // Per window: the frame posted its close request and no getter has handed it out yet, so a
  // loop that starts waiting afterwards (the pending event is dropped then) still sees it.
  std::array<bool, kWindowSlotCount> closeRequested{};
};

EventQueueState& event_queue();

// Posts again an event that a nested loop took but does not own, so that the loop it runs in
// gets it once it ends; a close request stays noted for a waiting loop that starts later.
void EventRepost(int kind, const ToolkitEvent& event);

// Start-up: no pending event, no pushed-back message, slots and flags clear, default enables.
void event_queue_reset();
// The default enable flags: 1, 2, 3, 4, 7, 8, 9, 13, 14, 19 on, the rest off.
void EventEnableDefaults();
// Empties the set-aside slots 0-52 (a new main window) or all of them.
void event_slots_clear(int last_slot = kEventSlotCount - 1);

// What the getters' loop needs of the windows and of the window system. The defaults serve
// the window table and pump the platform; tests replace them to drive the loop without one.
// Not a hook of a layer above: only tests fill these slots.
struct EventLoopSeams {
  // One round of message handling; wait: block until something arrives.
  // Why: tests drive the event loop without a window system, or hand a dialog's own loop one
  // input each time it waits.
  void (*pump)(bool wait) = nullptr;
  // Whether window n still has a client area, and its size in pixels.
  // Why: tests drive the event loop without a window system.
  bool (*client_size)(int window, int& width, int& height) = nullptr;
  // Highest window slot in use.
  // Why: tests drive the event loop without a window system.
  int (*highest_slot)() = nullptr;
};
EventLoopSeams& event_loop_seams();
void reset_event_loop_seams();

// The getters' cores: fill the event as posted and return its kind (Poll: -1 for none).
int MessageLoopWait(EventSlot& event);
int MessageLoopPoll(EventSlot& event);

// Fills the rest of the record (units, user units, pixels) after an event was taken.
void EventRecordComplete(int kind, ToolkitEvent& event);
// Client-area size of a target: kind 1 window id, kind 3 field id of the current dialog
// (0: the dialog itself). Zero size when there is none.
void EventTargetSize(int target_kind, int id, int& width, int& height);

// The client procedure's set-aside after a paint (kind 7) or size (kind 8) message of
// window n, when an event is posted and the message did not come through the getter's own
// dispatch: the window's slot keeps a repaint or, superseding it, a resize (width, height:
// the client size the message carried). plain: the window is neither a split window nor
// combined with a dialog. found_invisible: a size message found the window invisible.
// The slot always describes window n itself, whatever window the pending event is of, and
// nothing is set aside for a kind that is switched off.
void EventSetAside(int window, int message_kind, int width, int height, int time, bool plain,
                   bool found_invisible);

// The empty record EventPeek gives with kind -1.
[[nodiscard]] ToolkitEvent empty_event_record();

}  // namespace windows
