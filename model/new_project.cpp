#include "model/new_project.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/layer_records.h"
#include "model/material_codes.h"
#include "model/records_project.h"
#include "model/section_properties.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "services/dates.h"

namespace model {
namespace {

constexpr std::int32_t rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return red + 256 * green + 65536 * blue;
}

// Single-precision constants of the system, widened exactly as it widens them.
constexpr double single(float value) { return static_cast<double>(value); }

template <typename Target, std::size_t N>
void put(Target& target, const double (&values)[N], int first = 1) {
  for (std::size_t k = 0; k < N; ++k) target[first + static_cast<int>(k)] = values[k];
}

// The results charts' colour of each pile section.
constexpr std::int32_t kSectionChartColours[kMaxSections] = {
    rgb(0, 0, 0),     rgb(0, 0, 255),   rgb(128, 0, 0), rgb(0, 128, 255), rgb(255, 0, 0),
    rgb(255, 128, 0), rgb(0, 128, 0),   rgb(0, 255, 0), rgb(0, 128, 128), rgb(0, 64, 128)};

// "Pile Section 1" to "Pile Section 10", the number without leading blanks.
void put_section_name(PileSectionTable& sections, int s) {
  constexpr std::string_view prefix = "Pile Section ";
  char name[kSectionNameLength];
  prefix.copy(name, prefix.size());
  const auto written = std::to_chars(name + prefix.size(), name + sizeof name, s);
  sections.SECTIONNAME[s] = std::string_view(name, static_cast<std::size_t>(written.ptr - name));
}

void title_block(ProjectModel& m) {
  ProjectTitle& t = m.PROJECTTITLE;
  t.TITLE.fill_blank();
  t.JOBNUMBER.fill_blank();
  t.ENGINEER.fill_blank();
  t.DESCRIPTION.fill_blank();
  t.CLIENT.fill_blank();
  int year = 0, month = 0, day = 0;
  services::IOsDateNow(year, month, day);
  services::IDateAsString(t.PROJECTDATE, year, month, day);
}

void options_and_factors(ProjectModel& m) {
  m.ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  DesignFactors& f = m.DESIGNFACTORS;
  f.STANDARD = 5;
  f.SLSCHECK = 1;
  m.PILEINFO.LEGACYCODE = 9;

  f.SHAFTFACTOR1 = f.TENSIONFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = 0.5;
  f.SHAFTFACTOR2 = f.TOTALFACTOR2 = f.BASEFACTOR2 = f.TENSIONFACTOR2 = 0.5;
  f.MODELFACTOR = 1.4;
  f.TENSIONLOAD1 = f.COMPRESSIONLOAD1 = f.TENSIONLOAD2 = f.COMPRESSIONLOAD2 = 0.0;

  PileInfo& pile = m.PILEINFO;
  pile.PLUGGED = 1;
  m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.8;
  pile.CURRENTZONEABOVE = 0.0;
  pile.CURRENTZONEBELOW = 0.0;
  m.ANALYSISOPTIONS.UNITFLAG = kUnitsSI;
  pile.PROFILEWITHRESULTS = 0;
  pile.ADVANCEDINPUT = 1;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = 0.001;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = 0.65;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 50000.0;
}

void pile(ProjectModel& m) {
  PileSectionTable& sections = m.PILESECTIONTABLE;
  PileInfo& pile = m.PILEINFO;
  sections.NUMSECTIONS = 1;
  m.ANALYSISOPTIONS.MAXPILELENGTH = 25.0;
  m.SOILLAYERTABLE.GROUNDELEVATION = 0.0;
  m.ANALYSISOPTIONS.PILEHEADDEPTH = 0.0;
  pile.PILEWIDTH = single(0.6f);
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = kDrivenPile;
  sections.SECTIONTYPE.fill(kSectionCircular);
  pile.CURRENTSECTIONTYPE = kSectionCircular;
  sections.PIPEEND.fill(kPipeClosed);
  m.ANALYSISOPTIONS.MINPILELENGTH = 0.0;
  pile.PILELENGTH = 25.0;
  m.PILEHEADLOAD.LOADINCREMENTS = 10;

  put(pile.CURRENTDIMS, {single(0.6f), 0.5, single(0.05f), single(0.05f)});
  pile.CURRENTMODULUS = 35000000.0;
  pile.PERIMETER = 0.0;
  pile.AREA = 0.0;
  PILESECTIONPROPERTIES(pile.CURRENTSECTIONTYPE, pile.CURRENTDIMS[1], pile.CURRENTDIMS[2],
                        pile.CURRENTDIMS[3], pile.CURRENTDIMS[4], pile.PERIMETER, pile.AREA,
                        pile.TOEAREA, pile.SECONDMOMENT);

  sections.SECTIONPROPS[1][1] = pile.CURRENTMODULUS;
  for (int k = 1; k <= 4; ++k) sections.SECTIONPROPS[1][k + 1] = pile.CURRENTDIMS[k];

  for (int s = 1; s <= kMaxSections; ++s) put_section_name(sections, s);

  SettlementPileLengths& lengths = m.SETTLEMENTPILELENGTHS;
  lengths.SELECTED.fill(0);
  const int n = m.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int i = n - 9; i <= n; ++i) lengths.SELECTED[i] = 1;
}

void old_layer(SoilLayerProps& old, int layer, std::string_view name, std::int32_t colour,
               std::int32_t soil_type, std::int32_t method, const double (&params)[8]) {
  old.OLDNAME[layer] = name;
  old.OLDCOLOUR[layer] = colour;
  old.BELOWWATERTABLE[layer] = 1;
  old.OLDSOILTYPE[layer] = soil_type;
  old.OLDSTRENGTHINPUT[layer] = 1;
  old.OLDMETHODCODE[layer] = method;
  put(old.OLDPARAMS[layer], params);
  old.OLDLAYEROPTIONS[layer].fill(1);
}

void soil(ProjectModel& m) {
  SoilLayerTable& layers = m.SOILLAYERTABLE;
  layers.NUMLAYERS = 1;
  // Departure: the rule leaves the layer's material as the previous project left it, but the new
  // project has one material: a layer naming another shows one material in the Soil Layers grid,
  // none in its figure, and is refused by the run.
  layers.LAYERMATERIAL[1] = 1;
  layers.LAYERTOP[1] = 0.0;
  layers.LAYERBOTTOM[1] = -30.0;
  layers.LAYERTHICKNESS[1] = 30.0;

  old_layer(m.SOILLAYERPROPS, 1, "FHWA Sand - Bored Pile", rgb(224, 244, 246), 3, 15,
            {17.0, 35.0, single(1.2f), 0.0, 0.0, 0.0, 0.0, 0.0});

  m.TZQZMODELTABLE.FSMAX.fill(kStartShaftLimit);
  m.TZQZMODELTABLE.FBMAX.fill(kStartBaseLimit);
  layers.DOWNDRAGFLAG[1] = 0;
  layers.DOWNDRAGLOAD[1] = 0.0;

  for (int set = kDrivenSet; set <= kBoredSet; ++set) {
    MaterialSet& materials = m.MATERIALSET[set];
    materials.NUMMATERIALS = 1;
    materials.MATERIALCOLOUR[1] = rgb(224, 244, 246);
    materials.MATERIALNAME[1] = set == kDrivenSet ? "API Clay" : "FHWA Clay";
    materials.MATERIALSOILTYPE[1] = kSoilCohesive;
    // The first method of the set's clay list: API clay, FHWA clay.
    GETMODELNUMFROMMENUNUM(1, materials.MODELNUMBER[1], kSoilCohesive,
                           set == kDrivenSet ? kDrivenPile : kBoredPile);
    // Departure: the rule gives slot 3 of this clay 0.5, but no routine reads slot 3 of API or
    // FHWA clay and the material dialog's OK stores 0 there (a slot it never shows): with 0.5
    // an OK without an edit would change the project, and over results ask to delete them.
    put(materials.MATERIALPARAMS[1], {17.0, 50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  }

  layers.LAYERTHICKNESS[2] = 15.0;
  old_layer(m.SOILLAYERPROPS, 2, "General Rock - Bored Pile", rgb(236, 232, 156), 4, 24,
            {20.0, 5.0, 0.63, 0.5, 2.5, 480000.0, 0.25, 0.0});
  layers.DOWNDRAGFLAG[2] = 0;
  layers.DOWNDRAGLOAD[2] = 0.0;
}

void loads_and_curves(ProjectModel& m) {
  m.PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;
  m.PILEINFO.LOADDIRECTION = 1;
  m.TZCURVESELECTION.count = 1;
  m.TZCURVESELECTION.nodes[1] = 2;

  for (int layer = 1; layer <= kUserCurveLayers; ++layer) put_start_curve_points(m.USERCURVETABLE, layer);
}

void chart_styles(ProjectModel& m) {
  PlotSettings& plot = m.PLOTSETTINGS;
  plot.CHARTITEMOTHERS = {1, 3, 4, 5};
  plot.CHARTITEMOPENPIPE = {1, 2, 3, 4};

  CapacityChartCurveStyle& styles = m.CAPACITYCHARTCURVESTYLE;
  styles.COLOUR = {rgb(0, 128, 192), rgb(0, 0, 255), rgb(0, 191, 0)};
  styles.LINETHICKNESS = {2, 2, 2};
  styles.LINETYPE = {0, 0, 0};

  constexpr std::int32_t first_ten[] = {0,        32768,   12615935, 12566272, 12517567,
                                        16744576, 8421631, 4194432,  49087,    32768};
  for (int c = 1; c <= 10; ++c) plot.CURVECOLOUR[c] = first_ten[c - 1];
  for (int c = 11; c <= 18; ++c) plot.CURVECOLOUR[c] = plot.CURVECOLOUR[c - 8];
  plot.CURVECOLOUR[19] = plot.CURVECOLOUR[3];
  plot.CURVECOLOUR[20] = plot.CURVECOLOUR[4];
  plot.CURVELINETHICKNESS.fill(2);
  for (int c = 1; c <= kDesignCurves; ++c)
    plot.CURVELINETYPE[c] = (c % 2 == 0 && c <= 18) ? 3 : 0;

  for (int s = 1; s <= kMaxSections; ++s) plot.SECTIONCOLOUR[s] = kSectionChartColours[static_cast<std::size_t>(s - 1)];
  plot.SECTIONSHOWN.fill(1);
}

void cpt(ProjectModel& m) {
  CptStore& store = m.CPTSTORE;
  store.NUMCPT = 0;
  store.SELECTEDCPT = 0;
  store.DISPLAYEDCPT = 1;
  m.SELECTEDCPTDATA.SELPOINTCOUNT = 2;
  m.SELECTEDCPTDATA.SELDEPTH.fill(0.0);
  m.CPTPLOTCOLUMNS = {1, 2, 3, 4, 5};
  for (int k = 1; k <= kMaxCptRecords; ++k) new_cpt_position_options(m, k);
  store.TOPDISTANCE = 0.0;
  m.CPTCALCOPTION = 1;
  m.CPTCALCPARAMS = {0.0, 0.0, 0.0};
  m.CPTPLOTOPTION = 1;
}

}  // namespace

void new_cpt_position_options(ProjectModel& project, std::int32_t k) {
  if (k < 1 || k > kMaxCptRecords) return;
  CptStore& store = project.CPTSTORE;
  // The unit weights and the pressure are SI values; a position freed in an English project
  // takes them in its units, as a unit switch would have left them.
  const bool english = project.ANALYSISOPTIONS.UNITFLAG != kUnitsSI;
  const auto in_units = [english](double si, double factor) { return si_value_in_units(si, factor, english); };
  store.CPTGROUNDLEVEL[k] = project.SOILLAYERTABLE.GROUNDELEVATION;
  store.CPTAREARATIO[k] = 0.8;
  store.CPTSOILWEIGHT[k] = in_units(19.0, UnitConstants::knm3_per_pcf);
  store.CPTWATERWEIGHT[k] = in_units(9.81, UnitConstants::knm3_per_pcf);
  store.CPTWATERDEPTH[k] = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  store.CPTATMPRESSURE[k] = in_units(100.0, UnitConstants::kpa_per_psf);
  store.CPTNKT[k] = 14.0;
  store.CPTAVERAGING[k] = 1;
  store.CPTUSELEVELS[k] = 0;
  store.CPTDRILLOUT[k] = 0.0;
}

// The order of the steps matters: the section properties use the dimensions set before them,
// and the CPT records take the ground level and water table depth as they stand by then.
void DEFAULTNEWINPUTFILE(ProjectModel& project) {
  // Departure: the rule keeps some of the project before's values (the water table, the ICP
  // roughness, the sections' zones above and below, Fleming's Eb, the layers' T-Z and Q-Z moduli)
  // as they stand and sets the new project to SI, so after an English project each would be a
  // number of the other system. The project before is first switched to SI as the unit switch
  // does it (each T-Z modulus by the kind it was entered as); the values set below replace the rest.
  if (project.ANALYSISOPTIONS.UNITFLAG == kUnitsEnglish) (void)switch_input_units(project, kToSI);
  // A new project's values were never switched: the copy a unit switch kept would put back the
  // last project's. The T-Z moduli New keeps keep the kinds they were entered as.
  forget_unit_switch_copy(project);
  title_block(project);
  options_and_factors(project);
  pile(project);
  soil(project);
  loads_and_curves(project);
  chart_styles(project);
  cpt(project);
}

void new_pile_section_slot(ProjectModel& project, std::int32_t s) {
  if (s < 1 || s > kMaxSections) return;
  PileSectionTable& sections = project.PILESECTIONTABLE;
  put_section_name(sections, s);
  sections.SECTIONTYPE[s] = kSectionCircular;
  sections.SECTIONPROPS[s].fill(0.0);
  sections.PIPEEND[s] = kPipeClosed;
  sections.ZONEABOVE[s] = 0.0;
  sections.ZONEBELOW[s] = 0.0;
  sections.LCPCCATEGORY[s] = 1;
  sections.LCPCGROUP[s] = 1;
  sections.SECTIONLINETHICK[s] = 3;
  sections.SECTIONDRAWCOLOUR[s] = rgb(0, 0, 255);
  PlotSettings& plot = project.PLOTSETTINGS;
  plot.SECTIONCOLOUR[s] = kSectionChartColours[static_cast<std::size_t>(s - 1)];
  plot.SECTIONLINETYPE[s] = 0;
  plot.SECTIONLINETHICKNESS[s] = 2;
  plot.SECTIONSHOWN[s] = 1;
}

}  // namespace model
