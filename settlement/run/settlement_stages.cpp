// The settlement stages of one pile section: Fleming's curve of every selected pile length,
// the load-transfer settlement of those lengths step by step, and the t-z and q-z curve tables
// of every node. The capacity steps of the section have filled the workspace (SI).

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <thread>
#include <memory>
#include <span>
#include <vector>

#include "capacity/resistance.h"
#include "model/result_storage.h"
#include "run_internal.h"
#include "settlement/curve_tables.h"
#include "settlement/fleming.h"
#include "settlement/load_transfer.h"
#include "settlement/pile_integration.h"

namespace settlement_run::detail {
namespace {

constexpr int kSelected = 1;

bool selected(const model::ProjectModel& project, int length) {
  return project.SETTLEMENTPILELENGTHS.SELECTED[length] == kSelected;
}

// A node table from node 1 on, as the engine's arrays of `count` entries.
template <typename T>
std::span<const T> nodes_from_head(const capacity::NodeArray<T>& table, int count) {
  return {table.data(), static_cast<std::size_t>(count)};
}

std::vector<settlement::CurvePoints> curve_points(const model::Array<capacity::CurveValues, capacity::kMaxNodes>& table,
                                                  int count) {
  std::vector<settlement::CurvePoints> points(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) std::copy(table[n].begin(), table[n].end(), points[n - 1].begin());
  return points;
}

void fleming_stage(SectionRun& run) {
  model::ProjectModel& project = run.project;
  const capacity::SectionInput& in = *run.work.input;
  const capacity::SectionResistance& res = *run.work.resistance;
  const int N = in.N;
  if (N <= 0) return;
  const double L0 = run.work.nodes->null_thickness;
  const double P = project.PILEHEADLOAD.SETTLEMENTLOAD;
  model::SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;

  std::array<double, settlement::kFlemingPoints> settlement_points{};
  std::array<double, settlement::kFlemingPoints> load_points{};
  for (int i = 1; i <= N; ++i) {
    if (selected(project, i)) {
      const double L1 = in.Lmax * i / N - L0;
      double Ub;
      double Us;
      if (in.CLOSEDFLAG == 1) {
        Ub = res.plugged_force_mean[i + 1];
        Us = res.Qs[i + 1];
      } else {
        Ub = res.annulus_force_mean[i + 1];
        Us = (1.0 + in.shaft_reduction) * res.Qs[i + 1];
      }
      lengths.OLDFLEMINGMS = lengths.FLEMINGMS[i];
      lengths.OLDFLEMINGKE = lengths.FLEMINGKE[i];
      settlement::PILEFLEMINGFUNDARA(in.d1, run.ea, L1, L0, settlement::kFlemingPoints, lengths.OLDFLEMINGMS,
                                     lengths.OLDFLEMINGKE, lengths.FLEMINGEB[i], Ub, Us, settlement_points,
                                     load_points, P);
      model::store_fleming_curve(project, run.section, i, load_points, settlement_points);
    }
    run.progress.value(run.progress_base + 60 + static_cast<int>(10.0 * i / std::max(N, 1)));
  }
}

// What the solver reads of a section, shared by the pile lengths: the node tables of the
// section with D and EA at every node and the user curves as the engine holds them.
class SectionPile {
 public:
  explicit SectionPile(const SectionRun& run)
      : run_(run), in_(*run.work.input), nodes_(*run.work.nodes), res_(*run.work.resistance) {
    const int node_count = in_.N + 1;
    diameter_->fill(in_.d1);
    ea_->fill(run.ea);
    tz_y_ = curve_points(nodes_.tz_y, node_count);
    tz_x_ = curve_points(nodes_.tz_x, node_count);
    qz_y_ = curve_points(nodes_.qz_y, node_count);
    qz_x_ = curve_points(nodes_.qz_x, node_count);
  }

  // The solver's description of pile length v: its nodes 1..v+1.
  settlement::PileDescription length(int v) const {
    const int count = v + 1;
    const auto first = static_cast<std::size_t>(count);
    settlement::PileDescription pile;
    pile.n = v;
    pile.material_model = nodes_from_head(nodes_.MODELNUMBER, count);
    pile.diameter = nodes_from_head(*diameter_, count);
    pile.unit_base = nodes_from_head(run_.solver_unit_base, count);
    // Column v of the shaft table: the unit shaft resistance of pile length v at its nodes.
    pile.unit_shaft = std::span<const double>(res_.shaft).subspan(capacity::table_index(in_.N, 1, v), first);
    pile.dimension1 = in_.d1;
    pile.dimension2 = in_.d2;
    pile.dimension3 = in_.d3;
    pile.dimension4 = in_.d4;
    pile.perimeter = run_.work.properties.perimeter;
    pile.section_type = in_.SECTIONTYPE;
    pile.plugged = in_.CLOSEDFLAG;
    pile.shaft_reduction = in_.shaft_reduction;
    pile.ea = nodes_from_head(*ea_, count);
    pile.depth = nodes_from_head(nodes_.z, count);
    pile.base_area = run_.base_area;
    pile.tz_points = nodes_from_head(nodes_.tz_points, count);
    pile.tz_y = std::span(tz_y_).first(first);
    pile.tz_x = std::span(tz_x_).first(first);
    pile.tz_model = nodes_from_head(nodes_.tz_model, count);
    pile.qz_model = nodes_from_head(nodes_.qz_model, count);
    pile.tz_stiffness = nodes_from_head(nodes_.tz_modulus, count);
    pile.residual_ratio = nodes_from_head(nodes_.residual_ratio, count);
    pile.modulus = nodes_from_head(nodes_.modulus, count);
    pile.poisson = nodes_from_head(nodes_.poisson, count);
    pile.eps50 = nodes_from_head(nodes_.eps50, count);
    pile.qz_points = nodes_from_head(nodes_.qz_points, count);
    pile.qz_y = std::span(qz_y_).first(first);
    pile.qz_x = std::span(qz_x_).first(first);
    return pile;
  }

 private:
  const SectionRun& run_;
  const capacity::SectionInput& in_;
  const capacity::SectionNodeData& nodes_;
  const capacity::SectionResistance& res_;
  std::unique_ptr<capacity::NodeArray<double>> diameter_ = std::make_unique<capacity::NodeArray<double>>();
  std::unique_ptr<capacity::NodeArray<double>> ea_ = std::make_unique<capacity::NodeArray<double>>();
  std::vector<settlement::CurvePoints> tz_y_, tz_x_, qz_y_, qz_x_;
};

// The K load steps of one selected pile length: each step's head settlement and status, and the
// curve and profiles of the last step (the full load). Solved by whichever thread claims it;
// steps_done tells the GUI thread how far the solution has got (K + 1 when it failed, with
// steps_solved the steps it had before, which are stored as a single thread would).
struct LengthSolution {
  int length = 0;
  std::vector<double> settlement;
  std::vector<std::int32_t> status;
  std::vector<double> force, displacement, mobilised;
  std::array<double, settlement::kTrialPoints> curve_force{};
  std::array<double, settlement::kTrialPoints> curve_settlement{};
  std::atomic<bool> claimed{false};
  std::atomic<int> steps_done{0};
  int steps_solved = 0;  // set before steps_done becomes K + 1
  RunWork work{};
  std::exception_ptr failure;
};

struct StepLoads {
  double P = 0.0;
  int K = 0;
  double inverse_k = 0.0;  // 1/K, once per section
  double load(int k) const { return P * k * inverse_k; }
};

// Solves the steps of a length in order with the solver of the calling thread: the length's
// table is built once per direction of load, and the profiles are taken at the last step alone,
// the only one stored. after_step(k) runs once step k is in the solution.
template <typename AfterStep>
void solve_length(const SectionPile& section, const StepLoads& loads, LengthSolution& solution,
                  settlement::PileLengthSolver& solver, AfterStep&& after_step) {
  try {
    const settlement::PileDescription pile = section.length(solution.length);
    const auto count = static_cast<std::size_t>(solution.length + 1);
    solution.settlement.assign(static_cast<std::size_t>(loads.K), 0.0);
    solution.status.assign(static_cast<std::size_t>(loads.K), settlement::kLoadNotCarried);
    solution.force.assign(count, 0.0);
    solution.displacement.assign(count, 0.0);
    solution.mobilised.assign(count, 0.0);
    settlement::SettlementResult result;
    result.force = solution.force;
    result.displacement = solution.displacement;
    result.mobilised_shaft = solution.mobilised;
    bool prepared = false;
    bool tension = false;
    for (int k = 1; k <= loads.K; ++k) {
      const double load = loads.load(k);
      if (!prepared || (load < 0.0) != tension) {
        tension = load < 0.0;
        prepared = true;
        if (solver.prepare(pile, tension)) {
          solution.work.integrations += settlement::kTrialPoints - 1;
          solution.work.element_integrations += std::int64_t{settlement::kTrialPoints - 1} * solution.length;
          solution.work.tz_evaluations += solver.table_tz_evaluations();
        }
      }
      solver.solve(load, result, k == loads.K);
      solution.settlement[static_cast<std::size_t>(k - 1)] = result.head_settlement;
      solution.status[static_cast<std::size_t>(k - 1)] = result.status;
      solution.work.integrations += result.integrations;
      solution.work.element_integrations += std::int64_t{result.integrations} * solution.length;
      solution.work.tz_evaluations += result.tz_evaluations;
      if (k == loads.K) {
        solution.curve_force = result.curve_force;
        solution.curve_settlement = result.curve_settlement;
      }
      solution.steps_done.store(k, std::memory_order_release);
      solution.steps_done.notify_all();
      after_step(k);
    }
  } catch (...) {
    solution.failure = std::current_exception();
    solution.steps_solved = solution.steps_done.load(std::memory_order_relaxed);
    solution.steps_done.store(loads.K + 1, std::memory_order_release);
    solution.steps_done.notify_all();
  }
}

// Helpers that solve the selected lengths of a section in parallel, in the order of the lengths,
// while the GUI thread reports and stores them; joined when the stage ends, however it ends.
class LengthSolvers {
 public:
  LengthSolvers(const SectionPile& section, const StepLoads& loads, std::vector<LengthSolution>& solutions)
      : section_(section), loads_(loads), solutions_(solutions) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = solutions.size() < 2 ? 0 : std::min<std::size_t>(cores, solutions.size());
    // No thread to be had (no resources or no memory for it): the GUI thread solves what nobody
    // claimed. Nothing is thrown from here, so no thread runs on with stop_ unset.
    try {
      threads_.reserve(wanted);
      for (std::size_t i = 0; i < wanted; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::exception&) {
    }
  }
  ~LengthSolvers() { stop_.store(true); }  // the threads join after the flag is set

 private:
  void work() {
    settlement::PileLengthSolver solver;
    for (LengthSolution& solution : solutions_) {
      if (stop_.load()) return;
      if (!solution.claimed.exchange(true)) solve_length(section_, loads_, solution, solver, [](int) {});
    }
  }

  const SectionPile& section_;
  const StepLoads& loads_;
  std::vector<LengthSolution>& solutions_;
  std::atomic<bool> stop_{false};
  std::vector<std::jthread> threads_;  // last member: joined first, after stop_ is set
};

void load_transfer_stage(SectionRun& run) {
  model::ProjectModel& project = run.project;
  const int N = run.work.input->N;
  const StepLoads loads{project.PILEHEADLOAD.SETTLEMENTLOAD, project.PILEHEADLOAD.LOADINCREMENTS,
                        1.0 / project.PILEHEADLOAD.LOADINCREMENTS};
  const SectionPile section(run);

  std::size_t selected_count = 0;
  for (int v = 1; v <= N; ++v) selected_count += selected(project, v) ? 1 : 0;
  std::vector<LengthSolution> solutions(selected_count);
  for (int v = 1, j = 0; v <= N; ++v)
    if (selected(project, v)) solutions[static_cast<std::size_t>(j++)].length = v;
  LengthSolvers solvers(section, loads, solutions);
  settlement::PileLengthSolver solver;

  // Step k of a solved length, in the order a single thread would give it.
  auto report_step = [&](const LengthSolution& solution, int k) {
    const int v = solution.length;
    if (k == 1 || k == loads.K || k % 5 == 0) {
      const double done = (v - 1) + static_cast<double>(k) / loads.K;
      run.progress.value(run.progress_base + 70 + static_cast<int>(18.0 * done / std::max(N, 1)));
    }
    const std::int32_t status = solution.status[static_cast<std::size_t>(k - 1)];
    model::store_load_step(project, run.section, v, k, loads.load(k),
                           solution.settlement[static_cast<std::size_t>(k - 1)], status);
    if (status != settlement::kLoadCarried) run.all_steps_carried = false;
  };

  // The lengths selected when the stage began, whatever the selection holds by now.
  std::size_t next = 0;
  for (int v = 1; v <= N; ++v) {
    if (next == solutions.size() || solutions[next].length != v) {
      model::clear_step_status(project, v);
      continue;
    }
    LengthSolution& solution = solutions[next++];
    if (!solution.claimed.exchange(true)) {
      solve_length(section, loads, solution, solver, [&](int k) { report_step(solution, k); });
    } else {
      for (int k = 1; k <= loads.K; ++k) {
        int done = solution.steps_done.load(std::memory_order_acquire);
        while (done < k) {
          solution.steps_done.wait(done, std::memory_order_acquire);
          done = solution.steps_done.load(std::memory_order_acquire);
        }
        if (done > loads.K && k > solution.steps_solved) break;
        report_step(solution, k);
      }
    }
    if (solution.failure) std::rethrow_exception(solution.failure);
    run.solver_work.integrations += solution.work.integrations;
    run.solver_work.element_integrations += solution.work.element_integrations;
    run.solver_work.tz_evaluations += solution.work.tz_evaluations;
    // The curve and the profiles of the last step, the full load.
    model::store_load_transfer_curve(project, run.section, v, solution.curve_force, solution.curve_settlement);
    model::store_distribution(project, run.section, v, solution.force, solution.displacement, solution.mobilised);
  }
}

void curve_stage(SectionRun& run) {
  model::ProjectModel& project = run.project;
  const capacity::SectionInput& in = *run.work.input;
  const capacity::SectionNodeData& nodes = *run.work.nodes;
  const capacity::SectionResistance& res = *run.work.resistance;
  const int N = in.N;
  const int node_count = N + 1;

  auto curves = std::make_unique<settlement::CurveTableInputs>();
  settlement::CurveTableInputs& c = *curves;
  c.n = N;
  capacity::GETPILESECTIONEQUIVALENTDIAMETER(in.SECTIONTYPE, in.d1, in.d2, in.d3, in.d4, c.shaft_diameter,
                                             c.base_diameter);
  for (int n = 1; n <= node_count; ++n) {
    c.material_model_number[n] = nodes.MODELNUMBER[n];
    c.qmax[n] = res.unit_base[n];
    c.tmax[n] = res.fs(n, N);
    c.nodes[n] = n;
    c.tz_points[n] = nodes.tz_points[n];
    c.tz_ratio[n] = nodes.tz_y[n];
    c.tz_disp[n] = nodes.tz_x[n];
    c.tz_model[n] = nodes.tz_model[n];
    c.qz_model[n] = nodes.qz_model[n];
    c.tz_modulus[n] = nodes.tz_modulus[n];
    c.residual_ratio[n] = nodes.residual_ratio[n];
    c.qz_modulus[n] = nodes.modulus[n];
    c.qz_poisson[n] = nodes.poisson[n];
    c.qz_eps50[n] = nodes.eps50[n];
    c.qz_points[n] = nodes.qz_points[n];
    c.qz_ratio[n] = nodes.qz_y[n];
    c.qz_disp[n] = nodes.qz_x[n];
  }
  c.node_count = node_count;

  auto tables = std::make_unique<settlement::CurveTableOutputs>();
  settlement::CALCULATEZDISPTUNIT(c, *tables);
  run.progress.value(run.progress_base + 95);

  for (int n = 1; n <= node_count; ++n) {
    model::store_tz_curve(project, run.section, n, tables->tz_displacement[n], tables->tz_resistance[n]);
    model::store_qz_curve(project, run.section, n, tables->qz_displacement[n], tables->qz_resistance[n]);
  }
}

}  // namespace

void run_settlement_stages(SectionRun& run) {
  run.progress.phase(RunPhase::fleming, run.section);
  fleming_stage(run);

  run.progress.value(run.progress_base + 70);
  run.progress.text("Calculating the pile settlement..." + run.label);
  run.progress.phase(RunPhase::settlement, run.section);
  load_transfer_stage(run);

  run.progress.value(run.progress_base + 90);
  run.progress.text("Calculating T-Z and Q-Z Curves..." + run.label);
  run.progress.phase(RunPhase::curves, run.section);
  curve_stage(run);
}

}  // namespace settlement_run::detail
