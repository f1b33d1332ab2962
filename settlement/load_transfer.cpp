#include "settlement/load_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pile_walk.h"

namespace settlement {

std::array<double, kTrialPoints> trial_toe_displacements() {
  std::array<double, kTrialPoints> x{};
  x[0] = 0.0;
  const double decades[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4};
  for (std::size_t j = 1; j <= 6; ++j) x[j] = decades[j - 1];
  // Each from the one before: the closed form 1e-4 * 1.155^k can differ in the last digit.
  for (std::size_t j = 7; j < kTrialPoints; ++j) x[j] = x[j - 1] * 1.155;
  return x;
}

ToeDisplacement GETTOEDISPFROMHEADFORCE(std::int32_t entries,
                                        std::span<const double> displacements,
                                        std::span<const double> forces, double target) {
  ToeDisplacement result;
  if (entries < 1) return result;
  const std::size_t m = std::min({static_cast<std::size_t>(entries), displacements.size(),
                                  forces.size()});
  if (m < 2) return result;
  const auto [lowest, highest] = std::minmax_element(forces.begin(), forces.begin() + m);
  if (target > *highest || target < *lowest) return result;
  for (std::size_t k = 1; k < m; ++k) {
    const double f0 = forces[k - 1];
    const double f1 = forces[k];
    if (!(f0 <= target && target <= f1)) continue;
    const double x0 = displacements[k - 1];
    // A flat interval at the target: its lower end is the least displacement that carries it.
    result.displacement = f1 == f0 ? x0 : x0 + (target - f0) * (displacements[k] - x0) / (f1 - f0);
    result.status = kLoadCarried;
    result.index = static_cast<std::int32_t>(k);
    return result;
  }
  return result;
}

PileLengthSolver::PileLengthSolver() : pile_(std::make_unique<detail::PreparedPile>()) {}
PileLengthSolver::~PileLengthSolver() = default;
PileLengthSolver::PileLengthSolver(PileLengthSolver&&) noexcept = default;
PileLengthSolver& PileLengthSolver::operator=(PileLengthSolver&&) noexcept = default;

bool PileLengthSolver::prepare(const PileDescription& pile, bool tension) {
  prepared_ = false;
  table_evaluations_ = 0;
  if (!pile_fits(pile)) return false;
  if (!pile_) pile_ = std::make_unique<detail::PreparedPile>();
  tension_ = tension;
  n_ = pile.n;
  // A pile in tension has no base resistance, only shaft resistance.
  pile_->prepare(pile, tension ? 0.0 : pile.unit_base[static_cast<std::size_t>(pile.n)]);

  displacements_ = trial_toe_displacements();
  forces_[0] = 0.0;
  settlements_[0] = 0.0;
  PileHeadResult walk{};
  for (std::size_t j = 1; j < kTrialPoints; ++j) {
    table_evaluations_ += pile_->walk(displacements_[j], false, walk);
    forces_[j] = walk.head_force;
    settlements_[j] = walk.head_displacement;
  }
  prepared_ = true;
  return true;
}

void PileLengthSolver::solve(double head_load, SettlementResult& result, bool profiles) const {
  result.head_settlement = 0.0;
  result.status = kLoadNotCarried;
  result.integrations = 0;
  result.tz_evaluations = 0;
  if (!prepared_) {
    result.curve_settlement.fill(0.0);
    result.curve_force.fill(0.0);
    if (profiles) {
      std::fill(result.force.begin(), result.force.end(), 0.0);
      std::fill(result.displacement.begin(), result.displacement.end(), 0.0);
      std::fill(result.mobilised_shaft.begin(), result.mobilised_shaft.end(), 0.0);
    }
    return;
  }
  result.curve_force = forces_;
  result.curve_settlement = settlements_;

  PileHeadResult walk{};
  if (profiles) walk = PileHeadResult{0.0, 0.0, result.force, result.displacement, result.mobilised_shaft};
  const double P = std::fabs(head_load);
  auto integrate = [&](double toe) {
    ++result.integrations;
    result.tz_evaluations += pile_->walk(toe, profiles, walk);
    return walk.head_force;
  };

  // The working tables, from the first tabulation; the search overwrites entries of them.
  std::array<double, kTrialPoints> X = displacements_;
  std::array<double, kTrialPoints> F = forces_;
  ToeDisplacement estimate = GETTOEDISPFROMHEADFORCE(kTrialPoints, X, F, P);
  double z = estimate.displacement;
  double force = integrate(z);
  for (int step = 1; step <= kMaxSearchSteps && !(std::fabs(force - P) < kForceTolerance); ++step) {
    const std::size_t k = static_cast<std::size_t>(std::max(estimate.index, 1));
    if (force < P) {
      X[k - 1] = z;
      F[k - 1] = force;
    } else if (force > P) {
      X[k] = z;
      F[k] = force;
    }
    estimate = GETTOEDISPFROMHEADFORCE(kTrialPoints, X, F, P);
    z = estimate.displacement;
    force = integrate(z);
  }

  result.head_settlement = walk.head_displacement;
  result.status = estimate.status;
  if (!profiles) return;
  // The profiles of the last walk; the mobilised resistance from its displacements.
  result.tz_evaluations += pile_->mobilise(walk);
  if (tension_) {
    for (std::size_t i = 0; i <= static_cast<std::size_t>(n_); ++i) {
      result.force[i] = -result.force[i];
      result.displacement[i] = -result.displacement[i];
    }
  }
}

void FUNDARASETTLEMENTANALYSIS(const PileDescription& pile, double head_load,
                               SettlementResult& result) {
  result.head_settlement = 0.0;
  std::fill(result.force.begin(), result.force.end(), 0.0);
  std::fill(result.displacement.begin(), result.displacement.end(), 0.0);
  std::fill(result.mobilised_shaft.begin(), result.mobilised_shaft.end(), 0.0);
  result.curve_settlement.fill(0.0);
  result.curve_force.fill(0.0);
  result.status = kLoadNotCarried;
  result.integrations = 0;
  result.tz_evaluations = 0;

  const PileHeadResult profiles{0.0, 0.0, result.force, result.displacement, result.mobilised_shaft};
  if (!pile_fits(pile) || !detail::profiles_fit(pile, profiles)) return;
  PileLengthSolver solver;
  if (!solver.prepare(pile, head_load < 0.0)) return;
  solver.solve(head_load, result, true);
  result.integrations += kTrialPoints - 1;
  result.tz_evaluations += solver.table_tz_evaluations();
}

}  // namespace settlement
