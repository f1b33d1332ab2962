#pragma once
// What the input dialogs take and the analysis run's input check takes alike: the ranges of the
// values a dialog field holds and the checks of each material model's parameters with their
// messages. Both read this one table, so that a value a dialog refuses is a value the run
// refuses, whatever brought it in (a project file, a unit switch, a dialog of another road).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace model {

struct ProjectModel;

// A closed range: a value is taken when it is a number, not infinite, and lies within it.
struct ValueRange {
  double minimum = 0.0;
  double maximum = 0.0;
};

[[nodiscard]] bool in_range(const ValueRange& range, double value);

// The smallest value a field takes that must be greater than zero.
inline constexpr double kSmallestPositive = 1e-8;
// The largest value below 90 degrees: a friction or interface angle stays below it.
inline constexpr double kLargestAngle = 89.99999999999999;

// ---- the ranges of the dialogs' fields, in the unit system the project is held in ----

// The Advanced Input dialog of a layer: fs-max and fb-max, the API clay residual ratio, the
// shaft modulus of the Mosher sand and the rock curves (Ef, Em), the strain factor eps50 of
// Skempton's base curve, and the Young's modulus and Poisson's ratio of the elastic-plastic one.
inline constexpr ValueRange kResistanceLimitRange{0.0, 1.79e308};
inline constexpr ValueRange kResidualRatioRange{0.1, 0.9};
inline constexpr ValueRange kShaftModulusRange{0.1, 1.79e308};
inline constexpr ValueRange kEps50Range{kSmallestPositive, 1.79e308};
inline constexpr ValueRange kBaseModulusRange{kSmallestPositive, 1.79e308};
// Departure: Poisson's ratio ends at 0.5. The elastic-plastic curve divides by 1 - nu^2, so a
// ratio of 1 divides by zero and one above it makes the base resistance negative; no soil or
// rock has a ratio above 0.5.
inline constexpr ValueRange kPoissonRange{0.01, 0.5};

// The user-defined T-Z and Q-Z curves' points (z/D and the ratio).
inline constexpr ValueRange kUserCurveRange{0.0, 1.79e308};

// Analysis Option and Pile Top Position Option.
inline constexpr ValueRange kMaxPileLengthRange{0.0, 1e300};
inline constexpr ValueRange kHeadDepthRange{0.0, 1e300};
inline constexpr ValueRange kShaftReductionRange{0.0, 1.0};
inline constexpr ValueRange kRoughnessRange{0.0, 1e300};

// Soil Layers: the water table depth; Downdrag Option: the downdrag force.
inline constexpr ValueRange kWaterDepthRange{0.0, 1.79e308};
inline constexpr ValueRange kDowndragRange{-1e16, 1e16};

// End Bearing Option: the distances above and below the toe.
inline constexpr ValueRange kZoneRange{0.0, 1.79e308};

// Fleming's parameters, per pile length in the settlement lengths grid and once in the older
// Fleming dialog.
inline constexpr ValueRange kFlemingMsRange{0.0, 1e300};
// Departure: the older dialog's Ms ends at 1 (the factor is a few thousandths). That road finds
// the settlement as the root of a quadratic whose coefficients multiply Ms by Eb; a larger Ms
// overflows them and the settlement is not a number. The settlement lengths' road takes any Ms.
inline constexpr ValueRange kOlderFlemingMsRange{0.0, 1.0};
// Departure: Ke takes 0 to 1. It is the part of the shaft below L0 that counts in the elastic
// shortening, so 1 is the whole shaft; larger values lengthen it without bound and at the top
// of the double range the settlement is infinite (and below 0 negative).
inline constexpr ValueRange kFlemingKeRange{0.0, 1.0};
// Departure: Eb is above 0 and at most 1e12 (kPa or lbf/ft^2, far above any rock). The base's
// load-settlement curve assumes a positive Eb: at 0 the base turns rigid and the settlement
// comes out in micrometres; a negative Eb gives negative settlements, and at the top of the
// double range the base term overflows and the settlement is not a number.
inline constexpr ValueRange kFlemingEbRange{kSmallestPositive, 1e12};

// Define Pile Section: the pile's Young's modulus.
inline constexpr ValueRange kPileModulusRange{0.1, 1.79e308};

// The material dialog's parameter fields, each of them.
inline constexpr ValueRange kMaterialFieldRange{0.0, 1.79e308};

// CPT Option Setting: the groundwater depth takes kWaterDepthRange, the water and soil unit
// weights and the cone area ratio these; CPT Manager: the distance of the testing top.
inline constexpr ValueRange kCptUnitWeightRange{kSmallestPositive, 1.79e308};
inline constexpr ValueRange kConeAreaRatioRange{kSmallestPositive, 1.0};
inline constexpr ValueRange kCptTopDistanceRange{0.0, 1e300};

// ---- the pile section's dimensions ----

// A dimension field of the Define Pile Section dialog: its label before the unit, empty for a
// field the layout hides, and whether it holds an area (the toe area) rather than a length.
struct SectionDimension {
  std::string_view label;
  bool area = false;
};

// The four dimension fields of a section type's layout (types outside 1 to 5 show the
// user-defined one).
[[nodiscard]] std::array<SectionDimension, 4> section_dimension_fields(std::int32_t layout);
// The label of the field that enters dimension k (1 to 4, SECTIONPROPS k + 1) of a section of
// the type: the user-defined layout enters dimensions 1 and 2 from its perimeter, 3 and 4 from
// its toe area.
[[nodiscard]] std::string_view section_dimension_label(std::int32_t section_type, int dimension);

// ---- the material models' parameters ----

// How a parameter field of the material dialog fares while a CPT record is selected.
enum class WithCpt : std::uint8_t {
  same,    // as without one
  hidden,  // hidden; the dialog still reads it back and checks it, the run reads the CPT instead
  unread,  // hidden and read back unchecked (the material's own slot), the run reads the CPT instead
};

// A parameter field as a model's layout shows it, the unit weight first, then in the order the
// dialog reads them back: the slot it shows and is read back into, its label before the unit.
struct ParamField {
  int slot = 0;
  std::string_view label;
  WithCpt with_cpt = WithCpt::same;
  bool hidden = false;  // never shown, read back all the same
};

// The unit weight, the first field of every model with parameters.
inline constexpr ParamField kUnitWeightField{1, "Total Unit Weight ", WithCpt::same, false};

// The fields of a model's layout; empty for a number without parameters (the null material,
// numbers without a layout).
[[nodiscard]] std::span<const ParamField> material_param_fields(std::int32_t model_number);

// A slot no field of a model's layout shows that the material dialog sets to a fixed value when
// it reads the material back, and that the run reads: the run holds it to that value, named as
// the method's calculation text names it.
struct FixedParam {
  int slot = 0;
  double value = 0.0;
  std::string_view rule;  // a whole sentence: no field shows the slot
};

// The exponent of the strength in the Kulhawy and Phoon rock's shaft resistance (245), slot 4.
inline constexpr double kKulhawyPhoonExponent = 0.5;

// The fixed slots of a model the run reads; empty for most.
[[nodiscard]] std::span<const FixedParam> material_fixed_params(std::int32_t model_number);

enum class ParamRule : std::uint8_t {
  positive,      // refused below 1e-8
  not_negative,  // refused below 0
  // A friction or interface angle: refused below 1e-8 and from 90 degrees up.
  // Departure: the angles end below 90 degrees. Every method takes the tangent of the angle
  // (or of three quarters of it), which is infinite at 90 and negative beyond, so that the
  // shaft resistance turned negative or jumped to its limit; the USACE sand and the FHWA bases
  // gave finite results above 90, but no soil has such an angle.
  angle,
};

// One parameter's check, as the material dialog makes it when it reads the parameter back.
struct ParamCheck {
  int slot = 0;  // 1..8 of MATERIALPARAMS
  ParamRule rule = ParamRule::positive;
  std::string_view message;  // of a value below the range, or one that is not a number
  std::int32_t status = 0;   // MATERIALCHECKSTATUS of the refusal
  std::string_view above_message;  // of an angle of 90 degrees or more
};

enum class ParamVerdict : std::uint8_t { taken, below, above };

[[nodiscard]] ParamVerdict judge(const ParamCheck& check, double value);
// The message of a refusal (empty for a value taken).
[[nodiscard]] std::string_view refusal_message(const ParamCheck& check, ParamVerdict verdict);

// A model's checks, the unit weight first, in the order the dialog reads the parameters back;
// empty for a number without checks (the null material, older codes).
[[nodiscard]] std::span<const ParamCheck> material_param_checks(std::int32_t model_number);
// The check of one slot of a model; null when the slot has none.
[[nodiscard]] const ParamCheck* material_param_check(std::int32_t model_number, int slot);

// ---- the run's check of the project ----

// The first value of the project a run cannot take: where it is and what it must be.
struct RefusedValue {
  std::string_view name;   // the record's field: "FSMAX", "MATERIALPARAMS", "FLEMINGKE", ...
  // "soil layer", "pile length", "CPT record"; for a project-wide option the dialog that enters
  // it ("Analysis Option"), the index then 0; empty for another single value.
  std::string_view place;
  std::int32_t index = 0;  // the layer, length or record
  // What the value must be, in the words of the dialog that enters it: a whole sentence, or,
  // with a label, what follows the label ("must be 0 or more").
  std::string_view rule;
  double value = 0.0;
  std::string_view label;  // the field's label in its dialog, without the unit
  std::string_view item;   // the name of the layer's material or of the CPT record
  // The CPT point as the Edit CPT Data grid numbers it (0: none), and its depth when the value
  // is not the depth itself.
  std::int32_t point = 0;
  std::optional<double> depth;
};

// The values of the project that a run of section s reads and that the dialogs enter: the
// options, the pile type, the section's modulus, pipe end, LCPC category and group and
// end-bearing zone, the selected CPT record (its options, the distance of its testing top and
// its points), the ICP end-bearing loading where a layer's material reads it (104, 106), the
// layers' levels, materials (every field the material's layout shows but those the selected CPT
// replaces, and the fixed slots the run reads), curve models and limits, and Fleming's
// parameters of the selected lengths. With `ranges` each value
// is held to what its dialog takes (the project in the units it is entered in); without, only to
// being a number that is not infinite (a project converted to SI for the run); the menu codes
// and the order of the CPT's depths either way. Nothing when all are taken. Layers, materials
// and section are taken as the run takes them: layers 1..NUMLAYERS (at most 50) and their
// materials in the pile type's set; section s of the section table.
[[nodiscard]] std::optional<RefusedValue> refused_input_value(const ProjectModel& project, std::int32_t section,
                                                              bool ranges);

// The older Fleming values the Run button's road reads (OLDFLEMINGMS, -KE, -EB), held to the
// older dialog's ranges; nothing when all are taken.
[[nodiscard]] std::optional<RefusedValue> refused_older_fleming_value(const ProjectModel& project);

}  // namespace model
