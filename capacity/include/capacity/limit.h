#pragma once
// The limit a layer puts on a calculated unit resistance.

namespace capacity {

// The calculated value when it does not exceed the limit, otherwise the limit. A value that is
// not a number fails the comparison and so gives the limit (std::min would pass the NaN on, or
// not, depending on the argument order).
constexpr double limit(double calculated, double lim) { return calculated <= lim ? calculated : lim; }

}  // namespace capacity
