#pragma once
// The p-y curves of pile nodes tabulated for display: 25 displacements suited to each node's
// model and the resistance at each, and the project's curve tables built from the per-node
// results of the last lateral run. SI units (m, kN/m, kN.m2).

#include <array>
#include <cstdint>
#include <span>

#include "model/project_model.h"
#include "settlement_lateral/py_curves.h"

namespace settlement_lateral {

inline constexpr int kPyPlotPoints = 25;
using PyPlotPoints = std::array<double, kPyPlotPoints>;

// CALCULATEPYCURVEPLOTDISP: the 25 displacements (m) of a curve, 0 first, rising: multiples of
// D or of the reference displacement yr for the code. Returns false, writing nothing, for a
// code outside the sixteen.
bool CALCULATEPYCURVEPLOTDISP(std::int32_t code, std::int32_t loading, double width,
                              double depth, double reference, PyPlotPoints& out) noexcept;

// Arguments 1 to 12 of CALCULATEPYCURVESFORSELECTEDNODES. Node spans hold n + 1 entries, params
// (n + 1) x 8 with the node varying fastest (the layout CALCULATEPILENODEPULAYERED writes).
struct SelectedCurveInputs {
  std::int32_t n = 0;                      // 1: pile elements, 1 to 500
  std::int32_t loading = kStaticLoading;   // 2
  std::int32_t cycles = 0;                 // 3
  std::span<const double> depth;           // 4: m, the depth of each node's curve
  std::span<const double> params;          // 5
  std::span<const double> pu;              // 6: kN/m
  std::span<const double> pr;              // 7: kN/m
  std::span<const double> reference;       // 8: m
  double width = 0.0;                      // 9: D (m)
  std::span<const double> ei;              // 10: kN.m2
  std::span<const std::int32_t> selected;  // 11: node numbers, 1 to n + 1
  std::int32_t selected_count = 0;         // 12
};

// Arguments 13 and 14: 25 values for each selected node, column k for the k-th.
struct SelectedCurveOutputs {
  std::span<double> displacement;  // 13: m
  std::span<double> resistance;    // 14: kN/m
};

// CALCULATEPYCURVESFORSELECTEDNODES: the 25 displacements and resistances of each selected
// node. A node whose code has no curve gets 25 zeros of each; node numbers outside 1..n + 1 are
// skipped. Returns false, writing nothing, for n outside 1..500, a negative count or a span
// shorter than its count.
bool CALCULATEPYCURVESFORSELECTEDNODES(const SelectedCurveInputs& in,
                                       const SelectedCurveOutputs& out) noexcept;

// The pile and layer input of the lateral routines in SI units, copied from the project; a
// project in English units is converted on the copy, the p-y code (parameter 6) never.
struct LateralInputSI {
  std::int32_t n = 0;              // ANALYSISOPTIONS.NUMPILELENGTHS
  double length = 0.0;             // m, ANALYSISOPTIONS.MAXPILELENGTH
  double width = 0.0;              // m, PILEINFO.CURRENTDIMS[1]
  double modulus = 0.0;            // kPa, PILEINFO.CURRENTMODULUS
  double inertia = 0.0;            // m4, PILEINFO.SECONDMOMENT
  std::int32_t layer_count = 0;    // SOILLAYERTABLE.NUMLAYERS, held to 0..50
  model::Array<double, model::kMaxLayers> thickness{};                          // m
  model::Table2<double, model::kMaxLayers, model::kMaterialParams> params{};   // [layer][k]
  model::Array<std::int32_t, model::kMaxLayers> layer_type{};    // SOILLAYERPROPS.OLDSOILTYPE
  model::Array<std::int32_t, model::kMaxLayers> under_water{};   // SOILLAYERPROPS.BELOWWATERTABLE
};
LateralInputSI lateral_input_si(const model::ProjectModel& project);

// CALCULATEPYDISPPU: the p-y curve of every node of the pile into the curve tables of
// LATERALRESULTS, from the project's layers and the node tables 9 to 12 (depth, pu, pr,
// reference displacement) as they stand; both curve tables are cleared first. With a number of
// elements outside 1..500 nothing is written.
void CALCULATEPYDISPPU(model::ProjectModel& project);

}  // namespace settlement_lateral
