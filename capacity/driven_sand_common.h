#pragma once
// What the sand methods share: labels and words of their texts (SI with the English twins) and
// the base of the two CPT methods whose base goes by section type alone.

#include <cstdint>
#include <string_view>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"

namespace capacity::sand {

inline constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
// sigma'v / Pa and qc / Pa are formed by this factor (1 / 101.3).
inline constexpr double kPerAtmosphere = 0.009871668311944718;

inline constexpr Label kEffectiveStress{"Effective Vertical Stress (kPa) = ",
                                        "Effective Vertical Stress (lbf/ft^2) = "};
inline constexpr Label kFsc{"Calculated Ultimate Shaft Resistance, fsc (kPa) = ",
                            "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = "};
inline constexpr Label kFsMax{"Maximum Ultimate Shaft Resistance, fs-max (kPa) = ",
                              "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = "};
inline constexpr Label kFs{"Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = ",
                           "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = "};

inline constexpr Label kHeight{"h (m) = ", "h (ft) = "};
inline constexpr Label kRadius{"R (m) = ", "R (ft) = "};
inline constexpr Label kHeightRatio{"h/R ratio = "};
inline constexpr Label kLocalRadialStress{"Local Radial Effective Stress (kPa) = ",
                                          "Local Radial Effective Stress (lbf/ft^2) = "};
inline constexpr Label kDilatantIncrease{"Dilatant Increase in Local Radial Vertical Stress (kPa) = ",
                                         "Dilatant Increase in Local Radial Vertical Stress (lbf/ft^2) = "};
inline constexpr Label kPhiv{"Friction Angle at Failure, Phiv (deg) = "};
inline constexpr Label kConeResistance{"Cone Tip Resistance, qc (kPa) = ", "Cone Tip Resistance, qc (lbf/ft^2) = "};
inline constexpr Label kLoadingType{"Loading Type = "};
inline constexpr Label kSectionType{"Section Type = "};

inline constexpr Label kFbc{"Calculated End Bearing Resistance, fbc (kPa) = ",
                            "Calculated End Bearing Resistance, fbc (lbf/ft^2) = "};
inline constexpr Label kFbMax{"Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ",
                              "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "};
inline constexpr Label kFb{"Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = ",
                           "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = "};
inline constexpr Label kPluggedFb{"Plugged Ultimate End Bearing Resistance, fb (kPa) = ",
                                  "Plugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "};
inline constexpr Label kUnpluggedFb{"UnPlugged Ultimate End Bearing Resistance, fb (kPa) = ",
                                    "UnPlugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "};

inline std::string_view loading_word(std::int32_t compression_flag) {
  return compression_flag == 1 ? "Compression Load" : "Tension Load";
}

// The end word of the texts: by the end code alone, whatever the section type.
inline std::string_view end_word(std::int32_t pipe_end_code) {
  return pipe_end_code == 1 ? "Closed-ended Section" : "Open-ended Section";
}

// Base of the Fugro and UWA methods from the plugged value fbc of the section (computed by the
// method): fb = min(fbc, fb-max) on the gross area; pipes of either end condition also carry the
// annulus value min(qc, fb-max) on the net area, an H section carries fb on its net area, other
// sections have no annulus value. shown_area_ratio, when given, is reported in the open-ended
// pipe's text.
void cpt_sand_base(const BasePointArgs& in, double fbc, const double* shown_area_ratio, std::string_view title,
                   BasePointResult& out, CalcText* text);

}  // namespace capacity::sand
