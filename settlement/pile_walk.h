#pragma once
// The element integration's walk up the pile, shared by CALCULATEPILEHEADFORCEFUNDARA and the
// load-transfer solver. The solver walks the same pile 51 to 76 times, so everything that does
// not depend on the toe displacement (element lengths and stiffnesses, the element and node
// curve data with their scaled user curves) is prepared once per call.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "settlement/curve_models.h"
#include "settlement/pile_integration.h"

namespace settlement::detail {

class PreparedPile {
 public:
  // The pile must fit (pile_fits). qmax at the toe is given separately: the solver passes 0 in
  // tension.
  PreparedPile(const PileDescription& pile, double toe_qmax);

  // One walk: head displacement and force for the toe displacement. With `profiles` the three
  // profile arrays of `result` (at least n + 1 entries) are filled as well; without it they are
  // left alone. Returns the T-Z curve evaluations it made.
  std::int64_t walk(double toe_displacement, bool profiles, PileHeadResult& result) const;

 private:
  struct Element {
    double dz;
    double EA;
    TzModelArgs tz;  // layer data of the upper node, tmax the mean of the two nodes
  };
  int n_;
  double perimeter_;  // the perimeter the shaft force acts on
  double area_;
  QzModelArgs base_;
  std::vector<Element> elements_;     // element k at k - 1
  std::vector<TzModelArgs> nodes_;    // each node's own data, for the mobilised profile
};

// True when each profile array holds at least n + 1 entries.
inline bool profiles_fit(const PileDescription& pile, const PileHeadResult& result) {
  const auto nodes = static_cast<std::size_t>(pile.n) + 1;
  return result.force.size() >= nodes && result.displacement.size() >= nodes &&
         result.mobilised_shaft.size() >= nodes;
}

}  // namespace settlement::detail
