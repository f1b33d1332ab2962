#pragma once
// Labels the driven-clay texts share, SI and English, beside those of every method.

#include "capacity/calc_text.h"
#include "method_text.h"

namespace capacity::clay_labels {

using namespace method_text;

inline constexpr Label kAlpha{"Alpha = "};
inline constexpr Label kPhif{"Friction Angle at Failure, Phif (deg) = "};
inline constexpr Label kNc{"Nc = "};

}  // namespace capacity::clay_labels
