#pragma once
// Cone values of the pile CPT at the analysis nodes, and the LCPC equivalent cone resistance
// (the two-pass window average) of a CPT series.
//
// Point arrays are spans whose element p - 1 holds point p; node arrays likewise hold node k at
// element k - 1. Counts are clamped to the spans given, so nothing is read or written outside
// them. Depths need not increase: repeated or falling depths give the same windows and pairs as
// a scan from the first point would, and never a division by zero.

#include <cstdint>
#include <span>

namespace capacity {

// The LCPC equivalent value of each of the n points of a series v at the given depths, with
// windows of 1.5 d1 above and below each point (cut at the first point's depth; a point on a
// window's end, as model::depth_order has it, in the window): a first pass of window means
// (values below 0 or not finite as 0, v too) limited to 0.7 .. 1.3 v, a second pass of plain
// means of those over the same windows. A window that holds no point (only possible when depths
// fall) stands for the point alone. n <= 0 writes nothing.
void GETCPTPILEQCA(int n, std::span<const double> values, std::span<const double> depth,
                   double d1, std::span<double> averaged);

// qca and qc of the pile CPT at nodes 1..N+1. The CPT depth of node k is z(k) - zc; a node at
// or above the first point gets 0, one beyond the last point the last point's value, one in
// between the linear interpolation of the bracketing pair (values below 0 or not finite as 0);
// a node on a point's depth (model::depth_order) is at that point.
// Every value is at least 0. With n <= 1 all node values are 0. The LCPC average of readings
// that are finite is finite. When unfinite_out is given, the entry of a node whose value of series
// s (0 qca, 1 qc) read a point that is not finite has bit s set, the others are 0.
void GETPILECPTNODEVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                          std::span<const double> depth, std::span<const double> qc,
                          std::span<double> qca_out, std::span<double> qc_out,
                          std::span<std::uint8_t> unfinite_out = {});

// The same for qt and Ic: the LCPC average of qt, qt itself and Ic at nodes 1..N+1 (series 0, 1
// and 2 of unfinite_out).
void GETPILECPTNODEQTICVALUES(int N, double d1, std::span<const double> z, double zc, int n,
                              std::span<const double> depth, std::span<const double> qt,
                              std::span<const double> ic, std::span<double> averaged_qt_out,
                              std::span<double> qt_out, std::span<double> ic_out,
                              std::span<std::uint8_t> unfinite_out = {});

}  // namespace capacity
