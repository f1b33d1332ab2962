#include "model/input_ranges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/code_labels.h"
#include "model/material_codes.h"
#include "model/material_models.h"
#include "model/project_model.h"
#include "services/fixed_text.h"

namespace model {

bool in_range(const ValueRange& range, double value) {
  return std::isfinite(value) && value >= range.minimum && value <= range.maximum;
}

namespace {

// ---- the material models' checks, as the material dialog reads each model back ----

using R = ParamRule;

constexpr ParamCheck positive(int slot, std::string_view message, std::int32_t status) {
  return {slot, R::positive, message, status, {}};
}
constexpr ParamCheck not_negative(int slot, std::string_view message, std::int32_t status) {
  return {slot, R::not_negative, message, status, {}};
}
constexpr ParamCheck angle(int slot, std::string_view message, std::string_view above, std::int32_t status) {
  return {slot, R::angle, message, status, above};
}
constexpr ParamCheck unit_weight(std::int32_t status) {
  return positive(1, "Soil unit weight must be greater than zero", status);
}

constexpr std::string_view kSu = "Undrained shear strength must be greater than zero";
constexpr std::string_view kNq = "Bearing Capacity Factor Nq must be greater than zero";
constexpr std::string_view kApiPhi = "API friction angle must be greater than zero";
constexpr std::string_view kApiPhiAbove = "API friction angle must be less than 90 degrees";
constexpr std::string_view kPhi = "Effective Friction Angle Phi must be greater than zero";
constexpr std::string_view kPhiAbove = "Effective Friction Angle Phi must be less than 90 degrees";
constexpr std::string_view kPhiCv = "Friction Angle at Failure, Phi-cv must be greater than zero";
constexpr std::string_view kPhiCvAbove = "Friction Angle at Failure, Phi-cv must be less than 90 degrees";
constexpr std::string_view kBetaFactor = "Shaft Resistance Factor, Beta must be greater than zero";
constexpr std::string_view kLimitFs = "Limit Skin Friction must be greater than zero";
constexpr std::string_view kLimitFb = "Limit End Bearing must be greater than zero";
constexpr std::string_view kUcs = "Rock UCS must be greater than zero";
constexpr std::string_view kAlpha = "Factor for Shaft Resistance, Alpha must be greater than zero";
constexpr std::string_view kBeta = "Factor for Shaft Resistance, Beta must be greater than zero";
constexpr std::string_view kNcr = "Bearing Capacity Factor, Ncr must be greater than zero";
constexpr std::string_view kRockFs = "Ultimate Shaft Rsistance, fs must be greater than zero";

constexpr std::array kApiClay{unit_weight(21), positive(2, kSu, 22)};
constexpr std::array kIcpClay{
    unit_weight(41),
    positive(3, "Yield Stress Ratio,YSR for ICP clay must be greater than zero", 43),
    positive(4, "Strength Sensitivity Index,St for ICP clay must be greater than zero", 44),
    angle(5, "Friction Angle at Failure,Phi-f for ICP clay must be greater than zero",
          "Friction Angle at Failure,Phi-f for ICP clay must be less than 90 degrees", 45)};
constexpr std::array kNgiClay{unit_weight(31), positive(2, kSu, 32),
                              positive(3, "Plasticity Index must be greater than zero", 33)};
constexpr std::array kUwaClay{
    unit_weight(41), angle(5, "Friction Angle at Failure,Phi-f for UWA clay must be greater than zero",
                           "Friction Angle at Failure,Phi-f for UWA clay must be less than 90 degrees", 45)};
constexpr std::array kAlphaClay{unit_weight(31), positive(3, "Alpha value must be greater than zero", 33),
                                positive(4, kNq, 54)};
constexpr std::array kSpt{unit_weight(121), positive(2, "SPT-N value must be greater than zero", 122),
                          positive(4, "SPT-N constant, Beta must be greater than zero", 124),
                          positive(5, "SPT-N constant, Kb must be greater than zero", 125)};
constexpr std::array kLcpc{unit_weight(141),
                           positive(3, "LCPC Firction Coefficient Alpha must be greater than zero", 154),
                           positive(4, "LCPC End Bearing Coefficient Kc must be greater than zero", 154),
                           positive(5, "Limiting friction fs must be greater than zero", 154)};
constexpr std::array kApiSand{
    unit_weight(51), angle(2, kApiPhi, kApiPhiAbove, 52),
    positive(3, "Coefficient of lateral earth pressure must be greater than zero", 53), positive(4, kNq, 54),
    positive(5, kLimitFs, 54), positive(6, kLimitFb, 54)};
constexpr std::array kRp2geoSand{unit_weight(61),          angle(2, kApiPhi, kApiPhiAbove, 62),
                                 positive(3, kBetaFactor, 63), positive(4, kNq, 64),
                                 positive(5, kLimitFs, 54),    positive(6, kLimitFb, 54)};
constexpr std::array kUsaceSand{unit_weight(61), angle(2, kApiPhi, kApiPhiAbove, 62), positive(3, kBetaFactor, 63),
                                positive(4, kNq, 64)};
constexpr std::array kIcpSand{unit_weight(61), angle(3, kPhiCv, kPhiCvAbove, 63)};
constexpr std::array kUwaSand{unit_weight(91), angle(3, kPhiCv, kPhiCvAbove, 93)};
constexpr std::array kFugroSand{unit_weight(71)};
constexpr std::array kNgiSand{unit_weight(101)};
constexpr std::array kFhwaSand{unit_weight(131), angle(2, kPhi, kPhiAbove, 132)};
constexpr std::array kRationalBeta{
    unit_weight(141), angle(2, kPhi, kPhiAbove, 142),
    positive(3, "In-situ Stress Coefficient K0 must be greater than zero", 143),
    positive(4, "Construction Effect Coefficient K/k0 must be greater than zero", 144)};
constexpr std::array kBetaSand{unit_weight(141), angle(2, kPhi, kPhiAbove, 142),
                               positive(3, "Beta value must be greater than zero", 143)};
constexpr std::array kUwaCpt{unit_weight(141),
                             positive(3, "CPT soil behaviour type index Ic must be greater than zero", 154)};
constexpr std::array kGeneralRock{unit_weight(151), positive(2, kUcs, 152), positive(3, kRockFs, 154),
                                  positive(4, "Spacing of discontinuities, s must be greater than zero", 155),
                                  positive(5, "Aperture of discontinuities, g must be greater than zero", 156)};
constexpr std::array kWeatheredRock{unit_weight(151), positive(2, kUcs, 152), positive(3, kAlpha, 154),
                                    positive(4, kBeta, 155), positive(5, kNcr, 156)};
constexpr std::array kZhangRock{
    unit_weight(151), positive(2, kUcs, 152), positive(3, kAlpha, 154), positive(4, kBeta, 155),
    positive(5, "Factor for End Bearing Resistance, Alpha must be greater than zero", 156),
    positive(6, "Factor for End Bearing Resistance, Beta must be greater than zero", 156)};
constexpr std::array kPellsRock{unit_weight(151), positive(2, kUcs, 152), positive(3, kRockFs, 154),
                                positive(4, "Ultimate End Bearing Rsistance, fb must be greater than zero", 155)};
constexpr std::array kKulhawyRock{unit_weight(151), positive(2, kUcs, 152),
                                  positive(3, "Factor for Shaft Resistance, Chi must be greater than zero", 154),
                                  positive(5, kNcr, 155)};
constexpr std::array kUserRock{
    unit_weight(161), not_negative(3, "Ultimate Shaft Resistance, fs cannot be less than zero", 162),
    not_negative(4, "Ultimate End Bearing Resistance, fb cannot be less than zero", 163)};
constexpr std::array kUserSoil{
    unit_weight(111), not_negative(3, "Ultimate Shaft Resistance, fs cannot be less than zero", 112),
    not_negative(4, "Ultimate End Bearing Resistance, fb cannot be less than zero", 112)};

struct ModelChecks {
  std::int32_t number;
  std::span<const ParamCheck> checks;
};

const ModelChecks kModelChecks[] = {
    {101, kApiClay},     {102, kApiClay},     {103, kApiClay},       {104, kIcpClay},       {105, kNgiClay},
    {106, kUwaClay},     {107, kAlphaClay},   {108, kUserSoil},      {121, kApiSand},       {122, kRp2geoSand},
    {123, kUsaceSand},   {124, kIcpSand},     {125, kFugroSand},     {126, kUwaSand},       {127, kNgiSand},
    {128, kUserSoil},    {129, kSpt},         {130, kLcpc},          {141, kGeneralRock},   {201, kApiClay},
    {202, kAlphaClay},   {203, kUserSoil},    {221, kFhwaSand},      {222, kFhwaSand},      {223, kFhwaSand},
    {224, kRationalBeta}, {225, kBetaSand},   {226, kUserSoil},      {227, kSpt},           {228, kUwaCpt},
    {229, kLcpc},        {241, kWeatheredRock}, {242, kWeatheredRock}, {243, kZhangRock}, {244, kPellsRock},
    {245, kKulhawyRock}, {246, kWeatheredRock}, {247, kUserRock},
};

// ---- the material models' fields, as the material dialog's layout of each model shows them ----

constexpr ParamField shown(int slot, std::string_view label, WithCpt with_cpt = WithCpt::same) {
  return {slot, label, with_cpt, false};
}
// A field the dialog never shows but reads back into its slot.
constexpr ParamField never_shown(int slot) { return {slot, {}, WithCpt::same, true}; }

constexpr ParamField kUnitWeight = kUnitWeightField;
constexpr std::string_view kSuLabel = "Undrained Shear Strength, Su ";
constexpr std::string_view kSuRateLabel = "Su - Rate of Change, ";
constexpr std::string_view kQcLabel = "CPT, qc ";
constexpr std::string_view kQcRateLabel = "CPT qc - Rate of Change, ";
constexpr std::string_view kDeltaFLabel = "Interface Angle of Friction at Failure,Delta-f (deg)";
constexpr std::string_view kDeltaCvLabel = "Constant Volume Interface Angle of Friction, Delta-cv (deg)";
constexpr std::string_view kNqLabel = "Bearing Capacity Factor, Nq";
constexpr std::string_view kApiDeltaLabel = "API Friction Angle, Delta (Deg)";
constexpr std::string_view kAlphaLabel = "Factor for Shaft Resistance, Alpha";
constexpr std::string_view kBetaLabel = "Factor for Shaft Resistance, Beta";
constexpr std::string_view kNcrLabel = "Bearing Capacity Factor, Ncr";
constexpr std::string_view kRockFsLabel = "Ultimate Shaft Rsistance, fs ";
constexpr std::string_view kUserFsLabel = "Ultimate Shaft Resistance, fs ";
constexpr std::string_view kUserFbLabel = "Ultimate End Bearing Resistance, fb ";

// The cone models' qc and its rate: with a CPT record selected the run reads the record instead.
constexpr ParamField kQcField = shown(2, kQcLabel, WithCpt::hidden);
constexpr ParamField kQcRateField = shown(8, kQcRateLabel, WithCpt::hidden);
// The rocks' strength rows, then the third parameter field that lands in slot 7 unseen.
constexpr ParamField kUcsField = shown(2, "UCS ");
constexpr ParamField kUcsRateField = shown(8, "UCS Strength - Rate of Change, ");
constexpr ParamField kRockLeftover = never_shown(7);

constexpr std::array kApiClayFields{kUnitWeight, shown(2, kSuLabel), shown(8, kSuRateLabel)};
constexpr std::array kIcpClayFields{kUnitWeight,
                                    kQcField,
                                    kQcRateField,
                                    shown(3, "Yield Stress Ratio,YSR"),
                                    shown(4, "Strength Sensitivity Index,St"),
                                    shown(5, kDeltaFLabel)};
constexpr std::array kNgiClayFields{kUnitWeight, shown(2, kSuLabel), shown(8, kSuRateLabel),
                                    shown(3, "Plasticity Index, Ip (%)")};
constexpr std::array kUwaClayFields{kUnitWeight, kQcField, kQcRateField, shown(5, kDeltaFLabel)};
constexpr std::array kAlphaClayFields{kUnitWeight, shown(2, kSuLabel), shown(8, kSuRateLabel), shown(3, kAlphaLabel),
                                      shown(4, kNqLabel)};
constexpr std::array kSptFields{kUnitWeight, shown(2, "SPT-N value "), shown(3, "SPT-N constant, Aplha "),
                                shown(4, "SPT-N constant, Beta"), shown(5, "SPT-N constant, Kb")};
constexpr std::array kLcpcFields{kUnitWeight,
                                 kQcField,
                                 kQcRateField,
                                 shown(3, "LCPC Firction Coefficient, Alpha ", WithCpt::unread),
                                 shown(4, "LCPC End Bearing Coefficient, Kc ", WithCpt::unread),
                                 shown(5, "LCPC Limiting Skin Friction, fs ", WithCpt::unread)};
constexpr ParamField kLimitingFs = shown(5, "Limiting Skin Friction, fs ");
constexpr ParamField kLimitingFb = shown(6, "Limiting Unit End Bearing, fb ");
constexpr std::array kApiSandFields{kUnitWeight, shown(2, kApiDeltaLabel),
                                    shown(3, "Coefficient of lateral earth pressure, K"), shown(4, kNqLabel),
                                    kLimitingFs, kLimitingFb};
constexpr std::array kRp2geoSandFields{kUnitWeight, shown(2, kApiDeltaLabel), shown(3, "Shaft Resistance Factor, Beta"),
                                       shown(4, kNqLabel), kLimitingFs, kLimitingFb};
constexpr std::array kUsaceSandFields{kUnitWeight, shown(2, "Effective Friction Angle (deg)"), shown(3, kBetaLabel),
                                      shown(4, kNqLabel)};
constexpr std::array kConeSandFields{kUnitWeight, kQcField, kQcRateField, shown(3, kDeltaCvLabel)};
constexpr std::array kQcOnlyFields{kUnitWeight, kQcField, kQcRateField};
constexpr std::array kFhwaSandFields{kUnitWeight, shown(2, "Effective Friction Angle (deg)")};
constexpr std::array kRationalBetaFields{kUnitWeight, shown(2, "Effective Friction Angle (Deg)"), never_shown(8),
                                         shown(3, "In-situ Stress Coefficient, K0 "),
                                         shown(4, "Construction Effect Coefficient, K/K0 ")};
constexpr std::array kBetaSandFields{kUnitWeight, shown(2, "Effective Friction Angle (Deg)"),
                                     shown(3, "Factor for Shaft Resistance, Beta ")};
constexpr std::array kUwaCptFields{kUnitWeight, shown(2, "CPT, qt ", WithCpt::hidden),
                                   shown(8, "CPT qt - Rate of Change, ", WithCpt::hidden),
                                   shown(3, "CPT soil behaviour type index, Ic", WithCpt::unread)};
constexpr std::array kGeneralRockFields{kUnitWeight,
                                        kUcsField,
                                        kUcsRateField,
                                        kRockLeftover,
                                        shown(3, kRockFsLabel),
                                        shown(4, "Spacing of discontinuities, s "),
                                        shown(5, "Aperture of discontinuities, g ")};
constexpr std::array kRoweFields{kUnitWeight,           kUcsField,
                                 kUcsRateField,         kRockLeftover,
                                 shown(3, kAlphaLabel), shown(4, kBetaLabel),
                                 shown(5, "Bearing Capacity Factor, Ncr ")};
constexpr std::array kWilliamsFields{kUnitWeight,
                                     kUcsField,
                                     kUcsRateField,
                                     kRockLeftover,
                                     shown(3, "Side resistance reduction factor, Alpha"),
                                     shown(4, "Side resistance reduction factor, Beta"),
                                     shown(5, kNcrLabel)};
constexpr std::array kZhangFields{kUnitWeight,
                                  kUcsField,
                                  kUcsRateField,
                                  kRockLeftover,
                                  shown(3, kAlphaLabel),
                                  shown(4, kBetaLabel),
                                  shown(5, "Factor for End Bearing Resistance, Alpha"),
                                  shown(6, "Factor for End Bearing Resistance, Beta")};
// Departure: the Pells rock shows the Young's modulus (slot 6, kPa in either unit system, as
// the rock's table gives it) beside its table button, so that the modulus the table copies
// reaches the material; hidden, OK dropped it and only Apply stored it, unseen.
constexpr std::array kPellsFields{kUnitWeight,   kUcsField,
                                  kUcsRateField, kRockLeftover,
                                  shown(3, kRockFsLabel), shown(4, "Ultimate End Bearing Rsistance, fb "),
                                  shown(6, "Young's Modulus, E (kPa)")};
constexpr std::array kKulhawyFields{kUnitWeight,   kUcsField, kUcsRateField, kRockLeftover,
                                    shown(3, "Factor for Shaft Resistance, Chi"), shown(5, kNcrLabel)};
constexpr std::array kWeatheredRockFields{kUnitWeight,          kUcsField,           kUcsRateField,      kRockLeftover,
                                          shown(3, kAlphaLabel), shown(4, kBetaLabel), shown(5, kNcrLabel)};
constexpr std::array kUserRockFields{kUnitWeight, shown(3, kUserFsLabel), shown(4, kUserFbLabel), never_shown(6)};
constexpr std::array kUserSoilFields{kUnitWeight, shown(3, kUserFsLabel), shown(4, kUserFbLabel),
                                     shown(5, "Ultimate fs - Rate of Change "),
                                     shown(6, "Ultimate fb - Rate of Change ")};

constexpr std::int32_t kIcpClayModel = 104;
constexpr std::int32_t kUwaClayModel = 106;
constexpr std::int32_t kKulhawyPhoonModel = 245;
// A model number no method list has, which a file can carry: reading a material back counts it
// null as 100.
constexpr std::int32_t kZeroModel = 0;

// Departure: the Kulhawy and Phoon rock's exponent, which the dialog sets to 0.5 and never shows,
// is held to 0.5. The run reads it from the project, so a file carrying another value gave
// another shaft resistance under "completed"; the run refuses it instead, and OK in the
// material dialog writes 0.5 again, which the refusal tells, as no field of the dialog shows it.
constexpr std::array kKulhawyFixed{
    FixedParam{4, kKulhawyPhoonExponent,
               "The shaft resistance exponent must be 0.5: open the material and press OK to set it"}};

struct ModelFields {
  std::int32_t number;
  std::span<const ParamField> fields;
};

const ModelFields kModelFields[] = {
    {101, kApiClayFields},     {102, kApiClayFields},       {103, kApiClayFields},       {104, kIcpClayFields},
    {105, kNgiClayFields},     {106, kUwaClayFields},       {107, kAlphaClayFields},     {108, kUserSoilFields},
    {121, kApiSandFields},     {122, kRp2geoSandFields},    {123, kUsaceSandFields},     {124, kConeSandFields},
    {125, kQcOnlyFields},      {126, kConeSandFields},      {127, kQcOnlyFields},        {128, kUserSoilFields},
    {129, kSptFields},         {130, kLcpcFields},          {141, kGeneralRockFields},   {201, kApiClayFields},
    {202, kAlphaClayFields},   {203, kUserSoilFields},      {221, kFhwaSandFields},      {222, kFhwaSandFields},
    {223, kFhwaSandFields},    {224, kRationalBetaFields},  {225, kBetaSandFields},      {226, kUserSoilFields},
    {227, kSptFields},         {228, kUwaCptFields},        {229, kLcpcFields},          {241, kRoweFields},
    {242, kWilliamsFields},    {243, kZhangFields},         {244, kPellsFields},         {245, kKulhawyFields},
    {246, kWeatheredRockFields}, {247, kUserRockFields},
};

// ---- the section dialog's dimension fields, by the section type's layout ----

constexpr std::array<SectionDimension, 4> kCircularDimensions{{{"Diameter, D"}, {}, {}, {}}};
constexpr std::array<SectionDimension, 4> kRectangularDimensions{{{"Width, B"}, {"Height, H"}, {}, {}}};
constexpr std::array<SectionDimension, 4> kHDimensions{
    {{"Width, B"}, {"Height, H"}, {"Web Thickness, t"}, {"Flange Thcikness, T"}}};
constexpr std::array<SectionDimension, 4> kPipeDimensions{{{"Outside Diameter, D1"}, {"Inside Diameter, D2"}, {}, {}}};
constexpr std::array<SectionDimension, 4> kUserDimensions{
    {{"Pile Perimeter, Ls"}, {"Toe Area, Ab", true}, {}, {}}};

// ---- the run's check of the project ----

RefusedValue refusal(std::string_view name, std::string_view place, std::int32_t index, std::string_view rule,
                     double value) {
  RefusedValue v;
  v.name = name;
  v.place = place;
  v.index = index;
  v.rule = rule;
  v.value = value;
  return v;
}

struct Found {
  std::optional<RefusedValue> refused;
  bool ranges = true;

  // Holds the value to its range (or, without ranges, to being finite); the first refusal stays.
  void check(double value, const ValueRange& range, std::string_view name, std::string_view place,
             std::int32_t index, std::string_view rule) {
    if (refused) return;
    if (ranges ? in_range(range, value) : std::isfinite(value)) return;
    refused = refusal(name, place, index, rule, value);
  }
  void finite(double value, std::string_view name, std::string_view place, std::int32_t index,
              std::string_view rule) {
    if (refused || std::isfinite(value)) return;
    refused = refusal(name, place, index, rule, value);
  }
  // As check, the refusal naming the field by its label and the item (material or CPT record)
  // the value belongs to.
  void labelled(double value, const ValueRange& range, const RefusedValue& where) {
    if (refused) return;
    if (ranges ? in_range(range, value) : std::isfinite(value)) return;
    refused = where;
    refused->value = value;
  }
  // A menu code: held to the codes the program writes, with or without ranges.
  void code(std::int32_t value, std::int32_t first, std::int32_t last, const RefusedValue& where) {
    if (refused || (value >= first && value <= last)) return;
    refused = where;
    refused->value = value;
  }
};

constexpr std::string_view kLayer = "soil layer";
constexpr std::string_view kLength = "pile length";
constexpr std::string_view kCptRecord = "CPT record";
// The project-wide options are named by the dialog that enters them, not by the section run.
constexpr std::string_view kOptions = "Analysis Option";
constexpr std::string_view kZeroOrMore = "must be 0 or more";
constexpr std::string_view kAboveZero = "must be greater than zero";
constexpr std::string_view kFinite = "must be a finite number";

RefusedValue labelled_value(std::string_view name, std::string_view place, std::int32_t index, std::string_view label,
                            std::string_view rule, std::string_view item = {}) {
  RefusedValue v = refusal(name, place, index, rule, 0.0);
  v.label = label;
  v.item = item;
  return v;
}

// A field's label in a message: without the blanks and the comma that lead to its unit.
std::string_view message_label(std::string_view label) {
  label = services::trimmed(label);
  if (!label.empty() && label.back() == ',') label = services::trimmed(label.substr(0, label.size() - 1));
  return label;
}

// A material's parameters as the run reads them: every field its layout shows but those the
// run reads from the selected CPT instead, held to its check and to the field's range in the
// order the dialog reads them back (without ranges, to being a number that is not infinite),
// each by its label; then the fixed slots the run reads, held to their value. A slot the run
// does not read may hold anything. The null material shows no field; the run reads its slot 1
// at the nodes within it, which stays held to being a number.
// Departure: model 0 is held the same way. The run reads its slot 1 as the layer's unit weight,
// so a value that is not finite ran to effective stresses and a capacity of 0 under the
// tolerance warning, where 100 with the same value was refused by name.
void material_values(Found& found, const MaterialSet& set, int m, int layer, bool cpt_selected) {
  const std::int32_t number = set.MODELNUMBER[m];
  const std::string_view name = set.MATERIALNAME[m].trimmed();
  const auto& params = set.MATERIALPARAMS[m];
  for (const ParamField& f : material_param_fields(number)) {
    if (found.refused) return;
    if (f.hidden || (cpt_selected && f.with_cpt != WithCpt::same)) continue;
    const double value = params[f.slot];
    const std::string_view label = message_label(f.label);
    if (!found.ranges) {
      found.labelled(value, kMaterialFieldRange, labelled_value("MATERIALPARAMS", kLayer, layer, label, kFinite, name));
      continue;
    }
    if (const ParamCheck* c = material_param_check(number, f.slot)) {
      const ParamVerdict verdict = judge(*c, value);
      if (verdict != ParamVerdict::taken) {
        found.refused = labelled_value("MATERIALPARAMS", kLayer, layer, {}, refusal_message(*c, verdict), name);
        found.refused->value = value;
        return;
      }
    }
    found.labelled(value, kMaterialFieldRange, labelled_value("MATERIALPARAMS", kLayer, layer, label, kZeroOrMore, name));
  }
  for (const FixedParam& f : material_fixed_params(number)) {
    if (found.refused || params[f.slot] == f.value) continue;
    found.refused = labelled_value("MATERIALPARAMS", kLayer, layer, {}, f.rule, name);
    found.refused->value = params[f.slot];
  }
  if ((number == kNullMaterial || number == kZeroModel) && !found.refused && !std::isfinite(params[1])) {
    found.refused = labelled_value("MATERIALPARAMS", kLayer, layer, {},
                                   "The unit weight of a null material must be a finite number", name);
    found.refused->value = params[1];
  }
}

// The ICP end-bearing loading of the Analysis Option dialog, whose radio pair writes 1 or 2: the
// clay cone methods read it (1 undrained, anything else drained), the others never.
void end_bearing_loading(Found& found, const ProjectModel& project, int layers) {
  const MaterialSet& set = material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  for (int l = 1; l <= layers; ++l) {
    const int m = layer_material(project, l);
    if (m == 0) continue;
    const std::int32_t number = set.MODELNUMBER[m];
    if (number != kIcpClayModel && number != kUwaClayModel) continue;
    found.code(project.ANALYSISOPTIONS.ENDBEARINGLOADING, 1, 2,
               labelled_value("ENDBEARINGLOADING", kOptions, 0, "Advanced Parameters of ICP Method for Clay",
                              "must be 1 (undrained loading) or 2 (drained loading)"));
    return;
  }
}

void user_curve(Found& found, int points, const auto& ratio, const auto& disp, int layer, std::string_view name,
                std::string_view rule) {
  for (int p = 1; p <= points; ++p) {
    found.check(ratio[p], kUserCurveRange, name, kLayer, layer, rule);
    found.check(disp[p], kUserCurveRange, name, kLayer, layer, rule);
  }
}

// The layer's T-Z and Q-Z values its curves read: those of the models the layer uses (its
// material's own where the index is 0), as the Advanced Input dialog shows and reads them back.
void curve_values(Found& found, const ProjectModel& project, int layer, std::int32_t material_number) {
  const TzQzModelTable& t = project.TZQZMODELTABLE;
  found.code(t.TZMODEL[layer], kTzAutomatic, kTzUserDefined,
             labelled_value("TZMODEL", kLayer, layer, "T-Z Curve Model", "must be a model of its list, 0 to 9"));
  found.code(t.QZMODEL[layer], kQzAutomatic, kQzUserDefined,
             labelled_value("QZMODEL", kLayer, layer, "Q-Z Curve Model", "must be a model of its list, 0 to 8"));
  if (found.refused) return;
  const MaterialModel& row = material_model(material_number);
  const std::int32_t tz = t.TZMODEL[layer] == kTzAutomatic ? row.tz_model : t.TZMODEL[layer];
  const std::int32_t qz = t.QZMODEL[layer] == kQzAutomatic ? row.qz_model : t.QZMODEL[layer];
  if (tz == kTzApiClay)
    found.check(t.TZRESIDUALRATIO[layer], kResidualRatioRange, "TZRESIDUALRATIO", kLayer, layer,
                "The API residual ratio must be 0.1 to 0.9");
  if (tz == kTzMosherSand || tz == kTzONeillHassanRock)
    found.check(t.TZMODULUS[layer], kShaftModulusRange, "TZMODULUS", kLayer, layer,
                "The modulus of the T-Z curve must be 0.1 or more");
  if (qz == kQzSkempton)
    found.check(t.QZEPS50[layer], kEps50Range, "QZEPS50", kLayer, layer,
                "The strain factor Eps50 must be greater than zero");
  if (qz == kQzElasticPlastic) {
    found.check(t.QZMODULUS[layer], kBaseModulusRange, "QZMODULUS", kLayer, layer,
                "The Young's modulus of the Q-Z curve must be greater than zero");
    found.check(t.QZPOISSON[layer], kPoissonRange, "QZPOISSON", kLayer, layer,
                "Poisson's ratio must be 0.01 to 0.5");
  }
  const UserCurveTable& curves = project.USERCURVETABLE;
  if (tz == kTzUserDefined && layer <= kUserCurveLayers)
    user_curve(found, tz_point_count(curves, layer), curves.TZRATIO[layer], curves.TZDISP[layer], layer, "TZRATIO",
               "The points of the user-defined T-Z curve must be 0 or more");
  if (qz == kQzUserDefined && layer <= kUserCurveLayers)
    user_curve(found, qz_point_count(curves, layer), curves.QZRATIO[layer], curves.QZDISP[layer], layer, "QZRATIO",
               "The points of the user-defined Q-Z curve must be 0 or more");
}

void layer_values(Found& found, const ProjectModel& project, int layer) {
  const SoilLayerTable& soil = project.SOILLAYERTABLE;
  found.finite(soil.LAYERTOP[layer], "LAYERTOP", kLayer, layer, "The level of the layer's top must be a finite number");
  found.finite(soil.LAYERBOTTOM[layer], "LAYERBOTTOM", kLayer, layer,
               "The level of the layer's bottom must be a finite number");
  // The Soil Layers dialog never leaves a bottom above its top.
  if (found.ranges && !found.refused && soil.LAYERBOTTOM[layer] > soil.LAYERTOP[layer])
    found.refused = refusal("LAYERBOTTOM", kLayer, layer, "The layer's bottom must not lie above its top",
                            soil.LAYERBOTTOM[layer]);
  found.check(soil.DOWNDRAGLOAD[layer], kDowndragRange, "DOWNDRAGLOAD", kLayer, layer,
              "The downdrag force must be -1E+16 to 1E+16");
  const int m = layer_material(project, layer);
  if (m == 0) return;  // the run refuses the layer for its material
  const MaterialSet& set = material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  // Departure: a model number of no method list (an older code, or one no dialog writes) is
  // refused by the material's name. The run gave such a material no resistance at all and, with
  // a weight that is not a number, a capacity of 0 under the tolerance warning. Model 0 stays a
  // null material, as converted older files carry it.
  // So is a number of the other pile type's list, which a file written elsewhere or edited by
  // hand can carry (no dialog writes one): the run would compute a method of the other pile type
  // under a material whose soil type reads null, and call it a success. The null material (100)
  // is in both lists.
  const std::int32_t number = set.MODELNUMBER[m];
  if (!found.refused && number != kZeroModel) {
    const MaterialModel& row = material_model(number);
    std::string_view rule;
    if (row.set == MaterialSetKind::none)
      rule = "The material model must be one the program has";
    else if (!in_material_set(row, project.ANALYSISOPTIONS.SELECTEDPILETYPE))
      rule = "The material model must be one of the pile type's methods";
    if (!rule.empty()) {
      found.refused = labelled_value("MODELNUMBER", kLayer, layer, {}, rule, set.MATERIALNAME[m].trimmed());
      found.refused->value = number;
      return;
    }
  }
  material_values(found, set, m, layer, project.CPTSTORE.SELECTEDCPT > 0);
  const TzQzModelTable& t = project.TZQZMODELTABLE;
  found.check(t.FSMAX[layer], kResistanceLimitRange, "FSMAX", kLayer, layer,
              "The maximum ultimate shaft resistance fs-max must be 0 or more");
  found.check(t.FBMAX[layer], kResistanceLimitRange, "FBMAX", kLayer, layer,
              "The maximum ultimate end bearing resistance fb-max must be 0 or more");
  curve_values(found, project, layer, set.MODELNUMBER[m]);
}

// The selected CPT record as the run reads it: the options its interpretation takes, the
// distance of its testing top, and its points. The atmospheric pressure, which its dialog takes
// at any value, is refused by the interpretation, and the cone factor Nkt and the averaging
// interval change no result of the run.
void cpt_values(Found& found, const CptStore& store) {
  const std::int32_t c = store.SELECTEDCPT;
  if (c < 1 || c > std::min<std::int32_t>(store.NUMCPT, kMaxCptRecords)) return;  // the run refuses the selection
  const std::int32_t n = store.CPTPOINTCOUNT[c];
  if (n < 0 || n > kMaxCptPoints) return;  // the run refuses the count
  const std::string_view name = store.CPTNAME[c].trimmed();
  const auto option = [&](double value, const ValueRange& range, std::string_view field, std::string_view label,
                          std::string_view rule) {
    found.labelled(value, range, labelled_value(field, kCptRecord, c, label, rule, name));
  };
  option(store.CPTWATERDEPTH[c], kWaterDepthRange, "CPTWATERDEPTH", "Groundwater Depth", kZeroOrMore);
  option(store.CPTWATERWEIGHT[c], kCptUnitWeightRange, "CPTWATERWEIGHT", "Water Unit Weight", kAboveZero);
  option(store.CPTSOILWEIGHT[c], kCptUnitWeightRange, "CPTSOILWEIGHT", "Soil Unit Weight", kAboveZero);
  option(store.CPTAREARATIO[c], kConeAreaRatioRange, "CPTAREARATIO", "Cone Area Ratio",
         "must be greater than zero and at most 1");
  found.labelled(store.TOPDISTANCE, kCptTopDistanceRange,
                 labelled_value("TOPDISTANCE", {}, 0, "Distance of CPT testing top from pile head",
                                "must be 0 to 1E+300"));
  // The depths: each a number and none above the one before it (a repeated depth is taken, as
  // the import takes it), with or without ranges.
  const auto& depth = store.CPTDEPTH[c];
  for (int i = 1; i <= n && !found.refused; ++i) {
    std::string_view rule;
    if (!std::isfinite(depth[i])) {
      rule = kFinite;
    } else if (i > 1 && depth[i] < depth[i - 1]) {
      rule = "must not be less than the depth of the point before it";
    } else {
      continue;
    }
    found.refused = labelled_value("CPTDEPTH", kCptRecord, c, "Depth", rule, name);
    found.refused->value = depth[i];
    found.refused->point = i;
  }
  // The readings of points 1 to the count: numbers (one below 0 bears what 0 bears).
  const std::pair<std::string_view, const Array<double, kMaxCptPoints>*> readings[] = {
      {"qc", &store.CPTQC[c]}, {"fs", &store.CPTFS[c]}, {"u2", &store.CPTU2[c]}};
  for (int i = 1; i <= n && !found.refused; ++i) {
    for (const auto& [label, values] : readings) {
      const double value = (*values)[i];
      if (std::isfinite(value)) continue;
      found.refused = labelled_value(label == "qc" ? "CPTQC" : label == "fs" ? "CPTFS" : "CPTU2", kCptRecord, c, label,
                                     kFinite, name);
      found.refused->value = value;
      found.refused->point = i;
      found.refused->depth = depth[i];
      break;
    }
  }
}

// The section's own values the run reads: its modulus, the pipe end of a pipe, the LCPC
// category and group, and the end-bearing zone.
void section_values(Found& found, const PileSectionTable& sections, std::int32_t s) {
  found.labelled(sections.SECTIONPROPS[s][1], kPileModulusRange,
                 labelled_value("SECTIONPROPS", {}, 0, "Young's Modulus, E", "must be 0.1 or more"));
  if (sections.SECTIONTYPE[s] == kSectionPipe)
    found.code(sections.PIPEEND[s], kPipeClosed, kPipeOpen,
               labelled_value("PIPEEND", {}, 0, "Advanced Option for Pipe Section",
                              "must be 1 (closed-ended) or 2 (open-ended)"));
  constexpr auto kLcpcEntries = static_cast<std::int32_t>(kLcpcClassNames.size());
  found.code(sections.LCPCCATEGORY[s], 1, kLcpcEntries,
             labelled_value("LCPCCATEGORY", {}, 0, "Category Selection for Friction Coefficient, Alpha",
                            "must be an entry of its list, 1 to 18"));
  found.code(sections.LCPCGROUP[s], 1, kLcpcEntries,
             labelled_value("LCPCGROUP", {}, 0, "Group Selection for Bearing Capacity Factor, Kc",
                            "must be an entry of its list, 1 to 18"));
  found.check(sections.ZONEABOVE[s], kZoneRange, "ZONEABOVE", {}, 0,
              "The end bearing distance above the pile toe must be 0 or more");
  found.check(sections.ZONEBELOW[s], kZoneRange, "ZONEBELOW", {}, 0,
              "The end bearing distance below the pile toe must be 0 or more");
}

}  // namespace

std::array<SectionDimension, 4> section_dimension_fields(std::int32_t layout) {
  switch (layout) {
    case kSectionCircular:
    case kSectionOctagonal: return kCircularDimensions;
    case kSectionRectangular: return kRectangularDimensions;
    case kSectionH: return kHDimensions;
    case kSectionPipe: return kPipeDimensions;
    default: return kUserDimensions;
  }
}

std::string_view section_dimension_label(std::int32_t section_type, int dimension) {
  const std::array<SectionDimension, 4> fields = section_dimension_fields(section_type);
  const bool user = section_type < kSectionCircular || section_type > kSectionPipe;
  const int field = user ? (dimension <= 2 ? 1 : 2) : dimension;
  if (field < 1 || field > 4) return {};
  return fields[static_cast<std::size_t>(field - 1)].label;
}

std::span<const ParamField> material_param_fields(std::int32_t model_number) {
  for (const ModelFields& m : kModelFields)
    if (m.number == model_number) return m.fields;
  return {};
}

std::span<const FixedParam> material_fixed_params(std::int32_t model_number) {
  if (model_number == kKulhawyPhoonModel) return kKulhawyFixed;
  return {};
}

ParamVerdict judge(const ParamCheck& check, double value) {
  switch (check.rule) {
    case ParamRule::positive:
      return std::isfinite(value) && value >= kSmallestPositive ? ParamVerdict::taken : ParamVerdict::below;
    case ParamRule::not_negative:
      return std::isfinite(value) && value >= 0.0 ? ParamVerdict::taken : ParamVerdict::below;
    case ParamRule::angle:
      if (!(value >= kSmallestPositive)) return ParamVerdict::below;
      return value < 90.0 ? ParamVerdict::taken : ParamVerdict::above;
  }
  return ParamVerdict::below;
}

std::string_view refusal_message(const ParamCheck& check, ParamVerdict verdict) {
  switch (verdict) {
    case ParamVerdict::taken: return {};
    case ParamVerdict::below: return check.message;
    case ParamVerdict::above: return check.above_message;
  }
  return {};
}

std::span<const ParamCheck> material_param_checks(std::int32_t model_number) {
  for (const ModelChecks& m : kModelChecks)
    if (m.number == model_number) return m.checks;
  return {};
}

const ParamCheck* material_param_check(std::int32_t model_number, int slot) {
  for (const ParamCheck& c : material_param_checks(model_number))
    if (c.slot == slot) return &c;
  return nullptr;
}

std::optional<RefusedValue> refused_input_value(const ProjectModel& project, std::int32_t section, bool ranges) {
  Found found;
  found.ranges = ranges;
  const AnalysisOptions& options = project.ANALYSISOPTIONS;
  // Departure: a file's maximum pile length is held to its field's range as well; one above it
  // overflowed on the way and stopped the run blaming a layer's resistance or unit weight.
  found.check(options.MAXPILELENGTH, kMaxPileLengthRange, "MAXPILELENGTH", kOptions, 0,
              "The maximum pile length must be greater than zero and at most 1E+300");
  found.check(options.PILEHEADDEPTH, kHeadDepthRange, "PILEHEADDEPTH", kOptions, 0,
              "The pile head depth must be 0 to 1E+300");
  found.check(options.SHAFTREDUCTIONFACTOR, kShaftReductionRange, "SHAFTREDUCTIONFACTOR", kOptions, 0,
              "The reduction factor of the internal shaft resistance must be 0 to 1");
  found.check(options.ICPROUGHNESS, kRoughnessRange, "ICPROUGHNESS", kOptions, 0,
              "The pile surface roughness Rcla must be 0 to 1E+300");
  found.finite(project.PILEHEADLOAD.SETTLEMENTLOAD, "SETTLEMENTLOAD", {}, 0,
               "The axial load for settlement must be a finite number");
  found.code(options.SELECTEDPILETYPE, kDrivenPile, kBoredPile,
             labelled_value("SELECTEDPILETYPE", kOptions, 0, "Pile Type", "must be 1 (driven) or 2 (bored)"));
  found.check(project.SOILLAYERTABLE.WATERTABLEDEPTH, kWaterDepthRange, "WATERTABLEDEPTH", {}, 0,
              "The depth of the water table must be 0 or more");
  if (section >= 1 && section <= kMaxSections) section_values(found, project.PILESECTIONTABLE, section);
  cpt_values(found, project.CPTSTORE);
  const int layers = std::clamp<int>(project.SOILLAYERTABLE.NUMLAYERS, 0, kMaxLayers);
  end_bearing_loading(found, project, layers);
  for (int l = 1; l <= layers && !found.refused; ++l) layer_values(found, project, l);

  const SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;
  const int n = std::clamp<int>(options.NUMPILELENGTHS, 0, kMaxPileLengths);
  for (int i = 1; i <= n && !found.refused; ++i) {
    if (lengths.SELECTED[i] != 1) continue;
    found.check(lengths.FLEMINGMS[i], kFlemingMsRange, "FLEMINGMS", kLength, i, "Fleming's Ms must be 0 to 1E+300");
    found.check(lengths.FLEMINGKE[i], kFlemingKeRange, "FLEMINGKE", kLength, i, "Fleming's Ke must be 0 to 1");
    found.check(lengths.FLEMINGEB[i], kFlemingEbRange, "FLEMINGEB", kLength, i,
                "Fleming's Eb must be greater than zero and at most 1E+12");
  }
  return found.refused;
}

std::optional<RefusedValue> refused_older_fleming_value(const ProjectModel& project) {
  Found found;
  const SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;
  found.check(lengths.OLDFLEMINGMS, kOlderFlemingMsRange, "OLDFLEMINGMS", {}, 0, "Fleming's Ms must be 0 to 1");
  found.check(lengths.OLDFLEMINGKE, kFlemingKeRange, "OLDFLEMINGKE", {}, 0, "Fleming's Ke must be 0 to 1");
  found.check(lengths.OLDFLEMINGEB, kFlemingEbRange, "OLDFLEMINGEB", {}, 0,
              "Fleming's Eb must be greater than zero and at most 1E+12");
  return found.refused;
}

}  // namespace model
