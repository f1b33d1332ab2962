// The settlement stages of one pile section: Fleming's curve of every selected pile length,
// the load-transfer settlement of those lengths step by step, and the t-z and q-z curve tables
// of every node. The capacity steps of the section have filled the workspace (SI).

#include <algorithm>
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
    run.dialog.value(run.progress_base + 60 + static_cast<int>(10.0 * i / std::max(N, 1)));
  }
}

void load_transfer_stage(SectionRun& run) {
  model::ProjectModel& project = run.project;
  const capacity::SectionInput& in = *run.work.input;
  const capacity::SectionNodeData& nodes = *run.work.nodes;
  const capacity::SectionResistance& res = *run.work.resistance;
  const int N = in.N;
  const int K = project.PILEHEADLOAD.LOADINCREMENTS;
  const double P = project.PILEHEADLOAD.SETTLEMENTLOAD;
  const double inverse_k = 1.0 / K;

  // D and EA at every node, and the user curves as the engine holds them.
  auto diameter = std::make_unique<capacity::NodeArray<double>>();
  auto ea = std::make_unique<capacity::NodeArray<double>>();
  diameter->fill(in.d1);
  ea->fill(run.ea);
  const int node_count = N + 1;
  const std::vector<settlement::CurvePoints> tz_y = curve_points(nodes.tz_y, node_count);
  const std::vector<settlement::CurvePoints> tz_x = curve_points(nodes.tz_x, node_count);
  const std::vector<settlement::CurvePoints> qz_y = curve_points(nodes.qz_y, node_count);
  const std::vector<settlement::CurvePoints> qz_x = curve_points(nodes.qz_x, node_count);

  for (int v = 1; v <= N; ++v) {
    if (!selected(project, v)) {
      model::clear_step_status(project, v);
      continue;
    }
    const int count = v + 1;
    settlement::PileDescription pile;
    pile.n = v;
    pile.material_model = nodes_from_head(nodes.MODELNUMBER, count);
    pile.diameter = nodes_from_head(*diameter, count);
    pile.unit_base = nodes_from_head(run.solver_unit_base, count);
    // Column v of the shaft table: the unit shaft resistance of pile length v at its nodes.
    pile.unit_shaft = std::span<const double>(res.shaft).subspan(capacity::table_index(N, 1, v),
                                                                 static_cast<std::size_t>(count));
    pile.dimension1 = in.d1;
    pile.dimension2 = in.d2;
    pile.dimension3 = in.d3;
    pile.dimension4 = in.d4;
    pile.perimeter = run.work.properties.perimeter;
    pile.section_type = in.SECTIONTYPE;
    pile.plugged = in.CLOSEDFLAG;
    pile.shaft_reduction = in.shaft_reduction;
    pile.ea = nodes_from_head(*ea, count);
    pile.depth = nodes_from_head(nodes.z, count);
    pile.base_area = run.base_area;
    pile.tz_points = nodes_from_head(nodes.tz_points, count);
    pile.tz_y = std::span(tz_y).first(static_cast<std::size_t>(count));
    pile.tz_x = std::span(tz_x).first(static_cast<std::size_t>(count));
    pile.tz_model = nodes_from_head(nodes.tz_model, count);
    pile.qz_model = nodes_from_head(nodes.qz_model, count);
    pile.tz_stiffness = nodes_from_head(nodes.tz_modulus, count);
    pile.residual_ratio = nodes_from_head(nodes.residual_ratio, count);
    pile.modulus = nodes_from_head(nodes.modulus, count);
    pile.poisson = nodes_from_head(nodes.poisson, count);
    pile.eps50 = nodes_from_head(nodes.eps50, count);
    pile.qz_points = nodes_from_head(nodes.qz_points, count);
    pile.qz_y = std::span(qz_y).first(static_cast<std::size_t>(count));
    pile.qz_x = std::span(qz_x).first(static_cast<std::size_t>(count));

    std::vector<double> force(static_cast<std::size_t>(count));
    std::vector<double> displacement(static_cast<std::size_t>(count));
    std::vector<double> mobilised(static_cast<std::size_t>(count));
    settlement::SettlementResult result;
    result.force = force;
    result.displacement = displacement;
    result.mobilised_shaft = mobilised;
    for (int k = 1; k <= K; ++k) {
      const double step_load = P * k * inverse_k;
      settlement::FUNDARASETTLEMENTANALYSIS(pile, step_load, result);
      if (k == 1 || k == K || k % 5 == 0) {
        const double done = (v - 1) + static_cast<double>(k) / K;
        run.dialog.value(run.progress_base + 70 + static_cast<int>(18.0 * done / std::max(N, 1)));
      }
      model::store_load_step(project, run.section, v, k, step_load, result.head_settlement, result.status);
      if (result.status != settlement::kLoadCarried) run.all_steps_carried = false;
    }
    // The curve and the profiles of the last step, the full load.
    model::store_load_transfer_curve(project, run.section, v, result.curve_force, result.curve_settlement);
    model::store_distribution(project, run.section, v, force, displacement, mobilised);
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
  run.dialog.value(run.progress_base + 95);

  for (int n = 1; n <= node_count; ++n) {
    model::store_tz_curve(project, run.section, n, tables->tz_displacement[n], tables->tz_resistance[n]);
    model::store_qz_curve(project, run.section, n, tables->qz_displacement[n], tables->qz_resistance[n]);
  }
}

}  // namespace

void run_settlement_stages(SectionRun& run) {
  run.dialog.phase(RunPhase::fleming, run.section);
  fleming_stage(run);

  run.dialog.value(run.progress_base + 70);
  run.dialog.text("Calculating the pile settlement..." + run.label);
  run.dialog.phase(RunPhase::settlement, run.section);
  load_transfer_stage(run);

  run.dialog.value(run.progress_base + 90);
  run.dialog.text("Calculating T-Z and Q-Z Curves..." + run.label);
  run.dialog.phase(RunPhase::curves, run.section);
  curve_stage(run);
}

}  // namespace settlement_run::detail
