#include "state.h"

namespace dialogs {
namespace detail {
namespace {
constinit DialogsState g_state{};
}  // namespace

DialogsState& state() { return g_state; }
}  // namespace detail

void reset_dialogs_state() {
  auto& s = detail::state();
  const auto window_destroyed_before = s.window_destroyed_before;
  s = detail::DialogsState{};
  s.window_destroyed_before = window_destroyed_before;
}

}  // namespace dialogs
