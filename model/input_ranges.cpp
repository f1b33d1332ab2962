#include "model/input_ranges.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/material_models.h"
#include "model/project_model.h"

namespace model {

bool in_range(const ValueRange& range, double value) {
  return std::isfinite(value) && value >= range.minimum && value <= range.maximum;
}

namespace {

// ---- the material models' checks, as the material dialog reads each model back ----

using R = ParamRule;

constexpr ParamCheck positive(int slot, std::string_view message, std::int32_t status) {
  return {slot, R::positive, message, status, false, {}};
}
constexpr ParamCheck not_negative(int slot, std::string_view message, std::int32_t status) {
  return {slot, R::not_negative, message, status, false, {}};
}
constexpr ParamCheck angle(int slot, std::string_view message, std::string_view above, std::int32_t status) {
  return {slot, R::angle, message, status, false, above};
}
constexpr ParamCheck from_cpt(ParamCheck check) {
  check.read_from_cpt = true;
  return check;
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
constexpr std::array kLcpc{
    unit_weight(141), from_cpt(positive(3, "LCPC Firction Coefficient Alpha must be greater than zero", 154)),
    from_cpt(positive(4, "LCPC End Bearing Coefficient Kc must be greater than zero", 154)),
    from_cpt(positive(5, "Limiting friction fs must be greater than zero", 154))};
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
constexpr std::array kUwaCpt{
    unit_weight(141), from_cpt(positive(3, "CPT soil behaviour type index Ic must be greater than zero", 154))};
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

// ---- the run's check of the project ----

struct Found {
  std::optional<RefusedValue> refused;
  bool ranges = true;

  // Holds the value to its range (or, without ranges, to being finite); the first refusal stays.
  void check(double value, const ValueRange& range, std::string_view name, std::string_view place,
             std::int32_t index, std::string_view rule) {
    if (refused) return;
    if (ranges ? in_range(range, value) : std::isfinite(value)) return;
    refused = RefusedValue{name, place, index, rule, value};
  }
  void finite(double value, std::string_view name, std::string_view place, std::int32_t index,
              std::string_view rule) {
    if (refused || std::isfinite(value)) return;
    refused = RefusedValue{name, place, index, rule, value};
  }
};

constexpr std::string_view kLayer = "soil layer";
constexpr std::string_view kLength = "pile length";

// A material's parameters: each a number, and each the dialog checks held to its check.
void material_values(Found& found, const MaterialSet& set, int m, int layer, bool cpt_selected) {
  const std::int32_t number = set.MODELNUMBER[m];
  for (int k = 1; k <= kMaterialParams; ++k)
    found.finite(set.MATERIALPARAMS[m][k], "MATERIALPARAMS", kLayer, layer,
                 "The parameters of the layer's material must be finite numbers");
  if (!found.ranges || found.refused) return;
  for (const ParamCheck& c : material_param_checks(number)) {
    if (c.read_from_cpt && cpt_selected) continue;
    const double value = set.MATERIALPARAMS[m][c.slot];
    const ParamVerdict verdict = judge(c, value);
    if (verdict == ParamVerdict::taken) continue;
    found.refused = RefusedValue{"MATERIALPARAMS", kLayer, layer, refusal_message(c, verdict), value};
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
    found.refused = RefusedValue{"LAYERBOTTOM", kLayer, layer, "The layer's bottom must not lie above its top",
                                 soil.LAYERBOTTOM[layer]};
  found.check(soil.DOWNDRAGLOAD[layer], kDowndragRange, "DOWNDRAGLOAD", kLayer, layer,
              "The downdrag force must be -1E+16 to 1E+16");
  const int m = layer_material(project, layer);
  if (m == 0) return;  // the run refuses the layer for its material
  const MaterialSet& set = material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  material_values(found, set, m, layer, project.CPTSTORE.SELECTEDCPT > 0);
  const TzQzModelTable& t = project.TZQZMODELTABLE;
  found.check(t.FSMAX[layer], kResistanceLimitRange, "FSMAX", kLayer, layer,
              "The maximum ultimate shaft resistance fs-max must be 0 or more");
  found.check(t.FBMAX[layer], kResistanceLimitRange, "FBMAX", kLayer, layer,
              "The maximum ultimate end bearing resistance fb-max must be 0 or more");
  curve_values(found, project, layer, set.MODELNUMBER[m]);
}

}  // namespace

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
  found.check(options.PILEHEADDEPTH, kHeadDepthRange, "PILEHEADDEPTH", {}, 0,
              "The pile head depth must be 0 to 1E+300");
  found.check(options.SHAFTREDUCTIONFACTOR, kShaftReductionRange, "SHAFTREDUCTIONFACTOR", {}, 0,
              "The reduction factor of the internal shaft resistance must be 0 to 1");
  found.check(options.ICPROUGHNESS, kRoughnessRange, "ICPROUGHNESS", {}, 0,
              "The pile surface roughness Rcla must be 0 to 1E+300");
  found.finite(project.PILEHEADLOAD.SETTLEMENTLOAD, "SETTLEMENTLOAD", {}, 0,
               "The axial load for settlement must be a finite number");
  found.check(project.SOILLAYERTABLE.WATERTABLEDEPTH, kWaterDepthRange, "WATERTABLEDEPTH", {}, 0,
              "The depth of the water table must be 0 or more");
  if (section >= 1 && section <= kMaxSections) {
    const PileSectionTable& sections = project.PILESECTIONTABLE;
    found.check(sections.ZONEABOVE[section], kZoneRange, "ZONEABOVE", {}, 0,
                "The end bearing distance above the pile toe must be 0 or more");
    found.check(sections.ZONEBELOW[section], kZoneRange, "ZONEBELOW", {}, 0,
                "The end bearing distance below the pile toe must be 0 or more");
  }
  const int layers = std::clamp<int>(project.SOILLAYERTABLE.NUMLAYERS, 0, kMaxLayers);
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
