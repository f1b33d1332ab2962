#include "settlement/pile_integration.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pile_walk.h"

namespace settlement {

namespace {

// Sections whose diameter argument is the shaft and base diameter: circular, octagonal, pipe.
bool has_diameter(std::int32_t section_type) {
  return section_type == 1 || section_type == 3 || section_type == 5;
}
constexpr std::int32_t kHSection = 4;
constexpr std::int32_t kPipe = 5;

// Pi as the equivalent diameters of the other sections take it.
constexpr double kSectionPi = 3.1415926;

// Passes of an element's fixed-point iteration, and its relative tolerance.
constexpr int kMaxPasses = 24;
constexpr double kPassTolerance = 1e-6;

std::size_t node(int i) { return static_cast<std::size_t>(i); }

// A user curve of the node arrays with its x values scaled from z/D to metres.
UserCurve scaled_curve(std::int32_t count, const CurvePoints& y, const CurvePoints& x,
                       double diameter) {
  UserCurve curve;
  curve.count = std::clamp<std::int32_t>(count, 0, kUserCurvePoints);
  for (int p = 0; p < curve.count; ++p) {
    curve.x[node(p)] = x[node(p)] * diameter;
    curve.y[node(p)] = y[node(p)];
  }
  return curve;
}

// The T-Z data of node `layer` with tmax, the curve to be scaled by the diameter of node `place`.
TzModelArgs tz_args(const PileDescription& pile, int layer, double Ds, double tmax) {
  const std::size_t l = node(layer);
  TzModelArgs args;
  args.material_model_number = pile.material_model[l];
  args.model_index = pile.tz_model[l];
  args.diameter = Ds;
  args.k = pile.tz_stiffness[l];
  args.residual_ratio = pile.residual_ratio[l];
  args.tmax = tmax;
  return args;
}

// The perimeter the shaft force of an element acts on.
double effective_perimeter(const PileDescription& pile) {
  if (pile.plugged == 1) return pile.perimeter;
  if (pile.section_type == kHSection)
    return 4.0 * pile.dimension1 + 2.0 * pile.dimension2 - 2.0 * pile.dimension3;
  if (pile.section_type == kPipe) {
    // The inner shaft, reduced, on the inside perimeter (d2 / d1 of the outside), as the segment
    // forces count it (capacity/resistance.cpp). The capacity table's totals and Fleming's shaft
    // count the inside as large as the outside, Qs x (1 + the factor)
    // (results/values/capacity_values.cpp, settlement/run/settlement_stages.cpp): each follows
    // its own rule, so the load transfer does not add up to those totals.
    // A pipe without an outer diameter has no inner shaft to add.
    if (pile.dimension1 == 0.0) return pile.perimeter;
    return pile.perimeter * (1.0 + pile.shaft_reduction * pile.dimension2 / pile.dimension1);
  }
  return pile.perimeter;
}

}  // namespace

bool pile_fits(const PileDescription& pile) {
  if (pile.n < 1) return false;
  const auto nodes = node(pile.n) + 1;
  auto holds = [nodes](const auto& span) { return span.size() >= nodes; };
  return holds(pile.material_model) && holds(pile.diameter) && holds(pile.unit_base) &&
         holds(pile.unit_shaft) && holds(pile.ea) && holds(pile.depth) &&
         holds(pile.tz_points) && holds(pile.tz_y) && holds(pile.tz_x) && holds(pile.tz_model) &&
         holds(pile.qz_model) && holds(pile.tz_stiffness) && holds(pile.residual_ratio) &&
         holds(pile.modulus) && holds(pile.poisson) && holds(pile.eps50) &&
         holds(pile.qz_points) && holds(pile.qz_y) && holds(pile.qz_x);
}

namespace detail {

void PreparedPile::prepare(const PileDescription& pile, double toe_qmax) {
  n_ = pile.n;
  perimeter_ = effective_perimeter(pile);
  area_ = pile.base_area;
  double Ds;
  double Db;
  if (has_diameter(pile.section_type)) {
    Ds = pile.diameter[0];
    Db = pile.diameter[0];
  } else {
    Ds = pile.perimeter / kSectionPi;
    Db = std::sqrt(4.0 * pile.base_area / kSectionPi);
  }

  // The toe: the Q-Z data of the lowest element's layer (node n - 1), qmax and the curve's
  // scale of the toe node.
  const std::size_t layer = node(n_ - 1);
  base_.material_model_number = pile.material_model[layer];
  base_.model_index = pile.qz_model[layer];
  base_.diameter = Db;
  base_.modulus = pile.modulus[layer];
  base_.poisson = pile.poisson[layer];
  base_.eps50 = pile.eps50[layer];
  base_.qmax = toe_qmax;
  base_.user = scaled_curve(pile.qz_points[layer], pile.qz_y[layer], pile.qz_x[layer],
                            pile.diameter[node(n_)]);

  // Element k reads the layer data of node k - 1 with the user curve scaled by the diameter of
  // node k; the mobilised profile reads each node's own values, not the element means. Only
  // user-defined curves keep a scaled copy, in storage reserved for all of them so that the
  // curves' pointers stay put.
  elements_.resize(node(n_));
  nodes_.resize(node(n_) + 1);
  curves_.clear();
  curves_.reserve(elements_.size() + nodes_.size());
  auto curve = [&](const TzModelArgs& args, int layer, int place) {
    TzCurve c = tz_curve(args, nullptr);
    if (c.model == kTzUserDefined) {
      const std::size_t l = node(layer);
      c.user = &curves_.emplace_back(
          scaled_curve(pile.tz_points[l], pile.tz_y[l], pile.tz_x[l], pile.diameter[node(place)]));
    }
    return c;
  };
  for (int k = 1; k <= n_; ++k) {
    Element& e = elements_[node(k - 1)];
    e.dz = pile.depth[node(k)] - pile.depth[node(k - 1)];
    e.EA = pile.ea[node(k)];
    e.EA8 = 8.0 * e.EA;
    const double tmax = (pile.unit_shaft[node(k - 1)] + pile.unit_shaft[node(k)]) / 2.0;
    e.tz = curve(tz_args(pile, k - 1, Ds, tmax), k - 1, k);
  }
  for (int i = 0; i <= n_; ++i) nodes_[node(i)] = curve(tz_args(pile, i, Ds, pile.unit_shaft[node(i)]), i, i);
}

// The fixed-point iteration of one element for the curve's model M, for each walk: the top
// force. The walks' passes are interleaved; each walk leaves the loop at its own pass.
template <std::int32_t M>
void PreparedPile::top_forces(const Element& e, int count, const double* bottom_displacement,
                              const double* bottom_force, double* top, Head* heads) const {
  const double dz = e.dz;
  double w[kLanes];
  double three_bottom[kLanes];
  int open[kLanes];
  int open_count = 0;
  for (int i = 0; i < count; ++i) {
    // Read the T-Z curve at the element's middle, where the force is (3 bottom + top) / 4 when
    // it varies linearly; start from the bottom force over the whole element.
    w[i] = bottom_displacement[i] + bottom_force[i] * dz / e.EA;
    three_bottom[i] = 3.0 * bottom_force[i];
    top[i] = bottom_force[i];
    open[open_count++] = i;
  }
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    int still_open = 0;
    for (int j = 0; j < open_count; ++j) {
      const int i = open[j];
      const double t = tz_at<M>(e.tz, w[i]);
      top[i] = bottom_force[i] + t * dz * perimeter_;
      const double w_next = bottom_displacement[i] + (three_bottom[i] + top[i]) * dz / e.EA8;
      // Signed divisor; a quotient that is not a number (w = w' = 0) counts as converged.
      const double change = std::fabs(w_next - w[i]) / w[i];
      if (!(change >= kPassTolerance)) {
        heads[i].evaluations += pass;
        continue;
      }
      w[i] = w_next;
      open[still_open++] = i;
    }
    open_count = still_open;
    if (open_count == 0) return;
  }
  for (int j = 0; j < open_count; ++j) heads[open[j]].evaluations += kMaxPasses;
}

void PreparedPile::walk_lanes(int count, const double* toe_displacements, Head* heads, PileHeadResult* profiles,
                              int profile_lane) const {
  double bottom_displacement[kLanes];
  double bottom_force[kLanes];
  double top[kLanes];
  for (int i = 0; i < count; ++i) {
    const double toe = toe_displacements[i] < 0.0 ? 0.0 : toe_displacements[i];
    bottom_displacement[i] = toe;
    bottom_force[i] = QZCALCULATION(base_, toe) * area_;
    heads[i].evaluations = 0;
  }
  if (profiles != nullptr) {
    profiles->force[node(n_)] = bottom_force[profile_lane];
    profiles->displacement[node(n_)] = bottom_displacement[profile_lane];
  }

  for (int k = n_; k >= 1; --k) {
    const Element& e = elements_[node(k - 1)];
    with_tz_model(e.tz.model, [&]<std::int32_t M>() {
      top_forces<M>(e, count, bottom_displacement, bottom_force, top, heads);
    });
    for (int i = 0; i < count; ++i) {
      // The elastic shortening of the whole element under the mean force.
      bottom_displacement[i] = bottom_displacement[i] + (bottom_force[i] + top[i]) / 2.0 * e.dz / e.EA;
      bottom_force[i] = top[i];
    }
    if (profiles != nullptr) {
      profiles->force[node(k - 1)] = top[profile_lane];
      profiles->displacement[node(k - 1)] = bottom_displacement[profile_lane];
    }
  }
  for (int i = 0; i < count; ++i) {
    heads[i].force = bottom_force[i];
    heads[i].displacement = bottom_displacement[i];
  }
}

std::int64_t PreparedPile::walk(double toe_displacement, bool profiles, PileHeadResult& result) const {
  Head head;
  walk_lanes(1, &toe_displacement, &head, profiles ? &result : nullptr, 0);
  result.head_displacement = head.displacement;
  result.head_force = head.force;
  return head.evaluations;
}

std::int64_t PreparedPile::mobilise(PileHeadResult& result) const {
  for (int i = 0; i <= n_; ++i)
    result.mobilised_shaft[node(i)] = tz_value(nodes_[node(i)], result.displacement[node(i)]);
  return n_ + 1;
}

}  // namespace detail

void CALCULATEPILEHEADFORCEFUNDARA(const PileDescription& pile, double toe_displacement,
                                   PileHeadResult& result) {
  result.head_displacement = 0.0;
  result.head_force = 0.0;
  std::fill(result.force.begin(), result.force.end(), 0.0);
  std::fill(result.displacement.begin(), result.displacement.end(), 0.0);
  std::fill(result.mobilised_shaft.begin(), result.mobilised_shaft.end(), 0.0);
  if (!pile_fits(pile) || !detail::profiles_fit(pile, result)) return;
  const detail::PreparedPile prepared(pile, pile.unit_base[node(pile.n)]);
  (void)prepared.walk(toe_displacement, true, result);
  (void)prepared.mobilise(result);
}

}  // namespace settlement
