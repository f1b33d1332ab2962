#pragma once
// The element integration's walk, shared by CALCULATEPILEHEADFORCEFUNDARA and the load-transfer
// solver, which needs the profiles only of its last integration and no base resistance in
// tension.

#include <cstddef>

#include "settlement/pile_integration.h"

namespace settlement::detail {

// One walk up the pile: head displacement and force for the toe displacement, with qmax at the
// toe given separately. With `profiles` the three profile arrays of `result` (n + 1 entries,
// already checked) are filled as well; without it they are left alone. The description must
// fit (pile_fits).
void walk_pile(const PileDescription& pile, double toe_qmax, double toe_displacement,
               bool profiles, PileHeadResult& result);

// True when each profile array holds at least n + 1 entries.
inline bool profiles_fit(const PileDescription& pile, const PileHeadResult& result) {
  const auto nodes = static_cast<std::size_t>(pile.n) + 1;
  return result.force.size() >= nodes && result.displacement.size() >= nodes &&
         result.mobilised_shaft.size() >= nodes;
}

}  // namespace settlement::detail
