#pragma once
// The cone reading a capacity method bears by, on both capacity paths.

#include <cmath>

namespace capacity {

// Departure: a cone reading below zero (records often start with small negative readings near
// the surface) or one that is not a finite number bears what a reading of 0 bears, in every
// method that reads qc, qca or qt. Taken as it came, a negative reading gives negative
// resistances, or NaN in a fractional power, which the limit rule then turns into the layer's
// largest resistance; an infinite reading reaches that limit too. A finite reading above zero is
// taken as it is. A cone value that finite readings overflow on the way (an average, qt, Ic, the
// value in kPa) is no reading: the node data stop the section on it rather than read it as 0.
inline double cone_reading(double qc) { return std::isfinite(qc) && qc > 0.0 ? qc : 0.0; }

}  // namespace capacity
