#pragma once
// Cross-section properties of a pile section, from its PILESECTIONTYPE (driven-pile codes) and
// its four dimensions:
//   1 circular       d1 diameter
//   2 rectangular    d1 width, d2 height
//   3 octagonal      d1 width across flats
//   4 H section      d1 flange width, d2 section height, d3 web thickness, d4 flange thickness
//   5 pipe           d1 outside diameter, d2 inside diameter
//   6 user-defined   d1 perimeter / pi, d2 perimeter, d3 toe area, d4 diameter of that area

#include <cstdint>

namespace model {

// pi as a user-defined section takes it, 3.1415926: d1 = P / pi, d4 = sqrt(4 Ab / pi).
inline constexpr double kUserSectionOneOverPi = 0.31830989161357204;
inline constexpr double kUserSectionFourOverPi = 1.2732395664542882;

// Perimeter P, gross (plugged) toe area Ag, net area An (steel or annulus; Ag for a solid
// section) and second moment of area I. A type outside 1 to 6 leaves the four outputs as they
// were. Dimensions are not checked: a pipe whose bore is not smaller than its outside diameter
// gives An <= 0, and degenerate sections may give NaN.
void PILESECTIONPROPERTIES(std::int32_t section_type, double d1, double d2, double d3, double d4,
                           double& perimeter, double& gross_area, double& net_area,
                           double& second_moment);

}  // namespace model
