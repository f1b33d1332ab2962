#include "input/material_layouts.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/input_ranges.h"
#include "resources/names/input_materials.h"

namespace input {
namespace {

using U = LabelUnit;
namespace F = res::input_materials;

// How a row presents its field: the field, the unit its label takes, the format and what the
// display puts into it. The slot, the label and how the row fares with a CPT record selected are
// the material model's (model/input_ranges.h), which the run's input check reads as well: the
// looks of a layout pair with the model's fields after the unit weight, one for one.
struct RowLook {
  int field = 0;
  LabelUnit unit = LabelUnit::none;
  std::string_view format;  // empty: the field's own format
  std::string_view after;   // text after the unit text
  Shows shows = Shows::slot;
  double preset = 0.0;
};

constexpr RowLook look(int field, LabelUnit unit, std::string_view format) { return {field, unit, format, {}, Shows::slot, 0.0}; }
constexpr RowLook with_after(RowLook row, std::string_view after) {
  row.after = after;
  return row;
}
constexpr RowLook showing(RowLook row, Shows shows, double preset) {
  row.shows = shows;
  row.preset = preset;
  return row;
}

// The "..." buttons that open no table, which some layouts show beside their fields. The
// typical-value buttons (beside the first two advanced fields and the basic group's fourth) are
// not listed here: each shows where the model has a table for it (model/material_models.h).
constexpr std::array<int, 1> kThirdAdvancedButton{F::parameter_6_more};

// Cohesive models.
constexpr std::array<std::int32_t, 3> kApiClayModels{101, 102, 201};
constexpr std::array<RowLook, 2> kApiClayRows{{
    look(F::interface_angle_friction_failure, U::stress, "(F15.3)"),
    look(F::parameter_1, U::stress_per_depth, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kApiClayFixed{{{3, 0.0}}};

constexpr std::array<std::int32_t, 1> kUsaceClayModels{103};
constexpr std::array<FixedSlot, 2> kUsaceClayFixed{{{3, 0.0}, {4, 9.0}}};

constexpr RowLook kQcLook = look(F::interface_angle_friction_failure, U::stress, "(ES15.3)");
constexpr RowLook kQcRateLook = look(F::parameter_1, U::stress_per_depth, "(F15.3)");

constexpr std::array<std::int32_t, 1> kIcpClayModels{104};
constexpr std::array<RowLook, 5> kIcpClayRows{{
    kQcLook,
    kQcRateLook,
    look(F::constant_volume_interface_angle, U::none, "(F15.4)"),
    look(F::parameter_5, U::none, {}),
    look(F::parameter_6, U::none, {}),
}};

constexpr std::array<std::int32_t, 1> kNgiClayModels{105};
constexpr std::array<RowLook, 3> kNgiClayRows{{
    look(F::interface_angle_friction_failure, U::stress, "(F15.3)"),
    look(F::parameter_1, U::stress_per_depth, "(F15.3)"),
    look(F::constant_volume_interface_angle, U::none, "(F15.4)"),
}};

constexpr std::array<std::int32_t, 1> kUwaClayModels{106};
constexpr std::array<RowLook, 3> kUwaClayRows{{kQcLook, kQcRateLook, look(F::parameter_6, U::none, {})}};

constexpr std::array<std::int32_t, 2> kAlphaClayModels{107, 202};
constexpr std::array<RowLook, 4> kAlphaClayRows{{
    look(F::interface_angle_friction_failure, U::stress, "(F15.3)"),
    look(F::parameter_1, U::stress_per_depth, "(F15.3)"),
    look(F::constant_volume_interface_angle, U::none, "(F15.4)"),
    look(F::parameter_5, U::none, "(F15.3)"),
}};

// In both the cohesive and the granular lists.
constexpr std::array<std::int32_t, 2> kSptModels{129, 227};
constexpr std::array<int, 2> kSptButtons{F::parameter_1_more, F::parameter_3_more};
constexpr std::array<RowLook, 4> kSptRows{{
    look(F::interface_angle_friction_failure, U::none, "(F15.3)"),
    look(F::parameter_1, U::none, "(F15.3)"),
    look(F::parameter_2, U::none, "(F15.3)"),
    look(F::parameter_3, U::none, "(F15.3)"),
}};

// The limiting friction is a stress in the project's unit system, so its label takes the
// stress unit rather than a fixed "(kPa)".
constexpr std::array<std::int32_t, 2> kLcpcModels{130, 229};
constexpr std::array<RowLook, 5> kLcpcRows{{
    kQcLook,
    kQcRateLook,
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
    with_after(look(F::parameter_6, U::stress, "(F15.3)"), " "),
}};

// Granular models. Their limiting friction and end bearing are stresses in the project's unit
// system, so the labels take the stress unit.
constexpr std::array<std::int32_t, 1> kApiSandModels{121};
constexpr std::array<std::int32_t, 1> kRp2geoSandModels{122};
constexpr std::array<RowLook, 5> kApiSandRows{{
    look(F::interface_angle_friction_failure, U::none, "(F15.3)"),
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
    look(F::parameter_6, U::stress, "(F15.3)"),
    look(F::parameter_7, U::stress, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kUsaceSandModels{123};
constexpr std::array<RowLook, 3> kUsaceSandRows{{
    look(F::interface_angle_friction_failure, U::none, "(F15.3)"),
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kIcpSandModels{124};
constexpr std::array<std::int32_t, 1> kUwaSandModels{126};
constexpr std::array<RowLook, 3> kConeSandRows{{kQcLook, kQcRateLook, look(F::constant_volume_interface_angle, U::none, "(F15.3)")}};

constexpr std::array<std::int32_t, 1> kFurgoSandModels{125};
constexpr std::array<std::int32_t, 1> kNgiSandModels{127};
constexpr std::array<RowLook, 2> kQcOnlyRows{{kQcLook, kQcRateLook}};

constexpr std::array<std::int32_t, 3> kFhwaSandModels{221, 222, 223};
constexpr std::array<RowLook, 1> kFhwaSandRows{{look(F::interface_angle_friction_failure, U::none, "(F15.3)")}};
constexpr std::array<FixedSlot, 2> kFhwaSandFixed{{{3, 0.0}, {8, 0.0}}};

constexpr std::array<std::int32_t, 1> kRationalBetaModels{224};
constexpr std::array<RowLook, 4> kRationalBetaRows{{
    look(F::interface_angle_friction_failure, U::none, "(F15.3)"),
    look(F::parameter_1, U::none, {}),
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kBetaSandModels{225};
constexpr std::array<RowLook, 2> kBetaSandRows{{
    look(F::interface_angle_friction_failure, U::none, "(F15.3)"),
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kBetaSandFixed{{{8, 0.0}}};

// With a CPT selected, Ic is not read: the slot holds 0 as with the LCPC coefficients.
constexpr std::array<std::int32_t, 1> kUwaCptModels{228};
constexpr std::array<RowLook, 3> kUwaCptRows{{kQcLook, kQcRateLook, look(F::constant_volume_interface_angle, U::none, "(F15.3)")}};

// Rock models: the strength rows, then the hidden third parameter field that lands in slot 7.
constexpr RowLook kUcsLook = look(F::interface_angle_friction_failure, U::stress, "(ES15.3)");
constexpr RowLook kUcsRateLook = look(F::parameter_1, U::stress_per_depth, "(F15.3)");
constexpr RowLook kRockLeftover = look(F::parameter_3, U::none, {});

constexpr std::array<std::int32_t, 1> kGeneralRockModels{141};
constexpr std::array<RowLook, 6> kGeneralRockRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::stress, "(F15.3)"),
    look(F::parameter_5, U::length, "(F15.3)"),
    look(F::parameter_6, U::length, "(F15.3)"),
}};

// Beta and Ncr show what the material holds, so that reopening and OK keep a stored value;
// a material that holds none shows the usual 0.5 and 2.5.
constexpr std::array<std::int32_t, 1> kRoweModels{241};
constexpr std::array<RowLook, 6> kRoweRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    showing(look(F::parameter_5, U::none, "(F15.3)"), Shows::slot_or_preset, 0.5),
    showing(look(F::parameter_6, U::none, "(F15.3)"), Shows::slot_or_preset, 2.5),
}};

constexpr std::array<std::int32_t, 1> kWilliamsModels{242};
constexpr std::array<std::int32_t, 1> kWeatheredRockModels{246};
constexpr std::array<RowLook, 6> kThreeFactorRockRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
    look(F::parameter_6, U::none, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kZhangModels{243};
constexpr std::array<RowLook, 7> kZhangRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
    showing(look(F::parameter_6, U::none, "(F15.3)"), Shows::preset, 4.83),
    showing(look(F::parameter_7, U::none, "(F15.3)"), Shows::preset, 0.51),
}};

// The modulus the Pells table copies shows beside the third table button.
constexpr std::array<std::int32_t, 1> kPellsModels{244};
constexpr std::array<RowLook, 6> kPellsRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::stress, "(F15.3)"),
    look(F::parameter_5, U::stress, "(F15.3)"),
    look(F::parameter_2, U::none, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kKulhawyModels{245};
constexpr std::array<RowLook, 5> kKulhawyRows{{
    kUcsLook,
    kUcsRateLook,
    kRockLeftover,
    look(F::constant_volume_interface_angle, U::none, "(F15.3)"),
    look(F::parameter_5, U::none, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kKulhawyFixed{{{4, model::kKulhawyPhoonExponent}}};

constexpr std::array<std::int32_t, 1> kUserRockModels{247};
constexpr std::array<RowLook, 3> kUserRockRows{{
    look(F::interface_angle_friction_failure, U::stress, "(F15.3)"),
    look(F::parameter_1, U::stress, "(F15.3)"),
    look(F::parameter_3, U::none, {}),
}};

constexpr std::array<std::int32_t, 4> kUserSoilModels{108, 128, 203, 226};
constexpr std::array<RowLook, 4> kUserSoilRows{{
    look(F::interface_angle_friction_failure, U::stress, "(F15.3)"),
    look(F::parameter_2, U::stress, "(F15.3)"),
    look(F::parameter_1, U::stress_per_depth, "(F15.3)"),
    look(F::parameter_3, U::stress_per_depth, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 2> kNullModels{0, 100};

// A layout as written here: what MaterialLayout holds, with the rows' looks in place of the rows.
struct LayoutSource {
  std::span<const std::int32_t> models;
  std::string_view group_title;
  std::string_view cpt_group_title;
  std::span<const int> dots_buttons;
  std::span<const RowLook> looks;
  std::span<const FixedSlot> fixed_slots;
  bool follows_cpt = false;
  bool group_hidden = false;
  bool no_parameters = false;
};

const std::array<LayoutSource, 29> kLayouts{{
    {kApiClayModels, {}, {}, {}, kApiClayRows, kApiClayFixed},
    {kUsaceClayModels, {}, {}, {}, kApiClayRows, kUsaceClayFixed},
    {kIcpClayModels, "Advanced properties for ICP Clay - Jardine et al.(2005)", {}, kThirdAdvancedButton, kIcpClayRows, {}, true},
    {kNgiClayModels, "Advanced properties for NGI Clay - Karlsrud et al. (2005)", {}, {}, kNgiClayRows,
     {}},
    {kUwaClayModels, "Advanced properties for UWA Clay - Lehane et al. (2013)", {}, kThirdAdvancedButton, kUwaClayRows, {}, true},
    {kAlphaClayModels, "Advanced properties for Alpha Method", {}, {}, kAlphaClayRows, {}},
    {kSptModels, {}, {}, kSptButtons, kSptRows, {}},
    {kLcpcModels, "Advanced properties for LCPC CPT method (Bustamante and Gianeselli 1982)",
     "Advanced properties for LCPC CPT method", kThirdAdvancedButton, kLcpcRows, {}, true},
    {kApiSandModels, "Advanced properties for API Sand", {}, {}, kApiSandRows, {}},
    {kRp2geoSandModels, "Advanced properties for API RP2GEO Sand", {}, {}, kApiSandRows, {}},
    {kUsaceSandModels, "Advanced properties for USACE Sand", {}, {}, kUsaceSandRows, {}},
    {kIcpSandModels, "Advanced properties for ICP Sand  - Jardine et al.(2005)", {}, {}, kConeSandRows, {}, true},
    {kUwaSandModels, "Advanced properties for UWA Sand", {}, {}, kConeSandRows, {}, true},
    {kFurgoSandModels, "Advanced properties for Furgo Sand", {}, {}, kQcOnlyRows, {}, true, true},
    {kNgiSandModels, "Advanced properties for NGI Sand", {}, {}, kQcOnlyRows, {}, true, true},
    {kFhwaSandModels, {}, {}, {}, kFhwaSandRows, kFhwaSandFixed},
    {kRationalBetaModels, "Advanced properties for Rational Beta Sand", {}, {}, kRationalBetaRows, {}},
    {kBetaSandModels, "Advanced properties for Beta Sand", {}, {}, kBetaSandRows, kBetaSandFixed},
    {kUwaCptModels, "Advanced properties for UWA CPT method (Doan and Lahane 2021)", {}, {}, kUwaCptRows, {},
     true},
    {kGeneralRockModels, "Advanced properties for rock - Canadian Foundation Engineering Manual 4th Edition", {}, {},
     kGeneralRockRows, {}},
    {kRoweModels, "Advanced properties for Rowe and Armitage (1987)", {}, {}, kRoweRows, {}},
    {kWilliamsModels, "Advanced properties for Williams and Pells (1981)", {}, {}, kThreeFactorRockRows, {}},
    {kZhangModels, "Advanced properties for Zhang and Einstein (1998)", {}, {}, kZhangRows, {}},
    {kPellsModels, "Advanced properties for Pells et al (1998)", {}, {}, kPellsRows, {}},
    {kKulhawyModels, "Advanced properties for Kulhawy and Phoon (1993)", {}, {}, kKulhawyRows,
     kKulhawyFixed},
    {kWeatheredRockModels, "Advanced properties for General Rock", {}, {}, kThreeFactorRockRows, {}},
    {kUserRockModels, {}, {}, {}, kUserRockRows, {}},
    {kUserSoilModels, {}, {}, {}, kUserSoilRows, {}},
    {kNullModels, {}, {}, {}, {}, {}, false, false, true},
}};

// A row: the model's field with the layout's look of it.
LayoutRow row_of(const model::ParamField& f, const RowLook& look) {
  LayoutRow row;
  row.field = look.field;
  row.label = f.label;
  row.unit = look.unit;
  row.after = look.after;
  row.slot = f.slot;
  row.format = look.format;
  row.with_cpt = f.with_cpt;
  row.hidden = f.hidden;
  row.shows = look.shows;
  row.preset = look.preset;
  return row;
}

// Every model number's layout, its rows made from the model's fields and the layout's looks.
struct ModelLayout {
  std::int32_t number = 0;
  std::vector<LayoutRow> rows;
  MaterialLayout layout;
};

const std::vector<ModelLayout>& model_layouts() {
  static const std::vector<ModelLayout> all = [] {
    std::vector<ModelLayout> out;
    for (const LayoutSource& source : kLayouts) {
      for (const std::int32_t number : source.models) {
        const std::span<const model::ParamField> fields = model::material_param_fields(number);
        // The unit weight, then one field for each look.
        if (fields.size() != (source.no_parameters ? 0 : source.looks.size() + 1))
          throw std::logic_error("a material layout whose looks and the model's fields differ");
        ModelLayout& m = out.emplace_back();
        m.number = number;
        for (std::size_t k = 0; k < source.looks.size(); ++k) m.rows.push_back(row_of(fields[k + 1], source.looks[k]));
      }
    }
    // The rows are in place: the spans to them stay valid.
    std::size_t i = 0;
    for (const LayoutSource& source : kLayouts) {
      for (std::size_t k = 0; k < source.models.size(); ++k, ++i) {
        out[i].layout = MaterialLayout{source.models, source.group_title, source.cpt_group_title, source.dots_buttons,
                                       out[i].rows,   source.fixed_slots, source.follows_cpt,     source.group_hidden,
                                       source.no_parameters};
      }
    }
    return out;
  }();
  return all;
}

// The dialogs show 8-bit text: the superscripts are written as their bytes.
std::string_view unit_text(LabelUnit unit, std::int32_t unit_flag) {
  const bool si = unit_flag == 1;
  switch (unit) {
    case LabelUnit::none: return {};
    case LabelUnit::length: return si ? "(m)" : "(ft)";
    case LabelUnit::unit_weight: return si ? "(kN/m\xB3)" : "(lbf/ft\xB3)";
    case LabelUnit::stress: return si ? "(kPa)" : "(lbf/ft\xB2)";
    case LabelUnit::stress_per_depth: return si ? "(kPa/m)" : "(lbf/ft\xB2/ft)";
  }
  return {};
}

}  // namespace

const MaterialLayout* material_layout(std::int32_t model) {
  for (const ModelLayout& m : model_layouts())
    if (m.number == model) return &m.layout;
  return nullptr;
}

LayoutRow unit_weight_row(const MaterialLayout& /*layout*/) {
  return row_of(model::kUnitWeightField, look(F::total_unit_weight, U::unit_weight, "(F15.3)"));
}

std::string label_text(const LayoutRow& row, std::int32_t unit_flag) {
  std::string text(row.label);
  text += unit_text(row.unit, unit_flag);
  text += row.after;
  return text;
}

double shown_value(const LayoutRow& row, const std::array<double, model::kMaterialParams>& slots) {
  if (row.shows == Shows::preset || row.slot < 1 || row.slot > model::kMaterialParams) return row.preset;
  const double stored = slots[static_cast<std::size_t>(row.slot - 1)];
  return row.shows == Shows::slot_or_preset && stored == 0.0 ? row.preset : stored;
}

const model::ParamCheck* row_check(std::int32_t model, const LayoutRow& row) {
  return model::material_param_check(model, row.slot);
}

namespace {

bool hides_slot(const LayoutRow& row, bool cpt_selected) {
  return row.shows == Shows::slot && row.slot >= 1 && row.slot <= model::kMaterialParams &&
         (row.hidden || (cpt_selected && row.with_cpt != WithCpt::same));
}

}  // namespace

bool hides_slot_row(std::int32_t model, int field, bool cpt_selected) {
  const MaterialLayout* layout = material_layout(model);
  if (layout == nullptr || layout->no_parameters) return false;
  return std::any_of(layout->rows.begin(), layout->rows.end(),
                     [&](const LayoutRow& row) { return row.field == field && hides_slot(row, cpt_selected); });
}

MaterialCheck check_material(std::int32_t model, bool cpt_selected, const std::function<double(int field)>& value_of,
                             const std::array<double, model::kMaterialParams>* own) {
  MaterialCheck result;
  const MaterialLayout* layout = material_layout(model);
  if (layout == nullptr || layout->no_parameters) return result;
  auto read = [&](const LayoutRow& row) {
    const double value = value_of(row.field);
    if (const model::ParamCheck* check = row_check(model, row)) {
      const model::ParamVerdict verdict = model::judge(*check, value);
      if (verdict != model::ParamVerdict::taken) {
        result.status = check->status;
        result.field = row.field;
        result.message = model::refusal_message(*check, verdict);
        return false;
      }
    }
    result.slots[static_cast<std::size_t>(row.slot - 1)] = value;
    return true;
  };
  if (!read(unit_weight_row(*layout))) return result;
  for (const LayoutRow& row : layout->rows) {
    // Departure: a row the layout hides keeps the material's own slot, unread and unchecked,
    // where its field would be read back and checked: the user cannot see or correct a hidden
    // value, and one the field cannot show (outside its range) would come back as what an
    // earlier material left there.
    if (own != nullptr && hides_slot(row, cpt_selected)) {
      result.slots[static_cast<std::size_t>(row.slot - 1)] = (*own)[static_cast<std::size_t>(row.slot - 1)];
      continue;
    }
    // Departure: a field a CPT record leaves unread is read back unchecked, where the slot
    // would be set to 0. The display put the material's own slot there, so an end without an
    // edit keeps the coefficients the user entered for when no CPT is chosen; the run does not
    // read them while one is.
    if (cpt_selected && row.with_cpt == WithCpt::unread) {
      result.slots[static_cast<std::size_t>(row.slot - 1)] = value_of(row.field);
      continue;
    }
    if (!read(row)) return result;
  }
  for (const FixedSlot& fixed : layout->fixed_slots)
    result.slots[static_cast<std::size_t>(fixed.slot - 1)] = fixed.value;
  return result;
}

}  // namespace input
