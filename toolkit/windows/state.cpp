// The window layer's gathered globals and their reset.

#include "state.h"

#include <algorithm>

namespace windows {
namespace detail {

WindowsState& layer_state() {
  static WindowsState state;
  return state;
}

}  // namespace detail

void windows_layer_reset() {
  detail::WindowsState& s = detail::layer_state();
  // What is live goes first, as at shutdown: the layers above release what they hold of the
  // windows, then the frames and splitters are destroyed and held messages dropped.
  const bool live =
      std::any_of(s.table.slots.begin(), s.table.slots.end(),
                  [](const WindowSlot& slot) { return slot.frame != platform::Handle::none; }) ||
      std::any_of(s.splits.begin(), s.splits.end(), [](const auto& record) { return record != nullptr; });
  if (live) MainWindowShutdown();
  // The resource bitmaps leave the platform's picture registry with the set.
  resources_clear();
  const detail::LayerLinks links = s.links_above;
  s = detail::WindowsState{};
  s.links_above = links;
}

}  // namespace windows
