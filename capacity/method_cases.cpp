// The case of every material model number, shaft and base. A method adds its cases here, one
// line per number; numbers that share a case list the same functions. A shaft case that never
// reads the height above the toe says so (kUnread): its fs is then computed once per node.

#include <array>

#include "capacity/point_routines.h"

// Driven piles in clay.
#include "capacity/cases_driven_clay.h"

// Driven piles in sand.
#include "capacity/cases_driven_sand.h"

// NGI and user sand, driven rock, CPT and SPT direct methods.
#include "capacity/cases_sand_rock_direct.h"

// Bored piles.
#include "capacity/cases_bored.h"

namespace capacity {
namespace {

// The shaft case never reads the height above the toe (see ToeHeight).
constexpr ToeHeight kUnread = ToeHeight::unread;

constexpr std::array kCases = {
    MethodCase{kNullMaterial, null_material_shaft, null_material_base, kUnread},

    // Driven piles in clay (101..108, base 9).
    MethodCase{101, api_soft_clay_shaft, clay_nc9_base, kUnread},
    MethodCase{102, api_comm_clay_shaft, clay_nc9_base, kUnread},
    MethodCase{103, usace_clay_shaft, clay_nc9_base, kUnread},
    MethodCase{104, icp_clay_shaft, clay_cone_base},
    MethodCase{105, ngi_clay_shaft, clay_nc9_base, kUnread},
    MethodCase{106, uwa_clay_shaft, clay_cone_base},
    MethodCase{107, alpha_clay_shaft, alpha_clay_base, kUnread},
    MethodCase{108, user_clay_shaft, user_clay_base, kUnread},

    // Driven piles in sand (121..126).
    MethodCase{121, api_sand_shaft, api_sand_base, kUnread},
    MethodCase{122, rp2geo_sand_shaft, rp2geo_sand_base, kUnread},
    MethodCase{123, usace_sand_shaft, usace_sand_base, kUnread},
    MethodCase{124, icp_sand_shaft, icp_sand_base},
    MethodCase{125, fugro_sand_shaft, fugro_sand_base},
    MethodCase{126, uwa_sand_shaft, uwa_sand_base},

    // NGI and user sand, driven rock, CPT and SPT direct methods (127..130, 141, 227..229).
    MethodCase{127, ngi_sand_shaft, ngi_sand_base},
    MethodCase{128, user_sand_shaft, user_sand_base, kUnread},
    MethodCase{129, spt_shaft, spt_base, kUnread},
    MethodCase{130, lcpc_driven_shaft, lcpc_driven_base, kUnread},
    MethodCase{141, driven_rock_shaft, driven_rock_base, kUnread},
    MethodCase{227, spt_shaft, spt_base, kUnread},
    MethodCase{228, uwa_cpt_shaft, uwa_cpt_base, kUnread},
    MethodCase{229, lcpc_bored_shaft, lcpc_bored_base, kUnread},

    // Bored piles (201..203, 221..226, 241..247).
    MethodCase{201, fhwa_clay_shaft, fhwa_clay_base, kUnread},
    MethodCase{202, alpha_clay_bored_shaft, alpha_clay_bored_base, kUnread},
    MethodCase{203, user_clay_bored_shaft, user_clay_bored_base, kUnread},
    MethodCase{221, fhwa_sand_shaft, bored_sand_base, kUnread},
    MethodCase{222, rollins_gravelly_sand_shaft, bored_sand_base, kUnread},
    MethodCase{223, rollins_gravel_shaft, bored_sand_base, kUnread},
    MethodCase{224, rational_beta_shaft, bored_sand_base, kUnread},
    MethodCase{225, beta_method_shaft, bored_sand_base, kUnread},
    MethodCase{226, user_sand_bored_shaft, user_sand_bored_base, kUnread},
    MethodCase{241, rowe_armitage_shaft, rock_bearing_factor_base, kUnread},
    MethodCase{242, williams_shaft, rock_bearing_factor_base, kUnread},
    MethodCase{243, zhang_einstein_shaft, zhang_einstein_base, kUnread},
    MethodCase{244, pells_shaft, pells_base, kUnread},
    MethodCase{245, kulhawy_phoon_shaft, rock_bearing_factor_base, kUnread},
    MethodCase{246, general_rock_shaft, rock_bearing_factor_base, kUnread},
    MethodCase{247, user_rock_shaft, user_rock_base, kUnread},

};

}  // namespace

std::span<const MethodCase> method_cases() { return kCases; }

}  // namespace capacity
