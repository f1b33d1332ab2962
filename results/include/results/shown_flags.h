#pragma once
// The shown flags of PLOTSETTINGS as the results window's views read and write them: what a
// flag means, and what a tick or a list selection read back stores over it.
//
// A pile section's flag charts the section when it is above 0 (the results page, the multiple
// load case plot and its table); a design-plot curve's draws the curve when it is exactly 1
// (the design plot and its table). A file may hold other values (2, -1): read back, a view
// stores a flag only where the user's choice changed its meaning, so that drawing a view
// again, or ending one, keeps the flags it showed as they were; and a choice that comes back to
// what the view showed at its fill gives back the flag of the fill, so that a tick clicked
// twice leaves the project as it was.

#include <cstdint>
#include <span>

#include "model/project_model.h"
#include "results/window_state.h"

namespace results {

[[nodiscard]] constexpr bool section_shown(std::int32_t flag) { return flag > 0; }
[[nodiscard]] constexpr bool design_curve_shown(std::int32_t flag) { return flag == 1; }

// The flag after a choice read back (`chosen` above 0: ticked or selected), the flag meaning
// `shown` of it: the stored flag while the choice agrees with it, else the flag the view was
// filled with while the choice agrees with that, else 1 or 0.
[[nodiscard]] constexpr std::int32_t shown_flag_after(std::int32_t stored, std::int32_t filled,
                                                      bool (*shown)(std::int32_t), int chosen) {
  const bool on = chosen > 0;
  if (on == shown(stored)) return stored;
  if (on == shown(filled)) return filled;
  return on ? 1 : 0;
}

// The flags `view` shows as it is filled: flags[0] for curve or section 1, and on.
void shown_flags_filled(ShownFlagView view, std::span<const std::int32_t> flags);
// The flag of curve or section `row` (1 ..) as `view` was filled with it; 0 outside.
[[nodiscard]] std::int32_t shown_flag_filled(ShownFlagView view, int row);
// The design plot's grid filled (or applied): its rows' flags as it shows them.
void design_curve_flags_filled(const model::ProjectModel& project);

}  // namespace results
