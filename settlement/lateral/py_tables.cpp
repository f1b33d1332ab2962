/*
 * Produces the plotted points of the p-y curves, a row of displacements with matching resistances
 * for each node. CALCULATEPYDISPPU drives the work: it gathers the project's input in SI, takes
 * soil parameters from the layer holding each node, and reads depth, pu, pr and reference from the
 * result tables, which must be filled beforehand. CALCULATEPYCURVESFORSELECTEDNODES then gets
 * displacements from CALCULATEPYCURVEPLOTDISP and resistances from PYCALCULATION. Node numbers and
 * project tables count from 1 but the flat arrays from 0, which explains the index shifts.
 */
#include "settlement_lateral/py_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lateral_math.h"
#include "model/levels.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using Multipliers = PyPlotPoints;

// Point 0 stays at zero and the even spacing begins at point 1, so first may differ from step, as
// it does for strong rock.
constexpr Multipliers steps(double first, double step) {
  Multipliers m{};
  for (int i = 1; i < kPyPlotPoints; ++i) m[static_cast<std::size_t>(i)] = first + step * (i - 1);
  return m;
}

constexpr Multipliers kWidthSteps = steps(0.005, 0.005);  // 0 .. 0.12
// Points are placed on the corners of the curve, here 1, 3 and 8 times the reference, so that
// joining them does not cut a corner off. The cyclic list does the same at 1, 3 and 15.
constexpr Multipliers kSoftClayStatic = {0, 0.008, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25,
                                         2.5, 2.75, 3, 8, 8.2, 8.4, 8.6, 8.8, 9, 9.2, 9.4, 9.6,
                                         9.8, 10};
constexpr Multipliers kSoftClayCyclic = {0, 0.008, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25,
                                         2.5, 2.75, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25};
// The points crowd toward zero, where the fourth-root curve is steepest; 16 is where the static
// curve reaches pu.
constexpr Multipliers kStiffClay = {0, 0.00016, 0.0008, 0.0016, 0.008, 0.016, 0.08, 0.16, 0.4,
                                    0.8, 1.2, 1.6, 4, 8, 16, 16.4, 16.8, 17.2, 17.6, 18, 18.4,
                                    18.8, 19.2, 19.6, 20};
// Counted in units of the static coefficient times y50, in which the static curve changes form at
// 1, 6 and 18.
constexpr Multipliers kStiffClayWaterStatic = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6,
                                               10, 14, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
// In the same units yp is 4.1, so 1.845 is the peak at 0.45 yp, and 2.46 and 7.38 are the changes
// of form at 0.6 yp and 1.8 yp.
constexpr Multipliers kStiffClayWaterCyclic = {
    0, 0.205, 0.41, 0.615, 0.82, 1.025, 1.23, 1.435, 1.64, 1.845, 1.968, 2.091, 2.214,
    2.337, 2.46, 3.28, 4.1, 4.92, 5.74, 6.56, 7.38, 8.2, 9.02, 9.84, 10.66};
// Fractions of the width: 0.0167 stands for the D / 60 and 0.0375 for the 3 D / 80 at which
// reese_sand changes form.
constexpr Multipliers kSand = {0, 0.0017, 0.0033, 0.005, 0.0067, 0.0083, 0.01, 0.0117, 0.0133,
                               0.015, 0.0167, 0.0188, 0.0208, 0.0229, 0.025, 0.0271, 0.0292,
                               0.0313, 0.0333, 0.0354, 0.0375, 0.0396, 0.0417, 0.0438, 0.0458};
constexpr Multipliers kLiquefiedSand = {0, 0.07, 0.13, 0.2, 0.27, 0.33, 0.4, 0.47, 0.53, 0.6,
                                        0.67, 0.73, 0.8, 0.87, 0.93, 1, 1.07, 1.13, 1.2, 1.27,
                                        1.33, 1.4, 1.47, 1.53, 1.6};
constexpr Multipliers kWeakRock = steps(0.8, 0.8);           // 0 .. 19.2
constexpr Multipliers kStrongRock = steps(0.0004, 0.0001);   // 0, 0.0004 .. 0.0027
// Multiples of the yield displacement, with points on the corners of softening_rock at 1, 3, 4 and
// 10.
constexpr Multipliers kSofteningRock = {0, 0.2, 0.4, 0.6, 0.8, 1, 1.4, 1.8, 2.2, 2.6, 3, 3.2, 3.4,
                                        3.6, 3.8, 4, 5.2, 6.4, 7.6, 8.8, 10, 10.5, 11, 11.5, 12};
constexpr Multipliers kElasticPlastic = steps(0.05, 0.05);  // 0 .. 1.2

// params holds one block of node values per parameter, and the curve code is the sixth parameter.
// With 11 nodes, the node at index 2 reads 5 * 11 + 2 = 57.
std::int32_t node_code(const SelectedCurveInputs& in, std::size_t nodes, std::size_t node) {
  return py_code_of(in.params[5 * nodes + node]);
}

}  // namespace

// Pairs a list of multipliers with the length they are measured in, which is the width or a
// reference displacement. The multipliers mirror the breakpoints in the curve functions, so moving
// a breakpoint there calls for a new list here. An unknown code returns false and leaves out
// untouched.
bool CALCULATEPYCURVEPLOTDISP(std::int32_t code, std::int32_t loading, double width,
                              double depth, double reference, PyPlotPoints& out) noexcept {
  const Multipliers* m = nullptr;
  double base = 0.0;
  const bool is_static = loading == kStaticLoading;
  switch (code) {
    case kPyAir: case kPyWater: case kPyMassiveRock: case kPyElastic:
      m = &kWidthSteps; base = width; break;
    case kPyApiSoftClay: case kPySoftClay:
      m = is_static ? &kSoftClayStatic : &kSoftClayCyclic; base = reference; break;
    case kPyStiffClayNoWater: case kPyStiffClayModified: m = &kStiffClay; base = reference; break;
    case kPyStiffClayWater: {
      double a = 0.0;
      // The static coefficient serves cyclic loading as well, because stiff_clay_water places its
      // breakpoints by it in both cases.
      CALCULATECLAYREESEASC(width, depth, kStaticLoading, a);
      m = is_static ? &kStiffClayWaterStatic : &kStiffClayWaterCyclic;
      base = a * reference;
      break;
    }
    case kPyApiSand: case kPySand: m = &kSand; base = width; break;
    case kPyLiquefiedSand: m = &kLiquefiedSand; base = reference; break;
    case kPyWeakRock: m = &kWeakRock; base = reference; break;
    case kPyStrongRock: m = &kStrongRock; base = width; break;
    case kPySofteningRock: m = &kSofteningRock; base = reference; break;
    case kPyElasticPlastic: m = &kElasticPlastic; base = reference; break;
    default: return false;
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = detail::finite_or_zero((*m)[i] * base);
  return true;
}

bool CALCULATEPYCURVESFORSELECTEDNODES(const SelectedCurveInputs& in,
                                       const SelectedCurveOutputs& out) noexcept {
  if (in.n < 1 || in.n > kMaxElements || in.selected_count < 0) return false;
  // n counts elements, so there is one node more than n.
  const auto nodes = static_cast<std::size_t>(in.n) + 1;
  const auto count = static_cast<std::size_t>(in.selected_count);
  // No output is written before these checks pass, so a refused call leaves the caller's arrays as
  // they were.
  if (!detail::hold(nodes, in.depth, in.pu, in.pr, in.reference, in.ei) ||
      in.params.size() < nodes * kLayerParams || in.selected.size() < count ||
      !detail::hold(count * kPyPlotPoints, out.displacement, out.resistance))
    return false;
  for (std::size_t k = 0; k < count; ++k) {
    const std::int32_t v = in.selected[k];
    // A selection outside 1 to nodes is passed over and its output slots keep their old contents,
    // unlike an unknown code, for which zeros are written.
    if (v < 1 || static_cast<std::size_t>(v) > nodes) continue;
    const auto node = static_cast<std::size_t>(v) - 1;
    const auto param = [&](int p) { return in.params[static_cast<std::size_t>(p - 1) * nodes + node]; };
    PyCurveArgs a;
    a.code = node_code(in, nodes, node);
    a.loading = in.loading;
    a.cycles = in.cycles;
    a.width = in.width;
    a.depth = in.depth[node];
    // The stiffness sits in parameter 5 for these clays and sands but in parameter 4 for the rock
    // and elastic codes, where three branches of the switch must stay in step with what the curves
    // read. Curves of the codes left to default do not use modulus.
    switch (a.code) {
      case kPyStiffClayModified: case kPyStiffClayWater: case kPyApiSand: case kPySand:
        a.modulus = param(5); break;
      case kPyWeakRock: case kPySofteningRock: case kPyElasticPlastic: case kPyElastic:
        a.modulus = param(4); a.poisson = param(5); break;
      case kPyMassiveRock: a.modulus = param(4); break;
      default: break;
    }
    a.ei = in.ei[node];
    a.pu = in.pu[node];
    a.pr = in.pr[node];
    a.reference = in.reference[node];
    // These two curves yield at pu divided by their elastic stiffness, so that displacement
    // replaces the tabulated reference and multiplier 1 falls on the yield point. With pu = 650,
    // modulus 100000 and a zero Poisson's ratio it is 650 / 65000 = 0.01.
    if (a.code == kPySofteningRock || a.code == kPyElasticPlastic)
      a.reference = detail::finite_or_zero((1.0 - a.poisson * a.poisson) * a.pu / (0.65 * a.modulus));
    PyPlotPoints y{};
    // Output slots follow the position in the selection, not the node number: the third selected
    // node starts at 2 * kPyPlotPoints.
    const std::span<double> ys = out.displacement.subspan(k * kPyPlotPoints, kPyPlotPoints);
    const std::span<double> ps = out.resistance.subspan(k * kPyPlotPoints, kPyPlotPoints);
    if (!CALCULATEPYCURVEPLOTDISP(a.code, a.loading, a.width, a.depth, a.reference, y)) {
      std::fill(ys.begin(), ys.end(), 0.0);
      std::fill(ps.begin(), ps.end(), 0.0);
      continue;
    }
    for (std::size_t i = 0; i < y.size(); ++i) {
      double p = 0.0;
      PYCALCULATION(a, y[i], p);
      ys[i] = y[i];
      ps[i] = p;
    }
  }
  return true;
}

LateralInputSI lateral_input_si(const model::ProjectModel& project) {
  using U = model::UnitConstants;
  LateralInputSI in;
  in.n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  in.length = project.ANALYSISOPTIONS.MAXPILELENGTH;
  in.width = project.PILEINFO.CURRENTDIMS[1];
  in.modulus = project.PILEINFO.CURRENTMODULUS;
  in.inertia = project.PILEINFO.SECONDMOMENT;
  // Clamped because the loops below index the layer tables with it, counting from 1.
  in.layer_count = std::clamp<std::int32_t>(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  // Each quantity needs the factor of its own dimension, so that modulus times inertia later gives
  // a bending stiffness in SI.
  if (project.ANALYSISOPTIONS.UNITFLAG != model::kUnitsSI) {
    in.length *= U::m_per_ft;
    in.width *= U::m_per_ft;
    in.modulus *= U::kpa_per_ksf;
    in.inertia *= U::m4_per_ft4;
  }
  model::older_layers_in_si(project, in.thickness, in.params);
  for (int l = 1; l <= in.layer_count; ++l) {
    in.layer_type[l] = project.SOILLAYERPROPS.OLDSOILTYPE[l];
    in.under_water[l] = project.SOILLAYERPROPS.BELOWWATERTABLE[l];
  }
  return in;
}

void CALCULATEPYDISPPU(model::ProjectModel& project) {
  const LateralInputSI si = lateral_input_si(project);
  // Leaves earlier results in place, since the result tables are cleared only after the curves are
  // computed.
  if (si.n < 1 || si.n > kMaxElements) return;
  const auto nodes = static_cast<std::size_t>(si.n) + 1;
  model::LateralResults& results = project.LATERALRESULTS;

  // The zero fill matters when there are no layers: the parameters, and with them the curve code,
  // then stay 0. The bending stiffness is the same at every node.
  std::vector<double> depth(nodes), params(nodes * kLayerParams), pu(nodes), pr(nodes),
      reference(nodes), ei(nodes, si.modulus * si.inertia);
  std::vector<std::int32_t> selected(nodes);
  for (std::size_t i = 1; i <= nodes; ++i) {
    // z only selects the layer; the depth given to the curves comes from the result table below.
    // With a length of 20 and n = 100, node 11 lies at z = 2.
    const double z = static_cast<double>(i - 1) * si.length / si.n;
    // Kept when no layer encloses z. With layers of 2 and 3, z = 2 goes to layer 2, and z = 5
    // matches neither and also keeps layer 2.
    int layer = si.layer_count;
    double top = 0.0;
    for (int l = 1; l <= si.layer_count; ++l) {
      const double t = si.thickness[l];
      // A negative, NaN or infinite thickness counts as 0, so such a layer holds no node and does
      // not shift the layers beneath it.
      const double bottom = top + (t > 0.0 && std::isfinite(t) ? t : 0.0);
      if (model::depth_order(z, top) >= 0 && model::depth_order(z, bottom) < 0) {  // on a boundary: below
        layer = l;
        break;
      }
      top = bottom;
    }
    if (layer >= 1)
      for (int k = 1; k <= kLayerParams; ++k)
        params[static_cast<std::size_t>(k - 1) * nodes + (i - 1)] = si.params[layer][k];
    const int node = static_cast<int>(i);
    depth[i - 1] = results.NODETABLES[model::kLateralPyDepth][node];
    pu[i - 1] = results.NODETABLES[model::kLateralPu][node];
    pr[i - 1] = results.NODETABLES[model::kLateralPr][node];
    reference[i - 1] = results.NODETABLES[model::kLateralReference][node];
    selected[i - 1] = node;
  }

  std::vector<double> displacement(nodes * kPyPlotPoints), resistance(nodes * kPyPlotPoints);
  SelectedCurveInputs in;
  in.n = si.n;
  in.loading = project.LATERALLOADINPUT.CYCLICOPTION;
  in.cycles = project.LATERALLOADINPUT.CYCLECOUNT;
  in.depth = depth;
  in.params = params;
  in.pu = pu;
  in.pr = pr;
  in.reference = reference;
  in.width = si.width;
  in.ei = ei;
  in.selected = selected;
  in.selected_count = static_cast<std::int32_t>(nodes);
  // A refusal needs no separate handling here: both vectors then still hold their initial zeros,
  // which are stored below.
  CALCULATEPYCURVESFORSELECTEDNODES(in, {displacement, resistance});

  // Clears all columns, not just those of the current nodes, so a longer earlier run leaves
  // nothing behind.
  for (auto& column : results.PYDISPLACEMENT) column.fill(0.0);
  for (auto& column : results.PYRESISTANCE) column.fill(0.0);
  for (std::size_t i = 1; i <= nodes; ++i)
    for (int p = 1; p <= kPyPlotPoints; ++p) {
      const std::size_t at = (i - 1) * kPyPlotPoints + static_cast<std::size_t>(p - 1);
      results.PYDISPLACEMENT[static_cast<int>(i)][p] = displacement[at];
      results.PYRESISTANCE[static_cast<int>(i)][p] = resistance[at];
    }
}

}  // namespace settlement_lateral
