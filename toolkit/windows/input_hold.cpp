// The input hold of the window layer over the platform's counted hold.

#include "windows/input_hold.h"

#include "platform/window_system.h"
#include "internal.h"
#include "state.h"
#include "windows/event_queue.h"

namespace windows {

UserInputHold::UserInputHold() { platform::hold_user_input(); }

UserInputHold::~UserInputHold() {
  platform::release_user_input();
  // What the operation's own peeks left behind was taken during the hold.
  if (platform::user_input_hold_count() == 0) discard_pending_user_events();
}

UserInputHold::Pause::Pause() : lifted_(platform::user_input_hold_count()) {
  for (int i = 0; i < lifted_; ++i) platform::release_user_input();
}

UserInputHold::Pause::~Pause() {
  for (int i = 0; i < lifted_; ++i) platform::hold_user_input();
}

bool user_input_held() { return platform::user_input_hold_count() > 0; }

void discard_pending_user_events() {
  EventQueueState& q = event_queue();
  q.pending = PendingEvent{};
  // Repaints and resizes set aside per window, and the field repaint, still have to be done.
  q.slots[kFieldChangeSlot] = EventSlot{};
  q.slots[kFrameClickSlot] = EventSlot{};
  // Messages held back behind an event that was pending when the hold began.
  detail::message_backlog_drop_user_input();
}

void drop_held_back_user_input() {
  if (detail::layer_state().backlog_kept > 0) return;
  detail::message_backlog_drop_user_input();
}

HeldInputKept::HeldInputKept() { ++detail::layer_state().backlog_kept; }
HeldInputKept::~HeldInputKept() { --detail::layer_state().backlog_kept; }

}  // namespace windows
