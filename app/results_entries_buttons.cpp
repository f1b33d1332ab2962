#include "results_entries_buttons.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "input/rows.h"
#include "results/grid_buttons.h"
#include "results/key_results.h"
#include "windows/events.h"

namespace app {

void register_results_buttons_entries() {
  Entries& e = entries();
  // Arguments: the event's window (the grid's dialog), values 1 to 4, x (column) and y (row).
  // The Advanced Input dialog of a layer is the input dialogs' routine, which makes the layer
  // the edited one.
  e.routines["PUSHBUTTONGRIDFUNDARA"] = [](std::span<const std::int32_t> arguments) {
    windows::ToolkitEvent event;
    std::int32_t* const fields[] = {&event.window, &event.value1, &event.value2, &event.value3,
                                    &event.value4, &event.x,      &event.y};
    for (std::size_t i = 0; i < arguments.size() && i < std::size(fields); ++i) *fields[i] = arguments[i];
    const results::GridButtonOutcome outcome = results::PUSHBUTTONGRIDFUNDARA(app_state().project, event);
    if (outcome.advanced_input_layer != 0) input::load_advanced_input(app_state().project, outcome.advanced_input_layer);
    return std::int32_t{0};
  };
  e.routines["DISPLAYKEYRESULTS"] = [](std::span<const std::int32_t>) {
    results::DISPLAYKEYRESULTS(app_state().project);
    return std::int32_t{0};
  };
}

}  // namespace app
