#pragma once
// Coefficients of the LCPC CPT method for one point: the friction coefficient alpha with its
// limit on the unit shaft resistance, and the bearing capacity factor kc. The soil is told
// apart by Ic alone: Ic of 2.6 or more is clay and silt, below 2.6 sand. Band boundaries
// belong to the lower band.

#include <cstdint>

namespace capacity {

// category: the section's friction category (1..18); any other value takes the table's
// "outside" column. qc in MPa (below 0 or not finite: the band of 0); alpha dimensionless,
// fs_limit in kPa.
void GETCPTPILEALPHA(std::int32_t category, double ic, double qc, double& alpha,
                     double& fs_limit);

// group: the section's bearing group; 1..7 count as bored piles, every other value as driven.
// qc in MPa, taken as GETCPTPILEALPHA takes it.
void GETCPTPILEKC(std::int32_t group, double ic, double qc, double& kc);

}  // namespace capacity
