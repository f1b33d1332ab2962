// The settlement stages of one pile section: Fleming's curve of every selected pile length,
// the load-transfer settlement of those lengths step by step, and the t-z and q-z curve tables
// of every node. The capacity steps of the section have filled the workspace (SI).

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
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

void curve_points(const model::Array<capacity::CurveValues, capacity::kMaxNodes>& table, int count,
                  std::vector<settlement::CurvePoints>& points) {
  points.resize(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) std::copy(table[n].begin(), table[n].end(), points[n - 1].begin());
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
        // Fleming's shaft: the outside shaft and the inside reduced, taken as large as the
        // outside (as the capacity table's totals count it, results/values/capacity_values.cpp);
        // the segment forces and the load transfer count the inside by d2 / d1
        // (capacity/resistance.cpp, settlement/pile_integration.cpp).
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
// section with D and EA at every node and the user curves as the engine holds them. Kept for
// the run and set for each section.
class SectionPile {
 public:
  void set(const capacity::SectionWorkspace& work, double ea, double base_area) {
    in_ = work.input.get();
    nodes_ = work.nodes.get();
    res_ = work.resistance.get();
    perimeter_ = work.properties.perimeter;
    base_area_ = base_area;
    const int node_count = in_->N + 1;
    diameter_->fill(in_->d1);
    ea_->fill(ea);
    unit_base_->fill(0.0);
    for (int n = 1; n <= node_count; ++n) (*unit_base_)[n] = solver_unit_base(work, base_area, n);
    curve_points(nodes_->tz_y, node_count, tz_y_);
    curve_points(nodes_->tz_x, node_count, tz_x_);
    curve_points(nodes_->qz_y, node_count, qz_y_);
    curve_points(nodes_->qz_x, node_count, qz_x_);
  }

  // The solver's description of pile length v: its nodes 1..v+1.
  settlement::PileDescription length(int v) const {
    const capacity::SectionInput& in = *in_;
    const capacity::SectionNodeData& nodes = *nodes_;
    const int count = v + 1;
    const auto first = static_cast<std::size_t>(count);
    settlement::PileDescription pile;
    pile.n = v;
    pile.material_model = nodes_from_head(nodes.MODELNUMBER, count);
    pile.diameter = nodes_from_head(*diameter_, count);
    pile.unit_base = nodes_from_head(*unit_base_, count);
    // Column v of the shaft table: the unit shaft resistance of pile length v at its nodes.
    pile.unit_shaft = std::span<const double>(res_->shaft).subspan(capacity::table_index(in.N, 1, v), first);
    pile.dimension1 = in.d1;
    pile.dimension2 = in.d2;
    pile.dimension3 = in.d3;
    pile.dimension4 = in.d4;
    pile.perimeter = perimeter_;
    pile.section_type = in.SECTIONTYPE;
    pile.plugged = in.CLOSEDFLAG;
    pile.shaft_reduction = in.shaft_reduction;
    pile.ea = nodes_from_head(*ea_, count);
    pile.depth = nodes_from_head(nodes.z, count);
    pile.base_area = base_area_;
    pile.tz_points = nodes_from_head(nodes.tz_points, count);
    pile.tz_y = std::span(tz_y_).first(first);
    pile.tz_x = std::span(tz_x_).first(first);
    pile.tz_model = nodes_from_head(nodes.tz_model, count);
    pile.qz_model = nodes_from_head(nodes.qz_model, count);
    pile.tz_stiffness = nodes_from_head(nodes.tz_modulus, count);
    pile.residual_ratio = nodes_from_head(nodes.residual_ratio, count);
    pile.modulus = nodes_from_head(nodes.modulus, count);
    pile.poisson = nodes_from_head(nodes.poisson, count);
    pile.eps50 = nodes_from_head(nodes.eps50, count);
    pile.qz_points = nodes_from_head(nodes.qz_points, count);
    pile.qz_y = std::span(qz_y_).first(first);
    pile.qz_x = std::span(qz_x_).first(first);
    return pile;
  }

 private:
  const capacity::SectionInput* in_ = nullptr;
  const capacity::SectionNodeData* nodes_ = nullptr;
  const capacity::SectionResistance* res_ = nullptr;
  double perimeter_ = 0.0;
  double base_area_ = 0.0;
  std::unique_ptr<capacity::NodeArray<double>> diameter_ = std::make_unique<capacity::NodeArray<double>>();
  std::unique_ptr<capacity::NodeArray<double>> ea_ = std::make_unique<capacity::NodeArray<double>>();
  std::unique_ptr<capacity::NodeArray<double>> unit_base_ = std::make_unique<capacity::NodeArray<double>>();
  std::vector<settlement::CurvePoints> tz_y_, tz_x_, qz_y_, qz_x_;
};

// The K load steps of one selected pile length: each step's head settlement and status, and the
// curve and profiles of the last step (the full load). Solved by whichever thread claims it;
// steps_done tells the reporting thread how far the solution has got (K + 1 when it failed, with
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

  // Made ready for another use; nobody may hold it.
  void reset(int v) {
    length = v;
    claimed.store(false);
    steps_done.store(0);
    steps_solved = 0;
    work = RunWork{};
    failure = nullptr;
  }
};

struct StepLoads {
  double P = 0.0;
  int K = 0;
  double inverse_k = 0.0;  // 1/K, once per section
  double load(int k) const { return P * k * inverse_k; }
};

StepLoads step_loads(const model::ProjectModel& project) {
  return {project.PILEHEADLOAD.SETTLEMENTLOAD, project.PILEHEADLOAD.LOADINCREMENTS,
          1.0 / project.PILEHEADLOAD.LOADINCREMENTS};
}

// Solves the steps of a length with the solver of the calling thread: the length's table is
// built once per direction of load, the steps of one direction are searched side by side, and
// the profiles are taken at the last step alone, the only one stored. after_step(k) runs once
// step k is in the solution, in the order of the steps.
template <typename AfterStep>
void solve_length(const SectionPile& section, const StepLoads& loads, LengthSolution& solution,
                  settlement::PileLengthSolver& solver, AfterStep&& after_step) {
  try {
    const settlement::PileDescription pile = section.length(solution.length);
    const auto count = static_cast<std::size_t>(solution.length + 1);
    const auto K = static_cast<std::size_t>(std::max(loads.K, 0));
    solution.settlement.assign(K, 0.0);
    solution.status.assign(K, settlement::kLoadNotCarried);
    solution.force.assign(count, 0.0);
    solution.displacement.assign(count, 0.0);
    solution.mobilised.assign(count, 0.0);
    std::vector<settlement::SettlementResult> results(K);
    std::vector<double> step_load(K);
    for (std::size_t k = 0; k < K; ++k) step_load[k] = loads.load(static_cast<int>(k) + 1);
    if (K > 0) {
      results.back().force = solution.force;
      results.back().displacement = solution.displacement;
      results.back().mobilised_shaft = solution.mobilised;
    }
    // Steps first..last - 1 (from 0) share a direction of load.
    for (std::size_t first = 0; first < K;) {
      const bool tension = step_load[first] < 0.0;
      std::size_t last = first + 1;
      while (last < K && (step_load[last] < 0.0) == tension) ++last;
      if (solver.prepare(pile, tension)) {
        solution.work.integrations += settlement::kTrialPoints - 1;
        solution.work.element_integrations += std::int64_t{settlement::kTrialPoints - 1} * solution.length;
        solution.work.tz_evaluations += solver.table_tz_evaluations();
      }
      const auto profiles_of = static_cast<int>(K - 1 - first);  // out of range unless the last step is here
      solver.solve(std::span<const double>(step_load).subspan(first, last - first),
                   std::span(results).subspan(first, last - first), profiles_of);
      for (std::size_t k = first; k < last; ++k) {
        const settlement::SettlementResult& result = results[k];
        solution.settlement[k] = result.head_settlement;
        solution.status[k] = result.status;
        solution.work.integrations += result.integrations;
        solution.work.element_integrations += std::int64_t{result.integrations} * solution.length;
        solution.work.tz_evaluations += result.tz_evaluations;
        if (k + 1 == K) {
          solution.curve_force = result.curve_force;
          solution.curve_settlement = result.curve_settlement;
        }
        solution.steps_done.store(static_cast<int>(k) + 1, std::memory_order_release);
        solution.steps_done.notify_all();
        after_step(static_cast<int>(k) + 1);
      }
      first = last;
    }
  } catch (...) {
    solution.failure = std::current_exception();
    solution.steps_solved = solution.steps_done.load(std::memory_order_relaxed);
    solution.steps_done.store(loads.K + 1, std::memory_order_release);
    solution.steps_done.notify_all();
  }
}

// Waits until the solution has got to step k (or failed).
int wait_for_step(const LengthSolution& solution, int k) {
  int done = solution.steps_done.load(std::memory_order_acquire);
  while (done < k) {
    solution.steps_done.wait(done, std::memory_order_acquire);
    done = solution.steps_done.load(std::memory_order_acquire);
  }
  return done;
}

// The capacity steps a hook saw, to be shown again in their order.
class RecordedSteps final : public capacity::SectionStepHook {
 public:
  void before(capacity::SectionStep step) override { events_.push_back({true, step}); }
  void after(capacity::SectionStep step) override { events_.push_back({false, step}); }
  void clear() { events_.clear(); }
  void replay(capacity::SectionStepHook& hook) const {
    for (const auto& [before, step] : events_) before ? hook.before(step) : hook.after(step);
  }

 private:
  std::vector<std::pair<bool, capacity::SectionStep>> events_;
};

}  // namespace

// ---- the run's engine --------------------------------------------------------------------------

// One of the sections in hand: its workspace, the solver's view of it and its lengths.
struct Slot {
  int section = 0;  // whose data the slot holds; 0: none
  // Made when the slot is first used, with its input alone: its arrays are made by the thread
  // that first runs capacity steps in it, so helpers take the cost of fresh memory.
  std::unique_ptr<capacity::SectionWorkspace> work;
  SectionPile pile;
  StepLoads loads;
  bool pile_set = false;                          // pile and loads hold the section's
  std::vector<LengthSolution> solutions = std::vector<LengthSolution>(model::kMaxPileLengths + 1);
  std::vector<int> posted;                        // lengths handed to the helpers

  // The capacity steps run ahead: the input's status (read by the reporting thread), then the
  // steps' status and what the hook saw, set by whoever ran them before `done`.
  bool ahead = false;
  capacity::Status input_status = capacity::Status::success();
  capacity::Status steps_status = capacity::Status::success();
  RecordedSteps steps;
  std::vector<int> ahead_lengths;                 // selected when the steps were handed out
  std::exception_ptr failure;
  // The section whose steps wait for a thread to take them (0: none). A task left in the queue
  // from an earlier use of the slot names its own section and finds nothing to take.
  std::atomic<int> ahead_open{0};
  std::atomic<bool> ahead_done{false};

  // The t-z and q-z curve tables of the section, made by whoever claims them first once its
  // capacity steps are done: the helper that ran the steps ahead, or the reporting thread.
  std::unique_ptr<settlement::CurveTableInputs> curve_inputs;
  std::unique_ptr<settlement::CurveTableOutputs> curve_outputs;
  // The section whose tables nobody has claimed yet (0: none); a helper late from an earlier
  // use of the slot names its own section and finds nothing to claim.
  std::atomic<int> curves_open{0};
  std::atomic<bool> curves_done{false};
  std::exception_ptr curves_failure;  // set before curves_done

  // Takes section s: nothing of it done yet.
  void take(int s) {
    section = s;
    pile_set = false;
    posted.clear();
    curves_open.store(s);
    curves_done.store(false);
    curves_failure = nullptr;
  }

  // Holds no section, as at the start of a run.
  void clear() {
    take(0);
    ahead = false;
    steps.clear();
    ahead_lengths.clear();
    failure = nullptr;
    ahead_open.store(0);
    ahead_done.store(false);
  }
};

namespace {

// Sections in hand at once: the one reported and those whose capacity steps run ahead. Five
// ahead keep the helpers busy through the last sections' long pile lengths (four left them
// waiting on the last section's steps); each slot holds a section's workspace, a few MB.
constexpr int kSlots = 6;

// What a run works in, kept for the program's life and taken by the next run: on a fresh page
// the first write costs more than the work the run then does in it.
struct RunBuffers {
  Slot slots[kSlots];
  std::vector<settlement::PileLengthSolver> solvers;  // the calling thread's first, then one per helper
};

std::mutex g_spare_mutex;
std::unique_ptr<RunBuffers> g_spare;  // the buffers no run holds

// The spare buffers, or new ones when there are none (a first run, or another run holds them).
std::unique_ptr<RunBuffers> take_buffers(unsigned threads) {
  std::unique_ptr<RunBuffers> buffers;
  {
    std::lock_guard lock(g_spare_mutex);
    buffers = std::move(g_spare);
  }
  if (!buffers) buffers = std::make_unique<RunBuffers>();
  for (Slot& slot : buffers->slots) slot.clear();
  if (buffers->solvers.size() < threads) buffers->solvers.resize(threads);
  return buffers;
}

void keep_buffers(std::unique_ptr<RunBuffers> buffers) {
  std::lock_guard lock(g_spare_mutex);
  g_spare = std::move(buffers);
}

// The curve tables' inputs from the section's capacity results: every node listed.
void fill_curve_inputs(const capacity::SectionWorkspace& work, settlement::CurveTableInputs& c) {
  const capacity::SectionInput& in = *work.input;
  const capacity::SectionNodeData& nodes = *work.nodes;
  const capacity::SectionResistance& res = *work.resistance;
  const int N = in.N;
  const int node_count = N + 1;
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
}

// Makes the curve tables of section s in its slot unless another thread has claimed them; false
// then.
bool claim_curve_tables(Slot& slot, int s) {
  if (int open = s; !slot.curves_open.compare_exchange_strong(open, 0)) return false;
  try {
    if (!slot.curve_inputs) slot.curve_inputs = std::make_unique<settlement::CurveTableInputs>();
    if (!slot.curve_outputs) slot.curve_outputs = std::make_unique<settlement::CurveTableOutputs>();
    fill_curve_inputs(*slot.work, *slot.curve_inputs);
    settlement::CALCULATEZDISPTUNIT(*slot.curve_inputs, *slot.curve_outputs);
  } catch (...) {
    slot.curves_failure = std::current_exception();
  }
  slot.curves_done.store(true, std::memory_order_release);
  slot.curves_done.notify_all();
  return true;
}

// The slot's curve tables, made here or waited for.
const settlement::CurveTableOutputs& curve_tables(Slot& slot) {
  if (!claim_curve_tables(slot, slot.section))
    while (!slot.curves_done.load(std::memory_order_acquire)) slot.curves_done.wait(false, std::memory_order_acquire);
  if (slot.curves_failure) std::rethrow_exception(slot.curves_failure);
  return *slot.curve_outputs;
}

}  // namespace

struct RunEngine::Impl {
  using Task = std::function<void(settlement::PileLengthSolver&)>;
  static constexpr int kSlots = detail::kSlots;
  static constexpr unsigned kAheadShare = 2;

  model::ProjectModel& project;
  unsigned threads;
  std::unique_ptr<RunBuffers> buffers;  // given back when the helpers are gone
  Slot (&slots)[kSlots] = buffers->slots;
  settlement::PileLengthSolver& solver = buffers->solvers[0];  // the calling thread's

  std::mutex mutex;
  std::condition_variable wake;
  // Waiting tasks by section, the earliest first: the section reported next is never held up by
  // work for the sections after it.
  std::deque<std::pair<int, Task>> tasks;
  bool stop = false;
  std::vector<std::jthread> helpers;  // last member: joined first, after stop is set

  Impl(model::ProjectModel& p, unsigned thread_count)
      : project(p), threads(std::max(1u, thread_count)), buffers(take_buffers(threads)) {
    // No thread to be had (no resources or no memory for it): the calling thread does the work
    // nobody took.
    try {
      helpers.reserve(threads - 1);
      for (unsigned i = 1; i < threads; ++i) helpers.emplace_back([this, i] { work(buffers->solvers[i]); });
    } catch (const std::exception&) {
    }
    for (Slot& slot : slots)
      if (slot.work) attach(slot);
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      tasks.clear();
    }
    wake.notify_all();
    helpers.clear();  // joined here, while the slots their tasks use still stand
    for (Slot& slot : slots)
      if (slot.work) slot.work->runner = nullptr;
    keep_buffers(std::move(buffers));
  }

  // The shaft tables of the slot's sections go to the helpers, when there are any.
  void attach(Slot& slot) {
    slot.work->runner = nullptr;
    if (!helpers.empty())
      slot.work->runner = [this, &slot](int count, const std::function<void(int)>& part) {
        run_parts(slot.section, count, part);
      };
  }

  // Parts handed to the helpers ahead of every length, and taken by the calling thread too: it
  // returns once every part is done, and rethrows the first failure of any.
  void run_parts(int section, int count, const std::function<void(int)>& part) {
    struct Parts {
      const std::function<void(int)>* part = nullptr;
      int count = 0;
      std::atomic<int> next{0};
      std::atomic<int> done{0};
      std::mutex failure_mutex;
      std::exception_ptr failure;
    };
    // Shared with the tasks: one taken after the last part finds none and leaves `part` alone.
    auto parts = std::make_shared<Parts>();
    parts->part = &part;
    parts->count = count;
    auto take = [parts] {
      for (int i = parts->next.fetch_add(1); i < parts->count; i = parts->next.fetch_add(1)) {
        try {
          (*parts->part)(i);
        } catch (...) {
          std::lock_guard lock(parts->failure_mutex);
          if (!parts->failure) parts->failure = std::current_exception();
        }
        if (parts->done.fetch_add(1, std::memory_order_acq_rel) + 1 == parts->count) parts->done.notify_all();
      }
    };
    const auto others = std::min(static_cast<std::size_t>(std::max(count - 1, 0)), helpers.size());
    for (std::size_t h = 0; h < others; ++h) post([take](settlement::PileLengthSolver&) { take(); }, section, true);
    take();
    int done = parts->done.load(std::memory_order_acquire);
    while (done < count) {
      parts->done.wait(done, std::memory_order_acquire);
      done = parts->done.load(std::memory_order_acquire);
    }
    if (parts->failure) std::rethrow_exception(parts->failure);
  }

  // Without helpers every section takes the first slot; a slot's workspace is made once, when
  // a section first takes it.
  Slot& slot_of(int s) {
    Slot& slot = slots[helpers.empty() ? 0 : s % kSlots];
    if (!slot.work) {
      slot.work = capacity::make_input_only_workspace();
      slot.work->max_threads = threads;
      attach(slot);
    }
    return slot;
  }

  // A task for section s, ahead of the section's waiting tasks when `first`, else after them.
  void post(Task task, int s, bool first) {
    {
      std::lock_guard lock(mutex);
      auto at = first ? std::find_if(tasks.begin(), tasks.end(), [s](const auto& t) { return t.first >= s; })
                      : std::find_if(tasks.begin(), tasks.end(), [s](const auto& t) { return t.first > s; });
      tasks.emplace(at, s, std::move(task));
    }
    wake.notify_one();
  }

  void work(settlement::PileLengthSolver& own) {
    for (;;) {
      Task task;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stop || !tasks.empty(); });
        if (stop) return;
        task = std::move(tasks.front().second);
        tasks.pop_front();
      }
      task(own);
    }
  }

  // The lengths of a slot's section go to the helpers, longest first.
  void post_lengths(Slot& slot, const std::vector<int>& lengths) {
    if (helpers.empty()) return;
    for (auto v = lengths.rbegin(); v != lengths.rend(); ++v) {
      LengthSolution& solution = slot.solutions[static_cast<std::size_t>(*v)];
      solution.reset(*v);
      slot.posted.push_back(*v);
      post([&slot, &solution](settlement::PileLengthSolver& own) {
             if (!solution.claimed.exchange(true)) solve_length(slot.pile, slot.loads, solution, own, [](int) {});
           },
           slot.section, false);
    }
  }

  // Section s's capacity steps in its own slot, the hook recording them; with the solver's
  // view of the section ready, its lengths go to the helpers. Run by a helper or by the
  // reporting thread, whichever comes first.
  void steps_ahead(Slot& slot, double E) {
    try {
      // The other threads are solving lengths meanwhile: the shaft table takes a share of them.
      slot.work->max_threads = std::max(1u, threads / kAheadShare);
      slot.steps_status = capacity::run_section_steps(project.CPTSTORE, *slot.work, &slot.steps);
      if (slot.steps_status.ok()) {
        const double base_area = solver_base_area(*slot.work);
        slot.pile.set(*slot.work, E * slot.work->properties.net_area, base_area);
        slot.pile_set = true;
        post_lengths(slot, slot.ahead_lengths);
      }
    } catch (...) {
      slot.failure = std::current_exception();
    }
    // Read before the reporting thread may take the slot on.
    const int section = slot.pile_set ? slot.section : 0;
    slot.ahead_done.store(true, std::memory_order_release);
    slot.ahead_done.notify_all();
    // The section's curve tables, unless the reporting thread gets to them first.
    if (section > 0) (void)claim_curve_tables(slot, section);
  }

  // Hands section s's capacity steps to the helpers, when there are helpers and the section
  // reads no CPT record (its interpretation writes to the store the reporting thread saves).
  void start_ahead(int s, const StepLoads& loads, const std::vector<int>& selected_now) {
    if (helpers.empty() || s > project.PILESECTIONTABLE.NUMSECTIONS) return;
    Slot& slot = slot_of(s);
    slot.take(s);
    slot.steps.clear();
    slot.failure = nullptr;
    slot.ahead = true;
    slot.ahead_open.store(0);
    slot.ahead_done.store(false);
    slot.input_status = capacity::make_section_input(project, s, *slot.work->input);
    if (!slot.input_status.ok() || slot.work->input->selected_cpt > 0) {
      // A refused input is reported when the section comes; a CPT section runs then.
      slot.ahead = !slot.input_status.ok();
      slot.ahead_done.store(true);
      if (!slot.ahead) slot.section = 0;
      return;
    }
    slot.loads = loads;
    slot.ahead_lengths = selected_now;
    const double E = project.PILESECTIONTABLE.SECTIONPROPS[s][1];
    slot.ahead_open.store(s);
    post([this, &slot, s, E](settlement::PileLengthSolver&) {
           int open = s;
           if (slot.ahead_open.compare_exchange_strong(open, 0)) steps_ahead(slot, E);
         },
         s, true);
  }

  // The capacity steps of the sections after s that fit in the slots go to the helpers, the
  // nearest first. Their slots were last used by sections whose stages are over.
  void start_following(int s, const StepLoads& loads, const std::vector<int>& selected_now) {
    if (helpers.empty()) return;
    const int last = std::min(s + kSlots - 1, project.PILESECTIONTABLE.NUMSECTIONS);
    for (int t = last; t > s; --t)
      if (slot_of(t).section != t) start_ahead(t, loads, selected_now);
  }
  // The same with the project's loads and selected lengths now (N lengths).
  void start_following(int s, int N);
};

RunEngine::RunEngine(model::ProjectModel& project, unsigned threads)
    : impl_(std::make_unique<Impl>(project, threads)) {}
RunEngine::~RunEngine() = default;

capacity::SectionWorkspace& RunEngine::workspace(int s) { return *impl_->slot_of(s).work; }

capacity::Status RunEngine::section_input(int s) {
  Slot& slot = impl_->slot_of(s);
  if (slot.section == s && slot.ahead) return slot.input_status;
  slot.take(s);
  slot.ahead = false;
  return capacity::make_section_input(impl_->project, s, *slot.work->input);
}

capacity::Status RunEngine::section_steps(int s, capacity::SectionStepHook& hook) {
  Slot& slot = impl_->slot_of(s);
  if (!slot.ahead) {
    // The next sections' steps need not wait for these: the helpers take them meanwhile.
    impl_->start_following(s, slot.work->input->N);
    slot.work->max_threads = impl_->threads;
    return capacity::run_section_steps(impl_->project.CPTSTORE, *slot.work, &hook);
  }
  if (int open = s; slot.ahead_open.compare_exchange_strong(open, 0)) {
    impl_->steps_ahead(slot, impl_->project.PILESECTIONTABLE.SECTIONPROPS[s][1]);
  } else {
    while (!slot.ahead_done.load(std::memory_order_acquire)) slot.ahead_done.wait(false, std::memory_order_acquire);
  }
  if (slot.failure) std::rethrow_exception(slot.failure);
  slot.steps.replay(hook);
  return slot.steps_status;
}

namespace {

std::vector<int> selected_lengths(const model::ProjectModel& project, int N) {
  std::vector<int> lengths;
  for (int v = 1; v <= N; ++v)
    if (selected(project, v)) lengths.push_back(v);
  return lengths;
}

}  // namespace

void RunEngine::Impl::start_following(int s, int N) {
  if (!helpers.empty()) start_following(s, step_loads(project), selected_lengths(project, N));
}

namespace {

void load_transfer_stage(SectionRun& run) {
  model::ProjectModel& project = run.project;
  RunEngine::Impl& engine = *run.engine.impl();
  Slot& slot = engine.slot_of(run.section);
  const int N = run.work.input->N;
  // The loads of the lengths handed out ahead, or those of the project now.
  const StepLoads loads = slot.pile_set ? slot.loads : step_loads(project);
  // The lengths selected when the stage begins, whatever the selection holds by now. Those
  // handed out ahead were selected before; one selected since is handed out now.
  const std::vector<int> lengths = selected_lengths(project, N);
  if (!slot.pile_set) {
    slot.pile.set(run.work, run.ea, run.base_area);
    slot.loads = loads;
    slot.pile_set = true;
  }
  std::vector<int> fresh;
  for (const int v : lengths)
    if (std::find(slot.posted.begin(), slot.posted.end(), v) == slot.posted.end()) fresh.push_back(v);
  for (const int v : fresh) slot.solutions[static_cast<std::size_t>(v)].reset(v);
  engine.post_lengths(slot, fresh);
  // The curve tables of a section whose steps ran here go to a helper too.
  if (!engine.helpers.empty() && slot.curves_open.load() == run.section)
    engine.post([&slot, s = run.section](settlement::PileLengthSolver&) { (void)claim_curve_tables(slot, s); },
                run.section, false);
  // The next sections' capacity steps, and so their lengths, go to the helpers meanwhile.
  engine.start_following(run.section, loads, lengths);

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

  std::size_t next = 0;
  for (int v = 1; v <= N; ++v) {
    if (next == lengths.size() || lengths[next] != v) {
      model::clear_step_status(project, v);
      continue;
    }
    ++next;
    LengthSolution& solution = slot.solutions[static_cast<std::size_t>(v)];
    if (!solution.claimed.exchange(true)) {
      solve_length(slot.pile, slot.loads, solution, engine.solver, [&](int k) { report_step(solution, k); });
    } else {
      for (int k = 1; k <= loads.K; ++k) {
        const int done = wait_for_step(solution, k);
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
  // Lengths handed out but no longer selected are dropped: none is to run on once the slot is
  // used again.
  for (const int v : slot.posted) {
    LengthSolution& solution = slot.solutions[static_cast<std::size_t>(v)];
    if (solution.claimed.exchange(true)) (void)wait_for_step(solution, slot.loads.K);
  }
  slot.posted.clear();
}

void curve_stage(SectionRun& run) {
  const int node_count = run.work.input->N + 1;
  const settlement::CurveTableOutputs& tables = curve_tables(run.engine.impl()->slot_of(run.section));
  run.progress.value(run.progress_base + 95);

  for (int n = 1; n <= node_count; ++n) {
    model::store_tz_curve(run.project, run.section, n, tables.tz_displacement[n], tables.tz_resistance[n]);
    model::store_qz_curve(run.project, run.section, n, tables.qz_displacement[n], tables.qz_resistance[n]);
  }
}

}  // namespace

double solver_base_area(const capacity::SectionWorkspace& work) {
  return work.input->CLOSEDFLAG == 1 ? work.properties.gross_area : work.properties.net_area;
}

double solver_unit_base(const capacity::SectionWorkspace& work, double base_area, int n) {
  const capacity::SectionResistance& res = *work.resistance;
  return (work.input->CLOSEDFLAG == 1 ? res.plugged_force_mean[n] : res.annulus_force_mean[n]) / base_area;
}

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
