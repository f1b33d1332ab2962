#pragma once
// The shown flags of PLOTSETTINGS as the results window's views read and write them: what a
// flag means, and what a tick or a list selection read back stores over it.
//
// A pile section's flag charts the section when it is above 0 (the results page, the multiple
// load case plot and its table); a design-plot curve's draws the curve when it is exactly 1
// (the design plot and its table). A file may hold other values (2, -1): read back, a view
// stores a flag only where the user's choice changed its meaning, so that drawing a view
// again, or ending one, keeps the flags it showed as they were.

#include <cstdint>

namespace results {

[[nodiscard]] constexpr bool section_shown(std::int32_t flag) { return flag > 0; }
[[nodiscard]] constexpr bool design_curve_shown(std::int32_t flag) { return flag == 1; }

// The flag after a choice read back (`chosen` above 0: ticked or selected), the flag meaning
// `shown` of it: the stored flag while the choice agrees with it, else 1 or 0.
[[nodiscard]] constexpr std::int32_t shown_flag_after(std::int32_t stored, bool (*shown)(std::int32_t), int chosen) {
  const bool on = chosen > 0;
  if (on == shown(stored)) return stored;
  return on ? 1 : 0;
}

}  // namespace results
