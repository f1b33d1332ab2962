/*
 * Turns the depths of a profile into a range, a tick interval, a tick count and tick elevations,
 * with no state kept between calls.
 */
#include "profile/profile_rules.h"

#include <cmath>

#include "services/number_casts.h"

namespace profile {

float depth_range(double layer_total, double cpt_reach, double head_depth, double max_pile_length) {
  const double p = std::fmax(layer_total, cpt_reach) + head_depth;
  // With a total of 22 against a maximum length of 30 the range is 45; against 20 it is 22.
  const double d = p >= max_pile_length ? p : 1.5 * max_pile_length;
  return services::saturated_float(d);
}

float tick_interval(float depth_range) {
  const float t = depth_range / 100.0f;
  if (t < 0.2f) return 0.1f;
  if (t < 0.5f) return 0.2f;
  if (t < 1.0f) return 0.5f;
  if (t < 2.0f) return 1.0f;
  if (t < 5.0f) return 2.0f;
  return 5.0f;
}

bool on_tick_grid(float ground, float k) {
  return ground >= 0.0f && std::fabs(ground - std::trunc(ground / k) * k) < 1.0e-6f;
}

std::int32_t tick_count(float ground, float depth_range, float k, std::int32_t limit) {
  if (!(std::isfinite(depth_range) && depth_range > 0.0f && std::isfinite(k) && k > 0.0f) ||
      limit <= 0) {
    return 0;
  }
  float n = std::trunc(depth_range / k);
  // A tick on the ground line itself is one extra: range 10, interval 1 and ground 5 give 11
  // ticks, 5 down to -5.
  if (on_tick_grid(ground, k)) n += 1.0f;
  // Compared before the cast, so an infinite quotient also ends at the limit.
  if (!(n < static_cast<float>(limit))) return limit;
  return static_cast<std::int32_t>(n);
}

float tick_elevation(float ground, float k, std::int32_t j) {
  const float first = std::trunc(ground / k);
  // Truncation moves a negative ground upwards, hence the extra step: -10.3 at interval 0.5 starts
  // at -10.5, while 10.3 starts at 10.0.
  const float steps = static_cast<float>(ground >= 0.0f ? j - 1 : j);
  return (first - steps) * k;
}

}  // namespace profile
