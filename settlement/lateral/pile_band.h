#pragma once
// The lateral stiffness matrix in band storage, for the solver's own iterations: column j
// (1-based) keeps rows j - 3 to j, entry (i, j) at band[(j - 1) * 4 + (j - i)]. Each routine
// gives bit for bit what its dense counterpart gives (only a zero's sign may differ); callers
// pass spans of the right sizes (order 2n + 2).

#include <cstddef>
#include <cstdint>
#include <span>

namespace settlement_lateral::detail {

inline constexpr std::size_t kBandRows = 4;

// CALCULATESTIFFNESSMATRIX into the band.
void band_stiffness(std::span<const double> ei, std::span<const double> k, double length,
                    std::int32_t n, std::span<double> band, std::int32_t head,
                    double head_spring);
// CALCULATEINTERNALFORCE on the band: f = K u, order u.size().
void band_product(std::span<const double> band, std::span<const double> u, std::span<double> f);
// COLSOL_SOLVER on the band, order b.size().
void band_solve(std::span<const double> band, std::span<const double> b, std::span<double> x);

}  // namespace settlement_lateral::detail
