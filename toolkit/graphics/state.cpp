// The graphics and text state records.

#include "graphics/state.h"

namespace graphics {
namespace {
GraphicsState g_state{};
TextState g_text{};
}  // namespace

GraphicsState& state() { return g_state; }
TextState& text_state() { return g_text; }

void graphics_state_clear() {
  g_state = GraphicsState{};
  g_text = TextState{};
}

void GraphicsInstall() {}

}  // namespace graphics
