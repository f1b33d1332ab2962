#pragma once
// The minimum length of a rock socket under a horizontal force H and a moment BM at its top:
// lateral bearing failure (socket top above or below the point of zero shear) and sliding of a
// rock wedge on a planar discontinuity of given or searched dip angle. Pure functions; any
// double goes in, bounded loops, NaN where no length exists.

#include <cstdint>

namespace tools_calc {

// How the socket of the second method carries its loads: the reaction at the top acting with
// the shear, or, when that leaves no length below the point of zero shear, against it (the
// first method's pattern with the moment acting against the shear).
enum class SocketForm : std::uint8_t { with_shear, against_shear };

struct RockSocketResult {
  double dip_angle = 0;      // θc
  double toe_reaction = 0;   // R − H
  double wedge_reaction = 0; // R
  double length = 0;         // dr
  double toe_length = 0;     // d2
  double turn_depth = 0;     // d1
  SocketForm form = SocketForm::with_shear;  // method 2 only
};

struct SocketLength {
  double length = 0;       // dr
  double turn_depth = 0;   // d1
  double resistance = 0;   // qu·D, unfactored
  SocketForm form = SocketForm::with_shear;
};

// Method 2: socket top below the point of zero shear.
SocketLength CALCULATESHORTPILEHONGKONGROCK2(double d, double qu, double h, double bm, double k);

struct WedgeInputs {
  double soil_unit_weight = 0;    // γs
  double soil_friction_angle = 0; // φs
  double soil_thickness = 0;      // ds
  double rock_unit_weight = 0;    // γr
  double rock_friction_angle = 0; // φr
  double rock_surface_angle = 0;  // β
  double multiplier = 1;          // m: multiplies both friction tangents and the rock reaction
};

// Wedge reaction for one dip angle at trial depth d1.
double CALCULATEROCKSOCKETF1(double d1, double dip, const WedgeInputs& w);

inline constexpr std::int32_t kSpecifiedDip = 1;  // method flag; any other value searches

struct WedgeReaction {
  double reaction = 0;  // R
  double dip = 0;       // θc
};

WedgeReaction CALCULATEROCKSOCKETREACTION(double d1, double dip, const WedgeInputs& w,
                                          std::int32_t flag);

struct SocketEquation {
  double residual = 0;       // F(d1)
  double toe_length = 0;     // d2
  double length = 0;         // dr
  double reaction = 0;       // R
  double toe_reaction = 0;   // R − H
  double dip = 0;            // θc
};

SocketEquation CALCULATEROCKSOCKETEQUATION(double d1, double d, double h, double bm, double dip,
                                           const WedgeInputs& w, std::int32_t flag, double qu);

struct PlanarSocket {
  RockSocketResult result;  // the six values (form not used); NaN when not solved
  int steps = 0;            // Newton steps taken
  bool solved = true;       // false: no depth satisfies the equilibrium
};

// Methods 3 and 4: Newton on d1 from 10·D, at most 24 steps, whose iterate is taken when it is
// admissible (d1 ≥ 0, a wedge reaction R that is a number and not the failed search's stand-in,
// R − H > 0) with F below a thousandth of its terms, and F turns there from positive to
// negative (above 0 a thousandth of D before it, below 0 a thousandth of D after). Otherwise the
// smallest depth where F turns from positive to negative with the same residual test, found on
// a walk that steps onto both sides of every depth where the wedge reaction jumps or R − H
// changes sign, and searches between two steps where the best trial angle changes and around a
// step where F, above 0 at it and its neighbours, is lowest; none: not solved. A depth where F
// turns from negative to positive ends a range of adequate depths and is never a length.
PlanarSocket CALCULATESHORTPILEHONGKONGROCK3(double d, double h, double bm, double dip,
                                             const WedgeInputs& w, std::int32_t flag, double qu);

// The resistance multiplier of methods 3 and 4: k below 1, else 1/k.
inline double resistance_multiplier(double k) { return k < 1.0 ? k : 1.0 / k; }

}  // namespace tools_calc
