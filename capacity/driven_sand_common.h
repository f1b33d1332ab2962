#pragma once
// What the sand methods share: labels and words of their texts (SI with the English twins) and
// the base of the two CPT methods whose base goes by section type alone.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"
#include "cone_reading.h"
#include "method_text.h"

namespace capacity::sand {

using namespace method_text;

inline constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
// sigma'v / Pa and qc / Pa are formed by this factor (1 / 101.3).
inline constexpr double kPerAtmosphere = 0.009871668311944718;


inline constexpr Label kLocalRadialStress{"Local Radial Effective Stress (kPa) = ",
                                          "Local Radial Effective Stress (lbf/ft^2) = "};
inline constexpr Label kDilatantIncrease{"Dilatant Increase in Local Radial Vertical Stress (kPa) = ",
                                         "Dilatant Increase in Local Radial Vertical Stress (lbf/ft^2) = "};
inline constexpr Label kPhiv{"Friction Angle at Failure, Phiv (deg) = "};


// The UWA method's dilatant term needs a finite power of the normalised cone resistance: it has
// none without effective stress or without cone resistance (a layer whose qc starts at 0 at its
// top), and the term is then 0, as it is for a stress or qc that is not a number. Both capacity
// paths ask this one question.
inline bool uwa_dilatant_defined(double qc, double sigma_v) { return sigma_v > 0.00001 && qc > 0.00000001; }

inline std::string_view loading_word(std::int32_t compression_flag) {
  return compression_flag == 1 ? "Compression Load" : "Tension Load";
}

// The end word of the texts: by the end code alone, whatever the section type.
inline std::string_view end_word(std::int32_t pipe_end_code) {
  return pipe_end_code == 1 ? "Closed-ended Section" : "Open-ended Section";
}

// The area ratio 1 - (Di/D)^2 of a pipe section from its own diameters, closed-ended or not.
inline double pipe_area_ratio(const BasePointArgs& in) {
  const double ratio = in.SECTIONDIM2 / in.SECTIONDIAMETER;
  return 1.0 - ratio * ratio;
}

// Base of the Fugro and UWA methods from the plugged value fbc of the section (computed by the
// method from the cone resistance qc it takes): fb = min(fbc, fb-max) on the gross area; pipes of
// either end condition also carry the annulus value min(qc, fb-max) on the net area, an H section
// carries fb on its net area, other sections have no annulus value. shown_area_ratio, when given, is reported in the open-ended
// pipe's text.
void cpt_sand_base(const BasePointArgs& in, double qc, double fbc, const double* shown_area_ratio,
                   std::string_view title, BasePointResult& out, CalcText* text);

}  // namespace capacity::sand
