#pragma once
// Labels the driven-clay texts share, SI and English.

#include "capacity/calc_text.h"

namespace capacity::clay_labels {

inline constexpr Label kSuShaft{"Undrained Shear Strength (kPa) = ", "Undrained Shear Strength (lbf/ft^2) = "};
inline constexpr Label kEffStress{"Effective Vertical Stress (kPa) = ", "Effective Vertical Stress (lbf/ft^2) = "};
inline constexpr Label kAlpha{"Alpha = "};
inline constexpr Label kFsc{"Calculated Ultimate Shaft Resistance, fsc (kPa) = ",
                            "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = "};
inline constexpr Label kFsMax{"Maximum Ultimate Shaft Resistance, fs-max (kPa) = ",
                              "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = "};
inline constexpr Label kFs{"Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = ",
                           "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = "};
inline constexpr Label kQc{"Cone Tip Resistance, qc (kPa) = ", "Cone Tip Resistance, qc (lbf/ft^2) = "};
inline constexpr Label kPhif{"Friction Angle at Failure, Phif (deg) = "};
inline constexpr Label kSectionType{"Section Type = "};

inline constexpr Label kSuBase{"Su (kPa) = ", "Su (lbf/ft^2) = "};
inline constexpr Label kNc{"Nc = "};
inline constexpr Label kFbc{"Calculated End Bearing Resistance, fbc (kPa) = ",
                            "Calculated End Bearing Resistance, fbc (lbf/ft^2) = "};
inline constexpr Label kFbMax{"Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ",
                              "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "};
inline constexpr Label kFb{"Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = ",
                           "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = "};

}  // namespace capacity::clay_labels
