/*
 * Tabulates shaft and base curves for a list of nodes, one output row per list entry. The main
 * routine clears the rows in use, then fills the shaft rows through the selected-nodes routine and
 * the base rows one node at a time. In both cases the displacements of a row are set first and the
 * resistances are evaluated at them. Shaft curves use the shaft diameter and base curves the base
 * diameter, both for the grid and for scaling user points.
 */
#include "settlement/curve_tables.h"

namespace settlement {
namespace {

// The node numbers a table may read: 1..n + 1 within the node arrays.
int last_node(std::int32_t n) noexcept {
  // The limit is tested before 1 is added, so a huge n cannot overflow. n = 0 still allows node 1.
  if (n < 0) return 0;
  return n >= model::kMaxNodes ? model::kMaxNodes : n + 1;
}

int listed_count(std::int32_t count) noexcept {
  if (count < 0) return 0;
  return count > model::kMaxNodes ? model::kMaxNodes : count;
}

UserCurve scaled_curve(std::int32_t count, const model::Array<double, kUserCurvePoints>& x,
                       const model::Array<double, kUserCurvePoints>& y, double scale) noexcept {
  UserCurve curve;
  curve.count = count;
  for (int p = 0; p < kUserCurvePoints; ++p) {
    curve.x[p] = x[p + 1] * scale;
    curve.y[p] = y[p + 1];
  }
  return curve;
}

// The t-z grid follows the material model number, not the T-Z index.
void tz_grid(std::int32_t material, double d, CurveRow& z) noexcept {
  switch (model::material_model(material).tz_grid) {
    case model::TzGrid::api_sand:
      // The API sand plateau starts at the second point.
      z[1] = 0.0;
      for (int j = 1; j < kCurveGridPoints; ++j) z[j + 1] = 0.00254 + 0.001 * (j - 1) * d;
      return;
    case model::TzGrid::api_clay: {
      // The API clay break points in z/D, then 2 % to 6.4 % of D.
      static constexpr double head[] = {0.0, 0.0016, 0.0031, 0.0057, 0.0080, 0.0100};
      for (int j = 0; j < 6; ++j) z[j + 1] = d * head[j];
      // The step from 1 % to 2 % of D spans the whole softening branch, so the table shows it as
      // one straight line down to the residual value.
      for (int j = 6; j < kCurveGridPoints; ++j) z[j + 1] = d * (0.001 * (j + 14));
      return;
    }
    case model::TzGrid::even:
      for (int j = 0; j < kCurveGridPoints; ++j) z[j + 1] = 0.001 * j * d;
      return;
  }
}

void clear_rows(CurveRows& rows, int count) noexcept {
  for (int r = 1; r <= count; ++r) rows[r].fill(0.0);
}

}  // namespace

void CALCULATETZCURVESFORSELECTEDNODES(const CurveTableInputs& in, const NodeReals& diameters,
                                       CurveRows& displacement, CurveRows& resistance) noexcept {
  const int count = listed_count(in.node_count);
  const int last = last_node(in.n);
  for (int r = 1; r <= count; ++r) {
    const std::int32_t node = in.nodes[r];
    // A skipped entry still uses up its row, which keeps row r matched to entry r. Nothing is
    // written to it here, so the caller has to clear the rows beforehand.
    if (node < 1 || node > last) continue;
    TzModelArgs args;
    args.material_model_number = in.material_model_number[node];
    args.model_index = in.tz_model[node];
    args.diameter = diameters[node];
    args.k = in.tz_modulus[node];
    args.residual_ratio = in.residual_ratio[node];
    args.tmax = in.tmax[node];
    args.user =
        scaled_curve(in.tz_points[node], in.tz_disp[node], in.tz_ratio[node], args.diameter);
    CurveRow& z = displacement[r];
    CurveRow& t = resistance[r];
    tz_grid(args.material_model_number, args.diameter, z);
    for (int p = 1; p <= kCurveGridPoints; ++p) t[p] = TZCALCULATION(args, z[p]);
  }
}

void CALCULATEQWCURVES(const QzModelArgs& args, CurveRow& displacement,
                       CurveRow& resistance) noexcept {
  for (int j = 0; j < kCurveGridPoints; ++j) {
    // The last point, j = 50, lies at 0.2 D, for example 0.24 m for a diameter of 1.2 m.
    displacement[j + 1] = 0.004 * j * args.diameter;
    resistance[j + 1] = QZCALCULATION(args, displacement[j + 1]);
  }
}

void CALCULATEZDISPTUNIT(const CurveTableInputs& in, CurveTableOutputs& out) noexcept {
  const int count = listed_count(in.node_count);
  const int last = last_node(in.n);

  // Every node's shaft is tabulated with the section's Ds.
  NodeReals diameters;
  diameters.fill(0.0);
  for (int node = 1; node <= last; ++node) diameters[node] = in.shaft_diameter;

  // Clearing comes first because rows of skipped nodes are never written and would otherwise keep
  // values from an earlier call.
  clear_rows(out.tz_displacement, count);
  clear_rows(out.tz_resistance, count);
  CALCULATETZCURVESFORSELECTEDNODES(in, diameters, out.tz_displacement, out.tz_resistance);

  clear_rows(out.qz_displacement, count);
  clear_rows(out.qz_resistance, count);
  for (int r = 1; r <= count; ++r) {
    const std::int32_t node = in.nodes[r];
    if (node < 1 || node > last) continue;
    QzModelArgs args;
    args.material_model_number = in.material_model_number[node];
    args.model_index = in.qz_model[node];
    args.diameter = in.base_diameter;
    args.modulus = in.qz_modulus[node];
    args.poisson = in.qz_poisson[node];
    args.eps50 = in.qz_eps50[node];
    args.qmax = in.qmax[node];
    args.user =
        scaled_curve(in.qz_points[node], in.qz_disp[node], in.qz_ratio[node], in.base_diameter);
    CALCULATEQWCURVES(args, out.qz_displacement[r], out.qz_resistance[r]);
  }
}

}  // namespace settlement
