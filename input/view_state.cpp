/*
 * Keeps one shared view state, built on first call.
 */
#include "input/view_state.h"

namespace input {

ViewState& view_state() {
  static ViewState state;
  return state;
}

// Assigns in place, so references already held stay valid.
void reset_view_state() { view_state() = ViewState{}; }

}  // namespace input
