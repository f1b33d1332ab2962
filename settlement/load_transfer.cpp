#include "settlement/load_transfer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
  // The table's walks are independent of one another: they go up the pile side by side.
  constexpr std::size_t lanes = detail::PreparedPile::kLanes;
  std::array<detail::PreparedPile::Head, lanes> heads{};
  for (std::size_t j = 1; j < kTrialPoints; j += lanes) {
    const std::size_t count = std::min(lanes, kTrialPoints - j);
    pile_->walk_lanes(static_cast<int>(count), &displacements_[j], heads.data(), nullptr, 0);
    for (std::size_t i = 0; i < count; ++i) {
      table_evaluations_ += heads[i].evaluations;
      forces_[j + i] = heads[i].force;
      settlements_[j + i] = heads[i].displacement;
    }
  }
  prepared_ = true;
  return true;
}

void PileLengthSolver::solve(double head_load, SettlementResult& result, bool profiles) const {
  solve(std::span<const double>(&head_load, 1), std::span<SettlementResult>(&result, 1), profiles ? 0 : -1);
}

namespace {

// One load's search: the working tables, from the first tabulation (the search overwrites
// entries of them) and its estimate, the toe displacement of its next walk.
struct Search {
  std::size_t load = 0;  // index into the loads
  double P = 0.0;
  std::array<double, kTrialPoints> X{};
  std::array<double, kTrialPoints> F{};
  ToeDisplacement estimate;
  int step = 0;
};

// Whether storing `value` over `entry` changes it, bit for bit (a zero's sign included).
bool replaces(double entry, double value) {
  return std::bit_cast<std::uint64_t>(entry) != std::bit_cast<std::uint64_t>(value);
}

}  // namespace

void PileLengthSolver::solve(std::span<const double> head_loads, std::span<SettlementResult> results,
                             int profiles_of) const {
  const std::size_t loads = std::min(head_loads.size(), results.size());
  const bool any_profiles = profiles_of >= 0 && static_cast<std::size_t>(profiles_of) < loads;
  for (std::size_t i = 0; i < loads; ++i) {
    SettlementResult& result = results[i];
    const bool profiles = any_profiles && i == static_cast<std::size_t>(profiles_of);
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
      continue;
    }
    result.curve_force = forces_;
    result.curve_settlement = settlements_;
  }
  if (!prepared_) return;

  // Up to kLanes searches walk the pile together; a search that ends gives its lane to the next
  // load. Each search's arithmetic is the single search's, step for step.
  constexpr int lanes = detail::PreparedPile::kLanes;
  std::array<Search, lanes> searches;
  std::array<double, lanes> toes{};
  std::array<detail::PreparedPile::Head, lanes> heads{};
  int active = 0;
  std::size_t next = 0;
  auto start = [&](Search& search) {
    search.load = next++;
    search.P = std::fabs(head_loads[search.load]);
    search.X = displacements_;
    search.F = forces_;
    search.estimate = GETTOEDISPFROMHEADFORCE(kTrialPoints, search.X, search.F, search.P);
    search.step = 0;
  };
  while (active < lanes && next < loads) start(searches[static_cast<std::size_t>(active++)]);

  PileHeadResult walk{};
  while (active > 0) {
    int profile_lane = -1;
    for (int l = 0; l < active; ++l) {
      const Search& search = searches[static_cast<std::size_t>(l)];
      toes[static_cast<std::size_t>(l)] = search.estimate.displacement;
      if (any_profiles && search.load == static_cast<std::size_t>(profiles_of)) profile_lane = l;
    }
    if (profile_lane >= 0) {
      SettlementResult& result = results[static_cast<std::size_t>(profiles_of)];
      walk = PileHeadResult{0.0, 0.0, result.force, result.displacement, result.mobilised_shaft};
    }
    pile_->walk_lanes(active, toes.data(), heads.data(), profile_lane >= 0 ? &walk : nullptr,
                      std::max(profile_lane, 0));

    int kept = 0;
    for (int l = 0; l < active; ++l) {
      Search& search = searches[static_cast<std::size_t>(l)];
      SettlementResult& result = results[search.load];
      const double z = search.estimate.displacement;
      const double force = heads[static_cast<std::size_t>(l)].force;
      ++result.integrations;
      result.tz_evaluations += heads[static_cast<std::size_t>(l)].evaluations;
      const double P = search.P;
      bool done = std::fabs(force - P) < kForceTolerance || search.step == kMaxSearchSteps;
      if (!done) {
        ++search.step;
        const std::size_t k = static_cast<std::size_t>(std::max(search.estimate.index, 1));
        bool moved = false;
        if (force < P) {
          moved = replaces(search.X[k - 1], z) || replaces(search.F[k - 1], force);
          search.X[k - 1] = z;
          search.F[k - 1] = force;
        } else if (force > P) {
          moved = replaces(search.X[k], z) || replaces(search.F[k], force);
          search.X[k] = z;
          search.F[k] = force;
        }
        if (moved) {
          search.estimate = GETTOEDISPFROMHEADFORCE(kTrialPoints, search.X, search.F, P);
        } else {
          // The tables are as they were, so the estimate is too: every step left would walk
          // this walk again to the same force (a load beyond the table walks a toe at rest).
          // The search ends here; the counts say what was walked.
          search.step = kMaxSearchSteps;
          done = true;
        }
      }
      if (done) {
        result.head_settlement = heads[static_cast<std::size_t>(l)].displacement;
        result.status = search.estimate.status;
        if (any_profiles && search.load == static_cast<std::size_t>(profiles_of)) {
          // The profiles of the last walk; the mobilised resistance from its displacements.
          result.tz_evaluations += pile_->mobilise(walk);
          if (tension_) {
            for (std::size_t i = 0; i <= static_cast<std::size_t>(n_); ++i) {
              result.force[i] = -result.force[i];
              result.displacement[i] = -result.displacement[i];
            }
          }
        }
        if (next < loads) {
          start(search);
          done = false;
        }
      }
      if (!done) searches[static_cast<std::size_t>(kept++)] = search;
    }
    active = kept;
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
