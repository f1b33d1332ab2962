// The graphics layer's gathered globals and their reset.

#include "layer_state.h"

namespace graphics {
namespace detail {
namespace {
LayerState g_layer{};
}  // namespace

LayerState& layer_state() { return g_layer; }
}  // namespace detail

void graphics_layer_reset() {
  DrawableReleaseDC();
  BitmapTableAlloc(0, bitmap_handle_count());  // the canvases go with the handle array
  detail::layer_state() = detail::LayerState{};
}

}  // namespace graphics
