#pragma once
// Cone resistance estimated from the soil layer table instead of a CPT record: at one depth
// from the parameters of the layer there, and as a weighted mean over 1.5 pile diameters
// above and below a pile toe. Nothing in the analysis run calls these.

#include <array>
#include <cstdint>
#include <span>

namespace capacity {

// The layer table as parallel columns, in order from the top. n counts the layers used; it
// is cut to the shortest column.
struct LayerQcTable {
  std::int32_t n;
  std::span<const std::int32_t> kind;        // 2, 3, 4 select a correlation; others give 0
  std::span<const std::int32_t> submerged;   // 1: below the water table
  std::span<const std::int32_t> param_kind;  // 1, 2 select the form; others take P2 in MPa
  std::span<const double> thickness;         // m
  std::span<const std::array<double, 8>> params;  // P1 unit weight, P2 main value, P8 its rate
};

// Cone resistance (kPa) at depth z (m below the top of the first layer). 0 when there are
// no layers or z < 0.
[[nodiscard]] double CALCULATEPOINTQC(double z, const LayerQcTable& layers);

// Weighted mean cone resistance (kPa) over a window of 1.5 D above and below the toe depth
// zt (the window cut at depth 0 and at the bottom of the last layer). When both halves are
// empty, the value at the toe; 0 when there are no layers.
[[nodiscard]] double CALCULATEAVERAGEQC(double zt, double D, const LayerQcTable& layers);

}  // namespace capacity
