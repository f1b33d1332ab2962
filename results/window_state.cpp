/*
 * Keeps one shared window state, handed out by reference and restored by copying a constant over
 * it.
 */
#include "results/window_state.h"

namespace results {

namespace {

constexpr ResultsWindowState kStart{{0, 0, 0, 0, 0, 0, 0}, {1, 1}, -1, -1, -1, -1, {}, 0, {}};
constinit ResultsWindowState state = kStart;

}  // namespace

ResultsWindowState& results_window_state() { return state; }

void results_window_state_reset() { state = kStart; }

}  // namespace results
