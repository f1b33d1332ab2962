/*
 * Checks the state of a newly made model and the small lookups that turn stored numbers into table
 * indices and counts. Each test makes its own model, so no change carries over to another test.
 * The tables count from 1, and the tests probe them mostly at the first and last entries, where a
 * fill loop that starts or stops one off would show. Whole models are compared by digest, single
 * start values field by field. The lookup tests store out-of-range numbers first and expect a
 * result that stays within the table, or 0.
 */
#include "model/project_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model_digest.h"

namespace {

using model::make_project_model;
using model::ProjectModel;

// Text fields are viewed at full width, trailing blanks included, so an expected value has to be
// filled up to that width. A longer text would be cut to size.
std::string padded(std::string text, std::size_t size) {
  text.resize(size, ' ');
  return text;
}

TEST(ProjectModel, FreshModelsAreIdenticalByteForByte) {
  auto a = make_project_model();
  auto b = make_project_model();
  EXPECT_EQ(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
  // -0.0 == 0.0 is true, so a comparison by value would miss this change; the digest has to work
  // on the bits. Giving b the same value must bring the digests together again.
  a->QZCURVEDATA.resistance[10][501][100] = -0.0;  // the very last value, sign bit only
  EXPECT_NE(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
  b->QZCURVEDATA.resistance[10][501][100] = -0.0;
  EXPECT_EQ(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
  // Characters within a text count from 0, unlike the table entries.
  a->PROJECTTITLE.TITLE[0] = 'x';  // the very first byte
  EXPECT_NE(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
}

TEST(ProjectModel, StartValuesOfTheFieldsNewProjectsInherit) {
  auto m = make_project_model();
  EXPECT_TRUE(m->PROJECTTITLE.ANALYSISTIME.is_blank());
  EXPECT_EQ(m->PROJECTTITLE.DESCRIPTION.view(), std::string(1280, ' '));
  EXPECT_EQ(m->ANALYSISOPTIONS.ANALYSISMAXLENGTH, 0.0);
  EXPECT_EQ(m->ANALYSISOPTIONS.ICPROUGHNESS, 2e-05);
  EXPECT_EQ(m->ANALYSISOPTIONS.ENDBEARINGLOADING, 1);
  EXPECT_EQ(m->SOILLAYERTABLE.WATERTABLEDEPTH, 4.0);
  for (int i : {1, 250, 500}) {
    EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGMS[i], 0.0005);
    EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGKE[i], 0.45);
    EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGEB[i], 10000.0);
  }
  for (int s : {1, 10}) {
    const auto& sections = m->PILESECTIONTABLE;
    EXPECT_EQ(sections.ZONEABOVE[s], 0.0);
    EXPECT_EQ(sections.ZONEBELOW[s], 0.0);
    EXPECT_EQ(sections.SECTIONLINETHICK[s], 3);
    EXPECT_EQ(sections.SECTIONDRAWCOLOUR[s], 16711680);
    EXPECT_EQ(sections.LCPCCATEGORY[s], 1);
    EXPECT_EQ(sections.LCPCGROUP[s], 1);
    EXPECT_EQ(sections.SECTIONPROPS[s][6], 0.0);
    EXPECT_TRUE(sections.SECTIONNAME[s].is_blank());
    EXPECT_EQ(m->PLOTSETTINGS.SECTIONLINETYPE[s], 0);
    EXPECT_EQ(m->PLOTSETTINGS.SECTIONLINETHICKNESS[s], 2);
  }
  for (int c : {1, 20}) EXPECT_EQ(m->PLOTSETTINGS.CURVESHOWN[c], 1);
  for (int l : {1, 50}) {
    EXPECT_EQ(m->SOILLAYERTABLE.LAYERMATERIAL[l], 1);
    const auto& tzqz = m->TZQZMODELTABLE;
    EXPECT_EQ(tzqz.TZMODEL[l], 0);
    EXPECT_EQ(tzqz.QZMODEL[l], 0);
    EXPECT_EQ(tzqz.TZMODULUS[l], 300000.0);
    EXPECT_EQ(tzqz.TZRESIDUALRATIO[l], 0.9);
    EXPECT_EQ(tzqz.QZMODULUS[l], 300000.0);
    EXPECT_EQ(tzqz.QZPOISSON[l], 0.3);
    EXPECT_EQ(tzqz.QZEPS50[l], 0.01);
    EXPECT_TRUE(m->SOILLAYERPROPS.OLDNAME[l].is_blank());
    EXPECT_TRUE(m->MATERIALSET[model::kDrivenSet].MATERIALNAME[l].is_blank());
    EXPECT_TRUE(m->MATERIALSET[model::kBoredSet].MATERIALNAME[l].is_blank());
  }
  // The curve table has 100 rows, twice the 50 layers a project file may hold. Row 51 is the first
  // one past the layers, so a fill that stopped at the layer limit fails here.
  for (int l : {1, 51, 100}) {
    EXPECT_EQ(m->USERCURVETABLE.TZPOINTS[l], 8);
    EXPECT_EQ(m->USERCURVETABLE.QZPOINTS[l], 7);
    EXPECT_EQ(m->USERCURVETABLE.TZDISP[l][1], 0.0);
  }
  for (int c : {1, 10}) {
    EXPECT_TRUE(m->CPTSTORE.CPTNAME[c].is_blank());
    EXPECT_TRUE(m->CPTSTORE.CPTFILE[c].is_blank());
  }
}

TEST(ProjectModel, StartValuesOfTheResultStore) {
  auto m = make_project_model();
  EXPECT_EQ(m->RESULTSFLAG, 0);
  for (int n : {1, 501}) EXPECT_EQ(m->RESULTNODETABLE.node_model[n], 100);
  EXPECT_EQ(m->RESULTNODETABLE.node_depth[501], 0.0);
  const std::string tbc = padded("TBC", model::kCalcTextLength);
  // 5000 and 5001 lie on either side of the place where the entry numbering changes from nodes 1
  // to 500 to node 501.
  for (int e : {1, 5000, 5001, 5010}) {
    EXPECT_EQ(m->SHAFTRESISTANCERESULTS.calc_text[e].view(), tbc);
    EXPECT_EQ(m->ENDBEARINGRESULTS.calc_text[e].view(), tbc);
  }
  EXPECT_EQ(m->AXIALFORCEDISTRIBUTIONRESULTS.step_status[10][500][100], 0);
  EXPECT_EQ(m->AXIALFORCEDISTRIBUTIONRESULTS.force[10][501][501], 0.0);
  EXPECT_EQ(m->TZCURVEDATA.displacement[10][501][100], 0.0);
  // The run's LCPC pair names the first entries of its lists until a run or a 2.4 file.
  EXPECT_EQ(m->CURRENTLCPCCATEGORIES.category, 1);
  EXPECT_EQ(m->CURRENTLCPCCATEGORIES.group, 1);
}

// Nodes 1 to 500 take entry (section - 1) * 500 + node, so section 2, node 1 is 501. Node 501 of
// each section comes after all of those, at 5000 + section, so section 10 ends at 5010.
TEST(NodeText, EveryNodeOfEverySectionHasItsOwnEntry) {
  struct Case { int section, node, entry; };
  constexpr Case cases[] = {
      {1, 1, 1}, {1, 500, 500}, {2, 1, 501}, {10, 500, 5000}, {1, 501, 5001}, {10, 501, 5010},
  };
  for (const Case& c : cases) EXPECT_EQ(model::node_text_entry(c.section, c.node), c.entry);

  // Counting the uses shows both kinds of error: an entry shared by two nodes counts 2, a skipped
  // one 0. Slot 0 stays unused because entries start at 1.
  std::vector<int> uses(model::kNodeTextEntries + 1, 0);
  for (int s = 1; s <= model::kMaxSections; ++s)
    for (int n = 1; n <= model::kMaxNodes; ++n) ++uses[model::node_text_entry(s, n)];
  for (int e = 1; e <= model::kNodeTextEntries; ++e) EXPECT_EQ(uses[e], 1) << "entry " << e;

  auto m = make_project_model();
  model::node_text(m->SHAFTRESISTANCERESULTS.calc_text, 3, 501) = "node 501 of section 3";
  // The const view selects the read-only overload of node_text, which must find the same entry the
  // writable one filled.
  const ProjectModel& view = *m;
  EXPECT_EQ(view.SHAFTRESISTANCERESULTS.calc_text[5003].trimmed(), "node 501 of section 3");
  EXPECT_EQ(model::node_text(view.SHAFTRESISTANCERESULTS.calc_text, 3, 501).trimmed(),
            "node 501 of section 3");
  // With the plain 500 stride, node 501 of section 3 would land on 2 * 500 + 501 = 1501, which is
  // this node's entry. The untouched start text shows that the two stay apart.
  EXPECT_EQ(model::node_text(view.SHAFTRESISTANCERESULTS.calc_text, 4, 1).trimmed(), "TBC");
}

// The lookup returns the stored number if it lies between 1 and the active set's count, and
// otherwise 0 for none. The two counts differ so that material 4 tells the sets apart: it gives 0
// with 3 driven materials and 4 with 7 bored ones.
TEST(CheckedLookups, LayerMaterialNamesAMaterialOfTheActiveSetOrNone) {
  auto m = make_project_model();
  m->MATERIALSET[model::kDrivenSet].NUMMATERIALS = 3;
  m->MATERIALSET[model::kBoredSet].NUMMATERIALS = 7;
  struct Case { int pile_type, material, expected; };
  constexpr Case cases[] = {
      {1, 1, 1},  {1, 3, 3},  {1, 4, 0},  {1, 0, 0}, {1, -5, 0}, {1, INT_MAX, 0}, {1, INT_MIN, 0},
      {2, 4, 4},  {2, 7, 7},  {2, 8, 0},  {2, 51, 0},
      {0, 7, 7},  {3, 7, 7},  // any pile type other than 1 uses the bored-pile set
  };
  for (const Case& c : cases) {
    m->ANALYSISOPTIONS.SELECTEDPILETYPE = c.pile_type;
    m->SOILLAYERTABLE.LAYERMATERIAL[50] = c.material;
    EXPECT_EQ(model::layer_material(*m, 50), c.expected)
        << "pile type " << c.pile_type << " material " << c.material;
  }
  // A count beyond the set's room never lets an index past it.
  m->ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  // The upper bound is the smaller of the count and 50, so 50 still passes and 51 gives 0. A
  // negative count leaves no valid number, not even 1.
  m->MATERIALSET[model::kDrivenSet].NUMMATERIALS = INT_MAX;
  m->SOILLAYERTABLE.LAYERMATERIAL[1] = 50;
  EXPECT_EQ(model::layer_material(*m, 1), 50);
  m->SOILLAYERTABLE.LAYERMATERIAL[1] = 51;
  EXPECT_EQ(model::layer_material(*m, 1), 0);
  m->MATERIALSET[model::kDrivenSet].NUMMATERIALS = -2;
  m->SOILLAYERTABLE.LAYERMATERIAL[1] = 1;
  EXPECT_EQ(model::layer_material(*m, 1), 0);
}

// Counts are clamped to 0 to 10 rather than rejected: 11 reads as 10 and -1 as 0. The file writer,
// in contrast, refuses to save such counts for a layer in use.
TEST(CheckedLookups, UserCurvePointCountsStayWithinTheTable) {
  auto m = make_project_model();
  struct Case { int stored, expected; };
  constexpr Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {10, 10}, {11, 10}, {INT_MIN, 0}, {INT_MAX, 10}};
  for (const Case& c : cases) {
    m->USERCURVETABLE.TZPOINTS[100] = c.stored;
    m->USERCURVETABLE.QZPOINTS[1] = c.stored;
    EXPECT_EQ(model::tz_point_count(m->USERCURVETABLE, 100), c.expected) << c.stored;
    EXPECT_EQ(model::qz_point_count(m->USERCURVETABLE, 1), c.expected) << c.stored;
  }
}

// Comparing addresses, not contents, proves that the lookup refers to the model's own set; two
// fresh sets could hold equal values.
TEST(ProjectModel, MaterialSetOfAPileType) {
  auto m = make_project_model();
  EXPECT_EQ(&model::material_set(*m, 1), &m->MATERIALSET[model::kDrivenSet]);
  EXPECT_EQ(&model::material_set(*m, 2), &m->MATERIALSET[model::kBoredSet]);
  EXPECT_EQ(&model::material_set(*m, -1), &m->MATERIALSET[model::kBoredSet]);
}

}  // namespace
