#include "capacity/pile_cpt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace capacity {

namespace {

std::size_t clamped_count(int n, std::size_t room) {
  if (n <= 0) return 0;
  return std::min(static_cast<std::size_t>(n), room);
}

bool non_decreasing(std::span<const double> values) {
  for (std::size_t j = 1; j < values.size(); ++j) {
    if (!(values[j] >= values[j - 1])) return false;  // NaN counts as falling
  }
  return true;
}

// The windows of the LCPC average. The window of point i holds the points j with
// lo(i) <= r(j) <= hi(i), met while scanning from the first point and stopping at the first
// point deeper than hi(i). With relative depths that never fall that is one run of points,
// found by bisection; otherwise the scan itself is made.
class QcaWindows {
 public:
  QcaWindows(std::span<const double> depth, double d1) : relative_(depth.size()) {
    for (std::size_t j = 0; j < depth.size(); ++j) relative_[j] = depth[j] - depth[0];
    half_width_ = 1.5 * d1;
    sorted_ = non_decreasing(relative_);
  }

  // Calls take(j) for every point j of the window of point i, in point order.
  template <typename Take>
  void for_each(std::size_t i, Take&& take) const {
    const double lo = std::max(relative_[i] - half_width_, 0.0);
    const double hi = relative_[i] + half_width_;
    if (sorted_) {
      const auto first = std::lower_bound(relative_.begin(), relative_.end(), lo);
      const auto last = std::upper_bound(first, relative_.end(), hi);
      for (auto it = first; it != last; ++it) take(static_cast<std::size_t>(it - relative_.begin()));
      return;
    }
    for (std::size_t j = 0; j < relative_.size(); ++j) {
      const double r = relative_[j];
      if (r > hi) break;
      if (r >= lo && r <= hi) take(j);
    }
  }

 private:
  std::vector<double> relative_;
  double half_width_ = 0.0;
  bool sorted_ = true;
};

// The value of a series at CPT depth x, as the node routines take it.
class DepthLookup {
 public:
  explicit DepthLookup(std::span<const double> depth)
      : depth_(depth), sorted_(non_decreasing(depth)) {}

  // The bracketing pair (j - 1, j) of x, as 0-based j >= 1, for depth(1) < x <= depth(n); 0 when
  // no pair holds x.
  std::size_t pair_of(double x) const {
    if (sorted_) {
      const auto it = std::lower_bound(depth_.begin() + 1, depth_.end(), x);
      return it == depth_.end() ? 0 : static_cast<std::size_t>(it - depth_.begin());
    }
    for (std::size_t j = 1; j < depth_.size(); ++j) {
      if (depth_[j - 1] <= x && x <= depth_[j]) return j;
    }
    return 0;
  }

  double value(std::span<const double> v, double x) const {
    const std::size_t n = depth_.size();
    if (!(x > depth_[0])) return 0.0;  // at or above the first point (or x not a number)
    if (x > depth_[n - 1]) return std::max(v[n - 1], 0.0);
    const std::size_t j = pair_of(x);
    if (j == 0) return 0.0;
    const double upper = std::max(v[j - 1], 0.0);
    const double lower = std::max(v[j], 0.0);
    const double span = depth_[j] - depth_[j - 1];
    if (!(span > 0.0)) return lower;  // a repeated depth takes the deeper point's value
    return upper + (lower - upper) * (x - depth_[j - 1]) / span;
  }

 private:
  std::span<const double> depth_;
  bool sorted_;
};

std::size_t node_count(int N, std::span<const double> z) {
  return N < 0 ? 0 : std::min(static_cast<std::size_t>(N) + 1, z.size());
}

void clear(std::span<double> out, std::size_t nodes) {
  std::fill_n(out.begin(), std::min(nodes, out.size()), 0.0);
}

// Interpolates each series at the CPT depth of every node into its output.
template <std::size_t K>
void fill_nodes(std::size_t nodes, std::span<const double> z, double zc,
                std::span<const double> depth, const std::span<const double> (&series)[K],
                const std::span<double> (&out)[K]) {
  const DepthLookup lookup(depth);
  for (std::size_t k = 0; k < nodes; ++k) {
    const double x = z[k] - zc;
    for (std::size_t s = 0; s < K; ++s) {
      if (k < out[s].size()) out[s][k] = lookup.value(series[s], x);
    }
  }
}

}  // namespace

void GETCPTPILEQCA(int n, std::span<const double> values, std::span<const double> depth,
                   double d1, std::span<double> averaged) {
  const std::size_t count =
      clamped_count(n, std::min({values.size(), depth.size(), averaged.size()}));
  if (count == 0) return;
  const QcaWindows windows(depth.first(count), d1);

  std::vector<double> limited(count);
  for (std::size_t i = 0; i < count; ++i) {
    double sum = 0.0;
    int used = 0;
    windows.for_each(i, [&](std::size_t j) {
      sum += std::max(values[j], 0.0);
      ++used;
    });
    const double v = values[i];
    const double mean = used > 0 ? sum / used : std::max(v, 0.0);
    double c = mean;
    if (mean >= 1.3 * v) {
      c = std::max(1.3 * v, 0.0);
    } else if (mean <= 0.7 * v) {
      c = std::max(0.7 * v, 0.0);
    }
    limited[i] = c;
  }

  for (std::size_t i = 0; i < count; ++i) {
    double sum = 0.0;
    int used = 0;
    windows.for_each(i, [&](std::size_t j) {
      sum += limited[j];
      ++used;
    });
    averaged[i] = used > 0 ? sum / used : limited[i];
  }
}

void GETPILECPTNODEVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                          std::span<const double> depth, std::span<const double> qc,
                          std::span<double> qca_out, std::span<double> qc_out) {
  const std::size_t nodes = node_count(N, z);
  clear(qca_out, nodes);
  clear(qc_out, nodes);
  const std::size_t count = clamped_count(n, std::min(depth.size(), qc.size()));
  if (count <= 1) return;

  std::vector<double> qca(count);
  GETCPTPILEQCA(static_cast<int>(count), qc, depth, d1, qca);
  fill_nodes<2>(nodes, z, zc, depth.first(count), {qca, qc.first(count)}, {qca_out, qc_out});
}

void GETPILECPTNODEQTICVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                              std::span<const double> depth, std::span<const double> qt,
                              std::span<const double> ic, std::span<double> averaged_qt_out,
                              std::span<double> qt_out, std::span<double> ic_out) {
  const std::size_t nodes = node_count(N, z);
  clear(averaged_qt_out, nodes);
  clear(qt_out, nodes);
  clear(ic_out, nodes);
  const std::size_t count =
      clamped_count(n, std::min({depth.size(), qt.size(), ic.size()}));
  if (count <= 1) return;

  std::vector<double> averaged(count);
  GETCPTPILEQCA(static_cast<int>(count), qt, depth, d1, averaged);
  fill_nodes<3>(nodes, z, zc, depth.first(count), {averaged, qt.first(count), ic.first(count)},
                {averaged_qt_out, qt_out, ic_out});
}

}  // namespace capacity
