// Cone resistance from the layer table: a correlation per layer kind and parameter kind, at
// one depth or as a weighted mean around a pile toe.

#include "capacity/layer_qc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/levels.h"

namespace capacity {
namespace {

constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;

std::size_t layer_count(const LayerQcTable& t) {
  if (t.n <= 0) return 0;
  std::size_t n = static_cast<std::size_t>(t.n);
  for (std::size_t size : {t.kind.size(), t.submerged.size(), t.param_kind.size(),
                           t.thickness.size(), t.params.size()}) {
    n = std::min(n, size);
  }
  return n;
}

double effective_weight(const LayerQcTable& t, std::size_t i) {
  return t.submerged[i] == 1 ? t.params[i][0] - 10.0 : t.params[i][0];
}

double bottom_of_last(const LayerQcTable& t, std::size_t n) {
  double bottom = 0.0;
  for (std::size_t i = 0; i < n; ++i) bottom += t.thickness[i];
  return bottom;
}

}  // namespace

double CALCULATEPOINTQC(double z, const LayerQcTable& t) {
  const std::size_t n = layer_count(t);
  if (n == 0 || model::depth_order(z, 0.0) < 0) return 0.0;

  // The layer holding z (model::depth_order: a depth on a boundary takes the layer below), its
  // top and the effective stress there; below the last layer, the last layer continued
  // downwards.
  double top = 0.0;
  double stress_top = 0.0;
  std::size_t layer = n;
  for (std::size_t i = 0; i < n; ++i) {
    const double bottom = top + t.thickness[i];
    if (model::depth_order(z, top) >= 0 && model::depth_order(z, bottom) < 0) {
      layer = i;
      break;
    }
    if (i + 1 == n && model::depth_order(z, bottom) >= 0) {
      layer = i;
      break;
    }
    stress_top += t.thickness[i] * effective_weight(t, i);
    top = bottom;
  }
  if (layer == n) return 0.0;

  const double dz = z - top;
  const auto& p = t.params[layer];
  const double sigma = stress_top + effective_weight(t, layer) * dz;
  const double s = p[1] + p[7] * dz;
  const std::int32_t form = t.param_kind[layer];
  switch (t.kind[layer]) {
    case 2:
      if (form == 1) return sigma + 15.0 * s;
      if (form == 2) return sigma + 75.0 * p[1];
      return 1000.0 * s;
    case 3:
      if (form == 1) {
        return sigma * std::pow(10.0, 2.6315789473684212 * std::tan(p[1] * kDegreesToRadians) -
                                          0.26315789473684215);
      }
      if (form == 2) return 405.2 * p[1];
      return 1000.0 * s;
    case 4:
      if (form == 1) return sigma + 7500.0 * s;
      if (form == 2) return sigma + 37.5 * p[1];
      return 1000.0 * s;
    default:
      return 0.0;
  }
}

double CALCULATEAVERAGEQC(double zt, double D, const LayerQcTable& t) {
  const std::size_t n = layer_count(t);
  if (n == 0) return 0.0;

  // A window of negative length (a toe above the surface or below the last layer, a negative
  // diameter) is empty, not a negative weight.
  const double a = std::max(zt - 1.5 * D, 0.0);
  const double la = std::max(zt - a, 0.0);
  const double b = std::min(zt + 1.5 * D, bottom_of_last(t, n));
  const double lb = std::max(b - zt, 0.0);

  // Six samples over the upper window (the toe among them) and five over the lower one.
  constexpr double kFractions[4] = {0.2, 0.4, 0.6000000000000001, 0.8};
  double sum = 0.0;
  double weights = 0.0;
  const auto add = [&](double depth, double weight) {
    sum += weight * CALCULATEPOINTQC(depth, t);
    weights += weight;
  };
  const double wa = 0.2 * la;
  add(a, wa);
  for (double f : kFractions) add(a + f * la, wa);
  add(zt, wa);
  const double wb = 0.2 * lb;
  for (double f : kFractions) add(zt + f * lb, wb);
  add(std::max(b, zt), wb);

  if (!(weights > 0.0)) return CALCULATEPOINTQC(zt, t);
  return sum / weights;
}

}  // namespace capacity
