// The graphics and text state records, and the graphics layer's place in the window layer.

#include "graphics/state.h"

#include "graphics/drawables.h"
#include "graphics/screen_driver.h"
#include "graphics/targets.h"
#include "platform/canvas.h"
#include "windows/window_table.h"

namespace graphics {
namespace {

GraphicsState g_state{};
TextState g_text{};

// The window layer made window n current while the target is a window: its backing image
// becomes the canvas the driver paints on.
void window_selected(int window) {
  DeviceTarget& target = device_target();
  const platform::Canvas canvas = platform::client_canvas(windows::WindowClientHandle(window));
  if (target.canvas == canvas && target.marker == kTargetWindow && target.number == window) {
    return;
  }
  DrawableReleaseDC();
  target = DeviceTarget{canvas, kTargetWindow, window};
  platform::canvas_begin(canvas);
}

// Window n is closing: nothing draws on its image any more. Steps until the next IGrSelect
// find no canvas and are dropped.
void window_closing(int window) {
  const DeviceTarget& target = device_target();
  if (target.marker == kTargetWindow && target.number == window) DrawableReleaseDC();
}

}  // namespace

GraphicsState& state() { return g_state; }
TextState& text_state() { return g_text; }

void graphics_state_clear() {
  g_state = GraphicsState{};
  g_text = TextState{};
}

void GraphicsInstall() {
  windows::GraphicsHooks& hooks = windows::graphics_hooks();
  hooks.state_reset = graphics::IGrStateReset;
  hooks.target_resize = graphics::GrTargetResize;
  hooks.dash_pattern_scale = graphics::DashPatternScale;
  hooks.window_selected = window_selected;
  hooks.window_closing = window_closing;
  hooks.drawables_startup = drawable_tables_startup;
  hooks.drawables_shutdown = drawable_tables_shutdown;
}

}  // namespace graphics
