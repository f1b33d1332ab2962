#pragma once
// What the run should have stored, computed here from the engine's routines directly: the
// capacity steps of one section on a copy of the project in SI, and the arguments of the
// Fleming, load-transfer and curve-table routines built from them as the run builds them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "capacity/resistance.h"
#include "capacity/section_run.h"
#include "model/project_model.h"
#include "settlement/curve_tables.h"
#include "settlement/fleming.h"
#include "settlement/load_transfer.h"
#include "settlement/pile_integration.h"

namespace run_test {

// One section's capacity steps, with the section values the settlement stages read.
struct EngineSection {
  std::unique_ptr<model::ProjectModel> project;  // the SI copy the steps ran on
  std::unique_ptr<capacity::SectionWorkspace> work = capacity::make_section_workspace();
  int section = 0;
  int N = 0;
  double Lmax = 0.0;
  std::int32_t type = 0;
  double E = 0.0;
  double d[5] = {};  // d[1]..d[4]
  std::int32_t plugged = 1;
  double shaft_reduction = 0.0;
  double base_area = 0.0;
  double ea = 0.0;
  double load = 0.0;
  int K = 0;

  const capacity::SectionNodeData& nodes() const { return *work->nodes; }
  const capacity::SectionResistance& res() const { return *work->resistance; }

  // The unit base resistance the load-transfer solver gets at node n.
  double qmax(int n) const {
    return plugged == 1 ? res().plugged_force_mean[n] / work->properties.gross_area
                        : res().annulus_force_mean[n] / work->properties.net_area;
  }
};

// Runs the capacity steps of section s on a copy of the project (which must be in SI).
inline std::unique_ptr<EngineSection> engine_section(const model::ProjectModel& si_project, int s) {
  auto e = std::make_unique<EngineSection>();
  e->project = model::make_project_model();
  *e->project = si_project;
  e->section = s;
  const capacity::Status status = capacity::run_section(*e->project, s, *e->work);
  EXPECT_TRUE(status.ok()) << "capacity steps of section " << s << " refused: " << status.name;
  const model::ProjectModel& p = *e->project;
  e->N = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  e->Lmax = p.ANALYSISOPTIONS.MAXPILELENGTH;
  e->type = p.PILESECTIONTABLE.SECTIONTYPE[s];
  e->E = p.PILESECTIONTABLE.SECTIONPROPS[s][1];
  for (int k = 1; k <= 4; ++k) e->d[k] = p.PILESECTIONTABLE.SECTIONPROPS[s][k + 1];
  e->plugged = (e->type == model::kSectionPipe && p.PILESECTIONTABLE.PIPEEND[s] == model::kPipeOpen) ? 0 : 1;
  e->shaft_reduction = p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  e->base_area = e->plugged == 1 ? e->work->properties.gross_area : e->work->properties.net_area;
  e->ea = e->E * e->work->properties.net_area;
  e->load = p.PILEHEADLOAD.SETTLEMENTLOAD;
  e->K = p.PILEHEADLOAD.LOADINCREMENTS;
  return e;
}

// The solver's node tables of pile length v (nodes 1..v+1, node 1 first).
struct LengthTables {
  std::vector<std::int32_t> material, tz_points, tz_model, qz_model, qz_points;
  std::vector<double> diameter, unit_base, unit_shaft, ea, depth, tz_stiffness, residual, modulus,
      poisson, eps50;
  std::vector<settlement::CurvePoints> tz_y, tz_x, qz_y, qz_x;
  settlement::PileDescription pile;
};

inline std::unique_ptr<LengthTables> length_tables(const EngineSection& e, int v) {
  auto t = std::make_unique<LengthTables>();
  const auto& nd = e.nodes();
  const auto& rs = e.res();
  auto points = [](const capacity::CurveValues& values) {
    settlement::CurvePoints out{};
    for (int j = 1; j <= capacity::kCurvePoints; ++j) out[static_cast<std::size_t>(j - 1)] = values[j];
    return out;
  };
  for (int n = 1; n <= v + 1; ++n) {
    t->material.push_back(nd.MODELNUMBER[n]);
    t->diameter.push_back(e.d[1]);
    t->unit_base.push_back(e.qmax(n));
    t->unit_shaft.push_back(rs.fs(n, v));
    t->ea.push_back(e.ea);
    t->depth.push_back(nd.z[n]);
    t->tz_points.push_back(nd.tz_points[n]);
    t->tz_y.push_back(points(nd.tz_y[n]));
    t->tz_x.push_back(points(nd.tz_x[n]));
    t->tz_model.push_back(nd.tz_model[n]);
    t->qz_model.push_back(nd.qz_model[n]);
    t->tz_stiffness.push_back(nd.tz_modulus[n]);
    t->residual.push_back(nd.residual_ratio[n]);
    t->modulus.push_back(nd.modulus[n]);
    t->poisson.push_back(nd.poisson[n]);
    t->eps50.push_back(nd.eps50[n]);
    t->qz_points.push_back(nd.qz_points[n]);
    t->qz_y.push_back(points(nd.qz_y[n]));
    t->qz_x.push_back(points(nd.qz_x[n]));
  }
  settlement::PileDescription& p = t->pile;
  p.n = v;
  p.material_model = t->material;
  p.diameter = t->diameter;
  p.unit_base = t->unit_base;
  p.unit_shaft = t->unit_shaft;
  p.dimension1 = e.d[1];
  p.dimension2 = e.d[2];
  p.dimension3 = e.d[3];
  p.dimension4 = e.d[4];
  p.perimeter = e.work->properties.perimeter;
  p.section_type = e.type;
  p.plugged = e.plugged;
  p.shaft_reduction = e.shaft_reduction;
  p.ea = t->ea;
  p.depth = t->depth;
  p.base_area = e.base_area;
  p.tz_points = t->tz_points;
  p.tz_y = t->tz_y;
  p.tz_x = t->tz_x;
  p.tz_model = t->tz_model;
  p.qz_model = t->qz_model;
  p.tz_stiffness = t->tz_stiffness;
  p.residual_ratio = t->residual;
  p.modulus = t->modulus;
  p.poisson = t->poisson;
  p.eps50 = t->eps50;
  p.qz_points = t->qz_points;
  p.qz_y = t->qz_y;
  p.qz_x = t->qz_x;
  return t;
}

// One load step of pile length v: the solver's outputs, with profiles of v+1 entries.
struct StepResult {
  double load = 0.0;
  settlement::SettlementResult result;
  std::vector<double> force, displacement, mobilised;
};

// Every load step k = 1..K of pile length v under the step load P k (1/K).
inline std::vector<StepResult> load_steps(const EngineSection& e, int v) {
  const auto tables = length_tables(e, v);
  std::vector<StepResult> steps(static_cast<std::size_t>(e.K));
  const double inverse = 1.0 / e.K;
  for (int k = 1; k <= e.K; ++k) {
    StepResult& st = steps[static_cast<std::size_t>(k - 1)];
    st.load = e.load * k * inverse;
    st.force.assign(static_cast<std::size_t>(v + 1), 0.0);
    st.displacement.assign(static_cast<std::size_t>(v + 1), 0.0);
    st.mobilised.assign(static_cast<std::size_t>(v + 1), 0.0);
    st.result.force = st.force;
    st.result.displacement = st.displacement;
    st.result.mobilised_shaft = st.mobilised;
    settlement::FUNDARASETTLEMENTANALYSIS(tables->pile, st.load, st.result);
  }
  return steps;
}

// Fleming's 50-point curve of pile length i.
struct FlemingCurve {
  std::array<double, settlement::kFlemingPoints> settlement{};
  std::array<double, settlement::kFlemingPoints> load{};
  double Ub = 0.0;
  double Us = 0.0;
};

inline FlemingCurve fleming_curve(const EngineSection& e, int i) {
  FlemingCurve c;
  const auto& sp = e.project->SETTLEMENTPILELENGTHS;
  const double L0 = e.nodes().null_thickness;
  const double L1 = e.Lmax * i / e.N - L0;
  if (e.plugged == 1) {
    c.Ub = e.res().plugged_force_mean[i + 1];
    c.Us = e.res().Qs[i + 1];
  } else {
    c.Ub = e.res().annulus_force_mean[i + 1];
    c.Us = (1.0 + e.shaft_reduction) * e.res().Qs[i + 1];
  }
  settlement::PILEFLEMINGFUNDARA(e.d[1], e.ea, L1, L0, settlement::kFlemingPoints, sp.FLEMINGMS[i],
                                 sp.FLEMINGKE[i], sp.FLEMINGEB[i], c.Ub, c.Us, c.settlement, c.load,
                                 e.load);
  return c;
}

// The t-z and q-z tables of every node 1..N+1 of the section.
inline std::unique_ptr<settlement::CurveTableOutputs> curve_tables(const EngineSection& e) {
  auto in = std::make_unique<settlement::CurveTableInputs>();
  auto out = std::make_unique<settlement::CurveTableOutputs>();
  const auto& nd = e.nodes();
  in->n = e.N;
  capacity::GETPILESECTIONEQUIVALENTDIAMETER(e.type, e.d[1], e.d[2], e.d[3], e.d[4],
                                             in->shaft_diameter, in->base_diameter);
  for (int n = 1; n <= e.N + 1; ++n) {
    in->material_model_number[n] = nd.MODELNUMBER[n];
    in->qmax[n] = e.res().unit_base[n];
    in->tmax[n] = e.res().fs(n, e.N);
    in->nodes[n] = n;
    in->tz_points[n] = nd.tz_points[n];
    in->qz_points[n] = nd.qz_points[n];
    for (int j = 1; j <= capacity::kCurvePoints; ++j) {
      in->tz_ratio[n][j] = nd.tz_y[n][j];
      in->tz_disp[n][j] = nd.tz_x[n][j];
      in->qz_ratio[n][j] = nd.qz_y[n][j];
      in->qz_disp[n][j] = nd.qz_x[n][j];
    }
    in->tz_model[n] = nd.tz_model[n];
    in->qz_model[n] = nd.qz_model[n];
    in->tz_modulus[n] = nd.tz_modulus[n];
    in->residual_ratio[n] = nd.residual_ratio[n];
    in->qz_modulus[n] = nd.modulus[n];
    in->qz_poisson[n] = nd.poisson[n];
    in->qz_eps50[n] = nd.eps50[n];
  }
  in->node_count = e.N + 1;
  settlement::CALCULATEZDISPTUNIT(*in, *out);
  return out;
}

}  // namespace run_test
