#include "input/material_layouts.h"

#include <algorithm>
#include <cstddef>

#include "model/input_ranges.h"
#include "resources/names/input_materials.h"

namespace input {
namespace {

using U = LabelUnit;
using C = WithCpt;

// A value field's row. Whether its value is checked, and how, is the material model's: the check
// of the row's slot in model/input_ranges.h, which the run's input check reads as well.
constexpr LayoutRow value_row(int field, std::string_view label, LabelUnit unit, int slot, std::string_view format,
                              WithCpt with_cpt = WithCpt::same) {
  LayoutRow row;
  row.field = field;
  row.label = label;
  row.unit = unit;
  row.slot = slot;
  row.format = format;
  row.with_cpt = with_cpt;
  return row;
}

constexpr std::string_view kSu = "Undrained Shear Strength, Su ";
constexpr std::string_view kSuRate = "Su - Rate of Change, ";
constexpr std::string_view kQc = "CPT, qc ";
constexpr std::string_view kQcRate = "CPT qc - Rate of Change, ";
constexpr std::string_view kDeltaF = "Interface Angle of Friction at Failure,Delta-f (deg)";

// Cohesive models.
constexpr std::array<std::int32_t, 3> kApiClayModels{101, 102, 201};
constexpr std::array<LayoutRow, 2> kApiClayRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kSu, U::stress, 2, "(F15.3)"),
    value_row(res::input_materials::parameter_1, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kApiClayFixed{{{3, 0.0}}};

constexpr std::array<std::int32_t, 1> kUsaceClayModels{103};
constexpr std::array<FixedSlot, 2> kUsaceClayFixed{{{3, 0.0}, {4, 9.0}}};

constexpr std::array<std::int32_t, 1> kIcpClayModels{104};
constexpr std::array<int, 3> kIcpClayButtons{res::input_materials::constant_volume_interface_angle_more, res::input_materials::parameter_5_more, res::input_materials::parameter_6_more};
constexpr std::array<LayoutRow, 5> kIcpClayRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    value_row(res::input_materials::parameter_1, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    value_row(res::input_materials::constant_volume_interface_angle, "Yield Stress Ratio,YSR", U::none, 3, "(F15.4)"),
    value_row(res::input_materials::parameter_5, "Strength Sensitivity Index,St", U::none, 4, {}),
    value_row(res::input_materials::parameter_6, kDeltaF, U::none, 5, {}),
}};

constexpr std::array<std::int32_t, 1> kNgiClayModels{105};
constexpr std::array<int, 1> kNgiClayButtons{res::input_materials::constant_volume_interface_angle_more};
constexpr std::array<LayoutRow, 3> kNgiClayRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kSu, U::stress, 2, "(F15.3)"),
    value_row(res::input_materials::parameter_1, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Plasticity Index, Ip (%)", U::none, 3, "(F15.4)"),
}};

constexpr std::array<std::int32_t, 1> kUwaClayModels{106};
constexpr std::array<int, 1> kUwaClayButtons{res::input_materials::parameter_6_more};
constexpr std::array<LayoutRow, 3> kUwaClayRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    value_row(res::input_materials::parameter_1, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    value_row(res::input_materials::parameter_6, kDeltaF, U::none, 5, {}),
}};

constexpr std::array<std::int32_t, 2> kAlphaClayModels{107, 202};
constexpr std::array<LayoutRow, 4> kAlphaClayRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kSu, U::stress, 2, "(F15.3)"),
    value_row(res::input_materials::parameter_1, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Factor for Shaft Resistance, Alpha", U::none, 3, "(F15.4)"),
    value_row(res::input_materials::parameter_5, "Bearing Capacity Factor, Nq", U::none, 4, "(F15.3)"),
}};

// In both the cohesive and the granular lists.
constexpr std::array<std::int32_t, 2> kSptModels{129, 227};
constexpr std::array<int, 3> kSptButtons{res::input_materials::parameter_1_more, res::input_materials::parameter_2_more, res::input_materials::parameter_3_more};
constexpr std::array<LayoutRow, 4> kSptRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "SPT-N value ", U::none, 2, "(F15.3)"),
    value_row(res::input_materials::parameter_1, "SPT-N constant, Aplha ", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_2, "SPT-N constant, Beta", U::none, 4, "(F15.3)"),
    value_row(res::input_materials::parameter_3, "SPT-N constant, Kb", U::none, 5, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 2> kLcpcModels{130, 229};
constexpr std::array<int, 3> kLcpcButtons{res::input_materials::constant_volume_interface_angle_more, res::input_materials::parameter_5_more, res::input_materials::parameter_6_more};
constexpr LayoutRow with_after(LayoutRow row, std::string_view after) {
  row.after = after;
  return row;
}

// The limiting friction is a stress in the project's unit system, so its label takes the
// stress unit rather than a fixed "(kPa)".
constexpr std::array<LayoutRow, 5> kLcpcRows{{
    value_row(res::input_materials::interface_angle_friction_failure, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    value_row(res::input_materials::parameter_1, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    value_row(res::input_materials::constant_volume_interface_angle, "LCPC Firction Coefficient, Alpha ", U::none, 3, "(F15.3)", C::unread),
    value_row(res::input_materials::parameter_5, "LCPC End Bearing Coefficient, Kc ", U::none, 4, "(F15.3)", C::unread),
    with_after(value_row(res::input_materials::parameter_6, "LCPC Limiting Skin Friction, fs ", U::stress, 5, "(F15.3)", C::unread),
               " "),
}};

// Granular models. Their limiting friction and end bearing are stresses in the project's unit
// system, so the labels take the stress unit.
constexpr std::string_view kNq = "Bearing Capacity Factor, Nq";
constexpr std::array<int, 2> kBothTableButtons{res::input_materials::constant_volume_interface_angle_more, res::input_materials::parameter_5_more};

constexpr LayoutRow kLimitingFs = value_row(res::input_materials::parameter_6, "Limiting Skin Friction, fs ", U::stress, 5, "(F15.3)");
constexpr LayoutRow kLimitingFb = value_row(res::input_materials::parameter_7, "Limiting Unit End Bearing, fb ", U::stress, 6, "(F15.3)");

constexpr std::array<std::int32_t, 1> kApiSandModels{121};
constexpr std::array<LayoutRow, 5> kApiSandRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "API Friction Angle, Delta (Deg)", U::none, 2, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Coefficient of lateral earth pressure, K", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, kNq, U::none, 4, "(F15.3)"),
    kLimitingFs,
    kLimitingFb,
}};

constexpr std::array<std::int32_t, 1> kRp2geoSandModels{122};
constexpr std::array<LayoutRow, 5> kRp2geoSandRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "API Friction Angle, Delta (Deg)", U::none, 2, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Shaft Resistance Factor, Beta", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, kNq, U::none, 4, "(F15.3)"),
    kLimitingFs,
    kLimitingFb,
}};

constexpr std::array<std::int32_t, 1> kUsaceSandModels{123};
constexpr std::array<LayoutRow, 3> kUsaceSandRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Effective Friction Angle (deg)", U::none, 2, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Factor for Shaft Resistance, Beta", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, kNq, U::none, 4, "(F15.3)"),
}};

constexpr std::array<int, 1> kCptSandButtons{res::input_materials::constant_volume_interface_angle_more};
constexpr LayoutRow kQcRow = value_row(res::input_materials::interface_angle_friction_failure, kQc, U::stress, 2, "(ES15.3)", C::hidden);
constexpr LayoutRow kQcRateRow = value_row(res::input_materials::parameter_1, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden);
constexpr std::string_view kDeltaCv = "Constant Volume Interface Angle of Friction, Delta-cv (deg)";
constexpr std::array<std::int32_t, 1> kIcpSandModels{124};
constexpr std::array<LayoutRow, 3> kIcpSandRows{{
    kQcRow, kQcRateRow, value_row(res::input_materials::constant_volume_interface_angle, kDeltaCv, U::none, 3, "(F15.3)")}};
constexpr std::array<std::int32_t, 1> kUwaSandModels{126};
constexpr std::array<LayoutRow, 3> kUwaSandRows{{
    kQcRow, kQcRateRow, value_row(res::input_materials::constant_volume_interface_angle, kDeltaCv, U::none, 3, "(F15.3)")}};

constexpr std::array<std::int32_t, 1> kFurgoSandModels{125};
constexpr std::array<std::int32_t, 1> kNgiSandModels{127};
constexpr std::array<LayoutRow, 2> kQcOnlyRows{{kQcRow, kQcRateRow}};

constexpr std::array<std::int32_t, 3> kFhwaSandModels{221, 222, 223};
constexpr std::array<LayoutRow, 1> kFhwaSandRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Effective Friction Angle (deg)", U::none, 2, "(F15.3)")}};
constexpr std::array<FixedSlot, 2> kFhwaSandFixed{{{3, 0.0}, {8, 0.0}}};

constexpr LayoutRow hidden_row(LayoutRow row) {
  row.hidden = true;
  return row;
}

constexpr std::array<std::int32_t, 1> kRationalBetaModels{224};
constexpr std::array<LayoutRow, 4> kRationalBetaRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Effective Friction Angle (Deg)", U::none, 2, "(F15.3)"),
    hidden_row(value_row(res::input_materials::parameter_1, {}, U::none, 8, {})),
    value_row(res::input_materials::constant_volume_interface_angle, "In-situ Stress Coefficient, K0 ", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, "Construction Effect Coefficient, K/K0 ", U::none, 4, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kBetaSandModels{225};
constexpr std::array<LayoutRow, 2> kBetaSandRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Effective Friction Angle (Deg)", U::none, 2, "(F15.3)"),
    value_row(res::input_materials::constant_volume_interface_angle, "Factor for Shaft Resistance, Beta ", U::none, 3, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kBetaSandFixed{{{8, 0.0}}};

// With a CPT selected, Ic is not read: the slot holds 0 as with the LCPC coefficients.
constexpr std::array<std::int32_t, 1> kUwaCptModels{228};
constexpr std::array<LayoutRow, 3> kUwaCptRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "CPT, qt ", U::stress, 2, "(ES15.3)", C::hidden),
    value_row(res::input_materials::parameter_1, "CPT qt - Rate of Change, ", U::stress_per_depth, 8, "(F15.3)", C::hidden),
    value_row(res::input_materials::constant_volume_interface_angle, "CPT soil behaviour type index, Ic", U::none, 3, "(F15.3)", C::unread),
}};

constexpr LayoutRow showing(LayoutRow row, Shows shows, double preset) {
  row.shows = shows;
  row.preset = preset;
  return row;
}

// Rock models: the strength rows, then the hidden third parameter field that lands in slot 7.
constexpr LayoutRow kUcsRow =
    value_row(res::input_materials::interface_angle_friction_failure, "UCS ", U::stress, 2, "(ES15.3)");
constexpr LayoutRow kUcsRateRow = value_row(res::input_materials::parameter_1, "UCS Strength - Rate of Change, ", U::stress_per_depth, 8, "(F15.3)");
constexpr LayoutRow kRockLeftover = hidden_row(value_row(res::input_materials::parameter_3, {}, U::none, 7, {}));
constexpr std::string_view kAlphaLabel = "Factor for Shaft Resistance, Alpha";
constexpr std::string_view kBetaLabel = "Factor for Shaft Resistance, Beta";
constexpr std::string_view kRockFsLabel = "Ultimate Shaft Rsistance, fs ";

constexpr std::array<std::int32_t, 1> kGeneralRockModels{141};
constexpr std::array<LayoutRow, 6> kGeneralRockRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, kRockFsLabel, U::stress, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, "Spacing of discontinuities, s ", U::length, 4, "(F15.3)"),
    value_row(res::input_materials::parameter_6, "Aperture of discontinuities, g ", U::length, 5, "(F15.3)"),
}};

// Beta and Ncr show what the material holds, so that reopening and OK keep a stored value;
// a material that holds none shows the usual 0.5 and 2.5.
constexpr std::array<std::int32_t, 1> kRoweModels{241};
constexpr std::array<int, 1> kRoweButtons{res::input_materials::constant_volume_interface_angle_more};
constexpr std::array<LayoutRow, 6> kRoweRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, kAlphaLabel, U::none, 3, "(F15.3)"),
    showing(value_row(res::input_materials::parameter_5, kBetaLabel, U::none, 4, "(F15.3)"), Shows::slot_or_preset, 0.5),
    showing(value_row(res::input_materials::parameter_6, "Bearing Capacity Factor, Ncr ", U::none, 5, "(F15.3)"),
            Shows::slot_or_preset, 2.5),
}};

constexpr std::array<std::int32_t, 1> kWilliamsModels{242};
constexpr std::array<LayoutRow, 6> kWilliamsRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, "Side resistance reduction factor, Alpha", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, "Side resistance reduction factor, Beta", U::none, 4, "(F15.3)"),
    value_row(res::input_materials::parameter_6, "Bearing Capacity Factor, Ncr", U::none, 5, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kZhangModels{243};
constexpr std::array<LayoutRow, 7> kZhangRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, kAlphaLabel, U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, kBetaLabel, U::none, 4, "(F15.3)"),
    showing(value_row(res::input_materials::parameter_6, "Factor for End Bearing Resistance, Alpha", U::none, 5, "(F15.3)"),
            Shows::preset, 4.83),
    showing(value_row(res::input_materials::parameter_7, "Factor for End Bearing Resistance, Beta", U::none, 6, "(F15.3)"),
            Shows::preset, 0.51),
}};

constexpr std::array<std::int32_t, 1> kPellsModels{244};
constexpr std::array<LayoutRow, 5> kPellsRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, kRockFsLabel, U::stress, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, "Ultimate End Bearing Rsistance, fb ", U::stress, 4, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kKulhawyModels{245};
constexpr std::array<int, 1> kKulhawyButtons{res::input_materials::constant_volume_interface_angle_more};
constexpr std::array<LayoutRow, 5> kKulhawyRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, "Factor for Shaft Resistance, Chi", U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, "Bearing Capacity Factor, Ncr", U::none, 5, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kKulhawyFixed{{{4, 0.5}}};

constexpr std::array<std::int32_t, 1> kWeatheredRockModels{246};
constexpr std::array<LayoutRow, 6> kWeatheredRockRows{{
    kUcsRow,
    kUcsRateRow,
    kRockLeftover,
    value_row(res::input_materials::constant_volume_interface_angle, kAlphaLabel, U::none, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_5, kBetaLabel, U::none, 4, "(F15.3)"),
    value_row(res::input_materials::parameter_6, "Bearing Capacity Factor, Ncr", U::none, 5, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 1> kUserRockModels{247};
constexpr std::array<LayoutRow, 3> kUserRockRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Ultimate Shaft Resistance, fs ", U::stress, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_1, "Ultimate End Bearing Resistance, fb ", U::stress, 4, "(F15.3)"),
    hidden_row(value_row(res::input_materials::parameter_3, {}, U::none, 6, {})),
}};

constexpr std::array<std::int32_t, 4> kUserSoilModels{108, 128, 203, 226};
constexpr std::array<LayoutRow, 4> kUserSoilRows{{
    value_row(res::input_materials::interface_angle_friction_failure, "Ultimate Shaft Resistance, fs ", U::stress, 3, "(F15.3)"),
    value_row(res::input_materials::parameter_2, "Ultimate End Bearing Resistance, fb ", U::stress, 4, "(F15.3)"),
    value_row(res::input_materials::parameter_1, "Ultimate fs - Rate of Change ", U::stress_per_depth, 5, "(F15.3)"),
    value_row(res::input_materials::parameter_3, "Ultimate fb - Rate of Change ", U::stress_per_depth, 6, "(F15.3)"),
}};

constexpr std::array<std::int32_t, 2> kNullModels{0, 100};

const std::array<MaterialLayout, 29> kLayouts{{
    {kApiClayModels, {}, {}, {}, kApiClayRows, kApiClayFixed},
    {kUsaceClayModels, {}, {}, {}, kApiClayRows, kUsaceClayFixed},
    {kIcpClayModels, "Advanced properties for ICP Clay - Jardine et al.(2005)", {}, kIcpClayButtons, kIcpClayRows, {}, true},
    {kNgiClayModels, "Advanced properties for NGI Clay - Karlsrud et al. (2005)", {}, kNgiClayButtons, kNgiClayRows,
     {}},
    {kUwaClayModels, "Advanced properties for UWA Clay - Lehane et al. (2013)", {}, kUwaClayButtons, kUwaClayRows, {}, true},
    {kAlphaClayModels, "Advanced properties for Alpha Method", {}, {}, kAlphaClayRows, {}},
    {kSptModels, {}, {}, kSptButtons, kSptRows, {}},
    {kLcpcModels, "Advanced properties for LCPC CPT method (Bustamante and Gianeselli 1982)",
     "Advanced properties for LCPC CPT method", kLcpcButtons, kLcpcRows, {}, true},
    {kApiSandModels, "Advanced properties for API Sand", {}, kBothTableButtons, kApiSandRows, {}},
    {kRp2geoSandModels, "Advanced properties for API RP2GEO Sand", {}, kBothTableButtons, kRp2geoSandRows, {}},
    {kUsaceSandModels, "Advanced properties for USACE Sand", {}, kBothTableButtons, kUsaceSandRows, {}},
    {kIcpSandModels, "Advanced properties for ICP Sand  - Jardine et al.(2005)", {}, kCptSandButtons, kIcpSandRows, {}, true},
    {kUwaSandModels, "Advanced properties for UWA Sand", {}, kCptSandButtons, kUwaSandRows, {}, true},
    {kFurgoSandModels, "Advanced properties for Furgo Sand", {}, {}, kQcOnlyRows, {}, true, true},
    {kNgiSandModels, "Advanced properties for NGI Sand", {}, {}, kQcOnlyRows, {}, true, true},
    {kFhwaSandModels, {}, {}, {}, kFhwaSandRows, kFhwaSandFixed},
    {kRationalBetaModels, "Advanced properties for Rational Beta Sand", {}, {}, kRationalBetaRows, {}},
    {kBetaSandModels, "Advanced properties for Beta Sand", {}, {}, kBetaSandRows, kBetaSandFixed},
    {kUwaCptModels, "Advanced properties for UWA CPT method (Doan and Lahane 2021)", {}, {}, kUwaCptRows, {},
     true},
    {kGeneralRockModels, "Advanced properties for rock - Canadian Foundation Engineering Manual 4th Edition", {}, {},
     kGeneralRockRows, {}},
    {kRoweModels, "Advanced properties for Rowe and Armitage (1987)", {}, kRoweButtons, kRoweRows, {}},
    {kWilliamsModels, "Advanced properties for Williams and Pells (1981)", {}, kBothTableButtons, kWilliamsRows, {}},
    {kZhangModels, "Advanced properties for Zhang and Einstein (1998)", {}, kBothTableButtons, kZhangRows, {}},
    {kPellsModels, "Advanced properties for Pells et al (1998)", {}, kBothTableButtons, kPellsRows, {}},
    {kKulhawyModels, "Advanced properties for Kulhawy and Phoon (1993)", {}, kKulhawyButtons, kKulhawyRows,
     kKulhawyFixed},
    {kWeatheredRockModels, "Advanced properties for General Rock", {}, {}, kWeatheredRockRows, {}},
    {kUserRockModels, {}, {}, {}, kUserRockRows, {}},
    {kUserSoilModels, {}, {}, {}, kUserSoilRows, {}},
    {kNullModels, {}, {}, {}, {}, {}, false, false, true},
}};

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
  for (const MaterialLayout& layout : kLayouts)
    if (std::find(layout.models.begin(), layout.models.end(), model) != layout.models.end()) return &layout;
  return nullptr;
}

LayoutRow unit_weight_row(const MaterialLayout& /*layout*/) {
  return value_row(res::input_materials::total_unit_weight, "Total Unit Weight ", U::unit_weight, 1, "(F15.3)");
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

MaterialCheck check_material(std::int32_t model, bool cpt_selected, const std::function<double(int field)>& value_of) {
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
    if (cpt_selected && row.with_cpt == WithCpt::unread) continue;
    if (!read(row)) return result;
  }
  for (const FixedSlot& fixed : layout->fixed_slots)
    result.slots[static_cast<std::size_t>(fixed.slot - 1)] = fixed.value;
  return result;
}

}  // namespace input
