/*
 * Copies a caller's zero-based list of curve flags into the results window's shared state, one set
 * per view, moved up to start at element 1, and reads them back by that one-based row.
 */
#include "results/shown_flags.h"

#include <algorithm>
#include <cstddef>

namespace results {

void shown_flags_filled(ShownFlagView view, std::span<const std::int32_t> flags) {
  auto& filled = results_window_state().FILLEDSHOWNFLAGS[static_cast<int>(view)];
  // Clearing first keeps flags of an earlier, longer list from surviving; entries beyond
  // kFilledCurves are dropped.
  std::fill(std::begin(filled), std::end(filled), 0);
  const std::size_t count = std::min<std::size_t>(flags.size(), kFilledCurves);
  std::copy_n(flags.begin(), count, std::begin(filled) + 1);
}

std::int32_t shown_flag_filled(ShownFlagView view, int row) {
  if (row < 1 || row > kFilledCurves) return 0;
  return results_window_state().FILLEDSHOWNFLAGS[static_cast<int>(view)][row];
}

void design_curve_flags_filled(const model::ProjectModel& project) {
  const auto& shown = project.PLOTSETTINGS.CURVESHOWN;
  // A negative row count becomes an empty list, which hides all the view's curves.
  const auto rows = static_cast<std::size_t>(std::clamp<std::int32_t>(project.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, 0,
                                                                      static_cast<std::int32_t>(shown.size())));
  shown_flags_filled(ShownFlagView::design_curves, std::span(shown.data(), rows));
}

}  // namespace results
