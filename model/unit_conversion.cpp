#include "model/unit_conversion.h"

#include <algorithm>
#include <memory>

#include "model/material_models.h"

namespace model {
namespace {

using U = UnitConstants;

// The factors of the project model, each the SI value of one English unit.
constexpr double kLength = U::m_per_ft;
constexpr double kForce = U::kn_per_kip;
constexpr double kStress = U::kpa_per_psf;
constexpr double kUnitWeight = U::knm3_per_pcf;  // also stress per length
constexpr double kModulus = U::kpa_per_ksf;
constexpr double kArea = U::m2_per_ft2;
constexpr double kConeResistance = U::mpa_per_tsf;
constexpr double kPorePressure = U::kpa_per_psi;

class Converter {
 public:
  explicit Converter(std::int32_t direction) : to_english_(direction == kToEnglish) {}

  void operator()(double& value, double factor) const {
    value = to_english_ ? value / factor : value * factor;
  }

 private:
  bool to_english_;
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

// The factor of a layer's T-Z modulus (Em of the rock model, Ef of Mosher's), 0 when it is not
// converted. Index 0 takes the model that the material picks.
double tz_modulus_factor(std::int32_t tz_model, std::int32_t material) {
  const std::int32_t used = tz_model == kTzAutomatic ? material_model(material).tz_model : tz_model;
  if (used == kTzONeillHassanRock) return kStress;
  if (used == kTzMosherSand) return kUnitWeight;
  return 0.0;
}

void section_dimensions(const Converter& convert, std::int32_t type,
                        Array<double, kSectionValues>& values) {
  // values[2..5] are dimensions 1 to 4.
  switch (type) {
    case kSectionCircular:
    case kSectionOctagonal:
      convert(values[2], kLength);
      break;
    case kSectionRectangular:
    case kSectionPipe:
      convert(values[2], kLength);
      convert(values[3], kLength);
      break;
    case kSectionH:
      for (int k = 2; k <= 5; ++k) convert(values[k], kLength);
      break;
    case kSectionUserDefined:
      convert(values[2], kLength);  // perimeter / pi
      convert(values[3], kLength);  // perimeter
      convert(values[4], kArea);    // toe area
      convert(values[5], kLength);  // diameter of the circle of the toe area
      break;
    default:
      break;
  }
}

}  // namespace

void FUNDARAINPUTUNITCONVERSION(ProjectModel& project, std::int32_t direction) {
  const Converter convert(direction);
  AnalysisOptions& options = project.ANALYSISOPTIONS;

  convert(options.MINPILELENGTH, kLength);
  convert(options.MAXPILELENGTH, kLength);
  convert(options.PILEHEADDEPTH, kLength);
  convert(project.PILEHEADLOAD.SETTLEMENTLOAD, kForce);

  // Fleming's Eb per analysed length; Ms and Ke are ratios.
  const int lengths = clamped(options.NUMPILELENGTHS, kMaxPileLengths);
  for (int i = 1; i <= lengths; ++i) convert(project.SETTLEMENTPILELENGTHS.FLEMINGEB[i], kStress);

  convert(options.ICPROUGHNESS, kLength);

  PileSectionTable& sections = project.PILESECTIONTABLE;
  const int section_count = clamped(sections.NUMSECTIONS, kMaxSections);
  for (int s = 1; s <= section_count; ++s) {
    convert(sections.SECTIONPROPS[s][1], kModulus);
    section_dimensions(convert, sections.SECTIONTYPE[s], sections.SECTIONPROPS[s]);
    convert(sections.ZONEABOVE[s], kLength);
    convert(sections.ZONEBELOW[s], kLength);
  }
  // The project-wide zone of the earlier path is a distance like the sections' zones.
  convert(project.PILEINFO.CURRENTZONEABOVE, kLength);
  convert(project.PILEINFO.CURRENTZONEBELOW, kLength);

  for (int set = kDrivenSet; set <= kBoredSet; ++set) {
    MaterialSet& materials = project.MATERIALSET[set];
    const int count = clamped(materials.NUMMATERIALS, kMaxMaterials);
    for (int m = 1; m <= count; ++m) {
      const MaterialModel& row = material_model(materials.MODELNUMBER[m]);
      for (int k = 1; k <= kMaterialParams; ++k) {
        const double factor = param_factor(row.units[static_cast<std::size_t>(k - 1)]);
        if (factor != 0.0) convert(materials.MATERIALPARAMS[m][k], factor);
      }
    }
  }

  SoilLayerTable& layers = project.SOILLAYERTABLE;
  TzQzModelTable& tzqz = project.TZQZMODELTABLE;
  convert(layers.WATERTABLEDEPTH, kLength);
  const int layer_count = clamped(layers.NUMLAYERS, kMaxLayers);
  const MaterialSet& layer_set = material_set(project, options.SELECTEDPILETYPE);
  for (int l = 1; l <= layer_count; ++l) {
    convert(layers.LAYERTOP[l], kLength);
    convert(layers.LAYERBOTTOM[l], kLength);
    convert(layers.LAYERTHICKNESS[l], kLength);
    // A layer whose material is not in the set has no model number that a rule names.
    const int material = layer_material(project, l);
    const std::int32_t model = material != 0 ? layer_set.MODELNUMBER[material] : 0;
    const double tz_factor = tz_modulus_factor(tzqz.TZMODEL[l], model);
    if (tz_factor != 0.0) convert(tzqz.TZMODULUS[l], tz_factor);
    convert(tzqz.QZMODULUS[l], kModulus);
    convert(tzqz.FSMAX[l], kStress);
    convert(tzqz.FBMAX[l], kStress);
  }
  for (int l = 1; l <= layer_count; ++l) convert(layers.DOWNDRAGLOAD[l], kForce);

  // Both combinations' factored loads are forces, so a unit switch keeps their meaning.
  DesignFactors& factors = project.DESIGNFACTORS;
  convert(factors.COMPRESSIONLOAD1, kForce);
  convert(factors.TENSIONLOAD1, kForce);
  convert(factors.COMPRESSIONLOAD2, kForce);
  convert(factors.TENSIONLOAD2, kForce);

  // The options of every slot, with or without a record: a new record takes its slot's options.
  CptStore& cpt = project.CPTSTORE;
  for (int c = 1; c <= kMaxCptRecords; ++c) {
    convert(cpt.CPTSOILWEIGHT[c], kUnitWeight);
    convert(cpt.CPTWATERWEIGHT[c], kUnitWeight);
    convert(cpt.CPTATMPRESSURE[c], kStress);
  }
  // Shown and entered in the project's length unit, so a switch keeps the same distance.
  convert(cpt.TOPDISTANCE, kLength);
  // qt (CPTDERIVED1) is written by the CPT interpretation in MPa whatever the project's units,
  // and Ic (CPTDERIVED2) has none: neither is converted.
  const int records = clamped(cpt.NUMCPT, kMaxCptRecords);
  for (int c = 1; c <= records; ++c) {
    const int points = clamped(cpt.CPTPOINTCOUNT[c], kMaxCptPoints);
    for (int p = 1; p <= points; ++p) {
      convert(cpt.CPTDEPTH[c][p], kLength);
      convert(cpt.CPTQC[c][p], kConeResistance);
      convert(cpt.CPTFS[c][p], kPorePressure);
      convert(cpt.CPTU2[c][p], kPorePressure);
    }
    convert(cpt.CPTGROUNDLEVEL[c], kLength);
    convert(cpt.CPTWATERDEPTH[c], kLength);
    convert(cpt.CPTDRILLOUT[c], kLength);
  }

  // The working copy of the selected record: depth and qc; its qt copy stays in MPa.
  const std::int32_t selected = cpt.SELECTEDCPT;
  if (selected >= 1 && selected <= kMaxCptRecords) {
    SelectedCptData& sel = project.SELECTEDCPTDATA;
    sel.SELPOINTCOUNT = cpt.CPTPOINTCOUNT[selected];
    const int points = clamped(sel.SELPOINTCOUNT, kMaxCptPoints);
    for (int p = 1; p <= points; ++p) {
      convert(sel.SELDEPTH[p], kLength);
      convert(sel.SELQC[p], kConeResistance);
    }
    convert(sel.SELQCMAX, kConeResistance);
  }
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
