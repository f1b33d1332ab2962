// The conversion of an older project into the current model, and the name and messages of the
// converted file.

#include "model/older_project.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/material_codes.h"
#include "model/section_properties.h"
#include "project_file_messages.h"
#include "services/fixed_text.h"

namespace model {
namespace {

using detail::kLineEnd;
using detail::kProductName;

// What a layer's older capacity method becomes in the material of the pile type's set.
enum class Params {
  keep,        // model number and parameters as they were
  copy,        // the eight parameters unchanged
  copy_x1000,  // parameters 2 and 8 times 1000 (older kPa values of moduli), the rest unchanged
  rock,        // as copy_x1000 for 1, 2, 3, 6, 7, 8; parameter 4 is 1.0 and 5 is 0.01
};

struct Conversion {
  std::int32_t model_number = 0;
  Params params = Params::keep;
};

struct MethodRow {
  std::int32_t method;
  Conversion to;
};

// The soil kinds of the older layer list. The numbers are today's, but 2 and 3 stand the other
// way round: the older list has 2 for a cohesive and 3 for a cohesionless soil.
constexpr std::int32_t kOlderNull = 1;
constexpr std::int32_t kOlderCohesive = 2;
constexpr std::int32_t kOlderCohesionless = 3;
constexpr std::int32_t kOlderRock = 4;

// The rows of one soil type and pile kind; the strength input SPT-N (2) is tested first where
// `spt` gives a model number.
struct MethodTable {
  std::int32_t soil;
  bool driven;
  std::int32_t spt;  // 0: the strength input is not tested
  std::initializer_list<MethodRow> rows;
};

const MethodTable kMethodTables[] = {
    {kOlderCohesive, true, 129,
     {{120, {129, Params::copy}}, {121, {101, Params::copy}}, {123, {103, Params::copy}},
      {124, {104, Params::copy_x1000}}, {200, {108, Params::copy}}}},
    {kOlderCohesive, false, 227, {{221, {201, Params::copy}}, {250, {203, Params::copy}}}},
    {kOlderCohesionless, true, 129,
     {{130, {129, Params::copy}}, {131, {121, Params::copy}}, {133, {123, Params::copy}},
      {134, {124, Params::copy_x1000}}, {135, {125, Params::copy_x1000}},
      {136, {126, Params::copy_x1000}}, {300, {128, Params::copy}}}},
    {kOlderCohesionless, false, 227,
     {{230, {227, Params::copy}}, {231, {221, Params::copy}}, {232, {222, Params::copy}},
      {233, {223, Params::copy}}, {234, {224, Params::copy}}, {350, {226, Params::copy}}}},
    {kOlderRock, true, 0,
     {{240, {129, Params::copy}}, {241, {141, Params::rock}}, {400, {247, Params::copy}}}},
    {kOlderRock, false, 0,
     {{240, {227, Params::copy}}, {241, {246, Params::copy_x1000}}, {400, {247, Params::copy}}}},
};

constexpr std::int32_t kSptInput = 2;

Conversion convert_method(std::int32_t soil, std::int32_t pile_type, std::int32_t strength,
                          std::int32_t method) {
  const bool driven = pile_type == kDrivenPile;
  for (const auto& table : kMethodTables) {
    if (table.soil != soil || table.driven != driven) continue;
    if (table.spt != 0 && strength == kSptInput) return {table.spt, Params::copy};
    for (const auto& row : table.rows)
      if (row.method == method) return row.to;
    return {};
  }
  return {};
}

void convert_layer_method(ProjectModel& project, int layer) {
  const auto& old = project.SOILLAYERPROPS;
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  Array<double, kMaterialParams> params = old.OLDPARAMS[layer];
  const std::int32_t number = translate_older_method(old.OLDSOILTYPE[layer], pile_type,
                                                     old.OLDSTRENGTHINPUT[layer], old.OLDMETHODCODE[layer], params);
  if (number == 0) return;
  if (number == kNullMaterial) {
    for (auto& set : project.MATERIALSET) {
      set.MODELNUMBER[layer] = number;
      set.MATERIALPARAMS[layer] = params;
    }
    return;
  }
  MaterialSet& set = material_set(project, pile_type);
  set.MODELNUMBER[layer] = number;
  set.MATERIALPARAMS[layer] = params;
}

}  // namespace

std::int32_t translate_older_method(std::int32_t soil_type, std::int32_t pile_type, std::int32_t strength_input,
                                    std::int32_t method, Array<double, kMaterialParams>& params) {
  if (soil_type == kOlderNull) {
    params.fill(0.0);
    return kNullMaterial;
  }
  const Conversion to = convert_method(soil_type, pile_type, strength_input, method);
  if (to.params == Params::keep) return 0;
  if (to.params == Params::copy) return to.model_number;
  params[2] *= 1000.0;
  params[8] *= 1000.0;
  if (to.params == Params::rock) {
    params[4] = 1.0;
    params[5] = 0.01;
  }
  return to.model_number;
}

void older_file_presets(ProjectModel& project) {
  auto& factors = project.DESIGNFACTORS;
  factors.STANDARD = 5;
  factors.SLSCHECK = 1;
  project.PILEINFO.LEGACYCODE = 1;
  for (double* f : {&factors.SHAFTFACTOR1, &factors.TENSIONFACTOR1, &factors.BASEFACTOR1,
                    &factors.TOTALFACTOR1, &factors.SHAFTFACTOR2, &factors.TOTALFACTOR2,
                    &factors.BASEFACTOR2, &factors.TENSIONFACTOR2})
    *f = 0.5;
  factors.MODELFACTOR = 1.4;
  factors.TENSIONLOAD1 = 0.0;
  factors.COMPRESSIONLOAD1 = 0.0;
  factors.TENSIONLOAD2 = 0.0;
  factors.COMPRESSIONLOAD2 = 0.0;
  project.PILEINFO.PROFILEWITHRESULTS = 0;
  project.RESULTSFLAG = 0;
  project.ANALYSISOPTIONS.PILEHEADDEPTH = 0.0;
  project.PILEINFO.PILELENGTH = project.ANALYSISOPTIONS.MAXPILELENGTH;
  // One increment per length would overrun the settlement run's step tables above their size.
  project.PILEHEADLOAD.LOADINCREMENTS = std::min(project.ANALYSISOPTIONS.NUMPILELENGTHS, kMaxLoadSteps);
  project.PILEINFO.ADVANCEDINPUT = 1;
  project.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = 0.01;
  project.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = 0.65;
  project.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 50000.0;
}

void FUNDARAV24INPUTPARAMETERS(ProjectModel& project) {
  // Pile lengths for settlement: the last five, or every one when there are fewer.
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, kMaxPileLengths);
  auto& selected = project.SETTLEMENTPILELENGTHS.SELECTED;
  selected.fill(0);
  for (int i = std::max(1, n - 4); i <= n; ++i) selected[i] = 1;

  // Pile section 1 from the current pile.
  const auto& pile = project.PILEINFO;
  auto& sections = project.PILESECTIONTABLE;
  sections.NUMSECTIONS = 1;
  sections.SECTIONNAME[1] = std::string_view("Pile Section 1");
  sections.SECTIONTYPE[1] = pile.CURRENTSECTIONTYPE;
  sections.SECTIONPROPS[1][1] = pile.CURRENTMODULUS;
  for (int k = 1; k <= 4; ++k) sections.SECTIONPROPS[1][k + 1] = pile.CURRENTDIMS[k];
  // Departure: the documented conversion copies the four current dimensions whatever the type,
  // but an older user-defined pile keeps its perimeter and toe area in PERIMETER and AREA, and
  // its dimensions 2 to 4 hold a new project's defaults: the copy would analyse another pile.
  // Here the section is the one the section dialog makes of that perimeter and toe area
  // (d1 = P / pi, d2 = P, d3 = the toe area, d4 = the diameter of the toe area's circle). The
  // file's second moment has no place in such a section: it stays in SECONDMOMENT as read,
  // where the file keeps it and the input listing and the lateral inputs read it.
  if (pile.CURRENTSECTIONTYPE == kSectionUserDefined) {
    auto& props = sections.SECTIONPROPS[1];
    props[2] = pile.PERIMETER * kUserSectionOneOverPi;
    props[3] = pile.PERIMETER;
    props[4] = pile.AREA;
    props[5] = std::sqrt(pile.AREA * kUserSectionFourOverPi);
  }
  sections.ZONEABOVE[1] = 0.0;
  sections.ZONEBELOW[1] = 0.0;
  project.ANALYSISOPTIONS.MINPILELENGTH = 0.0;

  // One material per older layer, in both sets.
  auto& layers = project.SOILLAYERTABLE;
  const int count = std::clamp(layers.NUMLAYERS, 0, kMaxLayers);
  for (auto& set : project.MATERIALSET) set.NUMMATERIALS = count;
  const auto& old = project.SOILLAYERPROPS;
  for (int i = 1; i <= count; ++i) {
    for (auto& set : project.MATERIALSET) {
      set.MATERIALCOLOUR[i] = old.OLDCOLOUR[i];
      set.MATERIALNAME[i] = old.OLDNAME[i];
    }
    layers.LAYERMATERIAL[i] = i;
    layers.LAYERTOP[i] = i == 1 ? layers.GROUNDELEVATION : layers.LAYERBOTTOM[i - 1];
    layers.LAYERBOTTOM[i] = layers.LAYERTOP[i] - layers.LAYERTHICKNESS[i];
    convert_layer_method(project, i);
    for (auto& set : project.MATERIALSET)
      GETSOILTYPEFROMMODELNUM(set.MODELNUMBER[i], project.ANALYSISOPTIONS.SELECTEDPILETYPE,
                              set.MATERIALSOILTYPE[i]);
  }

  layers.WATERTABLEDEPTH = 0.0;
  project.TZQZMODELTABLE.TZMODEL.fill(0);
  project.TZQZMODELTABLE.QZMODEL.fill(0);
  project.CPTSTORE.NUMCPT = 0;
  project.CPTSTORE.SELECTEDCPT = 0;
  project.RESULTSFLAG = 0;
}

std::string converted_file_name(std::string_view file_name) {
  const std::string_view name = services::trimmed(file_name);
  const std::size_t slash = name.rfind('/');
  const std::size_t leaf_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t leaf_length = name.size() - leaf_start;
  std::string out(name.substr(0, leaf_start));
  if (leaf_length >= 5) out += name.substr(leaf_start, leaf_length - 4);
  out += " Converted.FDR";
  return out;
}

MessageBoxContent converted_project_box() {
  MessageBoxContent box;
  box.title = "Fundara Version 2.4";
  box.text =
      "The file is being opened by a newer version of Fundara program and has been saved into a "
      "new file. All the existing results have been deleted.";
  box.buttons = kButtonsOk;
  box.icon = kIconExclamation;
  box.default_button = 1;
  return box;
}

MessageBoxContent replace_converted_question(std::string_view converted_name) {
  MessageBoxContent box;
  box.title = std::string(kProductName);
  box.text = "A converted copy of this file already exists:";
  box.text += kLineEnd;
  box.text += converted_name;
  box.text += kLineEnd;
  box.text += "Replace it with a new conversion?";
  box.buttons = kButtonsYesNo;
  box.icon = kIconQuestion;
  box.default_button = 2;
  return box;
}

}  // namespace model
