// The case of every material model number, shaft and base. A method adds its cases here, one
// line per number; numbers that share a case list the same functions.

#include <array>

#include "capacity/point_routines.h"

namespace capacity {
namespace {

constexpr std::array kCases = {
    MethodCase{kNullMaterial, null_material_shaft, null_material_base},
};

}  // namespace

std::span<const MethodCase> method_cases() { return kCases; }

}  // namespace capacity
