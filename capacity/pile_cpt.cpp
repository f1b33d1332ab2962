#include "capacity/pile_cpt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cone_reading.h"
#include "model/levels.h"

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

double at_least_zero(double x) { return x > 0.0 ? x : 0.0; }

// The windows of the LCPC average. The window of point i holds the points j with
// lo(i) <= r(j) <= hi(i), met while scanning from the first point and stopping at the first
// point deeper than hi(i); a point on a window's end is in it (model::depth_order). With relative
// depths that never fall each window is one run of points, found by bisection; otherwise the
// scan itself is made.
class QcaWindows {
 public:
  QcaWindows(std::span<const double> depth, double d1) : relative_(depth.size()) {
    for (std::size_t j = 0; j < depth.size(); ++j) relative_[j] = depth[j] - depth[0];
    const double a = 1.5 * d1;
    if (!non_decreasing(relative_)) {
      half_width_ = a;
      return;
    }
    first_.resize(relative_.size());
    last_.resize(relative_.size());
    for (std::size_t i = 0; i < relative_.size(); ++i) {
      const double lo = std::max(relative_[i] - a, 0.0);
      const double hi = relative_[i] + a;
      const auto first = std::lower_bound(relative_.begin(), relative_.end(), lo, above);
      const auto last = std::upper_bound(first, relative_.end(), hi, below);
      first_[i] = static_cast<std::size_t>(first - relative_.begin());
      last_[i] = static_cast<std::size_t>(last - relative_.begin());
    }
  }

  // mean[i] = the mean of x over the window of point i, added in point order; a window without
  // points stands for the point alone.
  void means(const std::vector<double>& x, std::vector<double>& mean) const {
    if (first_.empty()) {
      scanned_means(x, mean);
      return;
    }
    // Four windows at a time: each sum still runs in point order, but the four independent
    // chains of additions overlap.
    const std::size_t n = x.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      double sum[4] = {0.0, 0.0, 0.0, 0.0};
      std::size_t length = last_[i] - first_[i];
      for (std::size_t c = 1; c < 4; ++c) length = std::min(length, last_[i + c] - first_[i + c]);
      const double* p0 = x.data() + first_[i];
      const double* p1 = x.data() + first_[i + 1];
      const double* p2 = x.data() + first_[i + 2];
      const double* p3 = x.data() + first_[i + 3];
      for (std::size_t t = 0; t < length; ++t) {
        sum[0] += p0[t];
        sum[1] += p1[t];
        sum[2] += p2[t];
        sum[3] += p3[t];
      }
      for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t j = first_[i + c] + length; j < last_[i + c]; ++j) sum[c] += x[j];
        mean[i + c] = finish(sum[c], x, first_[i + c], last_[i + c], x[i + c]);
      }
    }
    for (; i < n; ++i) {
      double sum = 0.0;
      for (std::size_t j = first_[i]; j < last_[i]; ++j) sum += x[j];
      mean[i] = finish(sum, x, first_[i], last_[i], x[i]);
    }
  }

 private:
  static double finish(double sum, std::size_t used, double own) {
    return used > 0 ? sum / static_cast<double>(used) : own;
  }
  // The mean of window [first, last) of x, whose sum is `sum`.
  static double finish(double sum, const std::vector<double>& x, std::size_t first, std::size_t last, double own) {
    if (std::isfinite(sum)) return finish(sum, last - first, own);
    return scaled_mean(last - first, [&](auto&& add) {
      for (std::size_t j = first; j < last; ++j) add(x[j]);
    });
  }

  // The values averaged are finite and at least 0, but readings near the largest double overflow
  // their sum: the mean is then taken over the values scaled down by a power of two at least the
  // count (which is exact), so that neither the sum nor the mean can overflow.
  template <typename Walk>
  static double scaled_mean(std::size_t used, Walk walk) {
    const int shift = std::ilogb(static_cast<double>(used)) + 1;
    double sum = 0.0;
    walk([&](double v) { sum += std::ldexp(v, -shift); });
    return std::ldexp(sum / static_cast<double>(used), shift);
  }

  void scanned_means(const std::vector<double>& x, std::vector<double>& mean) const {
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double lo = std::max(relative_[i] - half_width_, 0.0);
      const double hi = relative_[i] + half_width_;
      const auto walk = [&](auto&& add) {
        for (std::size_t j = 0; j < relative_.size(); ++j) {
          const double r = relative_[j];
          if (below(hi, r)) break;
          if (model::depth_order(r, lo) >= 0 && model::depth_order(r, hi) <= 0) add(x[j]);
        }
      };
      double sum = 0.0;
      std::size_t used = 0;
      walk([&](double v) {
        sum += v;
        ++used;
      });
      mean[i] = std::isfinite(sum) ? finish(sum, used, x[i]) : scaled_mean(used, walk);
    }
  }

  // Point depth r above the window's top lo, or below its bottom hi (the order the bisections
  // take them in).
  static bool above(double r, double lo) { return model::depth_order(r, lo) < 0; }
  static bool below(double hi, double r) { return model::depth_order(r, hi) > 0; }

  std::vector<double> relative_;
  std::vector<std::size_t> first_, last_;  // window of point i: [first, last); empty: scan
  double half_width_ = 0.0;
};

// The value of a series at CPT depth x, as the node routines take it.
class DepthLookup {
 public:
  explicit DepthLookup(std::span<const double> depth)
      : depth_(depth), sorted_(non_decreasing(depth)) {}

  // The bracketing pair (j - 1, j) of x, as 0-based j >= 1, for depth(1) < x <= depth(n); 0 when
  // no pair holds x. A node on a point's depth (model::depth_order) is at that point.
  std::size_t pair_of(double x) const {
    if (sorted_) {
      const auto shallower = [](double d, double node) { return model::depth_order(d, node) < 0; };
      const auto it = std::lower_bound(depth_.begin() + 1, depth_.end(), x, shallower);
      return it == depth_.end() ? 0 : static_cast<std::size_t>(it - depth_.begin());
    }
    for (std::size_t j = 1; j < depth_.size(); ++j) {
      if (model::depth_order(x, depth_[j - 1]) >= 0 && model::depth_order(x, depth_[j]) <= 0) return j;
    }
    return 0;
  }

  // `unfinite` is set when a point the value reads holds one that is not finite.
  double value(std::span<const double> v, double x, bool& unfinite) const {
    const std::size_t n = depth_.size();
    // At or above the first point (or x not a number).
    if (!(model::depth_order(x, depth_[0]) > 0)) return 0.0;
    if (model::depth_order(x, depth_[n - 1]) > 0) return read(v[n - 1], unfinite);
    const std::size_t j = pair_of(x);
    if (j == 0) return 0.0;
    const double deeper = read(v[j], unfinite);
    const double span = depth_[j] - depth_[j - 1];
    if (!(span > 0.0)) return deeper;  // a repeated depth takes the deeper point's value
    const double shallower = read(v[j - 1], unfinite);
    return shallower + (deeper - shallower) * (x - depth_[j - 1]) / span;
  }

 private:
  static double read(double v, bool& unfinite) {
    if (!std::isfinite(v)) unfinite = true;
    return cone_reading(v);
  }

  std::span<const double> depth_;
  bool sorted_;
};

std::size_t node_count(int N, std::span<const double> z) {
  return N < 0 ? 0 : std::min(static_cast<std::size_t>(N) + 1, z.size());
}

void clear(std::span<double> out, std::size_t nodes) {
  std::fill_n(out.begin(), std::min(nodes, out.size()), 0.0);
}

// Interpolates each series at the CPT depth of every node into its output, and marks series s
// of a node that read a value that is not finite with bit s of its `unfinite` entry (when there
// is one).
template <std::size_t K>
void fill_nodes(std::size_t nodes, std::span<const double> z, double zc,
                std::span<const double> depth, const std::span<const double> (&series)[K],
                const std::span<double> (&out)[K], std::span<std::uint8_t> unfinite) {
  const DepthLookup lookup(depth);
  for (std::size_t k = 0; k < nodes; ++k) {
    const double x = z[k] - zc;
    for (std::size_t s = 0; s < K; ++s) {
      if (k >= out[s].size()) continue;
      bool read_unfinite = false;
      out[s][k] = lookup.value(series[s], x, read_unfinite);
      if (read_unfinite && k < unfinite.size()) unfinite[k] = static_cast<std::uint8_t>(unfinite[k] | (1u << s));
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

  // First pass: window means of the readings (those below 0 or not finite as 0), kept within
  // 0.7 .. 1.3 times the point's own reading taken the same way.
  std::vector<double> x(count), mean(count);
  for (std::size_t i = 0; i < count; ++i) x[i] = cone_reading(values[i]);
  windows.means(x, mean);
  for (std::size_t i = 0; i < count; ++i) {
    const double v = x[i];
    double c = mean[i];
    if (c >= 1.3 * v) {
      c = at_least_zero(1.3 * v);
    } else if (c <= 0.7 * v) {
      c = at_least_zero(0.7 * v);
    }
    x[i] = c;
  }
  // Second pass: plain window means of those.
  windows.means(x, mean);
  std::copy(mean.begin(), mean.end(), averaged.begin());
}

void GETPILECPTNODEVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                          std::span<const double> depth, std::span<const double> qc,
                          std::span<double> qca_out, std::span<double> qc_out,
                          std::span<std::uint8_t> unfinite_out) {
  const std::size_t nodes = node_count(N, z);
  clear(qca_out, nodes);
  clear(qc_out, nodes);
  std::fill_n(unfinite_out.begin(), std::min(nodes, unfinite_out.size()), std::uint8_t{0});
  const std::size_t count = clamped_count(n, std::min(depth.size(), qc.size()));
  if (count <= 1) return;

  std::vector<double> qca(count);
  GETCPTPILEQCA(static_cast<int>(count), qc, depth, d1, qca);
  fill_nodes<2>(nodes, z, zc, depth.first(count), {qca, qc.first(count)}, {qca_out, qc_out}, unfinite_out);
}

void GETPILECPTNODEQTICVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                              std::span<const double> depth, std::span<const double> qt,
                              std::span<const double> ic, std::span<double> averaged_qt_out,
                              std::span<double> qt_out, std::span<double> ic_out,
                              std::span<std::uint8_t> unfinite_out) {
  const std::size_t nodes = node_count(N, z);
  clear(averaged_qt_out, nodes);
  clear(qt_out, nodes);
  clear(ic_out, nodes);
  std::fill_n(unfinite_out.begin(), std::min(nodes, unfinite_out.size()), std::uint8_t{0});
  const std::size_t count =
      clamped_count(n, std::min({depth.size(), qt.size(), ic.size()}));
  if (count <= 1) return;

  std::vector<double> averaged(count);
  GETCPTPILEQCA(static_cast<int>(count), qt, depth, d1, averaged);
  fill_nodes<3>(nodes, z, zc, depth.first(count), {averaged, qt.first(count), ic.first(count)},
                {averaged_qt_out, qt_out, ic_out}, unfinite_out);
}

}  // namespace capacity
