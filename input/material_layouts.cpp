#include "input/material_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace input {
namespace {

using U = LabelUnit;
using C = WithCpt;

constexpr double kSmallest = 1e-8;

// A row read back without a check.
constexpr LayoutRow plain(int field, std::string_view label, LabelUnit unit, int slot, std::string_view format,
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

// A row whose value below 1e-8 is refused.
constexpr LayoutRow positive(int field, std::string_view label, LabelUnit unit, int slot, std::string_view format,
                             std::string_view message, std::int32_t status, WithCpt with_cpt = WithCpt::same) {
  LayoutRow row = plain(field, label, unit, slot, format, with_cpt);
  row.checked = true;
  row.message = message;
  row.status = status;
  return row;
}

constexpr std::string_view kUnitWeightMessage = "Soil unit weight must be greater than zero";
constexpr std::string_view kSuMessage = "Undrained shear strength must be greater than zero";
constexpr std::string_view kNqMessage = "Bearing Capacity Factor Nq must be greater than zero";

constexpr std::string_view kSu = "Undrained Shear Strength, Su ";
constexpr std::string_view kSuRate = "Su - Rate of Change, ";
constexpr std::string_view kQc = "CPT, qc ";
constexpr std::string_view kQcRate = "CPT qc - Rate of Change, ";
constexpr std::string_view kDeltaF = "Interface Angle of Friction at Failure,Delta-f (deg)";

// Cohesive models.
constexpr std::array<std::int32_t, 3> kApiClayModels{101, 102, 201};
constexpr std::array<LayoutRow, 2> kApiClayRows{{
    positive(1370, kSu, U::stress, 2, "(F15.3)", kSuMessage, 22),
    plain(1371, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
}};
constexpr std::array<FixedSlot, 1> kApiClayFixed{{{3, 0.0}}};

constexpr std::array<std::int32_t, 1> kUsaceClayModels{103};
constexpr std::array<FixedSlot, 2> kUsaceClayFixed{{{3, 0.0}, {4, 9.0}}};

constexpr std::array<std::int32_t, 1> kIcpClayModels{104};
constexpr std::array<int, 3> kIcpClayButtons{1516, 1517, 1520};
constexpr std::array<LayoutRow, 5> kIcpClayRows{{
    plain(1370, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    plain(1371, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    positive(1398, "Yield Stress Ratio,YSR", U::none, 3, "(F15.4)",
        "Yield Stress Ratio,YSR for ICP clay must be greater than zero", 43),
    positive(1404, "Strength Sensitivity Index,St", U::none, 4, {},
        "Strength Sensitivity Index,St for ICP clay must be greater than zero", 44),
    positive(1407, kDeltaF, U::none, 5, {},
        "Friction Angle at Failure,Phi-f for ICP clay must be greater than zero", 45),
}};

constexpr std::array<std::int32_t, 1> kNgiClayModels{105};
constexpr std::array<int, 1> kNgiClayButtons{1516};
constexpr std::array<LayoutRow, 3> kNgiClayRows{{
    positive(1370, kSu, U::stress, 2, "(F15.3)", kSuMessage, 32),
    plain(1371, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
    positive(1398, "Plasticity Index, Ip (%)", U::none, 3, "(F15.4)", "Plasticity Index must be greater than zero", 33),
}};

constexpr std::array<std::int32_t, 1> kUwaClayModels{106};
constexpr std::array<int, 1> kUwaClayButtons{1520};
constexpr std::array<LayoutRow, 3> kUwaClayRows{{
    plain(1370, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    plain(1371, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    positive(1407, kDeltaF, U::none, 5, {},
        "Friction Angle at Failure,Phi-f for UWA clay must be greater than zero", 45),
}};

constexpr std::array<std::int32_t, 2> kAlphaClayModels{107, 202};
constexpr std::array<LayoutRow, 4> kAlphaClayRows{{
    plain(1370, kSu, U::stress, 2, "(F15.3)"),
    plain(1371, kSuRate, U::stress_per_depth, 8, "(F15.3)"),
    positive(1398, "Factor for Shaft Resistance, Alpha", U::none, 3, "(F15.4)",
        "Alpha value must be greater than zero", 33),
    positive(1404, "Bearing Capacity Factor, Nq", U::none, 4, "(F15.3)", kNqMessage, 54),
}};

// In both the cohesive and the granular lists.
constexpr std::array<std::int32_t, 2> kSptModels{129, 227};
constexpr std::array<int, 3> kSptButtons{1522, 1523, 1521};
constexpr std::array<LayoutRow, 4> kSptRows{{
    positive(1370, "SPT-N value ", U::none, 2, "(F15.3)", "SPT-N value must be greater than zero", 122),
    plain(1371, "SPT-N constant, Aplha ", U::none, 3, "(F15.3)"),
    positive(1372, "SPT-N constant, Beta", U::none, 4, "(F15.3)",
        "SPT-N constant, Beta must be greater than zero", 124),
    positive(1375, "SPT-N constant, Kb", U::none, 5, "(F15.3)", "SPT-N constant, Kb must be greater than zero", 125),
}};

constexpr std::array<std::int32_t, 2> kLcpcModels{130, 229};
constexpr std::array<int, 3> kLcpcButtons{1516, 1517, 1520};
constexpr LayoutRow with_after(LayoutRow row, std::string_view after) {
  row.after = after;
  return row;
}

// The limiting friction is a stress in the project's unit system, so its label takes the
// stress unit rather than a fixed "(kPa)".
constexpr std::array<LayoutRow, 5> kLcpcRows{{
    plain(1370, kQc, U::stress, 2, "(ES15.3)", C::hidden),
    plain(1371, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden),
    positive(1398, "LCPC Firction Coefficient, Alpha ", U::none, 3, "(F15.3)",
        "LCPC Firction Coefficient Alpha must be greater than zero", 154, C::unread),
    positive(1404, "LCPC End Bearing Coefficient, Kc ", U::none, 4, "(F15.3)",
        "LCPC End Bearing Coefficient Kc must be greater than zero", 154, C::unread),
    with_after(positive(1407, "LCPC Limiting Skin Friction, fs ", U::stress, 5, "(F15.3)",
                        "Limiting friction fs must be greater than zero", 154, C::unread),
               " "),
}};

// Granular models. Their limiting friction and end bearing are stresses in the project's unit
// system, so the labels take the stress unit.
constexpr std::string_view kPhiMessage = "Effective Friction Angle Phi must be greater than zero";
constexpr std::string_view kApiPhiMessage = "API friction angle must be greater than zero";
constexpr std::string_view kBetaFactorMessage = "Shaft Resistance Factor, Beta must be greater than zero";
constexpr std::string_view kPhiCvMessage = "Friction Angle at Failure, Phi-cv must be greater than zero";
constexpr std::string_view kNq = "Bearing Capacity Factor, Nq";
constexpr std::array<int, 2> kApiSandButtons{1516, 1517};

constexpr LayoutRow kLimitingFs = positive(1407, "Limiting Skin Friction, fs ", U::stress, 5, "(F15.3)",
                                           "Limit Skin Friction must be greater than zero", 54);
constexpr LayoutRow kLimitingFb = positive(1408, "Limiting Unit End Bearing, fb ", U::stress, 6, "(F15.3)",
                                           "Limit End Bearing must be greater than zero", 54);

constexpr std::array<std::int32_t, 1> kApiSandModels{121};
constexpr std::array<LayoutRow, 5> kApiSandRows{{
    positive(1370, "API Friction Angle, Delta (Deg)", U::none, 2, "(F15.3)", kApiPhiMessage, 52),
    positive(1398, "Coefficient of lateral earth pressure, K", U::none, 3, "(F15.3)",
             "Coefficient of lateral earth pressure must be greater than zero", 53),
    positive(1404, kNq, U::none, 4, "(F15.3)", kNqMessage, 54),
    kLimitingFs,
    kLimitingFb,
}};

constexpr std::array<std::int32_t, 1> kRp2geoSandModels{122};
constexpr std::array<LayoutRow, 5> kRp2geoSandRows{{
    positive(1370, "API Friction Angle, Delta (Deg)", U::none, 2, "(F15.3)", kApiPhiMessage, 62),
    positive(1398, "Shaft Resistance Factor, Beta", U::none, 3, "(F15.3)", kBetaFactorMessage, 63),
    positive(1404, kNq, U::none, 4, "(F15.3)", kNqMessage, 64),
    kLimitingFs,
    kLimitingFb,
}};

constexpr std::array<std::int32_t, 1> kUsaceSandModels{123};
constexpr std::array<LayoutRow, 3> kUsaceSandRows{{
    positive(1370, "Effective Friction Angle (deg)", U::none, 2, "(F15.3)", kApiPhiMessage, 62),
    positive(1398, "Factor for Shaft Resistance, Beta", U::none, 3, "(F15.3)", kBetaFactorMessage, 63),
    positive(1404, kNq, U::none, 4, "(F15.3)", kNqMessage, 64),
}};

constexpr std::array<int, 1> kCptSandButtons{1516};
constexpr LayoutRow kQcRow = plain(1370, kQc, U::stress, 2, "(ES15.3)", C::hidden);
constexpr LayoutRow kQcRateRow = plain(1371, kQcRate, U::stress_per_depth, 8, "(F15.3)", C::hidden);
constexpr std::string_view kDeltaCv = "Constant Volume Interface Angle of Friction, Delta-cv (deg)";
constexpr std::array<std::int32_t, 1> kIcpSandModels{124};
constexpr std::array<LayoutRow, 3> kIcpSandRows{{
    kQcRow, kQcRateRow, positive(1398, kDeltaCv, U::none, 3, "(F15.3)", kPhiCvMessage, 63)}};
constexpr std::array<std::int32_t, 1> kUwaSandModels{126};
constexpr std::array<LayoutRow, 3> kUwaSandRows{{
    kQcRow, kQcRateRow, positive(1398, kDeltaCv, U::none, 3, "(F15.3)", kPhiCvMessage, 93)}};

constexpr std::array<std::int32_t, 1> kFurgoSandModels{125};
constexpr std::array<std::int32_t, 1> kNgiSandModels{127};
constexpr std::array<LayoutRow, 2> kQcOnlyRows{{kQcRow, kQcRateRow}};

constexpr std::array<std::int32_t, 3> kFhwaSandModels{221, 222, 223};
constexpr std::array<LayoutRow, 1> kFhwaSandRows{{
    positive(1370, "Effective Friction Angle (deg)", U::none, 2, "(F15.3)", kPhiMessage, 132)}};
constexpr std::array<FixedSlot, 2> kFhwaSandFixed{{{3, 0.0}, {8, 0.0}}};

constexpr LayoutRow hidden_row(LayoutRow row) {
  row.hidden = true;
  return row;
}

constexpr std::array<std::int32_t, 1> kRationalBetaModels{224};
constexpr std::array<LayoutRow, 4> kRationalBetaRows{{
    positive(1370, "Effective Friction Angle (Deg)", U::none, 2, "(F15.3)", kPhiMessage, 142),
    hidden_row(plain(1371, {}, U::none, 8, {})),
    positive(1398, "In-situ Stress Coefficient, K0 ", U::none, 3, "(F15.3)",
             "In-situ Stress Coefficient K0 must be greater than zero", 143),
    positive(1404, "Construction Effect Coefficient, K/K0 ", U::none, 4, "(F15.3)",
             "Construction Effect Coefficient K/k0 must be greater than zero", 144),
}};

constexpr std::array<std::int32_t, 1> kBetaSandModels{225};
constexpr std::array<LayoutRow, 2> kBetaSandRows{{
    positive(1370, "Effective Friction Angle (Deg)", U::none, 2, "(F15.3)", kPhiMessage, 142),
    positive(1398, "Factor for Shaft Resistance, Beta ", U::none, 3, "(F15.3)", "Beta value must be greater than zero",
             143),
}};
constexpr std::array<FixedSlot, 1> kBetaSandFixed{{{8, 0.0}}};

// With a CPT selected, Ic is not read: the slot holds 0 as with the LCPC coefficients.
constexpr std::array<std::int32_t, 1> kUwaCptModels{228};
constexpr std::array<LayoutRow, 3> kUwaCptRows{{
    plain(1370, "CPT, qt ", U::stress, 2, "(ES15.3)", C::hidden),
    plain(1371, "CPT qt - Rate of Change, ", U::stress_per_depth, 8, "(F15.3)", C::hidden),
    positive(1398, "CPT soil behaviour type index, Ic", U::none, 3, "(F15.3)",
             "CPT soil behaviour type index Ic must be greater than zero", 154, C::unread),
}};

const std::array<MaterialLayout, 19> kLayouts{{
    {kApiClayModels, {}, {}, {}, kApiClayRows, kApiClayFixed, 21},
    {kUsaceClayModels, {}, {}, {}, kApiClayRows, kUsaceClayFixed, 21},
    {kIcpClayModels, "Advanced properties for ICP Clay - Jardine et al.(2005)", {}, kIcpClayButtons, kIcpClayRows, {},
     41, true},
    {kNgiClayModels, "Advanced properties for NGI Clay - Karlsrud et al. (2005)", {}, kNgiClayButtons, kNgiClayRows,
     {}, 31},
    {kUwaClayModels, "Advanced properties for UWA Clay - Lehane et al. (2013)", {}, kUwaClayButtons, kUwaClayRows, {},
     41, true},
    {kAlphaClayModels, "Advanced properties for Alpha Method", {}, {}, kAlphaClayRows, {}, 31},
    {kSptModels, {}, {}, kSptButtons, kSptRows, {}, 121},
    {kLcpcModels, "Advanced properties for LCPC CPT method (Bustamante and Gianeselli 1982)",
     "Advanced properties for LCPC CPT method", kLcpcButtons, kLcpcRows, {}, 141, true},
    {kApiSandModels, "Advanced properties for API Sand", {}, kApiSandButtons, kApiSandRows, {}, 51},
    {kRp2geoSandModels, "Advanced properties for API RP2GEO Sand", {}, kApiSandButtons, kRp2geoSandRows, {}, 61},
    {kUsaceSandModels, "Advanced properties for USACE Sand", {}, kApiSandButtons, kUsaceSandRows, {}, 61},
    {kIcpSandModels, "Advanced properties for ICP Sand  - Jardine et al.(2005)", {}, kCptSandButtons, kIcpSandRows, {},
     61, true},
    {kUwaSandModels, "Advanced properties for UWA Sand", {}, kCptSandButtons, kUwaSandRows, {}, 91, true},
    {kFurgoSandModels, "Advanced properties for Furgo Sand", {}, {}, kQcOnlyRows, {}, 71, true, true},
    {kNgiSandModels, "Advanced properties for NGI Sand", {}, {}, kQcOnlyRows, {}, 101, true, true},
    {kFhwaSandModels, {}, {}, {}, kFhwaSandRows, kFhwaSandFixed, 131},
    {kRationalBetaModels, "Advanced properties for Rational Beta Sand", {}, {}, kRationalBetaRows, {}, 141},
    {kBetaSandModels, "Advanced properties for Beta Sand", {}, {}, kBetaSandRows, kBetaSandFixed, 141},
    {kUwaCptModels, "Advanced properties for UWA CPT method (Doan and Lahane 2021)", {}, {}, kUwaCptRows, {}, 141,
     true},
}};

std::string_view unit_text(LabelUnit unit, std::int32_t unit_flag) {
  const bool si = unit_flag == 1;
  switch (unit) {
    case LabelUnit::none: return {};
    case LabelUnit::unit_weight: return si ? "(kN/m³)" : "(lbf/ft³)";
    case LabelUnit::stress: return si ? "(kPa)" : "(lbf/ft²)";
    case LabelUnit::stress_per_depth: return si ? "(kPa/m)" : "(lbf/ft²/ft)";
  }
  return {};
}

}  // namespace

const MaterialLayout* material_layout(std::int32_t model) {
  for (const MaterialLayout& layout : kLayouts)
    if (std::find(layout.models.begin(), layout.models.end(), model) != layout.models.end()) return &layout;
  return nullptr;
}

LayoutRow unit_weight_row(const MaterialLayout& layout) {
  return positive(1369, "Total Unit Weight ", U::unit_weight, 1, "(F15.3)",
      kUnitWeightMessage, layout.unit_weight_status);
}

std::string label_text(const LayoutRow& row, std::int32_t unit_flag) {
  std::string text(row.label);
  text += unit_text(row.unit, unit_flag);
  text += row.after;
  return text;
}

bool passes_check(const LayoutRow& row, double value) {
  return !row.checked || (std::isfinite(value) && value >= kSmallest);
}

MaterialCheck check_material(std::int32_t model, bool cpt_selected, const std::function<double(int field)>& value_of) {
  MaterialCheck result;
  const MaterialLayout* layout = material_layout(model);
  if (layout == nullptr) return result;
  auto read = [&](const LayoutRow& row) {
    const double value = value_of(row.field);
    if (!passes_check(row, value)) {
      result.status = row.status;
      result.field = row.field;
      result.message = row.message;
      return false;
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
