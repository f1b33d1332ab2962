#pragma once
// Conversion of the project model between SI and English units, in place. The model is held in
// the units of UNITSYSTEM; switching units, and running an analysis on an English-unit project,
// convert every physical value of the input. The routines neither read nor set UNITSYSTEM: the
// caller does.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/project_model.h"

namespace model {

// Direction codes: 1 converts SI to English (each value divided by the SI value of its English
// unit); every other code converts English to SI (multiplied).
inline constexpr std::int32_t kToEnglish = 1;
inline constexpr std::int32_t kToSI = 2;

// One value converted by `factor` in `direction`: the number, within a few units in the last
// place of the plain quotient (to English units) or product (to SI), with the shortest decimal
// form among those the plain conversion back turns into `value`; the plain result when none
// does. A value typed with few digits in either system so comes back from the other one bit for
// bit. Zeros, subnormal numbers, infinities and NaN get the plain result.
[[nodiscard]] double convert_unit_value(double value, double factor, std::int32_t direction);
// The conversion as documented: `value` divided by `factor` (kToEnglish) or multiplied by it.
[[nodiscard]] double plain_unit_conversion(double value, double factor, std::int32_t direction);
// A value the program sets in SI (a start value, a table's figure) as a project in English units
// (`english`) holds it: converted as a unit switch converts the SI project's, so that a value
// set in English units is the one the same project switched from SI holds, and the run's
// conversion gives back the SI figure.
[[nodiscard]] double si_value_in_units(double value, double factor, bool english);

// Converts the input records of the project model, each value by convert_unit_value. Counts, codes, flags, ratios, design
// factors, the user curves, the results, the older records PILEINFO (but for its end-bearing
// zone, a length like the sections' zones) and SOILLAYERPROPS, and the corrected cone
// resistance qt (held in MPa in either unit system) are left as they are. A layer's T-Z modulus
// goes by the model that reads it, or else by the kind it was entered as (see below): what a
// run reads. The unit switch converts it by the kind it was entered as.
void FUNDARAINPUTUNITCONVERSION(ProjectModel& project, std::int32_t direction);

// A value the conversion would turn from a number into an infinity (a length of 1e308 m is
// beyond the largest number in feet): what it is ("the maximum pile length", "parameter 2 of
// driven pile material 3") and its value.
struct UnitSwitchOverflow {
  std::string what;
  double value = 0.0;
};
// The first such value of FUNDARAINPUTUNITCONVERSION in `direction`, found without converting;
// nothing when every value stays a number (values already infinite or not numbers are not
// counted: the conversion leaves them as they are).
[[nodiscard]] std::optional<UnitSwitchOverflow> unit_switch_overflow(const ProjectModel& project,
                                                                     std::int32_t direction);

// What one conversion of the input did: for every value it visited, its place in the model, its
// factor, the value it found and the value it wrote. Empty until a conversion fills it.
class UnitConversionCopy {
 public:
  [[nodiscard]] bool empty() const { return kept_.empty(); }

 private:
  friend class UnitConversionAccess;
  struct Kept {
    std::size_t place = 0;  // byte offset of the value in the model
    double factor = 0.0;
    double found = 0.0;
    double written = 0.0;
  };
  std::int32_t direction_ = 0;
  std::vector<Kept> kept_;  // by place
};

// Converts the input as FUNDARAINPUTUNITCONVERSION does, except that where `previous` converted
// the other way and a value still holds, bit for bit, what it wrote (by the same factor), the
// value it found there is put back: a switch and its reverse give back what the user typed,
// where a division and a multiplication by the same factor can miss it in the last place.
// Values changed since are converted. Returns what this conversion did.
UnitConversionCopy convert_input_units(ProjectModel& project, std::int32_t direction,
                                       const UnitConversionCopy& previous);

// The unit switch of the units menu: refused, changing nothing, with the value it would make
// infinite; otherwise the input converted as convert_input_units converts it (but each T-Z
// modulus by the kind it was entered as, else by the model reading it) over the copy the last
// switch of this model kept, and this switch's copy kept in its place. The caller sets UNITSYSTEM.
std::optional<UnitSwitchOverflow> switch_input_units(ProjectModel& project, std::int32_t direction);
// The whole unit switch of the units menu to `unit_system` (kUnitsSI, or English for any other
// value) from the other system: switch_input_units, refused as it is (nothing changed); then
// UNITSYSTEM set and what a project file does not carry derived again as an open derives it
// (derive_unsaved_values: the ground level, the layer thicknesses, the free CPT positions).
std::optional<UnitSwitchOverflow> switch_project_units(ProjectModel& project, std::int32_t unit_system);
// The copy the last switch of this model kept (empty when none). It lives beside the model,
// keyed to it: Open drops it, with the kinds of the layers' T-Z moduli below, as a fresh model
// and a freed one do; New drops the copy alone (the moduli New keeps keep their kinds).
const UnitConversionCopy& unit_switch_copy(const ProjectModel& project);
void drop_unit_switch_copy(const ProjectModel* project);
void forget_unit_switch_copy(const ProjectModel& project);

// A layer's T-Z modulus is a stress where the rock model (O'Neill and Hassan) reads it, Em, and a
// stress per length where Mosher's sand model reads it, Ef; kept under a model that reads
// neither, the number alone does not say which, and the project file does not either. The
// program remembers for the session, beside the model as the switch's copy, the kind each
// layer's modulus was entered as, and the switch converts the modulus by it.
enum class TzModulusKind : std::uint8_t { unknown, stress, stress_per_length };
using TzModulusKinds = Array<TzModulusKind, kMaxLayers>;
// The kind of the model that reads layer `layer`'s modulus now: its T-Z model, or under the
// automatic one the curve its material picks; unknown when none does.
[[nodiscard]] TzModulusKind tz_modulus_reader_kind(const ProjectModel& project, int layer);
// The SI value of the English unit of a modulus of that kind; an unknown one is taken as a stress.
[[nodiscard]] double tz_modulus_factor(TzModulusKind kind);
// Every layer's modulus entered as the model reading it now reads it, a stress where none does:
// what an Open notes for the moduli it read, and (`keep_noted`: only the layers not noted yet)
// what the program notes for the start values of the project it starts with and of a New. A
// modulus never noted (a model a routine filled) is converted by the model reading it at the switch.
void note_tz_modulus_kinds_as_read(const ProjectModel& project, bool keep_noted = false);
// A modulus typed (and changed) in the field of T-Z model `tz_model` of layer `layer`: entered as
// that model's kind (the models that read none leave the kind as it was).
void note_typed_tz_modulus(const ProjectModel& project, int layer, std::int32_t tz_model);
// What is remembered for the layers (unknown where nothing was noted), one layer's set, and the
// whole set put back (a refused change of locked input).
[[nodiscard]] TzModulusKinds remembered_tz_modulus_kinds(const ProjectModel& project);
void remember_tz_modulus_kind(const ProjectModel& project, int layer, TzModulusKind kind);
void put_remembered_tz_modulus_kinds(const ProjectModel& project, const TzModulusKinds& kinds);

// The older single-pile record, layer list and scalars of projects of versions 2.0 to 2.3,
// from English to SI units (US2ISINPUTPROPS) and back (IS2USINPUTPROPS, multiplying by the
// English factors, the reciprocals of the SI ones but for the rock strength's rate of change).
// Layers 1 to num_layers (at most 50) are converted; unit_flag is not read.
void US2ISINPUTPROPS(double& dim1, double& dim2, double& dim3, double& dim4, double& gross_area,
                     double& perimeter, double& second_moment, double& pile_modulus,
                     double& fleming_eb, double& max_pile_length, double& pile_length,
                     double& ground_elevation, double& pile_head_depth,
                     Array<double, kMaxLayers>& thickness,
                     Table2<double, kMaxLayers, kMaterialParams>& params,
                     Array<double, kMaxLayers>& fs_max, Array<double, kMaxLayers>& fb_max,
                     Array<double, kMaxLayers>& downdrag, double& axial_load,
                     std::int32_t num_layers, std::int32_t unit_flag,
                     const Array<std::int32_t, kMaxLayers>& model_number,
                     const Array<std::int32_t, kMaxLayers>& unit_code,
                     std::int32_t section_type);
void IS2USINPUTPROPS(double& dim1, double& dim2, double& dim3, double& dim4, double& gross_area,
                     double& perimeter, double& second_moment, double& pile_modulus,
                     double& fleming_eb, double& max_pile_length, double& pile_length,
                     double& ground_elevation, double& pile_head_depth,
                     Array<double, kMaxLayers>& thickness,
                     Table2<double, kMaxLayers, kMaterialParams>& params,
                     Array<double, kMaxLayers>& fs_max, Array<double, kMaxLayers>& fb_max,
                     Array<double, kMaxLayers>& downdrag, double& axial_load,
                     std::int32_t num_layers, std::int32_t unit_flag,
                     const Array<std::int32_t, kMaxLayers>& model_number,
                     const Array<std::int32_t, kMaxLayers>& unit_code,
                     std::int32_t section_type);

// The copies of the older layer list a run of the earlier path works on, layers 1 to count.
struct OlderLayerCopies {
  std::int32_t count = 0;                           // NUMLAYERS, clamped to 0..50
  Array<double, kMaxLayers> thickness{};            // m
  Table2<double, kMaxLayers, kMaterialParams> params{};
  Array<double, kMaxLayers> fs_max{};               // kPa, TZQZMODELTABLE
  Array<double, kMaxLayers> fb_max{};               // kPa
  Array<std::int32_t, kMaxLayers> soil_type{};      // OLDSOILTYPE
  Array<std::int32_t, kMaxLayers> model_number{};   // OLDMETHODCODE, older codes
  Array<std::int32_t, kMaxLayers> strength_code{};  // OLDSTRENGTHINPUT
};

// The older layer list copied and, in a project of English units, converted to SI by
// US2ISINPUTPROPS (with the older codes; parameter 6, a code, is copied as it is). Only the
// copies' thicknesses, parameters and limits are converted: every other argument the
// conversion takes is a scratch value. Entries past count are 0.
void older_layer_copies_in_si(const ProjectModel& project, OlderLayerCopies& copies);

// The older layer list in SI units, on copies: the thicknesses (SOILLAYERTABLE) and the
// parameters (SOILLAYERPROPS) of layers 1 to NUMLAYERS (at most 50); the rest of both copies is
// 0. In a project of English units (UNITFLAG other than 1) they go through US2ISINPUTPROPS,
// except parameter 6, which holds a code and is copied as it is.
void older_layers_in_si(const ProjectModel& project, Array<double, kMaxLayers>& thickness,
                        Table2<double, kMaxLayers, kMaterialParams>& params);

// The unit switches of the older records: CLICKUSUNITMENU sets UNITFLAG to English and, when
// it was SI, converts PILEINFO, SOILLAYERPROPS and the older per-layer and single values (those
// US2ISINPUTPROPS takes) to English units; CLICKSIUNITMENU sets it to SI and converts back when
// it was English. Any other flag is only replaced. After a conversion the registered refresh
// routine is called once.
void CLICKUSUNITMENU(ProjectModel& project);
void CLICKSIUNITMENU(ProjectModel& project);

// The pile panel and the Fleming dialog show the converted values, but they live above the
// model, so the application registers their refresh here; until then a conversion refreshes
// nothing. A null routine removes it.
using UnitSwitchRefreshRoutine = void (*)(ProjectModel& project);
void set_unit_switch_refresh_routine(UnitSwitchRefreshRoutine routine);

}  // namespace model
