#pragma once
// Small arithmetic shared by the lateral models.

#include <cmath>
#include <cstddef>
#include <span>

namespace settlement_lateral::detail {

// A value that did not come out finite (a division by a zero width, strength or modulus)
// carries nothing.
inline double finite_or_zero(double v) noexcept { return std::isfinite(v) ? v : 0.0; }

inline bool positive_finite(double v) noexcept { return std::isfinite(v) && v > 0.0; }

inline double lesser(double a, double b) noexcept { return b < a ? b : a; }

inline constexpr double kDegree = 0.017453292519943295;  // pi / 180

// True when every span holds at least `count` entries.
template <typename... Spans>
bool hold(std::size_t count, const Spans&... spans) noexcept {
  return ((spans.size() >= count) && ...);
}

// The diameter factor Pd of the liquefied sand model.
double liquefied_sand_factor(double width) noexcept;

}  // namespace settlement_lateral::detail
