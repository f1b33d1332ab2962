#pragma once
// The load-transfer settlement of one pile length under one head load: the head force is
// tabulated over 51 trial toe displacements by the element integration, and the toe
// displacement that carries the load is found in that table by inverse linear interpolation,
// refined by false position. SI units: m, kN, kPa.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "settlement/pile_integration.h"

namespace settlement {

inline constexpr int kTrialPoints = 51;

// Statuses of the solver and of GETTOEDISPFROMHEADFORCE.
inline constexpr std::int32_t kLoadCarried = 400;    // a bracketing interval was found
inline constexpr std::int32_t kLoadNotCarried = 0;   // the load lies outside the head forces

// The search ends when the head force is within this many kN of the load, or after so many steps.
inline constexpr double kForceTolerance = 0.01;
inline constexpr int kMaxSearchSteps = 25;

// The 51 trial toe displacements (m): 0; 1e-9 to 1e-4 by tens; then each 1.155 times the one
// before, by repeated multiplication, up to 0.05670316571273694 m.
[[nodiscard]] std::array<double, kTrialPoints> trial_toe_displacements();

struct ToeDisplacement {
  double displacement = 0.0;     // m
  std::int32_t status = kLoadNotCarried;
  std::int32_t index = 0;        // k of the interval from entry k - 1 to entry k, from 0
};

// GETTOEDISPFROMHEADFORCE: the first rising interval of the table whose head forces hold the
// target (ends included) gives the toe displacement by linear interpolation; a flat interval
// at the target gives its lower end. A target outside the forces, or held by no rising
// interval, gives 0 with status 0. `entries` beyond either array count as far as they go.
[[nodiscard]] ToeDisplacement GETTOEDISPFROMHEADFORCE(std::int32_t entries,
                                                      std::span<const double> displacements,
                                                      std::span<const double> forces,
                                                      double target);

// Outputs 33 to 39 of FUNDARASETTLEMENTANALYSIS; the profiles are the caller's arrays of n + 1
// entries, node 0 (the head) first.
struct SettlementResult {
  double head_settlement = 0.0;                      // 33: m, positive in tension too
  std::span<double> force;                           // 34: kN, negated in tension
  std::span<double> displacement;                    // 35: m, negated in tension
  std::span<double> mobilised_shaft;                 // 36: kPa
  std::array<double, kTrialPoints> curve_settlement{};  // 37: head settlement, as tabulated
  std::array<double, kTrialPoints> curve_force{};       // 38: head force (kN), as tabulated
  std::int32_t status = kLoadNotCarried;             // 39
  // Element integrations the call ran: 50 for the table, 1 for the first estimate and one per
  // search step.
  std::int32_t integrations = 0;
  // T-Z curve evaluations of those integrations (their passes and the mobilised profiles).
  std::int64_t tz_evaluations = 0;
};

namespace detail {
class PreparedPile;
}

// The load-transfer solution of one pile length under loads of one direction. The table of head
// force and head settlement over the trial toe displacements depends on the pile and the
// direction alone: prepare() builds it once (50 element integrations), and each load is solved
// from a copy of it with the arithmetic of FUNDARASETTLEMENTANALYSIS, which solves its one load
// this way. A prepared solver is read only by solve(), which several threads may call at once.
class PileLengthSolver {
 public:
  PileLengthSolver();
  ~PileLengthSolver();
  PileLengthSolver(PileLengthSolver&&) noexcept;
  PileLengthSolver& operator=(PileLengthSolver&&) noexcept;

  // Tabulates the pile for loads in tension (base resistance none) or compression, keeping the
  // storage of the pile before. False, and nothing to solve, when the description does not fit
  // (pile_fits).
  [[nodiscard]] bool prepare(const PileDescription& pile, bool tension);

  // Solves a head load of the prepared direction: outputs 33, 37, 38 and 39 of
  // FUNDARASETTLEMENTANALYSIS with the counts of this load's integrations (the table's are
  // prepare's). With `profiles` outputs 34 to 36 as well, into profiles of n + 1 entries or
  // more; without, the profiles are left alone. Unprepared: the outputs are cleared, status 0.
  void solve(double head_load, SettlementResult& result, bool profiles) const;

  // Solves several head loads of the prepared direction, each as solve() would: results[i] for
  // head_loads[i], the profiles into results[profiles_of] alone (none when it is out of range).
  // The loads' searches run side by side, so their integrations overlap.
  void solve(std::span<const double> head_loads, std::span<SettlementResult> results, int profiles_of) const;

  // The T-Z evaluations of the table's integrations.
  [[nodiscard]] std::int64_t table_tz_evaluations() const { return table_evaluations_; }

 private:
  std::unique_ptr<detail::PreparedPile> pile_;
  bool prepared_ = false;
  bool tension_ = false;
  std::int32_t n_ = 0;
  std::array<double, kTrialPoints> displacements_{};
  std::array<double, kTrialPoints> forces_{};
  std::array<double, kTrialPoints> settlements_{};
  std::int64_t table_evaluations_ = 0;
};

// FUNDARASETTLEMENTANALYSIS: the settlement of the pile under the head load (kN; below 0 is
// tension, carried by the shaft alone). Every output is cleared first; a description that does
// not fit (pile_fits) or profiles shorter than n + 1 leave them cleared, status 0.
void FUNDARASETTLEMENTANALYSIS(const PileDescription& pile, double head_load,
                               SettlementResult& result);

}  // namespace settlement
