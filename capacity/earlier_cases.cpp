// The earlier path's case of every material model number it knows, shaft and end bearing. Old
// user numbers 200 and 400 never reach it: the translation of the older list turns them into
// 108 and 247, which end-bear as entered.

#include <algorithm>
#include <array>

#include "earlier_cases.h"

namespace capacity::earlier {
namespace {

// Ties each material model number to its text heading, shaft routine, end-bearing routine and
// Seventh tag, so the earlier path picks its formulas by data instead of branching. A caller looks
// the number up with find_case and calls the routine held in the row, as POINTENDBEARINGULS does
// with base. Rows may share a routine: 221 to 224 all bear through bored_sand_base, and the
// user-defined rows return the entered value through entered_base without applying the layer's
// limit. Rows 100, 127 and 225 hold null_base, which gives zero forces. The array takes its size
// from the rows, so adding one needs no count changed.
constexpr std::array kCases = {
    Case{100, "Null material - Ultimate Shaft Resistance Calculation", null_shaft, null_base, Seventh::none},
    Case{101, "API Soft Clay (2010) - Driven Pile - Ultimate Shaft Resistance Calculation", api_soft_clay, clay_nc9, Seventh::none},
    Case{102, "API COMM Clay - Driven Pile - Ultimate Shaft Resistance Calculation", common_clay, clay_nc9, Seventh::none},
    Case{103, "USACE Clay - Driven Pile - Ultimate Shaft Resistance Calculation", common_clay, clay_nc9, Seventh::none},
    Case{104, "ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation", icp_clay, clay_cone, Seventh::none},
    Case{105, "NGI Clay (2005) - Driven Pile - Ultimate Shaft Resistance Calculation", ngi_clay, clay_nc9, Seventh::none},
    Case{106, "UWA Clay (2013) for Driven Pile - Ultimate Shaft Resistance Calculation", uwa_clay, clay_cone, Seventh::none},
    Case{107, "Alpha Clay Method - Driven Pile - Ultimate Shaft Resistance Calculation", alpha_clay, clay_nc9, Seventh::none},
    Case{108, "User-defined Clay for Driven Pile - Ultimate Shaft Resistance Calculation", user_entered,
         entered_base, Seventh::none},
    Case{121, "API Sand for Driven Pile - Ultimate Shaft Resistance Calculation", api_sand, api_sand_base,
         Seventh::friction_angle},
    Case{122, "API RP2GEO Sand for Driven Pile - Ultimate Shaft Resistance Calculation", rp2geo_sand,
         api_sand_base, Seventh::friction_angle},
    Case{123, "USACE Sand for Driven Pile - Ultimate Shaft Resistance Calculation", usace_sand, usace_sand_base,
         Seventh::friction_angle},
    Case{124, "ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation", icp_sand, icp_sand_base,
         Seventh::cone_angle},
    Case{125, "Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation", fugro_sand, fugro_sand_base, Seventh::none},
    Case{126, "UWA Sand for Driven Pile - Ultimate Shaft Resistance Calculation", uwa_sand, uwa_sand_base,
         Seventh::cone_angle},
    Case{127, "NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation", ngi_sand, null_base, Seventh::none},
    Case{128, "User-defined Sand for Driven Pile - Ultimate Shaft Resistance Calculation", user_entered,
         entered_base, Seventh::friction_angle},
    Case{129, "SPT Method - Ultimate Shaft Resistance Calculation", spt, spt_base, Seventh::none},
    Case{141, "General Rock for Driven Pile - Ultimate Shaft Resistance Calculation", driven_rock,
         driven_rock_base, Seventh::none},
    Case{201, "FHWA Clay for Bored Pile - Ultimate Shaft Resistance Calculation", fhwa_clay, fhwa_clay_base, Seventh::none},
    Case{202, "Alpha Clay Method for Bored Pile - Ultimate Shaft Resistance Calculation", alpha_clay_bored,
         factor_clay_base, Seventh::none},
    Case{203, "User-defined Clay for Bored Pile - Ultimate Shaft Resistance Calculation", user_entered,
         entered_base, Seventh::none},
    Case{221, "FHWA Sand for Bored Pile - Ultimate Shaft Resistance Calculation", fhwa_sand, bored_sand_base, Seventh::none},
    Case{222, "Rollins Gravelly Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
         rollins_gravelly_sand, bored_sand_base, Seventh::none},
    Case{223, "Rollins Gravel for Bored Pile - Ultimate Shaft Resistance Calculation", rollins_gravel,
         bored_sand_base, Seventh::none},
    Case{224, "Rational Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation", rational_beta,
         bored_sand_base, Seventh::none},
    Case{225, "Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation", beta_method, null_base, Seventh::none},
    Case{226, "User-defined Sand for Bored Pile - Ultimate Shaft Resistance Calculation", user_entered,
         entered_base, Seventh::none},
    Case{227, "SPT Method - Ultimate Shaft Resistance Calculation", spt, spt_base, Seventh::none},
    Case{246, "General Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation", general_rock,
         rock_factor_base, Seventh::none},
    Case{247, "User-defined Rock for Bored Pile - Ultimate Shaft Resistance Calculation", user_entered,
         entered_base, Seventh::none},
};

}  // namespace

// Returns a pointer into the constant table, which lives as long as the program, so callers must
// not free it and may keep it. An unknown number gives a null pointer that has to be tested before
// use. For instance, 110 has no row, and POINTENDBEARINGULS then returns zero forces before it
// reaches watch_strength; 127 has a row, so its strength is still watched although its base is
// zero too.
const Case* find_case(std::int32_t number) {
  // Compares the number field alone, row by row. The numbers have gaps, such as 108 to 121, so
  // they cannot serve as indexes. Row order does not matter while the numbers are unique; with a
  // duplicate, the earlier row would hide the later one.
  const auto it = std::ranges::find(kCases, number, &Case::number);
  // The end position refers to no row and must not be dereferenced, so it is turned into null
  // first; otherwise the iterator becomes a plain pointer.
  return it == kCases.end() ? nullptr : &*it;
}

}  // namespace capacity::earlier
