#pragma once
// Doubles into the narrower number types the fields and cells keep. A plain conversion is
// undefined for NaN, infinities and values beyond the target's range; these give a defined
// value for every input.

namespace services {

// Truncation toward zero into the int range: beyond it the nearest end, NaN gives 0.
[[nodiscard]] int saturated_int(double value);
// The nearest single-precision number: beyond the float range the largest float of that sign
// (infinities too), NaN stays NaN.
[[nodiscard]] float saturated_float(double value);

}  // namespace services
