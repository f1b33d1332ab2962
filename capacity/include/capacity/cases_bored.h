#pragma once
// The bored-pile methods: clay (201..203), sand and gravel (221..226) and rock (241..247), one
// shaft case and one base case each, in the signatures of the point routines' case table.
// Every base case stores one fb as both the plugged and the annulus unit resistance.

#include "capacity/point_routines.h"

namespace capacity {

// Bored piles in clay.
void fhwa_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 201
void fhwa_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void alpha_clay_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 202
void alpha_clay_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void user_clay_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 203
void user_clay_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// The FHWA clay shaft factor of an undrained strength (kPa), and the base factor Nc of a toe at
// depth z (m) under a pile of diameter d (m).
double fhwa_clay_alpha(double su);
double fhwa_clay_nc(double z, double d);

// Bored piles in sand and gravel. The base of 221..225 is one computation with a title per model.
void fhwa_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 221
void rollins_gravelly_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 222
void rollins_gravel_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 223
void rational_beta_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 224
void beta_method_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 225
void bored_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);  // 221..225
void user_sand_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 226
void user_sand_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// The shaft factor beta of 221..223 at depth z (m); 221 and 222 stop at 0 where their formulas
// would turn negative.
double fhwa_sand_beta(double z);
double rollins_gravelly_sand_beta(double z);
double rollins_gravel_beta(double z);
// The unit base resistance of 221..225 from the friction angle (degrees), before the limit.
double bored_sand_base_resistance(double phi);

// Rock for bored piles. The base of 241, 242, 245 and 246 is one computation with a title per
// model.
void rowe_armitage_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 241
void williams_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 242
void zhang_einstein_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 243
void pells_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 244
void kulhawy_phoon_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 245
void general_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 246
void user_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);  // 247
void rock_bearing_factor_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);  // 241, 242, 245, 246
// fsc of 246: alpha Pa (UCS / Pa)^beta, UCS in kPa; a UCS of 0 under a negative beta gives 0.
double general_rock_shaft_resistance(double alpha, double ucs, double beta);
void zhang_einstein_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);  // 243
void pells_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);  // 244
void user_rock_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);  // 247

}  // namespace capacity
