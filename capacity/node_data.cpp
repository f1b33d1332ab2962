// The node arrays of one pile section: layer data, stresses, heights above the toe, parameter
// sets and the cone values of the selected CPT at the nodes.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "capacity/lcpc.h"
#include "capacity/pile_cpt.h"
#include "capacity/point_routines.h"
#include "capacity/section_data.h"
#include "capacity/section_run.h"
#include "model/levels.h"
#include "model/material_models.h"
#include "model/records_cpt.h"

namespace capacity {

namespace {

constexpr double kPi = 3.141592653589793;

// Strengths and stresses below zero (and values that are not numbers) become 0: a negative
// strength in a fractional power gives NaN, which the limit rule would turn into the layer's
// largest resistance.
double at_least_zero(double x) { return x > 0.0 ? x : 0.0; }

// A real held as a model index, truncated; out-of-range values saturate, NaN gives 0.
std::int32_t saturating_int(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

Status interpretation_status(CptStatus status, const SectionInput& in,
                             const model::CptStore& store) {
  const std::int32_t c = in.selected_cpt;
  switch (status) {
    case CptStatus::ok:
      return Status::success();
    case CptStatus::bad_record_number:
      return refuse(StatusCode::selected_cpt, "SELECTEDCPT", 0, c);
    case CptStatus::bad_point_count:
      return refuse(StatusCode::cpt_point_count, "CPTPOINTCOUNT", c, store.CPTPOINTCOUNT[c]);
    case CptStatus::bad_atmospheric_pressure: {
      Status st = refuse(StatusCode::cpt_settings, "CPTATMPRESSURE", c, store.CPTATMPRESSURE[c]);
      st.place = "CPT record";
      st.label = "Atmosphere Pressure, Pa";
      st.rule = "must be greater than zero";
      st.item = store.CPTNAME[c].trimmed();
      return st;
    }
  }
  return refuse(StatusCode::cpt_settings, "CPT", c, 0.0);
}

// Layer tops and bottoms from the top of layer 1, and the total vertical stress at each top.
struct LayerColumn {
  model::Array<double, kMaxLayers> top{}, bottom{}, stress_top{};
  double null_thickness = 0.0;
};

void build_column(const SectionInput& in, LayerColumn& col) {
  double top = 0.0, stress = 0.0;
  for (int j = 1; j <= in.layer_count; ++j) {
    const LayerInput& layer = in.layers[j];
    const double t = layer.thickness;
    col.top[j] = top;
    col.bottom[j] = top + t;
    col.stress_top[j] = stress;
    if (layer.model_number == kNullMaterial) {
      // Water alone, and only below the water table.
      const double submerged = col.bottom[j] > in.zw ? std::fmin(t, col.bottom[j] - in.zw) : 0.0;
      stress += kWaterUnitWeight * submerged;
      col.null_thickness += t;
    } else {
      stress += t * layer.params[1];
    }
    top = col.bottom[j];
  }
}

double pore_pressure(double z, double zw) { return z > zw ? kWaterUnitWeight * (z - zw) : 0.0; }

// The critical-depth stress: the effective stress at depth dc by the plain rule of the layer
// holding it (top <= dc < bottom: a depth on a boundary takes the layer below), or of the last
// layer.
double stress_at(const SectionInput& in, const LayerColumn& col, double dc) {
  int j = in.layer_count;
  for (int l = 1; l <= in.layer_count; ++l) {
    if (model::depth_order(dc, col.top[l]) >= 0 && model::depth_order(dc, col.bottom[l]) < 0) {
      j = l;
      break;
    }
  }
  return col.stress_top[j] + (dc - col.top[j]) * in.layers[j].params[1] - pore_pressure(dc, in.zw);
}

// USACE critical depth of a sand node from its friction angle.
double critical_depth(double phi, double d1) {
  if (phi <= 30.0) return 10.0 * d1;
  if (phi <= 35.0) return (phi - 20.0) * d1;
  if (phi <= 40.0) return (phi - 15.0) * d1;
  return 20.0 * d1;
}

// Where a node's values are computed: its layer and its depth (m), with the first value that
// finite input there made infinite or not a number. Read as 0 (the cone guard's rule, or the
// strengths' at_least_zero), such a value would make the stronger soil carry less, so the section
// stops on it instead.
struct NodeWatch {
  std::int32_t layer = 0;
  double z = 0.0;
  Status status{};

  void note(std::string_view what, double value) {
    if (status.ok()) status = unfinite_value(what, layer, z, value);
  }
  // p + d * rate, of a value that grows with depth.
  double grown(double p, double d, double rate, std::string_view what) {
    const double v = p + d * rate;
    if (!std::isfinite(v) && std::isfinite(p) && std::isfinite(d) && std::isfinite(rate)) note(what, v);
    return v;
  }
  // A cone value at the node (MPa, finite) in kPa.
  double kpa(double mpa, std::string_view what) {
    const double v = 1000.0 * mpa;
    if (!std::isfinite(v)) note(what, v);
    return v;
  }
};

// The cone series at the nodes, as bits.
enum CptSeries : std::uint8_t { kQca = 1, kQc = 2, kQtAverage = 4, kQt = 8, kIc = 16 };
constexpr std::string_view kQcaWords = "averaged cone resistance qca";
constexpr std::string_view kQcWords = "cone resistance qc";
constexpr std::string_view kQtAverageWords = "averaged cone resistance qt";
constexpr std::string_view kQtWords = "cone resistance qt";
constexpr std::string_view kIcWords = "soil behaviour type index Ic";

// Of each node (element k - 1), the series that read a CPT point whose value is not finite; kept
// (not empty) only when every value of the CPT the interpretation reads is finite, so that such
// a point is one that finite readings overflowed. Otherwise the cone guard's rule stands: the
// point bears what 0 bears.
using CptNodeFlags = std::vector<std::uint8_t>;

// The series of node k that its method reads, checked.
void check_cpt_series(const CptNodeFlags& flags, int k, std::uint8_t read, NodeWatch& watch) {
  if (flags.empty()) return;
  const unsigned hit = flags[static_cast<std::size_t>(k - 1)] & read;
  const std::pair<CptSeries, std::string_view> words[] = {
      {kQca, kQcaWords}, {kQc, kQcWords}, {kQtAverage, kQtAverageWords}, {kQt, kQtWords}, {kIc, kIcWords}};
  for (const auto& [bit, what] : words)
    if ((hit & bit) != 0) watch.note(what, std::numeric_limits<double>::quiet_NaN());
}

void grow_strength(MaterialParams& p, double d, NodeWatch& watch) {
  p[2] = at_least_zero(watch.grown(p[2], d, p[8], "strength"));
}

// The LCPC sets: qca for the base, qc for the shaft, and the coefficients of the section's
// friction category and bearing group at the node's Ic.
void lcpc_sets(const SectionInput& in, const SectionNodeData& nodes, int k, MaterialParams& base,
               MaterialParams& shaft, NodeWatch& watch) {
  double alpha = 0.0, fs_limit = 0.0, kc = 0.0;
  GETCPTPILEALPHA(in.lcpc_category, nodes.ic[k], nodes.qc[k], alpha, fs_limit);
  GETCPTPILEKC(in.lcpc_group, nodes.ic[k], nodes.qca[k], kc);
  for (MaterialParams* p : {&base, &shaft}) {
    (*p)[3] = alpha;
    (*p)[5] = fs_limit;
    (*p)[4] = kc;
    (*p)[6] = nodes.ic[k];
  }
  base[2] = watch.kpa(nodes.qca[k], kQcaWords);
  shaft[2] = watch.kpa(nodes.qc[k], kQcWords);
}

// The base and shaft parameter sets of node k, both starting as the layer's P1..P8.
void parameter_sets(const SectionInput& in, const SectionNodeData& nodes, const CptNodeFlags& cpt_flags, int k,
                    double d, MaterialParams& base, MaterialParams& shaft, NodeWatch& watch) {
  using enum model::DepthRule;
  model::DepthRule rule = model::material_model(nodes.MODELNUMBER[k]).depth_rule;
  const bool reads_cpt = rule == cone_strength || rule == lcpc || rule == uwa_cpt;
  if (reads_cpt && in.selected_cpt <= 0) rule = strength_grows;
  switch (rule) {
    case as_entered:
      break;
    case strength_grows:
      grow_strength(base, d, watch);
      grow_strength(shaft, d, watch);
      break;
    case cone_strength:
      check_cpt_series(cpt_flags, k, kQca | kQc, watch);
      base[2] = watch.kpa(nodes.qca[k], kQcaWords);
      shaft[2] = watch.kpa(nodes.qc[k], kQcWords);
      break;
    case entered_values:
      for (MaterialParams* p : {&base, &shaft}) {
        (*p)[3] = watch.grown((*p)[3], d, (*p)[5], "ultimate shaft resistance fs");
        (*p)[4] = watch.grown((*p)[4], d, (*p)[6], "ultimate end bearing resistance fb");
        (*p)[2] = 0.0;
      }
      break;
    case lcpc:
      check_cpt_series(cpt_flags, k, kQca | kQc | kIc, watch);
      lcpc_sets(in, nodes, k, base, shaft, watch);
      break;
    case uwa_cpt:
      check_cpt_series(cpt_flags, k, kQtAverage | kQt | kIc, watch);
      base[2] = watch.kpa(nodes.qt_average[k], kQtAverageWords);
      shaft[2] = watch.kpa(nodes.qt[k], kQtWords);
      base[3] = nodes.ic[k];
      shaft[3] = nodes.ic[k];
      break;
  }
}

void clear(SectionNodeData& nodes) {
  nodes.z.fill(0.0);
  nodes.MODELNUMBER.fill(0);
  nodes.layer.fill(0);
  nodes.base_params.fill(MaterialParams{});
  nodes.shaft_params.fill(MaterialParams{});
  nodes.EFFSTRESS.fill(0.0);
  nodes.CRITDEPTHSTRESS.fill(0.0);
  nodes.FSMAX.fill(0.0);
  nodes.FBMAX.fill(0.0);
  nodes.EQUIVRADIUS.fill(0.0);
  nodes.AREARATIO.fill(0.0);
  nodes.null_thickness = 0.0;
  nodes.rock_p6.fill(0.0);
  nodes.rock_p7.fill(0.0);
  nodes.qca.fill(0.0);
  nodes.qc.fill(0.0);
  nodes.qt_average.fill(0.0);
  nodes.qt.fill(0.0);
  nodes.ic.fill(0.0);
  nodes.colour.fill(0);
  nodes.tz_model.fill(0);
  nodes.qz_model.fill(0);
  nodes.tz_modulus.fill(0.0);
  nodes.residual_ratio.fill(0.0);
  nodes.modulus.fill(0.0);
  nodes.poisson.fill(0.0);
  nodes.eps50.fill(0.0);
  nodes.tz_points.fill(2);
  nodes.qz_points.fill(2);
  nodes.tz_x.fill(CurveValues{});
  nodes.tz_y.fill(CurveValues{});
  nodes.qz_x.fill(CurveValues{});
  nodes.qz_y.fill(CurveValues{});
}

std::span<const double> points(const services::Array1<double, model::kMaxCptPoints>& a) {
  return {a.data(), a.size()};
}

template <typename T>
std::span<T> node_span(model::Array<T, kMaxNodes>& a, std::int32_t N) {
  return {a.data(), static_cast<std::size_t>(N) + 1};
}

// Whether every value of CPT c that its interpretation and the node values read is finite.
bool cpt_input_finite(const model::CptStore& store, std::int32_t c, double top_distance) {
  const auto finite = [](double v) { return std::isfinite(v); };
  for (double v : {store.CPTAREARATIO[c], store.CPTSOILWEIGHT[c], store.CPTWATERWEIGHT[c], store.CPTWATERDEPTH[c],
                   store.CPTATMPRESSURE[c], top_distance})
    if (!finite(v)) return false;
  const auto count = static_cast<std::size_t>(store.CPTPOINTCOUNT[c]);
  for (const auto* column : {&store.CPTDEPTH[c], &store.CPTQC[c], &store.CPTFS[c], &store.CPTU2[c]}) {
    const std::span<const double> p = points(*column);
    if (!std::all_of(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(std::min(count, p.size())), finite))
      return false;
  }
  return true;
}

// Cone values of the selected CPT at the nodes, after its interpretation. Depth and qc come
// from the record itself (SI during a run), qt and Ic from that interpretation, so no stale
// copy of them is read. Gives the nodes' flags of values read from points that are not finite.
CptNodeFlags cpt_node_values(const SectionInput& in, const model::CptStore& store, const CptWork& work,
                             SectionNodeData& nodes) {
  const std::int32_t c = in.selected_cpt;
  const std::int32_t n = store.CPTPOINTCOUNT[c];
  const double zc = in.cpt_top_distance;
  const std::span<const double> z = node_span(nodes.z, in.N);
  const auto count = static_cast<std::size_t>(in.N) + 1;
  CptNodeFlags cone(count), corrected(count);
  GETPILECPTNODEVALUES(in.N, in.d1, z, zc, n, points(store.CPTDEPTH[c]), points(store.CPTQC[c]),
                       node_span(nodes.qca, in.N), node_span(nodes.qc, in.N), cone);
  GETPILECPTNODEQTICVALUES(in.N, in.d1, z, zc, n, points(store.CPTDEPTH[c]), points(work.qt),
                           points(work.ic), node_span(nodes.qt_average, in.N),
                           node_span(nodes.qt, in.N), node_span(nodes.ic, in.N), corrected);
  if (!cpt_input_finite(store, c, zc)) return {};
  for (std::size_t k = 0; k < count; ++k)
    cone[k] = static_cast<std::uint8_t>(cone[k] | (corrected[k] << 2));  // qca, qc, then qt averaged, qt, Ic
  return cone;
}

}  // namespace

Status CALCULATEFUNDARAINPUTDATA(const SectionInput& input, model::CptStore& store,
                                 CptWork& cpt_work, SectionNodeData& nodes) {
  return CALCULATEFUNDARAINPUTDATA(input, store, &cpt_work, nodes);
}

Status CALCULATEFUNDARAINPUTDATA(const SectionInput& input, model::CptStore& store,
                                 CptWork* cpt_work, SectionNodeData& nodes) {
  // Every count and index read below is checked, and the selected CPT interpreted, before any
  // node value is written: a refused section leaves the node data as they were. A value that
  // finite input makes infinite or not a number on the way stops the section there.
  Status status = check_section_input(input, store);
  if (!status.ok()) return status;
  if (input.selected_cpt > 0) {
    if (cpt_work == nullptr) throw std::invalid_argument("CALCULATEFUNDARAINPUTDATA: no CPT working arrays");
    status = interpretation_status(
        CALCULATEDISPLAYCPTDATASIDMORA(store, input.selected_cpt, 1, *cpt_work), input, store);
    if (!status.ok()) return status;
  }

  const std::int32_t N = input.N;
  const int nodes_count = N + 1;
  const int L = input.layer_count;
  clear(nodes);
  nodes.N = N;
  for (int k = 1; k <= nodes_count; ++k) nodes.z[k] = input.z0 + (k - 1) * input.Lmax / N;

  LayerColumn col;
  build_column(input, col);
  nodes.null_thickness = col.null_thickness;

  CptNodeFlags cpt_flags;
  if (input.selected_cpt > 0) cpt_flags = cpt_node_values(input, store, *cpt_work, nodes);

  for (int k = 1; k <= nodes_count; ++k) {
    const double z = nodes.z[k];
    // The first layer holding the node wins, so a boundary node belongs to the upper layer;
    // a node no layer holds takes the last layer's data.
    int j = 0;
    for (int l = 1; l <= L; ++l) {
      if (model::depth_order(z, col.top[l]) >= 0 && model::depth_order(z, col.bottom[l]) <= 0) {
        j = l;
        break;
      }
    }
    const bool found = j > 0;
    if (!found) j = L;
    const LayerInput& layer = input.layers[j];
    const double d = found ? z - col.top[j] : z - col.bottom[L] + layer.thickness;

    nodes.MODELNUMBER[k] = layer.model_number;
    nodes.layer[k] = j;
    nodes.colour[k] = layer.colour;
    nodes.FSMAX[k] = layer.fs_max;
    nodes.FBMAX[k] = layer.fb_max;
    nodes.tz_model[k] = saturating_int(layer.tz_model);
    nodes.qz_model[k] = saturating_int(layer.qz_model);
    nodes.tz_modulus[k] = layer.tz_modulus;
    nodes.residual_ratio[k] = layer.residual_ratio;
    nodes.modulus[k] = layer.modulus;
    nodes.poisson[k] = layer.poisson;
    nodes.eps50[k] = layer.eps50;
    nodes.tz_points[k] = layer.tz_points;
    nodes.tz_x[k] = layer.tz_x;
    nodes.tz_y[k] = layer.tz_y;
    nodes.qz_points[k] = layer.qz_points;
    nodes.qz_x[k] = layer.qz_x;
    nodes.qz_y[k] = layer.qz_y;

    // Effective vertical stress. A null layer weighs as water below the water table only.
    const double S = col.stress_top[j];
    const double P1 = layer.params[1];
    double stress;
    if (!found || layer.model_number != kNullMaterial) {
      stress = S + d * P1 - pore_pressure(z, input.zw);
    } else if (model::depth_order(z, input.zw) <= 0) {
      stress = S + d * P1;
    } else {
      const double submerged = col.top[j] <= input.zw ? z - input.zw : d;
      stress = S + (P1 + kWaterUnitWeight) * submerged - kWaterUnitWeight * (z - input.zw);
    }
    nodes.EFFSTRESS[k] = at_least_zero(stress);

    MaterialParams base = layer.params;
    MaterialParams shaft = layer.params;
    NodeWatch watch{.layer = j, .z = z, .status = {}};
    parameter_sets(input, nodes, cpt_flags, k, d, base, shaft, watch);
    if (!watch.status.ok()) return watch.status;
    nodes.base_params[k] = base;
    nodes.shaft_params[k] = shaft;
    if (model::material_model(layer.model_number).soil_type == model::kSoilRock) {
      nodes.rock_p6[k] = base[6];
      nodes.rock_p7[k] = base[7];
    }
  }

  // USACE critical depth: set at the nodes of the USACE sand method and carried on to the nodes
  // below.
  double dc = 0.0;
  double dc_stress = at_least_zero(stress_at(input, col, dc));
  for (int k = 1; k <= nodes_count; ++k) {
    if (model::material_model(nodes.MODELNUMBER[k]).sets_critical_depth) {
      const double next = critical_depth(nodes.base_params[k][2], input.d1);
      if (!(next == dc)) {
        dc = next;
        dc_stress = at_least_zero(stress_at(input, col, dc));
      }
    }
    nodes.CRITDEPTHSTRESS[k] = dc_stress;
  }

  // Heights of every node above every toe position.
  for (int i = 1; i <= N; ++i) {
    const double toe = input.z0 + i * input.Lmax / N;
    for (int m = 1; m <= nodes_count; ++m) {
      nodes.h(m, i) = toe >= nodes.z[m] ? toe - nodes.z[m] : 0.0;
    }
  }

  // Section values, the same at every node.
  double radius = 0.0, ratio = 0.0;
  const double d1 = input.d1, d2 = input.d2;
  switch (input.SECTIONTYPE) {
    case 1: case 3: case 6:
      radius = d1 / 2.0;
      ratio = 1.0;
      break;
    case 2: case 4:
      radius = std::sqrt(d1 * d2 / kPi);
      ratio = 1.0;
      break;
    case 5:
      radius = std::sqrt((d1 / 2.0) * (d1 / 2.0) - (d2 / 2.0) * (d2 / 2.0));
      ratio = 1.0 - (d2 / d1) * (d2 / d1);
      break;
    default:
      break;
  }
  for (int k = 1; k <= nodes_count; ++k) {
    nodes.EQUIVRADIUS[k] = radius;
    nodes.AREARATIO[k] = ratio;
  }
  return Status::success();
}

}  // namespace capacity
