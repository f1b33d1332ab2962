#pragma once
// The cases of the driven-pile sand methods (material models 121 .. 126), shaft and base.
// Each one computes its unit resistance and composes the node's calculation text; the
// prologue of the point routine has run before (fs 0, base outputs 0, base text "TBC").

#include "capacity/calc_text.h"
#include "capacity/point_args.h"

namespace capacity {

// 121 API sand, 122 API RP2GEO sand, 123 USACE sand (critical-depth stress).
void api_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void api_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void rp2geo_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void rp2geo_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void usace_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void usace_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// 124 ICP sand.
void icp_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void icp_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// The ICP shear modulus from the cone resistance and the effective vertical stress (kPa).
// 0 where the stress is too small to form it, and 0 where the stiffness fit's denominator is
// no longer positive (very high qc at shallow nodes): no dilation credit there.
double icp_sand_shear_modulus(double qc, double effective_stress);

// 125 Fugro sand ("Furgo Sand" in the texts).
void fugro_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void fugro_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// 126 UWA sand.
void uwa_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void uwa_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

}  // namespace capacity
