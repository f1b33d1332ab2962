#include "model/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"

namespace {

using model::FUNDARAINPUTUNITCONVERSION;
using model::make_project_model;
using model::ProjectModel;

static_assert(std::is_trivially_copyable_v<ProjectModel>);
static_assert(alignof(ProjectModel) >= sizeof(double));

// The SI value of one English unit, by the letters the rule tables below use.
double factor(char unit) {
  switch (unit) {
    case 'L': return 0.3048;                // m per ft
    case 'F': return 4.4482216152605;       // kN per kip
    case 'S': return 0.04788025903135139;   // kPa per lbf/ft^2
    case 'W': return 0.15708746401362003;   // kN/m^3 per lbf/ft^3
    case 'E': return 47.88025898033584;     // kPa per kip/ft^2
    case 'A': return 0.09290304;            // m^2 per ft^2
    case 'C': return 0.0957605179606717;    // MPa per short ton/ft^2
    case 'P': return 6.894757300514601;     // kPa per lbf/in^2
    default: return 0.0;                    // '.': not converted
  }
}

// Material parameters p1..p8 by model number.
struct MaterialRule {
  std::vector<std::pair<int, int>> numbers;
  const char* params;
};
const MaterialRule kMaterialRules[] = {
    {{{101, 107}, {124, 127}, {201, 202}, {228, 228}, {241, 243}, {245, 246}}, "WS.....W"},
    {{{108, 108}, {128, 128}, {203, 203}, {226, 226}}, "W.SSWW.."},
    {{{121, 122}}, "W...SS.."},
    {{{123, 123}, {129, 129}, {221, 225}, {227, 227}}, "W......."},
    {{{130, 130}, {229, 229}}, "WS..S..W"},
    {{{141, 141}}, "WSSLL..W"},
    {{{244, 244}}, "WSSS...W"},
    {{{247, 247}}, "W.SS...."},
};

std::string material_rule(int model_number) {
  for (const MaterialRule& rule : kMaterialRules)
    for (auto [first, last] : rule.numbers)
      if (model_number >= first && model_number <= last) return rule.params;
  return "........";
}

// Dimensions 1..4 by section type.
std::string section_rule(int type) {
  switch (type) {
    case 1: case 3: return "L...";
    case 2: case 5: return "LL..";
    case 4: return "LLLL";
    case 6: return "LLAL";
    default: return "....";
  }
}

// T-Z modulus by T-Z model index and the layer's material model number: Mosher's Ef a stress per
// length; the rock's Em, and a modulus kept under a model that reads none, a stress.
char tz_rule(int tz_model, int model_number) {
  if (tz_model == 5) return 'W';
  if (tz_model == 0 && (model_number == 141 || model_number == 128)) return 'W';
  return 'S';
}

std::unique_ptr<ProjectModel> copy_of(const ProjectModel& m) {
  auto copy = make_project_model();
  std::memcpy(static_cast<void*>(copy.get()), &m, sizeof m);
  return copy;
}

// The model's doubles are 8-byte words at 8-byte offsets; every other field shares its words
// with no double.
constexpr std::size_t kWords = sizeof(ProjectModel) / 8;
std::size_t word_of(const ProjectModel& m, const void* field) {
  return static_cast<std::size_t>(static_cast<const char*>(field) -
                                  reinterpret_cast<const char*>(&m)) / 8;
}
double word(const ProjectModel& m, std::size_t i) {
  double v;
  std::memcpy(&v, reinterpret_cast<const char*>(&m) + 8 * i, sizeof v);
  return v;
}

// The doubles that the rules convert, each with its factor.
class Converted {
 public:
  explicit Converted(const ProjectModel& m) : m_(m) {}
  void add(const double& field, char unit) {
    if (unit == '.') return;
    const bool fresh = factors_.emplace(word_of(m_, &field), factor(unit)).second;
    ASSERT_TRUE(fresh) << "a field listed twice";
  }
  const double* find(std::size_t word) const {
    const auto it = factors_.find(word);
    return it == factors_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return factors_.size(); }

 private:
  const ProjectModel& m_;
  std::unordered_map<std::size_t, double> factors_;
};

int at_most(std::int32_t count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }

// Every field the rules name, built from the rule tables for the model as it stands.
Converted converted_fields(const ProjectModel& m) {
  Converted c(m);
  const auto& o = m.ANALYSISOPTIONS;
  c.add(o.MINPILELENGTH, 'L'), c.add(o.MAXPILELENGTH, 'L'), c.add(o.PILEHEADDEPTH, 'L');
  c.add(m.PILEHEADLOAD.SETTLEMENTLOAD, 'F');
  for (int i = 1; i <= at_most(o.NUMPILELENGTHS, 500); ++i)
    c.add(m.SETTLEMENTPILELENGTHS.FLEMINGEB[i], 'S');
  c.add(o.ICPROUGHNESS, 'L');

  const auto& sections = m.PILESECTIONTABLE;
  for (int s = 1; s <= at_most(sections.NUMSECTIONS, 10); ++s) {
    c.add(sections.SECTIONPROPS[s][1], 'E');
    const std::string dims = section_rule(sections.SECTIONTYPE[s]);
    for (int k = 1; k <= 4; ++k) c.add(sections.SECTIONPROPS[s][k + 1], dims[k - 1]);
    c.add(sections.ZONEABOVE[s], 'L'), c.add(sections.ZONEBELOW[s], 'L');
  }
  c.add(m.PILEINFO.CURRENTZONEABOVE, 'L'), c.add(m.PILEINFO.CURRENTZONEBELOW, 'L');
  for (const auto& set : m.MATERIALSET) {
    for (int i = 1; i <= at_most(set.NUMMATERIALS, 50); ++i) {
      const std::string params = material_rule(set.MODELNUMBER[i]);
      for (int k = 1; k <= 8; ++k) c.add(set.MATERIALPARAMS[i][k], params[k - 1]);
    }
  }
  const auto& layers = m.SOILLAYERTABLE;
  const auto& tzqz = m.TZQZMODELTABLE;
  const auto& layer_set = m.MATERIALSET[o.SELECTEDPILETYPE == 1 ? 1 : 2];
  c.add(layers.WATERTABLEDEPTH, 'L');
  for (int l = 1; l <= at_most(layers.NUMLAYERS, 50); ++l) {
    c.add(layers.LAYERTOP[l], 'L'), c.add(layers.LAYERBOTTOM[l], 'L');
    c.add(layers.LAYERTHICKNESS[l], 'L');
    const int material = layers.LAYERMATERIAL[l];
    const bool in_set = material >= 1 && material <= at_most(layer_set.NUMMATERIALS, 50);
    c.add(tzqz.TZMODULUS[l], tz_rule(tzqz.TZMODEL[l], in_set ? layer_set.MODELNUMBER[material] : 0));
    c.add(tzqz.QZMODULUS[l], 'E');
    c.add(tzqz.FSMAX[l], 'S'), c.add(tzqz.FBMAX[l], 'S');
    c.add(layers.DOWNDRAGLOAD[l], 'F');
  }
  const auto& f = m.DESIGNFACTORS;
  c.add(f.COMPRESSIONLOAD1, 'F'), c.add(f.TENSIONLOAD1, 'F');
  c.add(f.COMPRESSIONLOAD2, 'F'), c.add(f.TENSIONLOAD2, 'F');

  const auto& cpt = m.CPTSTORE;
  for (int r = 1; r <= 10; ++r) {
    c.add(cpt.CPTSOILWEIGHT[r], 'W'), c.add(cpt.CPTWATERWEIGHT[r], 'W');
    c.add(cpt.CPTATMPRESSURE[r], 'S');
  }
  c.add(cpt.TOPDISTANCE, 'L');
  for (int r = 1; r <= at_most(cpt.NUMCPT, 10); ++r) {
    for (int p = 1; p <= at_most(cpt.CPTPOINTCOUNT[r], 10000); ++p) {
      c.add(cpt.CPTDEPTH[r][p], 'L'), c.add(cpt.CPTQC[r][p], 'C');
      c.add(cpt.CPTFS[r][p], 'P'), c.add(cpt.CPTU2[r][p], 'P');
    }
    c.add(cpt.CPTGROUNDLEVEL[r], 'L'), c.add(cpt.CPTWATERDEPTH[r], 'L');
    c.add(cpt.CPTDRILLOUT[r], 'L');
  }
  const auto& sel = m.SELECTEDCPTDATA;
  if (cpt.SELECTEDCPT >= 1 && cpt.SELECTEDCPT <= 10) {
    for (int p = 1; p <= at_most(cpt.CPTPOINTCOUNT[cpt.SELECTEDCPT], 10000); ++p)
      c.add(sel.SELDEPTH[p], 'L'), c.add(sel.SELQC[p], 'C');
  }
  c.add(sel.SELQCMAX, 'C');  // with a CPT chosen or without
  return c;
}

// Every word of `after` is `before`'s converted by its rule, or identical to the bit.
// `check` compares one converted value.
template <typename Check>
void expect_only_converted(const ProjectModel& before, const ProjectModel& after,
                           const Converted& fields, Check check) {
  int failures = 0;
  for (std::size_t i = 0; i < kWords && failures < 10; ++i) {
    const char* b = reinterpret_cast<const char*>(&before) + 8 * i;
    const char* a = reinterpret_cast<const char*>(&after) + 8 * i;
    if (const double* f = fields.find(i)) {
      if (!check(word(before, i), word(after, i), *f)) {
        ADD_FAILURE() << "converted value at byte " << 8 * i << ": " << word(before, i) << " -> "
                      << word(after, i) << " (factor " << *f << ")";
        ++failures;
      }
    } else if (std::memcmp(a, b, 8) != 0) {
      ADD_FAILURE() << "field at byte " << 8 * i << " changed";
      ++failures;
    }
  }
}

// One value by its factor, as the conversion converts each (its own test is below).
double to_si(double value, double f) { return model::convert_unit_value(value, f, model::kToSI); }
double to_english(double value, double f) { return model::convert_unit_value(value, f, model::kToEnglish); }

bool multiplied(double before, double after, double f) { return after == to_si(before, f); }
bool divided(double before, double after, double f) { return after == to_english(before, f); }
bool restored(double before, double after, double) {
  return std::abs(after - before) <= 1e-12 * std::abs(before);
}

// A model whose every double is distinct, with every count at its limit and codes that reach
// every rule: sections of each type and a few without one, materials 100..149 (driven set) and
// 200..249 (bored set), layers pointing at materials 1..50 (three at none), and ten CPT records.
std::unique_ptr<ProjectModel> filled_model(std::int32_t pile_type) {
  auto m = make_project_model();
  auto* bytes = reinterpret_cast<char*>(m.get());
  for (std::size_t i = 0; i < kWords; ++i) {
    const double v = (i % 2 ? -1.0 : 1.0) * (1.0 + 0.001 * static_cast<double>(i));
    std::memcpy(bytes + 8 * i, &v, sizeof v);
  }
  m->ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  m->ANALYSISOPTIONS.UNITFLAG = 1;
  m->PILESECTIONTABLE.NUMSECTIONS = 10;
  m->PILESECTIONTABLE.SECTIONTYPE = {1, 2, 3, 4, 5, 6, 0, 7, -1, 6};
  for (int set = 1; set <= 2; ++set) {
    m->MATERIALSET[set].NUMMATERIALS = 50;
    for (int i = 1; i <= 50; ++i) m->MATERIALSET[set].MODELNUMBER[i] = set * 100 + i - 1;
  }
  m->SOILLAYERTABLE.NUMLAYERS = 50;
  for (int l = 1; l <= 50; ++l) {
    m->SOILLAYERTABLE.LAYERMATERIAL[l] = l == 47 ? 0 : l == 48 ? 51 : l == 49 ? -3 : l;
    m->TZQZMODELTABLE.TZMODEL[l] = l <= 20 ? l % 10 : 0;
  }
  auto& cpt = m->CPTSTORE;
  cpt.NUMCPT = 10;
  cpt.CPTPOINTCOUNT = {3, 0, 10000, 1, 7, 2, 0, 5, 9, 4};
  cpt.SELECTEDCPT = 5;
  m->SELECTEDCPTDATA.SELPOINTCOUNT = 7;  // as the selection left it
  return m;
}

TEST(UnitConstants, AllFactorsInStoredOrder) {
  const double expected[] = {
      4.4482216152605,        3.280839895013123,     0.008630974841241602, 0.09290304,
      0.0004132533110917248,  515.3788183931961,     157.08746384624618,   47.88025898033584,
      0.5153788189423228,     0.15708746401362003,   0.04788025903135139,  0.014593902952755904,
      0.0957605179606717,       4.1623142559999997e-07, 0.00064516,          0.0254,
      25.4,                   0.2262059481796129,    0.0068947573005146015, 0.17512683543307087,
      6.894757300514601,      0.04788025903135139,   271.4471378155355,    22.620594817961287,
      0.15708746401362003,    2.8698146603591994e-06, 0.3048,              0.00444822162};
  ASSERT_EQ(model::UnitConstants::stored.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(model::UnitConstants::stored[i], expected[i]) << "factor " << i + 1;
  EXPECT_EQ(make_project_model()->UNITCONSTANTS.TEXTUNITSYSTEM, 1);
}

// The whole model, word by word: what the rules name is converted by its factor, and nothing
// else changes (qt and its working copy, Ic, counts, codes, flags, texts, ratios, the older
// records and the results among them).
class UnitConversionSweep : public testing::TestWithParam<std::int32_t> {};

TEST_P(UnitConversionSweep, ConvertsExactlyTheRuleFields) {
  const auto before = filled_model(GetParam());
  const Converted fields = converted_fields(*before);
  ASSERT_GT(fields.size(), 40000u);

  auto m = copy_of(*before);
  FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
  expect_only_converted(*before, *m, fields, multiplied);

  std::memcpy(static_cast<void*>(m.get()), before.get(), sizeof *m);
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  expect_only_converted(*before, *m, fields, divided);

  // English and back restores every converted value.
  FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
  expect_only_converted(*before, *m, fields, restored);
}

INSTANTIATE_TEST_SUITE_P(PileTypes, UnitConversionSweep, testing::Values(1, 2, 0));

TEST(UnitConversion, EveryDirectionCodeButOneConvertsToSI) {
  const auto si = filled_model(1);
  FUNDARAINPUTUNITCONVERSION(*si, 2);
  for (std::int32_t code : {0, 3, -1, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()}) {
    const auto m = filled_model(1);
    FUNDARAINPUTUNITCONVERSION(*m, code);
    EXPECT_EQ(std::memcmp(m.get(), si.get(), sizeof *m), 0) << code;
  }
  const auto english = filled_model(1);
  FUNDARAINPUTUNITCONVERSION(*english, 1);
  EXPECT_NE(std::memcmp(english.get(), si.get(), sizeof *si), 0);
}

// The corrected cone resistance is written by the CPT interpretation in MPa in either unit
// system: a switch of units leaves it, and its working copy, as they are.
TEST(UnitConversion, CorrectedConeResistanceStaysInMegapascals) {
  auto m = make_project_model();
  auto& cpt = m->CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.CPTPOINTCOUNT[1] = 2;
  cpt.CPTQC[1][1] = 5.0, cpt.CPTQC[1][2] = 8.0;
  cpt.CPTDERIVED1[1][1] = 5.25, cpt.CPTDERIVED1[1][2] = 8.5;
  model::prepare_selected_cpt(*m);
  for (int round = 0; round < 3; ++round) {
    FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
    EXPECT_EQ(cpt.CPTQC[1][2], 8.0 / 0.0957605179606717);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELQC[2], 8.0 / 0.0957605179606717);
    EXPECT_EQ(cpt.CPTDERIVED1[1][1], 5.25);
    EXPECT_EQ(cpt.CPTDERIVED1[1][2], 8.5);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELDERIVED1[2], 8.5);
    FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
    EXPECT_EQ(cpt.CPTDERIVED1[1][2], 8.5);
    EXPECT_NEAR(cpt.CPTQC[1][2], 8.0, 1e-14);
  }
}

// Both combinations' factored loads are forces and keep their meaning across a switch.
TEST(UnitConversion, FactoredLoadsOfBothCombinationsAreForces) {
  auto m = make_project_model();
  auto& f = m->DESIGNFACTORS;
  f.COMPRESSIONLOAD1 = 1000.0, f.TENSIONLOAD1 = -250.0;
  f.COMPRESSIONLOAD2 = 1200.0, f.TENSIONLOAD2 = -300.0;
  f.SHAFTFACTOR2 = 1.3, f.MODELFACTOR = 1.4;
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  EXPECT_EQ(f.COMPRESSIONLOAD1, 1000.0 / 4.4482216152605);
  EXPECT_EQ(f.TENSIONLOAD1, -250.0 / 4.4482216152605);
  EXPECT_EQ(f.COMPRESSIONLOAD2, 1200.0 / 4.4482216152605);
  EXPECT_EQ(f.TENSIONLOAD2, -300.0 / 4.4482216152605);
  EXPECT_EQ(f.SHAFTFACTOR2, 1.3);
  EXPECT_EQ(f.MODELFACTOR, 1.4);
}

TEST(UnitConversion, MaterialParametersByModelNumber) {
  struct Row {
    std::int32_t model;
    const char* params;
  };
  const Row rows[] = {
      {100, "........"}, {101, "WS.....W"}, {107, "WS.....W"}, {108, "W.SSWW.."},
      {109, "........"}, {120, "........"}, {121, "W...SS.."}, {122, "W...SS.."},
      {123, "W......."}, {124, "WS.....W"}, {127, "WS.....W"}, {128, "W.SSWW.."},
      {129, "W......."}, {130, "WS..S..W"}, {131, "........"}, {140, "........"},
      {141, "WSSLL..W"}, {142, "........"}, {200, "........"}, {201, "WS.....W"},
      {202, "WS.....W"}, {203, "W.SSWW.."}, {204, "........"}, {220, "........"},
      {221, "W......."}, {225, "W......."}, {226, "W.SSWW.."}, {227, "W......."},
      {228, "WS.....W"}, {229, "WS..S..W"}, {230, "........"}, {240, "........"},
      {241, "WS.....W"}, {243, "WS.....W"}, {244, "WSSS...W"}, {245, "WS.....W"},
      {246, "WS.....W"}, {247, "W.SS...."}, {248, "........"}, {0, "........"},
      {-101, "........"}, {std::numeric_limits<std::int32_t>::max(), "........"},
  };
  auto m = make_project_model();
  for (const Row& row : rows) {
    for (int set = 1; set <= 2; ++set) {
      auto& materials = m->MATERIALSET[set];
      materials.NUMMATERIALS = 2;
      materials.MODELNUMBER[2] = row.model;
      for (int k = 1; k <= 8; ++k) materials.MATERIALPARAMS[2][k] = 10.0 * k + set;
    }
    FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
    for (int set = 1; set <= 2; ++set) {
      for (int k = 1; k <= 8; ++k) {
        const double original = 10.0 * k + set;
        const char unit = row.params[k - 1];
        EXPECT_EQ(m->MATERIALSET[set].MATERIALPARAMS[2][k],
                  unit == '.' ? original : to_si(original, factor(unit)))
            << "model " << row.model << " set " << set << " p" << k;
      }
    }
  }
}

TEST(UnitConversion, SectionDimensionsByType) {
  auto m = make_project_model();
  auto& sections = m->PILESECTIONTABLE;
  sections.NUMSECTIONS = 10;
  const std::int32_t types[] = {1, 2, 3, 4, 5, 6, 0, 7, -4, 1000};
  for (int s = 1; s <= 10; ++s) {
    sections.SECTIONTYPE[s] = types[s - 1];
    for (int k = 1; k <= 6; ++k) sections.SECTIONPROPS[s][k] = 100.0 * s + k;
    sections.ZONEABOVE[s] = 1.5 * s;
    sections.ZONEBELOW[s] = 2.5 * s;
  }
  FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
  for (int s = 1; s <= 10; ++s) {
    const std::string dims = section_rule(types[s - 1]);
    EXPECT_EQ(sections.SECTIONPROPS[s][1], to_si(100.0 * s + 1, factor('E'))) << s;
    for (int k = 1; k <= 4; ++k) {
      const double original = 100.0 * s + k + 1;
      const char unit = dims[k - 1];
      EXPECT_EQ(sections.SECTIONPROPS[s][k + 1], unit == '.' ? original : to_si(original, factor(unit)))
          << "type " << types[s - 1] << " dimension " << k;
    }
    EXPECT_EQ(sections.SECTIONPROPS[s][6], 100.0 * s + 6);  // the unsaved sixth value
    EXPECT_EQ(sections.ZONEABOVE[s], to_si(1.5 * s, 0.3048));
    EXPECT_EQ(sections.ZONEBELOW[s], to_si(2.5 * s, 0.3048));
  }
}

// The layer's material is looked up in the driven set for pile type 1 and the bored set for any
// other pile type; a material index outside the set names no model. A modulus no model of the
// layer reads is converted as a stress.
TEST(UnitConversion, TzModulusByModelIndexAndMaterial) {
  struct Row {
    std::int32_t pile_type, tz_model, driven_model, bored_model, layer_material;
    char unit;
  };
  const Row rows[] = {
      {1, 8, 101, 201, 1, 'S'}, {2, 8, 101, 201, 1, 'S'}, {1, 5, 100, 200, 1, 'W'},
      {1, 0, 141, 201, 1, 'W'}, {2, 0, 141, 201, 1, 'S'}, {1, 0, 128, 241, 1, 'W'},
      {2, 0, 128, 241, 1, 'S'}, {3, 0, 128, 247, 1, 'S'}, {0, 0, 128, 244, 1, 'S'},
      {2, 0, 101, 240, 1, 'S'}, {2, 0, 101, 248, 1, 'S'}, {1, 0, 130, 230, 1, 'S'},
      {1, 0, 129, 230, 1, 'S'}, {1, 0, 142, 230, 1, 'S'}, {1, 0, 247, 230, 1, 'S'},
      {1, 1, 141, 241, 1, 'S'}, {1, 9, 141, 241, 1, 'S'}, {2, 7, 141, 241, 1, 'S'},
      {1, -1, 141, 241, 1, 'S'}, {1, 0, 141, 241, 0, 'S'}, {1, 0, 141, 241, 3, 'S'},
      {1, 8, 141, 241, 0, 'S'},  {1, 5, 141, 241, -7, 'W'},
  };
  for (const Row& row : rows) {
    auto m = make_project_model();
    m->ANALYSISOPTIONS.SELECTEDPILETYPE = row.pile_type;
    for (int set = 1; set <= 2; ++set) m->MATERIALSET[set].NUMMATERIALS = 2;
    m->MATERIALSET[1].MODELNUMBER[1] = row.driven_model;
    m->MATERIALSET[2].MODELNUMBER[1] = row.bored_model;
    m->MATERIALSET[1].MODELNUMBER[3] = m->MATERIALSET[2].MODELNUMBER[3] = 141;  // beyond count
    m->SOILLAYERTABLE.NUMLAYERS = 1;
    m->SOILLAYERTABLE.LAYERMATERIAL[1] = row.layer_material;
    m->TZQZMODELTABLE.TZMODEL[1] = row.tz_model;
    m->TZQZMODELTABLE.TZMODULUS[1] = 1234.5;
    FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
    EXPECT_EQ(m->TZQZMODELTABLE.TZMODULUS[1], to_si(1234.5, factor(row.unit)))
        << "pile type " << row.pile_type << " T-Z " << row.tz_model << " models "
        << row.driven_model << "/" << row.bored_model;
  }
}

// A record without points still has its ground level, water depth and drill-out depth in
// project units; its point arrays are left alone.
TEST(UnitConversion, CptRecordWithoutPoints) {
  auto m = make_project_model();
  auto& cpt = m->CPTSTORE;
  cpt.NUMCPT = 2;
  cpt.CPTPOINTCOUNT = {0, -5, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int r = 1; r <= 10; ++r) {
    cpt.CPTGROUNDLEVEL[r] = 10.0 + r, cpt.CPTWATERDEPTH[r] = 2.0 + r, cpt.CPTDRILLOUT[r] = 0.5 * r;
    cpt.CPTDEPTH[r][1] = 1.0;
  }
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(cpt.CPTGROUNDLEVEL[r], to_english(10.0 + r, 0.3048));
    EXPECT_EQ(cpt.CPTWATERDEPTH[r], to_english(2.0 + r, 0.3048));
    EXPECT_EQ(cpt.CPTDRILLOUT[r], to_english(0.5 * r, 0.3048));
    EXPECT_EQ(cpt.CPTDEPTH[r][1], 1.0);
  }
  for (int r = 3; r <= 10; ++r) {  // no record in these slots
    EXPECT_EQ(cpt.CPTGROUNDLEVEL[r], 10.0 + r);
    EXPECT_EQ(cpt.CPTDEPTH[r][1], 1.0);
  }
}

// With no sections, lengths, materials, layers or CPT records only the project-wide values and
// the CPT options of the ten slots change.
TEST(UnitConversion, EmptyModelConvertsItsScalarsOnly) {
  const auto before = make_project_model();
  before->PILESECTIONTABLE.NUMSECTIONS = 0;
  before->ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  before->SOILLAYERTABLE.NUMLAYERS = 0;
  ASSERT_EQ(before->MATERIALSET[1].NUMMATERIALS, 0);
  ASSERT_EQ(before->CPTSTORE.NUMCPT, 0);
  ASSERT_EQ(before->CPTSTORE.SELECTEDCPT, 0);
  auto& o = before->ANALYSISOPTIONS;
  o.MINPILELENGTH = 5.0, o.MAXPILELENGTH = 25.0, o.PILEHEADDEPTH = 1.5;
  before->PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;
  before->SOILLAYERTABLE.WATERTABLEDEPTH = 4.0;
  before->DESIGNFACTORS.COMPRESSIONLOAD1 = 800.0;
  before->CPTSTORE.CPTSOILWEIGHT.fill(19.0);
  before->CPTSTORE.CPTATMPRESSURE.fill(100.0);

  Converted scalars(*before);
  scalars.add(o.MINPILELENGTH, 'L'), scalars.add(o.MAXPILELENGTH, 'L');
  scalars.add(o.PILEHEADDEPTH, 'L'), scalars.add(o.ICPROUGHNESS, 'L');
  scalars.add(before->PILEHEADLOAD.SETTLEMENTLOAD, 'F');
  scalars.add(before->SOILLAYERTABLE.WATERTABLEDEPTH, 'L');
  const auto& f = before->DESIGNFACTORS;
  for (const double* load : {&f.COMPRESSIONLOAD1, &f.TENSIONLOAD1, &f.COMPRESSIONLOAD2,
                             &f.TENSIONLOAD2})
    scalars.add(*load, 'F');
  for (int r = 1; r <= 10; ++r) {
    scalars.add(before->CPTSTORE.CPTSOILWEIGHT[r], 'W');
    scalars.add(before->CPTSTORE.CPTWATERWEIGHT[r], 'W');
    scalars.add(before->CPTSTORE.CPTATMPRESSURE[r], 'S');
  }
  auto m = copy_of(*before);
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  expect_only_converted(*before, *m, scalars, divided);
}

// The working copy of the selected record takes that record's point count again; a number
// beyond the ten records selects nothing to convert but the maximum qc, which the display
// options keep whether a CPT is chosen or not.
TEST(UnitConversion, SelectedCptWorkingCopy) {
  for (std::int32_t selected : {0, -1, 11, 500}) {
    auto m = make_project_model();
    m->CPTSTORE.SELECTEDCPT = selected;
    m->SELECTEDCPTDATA.SELPOINTCOUNT = 2;
    m->SELECTEDCPTDATA.SELDEPTH.fill(3.0);
    m->SELECTEDCPTDATA.SELQCMAX = 9.0;
    FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 2) << selected;
    EXPECT_EQ(m->SELECTEDCPTDATA.SELDEPTH[1], 3.0) << selected;
    EXPECT_EQ(m->SELECTEDCPTDATA.SELQCMAX, to_si(9.0, 0.0957605179606717)) << selected;
  }

  auto m = make_project_model();
  m->CPTSTORE.SELECTEDCPT = 10;
  m->CPTSTORE.CPTPOINTCOUNT[10] = 3;
  auto& sel = m->SELECTEDCPTDATA;
  sel.SELPOINTCOUNT = 99;
  sel.SELDEPTH.fill(2.0);
  sel.SELQC.fill(4.0);
  sel.SELQCMAX = 4.0;
  FUNDARAINPUTUNITCONVERSION(*m, model::kToSI);
  EXPECT_EQ(sel.SELPOINTCOUNT, 3);
  EXPECT_EQ(sel.SELDEPTH[3], to_si(2.0, 0.3048));
  EXPECT_EQ(sel.SELQC[3], to_si(4.0, 0.0957605179606717));
  EXPECT_EQ(sel.SELDEPTH[4], 2.0);
  EXPECT_EQ(sel.SELQCMAX, to_si(4.0, 0.0957605179606717));

  // A record count beyond the working arrays converts them all and no further.
  m->CPTSTORE.CPTPOINTCOUNT[10] = 10001;
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  EXPECT_EQ(sel.SELPOINTCOUNT, 10001);
  EXPECT_EQ(sel.SELDEPTH[3], 2.0);
  EXPECT_EQ(sel.SELDEPTH[10000], to_english(2.0, 0.3048));
}

// Counts beyond the arrays convert the arrays whole; negative counts convert nothing.
TEST(UnitConversion, CountsOutsideTheirLimits) {
  const auto set_counts = [](ProjectModel& m, std::int32_t lengths, std::int32_t sections,
                             std::int32_t materials, std::int32_t layers, std::int32_t records,
                             std::int32_t points) {
    m.ANALYSISOPTIONS.NUMPILELENGTHS = lengths;
    m.PILESECTIONTABLE.NUMSECTIONS = sections;
    m.MATERIALSET[1].NUMMATERIALS = m.MATERIALSET[2].NUMMATERIALS = materials;
    m.SOILLAYERTABLE.NUMLAYERS = layers;
    m.CPTSTORE.NUMCPT = records;
    m.CPTSTORE.CPTPOINTCOUNT.fill(points);
  };
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  const std::int32_t low = std::numeric_limits<std::int32_t>::min();

  auto at_limits = filled_model(1);
  set_counts(*at_limits, 500, 10, 50, 50, 10, 10000);
  FUNDARAINPUTUNITCONVERSION(*at_limits, model::kToSI);
  auto beyond = filled_model(1);
  set_counts(*beyond, 501, 11, big, 51, 11, 10001);
  FUNDARAINPUTUNITCONVERSION(*beyond, model::kToSI);
  set_counts(*beyond, 500, 10, 50, 50, 10, 10000);
  beyond->SELECTEDCPTDATA.SELPOINTCOUNT = 10000;
  at_limits->SELECTEDCPTDATA.SELPOINTCOUNT = 10000;
  EXPECT_EQ(std::memcmp(at_limits.get(), beyond.get(), sizeof *beyond), 0);

  auto zero = filled_model(1);
  set_counts(*zero, 0, 0, 0, 0, 0, 0);
  FUNDARAINPUTUNITCONVERSION(*zero, model::kToSI);
  auto negative = filled_model(1);
  set_counts(*negative, -1, low, -50, -2, low, -10000);
  FUNDARAINPUTUNITCONVERSION(*negative, model::kToSI);
  set_counts(*negative, 0, 0, 0, 0, 0, 0);
  negative->SELECTEDCPTDATA.SELPOINTCOUNT = zero->SELECTEDCPTDATA.SELPOINTCOUNT;
  EXPECT_EQ(std::memcmp(zero.get(), negative.get(), sizeof *zero), 0);
}

// Values a file may hold pass through the arithmetic as IEEE values.
TEST(UnitConversion, SpecialValuesPassThrough) {
  auto m = make_project_model();
  auto& o = m->ANALYSISOPTIONS;
  o.MINPILELENGTH = std::numeric_limits<double>::quiet_NaN();
  o.MAXPILELENGTH = std::numeric_limits<double>::infinity();
  o.PILEHEADDEPTH = -0.0;
  FUNDARAINPUTUNITCONVERSION(*m, model::kToEnglish);
  EXPECT_TRUE(std::isnan(o.MINPILELENGTH));
  EXPECT_EQ(o.MAXPILELENGTH, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::signbit(o.PILEHEADDEPTH));
  EXPECT_EQ(o.PILEHEADDEPTH, 0.0);
}

// Every value typed with up to six significant digits, in either system and by every factor,
// comes back bit for bit from the other system: -14 m among them, which the quotient and the
// product alone bring back as -13.999999999999998 m. Each value converted lies within a few
// units in the last place of the plain quotient or product.
TEST(UnitConversion, AValueTypedComesBackFromTheOtherSystem) {
  ASSERT_EQ(-14.0 / 0.3048 * 0.3048, -13.999999999999998);
  EXPECT_EQ(to_si(to_english(-14.0, 0.3048), 0.3048), -14.0);
  // No number near the quotient gives -14 m back by the product: the quotient itself.
  EXPECT_EQ(to_english(-14.0, 0.3048), -14.0 / 0.3048);

  std::mt19937_64 random(118);
  int plain_missed = 0;
  for (const char unit : std::string_view("LFSWEACP")) {
    const double f = factor(unit);
    for (int i = 0; i < 2000; ++i) {
      const int digits = 1 + static_cast<int>(random() % 6);
      const auto mantissa = static_cast<long long>(random() % static_cast<std::uint64_t>(std::pow(10.0, digits)));
      const int exponent = static_cast<int>(random() % 11) - 5;
      const std::string text = (random() % 2 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent);
      const double typed = std::strtod(text.c_str(), nullptr);
      for (const std::int32_t there : {model::kToEnglish, model::kToSI}) {
        const std::int32_t back = there == model::kToEnglish ? model::kToSI : model::kToEnglish;
        const double converted = model::convert_unit_value(typed, f, there);
        const double plain = model::plain_unit_conversion(typed, f, there);
        EXPECT_LE(std::abs(converted - plain), 4.0 * std::abs(std::nextafter(plain, 0.0) - plain) + 0.0)
            << text << " by " << unit;
        ASSERT_EQ(model::convert_unit_value(converted, f, back), typed)
            << text << (there == model::kToEnglish ? " in SI" : " in English units") << " by " << unit;
        if (model::plain_unit_conversion(plain, f, back) != typed) ++plain_missed;
      }
    }
  }
  EXPECT_GT(plain_missed, 1000) << "the values drawn show what the plain conversions miss";
}

// ---- a unit switch and its way back ----

// Every byte of two models alike; else the first words that differ, with their values.
testing::AssertionResult same_model(const ProjectModel& a, const ProjectModel& b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return testing::AssertionSuccess();
  testing::AssertionResult differ = testing::AssertionFailure();
  int shown = 0;
  for (std::size_t i = 0; i < kWords && shown < 5; ++i) {
    if (std::memcmp(reinterpret_cast<const char*>(&a) + 8 * i, reinterpret_cast<const char*>(&b) + 8 * i, 8) == 0)
      continue;
    differ << "byte " << 8 * i << ": " << word(a, i) << " and " << word(b, i) << "; ";
    ++shown;
  }
  return differ;
}

// From either system, a switch writes the documented conversion and the switch back gives back
// every byte, as does a second round, where the division and the multiplication alone miss
// values in their last place.
TEST(UnitSwitchBack, ThereAndBackGivesBackEveryValue) {
  for (const std::int32_t there : {model::kToEnglish, model::kToSI}) {
    SCOPED_TRACE(there == model::kToEnglish ? "from SI" : "from English units");
    const std::int32_t back = there == model::kToEnglish ? model::kToSI : model::kToEnglish;
    const auto typed = filled_model(1);
    const auto converted = copy_of(*typed);
    FUNDARAINPUTUNITCONVERSION(*converted, there);
    const auto plain_back = copy_of(*converted);
    FUNDARAINPUTUNITCONVERSION(*plain_back, back);
    ASSERT_FALSE(same_model(*plain_back, *typed)) << "the fixture shows no value the conversion misses";

    const auto m = copy_of(*typed);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      ASSERT_FALSE(model::switch_input_units(*m, there));
      EXPECT_TRUE(same_model(*m, *converted));
      ASSERT_FALSE(model::switch_input_units(*m, back));
      EXPECT_TRUE(same_model(*m, *typed));
    }
  }
}

// A value changed since the switch is converted by the factor it has now: a new value, and a
// layer's T-Z modulus whose model now gives it another unit; the rest comes back as typed.
TEST(UnitSwitchBack, ValuesChangedSinceTheSwitchAreConverted) {
  const auto typed = filled_model(1);
  const auto m = copy_of(*typed);
  ASSERT_FALSE(model::switch_input_units(*m, model::kToEnglish));
  // Layer 5's T-Z model 5 (Mosher's) reads its modulus as a unit weight, model 8 as a stress.
  ASSERT_EQ(typed->TZQZMODELTABLE.TZMODEL[5], 5);
  ASSERT_EQ(tz_rule(5, 0), 'W');
  ASSERT_EQ(tz_rule(8, 0), 'S');
  m->TZQZMODELTABLE.TZMODEL[5] = 8;
  const double tz_modulus = m->TZQZMODELTABLE.TZMODULUS[5];
  m->ANALYSISOPTIONS.MAXPILELENGTH = 100.0;
  m->CPTSTORE.CPTQC[3][9000] = 12.5;
  m->SOILLAYERTABLE.LAYERBOTTOM[50] = -45.93175853018373;
  ASSERT_FALSE(model::switch_input_units(*m, model::kToSI));

  const auto expected = copy_of(*typed);
  expected->TZQZMODELTABLE.TZMODEL[5] = 8;
  expected->TZQZMODELTABLE.TZMODULUS[5] = to_si(tz_modulus, factor('S'));
  expected->ANALYSISOPTIONS.MAXPILELENGTH = to_si(100.0, 0.3048);
  expected->CPTSTORE.CPTQC[3][9000] = to_si(12.5, factor('C'));
  expected->SOILLAYERTABLE.LAYERBOTTOM[50] = to_si(-45.93175853018373, 0.3048);
  EXPECT_TRUE(same_model(*m, *expected));
}

// A switch refused for a value it would make infinite changes nothing, its copy neither: the
// value put right, the switch back still gives back every value as typed.
TEST(UnitSwitchBack, ARefusedSwitchLeavesTheCopyAsItWas) {
  const auto typed = filled_model(1);
  const auto m = copy_of(*typed);
  ASSERT_FALSE(model::switch_input_units(*m, model::kToEnglish));
  const auto english = copy_of(*m);
  const double load = m->PILEHEADLOAD.SETTLEMENTLOAD;
  m->PILEHEADLOAD.SETTLEMENTLOAD = 1e308;
  const std::optional<model::UnitSwitchOverflow> refused = model::switch_input_units(*m, model::kToSI);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->what, "the axial load for settlement");
  m->PILEHEADLOAD.SETTLEMENTLOAD = load;
  EXPECT_TRUE(same_model(*m, *english));
  ASSERT_FALSE(model::switch_input_units(*m, model::kToSI));
  EXPECT_TRUE(same_model(*m, *typed));
}

// New and Open drop the copy: a project opened after a switch, whose values are those the switch
// wrote, is converted when switched back, not put back to the values of the project before (a
// level of seventeen digits near -14 m that the conversions there and back miss shows which).
TEST(UnitSwitchBack, NewAndOpenDropTheCopy) {
  double level = -14.0;
  while (to_si(to_english(level, 0.3048), 0.3048) == level && level > -14.00001)
    level = std::nextafter(level, -20.0);
  const double level_back = to_si(to_english(level, 0.3048), 0.3048);
  ASSERT_NE(level_back, level);
  const auto si = make_project_model();
  model::DEFAULTNEWINPUTFILE(*si);
  ASSERT_GE(si->SOILLAYERTABLE.NUMLAYERS, 1);
  si->SOILLAYERTABLE.LAYERBOTTOM[1] = level;
  const auto english = copy_of(*si);
  FUNDARAINPUTUNITCONVERSION(*english, model::kToEnglish);
  english->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const model::ProjectFileBytes file = model::project_file_bytes(*english);
  ASSERT_TRUE(file.ok()) << file.problem;

  const auto m = copy_of(*si);
  ASSERT_FALSE(model::switch_input_units(*m, model::kToEnglish));
  ASSERT_FALSE(model::unit_switch_copy(*m).empty());
  ASSERT_TRUE(model::open_project_from_bytes(*m, file.bytes, "english.fdr").opened());
  EXPECT_TRUE(model::unit_switch_copy(*m).empty());
  const auto expected = make_project_model();
  ASSERT_TRUE(model::open_project_from_bytes(*expected, file.bytes, "english.fdr").opened());
  FUNDARAINPUTUNITCONVERSION(*expected, model::kToSI);
  ASSERT_FALSE(model::switch_input_units(*m, model::kToSI));
  EXPECT_TRUE(same_model(*m, *expected));
  EXPECT_EQ(m->SOILLAYERTABLE.LAYERBOTTOM[1], level_back);

  ASSERT_FALSE(model::switch_input_units(*m, model::kToEnglish));
  ASSERT_FALSE(model::unit_switch_copy(*m).empty());
  model::DEFAULTNEWINPUTFILE(*m);
  EXPECT_TRUE(model::unit_switch_copy(*m).empty());
}

// A modulus is converted by the kind it was entered as: typed (noted as the dialog notes it) under
// Mosher's model and kept under API Clay, a stress per length on every switch; read from a file,
// the kind of the model reading it at the Open (a stress where none does), kept when the model
// changes afterwards; kept by New with its kind; never noted, the kind of the model reading it.
TEST(UnitSwitchBack, AKeptModulusIsConvertedByTheKindItWasEnteredAs) {
  const auto m = make_project_model();
  model::DEFAULTNEWINPUTFILE(*m);
  auto& tz = m->TZQZMODELTABLE;
  ASSERT_EQ(tz_rule(1, 0), 'S');
  tz.TZMODEL[1] = 5;  // Mosher's: Ef, a stress per length
  tz.TZMODULUS[1] = 500000.0;
  model::note_typed_tz_modulus(*m, 1, 5);
  tz.TZMODEL[1] = 1;  // API Clay reads none
  ASSERT_FALSE(model::switch_input_units(*m, model::kToEnglish));
  EXPECT_EQ(tz.TZMODULUS[1], to_english(500000.0, factor('W')));
  m->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  tz.TZMODULUS[1] = 3000.0;
  tz.TZMODEL[1] = 8;  // the rock's Em reads it now: the kind stays
  ASSERT_FALSE(model::switch_input_units(*m, model::kToSI));
  EXPECT_EQ(tz.TZMODULUS[1], to_si(3000.0, factor('W')));
  const auto never_noted = copy_of(*m);  // another model: nothing noted, the reader's kind
  FUNDARAINPUTUNITCONVERSION(*never_noted, model::kToEnglish);
  EXPECT_EQ(never_noted->TZQZMODELTABLE.TZMODULUS[1], to_english(tz.TZMODULUS[1], factor('S')));

  // Read from a file: under Mosher's model a stress per length, under API Clay a stress.
  m->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  tz.TZMODULUS[1] = 3000.0;
  for (const int read_under : {5, 1}) {
    SCOPED_TRACE(testing::Message() << "opened under T-Z model " << read_under);
    tz.TZMODEL[1] = read_under;
    const model::ProjectFileBytes file = model::project_file_bytes(*m);
    ASSERT_TRUE(file.ok()) << file.problem;
    const auto opened = make_project_model();
    ASSERT_TRUE(model::open_project_from_bytes(*opened, file.bytes, "english.fdr").opened());
    opened->TZQZMODELTABLE.TZMODEL[1] = read_under == 5 ? 8 : 5;  // changed after the Open
    ASSERT_FALSE(model::switch_input_units(*opened, model::kToSI));
    EXPECT_EQ(opened->TZQZMODELTABLE.TZMODULUS[1], to_si(3000.0, factor(read_under == 5 ? 'W' : 'S')));
  }

  // New converts the kept modulus to SI by its kind, and keeps the kind.
  tz.TZMODEL[1] = 1;
  model::DEFAULTNEWINPUTFILE(*m);
  EXPECT_EQ(m->ANALYSISOPTIONS.UNITFLAG, model::kUnitsSI);
  EXPECT_EQ(tz.TZMODULUS[1], to_si(3000.0, factor('W')));
  EXPECT_EQ(model::remembered_tz_modulus_kinds(*m)[1], model::TzModulusKind::stress_per_length);
}

// The older records of projects 2.0 to 2.3, English to SI and back.
struct OldRecords {
  double dims[4] = {24.0, 12.0, 0.5, 0.25};
  double gross_area = 452.0, perimeter = 75.4, second_moment = 16286.0;
  double pile_modulus = 4.0e6, fleming_eb = 7250.0;
  double max_length = 80.0, pile_length = 75.0, ground = 12.0, head_depth = 3.0;
  model::Array<double, model::kMaxLayers> thickness{}, fs_max{}, fb_max{}, downdrag{};
  model::Table2<double, model::kMaxLayers, model::kMaterialParams> params{};
  double axial_load = 150.0;
  model::Array<std::int32_t, model::kMaxLayers> model_number{}, unit_code{};
  std::int32_t layers = 0, section_type = 1;

  OldRecords() {
    for (int l = 1; l <= model::kMaxLayers; ++l) {
      thickness[l] = 5.0 + l, fs_max[l] = 60.0 + l, fb_max[l] = 1900.0 + l;
      downdrag[l] = 10.0 + l;
      for (int k = 1; k <= 8; ++k) params[l][k] = 100.0 * l + k;
    }
  }
  void convert(bool to_si) {
    auto* routine = to_si ? &model::US2ISINPUTPROPS : &model::IS2USINPUTPROPS;
    routine(dims[0], dims[1], dims[2], dims[3], gross_area, perimeter, second_moment,
            pile_modulus, fleming_eb, max_length, pile_length, ground, head_depth, thickness,
            params, fs_max, fb_max, downdrag, axial_load, layers, 77, model_number, unit_code,
            section_type);
  }
};

double old_factor(char unit) {
  switch (unit) {
    case 'W': return 0.15708746401362003;
    case 'S': return 0.04788025903135139;
    case 's': return 0.00004788025903135139;
    case 'M': return 0.0068947573005146015;
    case 'K': return 6.894757300514601;
    case 'R': return 0.000157087464;
    default: return 0.0;
  }
}

TEST(OlderRecordUnits, PileLengthsAndLoads) {
  for (std::int32_t type : {1, 6}) {
    OldRecords r;
    r.section_type = type;
    r.layers = 2;
    r.convert(true);
    EXPECT_EQ(r.dims[0], 24.0 * 0.0254);
    EXPECT_EQ(r.dims[1], 12.0 * 0.0254);
    EXPECT_EQ(r.dims[2], type == 6 ? 0.5 * 0.00064516 : 0.5 * 0.0254);
    EXPECT_EQ(r.dims[3], 0.25 * 0.0254);
    EXPECT_EQ(r.gross_area, 452.0 * 0.00064516);
    EXPECT_EQ(r.perimeter, 75.4 * 0.0254);
    EXPECT_EQ(r.second_moment, 16286.0 * 4.1623142559999997e-07);
    EXPECT_EQ(r.pile_modulus, 4.0e6 * 6.894757300514601);
    EXPECT_EQ(r.fleming_eb, 7250.0 * 6.894757300514601);
    EXPECT_EQ(r.max_length, 80.0 * 0.3048);
    EXPECT_EQ(r.pile_length, 75.0 * 0.3048);
    EXPECT_EQ(r.ground, 12.0 * 0.3048);
    EXPECT_EQ(r.head_depth, 3.0 * 0.3048);
    EXPECT_EQ(r.axial_load, 150.0 * 8.896443194893527);
    for (int l = 1; l <= 2; ++l) {
      EXPECT_EQ(r.thickness[l], (5.0 + l) * 0.3048);
      EXPECT_EQ(r.fs_max[l], (60.0 + l) * 0.04788025903135139);
      EXPECT_EQ(r.fb_max[l], (1900.0 + l) * 0.04788025903135139);
      EXPECT_EQ(r.downdrag[l], (10.0 + l) * 8.896443194893527);
    }
    EXPECT_EQ(r.thickness[3], 8.0);  // beyond the layer count
    EXPECT_EQ(r.downdrag[3], 13.0);
  }
}

TEST(OlderRecordUnits, LayerParametersByModelAndUnitCode) {
  struct Row {
    std::int32_t model, unit_code;
    const char* params;
  };
  const Row rows[] = {
      {100, 1, "W......."}, {150, 3, "W......."}, {121, 1, "WS.....W"}, {121, 2, "W......W"},
      {121, 3, "Ws.....W"}, {123, 0, "Ws.....W"}, {124, 2, "W......W"}, {221, 1, "WS.....W"},
      {125, 1, "WSSS...W"}, {250, 2, "W.SS...W"}, {250, 9, "WsSS...W"}, {131, 1, "W......."},
      {133, 2, "W......."}, {136, 3, "Ws......"}, {231, 0, "Ws......"}, {234, 1, "W......."},
      {241, 2, "W....K.R"}, {241, 1, "WM...K.R"}, {300, 3, "WsSS...."}, {350, 2, "W.SS...."},
      {400, 2, "W.SSK..."}, {400, 4, "WMSSK..."}, {101, 1, "........"}, {132, 3, "........"},
      {200, 1, "........"}, {0, 1, "........"},
  };
  OldRecords r;
  r.layers = static_cast<std::int32_t>(std::size(rows));
  for (int l = 1; l <= r.layers; ++l) {
    r.model_number[l] = rows[l - 1].model;
    r.unit_code[l] = rows[l - 1].unit_code;
  }
  r.convert(true);
  for (int l = 1; l <= r.layers; ++l) {
    for (int k = 1; k <= 8; ++k) {
      const double original = 100.0 * l + k;
      const char unit = rows[l - 1].params[k - 1];
      EXPECT_EQ(r.params[l][k], unit == '.' ? original : original * old_factor(unit))
          << "model " << rows[l - 1].model << " unit code " << rows[l - 1].unit_code << " p" << k;
    }
  }
}

// Back to English units each value is multiplied by the system's own English factor. These are
// the reciprocals of the SI factors, except the rate of change of the rock strength, whose
// factor is 1000 over the unit-weight factor rather than the reciprocal of 0.000157087464.
TEST(OlderRecordUnits, BackToEnglishByTheEnglishFactors) {
  constexpr double in = 39.37007874015748, in2 = 1550.0031000062002, ft = 3.280839895013123;
  constexpr double psi = 0.14503773757567412, psf = 20.885434210897078, ton = 0.112404472;
  constexpr double pcf = 6.365880347481429, psf_small = 20885.434210897074;
  constexpr double psi_strength = 145.0377375756741, rock_rate = 6365.880347481429;
  for (std::int32_t type : {1, 6}) {
    OldRecords r;
    r.section_type = type;
    r.layers = 1;
    r.convert(false);
    EXPECT_EQ(r.dims[0], 24.0 * in);
    EXPECT_EQ(r.dims[1], 12.0 * in);
    EXPECT_EQ(r.dims[2], 0.5 * (type == 6 ? in2 : in));
    EXPECT_EQ(r.dims[3], 0.25 * in);
    EXPECT_EQ(r.gross_area, 452.0 * in2);
    EXPECT_EQ(r.perimeter, 75.4 * in);
    EXPECT_EQ(r.second_moment, 16286.0 * 2402509.6100288304);
    EXPECT_EQ(r.pile_modulus, 4.0e6 * psi);
    EXPECT_EQ(r.fleming_eb, 7250.0 * psi);
    EXPECT_EQ(r.max_length, 80.0 * ft);
    EXPECT_EQ(r.pile_length, 75.0 * ft);
    EXPECT_EQ(r.ground, 12.0 * ft);
    EXPECT_EQ(r.head_depth, 3.0 * ft);
    EXPECT_EQ(r.thickness[1], 6.0 * ft);
    EXPECT_EQ(r.fs_max[1], 61.0 * psf);
    EXPECT_EQ(r.fb_max[1], 1901.0 * psf);
    EXPECT_EQ(r.downdrag[1], 11.0 * ton);
    EXPECT_EQ(r.axial_load, 150.0 * ton);
  }

  struct Row {
    std::int32_t model, unit_code;
    double p[8];  // 0: unchanged
  };
  const Row rows[] = {
      {100, 1, {pcf, 0, 0, 0, 0, 0, 0, 0}},
      {121, 1, {pcf, psf, 0, 0, 0, 0, 0, pcf}},
      {124, 3, {pcf, psf_small, 0, 0, 0, 0, 0, pcf}},
      {250, 2, {pcf, 0, psf, psf, 0, 0, 0, pcf}},
      {136, 3, {pcf, psf_small, 0, 0, 0, 0, 0, 0}},
      {241, 1, {pcf, psi_strength, 0, 0, 0, psi, 0, rock_rate}},
      {241, 2, {pcf, 0, 0, 0, 0, psi, 0, rock_rate}},
      {350, 0, {pcf, psf_small, psf, psf, 0, 0, 0, 0}},
      {400, 1, {pcf, psi_strength, psf, psf, psi, 0, 0, 0}},
  };
  OldRecords r;
  r.layers = static_cast<std::int32_t>(std::size(rows));
  for (int l = 1; l <= r.layers; ++l) {
    r.model_number[l] = rows[l - 1].model;
    r.unit_code[l] = rows[l - 1].unit_code;
  }
  r.convert(false);
  for (int l = 1; l <= r.layers; ++l) {
    for (int k = 1; k <= 8; ++k) {
      const double original = 100.0 * l + k;
      const double f = rows[l - 1].p[k - 1];
      EXPECT_EQ(r.params[l][k], f == 0 ? original : original * f)
          << "model " << rows[l - 1].model << " unit code " << rows[l - 1].unit_code << " p" << k;
    }
  }
}

TEST(OlderRecordUnits, BackToEnglishRestoresEveryValue) {
  const std::int32_t models[] = {100, 121, 125, 131, 241, 300, 400};
  OldRecords original;
  original.section_type = 6;
  original.layers = 60;  // beyond the list: all 50 layers
  for (int l = 1; l <= model::kMaxLayers; ++l) {
    original.model_number[l] = models[l % 7];
    original.unit_code[l] = l % 4;
  }
  OldRecords r = original;
  r.convert(true);
  EXPECT_NE(r.params[50][1], original.params[50][1]);
  r.convert(false);
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::abs(b); };
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(near(r.dims[k], original.dims[k])) << k;
  EXPECT_TRUE(near(r.gross_area, original.gross_area));
  EXPECT_TRUE(near(r.second_moment, original.second_moment));
  EXPECT_TRUE(near(r.fleming_eb, original.fleming_eb));
  EXPECT_TRUE(near(r.head_depth, original.head_depth));
  EXPECT_TRUE(near(r.axial_load, original.axial_load));
  for (int l = 1; l <= model::kMaxLayers; ++l) {
    EXPECT_TRUE(near(r.thickness[l], original.thickness[l])) << l;
    EXPECT_TRUE(near(r.downdrag[l], original.downdrag[l])) << l;
    for (int k = 1; k <= 8; ++k) {
      // The rock strength's rate of change comes back 1 - 8.7e-11 times itself: its two
      // factors are not exact reciprocals.
      if (original.model_number[l] == 241 && k == 8)
        EXPECT_NEAR(r.params[l][k] / original.params[l][k], 1 - 8.67e-11, 1e-13) << l;
      else
        EXPECT_TRUE(near(r.params[l][k], original.params[l][k])) << l << " p" << k;
    }
  }
}

}  // namespace

namespace {

// The look before a switch finds the first value that the switch would turn from a number into
// an infinity, names it as a message may, and leaves alone what is not a number or infinite
// already (the switch leaves those as they are): the conversion then makes exactly that value
// infinite.
TEST(UnitConversion, AValueTheSwitchWouldMakeInfiniteIsFoundAndNamed) {
  struct Case {
    const char* what;
    std::int32_t direction;
    void (*change)(ProjectModel&);
    double* (*value)(ProjectModel&);
  };
  const Case cases[] = {
      {"the maximum pile length", model::kToEnglish,
       [](ProjectModel& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1.79e308; },
       [](ProjectModel& p) { return &p.ANALYSISOPTIONS.MAXPILELENGTH; }},
      {"the axial load for settlement", model::kToSI,
       [](ProjectModel& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = 1e308; },
       [](ProjectModel& p) { return &p.PILEHEADLOAD.SETTLEMENTLOAD; }},
      {"parameter 5 of bored pile material 2", model::kToEnglish,
       [](ProjectModel& p) {
         p.MATERIALSET[model::kBoredSet].NUMMATERIALS = 2;
         p.MATERIALSET[model::kBoredSet].MODELNUMBER[2] = 121;
         p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[2][5] = 1e308;
       },
       [](ProjectModel& p) { return &p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[2][5]; }},
      {"dimension 3 of pile section 2", model::kToEnglish,
       [](ProjectModel& p) {
         p.PILESECTIONTABLE.NUMSECTIONS = 2;
         p.PILESECTIONTABLE.SECTIONTYPE[2] = model::kSectionH;
         p.PILESECTIONTABLE.SECTIONPROPS[2][4] = 1e308;
       },
       [](ProjectModel& p) { return &p.PILESECTIONTABLE.SECTIONPROPS[2][4]; }},
      {"the cone resistance of point 2 of CPT record 1", model::kToEnglish,
       [](ProjectModel& p) {
         p.CPTSTORE.NUMCPT = 1;
         p.CPTSTORE.CPTPOINTCOUNT[1] = 3;
         p.CPTSTORE.CPTQC[1][2] = 1e308;
       },
       [](ProjectModel& p) { return &p.CPTSTORE.CPTQC[1][2]; }},
  };
  for (const Case& c : cases) {
    auto p = make_project_model();
    c.change(*p);
    const std::optional<model::UnitSwitchOverflow> found = model::unit_switch_overflow(*p, c.direction);
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_EQ(found->what, c.what);
    EXPECT_EQ(found->value, *c.value(*p)) << c.what;
    FUNDARAINPUTUNITCONVERSION(*p, c.direction);
    EXPECT_TRUE(std::isinf(*c.value(*p))) << c.what;
  }
  // Values that stay numbers, or were never numbers, are not found.
  auto p = make_project_model();
  p->ANALYSISOPTIONS.MAXPILELENGTH = 1e300;
  p->ANALYSISOPTIONS.MINPILELENGTH = std::numeric_limits<double>::quiet_NaN();
  p->ANALYSISOPTIONS.PILEHEADDEPTH = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(model::unit_switch_overflow(*p, model::kToEnglish).has_value());
  EXPECT_FALSE(model::unit_switch_overflow(*p, model::kToSI).has_value());
  // The marker a selected CPT without points leaves as its maximum qc is no number in a unit: it
  // is not found, and stays as it is.
  p->SELECTEDCPTDATA.SELQCMAX = model::kNoCptPointsQcMax;
  for (const std::int32_t direction : {model::kToEnglish, model::kToSI}) {
    EXPECT_FALSE(model::unit_switch_overflow(*p, direction).has_value()) << direction;
    FUNDARAINPUTUNITCONVERSION(*p, direction);
    EXPECT_EQ(p->SELECTEDCPTDATA.SELQCMAX, model::kNoCptPointsQcMax) << direction;
  }
}

}  // namespace
