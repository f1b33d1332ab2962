// The nodes of a pile in layered ground: each node's layer and parameters, and the depth its
// model is evaluated at, chosen so that the resistance accumulated above the node carries over
// from the layers above (the equivalent depth).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "lateral_math.h"
#include "model/levels.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using detail::finite_or_zero;

constexpr double kSearchTolerance = 1e-6;  // kN
constexpr int kSearchUpdates = 24;
constexpr double kUnitWeightOfWater = 10.0;

// Parameter k (1..8) of layer j (1-based).
double layer_param(const LayeredPileInputs& in, int j, int k) {
  return in.params[static_cast<std::size_t>((j - 1) * kLayerParams + (k - 1))];
}

struct Layer {
  double top = 0.0;
  double bottom = 0.0;
  double effective_weight = 0.0;
  double stress_at_top = 0.0;
  std::int32_t code = 0;
};

// The model inputs a node passes for its code, dz below the top of its layer.
NodeModelInputs node_model(const LayeredPileInputs& in, int j, std::int32_t code, double dz,
                           double unit_weight) {
  NodeModelInputs m;
  m.code = code;
  m.layer_type = in.layer_type[static_cast<std::size_t>(j - 1)];
  m.under_water = in.under_water[static_cast<std::size_t>(j - 1)];
  m.unit_weight = unit_weight;
  m.loading = in.loading;
  m.slope_angle = in.slope_angle;
  m.batter_angle = in.batter_angle;
  m.head_load = in.head_load;
  m.width = in.width;
  const auto p = [&](int k) { return layer_param(in, j, k); };
  const double grown = p(2) + p(7) * dz;
  switch (code) {
    case kPyApiSoftClay: case kPySoftClay: case kPyStiffClayNoWater: case kPyStiffClayModified:
      m.strength = grown; m.first = p(3); m.second = p(4); break;
    case kPyStiffClayWater: m.strength = grown; m.first = p(3); break;
    case kPyApiSand: case kPySand: case kPyLiquefiedSand: m.strength = p(2); break;
    case kPyWeakRock: m.strength = grown; m.first = p(5); m.second = p(3); break;
    case kPyStrongRock: case kPySofteningRock: m.strength = grown; break;
    case kPyMassiveRock: m.strength = grown; m.first = p(3); m.second = p(5); break;
    case kPyElasticPlastic:
      if (m.layer_type == kLayerClay) { m.strength = grown; m.first = p(3); m.second = p(4); }
      else if (m.layer_type == kLayerSand) { m.strength = p(2); }
      else if (m.layer_type == kLayerWeakRock) { m.strength = grown; m.first = p(5); }
      break;
    case kPyElastic: m.second = p(4); break;
    default: break;
  }
  return m;
}

// The node's code and its models's pu stand for nothing when it has no formula: such a node
// is treated as air.
bool resists(const NodeModelInputs& m) { return m.code != kPyAir && m.code != kPyWater &&
                                               has_ultimate_resistance(m.code, m.layer_type); }

// The depth at which the node's own model has accumulated `target` from the surface, searched
// by Newton's method from `start`, never above the ground; the last depth when the search does
// not settle. The sum grows with the depth, so each depth tried narrows the bracket: one short
// of the target raises its floor (0 at first), one past it sets its ceiling, which stays open
// until a depth reaches the target. A Newton step that leaves the bracket is replaced by its
// midpoint, or while the bracket is open above by a depth twice the deepest short one and h
// further, so that the search reaches a target however deep within its updates.
double equivalent_depth(const NodeModelInputs& m, double length, double h, double start, double target) {
  double low = 0.0;
  double high = std::numeric_limits<double>::infinity();
  double z = std::max(start, low);
  const double dz = 0.05 * h;
  for (int updates = 0;; ++updates) {
    const double f0 = CALCULATEPILEPUSUM(m, length, z);
    const double f = f0 - target;
    if (std::fabs(f) < kSearchTolerance || updates == kSearchUpdates) break;
    (f < 0.0 ? low : high) = z;
    const double f1 = CALCULATEPILEPUSUM(m, length, z + dz);
    const double f2 = CALCULATEPILEPUSUM(m, length, z + 2.0 * dz);
    const double f3 = CALCULATEPILEPUSUM(m, length, z + 3.0 * dz);
    const double f4 = CALCULATEPILEPUSUM(m, length, z + 4.0 * dz);
    const double slope = (-25.0 * f0 + 48.0 * f1 - 36.0 * f2 + 16.0 * f3 - 3.0 * f4) / (12.0 * dz);
    if (slope == 0.0 || !std::isfinite(slope)) break;
    const double next = z - f / slope;
    if (std::isfinite(next) && next > low && next < high) {
      z = next;
    } else if (std::isfinite(high) && high > low) {
      z = 0.5 * (low + high);
    } else if (!std::isfinite(high)) {
      z = 2.0 * low + h;
    } else {
      break;
    }
  }
  return z;
}

}  // namespace

// Departure: the documented search for the equivalent depth is Newton's method alone, which on
// sloping ground stepped above the ground and kept a negative depth (and with it a negative
// ultimate resistance). Here the search never goes above the ground: a Newton step that leaves
// the depths known to bracket the target is replaced by bisection, or by a deeper depth while
// none has reached it yet. The search has no depth below which it stops looking, as Newton's
// method has none: on level ground a weak layer under a strong one takes its equivalent depth
// far below the pile's toe where the sum reaches the layers' resistance.
bool CALCULATEPILENODEPULAYERED(const LayeredPileInputs& in, const LayeredPileOutputs& out) {
  if (in.n < 1 || in.n > kMaxElements) return false;
  if (in.layer_count < 0 || in.layer_count > kMaxLateralLayers) return false;
  const auto layers = static_cast<std::size_t>(in.layer_count);
  const auto nodes = static_cast<std::size_t>(in.n) + 1;
  if (!detail::hold(layers, in.layer_type, in.under_water, in.thickness, in.p_multiplier) ||
      in.params.size() < layers * kLayerParams)
    return false;
  if (!detail::hold(nodes, out.used_depth, out.pu, out.pr, out.reference, out.vertical_stress) ||
      out.params.size() < nodes * kLayerParams)
    return false;

  std::fill_n(out.used_depth.begin(), nodes, 0.0);
  std::fill_n(out.params.begin(), nodes * kLayerParams, 0.0);
  std::fill_n(out.pu.begin(), nodes, 0.0);
  std::fill_n(out.pr.begin(), nodes, 0.0);
  std::fill_n(out.reference.begin(), nodes, 0.0);
  std::fill_n(out.vertical_stress.begin(), nodes, 0.0);

  const int nl = in.layer_count;
  std::array<Layer, kMaxLateralLayers> layer{};
  double null_thickness = 0.0;
  {
    double top = 0.0, stress = 0.0;
    for (int j = 1; j <= nl; ++j) {
      Layer& l = layer[static_cast<std::size_t>(j - 1)];
      const double t = in.thickness[static_cast<std::size_t>(j - 1)];
      const double thickness = t > 0.0 && std::isfinite(t) ? t : 0.0;
      const double gamma = layer_param(in, j, 1);
      l.effective_weight =
          in.under_water[static_cast<std::size_t>(j - 1)] == 1 ? gamma - kUnitWeightOfWater : gamma;
      l.top = top;
      l.bottom = top + thickness;
      l.stress_at_top = stress;
      l.code = py_code_of(layer_param(in, j, 6));
      stress += l.effective_weight * thickness;
      top = l.bottom;
      if (in.layer_type[static_cast<std::size_t>(j - 1)] == kLayerNull) null_thickness += thickness;
    }
  }
  // 1: the liquefied layer has a liquefied layer above it; 0: it has not; 3: no such layer.
  int liquefied_crust = 3;
  for (int j = 2; j <= nl; ++j)
    if (layer[static_cast<std::size_t>(j - 1)].code == kPyLiquefiedSand)
      liquefied_crust = layer[static_cast<std::size_t>(j - 2)].code == kPyLiquefiedSand ? 1 : 0;

  const double h = in.length / in.n;
  double previous_sum = 0.0;
  bool previous_resists = false;
  double segment_bottom = 0.0;
  for (std::size_t i = 1; i <= nodes; ++i) {
    const double zi = static_cast<double>(i - 1) * in.length / in.n;
    const double segment_top = segment_bottom;
    segment_bottom = segment_top + (i == 1 || i == nodes ? h / 2.0 : h);
    if (nl == 0) {
      out.used_depth[i - 1] = finite_or_zero(zi);
      previous_resists = false;
      continue;
    }
    // A node on a boundary takes the layer below (model::depth_order); below the last, the last.
    int j = nl;
    for (int l = 1; l <= nl; ++l) {
      const Layer& c = layer[static_cast<std::size_t>(l - 1)];
      if (model::depth_order(zi, c.top) >= 0 && model::depth_order(zi, c.bottom) < 0) {
        j = l;
        break;
      }
    }
    const Layer& l = layer[static_cast<std::size_t>(j - 1)];
    const double dz = zi - l.top;
    const double sigma = l.effective_weight * dz + l.stress_at_top;
    for (int k = 1; k <= kLayerParams; ++k)
      out.params[(static_cast<std::size_t>(k) - 1) * nodes + (i - 1)] = layer_param(in, j, k);
    out.vertical_stress[i - 1] = finite_or_zero(sigma);
    const double span = zi - null_thickness;
    const double average_weight =
        (i == 1 || std::fabs(span) < 1e-8) ? l.effective_weight : sigma / span;
    const NodeModelInputs m = node_model(in, j, l.code, dz, average_weight);

    double used = 0.0, sum = 0.0;
    double pu = 0.0, pr = 0.0, reference = 0.0;
    const bool node_resists = resists(m);
    if (i == 1) {
      used = 0.0;
      CALCULATEPILENODEPUSINGLELAYER(m, used, pu, pr, reference);
      sum = CALCULATEPILEPUSUM(m, in.length, h / 2.0);
    } else if (!node_resists) {
      used = zi;
    } else if (!previous_resists) {
      used = zi - segment_top;
      CALCULATEPILENODEPUSINGLELAYER(m, used, pu, pr, reference);
      sum = CALCULATEPILEPUSUM(m, in.length, used);
    } else {
      const double below_top = zi - segment_top;
      const double zeq = equivalent_depth(m, in.length, h, zi - h / 4.0, previous_sum);
      used = zeq + below_top;
      if (l.code == kPyWeakRock || l.code == kPyStrongRock) used = dz;
      else if (l.code == kPyLiquefiedSand && liquefied_crust == 0) used = 0.1 * sigma;
      used = std::isfinite(used) ? std::max(used, 0.0) : zi;
      CALCULATEPILENODEPUSINGLELAYER(m, used, pu, pr, reference);
      sum = CALCULATEPILEPUSUM(m, in.length, used + h / 2.0);
    }
    const double multiplier = in.p_multiplier[static_cast<std::size_t>(j - 1)];
    out.used_depth[i - 1] = finite_or_zero(used);
    out.pu[i - 1] = finite_or_zero(pu * multiplier);
    out.pr[i - 1] = finite_or_zero(pr * multiplier);
    out.reference[i - 1] = finite_or_zero(reference);
    previous_sum = sum;
    previous_resists = node_resists;
  }
  return true;
}

}  // namespace settlement_lateral
