#include "model/unit_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "model/material_models.h"
#include "model/project_file.h"

namespace model {

// The one door to a copy's values, for the conversions below.
class UnitConversionAccess {
 public:
  using Kept = UnitConversionCopy::Kept;
  static bool to_english(const UnitConversionCopy& copy) { return copy.direction_ == kToEnglish; }
  static const std::vector<Kept>& kept(const UnitConversionCopy& copy) { return copy.kept_; }
  static void fill(UnitConversionCopy& copy, std::int32_t direction, std::vector<Kept> kept) {
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.place < b.place; });
    copy.direction_ = direction == kToEnglish ? kToEnglish : kToSI;
    copy.kept_ = std::move(kept);
  }
};

namespace {

using U = UnitConstants;
using Kept = UnitConversionAccess::Kept;

// The factors of the project model, each the SI value of one English unit.
constexpr double kLength = U::m_per_ft;
constexpr double kForce = U::kn_per_kip;
constexpr double kStress = U::kpa_per_psf;
constexpr double kUnitWeight = U::knm3_per_pcf;  // also stress per length
constexpr double kModulus = U::kpa_per_ksf;
constexpr double kArea = U::m2_per_ft2;
constexpr double kConeResistance = U::mpa_per_tsf;
constexpr double kPorePressure = U::kpa_per_psi;

// Where a converted value sits, for the message of a switch that would make it infinite:
// "<what> <index> of <of> <outer>", each part left out when empty or 0.
struct Place {
  std::string_view what;
  int index = 0;
  std::string_view of = {};
  int outer = 0;
};

class Converter {
 public:
  explicit Converter(std::int32_t direction) : direction_(direction) {}

  void operator()(double& value, double factor, const Place& /*place*/ = {}) const {
    value = convert(value, factor);
  }
  double convert(double value, double factor) const { return convert_unit_value(value, factor, direction_); }

 private:
  std::int32_t direction_;
};

// The values a conversion puts back as the previous conversion found them: those that still hold,
// bit for bit, what it wrote by the same factor, when it went the other way.
class KeptValues {
 public:
  KeptValues(const ProjectModel& project, const UnitConversionCopy& previous, std::int32_t direction)
      : model_(reinterpret_cast<std::uintptr_t>(&project)),
        kept_(UnitConversionAccess::kept(previous)),
        active_(!previous.empty() && UnitConversionAccess::to_english(previous) != (direction == kToEnglish)) {}

  std::size_t place(const double& value) const { return reinterpret_cast<std::uintptr_t>(&value) - model_; }

  const Kept* found_before(const double& value, double factor) const {
    if (!active_) return nullptr;
    const std::size_t at = place(value);
    const auto it = std::lower_bound(kept_.begin(), kept_.end(), at,
                                     [](const Kept& k, std::size_t p) { return k.place < p; });
    if (it == kept_.end() || it->place != at || it->factor != factor) return nullptr;
    if (std::bit_cast<std::uint64_t>(it->written) != std::bit_cast<std::uint64_t>(value)) return nullptr;
    return &*it;
  }

 private:
  std::uintptr_t model_;
  const std::vector<Kept>& kept_;
  bool active_;
};

// Converts, putting back what the previous conversion found wherever it is kept, and keeps what
// it finds and writes.
class KeepingConverter {
 public:
  KeepingConverter(std::int32_t direction, const KeptValues& previous) : convert_(direction), previous_(previous) {}

  void operator()(double& value, double factor, const Place& /*place*/ = {}) {
    const double found = value;
    const Kept* before = previous_.found_before(value, factor);
    value = before != nullptr ? before->found : convert_.convert(value, factor);
    kept_.push_back({previous_.place(value), factor, found, value});
  }

  std::vector<Kept>& kept() { return kept_; }

 private:
  Converter convert_;
  const KeptValues& previous_;
  std::vector<Kept> kept_;
};

void append_number(std::string& text, int number) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  if (error == std::errc()) text.append(" ").append(digits.data(), end);
}

// Finds, without converting, the first value the conversion would turn from a number into an
// infinity.
class OverflowFinder {
 public:
  explicit OverflowFinder(std::int32_t direction) : to_english_(direction == kToEnglish) {}

  void operator()(const double& value, double factor, const Place& place = {}) {
    if (found_ || !std::isfinite(value)) return;
    const double converted = to_english_ ? value / factor : value * factor;
    if (std::isfinite(converted)) return;
    found_ = true;
    overflow_.value = value;
    std::string& what = overflow_.what;
    what.assign(place.what);
    if (place.index != 0) append_number(what, place.index);
    if (!place.of.empty()) what.append(" of ").append(place.of);
    if (place.outer != 0) append_number(what, place.outer);
  }

  std::optional<UnitSwitchOverflow> found() const {
    if (!found_) return std::nullopt;
    return overflow_;
  }

 private:
  bool to_english_;
  bool found_ = false;
  UnitSwitchOverflow overflow_;
};

// Counts as the model holds them may be anything a caller left there; never go past an array.
int clamped(std::int32_t count, int limit) { return std::clamp<std::int32_t>(count, 0, limit); }

// The factor of a material parameter's unit (0: not converted), the same for both material sets
// and both directions.
double param_factor(ParamUnit unit) {
  switch (unit) {
    case ParamUnit::unit_weight: return kUnitWeight;
    case ParamUnit::stress: return kStress;
    case ParamUnit::length: return kLength;
    case ParamUnit::none: break;
  }
  return 0.0;
}

// Departure: the rule converts a layer's T-Z modulus only while the layer's model reads it, so one
// typed under the rock model or Mosher's and kept under another came back, that model chosen
// again after a switch, as the other system's number. A kept modulus is converted on every
// switch, by the kind it was entered as: typed, the kind of the model whose field took it; read
// from a file, the kind of the model reading it at the Open; a start value, the kind of the model
// reading it when it was set; a stress where none read it then (the file does not carry the
// kind, and its layout stays). A change of pile type or model does not change that kind, with
// one narrowing: an OK or Apply of the Advanced Input that stores the rock model or Mosher's as
// the layer's explicit model notes that model's kind, the modulus changed or not, since its field
// showed the value under that model's label and the user accepted it there.
// Known limit: a modulus no model reads when the project is saved has no kind in the file; after
// the reopen a switch converts it as a stress until such an OK notes its kind.
// Consequence: while a model of the other kind reads the kept number (the driven set's Mosher
// sand under a modulus typed as the bored set's rock Em), a switch converts it as its entered
// kind, so that model reads after the switch a number 3.28 times off the one it read before (in
// the units its label names), and its run gives other results.
// A run's own conversions (to SI and back around the analysis) take the kind of the model reading
// the modulus, so that a run reads every value in the unit its label names, as the project saved
// and opened again would; one no model reads, and one never noted at a switch (a model filled by
// a routine), fall back on the other rule.
enum class TzFactorRule : std::uint8_t { entered_kind, reader_kind };

double layer_tz_factor(const ProjectModel& project, int layer, const TzModulusKinds& entered, TzFactorRule rule) {
  const TzModulusKind reader = tz_modulus_reader_kind(project, layer);
  const TzModulusKind first = rule == TzFactorRule::entered_kind ? entered[layer] : reader;
  return tz_modulus_factor(first != TzModulusKind::unknown ? first
                           : rule == TzFactorRule::entered_kind ? reader
                                                               : entered[layer]);
}

template <typename Model, typename Visit>
void section_dimensions(Visit& convert, std::int32_t type, Model& values, int s) {
  // values[2..5] are dimensions 1 to 4.
  constexpr std::string_view what = "dimension";
  constexpr std::string_view of = "pile section";
  switch (type) {
    case kSectionCircular:
    case kSectionOctagonal:
      convert(values[2], kLength, {what, 1, of, s});
      break;
    case kSectionRectangular:
    case kSectionPipe:
      convert(values[2], kLength, {what, 1, of, s});
      convert(values[3], kLength, {what, 2, of, s});
      break;
    case kSectionH:
      for (int k = 2; k <= 5; ++k) convert(values[k], kLength, {what, k - 1, of, s});
      break;
    case kSectionUserDefined:
      convert(values[2], kLength, {what, 1, of, s});  // perimeter / pi
      convert(values[3], kLength, {what, 2, of, s});  // perimeter
      convert(values[4], kArea, {what, 3, of, s});    // toe area
      convert(values[5], kLength, {what, 4, of, s});  // diameter of the circle of the toe area
      break;
    default:
      break;
  }
}

// Every physical value of the input, each with its factor and place, in the conversion's order;
// Model is ProjectModel or, for a look without converting, a const one.
template <typename Model, typename Visit>
void walk_input(Model& project, Visit& convert, const TzModulusKinds& tz_kinds, TzFactorRule rule) {
  auto& options = project.ANALYSISOPTIONS;

  convert(options.MINPILELENGTH, kLength, {"the minimum pile length"});
  convert(options.MAXPILELENGTH, kLength, {"the maximum pile length"});
  convert(options.PILEHEADDEPTH, kLength, {"the pile head depth"});
  convert(project.PILEHEADLOAD.SETTLEMENTLOAD, kForce, {"the axial load for settlement"});

  // Fleming's Eb per analysed length; Ms and Ke are ratios.
  const int lengths = clamped(options.NUMPILELENGTHS, kMaxPileLengths);
  for (int i = 1; i <= lengths; ++i)
    convert(project.SETTLEMENTPILELENGTHS.FLEMINGEB[i], kStress, {"Fleming's Eb of pile length", i});

  convert(options.ICPROUGHNESS, kLength, {"the pile surface roughness"});

  auto& sections = project.PILESECTIONTABLE;
  const int section_count = clamped(sections.NUMSECTIONS, kMaxSections);
  for (int s = 1; s <= section_count; ++s) {
    convert(sections.SECTIONPROPS[s][1], kModulus, {"the Young's modulus of pile section", s});
    section_dimensions(convert, sections.SECTIONTYPE[s], sections.SECTIONPROPS[s], s);
    convert(sections.ZONEABOVE[s], kLength, {"the end bearing distance above the toe of pile section", s});
    convert(sections.ZONEBELOW[s], kLength, {"the end bearing distance below the toe of pile section", s});
  }
  // The project-wide zone of the earlier path is a distance like the sections' zones.
  convert(project.PILEINFO.CURRENTZONEABOVE, kLength, {"the end bearing distance above the pile toe"});
  convert(project.PILEINFO.CURRENTZONEBELOW, kLength, {"the end bearing distance below the pile toe"});

  for (int set = kDrivenSet; set <= kBoredSet; ++set) {
    auto& materials = project.MATERIALSET[set];
    const std::string_view set_name = set == kDrivenSet ? "driven pile material" : "bored pile material";
    const int count = clamped(materials.NUMMATERIALS, kMaxMaterials);
    for (int m = 1; m <= count; ++m) {
      const MaterialModel& row = material_model(materials.MODELNUMBER[m]);
      for (int k = 1; k <= kMaterialParams; ++k) {
        const double factor = param_factor(row.units[static_cast<std::size_t>(k - 1)]);
        if (factor != 0.0) convert(materials.MATERIALPARAMS[m][k], factor, {"parameter", k, set_name, m});
      }
    }
  }

  auto& layers = project.SOILLAYERTABLE;
  auto& tzqz = project.TZQZMODELTABLE;
  convert(layers.WATERTABLEDEPTH, kLength, {"the depth of the water table"});
  const int layer_count = clamped(layers.NUMLAYERS, kMaxLayers);
  for (int l = 1; l <= layer_count; ++l) {
    convert(layers.LAYERTOP[l], kLength, {"the top of soil layer", l});
    convert(layers.LAYERBOTTOM[l], kLength, {"the bottom of soil layer", l});
    convert(layers.LAYERTHICKNESS[l], kLength, {"the thickness of soil layer", l});
    convert(tzqz.TZMODULUS[l], layer_tz_factor(project, l, tz_kinds, rule), {"the T-Z modulus of soil layer", l});
    convert(tzqz.QZMODULUS[l], kModulus, {"the Q-Z modulus of soil layer", l});
    convert(tzqz.FSMAX[l], kStress, {"fs-max of soil layer", l});
    convert(tzqz.FBMAX[l], kStress, {"fb-max of soil layer", l});
  }
  for (int l = 1; l <= layer_count; ++l) convert(layers.DOWNDRAGLOAD[l], kForce, {"the downdrag force of soil layer", l});

  // Both combinations' factored loads are forces, so a unit switch keeps their meaning.
  auto& factors = project.DESIGNFACTORS;
  convert(factors.COMPRESSIONLOAD1, kForce, {"the first factored compression load"});
  convert(factors.TENSIONLOAD1, kForce, {"the first factored tension load"});
  convert(factors.COMPRESSIONLOAD2, kForce, {"the second factored compression load"});
  convert(factors.TENSIONLOAD2, kForce, {"the second factored tension load"});

  // The options of every slot, with or without a record: a new record takes its slot's options.
  auto& cpt = project.CPTSTORE;
  for (int c = 1; c <= kMaxCptRecords; ++c) {
    convert(cpt.CPTSOILWEIGHT[c], kUnitWeight, {"the soil unit weight of CPT record", c});
    convert(cpt.CPTWATERWEIGHT[c], kUnitWeight, {"the water unit weight of CPT record", c});
    convert(cpt.CPTATMPRESSURE[c], kStress, {"the atmospheric pressure of CPT record", c});
  }
  // Shown and entered in the project's length unit, so a switch keeps the same distance.
  convert(cpt.TOPDISTANCE, kLength, {"the distance of the CPT testing top"});
  // qt (CPTDERIVED1) is written by the CPT interpretation in MPa whatever the project's units,
  // and Ic (CPTDERIVED2) has none: neither is converted.
  const int records = clamped(cpt.NUMCPT, kMaxCptRecords);
  for (int c = 1; c <= records; ++c) {
    const int points = clamped(cpt.CPTPOINTCOUNT[c], kMaxCptPoints);
    for (int p = 1; p <= points; ++p) {
      convert(cpt.CPTDEPTH[c][p], kLength, {"the depth of point", p, "CPT record", c});
      convert(cpt.CPTQC[c][p], kConeResistance, {"the cone resistance of point", p, "CPT record", c});
      convert(cpt.CPTFS[c][p], kPorePressure, {"the sleeve friction of point", p, "CPT record", c});
      convert(cpt.CPTU2[c][p], kPorePressure, {"the pore pressure of point", p, "CPT record", c});
    }
    convert(cpt.CPTGROUNDLEVEL[c], kLength, {"the ground level of CPT record", c});
    convert(cpt.CPTWATERDEPTH[c], kLength, {"the water depth of CPT record", c});
    convert(cpt.CPTDRILLOUT[c], kLength, {"the drill-out depth of CPT record", c});
  }

  // The working copy of the selected record: depth and qc; its qt copy stays in MPa.
  const std::int32_t selected = cpt.SELECTEDCPT;
  if (selected >= 1 && selected <= kMaxCptRecords) {
    auto& sel = project.SELECTEDCPTDATA;
    if constexpr (!std::is_const_v<Model>) sel.SELPOINTCOUNT = cpt.CPTPOINTCOUNT[selected];
    const int points = clamped(cpt.CPTPOINTCOUNT[selected], kMaxCptPoints);
    for (int p = 1; p <= points; ++p) {
      convert(sel.SELDEPTH[p], kLength, {"the depth of point", p, "the selected CPT record's copy", 0});
      convert(sel.SELQC[p], kConeResistance, {"the cone resistance of point", p, "the selected CPT record's copy", 0});
    }
  }
  // Departure: the rule converts the maximum qc only while a CPT is chosen, but a choice undone or
  // its CPT deleted leaves the value the Display Options show and the profile's qc axis takes, so
  // it is converted on every switch, or it would come back as the other system's number. The
  // marker a record without points leaves there is no number in a unit: it stays as it is (divided
  // into tsf it would turn infinite and the switch to English be refused).
  if (project.SELECTEDCPTDATA.SELQCMAX != kNoCptPointsQcMax)
    convert(project.SELECTEDCPTDATA.SELQCMAX, kConeResistance, {"the maximum qc value of the display options"});
}

}  // namespace

double plain_unit_conversion(double value, double factor, std::int32_t direction) {
  return direction == kToEnglish ? value / factor : value * factor;
}

double si_value_in_units(double value, double factor, bool english) {
  return english ? convert_unit_value(value, factor, kToEnglish) : value;
}

namespace {

// The count of significant digits of a value's shortest decimal form.
int significant_digits(double value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (error != std::errc()) return std::numeric_limits<int>::max();
  int digits = 0;
  for (const char* c = text.data(); c != end && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9' ? 1 : 0;
  return digits;
}

// How far from the plain product or quotient a conversion looks, in units in the last place.
constexpr int kNeighbours = 4;

}  // namespace

// Departure: the documented conversion divides or multiplies by the factor, and a division and
// the multiplication back can miss the value typed in its last place (-14 m came back from feet
// as -13.999999999999998 m and moved the node at 14 m into the layer below). Of the numbers
// within a few units in the last place of that product or quotient, the conversion takes those
// the plain conversion back turns into the value converted, and of these the one with the
// shortest decimal form (the nearest one on a tie), so a value typed with few digits in either
// system is found again by the conversion back, whatever road (a switch, a save and an open, a
// run) it took; when no neighbour converts back it takes the plain product.
double convert_unit_value(double value, double factor, std::int32_t direction) {
  const double plain = plain_unit_conversion(value, factor, direction);
  if (!std::isnormal(value) || !std::isnormal(plain)) return plain;
  const std::int32_t back = direction == kToEnglish ? kToSI : kToEnglish;
  // The neighbours in the order of their distance: 0, -1, +1, -2, +2 ...; consecutive bit
  // patterns of one sign are consecutive numbers.
  const auto bits = std::bit_cast<std::uint64_t>(plain);
  std::array<double, 2 * kNeighbours + 1> found{};
  int count = 0;
  for (int step = 0; step <= 2 * kNeighbours; ++step) {
    const std::uint64_t distance = static_cast<std::uint64_t>((step + 1) / 2);
    const double candidate = std::bit_cast<double>(step % 2 == 1 ? bits - distance : bits + distance);
    if (std::isfinite(candidate) && plain_unit_conversion(candidate, factor, back) == value) found[count++] = candidate;
  }
  if (count == 0) return plain;
  double best = found[0];
  int best_digits = count == 1 ? 0 : significant_digits(best);
  for (int k = 1; k < count; ++k) {
    const int digits = significant_digits(found[k]);
    if (digits < best_digits) {
      best = found[k];
      best_digits = digits;
    }
  }
  return best;
}

void FUNDARAINPUTUNITCONVERSION(ProjectModel& project, std::int32_t direction) {
  Converter convert(direction);
  walk_input(project, convert, remembered_tz_modulus_kinds(project), TzFactorRule::reader_kind);
}

namespace {

// What each model's unit switches keep beside the model (which is a plain record of fixed size,
// copied and compared byte for byte): the last switch's copy and the kinds of the layers' T-Z
// moduli.
struct SwitchMemory {
  UnitConversionCopy copy;
  TzModulusKinds tz_kinds{};
};
struct SwitchCopies {
  std::mutex mutex;
  std::unordered_map<const ProjectModel*, SwitchMemory> by_model;
};

SwitchCopies& switch_copies() {
  // Never destroyed: a model freed while the program exits still drops its copy here.
  static SwitchCopies* const copies = new SwitchCopies;
  return *copies;
}

const SwitchMemory& no_memory() {
  static const SwitchMemory none;
  return none;
}

// What the switches of `project` kept; the caller holds the lock.
const SwitchMemory& kept_memory(SwitchCopies& copies, const ProjectModel& project) {
  const auto it = copies.by_model.find(&project);
  return it != copies.by_model.end() ? it->second : no_memory();
}

std::optional<UnitSwitchOverflow> find_overflow(const ProjectModel& project, std::int32_t direction,
                                                const TzModulusKinds& tz_kinds, TzFactorRule rule) {
  OverflowFinder finder(direction);
  walk_input(project, finder, tz_kinds, rule);
  return finder.found();
}

UnitConversionCopy convert_keeping(ProjectModel& project, std::int32_t direction, const UnitConversionCopy& previous,
                                   const TzModulusKinds& tz_kinds, TzFactorRule rule) {
  const KeptValues back(project, previous, direction);
  KeepingConverter convert(direction, back);
  walk_input(project, convert, tz_kinds, rule);
  UnitConversionCopy done;
  UnitConversionAccess::fill(done, direction, std::move(convert.kept()));
  return done;
}

}  // namespace

std::optional<UnitSwitchOverflow> unit_switch_overflow(const ProjectModel& project, std::int32_t direction) {
  return find_overflow(project, direction, remembered_tz_modulus_kinds(project), TzFactorRule::reader_kind);
}

UnitConversionCopy convert_input_units(ProjectModel& project, std::int32_t direction,
                                       const UnitConversionCopy& previous) {
  return convert_keeping(project, direction, previous, remembered_tz_modulus_kinds(project), TzFactorRule::reader_kind);
}

// Departure: the switch keeps a copy of what it converted, and the switch back puts back each
// value that still holds what the switch wrote, as it was: the conversion finds again a value
// typed with few digits, but one of more digits (a level worked out from others) can still come
// back a unit in its last place off, and a boundary so moved puts a node into the next layer, so
// a switch there and back would change the results. A refused switch leaves the copy as it was.
std::optional<UnitSwitchOverflow> switch_input_units(ProjectModel& project, std::int32_t direction) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  SwitchMemory& memory = copies.by_model[&project];
  if (std::optional<UnitSwitchOverflow> overflow =
          find_overflow(project, direction, memory.tz_kinds, TzFactorRule::entered_kind))
    return overflow;
  memory.copy = convert_keeping(project, direction, memory.copy, memory.tz_kinds, TzFactorRule::entered_kind);
  return std::nullopt;
}

std::optional<UnitSwitchOverflow> switch_project_units(ProjectModel& project, std::int32_t unit_system) {
  const std::int32_t direction = unit_system == kUnitsSI ? kToSI : kToEnglish;
  if (std::optional<UnitSwitchOverflow> overflow = switch_input_units(project, direction)) return overflow;
  project.ANALYSISOPTIONS.UNITFLAG = unit_system;
  // Departure: the ground level, the layer thicknesses, the analysed maximum length and the free
  // CPT positions' options, which the conversion does not reach, are derived again as an open
  // derives them, so the switched project holds what it would hold saved in the new units and
  // reopened (the ground level and the free positions' water depth stayed in the old units).
  derive_unsaved_values(project);
  return std::nullopt;
}

const UnitConversionCopy& unit_switch_copy(const ProjectModel& project) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  return kept_memory(copies, project).copy;
}

void drop_unit_switch_copy(const ProjectModel* project) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  copies.by_model.erase(project);
}

void forget_unit_switch_copy(const ProjectModel& project) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  if (const auto it = copies.by_model.find(&project); it != copies.by_model.end()) it->second.copy = {};
}

TzModulusKind tz_modulus_reader_kind(const ProjectModel& project, int layer) {
  if (layer < 1 || layer > kMaxLayers) return TzModulusKind::unknown;
  const std::int32_t tz = project.TZQZMODELTABLE.TZMODEL[layer];
  // A layer whose material is not in the set has no model number that a rule names.
  const int material = layer_material(project, layer);
  const std::int32_t number =
      material != 0 ? material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MODELNUMBER[material] : 0;
  const std::int32_t used = tz == kTzAutomatic ? material_model(number).tz_model : tz;
  if (used == kTzMosherSand) return TzModulusKind::stress_per_length;
  if (used == kTzONeillHassanRock) return TzModulusKind::stress;
  return TzModulusKind::unknown;
}

double tz_modulus_factor(TzModulusKind kind) {
  return kind == TzModulusKind::stress_per_length ? kUnitWeight : kStress;
}

void note_tz_modulus_kinds_as_read(const ProjectModel& project, bool keep_noted) {
  TzModulusKinds kinds = remembered_tz_modulus_kinds(project);
  for (int l = 1; l <= kMaxLayers; ++l) {
    if (keep_noted && kinds[l] != TzModulusKind::unknown) continue;
    const TzModulusKind read_as = tz_modulus_reader_kind(project, l);
    kinds[l] = read_as != TzModulusKind::unknown ? read_as : TzModulusKind::stress;
  }
  put_remembered_tz_modulus_kinds(project, kinds);
}

void note_typed_tz_modulus(const ProjectModel& project, int layer, std::int32_t tz_model) {
  if (tz_model == kTzMosherSand) remember_tz_modulus_kind(project, layer, TzModulusKind::stress_per_length);
  if (tz_model == kTzONeillHassanRock) remember_tz_modulus_kind(project, layer, TzModulusKind::stress);
}

TzModulusKinds remembered_tz_modulus_kinds(const ProjectModel& project) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  return kept_memory(copies, project).tz_kinds;
}

void remember_tz_modulus_kind(const ProjectModel& project, int layer, TzModulusKind kind) {
  if (layer < 1 || layer > kMaxLayers) return;
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  copies.by_model[&project].tz_kinds[layer] = kind;
}

void put_remembered_tz_modulus_kinds(const ProjectModel& project, const TzModulusKinds& kinds) {
  SwitchCopies& copies = switch_copies();
  const std::lock_guard<std::mutex> lock(copies.mutex);
  copies.by_model[&project].tz_kinds = kinds;
}

namespace {

// The older records: every value is multiplied by its SI factor (to SI) or by its English factor
// (back). The English factor is the reciprocal of the SI one, with one exception below.
struct OldFactor {
  double to_si = 0.0;  // 0: not converted
  double to_english = 0.0;
};

constexpr OldFactor by(double si) { return {si, 1.0 / si}; }

class OldConverter {
 public:
  explicit OldConverter(bool to_si) : to_si_(to_si) {}
  void operator()(double& value, OldFactor factor) const {
    value *= to_si_ ? factor.to_si : factor.to_english;
  }

 private:
  bool to_si_;
};

constexpr OldFactor kOldInch = by(U::m_per_in);
constexpr OldFactor kOldSquareInch = by(U::m2_per_in2);
constexpr OldFactor kOldInchFourth = by(U::m4_per_in4);
constexpr OldFactor kOldFoot = by(U::m_per_ft);
constexpr OldFactor kOldW = by(U::knm3_per_pcf);
constexpr OldFactor kOldS = by(U::kpa_per_psf);
constexpr OldFactor kOldSmall = by(0.00004788025903135139);  // a thousandth of kOldS
constexpr OldFactor kOldMpaPerPsi = by(U::mpa_per_psi);
constexpr OldFactor kOldKpaPerPsi = by(U::kpa_per_psi);
// The rate of change of the rock strength: a rounded thousandth of the unit-weight factor to SI,
// a thousand times its reciprocal back.
constexpr OldFactor kOldRockRate = {0.000157087464, 6365.880347481429};
constexpr OldFactor kOldTonForce = by(8.896443194893527);  // kN per short ton (2000 lbf)

struct OldParamFactors {
  OldFactor p[kMaterialParams];
};

// p2 of the older cohesive models: a strength by the layer's unit code.
OldFactor cohesive_strength_factor(std::int32_t unit_code) {
  if (unit_code == 1) return kOldS;
  if (unit_code == 2) return {};
  return kOldSmall;
}
OldFactor granular_strength_factor(std::int32_t unit_code) {
  return unit_code == 1 || unit_code == 2 ? OldFactor{} : kOldSmall;
}
OldFactor rock_strength_factor(std::int32_t unit_code) {
  return unit_code == 2 ? OldFactor{} : kOldMpaPerPsi;
}

OldFactor old_factor(OlderParamUnit unit, std::int32_t unit_code) {
  switch (unit) {
    case OlderParamUnit::unit_weight: return kOldW;
    case OlderParamUnit::stress: return kOldS;
    case OlderParamUnit::cohesive_strength: return cohesive_strength_factor(unit_code);
    case OlderParamUnit::granular_strength: return granular_strength_factor(unit_code);
    case OlderParamUnit::rock_strength: return rock_strength_factor(unit_code);
    case OlderParamUnit::modulus: return kOldKpaPerPsi;
    case OlderParamUnit::rock_rate: return kOldRockRate;
    case OlderParamUnit::none: break;
  }
  return {};
}

OldParamFactors old_param_factors(std::int32_t code, std::int32_t unit_code) {
  OldParamFactors factors{};
  if (const OlderMethod* method = older_method(code))
    for (std::size_t k = 0; k < method->units.size(); ++k)
      factors.p[k] = old_factor(method->units[k], unit_code);
  return factors;
}

void old_input_props(bool to_si, double& dim1, double& dim2, double& dim3, double& dim4,
                     double& gross_area, double& perimeter, double& second_moment,
                     double& pile_modulus, double& fleming_eb, double& max_pile_length,
                     double& pile_length, double& ground_elevation, double& pile_head_depth,
                     Array<double, kMaxLayers>& thickness,
                     Table2<double, kMaxLayers, kMaterialParams>& params,
                     Array<double, kMaxLayers>& fs_max, Array<double, kMaxLayers>& fb_max,
                     Array<double, kMaxLayers>& downdrag, double& axial_load,
                     std::int32_t num_layers, const Array<std::int32_t, kMaxLayers>& model_number,
                     const Array<std::int32_t, kMaxLayers>& unit_code, std::int32_t section_type) {
  const OldConverter convert(to_si);
  convert(dim1, kOldInch);
  convert(dim2, kOldInch);
  // A user-defined section keeps its toe area in dimension 3.
  convert(dim3, section_type == kSectionUserDefined ? kOldSquareInch : kOldInch);
  convert(dim4, kOldInch);
  convert(gross_area, kOldSquareInch);
  convert(perimeter, kOldInch);
  convert(second_moment, kOldInchFourth);
  convert(pile_modulus, kOldKpaPerPsi);
  convert(fleming_eb, kOldKpaPerPsi);
  convert(max_pile_length, kOldFoot);
  convert(pile_length, kOldFoot);
  convert(ground_elevation, kOldFoot);
  convert(pile_head_depth, kOldFoot);

  const int layers = clamped(num_layers, kMaxLayers);
  for (int l = 1; l <= layers; ++l) convert(thickness[l], kOldFoot);
  for (int l = 1; l <= layers; ++l) {
    const OldParamFactors factors = old_param_factors(model_number[l], unit_code[l]);
    for (int k = 1; k <= kMaterialParams; ++k)
      if (factors.p[k - 1].to_si != 0.0) convert(params[l][k], factors.p[k - 1]);
  }
  for (int l = 1; l <= layers; ++l) {
    convert(fs_max[l], kOldS);
    convert(fb_max[l], kOldS);
    convert(downdrag[l], kOldTonForce);
  }
  convert(axial_load, kOldTonForce);
}

UnitSwitchRefreshRoutine g_unit_switch_refresh = nullptr;

// Sets UNITFLAG to `to` and, when it was `from`, converts the older records in that direction.
void switch_old_units(ProjectModel& project, std::int32_t from, std::int32_t to) {
  const std::int32_t previous = project.ANALYSISOPTIONS.UNITFLAG;
  project.ANALYSISOPTIONS.UNITFLAG = to;
  if (previous != from) return;

  PileInfo& pile = project.PILEINFO;
  AnalysisOptions& options = project.ANALYSISOPTIONS;
  SoilLayerTable& layers = project.SOILLAYERTABLE;
  SoilLayerProps& props = project.SOILLAYERPROPS;
  // The arrays are converted in place: only layers 1 to NUMLAYERS change, as a copy of those
  // layers converted and copied back would.
  old_input_props(to == kUnitsSI, pile.CURRENTDIMS[1], pile.CURRENTDIMS[2], pile.CURRENTDIMS[3],
                  pile.CURRENTDIMS[4], pile.AREA, pile.PERIMETER, pile.SECONDMOMENT,
                  pile.CURRENTMODULUS, project.SETTLEMENTPILELENGTHS.OLDFLEMINGEB,
                  options.MAXPILELENGTH, pile.PILELENGTH, layers.GROUNDELEVATION,
                  options.PILEHEADDEPTH, layers.LAYERTHICKNESS, props.OLDPARAMS,
                  project.TZQZMODELTABLE.FSMAX, project.TZQZMODELTABLE.FBMAX, layers.DOWNDRAGLOAD,
                  project.PILEHEADLOAD.SETTLEMENTLOAD, layers.NUMLAYERS, props.OLDMETHODCODE,
                  props.OLDSTRENGTHINPUT, pile.CURRENTSECTIONTYPE);
  if (g_unit_switch_refresh != nullptr) g_unit_switch_refresh(project);
}

}  // namespace

void CLICKUSUNITMENU(ProjectModel& project) { switch_old_units(project, kUnitsSI, kUnitsEnglish); }

void CLICKSIUNITMENU(ProjectModel& project) { switch_old_units(project, kUnitsEnglish, kUnitsSI); }

void set_unit_switch_refresh_routine(UnitSwitchRefreshRoutine routine) {
  g_unit_switch_refresh = routine;
}

void US2ISINPUTPROPS(double& dim1, double& dim2, double& dim3, double& dim4, double& gross_area,
                     double& perimeter, double& second_moment, double& pile_modulus,
                     double& fleming_eb, double& max_pile_length, double& pile_length,
                     double& ground_elevation, double& pile_head_depth,
                     Array<double, kMaxLayers>& thickness,
                     Table2<double, kMaxLayers, kMaterialParams>& params,
                     Array<double, kMaxLayers>& fs_max, Array<double, kMaxLayers>& fb_max,
                     Array<double, kMaxLayers>& downdrag, double& axial_load,
                     std::int32_t num_layers, std::int32_t /*unit_flag*/,
                     const Array<std::int32_t, kMaxLayers>& model_number,
                     const Array<std::int32_t, kMaxLayers>& unit_code,
                     std::int32_t section_type) {
  old_input_props(true, dim1, dim2, dim3, dim4, gross_area, perimeter, second_moment,
                  pile_modulus, fleming_eb, max_pile_length, pile_length, ground_elevation,
                  pile_head_depth, thickness, params, fs_max, fb_max, downdrag, axial_load,
                  num_layers, model_number, unit_code, section_type);
}

void IS2USINPUTPROPS(double& dim1, double& dim2, double& dim3, double& dim4, double& gross_area,
                     double& perimeter, double& second_moment, double& pile_modulus,
                     double& fleming_eb, double& max_pile_length, double& pile_length,
                     double& ground_elevation, double& pile_head_depth,
                     Array<double, kMaxLayers>& thickness,
                     Table2<double, kMaxLayers, kMaterialParams>& params,
                     Array<double, kMaxLayers>& fs_max, Array<double, kMaxLayers>& fb_max,
                     Array<double, kMaxLayers>& downdrag, double& axial_load,
                     std::int32_t num_layers, std::int32_t /*unit_flag*/,
                     const Array<std::int32_t, kMaxLayers>& model_number,
                     const Array<std::int32_t, kMaxLayers>& unit_code,
                     std::int32_t section_type) {
  old_input_props(false, dim1, dim2, dim3, dim4, gross_area, perimeter, second_moment,
                  pile_modulus, fleming_eb, max_pile_length, pile_length, ground_elevation,
                  pile_head_depth, thickness, params, fs_max, fb_max, downdrag, axial_load,
                  num_layers, model_number, unit_code, section_type);
}

void older_layer_copies_in_si(const ProjectModel& project, OlderLayerCopies& copies) {
  const SoilLayerTable& table = project.SOILLAYERTABLE;
  const SoilLayerProps& props = project.SOILLAYERPROPS;
  const TzQzModelTable& limits = project.TZQZMODELTABLE;
  copies = OlderLayerCopies{};
  const int layers = clamped(table.NUMLAYERS, kMaxLayers);
  copies.count = layers;
  for (int l = 1; l <= layers; ++l) {
    copies.thickness[l] = table.LAYERTHICKNESS[l];
    copies.params[l] = props.OLDPARAMS[l];
    copies.fs_max[l] = limits.FSMAX[l];
    copies.fb_max[l] = limits.FBMAX[l];
    copies.soil_type[l] = props.OLDSOILTYPE[l];
    copies.model_number[l] = props.OLDMETHODCODE[l];
    copies.strength_code[l] = props.OLDSTRENGTHINPUT[l];
  }
  if (project.ANALYSISOPTIONS.UNITFLAG == kUnitsSI) return;
  // Scratch copies for everything else the conversion takes.
  double dims[4] = {}, area = 0.0, perimeter = 0.0, inertia = 0.0, modulus = 0.0, eb = 0.0;
  double max_length = 0.0, length = 0.0, ground = 0.0, head = 0.0, load = 0.0;
  Array<double, kMaxLayers> downdrag{};
  US2ISINPUTPROPS(dims[0], dims[1], dims[2], dims[3], area, perimeter, inertia, modulus, eb,
                  max_length, length, ground, head, copies.thickness, copies.params, copies.fs_max,
                  copies.fb_max, downdrag, load, layers, project.ANALYSISOPTIONS.UNITFLAG,
                  props.OLDMETHODCODE, props.OLDSTRENGTHINPUT, project.PILEINFO.CURRENTSECTIONTYPE);
  for (int l = 1; l <= layers; ++l) copies.params[l][6] = props.OLDPARAMS[l][6];
}

void older_layers_in_si(const ProjectModel& project, Array<double, kMaxLayers>& thickness,
                        Table2<double, kMaxLayers, kMaterialParams>& params) {
  const auto copies = std::make_unique<OlderLayerCopies>();
  older_layer_copies_in_si(project, *copies);
  thickness = copies->thickness;
  params = copies->params;
}

}  // namespace model
