#pragma once
// Test facility: the window system's composition pinned, so that a test can run the modal
// freeze as it runs where windows are not composed.

namespace platform::testing {

// 1 composition on, 0 off, a negative value unpins it (the window system answers again).
void pin_desktop_composition(int on);

}  // namespace platform::testing
