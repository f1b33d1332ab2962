// The case of every material model number, shaft and base. A method adds its cases here, one
// line per number; numbers that share a case list the same functions.

#include <array>

#include "capacity/point_routines.h"

// Driven piles in clay.

// Driven piles in sand.

// NGI and user sand, driven rock, CPT and SPT direct methods.
#include "capacity/cases_sand_rock_direct.h"

// Bored piles.

namespace capacity {
namespace {

constexpr std::array kCases = {
    MethodCase{kNullMaterial, null_material_shaft, null_material_base},

    // Driven piles in clay (101..108, base 9).

    // Driven piles in sand (121..126).

    // NGI and user sand, driven rock, CPT and SPT direct methods (127..130, 141, 227..229).
    MethodCase{127, ngi_sand_shaft, ngi_sand_base},
    MethodCase{128, user_sand_shaft, user_sand_base},
    MethodCase{129, spt_shaft, spt_base},
    MethodCase{130, lcpc_driven_shaft, lcpc_driven_base},
    MethodCase{141, driven_rock_shaft, driven_rock_base},
    MethodCase{227, spt_shaft, spt_base},
    MethodCase{228, uwa_cpt_shaft, uwa_cpt_base},
    MethodCase{229, lcpc_bored_shaft, lcpc_bored_base},

    // Bored piles (201..203, 221..226, 241..247).

};

}  // namespace

std::span<const MethodCase> method_cases() { return kCases; }

}  // namespace capacity
