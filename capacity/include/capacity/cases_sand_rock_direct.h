#pragma once
// The point-routine cases of NGI and user sand (127, 128), the driven-pile rock (141) and the
// direct CPT and SPT methods (SPT 129/227, LCPC 130/229, UWA CPT 228). Each is entered in the
// case table of method_cases.cpp; tests call them directly.

#include "capacity/point_routines.h"

namespace capacity {

// NGI sand (127): relative density from qc and the stress level, a fraction of at least 0.1.
double ngi_relative_density(double qc, double effective_stress);
void ngi_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void ngi_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// User sand (128): the entered values; the shaft is not limited.
void user_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void user_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// General rock for driven piles (141): shaft as entered; base 3 UCS d Ksp.
double driven_rock_depth_factor(double z, double diameter);
double driven_rock_ksp(double spacing, double aperture, double diameter);
// A spacing that is not positive, or an aperture that leaves nothing under Ksp's root, gives no
// coefficient: such a toe bears nothing rather than the layer's limit, on both capacity paths.
bool driven_rock_has_coefficient(double spacing, double aperture);
void driven_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void driven_rock_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// SPT (129 driven, 227 bored: one case).
void spt_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void spt_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// LCPC CPT method: 130 driven (group II), 229 bored (group I); only the titles differ.
void lcpc_driven_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void lcpc_driven_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);
void lcpc_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void lcpc_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// UWA CPT method for bored piles (228).
void uwa_cpt_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void uwa_cpt_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

}  // namespace capacity
