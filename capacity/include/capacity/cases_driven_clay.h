#pragma once
// Driven piles in clay: the shaft and base cases of material models 101..108. The point routines
// call them through the case table; tests call them directly (the routines' prologue is then the
// caller's: fs and the base outputs start at 0).

#include "capacity/point_routines.h"

namespace capacity {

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
