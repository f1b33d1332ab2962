#include "state.h"

namespace dialogs {
namespace detail {
namespace {
constinit DialogsState g_state{};
}  // namespace

DialogsState& state() { return g_state; }
}  // namespace detail

void reset_dialogs_state() {
  detail::state() = detail::DialogsState{};
}

}  // namespace dialogs
