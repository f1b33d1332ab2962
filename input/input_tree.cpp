/*
 * Rebuilds the tree field that shows a project's input as text: pile sections, soil layers,
 * analysis options, water level and the load-transfer models of each layer.
 * LOADFUNDARAINPUTTREEVIEW clears the field, inserts six root branches and walks the project,
 * while small functions turn a section or layer into a list of captions with optional values,
 * already formatted and with units. TreeBuilder makes tree items of those lists, placing each by
 * the identifier of one inserted before it, so parents go in before children and siblings in
 * order. The materials found for the soil layers are kept and used again by the T-Z and Q-Z
 * passes. The project itself is only read.
 */
#include "input/input_tree.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/trees.h"
#include "model/code_labels.h"
#include "model/material_models.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace input {
namespace {

using dialogs::tree_relation::after;
using dialogs::tree_relation::last_child;

// Room for one converted number. The widest formats used in this file take 15 characters (ES15.5,
// F15.5); a format wider than 25 needs this raised first.
constexpr int kNumberWidth = 25;
// As many asterisks as the I10 field of spt_text is wide, which is what a Fortran integer field
// shows when the number does not fit.
constexpr std::string_view kAsterisks = "**********";
constexpr std::size_t kNameShown = 128;

// Units are told apart by how they are printed, not by dimension. stress and section_modulus both
// read (kPa) in SI but differ in English units, and deg_upper and deg_lower differ only in the
// capital letter, so merging any two changes the displayed text.
enum class Unit { none, length, area, second_moment, force, stress, section_modulus, stress_per_length, unit_weight,
                  deg_upper, deg_lower };

// The unit suffix in the project's unit system. It only names the unit: no number is converted
// here or in with_unit, so stored values are taken to be in the system that si selects.
struct UnitTexts {
  bool si = true;
  [[nodiscard]] std::string_view text(Unit unit) const {
    switch (unit) {
      // An empty text makes with_unit leave the number bare, without a trailing blank.
      case Unit::none: return {};
      case Unit::length: return si ? "(m)" : "(ft)";
      case Unit::area: return si ? "(m^2)" : "(ft^2)";
      case Unit::second_moment: return si ? "(m^4)" : "(ft^4)";
      case Unit::force: return si ? "(kN)" : "(kip)";
      case Unit::stress: return si ? "(kPa)" : "(psf)";
      case Unit::section_modulus: return si ? "(kPa)" : "(kip/ft^2)";
      // A stress gradient: psf per foot is pounds per cubic foot, hence the same English text as a
      // unit weight.
      case Unit::stress_per_length: return si ? "(kPa/m)" : "(pcf)";
      case Unit::unit_weight: return si ? "(kN/m^3)" : "(pcf)";
      case Unit::deg_upper: return "(Deg)";
      case Unit::deg_lower: return "(deg)";
    }
    return {};
  }
};

// Both ends trimmed: the converters right-justify in their field, names may carry leading blanks.
std::string both_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Blank or empty text has no first character to start from, and substr with npos would throw.
  if (first == std::string_view::npos) return {};
  return std::string(services::trimmed(text.substr(first)));
}

// Formats through the Fortran-style converter and strips the padding: 12.5 with (F10.3) stands
// right-justified in ten columns and comes back as "12.500".
std::string real_text(double value, std::string_view format) {
  std::array<char, kNumberWidth> buffer{};
  services::IDoubleToString(value, services::TextRef(buffer.data(), buffer.size()), format);
  return both_trimmed(std::string_view(buffer.data(), buffer.size()));
}

std::string integer_text(int value, std::string_view format) {
  std::array<char, kNumberWidth> buffer{};
  services::IntegerToString(value, services::TextRef(buffer.data(), buffer.size()), format);
  return both_trimmed(std::string_view(buffer.data(), buffer.size()));
}

std::string with_unit(std::string number, std::string_view unit) {
  if (!unit.empty()) {
    number += ' ';
    number += unit;
  }
  return number;
}

// A name as the tree shows it: its first 128 characters, blanks at both ends dropped.
std::string shown_name(std::string_view name) { return both_trimmed(name.substr(0, std::min(name.size(), kNameShown))); }

// An SPT-N value: the stored real cut towards zero; one no integer can hold shows the asterisks.
std::string spt_text(double value) {
  // The test comes before the cast because converting NaN, an infinity or a real beyond int's
  // range is undefined. 12.9 passes and is shown as 12, -3.7 as -3.
  if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0) return std::string(kAsterisks);
  return integer_text(static_cast<int>(std::trunc(value)), "(I10)");
}

// A caption and, when there is one, its value.
struct Entry {
  // A caption without a value still takes its place in the list, so the identifiers of the
  // captions after it do not shift.
  std::string caption;
  std::optional<std::string> value;
};

// Inserts the items and remembers their identifiers. One builder serves one build: the next build
// uses the same identifiers again and needs a fresh one.
class TreeBuilder {
 public:
  // The reference is an item already in the tree, and relation says whether the new one goes after
  // it or becomes its last child. The very first item has no such neighbour and is inserted with 0
  // and 0.
  void insert(int reference, int relation, int identifier, std::string_view label) {
    // Every item is placed by the identifier of another, so a repeated one would send later
    // items under the wrong caption.
    [[maybe_unused]] const bool fresh = inserted_.insert(identifier).second;
    // The insertion into the set stands outside the assert, which may compile to nothing; the
    // check itself runs only in builds with asserts on.
    assert(fresh && "input tree identifier inserted twice");
    dialogs::WDialogInsertTreeviewItem(kInputTreeField, reference, relation, identifier, label);
  }

  // The captions under `parent`, each after the previous one, each value the last child of its
  // caption; caption j (from 1) and its value take the identifiers the two functions give.
  template <class CaptionId, class ValueId>
  void captions(int parent, const std::vector<Entry>& entries, CaptionId caption_id, ValueId value_id) {
    // For section 2 the parent is 1021: caption 1 is 1022, last child of 1021, with value 1029
    // below it; caption 2 is 1023, placed after 1022, with value 1030.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const int j = static_cast<int>(i) + 1;
      insert(j == 1 ? parent : caption_id(j - 1), j == 1 ? last_child : after, caption_id(j), entries[i].caption);
      if (entries[i].value) insert(caption_id(j), last_child, value_id(j), *entries[i].value);
    }
  }

 private:
  std::set<int> inserted_;
};

// ---- pile sections ----

constexpr std::array<std::string_view, 6> kSectionTypeNames = {
    "Circular Section", "Rectangular Section", "Octagonal Section", "H Section", "Pipe Section", "User-defined Section"};

constexpr std::array<std::string_view, 7> kDesignStandardNames = {
    "Working Load Design Approach", "AASHTO", "Eurocode 7 - UK(DA1)", "Eurocode 7 - (Others)",
    "Australian Standard AS 2159-2009", "Eurocode 7 - Singapore National Annex", "Eurocode 7 - Malaysia National Annex"};

// The name for a code that counts from 1: with six names, 1 gives the first and 6 the last, while
// 0, 7 or a negative code gives no value and the caption stands alone in the tree.
template <std::size_t N>
std::optional<std::string> coded_name(const std::array<std::string_view, N>& names, std::int32_t code) {
  if (code < 1 || code > static_cast<std::int32_t>(N)) return std::nullopt;
  return std::string(names[static_cast<std::size_t>(code - 1)]);
}

// The captions of pile section i in display order, which also fixes their identifiers. No type has
// more than seven: the caller gives captions s + 1 to s + 7 and values s + 8 to s + 14, so an
// eighth caption would take the identifier of the first value.
std::vector<Entry> section_entries(const model::PileSectionTable& table, int i, const UnitTexts& units) {
  const auto& props = table.SECTIONPROPS[i];
  // Slot 1 of the row is the elastic modulus, so dimension k stands one further on: dim(1) reads
  // props[2] and dim(4) reads props[5]. What a dimension means depends on the section type, as the
  // cases below show.
  const auto dim = [&](int k, Unit unit) { return with_unit(real_text(props[k + 1], "(F10.3)"), units.text(unit)); };
  // Built ahead because each case places it itself: last in the list, except for the pipe, where
  // the toe condition follows it.
  const Entry modulus{"Elastic Modulus", with_unit(real_text(props[1], "(ES15.5)"), units.text(Unit::section_modulus))};
  std::vector<Entry> out = {{"Section Type", coded_name(kSectionTypeNames, table.SECTIONTYPE[i])},
                            {"Pile Name", shown_name(table.SECTIONNAME[i].view())}};
  switch (table.SECTIONTYPE[i]) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
      out.insert(out.end(), {{"Section Diameter", dim(1, Unit::length)}, modulus});
      break;
    case model::kSectionRectangular:
      out.insert(out.end(), {{"Section Diameter", dim(1, Unit::length)}, {"Section Height", dim(2, Unit::length)}, modulus});
      break;
    case model::kSectionH:
      out.insert(out.end(), {{"Flange Width", dim(1, Unit::length)},
                             {"Web Height", dim(2, Unit::length)},
                             {"Web Thickness", dim(3, Unit::length)},
                             {"Flange Thickness", dim(4, Unit::length)},
                             modulus});
      break;
    // Any toe code other than kPipeClosed reads as open-ended, so this caption has a value for
    // unexpected codes too.
    case model::kSectionPipe:
      out.insert(out.end(), {{"Outside Diameter", dim(1, Unit::length)},
                             {"Inside Diameter", dim(2, Unit::length)},
                             modulus,
                             {"Pipe Pile Toe Condition",
                              std::string(table.PIPEEND[i] == model::kPipeClosed ? "Closed-ended" : "Open-ended")}});
      break;
    case model::kSectionUserDefined:
      out.insert(out.end(), {{"Section Width, B", dim(1, Unit::length)},
                             {"Section Perimeter, Ls", dim(2, Unit::length)},
                             {"Section Area, Ab", dim(3, Unit::area)},
                             {"Moment Inertia, I", dim(4, Unit::second_moment)},
                             modulus});
      break;
    // A type that matches no case keeps only the two captions added above.
    default:
      break;
  }
  return out;
}

// ---- soil layers ----

enum class Form { fixed, scientific, spt };

// One parameter of a capacity model: where its number stands in the material's MATERIALPARAMS row,
// how it is formatted and which unit follows. Form::spt prints a bare integer and ignores the
// unit.
struct Param {
  std::string_view caption;
  int index;
  Form form;
  Unit unit;
};

// What the tree shows for one axial capacity model. The order of params is the display order, and
// where cpt is set the first two must be the cone resistance and its rate of change, because
// layer_entries replaces those two by position.
struct ModelRow {
  int number;
  std::string_view name;
  bool cpt;  // the first two parameters come from an imported CPT when one is selected
  std::vector<Param> params;
};

// The first list is taken by value and extended, so a shared group such as su stays as it was and
// can start several rows.
std::vector<Param> joined(std::vector<Param> a, const std::vector<Param>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Groups shared by several models are built first and then combined into rows. A slot number has
// meaning only within its model: slot 5 is a limiting friction for API Sand, an angle for UWA Clay
// and the factor Ncr in the rock group.
const std::vector<ModelRow>& model_rows() {
  using enum Form;
  // In the su, qc and ucs groups slot 2 holds the value and slot 8 its change per unit length.
  const std::vector<Param> su = {{"Undrained Shear Strength, Su", 2, fixed, Unit::stress},
                                 {"Strength Increment", 8, fixed, Unit::stress_per_length}};
  const std::vector<Param> qc = {{"CPT, qc", 2, scientific, Unit::stress},
                                 {"CPT qc - Rate of Change", 8, fixed, Unit::stress_per_length}};
  const std::vector<Param> ucs = {{"Unconfined Compressive Strength, UCS", 2, scientific, Unit::stress},
                                  {"UCS Strength - Rate of Change", 8, fixed, Unit::stress_per_length}};
  // Shown as shaft resistance and its increment, then end bearing and its increment, so the slots
  // run 3, 5, 4, 6 instead of in storage order.
  const std::vector<Param> user = {{"Ultimate Shaft Resistance, fs", 3, fixed, Unit::stress},
                                   {"ULS fs Increment", 5, fixed, Unit::stress_per_length},
                                   {"Ultimate End Bearing Resistance, fb", 4, fixed, Unit::stress},
                                   {"ULS fb Increment", 6, fixed, Unit::stress_per_length}};
  const Param delta{"API Friction Angle, Delta", 2, fixed, Unit::deg_upper};
  const Param nq{"Bearing Capacity Factor, Nq", 4, fixed, Unit::none};
  const Param beta{"Shaft Resistance Factor, Beta", 3, fixed, Unit::none};
  const Param fs{"Limiting Skin Friction, fs", 5, fixed, Unit::stress};
  const Param fb{"Limiting Unit End Bearing, fb", 6, fixed, Unit::stress};
  const Param phi_f{"Friction Angle at Failure,Phi-f", 5, fixed, Unit::deg_lower};
  const Param phi_cv{"Friction Angle at Failure, Phi-cv", 3, fixed, Unit::deg_lower};
  const Param effective{"Effective Friction Angle", 2, fixed, Unit::deg_upper};
  const Param ncr{"Bearing Capacity Factor, Ncr", 5, fixed, Unit::none};
  const std::vector<Param> spt_n = {{"SPT-N value", 2, Form::spt, Unit::none},
                                  {"SPT-N constant, Aplha", 3, fixed, Unit::none},
                                  {"SPT-N constant, Beta", 4, fixed, Unit::none},
                                  {"SPT-N constant, Kb", 5, fixed, Unit::none}};
  // Shared by the driven and the bored LCPC rows, 130 and 229, so a change here shows in both.
  const std::vector<Param> lcpc = joined(qc, {{"LCPC Friction Coefficient, Alpha", 3, fixed, Unit::none},
                                              {"LCPC End Bearing Coefficient, Kc", 4, fixed, Unit::none},
                                              {"LCPC Limiting Skin Friction, fs", 5, fixed, Unit::stress}});
  const std::vector<Param> rock = joined(ucs, {{"Factor for Shaft Resistance, Alpha", 3, fixed, Unit::none},
                                               {"Factor for Shaft Resistance, Beta", 4, fixed, Unit::none},
                                               ncr});
  // Static, so the rows are built on the first call and keep their addresses: model_row hands out
  // pointers into this vector.
  static const std::vector<ModelRow> rows = {
      {100, "Null", false, {}},
      {101, "API Soft Clay - Driven Pile", false, su},
      {102, "API COMM Clay - Driven Pile", false, su},
      {103, "USACE Soft Clay - Driven Pile", false, su},
      {104, "ICP Soft Clay - Driven Pile", true,
       joined(qc, {{"Yield Stress Ratio,YSR", 3, fixed, Unit::none},
                   {"Strength Sensitivity Index,St", 4, fixed, Unit::none},
                   phi_f})},
      {105, "NGI Clay - Driven Pile", false, joined(su, {{"Plasticity Index, Ip (%)", 3, fixed, Unit::none}})},
      {106, "UWA Clay - Driven Pile", true, joined(qc, {phi_f})},
      {107, "Alpha Clay - Driven Pile", false, joined(su, {{"Alpha", 3, fixed, Unit::none}, nq})},
      {108, "User-defined Clay - Driven Pile", false, user},
      {121, "API Sand - Driven Pile", false,
       {delta, {"Coefficient of lateral earth pressure, K", 3, fixed, Unit::none}, nq, fs, fb}},
      {122, "API RP2GEO Sand - Driven Pile", false, {delta, beta, nq, fs, fb}},
      {123, "USACE Sand - Driven Pile", false, {delta, beta, nq}},
      {124, "ICP Sand - Driven Pile", true, joined(qc, {phi_cv})},
      {125, "Furgo Sand - Driven Pile", true, qc},
      {126, "UWA Sand - Driven Pile", true, joined(qc, {phi_cv})},
      {127, "NGI Sand - Driven Pile", true, qc},
      {128, "User-defined Sand - Driven Pile", false, user},
      {129, "SPT-N Soil - Driven Pile", false, spt_n},
      {130, "LCPC CPT Method - Driven Pile (Group II)", true, lcpc},
      {141, "Weathered Rock - General Rock", false,
       joined(ucs, {{"Ultimate Shaft Rsistance, fs", 3, fixed, Unit::stress},
                    {"Spacing of discontinuities, s", 4, fixed, Unit::length},
                    {"Aperture of discontinuities, g", 5, fixed, Unit::length}})},
      {201, "FHWA Clay - Bored Pile", false, su},
      {202, "Alpha Clay - Bored Pile", false, joined(su, {{"Alpha Factor", 3, fixed, Unit::none}, nq})},
      {203, "User-defined Clay - Bored Pile", false, user},
      {221, "FHWA Sand - Bored Pile", false, {effective}},
      {222, "FHWA Gravelly Sand - Bored Pile", false, {effective}},
      {223, "FHWA Gravel - Bored Pile", false, {effective}},
      {224, "FHWA Sand Rational Beta Method - Bored Pile", false,
       {effective, {"In-situ Stress Coefficient, K0", 3, fixed, Unit::none},
        {"Construction Effect Coefficient, K/K0", 4, fixed, Unit::none}}},
      {225, "Beta Method - Bored Pile", false, {effective, {"Factor for Shaft Resistance, Beta", 3, fixed, Unit::none}}},
      {226, "User-defined Sand - Bored Pile", false, user},
      {227, "SPT-N Soil - Bored Pile", false, spt_n},
      {228, "UWA CPT Method - Bored Pile", true,
       {{"CPT, qt", 2, scientific, Unit::stress},
        {"CPT qt - Rate of Change", 8, fixed, Unit::stress_per_length},
        {"CPT soil behaviour type index, Ic", 3, fixed, Unit::none}}},
      {229, "LCPC CPT Method - Bored Pile (Group I)", true, lcpc},
      {241, "Weathered Rock - Rowe and Armitage", false, rock},
      {242, "Weathered Rock - Williams and Pells", false, rock},
      {243, "Weathered Rock - Zhang and Einstein", false, rock},
      {244, "Weathered Rock - Pells", false,
       joined(ucs, {{"Ultimate Shaft Rsistance, fs", 3, fixed, Unit::stress},
                    {"Ultimate End Bearing Rsistance, fb", 4, fixed, Unit::stress}})},
      {245, "Weathered Rock - Kulhawy and Phoon", false,
       joined(ucs, {{"Factor for Shaft Resistance, Chi", 3, fixed, Unit::none}, ncr})},
      {246, "Weathered Rock - General Rock", false, rock},
      {247, "User-defined Rock - Bored Pile", false, user},
  };
  return rows;
}

// Searches by model number. The numbers have gaps (130 is followed by 141), so they cannot serve
// as an index; a number outside the table gives null, which the callers take as no known model.
const ModelRow* model_row(std::int32_t number) {
  for (const ModelRow& row : model_rows())
    if (row.number == number) return &row;
  return nullptr;
}

// The material of layer n in the set of the project's pile type: absent when the layer names an
// index outside the set's table.
struct LayerMaterial {
  std::string name;
  // Has a value exactly when set is not null. layer_entries relies on this: once it has found a
  // row from the number, it goes through set without another test.
  std::optional<std::int32_t> model_number;
  const model::MaterialSet* set = nullptr;
  int index = 0;
};

LayerMaterial material_of_layer(const model::ProjectModel& project, int n) {
  LayerMaterial out;
  const std::int32_t m = project.SOILLAYERTABLE.LAYERMATERIAL[n];
  // Such an index leaves all fields at their defaults, which later shows as a Layer Name caption
  // without a value.
  if (m < 1 || m > model::kMaxMaterials) return out;
  // The same index can name another material in another set, so a change of pile type can change
  // the names and models of the layers without any edit to the soil table.
  out.set = &model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  out.index = m;
  out.name = shown_name(out.set->MATERIALNAME[m].view());
  out.model_number = out.set->MODELNUMBER[m];
  return out;
}

// Builds the list in up to three stages: the name, then model and thickness, then unit weight and
// the model's parameters. The longest rows have five parameters, nine captions in all, which fits
// the twenty identifiers the caller leaves for captions.
std::vector<Entry> layer_entries(const model::ProjectModel& project, int n, const LayerMaterial& material,
                                 const UnitTexts& units) {
  std::vector<Entry> out = {{"Layer Name", material.set ? std::optional<std::string>(material.name) : std::nullopt}};
  const ModelRow* row = material.model_number ? model_row(*material.model_number) : nullptr;
  // With no material, or a model number outside the table, nothing says which parameters apply, so
  // the list ends at the name.
  if (row == nullptr) return out;
  out.push_back({"Axial Capacity Model", std::string(row->name)});
  out.push_back({"Layer Thickness",
                 with_unit(real_text(project.SOILLAYERTABLE.LAYERTHICKNESS[n], "(F10.3)"), units.text(Unit::length))});
  if (row->number == model::kNullMaterial) return out;
  const auto& params = material.set->MATERIALPARAMS[material.index];
  // Slot 1 is the unit weight whatever the model, which is why the model rows do not list it.
  out.push_back({"Unit Weight", with_unit(real_text(params[1], "(F10.3)"), units.text(Unit::unit_weight))});
  // For a CPT model with an import selected, the first two parameters show a note instead of the
  // stored numbers; the others are still read from the material.
  const bool imported = row->cpt && project.CPTSTORE.SELECTEDCPT > 0;
  for (std::size_t k = 0; k < row->params.size(); ++k) {
    const Param& p = row->params[k];
    std::string value;
    if (imported && k < 2) {
      value = "Imported CPT File is used";
    } else if (p.form == Form::spt) {
      value = spt_text(params[p.index]);
    } else {
      value = with_unit(real_text(params[p.index], p.form == Form::scientific ? "(ES15.3)" : "(F10.3)"), units.text(p.unit));
    }
    out.push_back({std::string(p.caption), value});
  }
  return out;
}

// ---- T-Z and Q-Z models ----

// The automatic choices by the material's model number; 0 when there is none.
int automatic_tz(std::optional<std::int32_t> number) {
  // A number that model_rows does not know gives 0 here and is not passed on to automatic_tz_name.
  // automatic_qz follows the same rules.
  if (!number || model_row(*number) == nullptr) return 0;
  const std::int32_t tz = model::automatic_tz_name(*number);
  return tz >= 1 ? tz : 0;
}

int automatic_qz(std::optional<std::int32_t> number) {
  if (!number || model_row(*number) == nullptr) return 0;
  const std::int32_t qz = model::automatic_qz_name(*number);
  return qz >= 1 ? qz : 0;
}

// The name item and the captions with values under a layer's model caption.
struct ModelItems {
  std::string name;
  std::vector<Entry> params;
};

// The curve's title and the extra input its index calls for: curves 1, 5 and 8 have one extra
// each, other indexes give the name alone.
std::optional<ModelItems> tz_items(const model::TzQzModelTable& t, int n, std::int32_t index, bool si) {
  const std::string_view name = model::tz_curve_title(index);
  // An index without a title yields nothing, and the layer then shows its model caption with no
  // item below it.
  if (name.empty()) return std::nullopt;
  ModelItems out{std::string(name), {}};
  if (index == 1) out.params.push_back({"API Residual Ratio", real_text(t.TZRESIDUALRATIO[n], "(F15.3)")});
  // Curves 5 and 8 read the same stored field, TZMODULUS, but show it as different quantities: a
  // stress per length here, a stress for curve 8.
  if (index == 5)
    out.params.push_back({"Initial modulus of shaft resistance, Ef",
                          real_text(t.TZMODULUS[n], "(F15.3)") + (si ? " (kPa/m)" : " (lbf/ft^2/ft)")});
  if (index == 8)
    out.params.push_back(
        {"Rock mass modulus, Em", real_text(t.TZMODULUS[n], "(ES15.3)") + (si ? " (kPa)" : " (lbf/ft^2)")});
  return out;
}

// Curve 3 adds one extra, curve 7 two and the rest none; two is the most that load_transfer_layer
// has to place.
std::optional<ModelItems> qz_items(const model::TzQzModelTable& t, int n, std::int32_t index, bool si) {
  const std::string_view name = model::qz_curve_title(index);
  if (name.empty()) return std::nullopt;
  ModelItems out{std::string(name), {}};
  if (index == 3) out.params.push_back({"Strain Factor, Eps50", real_text(t.QZEPS50[n], "(F15.5)")});
  if (index == 7) {
    // Departure: the English modulus is named in kip/ft^2, the unit it is held in, as in the
    // Advanced Input dialog and the report.
    out.params.push_back(
        {"Young's Modulus, E", real_text(t.QZMODULUS[n], "(ES15.3)") + (si ? " (kPa)" : " (kip/ft^2)")});
    out.params.push_back({"Poisson's Ratio", real_text(t.QZPOISSON[n], "(F15.3)")});
  }
  return out;
}

// Adds one layer below the T-Z or Q-Z branch, with its identifiers counted from the layer's base
// b. Two extras reach b + 27, so the bases of neighbouring layers must lie further apart than
// that.
void load_transfer_layer(TreeBuilder& tree, int branch, int b, int n, const LayerMaterial& material,
                         std::string_view model_caption, const std::optional<ModelItems>& items) {
  tree.insert(branch, last_child, b, "Soil Layer - " + integer_text(n, "(I3)"));
  tree.insert(b, last_child, b + 1, "Layer Name");
  // Without a material the name is left out but its caption stays, so the model caption still has
  // b + 1 to follow.
  if (material.set) tree.insert(b + 1, last_child, b + 21, material.name);
  tree.insert(b + 1, after, b + 22, model_caption);
  if (!items) return;
  tree.insert(b + 22, last_child, b + 23, items->name);
  // The extras are siblings of the model's name, not children of it: each goes after the caption
  // before it, whose identifier previous carries along.
  int previous = b + 23;
  for (std::size_t k = 0; k < items->params.size(); ++k) {
    // Captions take even offsets and values the next odd one: k = 0 gives b + 24 and b + 25, k = 1
    // gives b + 26 and b + 27.
    const int caption = b + 24 + 2 * static_cast<int>(k);
    tree.insert(previous, after, caption, items->params[k].caption);
    // The value is taken without a test because tz_items and qz_items give one with each entry
    // they add.
    tree.insert(caption, last_child, caption + 1, *items->params[k].value);
    previous = caption;
  }
}

}  // namespace

namespace {
// Counts the calls of LOADFUNDARAINPUTTREEVIEW since the program started, whichever project they
// showed.
int g_tree_builds = 0;
}  // namespace

int input_tree_builds() { return g_tree_builds; }

// Works from scratch on each call, with no item updated in place, so it can be repeated after any
// change to the project.
void LOADFUNDARAINPUTTREEVIEW(const model::ProjectModel& project) {
  ++g_tree_builds;
  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  // Flag 1 means SI; any other value shows English units.
  const UnitTexts units{options.UNITFLAG == 1};
  // The counts are used to index the project's tables, so they are held to the tables' room; a
  // negative count gives an empty branch.
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);

  dialogs::WDialogSelect(kInputTree);
  dialogs::WDialogClearField(kInputTreeField);
  // Placement goes by identifier; the builder keeps them unique itself.
  dialogs::TreeviewDuplicateCheckSet(0);
  // The items join the tree together; the branches' states are set once they have.
  std::optional<dialogs::TreeviewFill> fill(std::in_place, kInputTreeField);
  TreeBuilder tree;

  // The roots are chained, each naming the one before it, so a new root has to be linked in at its
  // place on the screen.
  tree.insert(0, 0, tree_branch::pile_sections, "Pile Section");
  tree.insert(tree_branch::pile_sections, after, tree_branch::soil_layers, "Soil Layers");
  tree.insert(tree_branch::soil_layers, after, tree_branch::analysis_options, "Analysis Option");
  tree.insert(tree_branch::analysis_options, after, tree_branch::water_level, "Water Level");
  tree.insert(tree_branch::water_level, after, tree_branch::tz_models, "T-Z Curve Model");
  tree.insert(tree_branch::tz_models, after, tree_branch::qz_models, "Q-Z Curve Model");

  for (int i = 1; i <= sections; ++i) {
    // Twenty identifiers per section: section 1 starts at 1001, section 2 at 1021. Offsets up to
    // 14 are used, so neighbours do not meet.
    const int s = 1001 + 20 * (i - 1);
    tree.insert(tree_branch::pile_sections, last_child, s, "Pile Section - " + integer_text(i, "(I3)"));
    tree.captions(s, section_entries(project.PILESECTIONTABLE, i, units), [s](int j) { return s + j; },
                  [s](int j) { return s + 7 + j; });
  }

  // Layer n stands at position n - 1. The T-Z and Q-Z loops index this vector, so the loop below
  // pushes one item for each layer, even one without a material.
  std::vector<LayerMaterial> materials;
  for (int n = 1; n <= layers; ++n) {
    materials.push_back(material_of_layer(project, n));
    // Fifty identifiers per layer: layer 3 starts at 2101, its captions follow from 2102 and its
    // values from 2122.
    const int l = 2001 + 50 * (n - 1);
    tree.insert(tree_branch::soil_layers, last_child, l, "Soil Layer - " + integer_text(n, "(I3)"));
    tree.captions(l, layer_entries(project, n, materials.back(), units), [l](int j) { return l + j; },
                  [l](int j) { return l + 20 + j; });
  }

  // Caption identifiers by position, with the value identifiers below. The first eight pairs
  // mirror each other, from 30001 with 30016 to 30008 with 30009; the last two are 30017 with
  // 30018 and 30019 with 30020. Both arrays need one element per entry of option_entries, since
  // they are indexed without a range check.
  static constexpr std::array<int, 10> kOptionCaptions = {30001, 30002, 30003, 30004, 30005,
                                                          30006, 30007, 30008, 30017, 30019};
  static constexpr std::array<int, 10> kOptionValues = {30016, 30015, 30014, 30013, 30012,
                                                        30011, 30010, 30009, 30018, 30020};
  const auto length = [&](double v, std::string_view format) { return with_unit(real_text(v, format), units.text(Unit::length)); };
  // Codes other than 1 and 2 leave this empty, and the last option caption then appears without a
  // value.
  std::optional<std::string> loading;
  if (options.ENDBEARINGLOADING == 1) loading = "Undrained Loading";
  if (options.ENDBEARINGLOADING == 2) loading = "Drained Loading";
  // The position in this list selects the identifiers from the two arrays, so moving an entry
  // gives it other ones. Any pile type but 1 reads as Bored Pile.
  const std::vector<Entry> option_entries = {
      {"Pile Installation Type", std::string(options.SELECTEDPILETYPE == 1 ? "Driven Pile" : "Bored Pile")},
      {"Minimum Pile Length", length(options.MINPILELENGTH, "(F12.3)")},
      {"Maximum Pile Length", length(options.MAXPILELENGTH, "(F12.3)")},
      {"Pile Increment Number", integer_text(options.NUMPILELENGTHS, "(I6)")},
      {"Axial Load at Pile Head",
       with_unit(real_text(project.PILEHEADLOAD.SETTLEMENTLOAD, "(F12.3)"), units.text(Unit::force))},
      {"Axial Load Increment Number", integer_text(project.PILEHEADLOAD.LOADINCREMENTS, "(I6)")},
      {"Pile Head Depth", length(options.PILEHEADDEPTH, "(F12.3)")},
      {"Pile Capacity Design Code", coded_name(kDesignStandardNames, project.DESIGNFACTORS.STANDARD)},
      {"Pile Surface Roughness", length(options.ICPROUGHNESS, "(ES15.3)")},
      {"ICP Method for Clay", loading},
  };
  tree.captions(tree_branch::analysis_options, option_entries,
                [](int j) { return kOptionCaptions[static_cast<std::size_t>(j - 1)]; },
                [](int j) { return kOptionValues[static_cast<std::size_t>(j - 1)]; });

  // There is a single entry, so the two functions can ignore the position; a second entry would
  // get the same identifiers again.
  tree.captions(tree_branch::water_level, {{"Water Table Depth", length(project.SOILLAYERTABLE.WATERTABLEDEPTH, "(F10.3)")}},
                [](int) { return tree_branch::water_level + 1; }, [](int) { return tree_branch::water_level + 2; });

  const model::TzQzModelTable& tzqz = project.TZQZMODELTABLE;
  for (int n = 1; n <= layers; ++n) {
    const LayerMaterial& material = materials[static_cast<std::size_t>(n - 1)];
    // A stored 0 stands for the automatic choice, which follows the layer's material; any other
    // number is used as it is. The Q-Z loop does the same with its own field, so one model can be
    // automatic and the other not.
    const std::int32_t index = tzqz.TZMODEL[n] == 0 ? automatic_tz(material.model_number) : tzqz.TZMODEL[n];
    load_transfer_layer(tree, tree_branch::tz_models, tz_layer_item(n), n, material, "T-Z Curve Model",
                        tz_items(tzqz, n, index, units.si));
  }
  for (int n = 1; n <= layers; ++n) {
    const LayerMaterial& material = materials[static_cast<std::size_t>(n - 1)];
    const std::int32_t index = tzqz.QZMODEL[n] == 0 ? automatic_qz(material.model_number) : tzqz.QZMODEL[n];
    load_transfer_layer(tree, tree_branch::qz_models, qz_layer_item(n), n, material, "Q-Z Curve Model",
                        qz_items(tzqz, n, index, units.si));
  }
  // The fill is held in an optional so that it can end here, before the states are set, instead of
  // at the end of the function.
  fill.reset();

  for (const int branch : {tree_branch::pile_sections, tree_branch::soil_layers, tree_branch::analysis_options,
                           tree_branch::water_level})
    dialogs::WDialogSetTreeviewState(kInputTreeField, branch, 2);
  for (const int branch : {tree_branch::tz_models, tree_branch::qz_models})
    dialogs::WDialogSetTreeviewState(kInputTreeField, branch, 1);
  // Pairs with the call that passed 0 before the fill.
  dialogs::TreeviewDuplicateCheckSet(1);
}

}  // namespace input
