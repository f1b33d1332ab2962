#pragma once
// The toolkit on the offscreen window system with its main window open, as the benchmarks that
// need a window start it. A layer's Install comes before this (it hooks start-up).

#include "graphics/state.h"
#include "platform/testing.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace bench {

inline void open_main_window() {
  platform::testing::ensure_test_application();
  toolkit::ToolkitStartUp();
  services::ErrorModeSet(0);
  windows::WindowOpenArgs args;
  args.flags = 39;
  args.width = 800;
  args.height = 600;
  args.title = "Fundara";
  args.backgroundColour = graphics::RgbValue(239, 239, 239);
  windows::WindowOpen(args);
  // What opening queued (focus, activation, the first paints) is taken before any timing.
  int kind = 0;
  windows::ToolkitEvent event;
  for (int i = 0; i < 10; ++i) windows::EventPeek(kind, event);
}

}  // namespace bench
