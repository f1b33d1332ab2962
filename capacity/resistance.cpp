#include "capacity/resistance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "model/levels.h"
#include "model/material_models.h"
#include "model/records_pile.h"
#include "model/section_properties.h"

namespace capacity {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSteelUnitWeight = 78.5;     // kN/m3, H sections and pipes
constexpr double kConcreteUnitWeight = 24.0;  // kN/m3, every other section
// Below this many point calls a section's shaft table is computed on the calling thread alone.
constexpr std::size_t kParallelCalls = 20000;
// Parts of the shaft table per thread when a runner takes them.
constexpr int kPartsPerWorker = 4;

ShaftPointArgs shaft_args(const SectionInput& input, const SectionNodeData& nodes, int j) {
  ShaftPointArgs a;
  a.CALCDEPTH = nodes.z[j];
  a.SECTIONDIAMETER = input.d1;
  a.SECTIONTYPE = input.SECTIONTYPE;
  a.EQUIVRADIUS = nodes.EQUIVRADIUS[j];
  a.AREARATIO = nodes.AREARATIO[j];
  a.MODELNUMBER = nodes.MODELNUMBER[j];
  a.EFFSTRESS = nodes.EFFSTRESS[j];
  a.CRITDEPTHSTRESS = nodes.CRITDEPTHSTRESS[j];
  a.MATERIALPARAMS = nodes.shaft_params[j];
  a.FSMAX = nodes.FSMAX[j];
  a.CLOSEDFLAG = input.CLOSEDFLAG;
  a.COMPRESSIONFLAG = input.COMPRESSIONFLAG;
  a.ROUGHNESSRCLA = input.ROUGHNESSRCLA;
  a.PIPEENDCODE = input.PIPEENDCODE;
  a.TEXTUNITSYSTEM = input.TEXTUNITSYSTEM;
  return a;
}

// What the table's columns share: every node's arguments, and for a node whose fs cannot change
// with the toe position, that fs (computed once).
struct ShaftRows {
  std::vector<ShaftPointArgs> args;
  std::vector<int> per_toe;   // nodes (from 0) whose point routine runs for every toe position
  std::vector<double> fixed;  // fs of every other node, computed once (0 for those above)
};

// The point routine is the case dispatch: a node whose case never reads the height above the toe
// has one fs for every toe position. Any other routine runs at every position.
ShaftRows shaft_rows(const SectionInput& input, const SectionNodeData& nodes, ShaftPointFn point) {
  const int n = input.N;
  const auto count = static_cast<std::size_t>(n + 1);
  ShaftRows rows;
  rows.args.reserve(count);
  rows.fixed.assign(count, 0.0);
  for (int j = 1; j <= n + 1; ++j) rows.args.push_back(shaft_args(input, nodes, j));
  for (std::size_t j = 0; j < count; ++j) {
    if (point == CALCULATEPOINTSKINFRICTIONULS && !shaft_reads_toe_height(rows.args[j].MODELNUMBER))
      point(rows.args[j], rows.fixed[j], nullptr);
    else
      rows.per_toe.push_back(static_cast<int>(j));
  }
  return rows;
}

// fs(j, i) of every node for toe positions first .. last, without texts; column by column, so
// that the table and the heights are both read and written in storage order.
void shaft_columns(const SectionInput& input, const SectionNodeData& nodes, const ShaftRows& rows,
                   SectionResistance& out, ShaftPointFn point, int first, int last) {
  const int n = input.N;
  for (int i = first; i <= last; ++i) {
    const double* h = nodes.heights.data() + table_index(n, 1, i);
    double* fs = out.shaft.data() + table_index(n, 1, i);
    std::copy(rows.fixed.begin(), rows.fixed.end(), fs);
    for (const int j : rows.per_toe) {
      ShaftPointArgs a = rows.args[static_cast<std::size_t>(j)];
      a.HEIGHTABOVETOE = h[j];
      double v = 0.0;
      point(a, v, nullptr);
      fs[j] = v;
    }
  }
}

// The arrays hold N = 1 .. 500; the section's check refuses anything else before these run,
// and a routine handed another N does nothing rather than write past them.
bool grid_fits(int n) { return n >= 1 && n <= kMaxPileLengths; }

unsigned worker_count(unsigned requested, std::size_t calls, int columns, unsigned max_threads) {
  if (requested == 0) {
    if (calls < kParallelCalls) return 1;
    requested = std::max(1u, std::thread::hardware_concurrency());
  }
  if (max_threads > 0) requested = std::min(requested, max_threads);
  return std::min<unsigned>(requested, static_cast<unsigned>(std::max(columns, 1)));
}

}  // namespace

std::int32_t zone_nodes(double distance, std::int32_t N, double Lmax) {
  const double nodes = distance * N / Lmax;
  if (!(nodes > 0.0)) return 0;  // negative, zero or not a number
  if (nodes >= static_cast<double>(N)) return N;
  auto n = static_cast<std::int32_t>(nodes);
  // The next node counts when it lies on the zone's end, which a quotient an ulp short misses.
  if (model::depth_order((n + 1) * Lmax / N, distance) <= 0) ++n;
  return n;
}

void GETUNITFSULS(const SectionInput& input, const SectionNodeData& nodes, SectionResistance& out,
                  ShaftPointFn point, unsigned threads, unsigned max_threads, const PartRunner* runner) {
  const int n = input.N;
  if (!grid_fits(n)) return;
  out.N = n;
  // Every entry of the n columns is written below.
  for (CalcText& t : out.shaft_text) set_no_results(t);

  const ShaftRows rows = shaft_rows(input, nodes, point);
  const std::vector<ShaftPointArgs>& args = rows.args;

  // Calls are independent: each depends on its own node and toe position only.
  const unsigned workers = worker_count(threads, rows.per_toe.size() * static_cast<std::size_t>(n), n, max_threads);
  if (workers <= 1) {
    shaft_columns(input, nodes, rows, out, point, 1, n);
  } else if (runner != nullptr && *runner) {
    // Parts of a few columns each, so that threads busy elsewhere for a while hold up little.
    const int parts = std::min(n, static_cast<int>(workers) * kPartsPerWorker);
    (*runner)(parts, [&](int part) {
      const int first = static_cast<int>(static_cast<long long>(n) * part / parts) + 1;
      const int last = static_cast<int>(static_cast<long long>(n) * (part + 1) / parts);
      shaft_columns(input, nodes, rows, out, point, first, last);
    });
  } else {
    std::vector<std::thread> pool;
    pool.reserve(workers);
    int done = 0;  // columns 1 .. done are handed out
    for (unsigned w = 0; w < workers; ++w) {
      const int last = static_cast<int>(static_cast<long long>(n) * (w + 1) / workers);
      if (done >= last) continue;
      try {
        pool.emplace_back(shaft_columns, std::cref(input), std::cref(nodes), std::cref(rows), std::ref(out),
                          point, done + 1, last);
      } catch (const std::exception&) {
        break;  // no thread to be had: the calling thread does the rest
      }
      done = last;
    }
    if (done < n) shaft_columns(input, nodes, rows, out, point, done + 1, n);
    for (std::thread& t : pool) t.join();
  }

  // Each node keeps the text of its deepest toe position: the last call that composed one. The
  // texts are composed here, one node after the other, as only that one is kept.
  const CalcText no_results = [] {
    CalcText t;
    set_no_results(t);
    return t;
  }();
  for (int j = 1; j <= n + 1; ++j) {
    ShaftPointArgs a = args[static_cast<std::size_t>(j - 1)];
    CalcText& text = out.shaft_text[j];
    for (int i = n; i >= 1 && text == no_results; --i) {
      a.HEIGHTABOVETOE = nodes.h(j, i);
      double fs = 0.0;
      point(a, fs, &text);
    }
  }
}

void GETUNITFBULS(const SectionInput& input, const SectionNodeData& nodes, double GROSSAREA,
                  double NETAREA, SectionResistance& out, BasePointFn point) {
  const int n = input.N;
  if (!grid_fits(n)) return;
  out.N = n;
  out.plugged_force.fill(0.0);
  out.annulus_force.fill(0.0);
  out.unit_base.fill(0.0);
  out.unit_base_annulus.fill(0.0);
  for (CalcText& t : out.base_text) set_no_results(t);
  out.plugged_force_mean.fill(0.0);
  out.annulus_force_mean.fill(0.0);

  for (int k = 1; k <= n + 1; ++k) {
    BasePointArgs a;
    a.CALCDEPTH = nodes.z[k];
    a.SECTIONDIAMETER = input.d1;
    a.SECTIONDIM2 = input.d2;
    a.SECTIONTYPE = input.SECTIONTYPE;
    a.MODELNUMBER = nodes.MODELNUMBER[k];
    a.GROSSAREA = GROSSAREA;
    a.NETAREA = NETAREA;
    a.EFFSTRESS = nodes.EFFSTRESS[k];
    a.CRITDEPTHSTRESS = nodes.CRITDEPTHSTRESS[k];
    a.MATERIALPARAMS = nodes.base_params[k];
    a.FBMAX = nodes.FBMAX[k];
    a.ENDBEARINGLOADING = input.ENDBEARINGLOADING;
    a.PIPEENDCODE = input.PIPEENDCODE;
    a.TEXTUNITSYSTEM = input.TEXTUNITSYSTEM;
    BasePointResult r;
    point(a, r, &out.base_text[k]);
    out.plugged_force[k] = GROSSAREA * r.UNITBASERES;
    out.annulus_force[k] = NETAREA * r.UNITBASERESANNULUS;
    // The ICP sand toe cannot carry less plugged than unplugged; the unit values stay as computed.
    if (model::material_model(a.MODELNUMBER).plug_at_least_annulus &&
        out.annulus_force[k] > out.plugged_force[k])
      out.plugged_force[k] = out.annulus_force[k];
    out.unit_base[k] = r.UNITBASERES;
    out.unit_base_annulus[k] = r.UNITBASERESANNULUS;
  }

  // Zone means: equal weights over the nodes of the window, cut at the head and the deepest node.
  const int above = std::clamp(input.n_above, 0, n);
  const int below = std::clamp(input.n_below, 0, n);
  for (int k = 1; k <= n + 1; ++k) {
    const int lo = std::max(k - above, 1);
    const int hi = std::min(k + below, n + 1);
    double plugged = 0.0;
    double annulus = 0.0;
    for (int m = lo; m <= hi; ++m) {
      plugged += out.plugged_force[m];
      annulus += out.annulus_force[m];
    }
    const double count = static_cast<double>(hi - lo + 1);
    out.plugged_force_mean[k] = plugged / count;
    out.annulus_force_mean[k] = annulus / count;
  }
}

void GETTOTALULSFSFB(const SectionInput& input, double perimeter, SectionResistance& out) {
  const int n = input.N;
  if (!grid_fits(n)) return;
  out.N = n;
  out.Qs.fill(0.0);
  out.segment_force.fill(0.0);
  out.Qb.fill(0.0);
  // Qb is the force at the toe node itself.
  const NodeArray<double>& base = input.CLOSEDFLAG == 0 ? out.annulus_force : out.plugged_force;
  for (int k = 1; k <= n + 1; ++k) out.Qb[k] = base[k];

  const double e = input.Lmax * 0.5 / n;
  out.Qs[1] = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double* column = out.shaft.data() + table_index(n, 1, i);
    double sum = 0.0;
    for (int m = 0; m < i; ++m) sum += (column[m] + column[m + 1]) * e * perimeter;
    out.Qs[i + 1] = sum;
  }

  // The longest pile's segments; an open-ended pipe adds its inner shaft, reduced, on the inside
  // perimeter (d2 / d1 of the outside). The capacity table's totals and Fleming's shaft count the
  // inside as large as the outside, Qs x (1 + the factor) (results/values/capacity_values.cpp,
  // settlement/run/settlement_stages.cpp): each follows its own rule, and the totals stand above
  // these forces by the factor x (1 - d2 / d1) of the outside shaft.
  double p = perimeter;
  if (input.CLOSEDFLAG == 0) p = perimeter * (1.0 + input.shaft_reduction * input.d2 / input.d1);
  const double* longest = out.shaft.data() + table_index(n, 1, n);
  out.segment_force[1] = 0.0;
  for (int m = 1; m <= n; ++m) out.segment_force[m + 1] = (longest[m - 1] + longest[m]) * e * p;
}

Status CALCULATEPILESELFWEIGHT(const SectionInput& input, SectionResistance& out) {
  if (!grid_fits(input.N)) return refuse(StatusCode::pile_lengths, "NUMPILELENGTHS", 0, input.N);
  if (input.layer_count < 1 || input.layer_count > kMaxLayers)
    return refuse(StatusCode::layer_count, "NUMLAYERS", 0, input.layer_count);
  double perimeter = 0.0;
  double gross = 0.0;
  double net = 0.0;
  double second = 0.0;
  model::PILESECTIONPROPERTIES(input.SECTIONTYPE, input.d1, input.d2, input.d3, input.d4, perimeter,
                               gross, net, second);
  const double g = (input.SECTIONTYPE == model::kSectionH || input.SECTIONTYPE == model::kSectionPipe)
                       ? kSteelUnitWeight
                       : kConcreteUnitWeight;
  const int n = input.N;
  out.N = n;
  out.self_weight.fill(0.0);
  const double length = std::max(0.001, input.Lmax);
  // The pile runs from the head at z0 to z0 + E, depths from the top of layer 1 like zw; only
  // its part below the water table is buoyant.
  // Departure: the rule compares the length below the head, E, with the water-table depth, as
  // though the head stood at the top of layer 1, from which the water table is measured; the
  // pile's own depth z0 + E is compared instead, so that with the head below that top the
  // buoyancy acts on the part of the pile that lies below the water table.
  const double wet_from = std::max(input.z0, input.zw);
  for (int k = 1; k <= n + 1; ++k) {
    const double e = (k - 1) * length / n;
    double w = g * net * e;
    const double submerged = input.z0 + e - wet_from;
    if (submerged > 0.0) w -= kWaterUnitWeight * net * submerged;
    out.self_weight[k] = w;
  }
  return Status::success();
}

void GETPILESECTIONEQUIVALENTDIAMETER(std::int32_t SECTIONTYPE, double d1, double d2, double d3,
                                      double d4, double& perimeter_diameter, double& area_diameter) {
  constexpr double kOctagonFactor = 1.0547861751580991;
  perimeter_diameter = 0.0;
  area_diameter = 0.0;
  switch (SECTIONTYPE) {
    case model::kSectionCircular:
    case model::kSectionPipe:
      perimeter_diameter = d1;
      area_diameter = d1;
      break;
    case model::kSectionRectangular:
      perimeter_diameter = (d1 + d2) * 2.0 / kPi;
      area_diameter = std::sqrt(4.0 / kPi * d1 * d2);
      break;
    case model::kSectionOctagonal:
      perimeter_diameter = kOctagonFactor * d1;
      area_diameter = std::sqrt(kOctagonFactor * (d1 * d1));
      break;
    case model::kSectionH: {
      const double hw = d2 - 2.0 * d4;
      const double s = d1 > hw ? d1 / 8.0 : d1 * d1 / (8.0 * hw);
      const double ah = (d3 + 2.0 * s) * hw + 2.0 * d4 * d1;
      perimeter_diameter = (d1 + d2) * 2.0 / kPi;
      area_diameter = std::sqrt(4.0 / kPi * ah);
      break;
    }
    case model::kSectionUserDefined:
      perimeter_diameter = d2 / kPi;
      area_diameter = std::sqrt(4.0 / kPi * d3);
      break;
    default:
      break;
  }
}

}  // namespace capacity
