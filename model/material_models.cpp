/*
 * Holds the properties of each material model in one constant table and answers lookups by model
 * number. The rows are written in rising number order, and an index built at compile time turns a
 * number into its row without a search. A number with no row gets a fallback row, so callers
 * always have a valid reference. Two further tables describe the method codes of older projects,
 * one for parameter units and one for listing names and layouts; they are searched in sequence and
 * give a null pointer when a code is not found.
 */
#include "model/material_models.h"

#include <algorithm>
#include <limits>

#include "model/records_project.h"

namespace model {
namespace {

using Units = std::array<ParamUnit, kMaterialParams>;
// One-letter names let each set of eight units below read as a line of a table, with the entries
// in the order of parameters p1 to p8.
constexpr ParamUnit o = ParamUnit::none, W = ParamUnit::unit_weight, S = ParamUnit::stress,
                    L = ParamUnit::length;
//                                         p1 p2 p3 p4 p5 p6 p7 p8
constexpr Units kStrengthUnits{/*       */ W, S, o, o, o, o, o, W};  // strength and its rate
// A stress that grows with depth has the dimension of a unit weight (kPa per m is kN/m3), so the
// rates in p5 and p6 are marked W. The strength rate in p8 of kStrengthUnits is marked so for the
// same reason.
constexpr Units kEnteredUnits{/*        */ W, o, S, S, W, W, o, o};  // fs, fb and their rates
constexpr Units kApiSandUnits{/*        */ W, o, o, o, S, S, o, o};  // limits of fs and fb
constexpr Units kWeightUnits{/*         */ W, o, o, o, o, o, o, o};
constexpr Units kLcpcUnits{/*           */ W, S, o, o, S, o, o, W};
// The only set with lengths, in p4 and p5.
constexpr Units kDrivenRockUnits{/*     */ W, S, S, L, L, o, o, W};
constexpr Units kPellsUnits{/*          */ W, S, S, S, o, o, o, W};
constexpr Units kUserRockUnits{/*       */ W, o, S, S, o, o, o, o};
constexpr Units kNoUnits{};

using enum MaterialSetKind;
using enum DepthRule;
// Soil names short enough for the table's second column; the values are the project's own soil
// type codes.
constexpr std::int32_t kNullSoil = kSoilNull, kClay = kSoilCohesive, kSand = kSoilGranular,
                       kRock = kSoilRock;

// Adds a constructor and chained modifiers but no field of its own. The rows are stored as plain
// MaterialModel, and copying a Row into one therefore loses nothing.
struct Row : MaterialModel {
  // Takes what every row must state. Fields that only some rows need keep their defaults from
  // MaterialModel unless one of the modifiers below sets them.
  constexpr Row(std::int32_t n, std::int32_t soil, MaterialSetKind in_set, DepthRule rule,
                const Units& u, std::int32_t tz, std::int32_t qz, std::string_view title = {}) {
    number = n;
    soil_type = soil;
    set = in_set;
    depth_rule = rule;
    units = u;
    tz_model = tz;
    qz_model = qz;
    base_title = title;
    // The reported Q-Z name starts as the curve that is applied, so named_qz is needed only in
    // rows where the two differ.
    qz_title = qz;
  }
  // Like the other modifiers, returns a changed copy and leaves the row itself alone. Calls can
  // then be chained within the constant table, as in row 123, which sets a grid and then the
  // critical depth flag.
  constexpr Row grid(TzGrid g) const {
    Row r = *this;
    r.tz_grid = g;
    return r;
  }
  // Set for row 123 alone.
  constexpr Row critical_depth() const {
    Row r = *this;
    r.sets_critical_depth = true;
    return r;
  }
  // Set for row 124 alone.
  constexpr Row plug_bears_annulus() const {
    Row r = *this;
    r.plug_at_least_annulus = true;
    return r;
  }
  // The position of an argument matters, since typical_table reads the array by button index. Row
  // 121 passes none first and api_sand second, so its first entry has no table. The third may be
  // left out, and only row 244 gives one.
  constexpr Row tables(TypicalTable first, TypicalTable second, TypicalTable third = TypicalTable::none) const {
    Row r = *this;
    r.typical_tables = {first, second, third};
    return r;
  }
  // Changes only the name that automatic_qz_name returns; qz_model still holds the applied curve.
  // Row 121 applies kQzApiClay but is named kQzApiSand.
  constexpr Row named_qz(std::int32_t qz) const {
    Row r = *this;
    r.qz_title = qz;
    return r;
  }
};

// Stands in for every number without a row. Its set is none, so in_material_set refuses it for any
// pile type, and its own number is 0, which lets a caller tell it from a real row. It still names
// API clay curves, so code that reads a curve model gets a usable value.
constexpr Row kUnknown{0, kNullSoil, none, as_entered, kNoUnits, kTzApiClay, kQzApiClay};

// clang-format off
constexpr MaterialModel kRows[] = {
    Row{100, kNullSoil, both,   as_entered,     kNoUnits,         kTzApiClay,          kNoCurve}
        .named_qz(kQzApiClay),
    // Driven piles in clay.
    Row{101, kClay,     driven, strength_grows, kStrengthUnits,   kTzApiClay,          kQzApiClay,
        "API Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{102, kClay,     driven, strength_grows, kStrengthUnits,   kTzApiClay,          kQzApiClay,
        "API Common Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{103, kClay,     driven, strength_grows, kStrengthUnits,   kTzCoyleReeseClay,   kQzVijayvergiya,
        "USACE Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{104, kClay,     driven, cone_strength,  kStrengthUnits,   kTzCoyleReeseClay,   kQzVijayvergiya,
        "ICP Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{105, kClay,     driven, strength_grows, kStrengthUnits,   kTzCoyleReeseClay,   kQzVijayvergiya,
        "NGI Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{106, kClay,     driven, cone_strength,  kStrengthUnits,   kTzCoyleReeseClay,   kQzVijayvergiya,
        "UWA Clay - Ultimate End Bearing Resistance (Driven Pile)"},
    Row{107, kClay,     driven, strength_grows, kStrengthUnits,   kTzApiClay,          kQzApiClay},
    Row{108, kClay,     driven, entered_values, kEnteredUnits,    kTzCoyleReeseClay,   kQzVijayvergiya},
    // Driven piles in sand; the SPT and LCPC methods are listed for clay too.
    Row{121, kSand,     driven, as_entered,     kApiSandUnits,    kTzApiSand,          kQzApiClay}
        .grid(TzGrid::api_sand)
        .tables(TypicalTable::none, TypicalTable::api_sand)
        .named_qz(kQzApiSand),
    Row{122, kSand,     driven, as_entered,     kApiSandUnits,    kTzApiRp2GeoSand,    kQzApiClay}
        .grid(TzGrid::api_clay)
        .tables(TypicalTable::api_rp2geo_sand, TypicalTable::api_rp2geo_sand)
        .named_qz(kQzApiSand),
    Row{123, kSand,     driven, as_entered,     kWeightUnits,     kTzApiSand,          kQzVijayvergiya}
        .grid(TzGrid::api_sand).critical_depth(),
    Row{124, kSand,     driven, cone_strength,  kStrengthUnits,   kTzApiSand,          kQzVijayvergiya}
        .grid(TzGrid::api_sand).plug_bears_annulus(),
    Row{125, kSand,     driven, cone_strength,  kStrengthUnits,   kTzApiSand,          kQzVijayvergiya}
        .grid(TzGrid::api_sand),
    Row{126, kSand,     driven, cone_strength,  kStrengthUnits,   kTzApiSand,          kQzVijayvergiya}
        .grid(TzGrid::api_sand),
    Row{127, kSand,     driven, cone_strength,  kStrengthUnits,   kTzApiSand,          kQzVijayvergiya}
        .grid(TzGrid::api_sand),
    Row{128, kSand,     driven, entered_values, kEnteredUnits,    kTzMosherSand,       kQzVijayvergiya},
    Row{129, kSand,     driven, as_entered,     kWeightUnits,     kTzCoyleReeseClay,   kQzApiClay},
    Row{130, kSand,     driven, lcpc,           kLcpcUnits,       kTzApiSand,          kQzApiClay}
        .named_qz(kQzApiSand),
    // Driven piles in rock.
    Row{141, kRock,     driven, strength_grows, kDrivenRockUnits, kTzMosherSand,       kQzVijayvergiya},
    // Method codes of older projects.
    Row{150, kNullSoil, none,   as_entered,     kNoUnits,         kNoCurve,            kNoCurve},
    Row{200, kNullSoil, none,   as_entered,     kNoUnits,         kTzApiClay,          kQzSkempton},
    // Bored piles in clay.
    Row{201, kClay,     bored,  strength_grows, kStrengthUnits,   kTzReeseONeillClay,  kQzReeseONeillClay},
    Row{202, kClay,     bored,  strength_grows, kStrengthUnits,   kTzReeseONeillClay,  kQzReeseONeillClay},
    Row{203, kClay,     bored,  entered_values, kEnteredUnits,    kTzReeseONeillClay,  kQzReeseONeillClay},
    // Bored piles in sand and gravel; the SPT and CPT methods are listed for clay too.
    Row{221, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzReeseONeillSand,
        "FHWA Sand - Ultimate End Bearing Resistance (Bored Pile)"},
    Row{222, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzReeseONeillSand,
        "Rollins Gravelly Sand - Ultimate End Bearing Resistance (Bored Pile)"},
    Row{223, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzReeseONeillSand,
        "Rollins Gravel - Ultimate End Bearing Resistance (Bored Pile)"},
    Row{224, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzReeseONeillSand,
        "Rational Beta Method - Ultimate End Bearing Resistance (Bored Pile)"},
    Row{225, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzReeseONeillSand,
        "Beta Method - Ultimate End Bearing Resistance (Bored Pile)"},
    Row{226, kSand,     bored,  entered_values, kEnteredUnits,    kTzReeseONeillSand,  kQzReeseONeillSand},
    // Departure: the documented tables of automatic choices (the Advanced Input's, and those of
    // the output file's T-Z and Q-Z model echo and the printed page) name Reese and O'Neill Sand
    // as this method's Q-Z curve, but the analysis applies the API curve to it. The name follows
    // the analysis everywhere it is read from this row: the dialog's automatic choice, so that OK
    // without an edit keeps the curve the results were worked out with, and the echo and the
    // printed page, which report "API Clay", the curve the results come from.
    Row{227, kSand,     bored,  as_entered,     kWeightUnits,     kTzReeseONeillSand,  kQzApiClay},
    Row{228, kSand,     bored,  uwa_cpt,        kStrengthUnits,   kTzReeseONeillClay,  kQzReeseONeillClay},
    Row{229, kSand,     bored,  lcpc,           kLcpcUnits,       kTzReeseONeillClay,  kQzReeseONeillClay},
    // Bored piles in rock, and an older rock code.
    Row{240, kNullSoil, none,   as_entered,     kNoUnits,         kTzApiClay,          kQzElasticPlastic},
    Row{241, kRock,     bored,  strength_grows, kStrengthUnits,   kTzONeillHassanRock, kQzElasticPlastic,
        "Rowe and Armitage (1987) rock - Ultimate End Bearing Resistance (Bored Pile)"}
        .tables(TypicalTable::rowe_armitage, TypicalTable::none),
    Row{242, kRock,     bored,  strength_grows, kStrengthUnits,   kTzONeillHassanRock, kQzElasticPlastic,
        "William and Pells (1981) rock - Ultimate End Bearing Resistance (Bored Pile)"}
        .tables(TypicalTable::williams_pells_alpha, TypicalTable::williams_pells_beta),
    Row{243, kRock,     bored,  strength_grows, kStrengthUnits,   kTzONeillHassanRock, kQzElasticPlastic}
        .tables(TypicalTable::general_rock, TypicalTable::general_rock),
    Row{244, kRock,     bored,  strength_grows, kPellsUnits,      kTzONeillHassanRock, kQzElasticPlastic}
        .tables(TypicalTable::pells_sydney, TypicalTable::pells_sydney, TypicalTable::pells_sydney),
    Row{245, kRock,     bored,  strength_grows, kStrengthUnits,   kTzONeillHassanRock, kQzElasticPlastic,
        "Kulhawy and Phoon (1993) rock - Ultimate End Bearing Resistance (Bored Pile)"}
        .tables(TypicalTable::kulhawy_phoon, TypicalTable::none),
    Row{246, kRock,     bored,  strength_grows, kStrengthUnits,   kTzONeillHassanRock, kQzElasticPlastic,
        "Weathered Rock - General - Ultimate End Bearing Resistance (Bored Pile)"}
        .tables(TypicalTable::general_rock, TypicalTable::general_rock),
    Row{247, kRock,     bored,  as_entered,     kUserRockUnits,   kTzONeillHassanRock, kQzElasticPlastic},
    // The user rock code of older projects.
    Row{400, kNullSoil, none,   as_entered,     kNoUnits,         kTzApiClay,          kQzElasticPlastic},
};
// clang-format on

constexpr std::int32_t kLastNumber = 400;

// Row positions by number, so that a lookup in the settlement solver's inner loop is one index.
constexpr std::array<std::uint8_t, kLastNumber + 1> make_index() {
  std::array<std::uint8_t, kLastNumber + 1> index{};
  // The largest byte value, 255, marks a number that has no row. It can't be mistaken for a
  // position, because the assertion below keeps the row count under it.
  index.fill(std::numeric_limits<std::uint8_t>::max());
  // Row 100 is first and gets position 0, 101 gets 1, and 121 gets 9 after the eight driven clay
  // rows. If two rows had the same number, the later one would silently take the entry; the check
  // in rising rules that out.
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    index[static_cast<std::size_t>(kRows[i].number)] = static_cast<std::uint8_t>(i);
  return index;
}

// Requires each number to be greater than the one before, which excludes duplicates as well as
// disorder, and none to exceed kLastNumber, the end of the index. The first row needs no test of
// its own limit, being smaller than the second. A new row must go in at its place by number, and
// one above 400 needs kLastNumber raised too.
constexpr bool rising(std::span<const MaterialModel> rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].number >= rows[i].number || rows[i].number > kLastNumber) return false;
  return true;
}
// The second condition keeps every row position within a byte and apart from the 255 that marks a
// gap.
static_assert(rising(kRows) && std::size(kRows) < std::numeric_limits<std::uint8_t>::max());

// Computed by the compiler, so lookups need no set-up at start and there is no order of
// initialization to mind.
constexpr auto kIndex = make_index();

// The older tables tell the second parameter's kind apart by soil: oc in clay rows such as 121, og
// in sand rows such as 131, orock in rock rows such as 241. The current table marks a strength
// simply as a stress.
constexpr OlderParamUnit ow = OlderParamUnit::unit_weight, os = OlderParamUnit::stress,
                         oc = OlderParamUnit::cohesive_strength,
                         og = OlderParamUnit::granular_strength,
                         orock = OlderParamUnit::rock_strength, om = OlderParamUnit::modulus,
                         orate = OlderParamUnit::rock_rate, on = OlderParamUnit::none;

// clang-format off
constexpr OlderMethod kOlderMethods[] = {
    //                p1  p2     p3  p4  p5  p6  p7  p8
    {100, {ow, on,    on, on, on, on, on, on}},
    {121, {ow, oc,    on, on, on, on, on, ow}},
    {123, {ow, oc,    on, on, on, on, on, ow}},
    {124, {ow, oc,    on, on, on, on, on, ow}},
    {125, {ow, oc,    os, os, on, on, on, ow}},
    {131, {ow, og,    on, on, on, on, on, on}},
    {133, {ow, og,    on, on, on, on, on, on}},
    {134, {ow, og,    on, on, on, on, on, on}},
    {135, {ow, og,    on, on, on, on, on, on}},
    {136, {ow, og,    on, on, on, on, on, on}},
    {150, {ow, on,    on, on, on, on, on, on}},
    {221, {ow, oc,    on, on, on, on, on, ow}},
    {231, {ow, og,    on, on, on, on, on, on}},
    {232, {ow, og,    on, on, on, on, on, on}},
    {233, {ow, og,    on, on, on, on, on, on}},
    {234, {ow, og,    on, on, on, on, on, on}},
    {241, {ow, orock, on, on, on, om, on, orate}},
    {250, {ow, oc,    os, os, on, on, on, ow}},
    {300, {ow, og,    os, os, on, on, on, on}},
    {350, {ow, og,    os, os, on, on, on, on}},
    {400, {ow, orock, os, os, om, on, on, on}},
};
// clang-format on

// clang-format off
using Lay = OlderListingLayout;
// These codes are a numbering of their own and overlap the current one with other meanings: 121 is
// API Clay here but a driven sand model in kRows, and 221 is FHWA Clay here but FHWA Sand there.
// An older code must not be looked up with material_model as if it were a current number. The rows
// are not in number order (150 comes before 121), so a lookup can't rely on sorting.
constexpr OlderListingRow kOlderListing[] = {
    {100, "Null Material - Air", Lay::none},
    {150, "Null Material - Water", Lay::none},
    {121, "API Clay - Driven Pile", Lay::alpha},
    {123, "USACE Clay - Driven Pile", Lay::alpha},
    {124, "ICP Clay - Driven Pile", Lay::icp_clay},
    {131, "API Sand - Driven Pile", Lay::api_sand},
    {133, "USACE Sand - Driven Pile", Lay::api_sand},
    {134, "ICP Sand - Driven Pile", Lay::interface},
    {135, "Fugro Sand - Driven Pile", Lay::interface},
    {136, "UWA Sand - Driven Pile", Lay::interface},
    {200, "User-Defined Clay - Driven Pile", Lay::user},
    {221, "FHWA Clay - Bored Pile", Lay::alpha},
    {231, "FHWA Sand - Bored Pile", Lay::beta},
    {232, "Rollins Gravelly Sand - Bored Pile", Lay::beta},
    {233, "Rollins Gravels - Bored Pile", Lay::beta},
    {234, "Rational Beta Method - Bored Pile", Lay::rational_beta},
    {241, "General Rock - Bored Pile", Lay::general_rock},
    {250, "User-Defined Clay - Bored Pile", Lay::user},
    {300, "User-Defined Sand - Driven Pile", Lay::user},
    {350, "User-Defined Sand - Bored Pile", Lay::user},
    {400, "User-Defined Rock - Bored Pile", Lay::user_rock},
};
// clang-format on

}  // namespace

// Gives null for a code that is not listed, so the caller has to test the result. A pointer that
// is found refers to the constant table and stays valid.
const OlderListingRow* older_listing_row(std::int32_t code) {
  const auto it = std::find_if(std::begin(kOlderListing), std::end(kOlderListing),
                               [code](const OlderListingRow& r) { return r.code == code; });
  return it != std::end(kOlderListing) ? &*it : nullptr;
}

// Gives the rows in rising number order, including those whose set is none, such as 150 and 200. A
// caller that wants only the models offered for a pile type has to filter with in_material_set.
std::span<const MaterialModel> material_models() { return kRows; }

const MaterialModel& material_model(std::int32_t number) {
  // Tested before the cast below, which would turn a negative number into a huge index.
  if (number < 0 || number > kLastNumber) return kUnknown;
  const std::uint8_t at = kIndex[static_cast<std::size_t>(number)];
  // Covers the gaps inside the range: 109 has an index entry, but it holds 255, which is not below
  // the row count, so the fallback row is returned. The reference is to constant data in either
  // case and can be kept.
  return at < std::size(kRows) ? kRows[at] : kUnknown;
}

// A row marked both, such as 100, belongs to every pile type, and one marked none, such as 150, to
// no pile type. Every pile type other than kDrivenPile is taken as bored, the same split list_of
// makes for the menus.
bool in_material_set(const MaterialModel& row, std::int32_t pile_type) {
  if (row.set == MaterialSetKind::both) return true;
  return row.set == (pile_type == kDrivenPile ? MaterialSetKind::driven : MaterialSetKind::bored);
}

TypicalTable typical_table(std::int32_t number, TypicalButton button) {
  // The button's value is the array index, so the order of the TypicalButton values and the order
  // of arguments to Row::tables have to stay matched. No range check is made on the button.
  return material_model(number).typical_tables[static_cast<std::size_t>(button)];
}

// Here the name and the applied curve are the same field, unlike the Q-Z name below. An unknown
// number gives kTzApiClay from the fallback row.
std::int32_t automatic_tz_name(std::int32_t number) { return material_model(number).tz_model; }

// Reads the reported name, not qz_model: for 130 it gives kQzApiSand although the row applies
// kQzApiClay. Code that needs the curve used in the analysis must read qz_model from the row.
std::int32_t automatic_qz_name(std::int32_t number) { return material_model(number).qz_title; }

std::span<const OlderMethod> older_methods() { return kOlderMethods; }

// Unlike material_model, has no fallback row: a code missing from the table gives null, which the
// caller must handle. The search is linear over a short table, whereas current numbers are looked
// up through the index.
const OlderMethod* older_method(std::int32_t code) {
  const auto it = std::find_if(std::begin(kOlderMethods), std::end(kOlderMethods),
                               [code](const OlderMethod& m) { return m.code == code; });
  return it != std::end(kOlderMethods) ? &*it : nullptr;
}

}  // namespace model
