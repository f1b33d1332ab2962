#pragma once
// The earlier path's case table: per material model number its shaft case (with the text's
// title) and its end-bearing case. Numbers without a row have neither.

#include <cstdint>
#include <string_view>

#include "capacity/calc_text.h"
#include "capacity/earlier_path.h"

namespace capacity::earlier {

// One node of the shaft routine, its inputs formed.
struct ShaftPoint {
  const EarlierNode* node;
  const EarlierShaftSection* section;
  double z;           // m, node depth
  double h;           // m, height above the deepest toe
  double strength;    // S, node_strength() at the node
  double r_star;      // m, R*
  double area_ratio;  // Ar
  double depth_ratio; // k / n
};

// fs of the node; the rows after the depth go into the text.
using ShaftCase = double (*)(const ShaftPoint& p, CalcTextBuilder& t);

// The toe layer's values at one depth, as the end-bearing routine forms them.
struct BasePoint {
  double depth;          // m below the top of the first layer
  double in_layer;       // m below the top of the layer
  double strength;       // S, node_strength() at the depth
  double eff_stress;     // kPa
  double crit_stress;    // kPa, at the critical depth (sand)
  const MaterialParams* params;
  double fb_max;         // kPa
  double d1, d2;         // m
  std::int32_t section_type;
  double gross_area, net_area;  // m2
};

struct BaseForces {
  double gross = 0.0;  // kN, Rg
  double net = 0.0;    // kN, Rn
};

using BaseCase = BaseForces (*)(const BasePoint& p);

// What a shaft case leaves in the node's seventh parameter column: nothing, its friction angle
// P2, or the interface friction angle its cone resistance gives.
enum class Seventh : std::uint8_t { none, friction_angle, cone_angle };

struct Case {
  std::int32_t number;
  std::string_view shaft_title;  // empty: no shaft case
  ShaftCase shaft;
  BaseCase base;                 // null: no base case
  Seventh seventh;
};

// The layer data at one depth as both routines form them: the layer (0-based; at or below the
// last layer the last), the depth below its top, sigma'v from the unit weights and the water
// table, and sigma'v at the critical depth (sand layers; else at depth 0), both at least 0 as on
// the current path. No layers: layer -1.
struct DepthValues {
  int layer = -1;
  double in_layer = 0.0;
  double eff_stress = 0.0;
  double crit_stress = 0.0;
};
DepthValues depth_values(const EarlierLayers& layers, double z, double diameter);

// The strength S of a node in its layer: P2 + P8 x the depth below the layer's top, at least 0, for
// the models whose strength grows with depth (cone methods included: this path has no CPT); P2
// for the others, which read their parameters as entered.
double node_strength(std::int32_t model_number, const MaterialParams& params, double in_layer);

// The strength grown with depth that the layer at depth z gives its routines, checked: one that
// finite values make infinite or not a number is noted in layers.watch (the first only; nothing
// without a watch). Read as 0, it would make the stronger soil carry less.
void watch_strength(const EarlierLayers& layers, double z);

// The row of a number, or null.
const Case* find_case(std::int32_t number);

// The shaft cases (earlier_shaft.cpp).
double null_shaft(const ShaftPoint&, CalcTextBuilder& t);
double api_soft_clay(const ShaftPoint&, CalcTextBuilder& t);
double common_clay(const ShaftPoint&, CalcTextBuilder& t);
double icp_clay(const ShaftPoint&, CalcTextBuilder& t);
double ngi_clay(const ShaftPoint&, CalcTextBuilder& t);
double uwa_clay(const ShaftPoint&, CalcTextBuilder& t);
double alpha_clay(const ShaftPoint&, CalcTextBuilder& t);
double alpha_clay_bored(const ShaftPoint&, CalcTextBuilder& t);
double user_entered(const ShaftPoint&, CalcTextBuilder& t);
double api_sand(const ShaftPoint&, CalcTextBuilder& t);
double rp2geo_sand(const ShaftPoint&, CalcTextBuilder& t);
double usace_sand(const ShaftPoint&, CalcTextBuilder& t);
double icp_sand(const ShaftPoint&, CalcTextBuilder& t);
double fugro_sand(const ShaftPoint&, CalcTextBuilder& t);
double uwa_sand(const ShaftPoint&, CalcTextBuilder& t);
double ngi_sand(const ShaftPoint&, CalcTextBuilder& t);
double spt(const ShaftPoint&, CalcTextBuilder& t);
double driven_rock(const ShaftPoint&, CalcTextBuilder& t);
double fhwa_clay(const ShaftPoint&, CalcTextBuilder& t);
double fhwa_sand(const ShaftPoint&, CalcTextBuilder& t);
double rollins_gravelly_sand(const ShaftPoint&, CalcTextBuilder& t);
double rollins_gravel(const ShaftPoint&, CalcTextBuilder& t);
double rational_beta(const ShaftPoint&, CalcTextBuilder& t);
double beta_method(const ShaftPoint&, CalcTextBuilder& t);
double general_rock(const ShaftPoint&, CalcTextBuilder& t);

// The end-bearing cases (earlier_base.cpp).
BaseForces null_base(const BasePoint& p);
BaseForces clay_nc9(const BasePoint& p);
BaseForces clay_cone(const BasePoint& p);
BaseForces api_sand_base(const BasePoint& p);
BaseForces usace_sand_base(const BasePoint& p);
BaseForces icp_sand_base(const BasePoint& p);
BaseForces fugro_sand_base(const BasePoint& p);
BaseForces uwa_sand_base(const BasePoint& p);
BaseForces entered_base(const BasePoint& p);
BaseForces spt_base(const BasePoint& p);
BaseForces driven_rock_base(const BasePoint& p);
BaseForces fhwa_clay_base(const BasePoint& p);
BaseForces factor_clay_base(const BasePoint& p);
BaseForces bored_sand_base(const BasePoint& p);
BaseForces rock_factor_base(const BasePoint& p);

}  // namespace capacity::earlier
