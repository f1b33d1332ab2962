// The earlier path's end-bearing routines: the point value of the layer at a depth, its
// transitions towards the neighbouring layers, and their smallest at a toe.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "capacity/cases_bored.h"
#include "capacity/cases_sand_rock_direct.h"
#include "capacity/earlier_path.h"
#include "capacity/limit.h"
#include "cone_reading.h"
#include "driven_sand_common.h"
#include "earlier_cases.h"
#include "model/levels.h"
#include "model/material_models.h"
#include "model/records_pile.h"

namespace capacity {
namespace earlier {
namespace {

constexpr double kPerConeDiameter = 27.77777777777778;  // 1 / 0.036 m
constexpr double kNoZone = 1e-6;                        // m
constexpr double kStepAboveBoundary = 0.01;             // m
constexpr double kDepthBelowLastLayer = 6.0;            // diameters
constexpr std::int32_t kNullSoil = 1, kClaySoil = 2, kSandSoil = 3, kRockSoil = 4;

double lim(const BasePoint& p, double fb) { return limit(fb, p.fb_max); }

// One limited unit resistance over the gross area for both forces.
BaseForces gross_only(const BasePoint& p, double fb) { return {p.gross_area * fb, p.gross_area * fb}; }
BaseForces both_areas(const BasePoint& p, double fb) { return {p.gross_area * fb, p.net_area * fb}; }
// H sections: the cone resistance over each area.
BaseForces full_cone(const BasePoint& p, double qc) {
  return {p.gross_area * lim(p, qc), p.net_area * lim(p, qc)};
}
// Pipes: a reduced plug over the gross area, the full cone resistance on the annulus.
BaseForces pipe_cone(const BasePoint& p, double plug, double qc) {
  return {p.gross_area * lim(p, plug), p.net_area * lim(p, qc)};
}

double zone(double z) { return std::isfinite(z) && z > kNoZone ? z : 0.0; }

// Departure: effective stresses and growing strengths below zero, and values that are not
// numbers, count as 0 on this path as on the current one: a negative unit weight or strength from
// a file would make resistances negative, and a NaN one would reach every layer's limit.
double at_least_zero(double x) { return x > 0.0 ? x : 0.0; }

struct Place {
  int layer = 0;      // 0-based
  double top = 0.0;   // m
  double bottom = 0.0;
};

int layer_count(const EarlierLayers& l) {
  const std::size_t room = std::min({l.thickness.size(), l.soil_type.size(), l.model.size(),
                                     l.strength_code.size(), l.params.size(), l.fb_max.size()});
  return std::clamp(l.count, 0, std::min(static_cast<int>(room), 50));
}

// The layer of depth z: top <= z < bottom (model::depth_order: a depth on a boundary takes the
// layer below), at or below the last layer the last. Thicknesses that are negative or not numbers
// count as 0.
Place find(const EarlierLayers& l, int m, double z) {
  Place p;
  for (int i = 0; i < m; ++i) {
    const double h = l.thickness[static_cast<std::size_t>(i)];
    p.layer = i;
    p.bottom = p.top + (h > 0.0 ? h : 0.0);
    if (model::depth_order(z, p.bottom) < 0 || i == m - 1) return p;
    p.top = p.bottom;
  }
  return p;
}

double effective_stress(const EarlierLayers& l, int m, double z) {
  const Place at = find(l, m, z);
  double sv = 0.0, top = 0.0;
  for (int i = 0; i < at.layer; ++i) {
    const double h = l.thickness[static_cast<std::size_t>(i)];
    const double t = h > 0.0 ? h : 0.0;
    sv += l.params[static_cast<std::size_t>(i)][1] * t;
    top += t;
  }
  sv += l.params[static_cast<std::size_t>(at.layer)][1] * (z - top);
  if (z > l.water_table) sv -= kWaterUnitWeight * (z - l.water_table);
  return sv;
}

double friction_angle(const EarlierLayers& l, std::size_t j, double strength, double sv) {
  const MaterialParams& p = l.params[j];
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  if (l.strength_code[j] == 1) return p[2];
  if (l.strength_code[j] == 2) return std::atan(std::pow(p[2] / (0.20039486673247778 * sv + 12.2), 0.34)) * kDegrees;
  // A cone resistance, held in kPa.
  return std::atan(0.1 + 0.38 * std::log10(cone_reading(strength) / std::max(sv, 1.0))) * kDegrees;
}

double critical_depth(double phi, double d) {
  if (phi <= 30.0) return 10.0 * d;
  if (phi <= 35.0) return (phi - 20.0) * d;
  if (phi <= 40.0) return (phi - 15.0) * d;
  return 20.0 * d;
}

}  // namespace

DepthValues depth_values(const EarlierLayers& layers, double z, double diameter) {
  DepthValues v;
  const int m = layer_count(layers);
  if (m < 1) return v;
  const Place at = find(layers, m, z);
  const auto j = static_cast<std::size_t>(at.layer);
  const MaterialParams& params = layers.params[j];
  v.layer = at.layer;
  v.in_layer = z - at.top;
  v.eff_stress = at_least_zero(effective_stress(layers, m, z));
  double zc = 0.0;
  if (layers.soil_type[j] == kSandSoil)
    zc = critical_depth(friction_angle(layers, j, params[2] + params[8] * v.in_layer, v.eff_stress), diameter);
  v.crit_stress = at_least_zero(effective_stress(layers, m, zc));
  return v;
}

double node_strength(std::int32_t model_number, const MaterialParams& params, double in_layer) {
  const model::DepthRule rule = model::material_model(model_number).depth_rule;
  if (rule != model::DepthRule::strength_grows && rule != model::DepthRule::cone_strength) return params[2];
  return at_least_zero(params[2] + params[8] * in_layer);
}

void watch_strength(const EarlierLayers& layers, double z) {
  StrengthWatch* watch = layers.watch;
  if (watch == nullptr || watch->found) return;
  const int m = layer_count(layers);
  if (m < 1) return;
  const Place at = find(layers, m, z);
  const auto j = static_cast<std::size_t>(at.layer);
  // Read by the node strength of the growing rules, and by a sand's friction angle from a cone.
  const model::DepthRule rule = model::material_model(layers.model[j]).depth_rule;
  const bool grows = rule == model::DepthRule::strength_grows || rule == model::DepthRule::cone_strength;
  const bool cone_angle =
      layers.soil_type[j] == kSandSoil && layers.strength_code[j] != 1 && layers.strength_code[j] != 2;
  if (!grows && !cone_angle) return;
  const MaterialParams& p = layers.params[j];
  const double in_layer = z - at.top;
  const double strength = p[2] + p[8] * in_layer;
  const bool entered_finite =
      j < layers.entered_finite.size() ? layers.entered_finite[j] != 0 : std::isfinite(p[2]) && std::isfinite(p[8]);
  if (!std::isfinite(strength) && entered_finite && std::isfinite(in_layer)) *watch = {true, at.layer, z, strength};
}

BaseForces null_base(const BasePoint&) { return {}; }
BaseForces clay_nc9(const BasePoint& p) { return both_areas(p, lim(p, 9.0 * p.strength)); }

BaseForces clay_cone(const BasePoint& p) {
  const double qc = cone_reading(p.strength);
  switch (p.section_type) {
    case model::kSectionPipe: return pipe_cone(p, 0.4 * qc, qc);
    case model::kSectionH: return full_cone(p, qc);
    case model::kSectionCircular: return gross_only(p, lim(p, 0.8 * qc));
    default: return gross_only(p, lim(p, 0.7 * qc));
  }
}

BaseForces api_sand_base(const BasePoint& p) {
  const MaterialParams& params = *p.params;
  const double fb = limit(limit(params[4] * p.eff_stress, earlier_api_base_limit(params[2])), p.fb_max);
  return both_areas(p, fb);
}

BaseForces usace_sand_base(const BasePoint& p) {
  return both_areas(p, lim(p, (*p.params)[4] * std::min(p.eff_stress, p.crit_stress)));
}

BaseForces icp_sand_base(const BasePoint& p) {
  const double qc = cone_reading(p.strength), ratio = std::log10(p.d1 * kPerConeDiameter);
  switch (p.section_type) {
    case model::kSectionCircular:
    case model::kSectionOctagonal: return gross_only(p, lim(p, std::max(qc * (1.0 - 0.5 * ratio), 0.3 * qc)));
    case model::kSectionRectangular:
    case model::kSectionUserDefined: return gross_only(p, lim(p, 0.7 * qc));
    case model::kSectionH: return full_cone(p, qc);
    case model::kSectionPipe: return pipe_cone(p, std::max(qc * (0.5 - 0.25 * ratio), 0.15 * qc), qc);
    default: return {};
  }
}

BaseForces fugro_sand_base(const BasePoint& p) {
  const double qc = cone_reading(p.strength);
  const double closed = 861.05 * std::sqrt(qc / kAtmosphericPressure);
  switch (p.section_type) {
    case model::kSectionCircular:
    case model::kSectionOctagonal: return gross_only(p, lim(p, closed));
    case model::kSectionRectangular:
    case model::kSectionUserDefined: return gross_only(p, lim(p, 0.7 * qc));
    case model::kSectionH: return full_cone(p, qc);
    case model::kSectionPipe: {
      const double r = p.d2 / p.d1;
      return pipe_cone(p, std::pow(1.0 - r * r, 0.25) * closed, qc);
    }
    default: return {};
  }
}

BaseForces uwa_sand_base(const BasePoint& p) {
  const double qc = cone_reading(p.strength);
  switch (p.section_type) {
    case model::kSectionCircular:
    case model::kSectionOctagonal: return gross_only(p, lim(p, 0.6 * qc));
    case model::kSectionRectangular: return gross_only(p, 0.7 * lim(p, 0.7 * qc));
    case model::kSectionUserDefined: return gross_only(p, lim(p, 0.7 * qc));
    case model::kSectionH: return full_cone(p, qc);
    case model::kSectionPipe: {
      const double r = p.d2 / p.d1;
      return pipe_cone(p, (0.6 - 0.45 * r * r) * qc, qc);
    }
    default: return {};
  }
}

BaseForces entered_base(const BasePoint& p) { return both_areas(p, (*p.params)[4]); }
BaseForces spt_base(const BasePoint& p) { return both_areas(p, lim(p, (*p.params)[5] * (*p.params)[2])); }

BaseForces driven_rock_base(const BasePoint& p) {
  const double s = (*p.params)[4], g = (*p.params)[5];
  if (!driven_rock_has_coefficient(s, g)) return {};
  const double d = std::max(3.0, 1.0 + 0.4 * p.depth / p.d1);
  return both_areas(p, lim(p, 3.0 * p.strength * d * driven_rock_ksp(s, g, p.d1)));
}

BaseForces fhwa_clay_base(const BasePoint& p) {
  return both_areas(p, lim(p, fhwa_clay_nc(p.depth, p.d1) * p.strength));
}
BaseForces factor_clay_base(const BasePoint& p) { return both_areas(p, lim(p, (*p.params)[4] * p.strength)); }
BaseForces bored_sand_base(const BasePoint& p) {
  return both_areas(p, lim(p, bored_sand_base_resistance((*p.params)[2])));
}
BaseForces rock_factor_base(const BasePoint& p) { return both_areas(p, lim(p, (*p.params)[5] * p.strength)); }

}  // namespace earlier

double earlier_api_base_limit(double phi) {
  if (phi <= 20.0) return 1900.0;
  if (phi <= 25.0) return 200.0 * phi - 2100.0;
  if (phi <= 30.0) return 380.0 * phi - 6600.0;
  if (phi <= 35.0) return 960.0 * phi - 24000.0;
  if (phi <= 40.0) return 480.0 * phi - 7200.0;
  return 12000.0;
}

EarlierBaseForces POINTENDBEARINGULS(double z, const EarlierBaseSection& section, const EarlierLayers& layers) {
  using namespace earlier;
  const int m = layer_count(layers);
  if (m < 1) return {};
  const DepthValues v = depth_values(layers, z, section.d1);
  const auto j = static_cast<std::size_t>(v.layer);
  const MaterialParams& params = layers.params[j];
  const Case* c = find_case(layers.model[j]);
  if (c == nullptr || c->base == nullptr) return {};
  watch_strength(layers, z);
  BasePoint p{};
  p.depth = z;
  p.in_layer = v.in_layer;
  p.strength = node_strength(layers.model[j], params, v.in_layer);
  p.eff_stress = v.eff_stress;
  p.crit_stress = v.crit_stress;
  p.params = &params;
  p.fb_max = layers.fb_max[j];
  p.d1 = section.d1;
  p.d2 = section.d2;
  p.section_type = section.section_type;
  p.gross_area = section.gross_area;
  p.net_area = section.net_area;
  const BaseForces f = c->base(p);
  return {f.gross, f.net};
}

namespace {

EarlierBaseForces blend(const EarlierBaseForces& b, const EarlierBaseForces& a, double fraction) {
  return {b.gross + (a.gross - b.gross) * fraction, b.net + (a.net - b.net) * fraction};
}

}  // namespace

EarlierBaseForces CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(double o, const EarlierBaseSection& section,
                                                            const EarlierLayers& layers) {
  using namespace earlier;
  const int m = layer_count(layers);
  if (m < 1) return {};
  const Place g = find(layers, m, o);
  const double dt = o - g.top;
  const bool below_last = g.layer == m - 1 && model::depth_order(o, g.bottom) >= 0;
  const double tg = below_last ? dt + kDepthBelowLastLayer * section.d1 : g.bottom - g.top;
  // Departure: the zone is the distance stored for it (m), not the first dimension times it as a
  // factor. The end-bearing zone is a distance everywhere else, the current path's included, and
  // the unit switch converts it as a length; read as a factor, the same stored value would give
  // this path a zone D times that of the current one.
  const double z = zone(section.zone_above);
  if (g.layer == 0 || z == 0.0) return POINTENDBEARINGULS(o, section, layers);
  const EarlierBaseForces above = POINTENDBEARINGULS(g.top - kStepAboveBoundary, section, layers);
  // A layer exactly as thick as the zone lies within it (model::depth_order: its summed levels
  // round apart from the zone).
  if (model::depth_order(tg, z) <= 0)
    return blend(above, POINTENDBEARINGULS(g.top + tg - kStepAboveBoundary, section, layers), dt / tg);
  if (dt <= z) return blend(above, POINTENDBEARINGULS(g.top + z, section, layers), dt / z);
  return POINTENDBEARINGULS(o, section, layers);
}

EarlierBaseForces CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(double o, const EarlierBaseSection& section,
                                                            const EarlierLayers& layers) {
  using namespace earlier;
  const int m = layer_count(layers);
  if (m < 1) return {};
  const Place g = find(layers, m, o);
  // Departure: a distance, as the zone above is (not D times a factor).
  const double z = zone(section.zone_below);
  if (g.layer == m - 1 || z == 0.0) return POINTENDBEARINGULS(o, section, layers);
  const double db = g.bottom - o, tg = g.bottom - g.top;
  const EarlierBaseForces below = POINTENDBEARINGULS(g.bottom, section, layers);
  if (tg <= z) return blend(below, POINTENDBEARINGULS(g.top, section, layers), db / tg);
  if (db <= z) return blend(below, POINTENDBEARINGULS(g.bottom - z, section, layers), db / z);
  return POINTENDBEARINGULS(o, section, layers);
}

EarlierBaseForces CALCULATEPILEULTIMATEENDBEARING(double head_depth, double z, const EarlierBaseSection& section,
                                                  const EarlierLayers& layers) {
  using namespace earlier;
  const int m = layer_count(layers);
  if (m < 1) return {};
  const double o = head_depth + z;
  const Place g = find(layers, m, o);
  const auto type = [&](int i) { return layers.soil_type[static_cast<std::size_t>(i)]; };
  const bool below_last = g.layer == m - 1 && model::depth_order(o, g.bottom) >= 0;
  const std::int32_t t = type(g.layer);
  const std::int32_t u = g.layer == 0 ? t : type(g.layer - 1);
  const std::int32_t l = below_last || g.layer == m - 1 ? t : type(g.layer + 1);
  if (t == kNullSoil) return {};
  const EarlierBaseForces toe = POINTENDBEARINGULS(o, section, layers);
  if (t == kRockSoil) return toe;
  if (t != kClaySoil && t != kSandSoil) return {};
  const EarlierBaseForces up = u == kRockSoil ? toe : CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(o, section, layers);
  const EarlierBaseForces low = l == kRockSoil ? toe : CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(o, section, layers);
  return {std::min(toe.gross, std::min(up.gross, low.gross)), std::min(toe.net, std::min(up.net, low.net))};
}

}  // namespace capacity
