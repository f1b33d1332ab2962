#pragma once
// The material models: one row per MATERIALMODELNUMBER with what the program knows of it beside
// its capacity method: the soil type and material set it belongs to, how its parameters vary
// with depth at the nodes, the unit of each parameter, the curves that an automatic T-Z or Q-Z
// index picks and the names those go by, the typical-value tables its material dialog offers. The
// capacity engine's case table binds a number to its shaft and base case; every
// other rule that depends on the number reads it here.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/limits.h"
#include "model/material_codes.h"
#include "model/records_soil.h"

namespace model {

// TZMODELINDEX
enum TzModel : std::int32_t {
  kTzAutomatic = 0,  // chosen from MATERIALMODELNUMBER
  kTzApiClay = 1,
  kTzApiSand = 2,
  kTzApiRp2GeoSand = 3,
  kTzCoyleReeseClay = 4,
  kTzMosherSand = 5,
  kTzReeseONeillClay = 6,
  kTzReeseONeillSand = 7,
  kTzONeillHassanRock = 8,
  kTzUserDefined = 9,
};

// QZMODELINDEX
enum QzModel : std::int32_t {
  kQzAutomatic = 0,  // chosen from MATERIALMODELNUMBER
  kQzApiClay = 1,
  kQzApiSand = 2,    // the same curve as API clay
  kQzSkempton = 3,
  kQzVijayvergiya = 4,
  kQzReeseONeillClay = 5,
  kQzReeseONeillSand = 6,
  kQzElasticPlastic = 7,
  kQzUserDefined = 8,
};

// "No curve": the automatic choice for materials that carry nothing (t = 0 or q = 0).
inline constexpr std::int32_t kNoCurve = -1;

// The material set that holds a number. `none`: a method code of older projects that no set
// holds any more; only the automatic curve choice still names it.
enum class MaterialSetKind : std::uint8_t { none, both, driven, bored };

// How the node data form a node's parameter sets from the layer's P1..P8 (d: the node's depth
// below the top of its layer). The rules that read the selected CPT fall back to
// `strength_grows` when no CPT is selected for the pile.
enum class DepthRule : std::uint8_t {
  as_entered,      // the layer's values
  strength_grows,  // P2 + d x P8
  cone_strength,   // P2 from the selected CPT: qca for the base, qc for the shaft
  entered_values,  // the user's fs P3 and fb P4 grow by P5 and P6 per metre; P2 is 0
  lcpc,            // qc or qca, the LCPC coefficients and Ic from the selected CPT
  uwa_cpt,         // qt (averaged for the base) and Ic from the selected CPT
};

// The unit of a material parameter, for the conversion between SI and English units.
enum class ParamUnit : std::uint8_t { none, unit_weight, stress, length };

// The displacement grid of a t-z view table.
enum class TzGrid : std::uint8_t {
  even,      // 0.1 % of the diameter apart
  api_sand,  // a first step of 2.54 mm to the plateau, then 0.1 % apart
  api_clay,  // the API clay break points, then 2 % to 6.4 %
};

// The typical-value tables of the soil material dialog, by what they tabulate.
enum class TypicalTable : std::uint8_t {
  none,
  api_sand,              // sand design parameters after API (2002)
  api_rp2geo_sand,       // sand design parameters after API RP2GEO (2011)
  rowe_armitage,         // rock socket alpha
  williams_pells_alpha,  // rock socket alpha by UCS
  williams_pells_beta,   // rock socket beta by mass factor
  general_rock,          // alpha and beta after several authors
  pells_sydney,          // Sydney sandstone and shale classes
  kulhawy_phoon,         // rock socket chi
};

// The "..." buttons of the soil material dialog that may open a table: the two beside the
// advanced group's first two fields, and the one beside the basic group's fourth field.
enum class TypicalButton : std::uint8_t { first, second, third };

struct MaterialModel {
  std::int32_t number = 0;
  std::int32_t soil_type = kSoilNull;  // SOILTYPE of the number in its set
  MaterialSetKind set = MaterialSetKind::none;
  DepthRule depth_rule = DepthRule::as_entered;
  // p1..p8 (p7 never carries a unit)
  std::array<ParamUnit, kMaterialParams> units{};
  std::int32_t tz_model = kTzApiClay;  // what T-Z index 0 picks
  std::int32_t qz_model = kQzApiClay;  // what Q-Z index 0 picks
  TzGrid tz_grid = TzGrid::even;
  // The USACE sand method: its nodes set the critical depth for the nodes below.
  bool sets_critical_depth = false;
  // An open toe whose unplugged force exceeds the plugged one bears the unplugged force plugged.
  bool plug_at_least_annulus = false;
  // The title of the base text where one base case serves several numbers.
  std::string_view base_title;
  // The table each "..." button opens (by TypicalButton); none: the button does nothing.
  std::array<TypicalTable, 3> typical_tables{};
  // The Q-Z model an automatic choice is named by, wherever it is named (the input tree, the
  // summaries, the Advanced Input dialog, which shows and stores it, and the reports): the run's
  // curve, except that the API sand methods' curve (the API one) carries the sand's name, and
  // the null material, whose run applies none, names the API curve, the first the dialog can
  // show (without end bearing either curve gives nothing).
  std::int32_t qz_title = kQzApiClay;
};

// Every row, by rising number.
std::span<const MaterialModel> material_models();

// The row of a number; a number without a row gets the row of an unknown material (number 0):
// no soil type, no set, no units, the API curves.
const MaterialModel& material_model(std::int32_t number);

// True when the pile type's material set holds the number (pile type 1: the driven-pile set;
// any other: the bored-pile set). The null material is in both.
bool in_material_set(const MaterialModel& row, std::int32_t pile_type);

// The typical-value table a "..." button of the soil material dialog opens for a number (none
// for a number without a row).
TypicalTable typical_table(std::int32_t number, TypicalButton button);

// The T-Z model an automatic choice is named by, wherever it is named (the input tree, the
// summaries, the Advanced Input dialog, which shows and stores it, and the reports): the run's
// curve (tz_model) itself, since no T-Z curve goes under another's name.
std::int32_t automatic_tz_name(std::int32_t number);

// The Q-Z model an automatic choice is named by and the Advanced Input dialog shows (qz_title).
std::int32_t automatic_qz_name(std::int32_t number);

// The older layer records (projects of versions 2.0 to 2.3) number their methods with codes of
// their own, some of which look like material model numbers but mean other methods. Their
// parameter units; the strength P2 takes its unit from the layer's unit code.
enum class OlderParamUnit : std::uint8_t {
  none,
  unit_weight,
  stress,
  cohesive_strength,  // unit code 1: stress; 2: none; other: a thousandth of stress
  granular_strength,  // unit codes 1 and 2: none; other: a thousandth of stress
  rock_strength,      // unit code 2: none; other: MPa per psi
  modulus,            // kPa per psi
  rock_rate,          // the rock strength's rate of change
};

struct OlderMethod {
  std::int32_t code = 0;
  std::array<OlderParamUnit, kMaterialParams> units{};
};

std::span<const OlderMethod> older_methods();

// How the input listing shows an older method: its name and the columns its parameters fill.
enum class OlderListingLayout : std::uint8_t {
  none,           // every column "-"
  alpha,          // p3 as Alpha
  icp_clay,       // p3, p4 as Alpha and Beta, p5 as Phi
  api_sand,       // p3 as Beta, p4 as Nq
  interface,      // p3 as Phi
  user,           // p3, p4 as fs and fb
  beta,           // p3 as Beta
  rational_beta,  // p3 to p6 as K, K/K0, n and m
  general_rock,   // p3 to p5 as the first three, p6 as Er-m, p7 as Mu-m
  user_rock,      // p3 to p5 as fs, fb and Er-m, p6 as Mu-m
};
struct OlderListingRow {
  std::int32_t code = 0;
  std::string_view name;
  OlderListingLayout layout = OlderListingLayout::none;
};
// The listing's row of an older code, or null when the listing leaves it out.
const OlderListingRow* older_listing_row(std::int32_t code);
// The method of a code, or null when no method has it.
const OlderMethod* older_method(std::int32_t code);

}  // namespace model
