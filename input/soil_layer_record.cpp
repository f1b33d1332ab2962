#include "input/soil_layer_record.h"
#include "input/view_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "model/layer_records.h"

namespace input {
namespace {

constexpr double kAtmosphereKpa = 101.3;
constexpr double kPsfToKpa = 0.04788025903;
constexpr double kPsiToKpa = 6.894757301;

struct CodeRow {
  std::int32_t pile_type;
  std::int32_t soil_class;
  std::array<std::int32_t, 7> codes;  // by model-menu position 0 (SPT-N) to 6; 0 none
};

constexpr std::array<CodeRow, 5> kCodes{{
    {1, kClassCohesive, {120, 121, 123, 124, 200, 0, 0}},
    {1, kClassGranular, {130, 131, 133, 134, 135, 136, 300}},
    {2, kClassCohesive, {220, 221, 250, 0, 0, 0, 0}},
    {2, kClassGranular, {230, 231, 232, 233, 234, 350, 0}},
    {2, kClassRock, {240, 241, 400, 0, 0, 0, 0}},
}};

constexpr std::int32_t rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

constexpr std::array<std::int32_t, 10> kColours{rgb(224, 244, 246), rgb(236, 232, 156), rgb(97, 245, 139),
                                                rgb(30, 228, 246),  rgb(242, 187, 100), rgb(170, 170, 255),
                                                rgb(244, 112, 72),  rgb(203, 203, 152), rgb(141, 90, 237),
                                                rgb(252, 90, 241)};

bool english(std::int32_t unit_flag) { return unit_flag == model::kUnitsEnglish; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Every field of layer `from` of the per-layer record, with its thickness, second text and the
// records every layer keeps (models, limits, downdrag, curves, p-multiplier), into layer `to`.
void copy_layer(model::ProjectModel& project, int from, int to) {
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  p.OLDSOILTYPE[to] = p.OLDSOILTYPE[from];
  p.BELOWWATERTABLE[to] = p.BELOWWATERTABLE[from];
  p.OLDCOLOUR[to] = p.OLDCOLOUR[from];
  p.OLDSTRENGTHINPUT[to] = p.OLDSTRENGTHINPUT[from];
  p.OLDMETHODCODE[to] = p.OLDMETHODCODE[from];
  p.OLDPARAMS[to] = p.OLDPARAMS[from];
  p.OLDNAME[to] = p.OLDNAME[from];
  p.OLDLAYEROPTIONS[to] = p.OLDLAYEROPTIONS[from];
  project.SOILLAYERTABLE.LAYERTHICKNESS[to] = project.SOILLAYERTABLE.LAYERTHICKNESS[from];
  model::move_layer_records(project, from, to);
  soil_layer_descriptions()[to] = soil_layer_descriptions()[from];
}

// What a new and an inserted layer share: a cohesive layer below the water table with strength
// input 1, every default box set, both curve options 1, and parameters (1) to (3) given.
void fill_new_layer(model::ProjectModel& project, int layer, double thickness, double unit_weight, double strength) {
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  const bool driven = project.ANALYSISOPTIONS.SELECTEDPILETYPE == 1;
  project.SOILLAYERTABLE.LAYERTHICKNESS[layer] = thickness;
  p.BELOWWATERTABLE[layer] = 1;
  p.OLDSOILTYPE[layer] = kClassCohesive;
  p.OLDSTRENGTHINPUT[layer] = kStrengthValue;
  p.OLDMETHODCODE[layer] = driven ? 121 : 221;
  for (int k = 1; k <= model::kOldLayerOptions; ++k) p.OLDLAYEROPTIONS[layer][k] = 1;
  for (int k = 1; k <= model::kMaterialParams; ++k) p.OLDPARAMS[layer][k] = 0.0;
  p.OLDPARAMS[layer][1] = unit_weight;
  p.OLDPARAMS[layer][2] = strength;
  p.OLDPARAMS[layer][3] = driven ? 0.5 : 0.55;
}

}  // namespace

std::int32_t layer_model_code(std::int32_t pile_type, std::int32_t soil_class, std::int32_t position,
                              std::int32_t below_water) {
  if (soil_class == kClassNull) return below_water == 1 ? 150 : 100;
  if (position < 0 || position > 6) return 0;
  for (const CodeRow& row : kCodes)
    if (row.pile_type == pile_type && row.soil_class == soil_class)
      return row.codes[static_cast<std::size_t>(position)];
  return 0;
}

std::int32_t layer_colour_preset(std::int32_t layer) {
  const std::int32_t entry = layer >= 1 ? (layer - 1) % 10 : 0;
  return kColours[static_cast<std::size_t>(entry)];
}

std::string soil_layer_list_item(std::int32_t layer, std::string_view name, std::size_t width) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), layer);
  std::string item(digits.data(), error == std::errc{} ? end : digits.data());
  item.append(layer <= 9 ? 5 : 3, ' ');
  item.append(name);
  if (item.size() > width) {
    std::size_t cut = width;
    // Back off continuation bytes so that the cut falls between characters.
    while (cut > 0 && (static_cast<unsigned char>(item[cut]) & 0xC0U) == 0x80U) --cut;
    item.resize(cut);
  }
  while (!item.empty() && (item.back() == ' ' || item.back() == '\0')) item.pop_back();
  return item;
}

std::int32_t& CURRENTSOILLAYER() { return view_state().current_soil_layer; }

model::Array<model::Text<model::kNameLength>, kMaxSoilLayers>& soil_layer_descriptions() {
  return view_state().soil_layer_descriptions;
}

void reset_soil_layer_state() {
  CURRENTSOILLAYER() = 0;
  soil_layer_descriptions() = ViewState::blank_descriptions();
}

void NEWSOILLAYER(model::ProjectModel& project) {
  const std::int32_t n = project.SOILLAYERTABLE.NUMLAYERS;
  if (n < 1 || n > kMaxSoilLayers) return;
  const bool si = !english(project.ANALYSISOPTIONS.UNITFLAG);
  fill_new_layer(project, n, si ? 10.0 : 32.80839895, si ? 18.0 : 114.5858463, si ? 35.0 : 730.9901974);
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  p.OLDCOLOUR[n] = layer_colour_preset(n);
  p.OLDNAME[n].assign("New Layer");
  // Departure: the new layer's models, downdrag, curves and p-multiplier are a new project's,
  // not what a layer deleted before left in the slot.
  model::put_fresh_layer_records(project, n);
  project.TZQZMODELTABLE.FSMAX[n] = si ? 3000.0 : 62656.3;
  project.TZQZMODELTABLE.FBMAX[n] = si ? 900000.0 : 18796890.79;
}

void INSERTLAYERLIST(model::ProjectModel& project, std::int32_t layer) {
  std::int32_t& count = project.SOILLAYERTABLE.NUMLAYERS;
  const std::int32_t old_count = std::clamp(count, 0, kMaxSoilLayers);
  if (old_count >= kMaxSoilLayers) return;
  const int k = std::clamp(layer, 1, old_count + 1);
  count = old_count + 1;
  for (int from = old_count; from >= k; --from) copy_layer(project, from, from + 1);
  // Departure: besides this list's own fields, each layer below takes the records every layer
  // keeps, and the new one gets a new project's but for the fixed limits below, as the Soil
  // Layers grid does: otherwise each layer below would run with the models and downdrag of the
  // one above it.
  model::put_fresh_layer_records(project, k);
  // Fixed numbers whatever the unit system.
  fill_new_layer(project, k, 10.0, 18.0, 35.0);
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  p.OLDCOLOUR[k] = kColours[0];
  p.OLDNAME[k].assign("New Layer Inserted");
  soil_layer_descriptions()[k].assign("Clay");
  project.TZQZMODELTABLE.FSMAX[k] = 1000.0;
  project.TZQZMODELTABLE.FBMAX[k] = 90000.0;
}

void DELETELAYERLIST(model::ProjectModel& project, std::int32_t layer) {
  std::int32_t& count = project.SOILLAYERTABLE.NUMLAYERS;
  if (count > kMaxSoilLayers) count = kMaxSoilLayers;
  if (layer < 1 || layer > count) return;
  for (int from = layer + 1; from <= count; ++from) copy_layer(project, from, from - 1);
  // Departure: the slot the last layer leaves gets a new project's per-layer records, as in the
  // Soil Layers grid, so that a layer added later does not take them over.
  model::put_fresh_layer_records(project, count);
  --count;
}

double friction_angle_from_strength(std::int32_t kind, double s, std::int32_t unit_flag) {
  if (kind == kStrengthSptN) {
    const double n = s;
    if (n <= 4.0) return 28.0;
    if (n <= 10.0) return n / 3.0 + 26.6667;
    if (n <= 30.0) return 0.3 * n + 27.0;
    if (n <= 50.0) return 0.25 * n + 28.5;
    if (n <= 60.0) return 0.2 * n + 31.0;
    return 43.0;
  }
  if (kind == kStrengthCpt) {
    const double qc = english(unit_flag) ? s * kPsiToKpa : s * 1000.0;
    const double x = qc / kAtmosphereKpa;
    if (x <= 20.0) return 30.0;
    if (x <= 40.0) return 0.25 * x + 25.0;
    if (x <= 200.0) return 0.0625 * x + 32.5;
    return 45.0;
  }
  return s;
}

double beta_driven_sand(double phi) { return phi < 5.1 ? 0.1 : std::tan(radians(phi - 5.0)); }

double nq_api_driven(double phi) {
  if (phi < 20.0) return 8.0;
  if (phi < 25.0) return 0.8 * phi - 8.0;
  if (phi < 30.0) return 1.6 * phi - 28.0;
  if (phi < 35.0) return 4.0 * phi - 100.0;
  if (phi < 40.0) return 2.0 * phi - 30.0;
  return 50.0;
}

double undrained_strength_kpa(std::int32_t kind, double s, std::int32_t unit_flag) {
  if (kind == kStrengthSptN) return 5.0 * s;
  if (kind == kStrengthCpt) return english(unit_flag) ? s * 0.344737865 : s * 50.0;
  return english(unit_flag) ? s * kPsfToKpa : s;
}

double alpha_bored_clay(double su_kpa) {
  const double x = su_kpa / kAtmosphereKpa;
  if (x < 1.5) return 0.55;
  if (x <= 2.5) return 0.7 - 0.1 * x;
  return 0.4;
}

double beta_bored_sand(std::int32_t code, double z) {
  switch (code) {
    case 231: return std::clamp(1.5 - 0.245 * std::sqrt(z), 0.25, 1.2);
    case 232: return std::clamp(2.0 - 0.15 * std::pow(z, 0.75), 0.25, 1.8);
    case 233: return std::clamp(3.4 * std::exp(-0.085 * z), 0.25, 3.0);
    default: return 0.0;
  }
}

double k0_rational_beta(std::int32_t kind, double s, std::int32_t unit_flag) {
  double phi = s;
  double n60 = 0.0;
  if (kind == kStrengthSptN) {
    phi = 27.5 + 9.2 * std::log10(s);
    n60 = s;
  } else if (kind == kStrengthCpt) {
    phi = friction_angle_from_strength(kind, s, unit_flag);
    n60 = 0.0002 * (english(unit_flag) ? s * kPsiToKpa : s * 1000.0);
  } else {
    n60 = std::pow(10.0, (phi - 27.5) / 9.2);
  }
  const double sine = std::sin(radians(phi));
  const double k0 = (1.0 - sine) * std::pow(0.3526340218 * n60, sine);
  return std::min(k0, (1.0 + sine) / (1.0 - sine));
}

double rock_strength_mpa(std::int32_t kind, double s, std::int32_t unit_flag) {
  if (kind == kStrengthSptN) return s / 100.0;
  if (kind == kStrengthCpt) return english(unit_flag) ? s * 0.0006894757 : s * 0.1;
  return english(unit_flag) ? s * 0.0068947573 : s;
}

double rock_mass_modulus(double qu_mpa, std::int32_t unit_flag) {
  return (english(unit_flag) ? 31183.11358 : 215000.0) * std::sqrt(qu_mpa);
}

}  // namespace input
