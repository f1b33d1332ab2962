#pragma once
// Test facility: the window system's composition pinned, so that a test can run the modal
// freeze as it runs where windows are not composed.

namespace platform::testing {

// 1 composition on, 0 off, a negative value unpins it (the window system answers again).
void pin_desktop_composition(int on);
// The lock keys' state as the window system would tell it (1 on, 0 off); a negative value
// unpins both.
void pin_lock_keys(int caps, int num);

}  // namespace platform::testing
