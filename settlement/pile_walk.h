#pragma once
// The element integration's walk up the pile, shared by CALCULATEPILEHEADFORCEFUNDARA and the
// load-transfer solver. The solver walks the same pile many times, so everything that does not
// depend on the toe displacement (element lengths and stiffnesses, each element's T-Z curve
// with its model resolved, the scaled user curves) is prepared once per pile.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "curve_math.h"
#include "settlement/curve_models.h"
#include "settlement/pile_integration.h"

namespace settlement::detail {

class PreparedPile {
 public:
  PreparedPile() = default;
  // The pile must fit (pile_fits). qmax at the toe is given separately: the solver passes 0 in
  // tension.
  PreparedPile(const PileDescription& pile, double toe_qmax) { prepare(pile, toe_qmax); }
  // The curves point into the pile's own storage.
  PreparedPile(const PreparedPile&) = delete;
  PreparedPile& operator=(const PreparedPile&) = delete;

  // Prepares another pile, keeping the storage of the one before.
  void prepare(const PileDescription& pile, double toe_qmax);

  // One walk: head displacement and force for the toe displacement. With `profiles` the force
  // and displacement profiles of `result` (at least n + 1 entries) are filled as well; without
  // it they are left alone. Returns the T-Z curve evaluations it made.
  std::int64_t walk(double toe_displacement, bool profiles, PileHeadResult& result) const;

  // Up to kLanes walks at once, each with the arithmetic of walk() for its own toe
  // displacement: the element loop is shared, so the chains of curve evaluations of the
  // different walks overlap in the processor instead of waiting on one another. Head force
  // displacement of walk i and its T-Z curve evaluations go to heads[i]; `profiles`, when not
  // null, takes the profiles of walk `profile_lane`.
  static constexpr int kLanes = 8;
  struct Head {
    double force = 0.0;
    double displacement = 0.0;
    std::int64_t evaluations = 0;
  };
  void walk_lanes(int count, const double* toe_displacements, Head* heads, PileHeadResult* profiles,
                  int profile_lane) const;

  // The mobilised shaft resistance profile from the displacement profile of `result`, as the
  // last walk with profiles left it. Returns the T-Z curve evaluations (n + 1).
  std::int64_t mobilise(PileHeadResult& result) const;

 private:
  struct Element {
    double dz;
    double EA;
    double EA8;  // 8 EA, the divisor of the middle displacement
    TzCurve tz;  // layer data of the upper node, tmax the mean of the two nodes
  };
  // The top forces of element e for `count` walks from their bottom displacements and forces.
  template <std::int32_t M>
  void top_forces(const Element& e, int count, const double* bottom_displacement,
                  const double* bottom_force, double* top, Head* heads) const;

  int n_ = 0;
  double perimeter_ = 0.0;  // the perimeter the shaft force acts on
  double area_ = 0.0;
  QzModelArgs base_;
  std::vector<Element> elements_;    // element k at k - 1
  std::vector<TzCurve> nodes_;       // each node's own data, for the mobilised profile
  std::vector<UserCurve> curves_;    // the scaled user curves the user-defined T-Z curves read
};

// True when each profile array holds at least n + 1 entries.
inline bool profiles_fit(const PileDescription& pile, const PileHeadResult& result) {
  const auto nodes = static_cast<std::size_t>(pile.n) + 1;
  return result.force.size() >= nodes && result.displacement.size() >= nodes &&
         result.mobilised_shaft.size() >= nodes;
}

}  // namespace settlement::detail
