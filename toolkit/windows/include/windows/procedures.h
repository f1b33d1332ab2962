#pragma once
// The frame and client procedures of toolkit windows. The window system's messages reach
// them through the toolkit's message sink; they are not called by other code, except
// through client_redraw_now.

#include "platform/window_system.h"

namespace windows {

void FrameWindowProcedure(int window, const platform::Message& message);
void ClientWindowProcedure(int window, const platform::Message& message);

// The client area of window n is repainted at once: its procedure gets a paint of the whole
// area (posting kind 7 as any repaint does) and the screen shows the backing image again.
void client_redraw_now(int window);

}  // namespace windows
