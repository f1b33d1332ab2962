#pragma once
// The lateral pile solver: a pile of n bending elements on nonlinear p-y springs, loaded at the
// head and at listed nodes by forces, moments and an imposed soil movement. The load is applied
// by an arc-length method with a load factor from 0 to 1; an outer loop of cycles settles the
// load the soil movement puts on the pile. SI units (m, kN, kPa, kN.m); soil movements in mm.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace settlement_lateral {

// LATERALSOLVERSTATUS.
inline constexpr std::int32_t kLateralCycleRunning = 0;
inline constexpr std::int32_t kLateralNoRoot = 100;
inline constexpr std::int32_t kLateralStepAccepted = 101;
inline constexpr std::int32_t kLateralBeyondFullLoad = 102;
inline constexpr std::int32_t kLateralIterationLimit = 103;
inline constexpr std::int32_t kLateralFullLoad = 104;
inline constexpr std::int32_t kLateralStepLimit = 105;
inline constexpr std::int32_t kLateralDisplacementLimit = 106;
inline constexpr std::int32_t kLateralConverged = 107;

// Arguments 1 to 34 of TAVIRSOLVER (26 is not read). Spans hold at least their counts.
struct LateralSolverInput {
  std::int32_t n = 0;                  // 1: elements, 1 to 500
  std::int32_t iteration_limit = 0;    // 2: per step
  std::int32_t step_limit = 0;         // 3: NS, also the cycle limit and the history length
  double tolerance = 0.0;              // 4: step-end and cycle-end tests
  double allowable = 0.0;              // 5: m, against every entry of u, rotations included
  double arc_factor = 1.0;             // 6: first arc length / |first tangent solution|
  double length = 0.0;                 // 7: L (m)
  double width = 0.0;                  // 8: D (m)
  double modulus = 0.0;                // 9: E (kPa)
  double inertia = 0.0;                // 10: I (m4)
  double batter_angle = 0.0;           // 11: degrees
  double slope_angle = 0.0;            // 12: degrees
  std::int32_t ei_option = 0;          // 13: 1 elastic-perfectly-plastic pile
  std::int32_t segment_count = 0;      // 14
  std::span<const double> segment_length;  // 15: m, from the head down
  std::span<const double> segment_value;   // 16: Mu (kN.m) with option 1, else EI (kN.m2)
  std::int32_t head_condition = 0;     // 17: 1 fixed, 2 rotational spring, else free
  double head_spring = 0.0;            // 18: kN.m/rad
  std::int32_t layer_count = 0;        // 19: 0 to 50
  std::span<const std::int32_t> layer_type;   // 20
  std::span<const std::int32_t> under_water;  // 21
  std::span<const double> thickness;          // 22: m
  std::span<const double> layer_params;       // 23: 8 per layer, the p-y code sixth
  std::int32_t loading = 1;            // 24: 1 static, else cyclic
  std::int32_t cycles = 0;             // 25
  double head_shear = 0.0;             // 27: H (kN); its sign is the load direction
  double head_moment = 0.0;            // 28: M (kN.m)
  std::int32_t list_count = 0;         // 29
  std::span<const std::int32_t> list_node;    // 30: 1 to n + 1
  std::span<const double> list_force;         // 31: kN
  std::span<const double> list_moment;        // 32: kN.m
  std::span<const double> list_soil;          // 33: mm; the first is also node 1's
  std::span<const double> p_multiplier;       // 34: per layer
  // The work matrices K_t and K_s: in band storage (a column reaches three rows above its
  // diagonal), or dense of side 2n + 2. The results are the same bit for bit (only a zero's sign
  // may differ); the band takes a fraction of the time and memory.
  bool dense_matrices = false;
};

// Arguments 35 to 51: n + 1 entries per node, NS per history.
struct LateralSolverOutput {
  std::vector<double> pu, pr, reference, used_depth, vertical_stress;       // 35-39
  std::vector<double> deflection, rotation, moment, shear, reaction;        // 40-44
  std::vector<double> secant;                                               // 45
  std::vector<double> ei;                                                   // 46
  std::vector<double> history_lambda, history_head, history_rotation, history_moment;  // 47-50
  std::int32_t last_step = 0;                                               // 51
  // Not an argument: the equilibrium iterations of the call, over all its cycles and steps, for
  // the measure of a call's work.
  std::int64_t iterations = 0;
};

// Called once per step with the cycle, the step, the load factor and the head deflection.
using LateralStepHook = std::function<void(std::int32_t, std::int32_t, double, double)>;

// DISPLAYSTEPINFO, the default hook, and DEBUGPURESULTS: both do nothing.
void DISPLAYSTEPINFO(std::int32_t cycle, std::int32_t step, double lambda, double head);
void DEBUGPURESULTS();

// TAVIRSOLVER. Returns false, changing neither `out` nor `status`, for NS < 1, n outside
// 1..500, a layer count outside 0..50, a negative segment or list count, a span shorter than
// its count, or L, D or EI0 not positive and finite. Otherwise runs and leaves the final code
// in `status`: 104 (cycle limit used up), 105, 106 or 107. With no reference load at the start
// of a cycle (no loads, no soil movement where a spring holds) it returns 107 at once, with
// zero displacements and forces and the node resistances filled.
bool TAVIRSOLVER(const LateralSolverInput& in, LateralSolverOutput& out, std::int32_t& status,
                 const LateralStepHook& hook = DISPLAYSTEPINFO);

}  // namespace settlement_lateral
