#pragma once
// Driven piles in clay: the shaft and base cases of material models 101..108. The point routines
// call them through the case table; tests call them directly (the routines' prologue is then the
// caller's: fs and the base outputs start at 0).

#include "capacity/point_routines.h"

namespace capacity {

// The formulas the earlier capacity path shares with these cases.
// Alpha of 101 from the strength ratio Su / sigma'v, at most 1.
double api_soft_clay_alpha(double strength_ratio);
// Alpha of 102 and 103: 1.0 up to 24 kPa, 0.5 above 72 kPa, a straight line between.
double common_clay_alpha(double su);
// Alpha and Ftip of 105 from the strength ratio and the plasticity index (%); Ftip above 1 only
// for a closed section at a ratio of 1 or more. An index of 10 % or less counts as 10 %.
double ngi_clay_alpha(double strength_ratio, double ip, bool closed, double& ftip);
// Kc of 104 from the yield stress ratio, the sensitivity and the floored h/R, not below 0; usable is false
// when the sensitivity or the yield stress ratio is not positive or not finite (no resistance).
double icp_clay_kc(double ysr, double st, double height_ratio);
bool icp_clay_usable(double ysr, double st);

// Total-stress methods: 101 API soft clay, 102 API common clay, 103 USACE clay.
void api_soft_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void api_comm_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void usace_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
// fb = 9 Su, shared by 101, 102, 103 and 105; the title follows the model number.
void clay_nc9_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// Effective-stress and cone methods: 104 ICP clay, 105 NGI clay, 106 UWA clay.
void icp_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void ngi_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void uwa_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
// A multiple of qc by section, loading and end condition, shared by 104 and 106.
void clay_cone_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// Factors and resistances from the user: 107 alpha clay, 108 user clay.
void alpha_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void alpha_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void user_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void user_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

}  // namespace capacity
