/*
 * Finds nq for an angle phi by quadratic interpolation in a fixed table. From 46.0 upwards nq
 * stays at 200; a negative or NaN phi leaves the caller's nq unchanged.
 */
#include <array>
#include <cstddef>

#include "input/soil_lookups.h"

namespace input {
namespace {

struct NqPoint {
  double phi;
  double nq;
};

// phi must strictly increase: the interval search relies on it, and equal angles would divide by
// zero in quadratic().
constexpr std::array<NqPoint, 20> kTable{{{0.0, 1.0},    {6.891, 2.0},  {10.66, 3.0},  {14.42, 4.0},
                                          {15.95, 5.0},  {18.11, 6.0},  {19.39, 7.0},  {20.75, 8.0},
                                          {21.79, 9.0},  {22.84, 10.0}, {28.69, 20.0}, {32.45, 30.0},
                                          {34.94, 40.0}, {36.38, 50.0}, {37.58, 60.0}, {38.78, 70.0},
                                          {39.9, 80.0},  {40.95, 90.0}, {41.51, 100.0}, {46.0, 200.0}}};

// The quadratic through points first, first + 1 and first + 2, at phi.
double quadratic(std::size_t first, double phi) {
  double sum = 0.0;
  for (std::size_t k = first; k < first + 3; ++k) {
    double term = kTable[k].nq;
    // Each factor is zero at another point's phi, so the curve passes through all three points.
    for (std::size_t j = first; j < first + 3; ++j)
      if (j != k) term *= (phi - kTable[j].phi) / (kTable[k].phi - kTable[j].phi);
    sum += term;
  }
  return sum;
}

}  // namespace

void NQDRIVENUSACE(double phi, double& nq) {
  if (phi >= kTable.back().phi) {
    nq = kTable.back().nq;
    return;
  }
  // Negative and NaN angles fall through every interval.
  for (std::size_t i = 0; i + 1 < kTable.size(); ++i) {
    if (kTable[i].phi <= phi && phi < kTable[i + 1].phi) {
      // The last interval has no third point above it: phi 43.0 gives i = 18, so points 17 to 19
      // are used.
      nq = quadratic(i + 3 <= kTable.size() ? i : kTable.size() - 3, phi);
      return;
    }
  }
}

}  // namespace input
