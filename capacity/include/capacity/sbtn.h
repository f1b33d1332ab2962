#pragma once
// Soil behaviour type zone of a CPT point from its normalised cone resistance and friction
// ratio: nine zone polygons of the normalised chart, tested in order, then fixed rules for the
// points outside every polygon.

#include <cstdint>

namespace capacity {

// Zone 1 .. 9, or 0 when no polygon and no rule applies. qtn and fr (in %) are taken in
// single precision, and every test is made in single precision. A value that is not a number
// lies in no polygon and meets no rule that tests it: a Qtn that is not a number gives 0, a
// Fr that is not a number gives 1 for Qtn <= 1 and 0 elsewhere.
[[nodiscard]] std::int32_t CALCULATESBTN(double qtn, double fr);

}  // namespace capacity
