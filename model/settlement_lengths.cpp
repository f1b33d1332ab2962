#include "model/settlement_lengths.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/limits.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace model {

CarriedLengths carry_settlement_lengths(ProjectModel& project, std::int32_t old_count, double old_max) {
  SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;
  const std::int32_t count = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  const double max_length = project.ANALYSISOPTIONS.MAXPILELENGTH;
  const int analysed = std::clamp<int>(count, 0, kMaxPileLengths);
  const int old_lengths = std::clamp<int>(old_count, 0, kMaxPileLengths);
  const auto selected_in = [&lengths](int first_lengths) {
    return static_cast<int>(std::count(lengths.SELECTED.begin(), lengths.SELECTED.begin() + first_lengths, 1));
  };
  CarriedLengths carried{.selected_before = selected_in(old_lengths), .selected_after = 0};
  if (count == old_count && max_length == old_max) {
    carried.selected_after = carried.selected_before;
    return carried;
  }

  // Departure: the documented change of the count or of Lmax leaves the selection, Ms, Ke and
  // Eb at their indices, so that they pass to other lengths; here each length takes its own
  // along to its new index, for the entries belong to a length, and left by index they would
  // run the settlement of other lengths with the values typed for these.
  const bool english = project.ANALYSISOPTIONS.UNITFLAG != kUnitsSI;
  const double tolerance = english ? 0.001 / UnitConstants::m_per_ft : 0.001;
  const double eb = si_value_in_units(10000.0, UnitConstants::kpa_per_psf, english);
  const auto before = std::make_unique<SettlementPileLengths>(lengths);
  const bool old_steps = old_count >= 1 && std::isfinite(old_max) && old_max > 0.0;
  for (int i = 1; i <= kMaxPileLengths; ++i) {
    int from = 0;
    if (i <= analysed && old_steps) {
      const double length = i * max_length / count;
      // The old lengths are equal steps: the nearest one is the one to match.
      const double step = std::round(length * old_count / old_max);
      if (step >= 1.0 && step <= old_lengths) {
        const int j = static_cast<int>(step);
        if (std::abs(j * old_max / old_count - length) <= tolerance) from = j;
      }
    }
    lengths.SELECTED[i] = from > 0 ? before->SELECTED[from] : 0;
    lengths.FLEMINGMS[i] = from > 0 ? before->FLEMINGMS[from] : 0.0005;
    lengths.FLEMINGKE[i] = from > 0 ? before->FLEMINGKE[from] : 0.45;
    lengths.FLEMINGEB[i] = from > 0 ? before->FLEMINGEB[from] : eb;
  }
  carried.selected_after = selected_in(analysed);
  return carried;
}

}  // namespace model
