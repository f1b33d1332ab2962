#pragma once
// The ultimate lateral soil resistance along a pile: per node the layer, its parameters, the
// effective vertical stress, the depth its p-y curve is taken at, the ultimate and residual
// resistance pu and pr and the reference displacement of the curve. SI units: m, kN, kPa,
// kN/m3; angles in degrees; rock strengths in MPa.

#include <cstdint>
#include <span>

#include "settlement_lateral/py_curves.h"

namespace settlement_lateral {

inline constexpr int kLayerParams = 8;   // parameters of a layer, the p-y code the sixth
inline constexpr int kMaxElements = 500;
inline constexpr int kMaxLateralLayers = 50;

// Layer types.
inline constexpr std::int32_t kLayerNull = 1;
inline constexpr std::int32_t kLayerClay = 2;
inline constexpr std::int32_t kLayerSand = 3;
inline constexpr std::int32_t kLayerWeakRock = 4;

// Arguments 1 to 12 of CALCULATEPILENODEPUSINGLELAYER: one node's model at a depth.
struct NodeModelInputs {
  std::int32_t code = 0;           // 1: PYMODELCODE
  std::int32_t layer_type = 0;     // 2
  std::int32_t under_water = 0;    // 3: not read
  double unit_weight = 0.0;        // 4: average effective unit weight above the node (kN/m3)
  double strength = 0.0;           // 5: s at the node
  double first = 0.0;              // 6: first model parameter
  double second = 0.0;             // 7: second model parameter
  std::int32_t loading = kStaticLoading;  // 8
  double slope_angle = 0.0;        // 9: ground surface angle (degrees)
  double batter_angle = 0.0;       // 10: pile batter angle (degrees)
  double head_load = 0.0;          // 11: lateral head load H; its sign is the load direction
  double width = 0.0;              // 12: D (m)
};

// True when the code has an ultimate resistance for the layer type: the sixteen codes, 51 only
// in layer types 2 to 4.
[[nodiscard]] bool has_ultimate_resistance(std::int32_t code, std::int32_t layer_type) noexcept;

// CALCULATEPILENODEPUSINGLELAYER: pu, pr and the reference displacement at depth z. A code
// without a formula writes nothing; 11, 12 and 52 leave the reference displacement alone.
void CALCULATEPILENODEPUSINGLELAYER(const NodeModelInputs& node, double z, double& pu,
                                    double& pr, double& reference) noexcept;

// CALCULATEPILEPUSUM: the integral of pu (batter factor included) from 0 to zb by the
// trapezoid rule on 100 steps of max(L, zb) / 100; kN. 0 for a code without a formula.
[[nodiscard]] double CALCULATEPILEPUSUM(const NodeModelInputs& node, double length,
                                        double zb) noexcept;

// Arguments 1 to 13 of CALCULATEPILENODEPULAYERED. Per-layer spans hold layer_count entries,
// params 8 per layer, parameter number varying fastest.
struct LayeredPileInputs {
  std::int32_t n = 0;              // 1: pile elements, 1 to 500
  double width = 0.0;              // 2: D (m)
  double length = 0.0;             // 3: L (m)
  double batter_angle = 0.0;       // 4: degrees
  double slope_angle = 0.0;        // 5: degrees
  std::int32_t loading = kStaticLoading;  // 6
  std::int32_t layer_count = 0;    // 7: 0 to 50
  std::span<const std::int32_t> layer_type;   // 8
  std::span<const std::int32_t> under_water;  // 9: 1 below the water table
  std::span<const double> thickness;          // 10: m; a negative one counts as 0
  std::span<const double> params;             // 11
  double head_load = 0.0;                     // 12: only its sign counts
  std::span<const double> p_multiplier;       // 13
};

// Arguments 14 to 19: n + 1 entries each, node 1 at the pile head; params (n + 1) x 8 with the
// node varying fastest.
struct LayeredPileOutputs {
  std::span<double> used_depth;      // 14: m
  std::span<double> params;          // 15
  std::span<double> pu;              // 16: kN/m, times the layer's p-multiplier
  std::span<double> pr;              // 17: kN/m, times the layer's p-multiplier
  std::span<double> reference;       // 18: m
  std::span<double> vertical_stress; // 19: kPa, effective
};

// CALCULATEPILENODEPULAYERED. Returns false, with nothing written, for n outside 1..500, a
// layer count outside 0..50 or a span shorter than its count. Every output is cleared first;
// a node without a model (no layer, air, water, a code without a formula) resists nothing.
bool CALCULATEPILENODEPULAYERED(const LayeredPileInputs& in, const LayeredPileOutputs& out);

}  // namespace settlement_lateral
