// The per-layer soil record of the Soil Layer dialog: model codes, the list's items, new,
// inserted and deleted layers, and the correlations that preset the advanced page.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "input/soil_layer_record.h"
#include "model/project_model.h"

namespace {

using namespace input;

// These values go into SELECTEDPILETYPE and are the first argument of layer_model_code. The pile
// type changes both the model codes and the defaults of a new layer.
constexpr std::int32_t kDriven = 1;
constexpr std::int32_t kBored = 2;

// "L7" and the like, marking a layer's texts with its number.
std::string labelled(char prefix, int k) {
  // The digits are made first and the prefix put before them, so 7 with 'L' gives "L7". fill()
  // writes the labels and mark() rebuilds them to compare.
  std::string text = std::to_string(k);
  text.insert(text.begin(), prefix);
  return text;
}

TEST(SoilLayerRecord, ModelCodeByPileTypeClassAndMenuPosition) {
  struct Case {
    std::int32_t pile, soil_class, position, below_water, code;
  };
  // The codes can't be computed as a base plus the position. Driven cohesive positions 1, 2 and 3
  // give 121, 123 and 124, and position 4 leaves the run for 200. A result of 0 means that the
  // combination has no model.
  const Case cases[] = {
      // Null whatever the position, by the water table.
      {kDriven, kClassNull, 3, 0, 100}, {kBored, kClassNull, 0, 1, 150},
      // SPT-N input saves position 0.
      {kDriven, kClassCohesive, 0, 1, 120}, {kDriven, kClassGranular, 0, 1, 130}, {kBored, kClassCohesive, 0, 1, 220},
      {kBored, kClassGranular, 0, 1, 230}, {kBored, kClassRock, 0, 1, 240},
      {kDriven, kClassCohesive, 1, 1, 121}, {kDriven, kClassCohesive, 2, 1, 123}, {kDriven, kClassCohesive, 3, 1, 124},
      {kDriven, kClassCohesive, 4, 1, 200}, {kDriven, kClassCohesive, 5, 1, 0},
      {kDriven, kClassGranular, 1, 1, 131}, {kDriven, kClassGranular, 2, 1, 133}, {kDriven, kClassGranular, 5, 1, 136},
      {kDriven, kClassGranular, 6, 1, 300},
      {kBored, kClassCohesive, 1, 0, 221}, {kBored, kClassCohesive, 2, 0, 250}, {kBored, kClassCohesive, 3, 0, 0},
      {kBored, kClassGranular, 4, 1, 234}, {kBored, kClassGranular, 5, 1, 350},
      {kBored, kClassRock, 1, 1, 241}, {kBored, kClassRock, 2, 1, 400},
      // A driven pile has no rock class; positions outside the menu have no code.
      {kDriven, kClassRock, 1, 1, 0}, {kBored, kClassGranular, 7, 1, 0}, {kBored, kClassGranular, -1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layer_model_code(c.pile, c.soil_class, c.position, c.below_water), c.code)
        << "pile " << c.pile << " class " << c.soil_class << " position " << c.position;
}

TEST(SoilLayerRecord, ListItemsAndColourCycle) {
  // A one-digit number is followed by five blanks and a two-digit one by three, so the names start
  // in columns 7 and 6. The last argument limits the whole item in bytes, number and blanks
  // included.
  EXPECT_EQ(soil_layer_list_item(1, "Clay", 128), "1     Clay");
  // Trailing blanks of the name are dropped, as names are kept padded to a fixed width.
  EXPECT_EQ(soil_layer_list_item(10, "Sand   ", 128), "10   Sand");
  // The cut never splits a character: "é" is two bytes.
  EXPECT_EQ(soil_layer_list_item(3, "ab\xC3\xA9", 9), "3     ab");
  // The prefix takes 6 bytes and "ab" 2 more, so a limit of 10 just holds the two-byte character.
  // With 9 only half of it would fit, and it is left out whole.
  EXPECT_EQ(soil_layer_list_item(3, "ab\xC3\xA9", 10), "3     ab\xC3\xA9");
  // A colour is packed with red in the low byte, green in the next and blue in the third.
  EXPECT_EQ(layer_colour_preset(1), 224 + 256 * 244 + 65536 * 246);
  EXPECT_EQ(layer_colour_preset(11), layer_colour_preset(1));
  // The presets repeat every ten layers: 23 takes the third colour and 50 the tenth. A multiple of
  // ten must give the last preset, not an index of 0.
  EXPECT_EQ(layer_colour_preset(23), 97 + 256 * 245 + 65536 * 139);
  EXPECT_EQ(layer_colour_preset(50), 252 + 256 * 90 + 65536 * 241);
}

// Each test gets its own project for a bored pile in SI units. Tests that need other defaults
// change the options before they call the function under test.
class SoilLayerList : public ::testing::Test {
 protected:
  // The layer descriptions are reached without the project, so a new project alone does not
  // replace them. State is therefore reset before each test and again after it.
  void SetUp() override {
    reset_soil_layer_state();
    project_ = std::make_unique<model::ProjectModel>();
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = kBored;
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  }
  void TearDown() override { reset_soil_layer_state(); }

  model::ProjectModel& project() { return *project_; }

  // Layers 1 to n, each marked by its number in its name, thickness, parameters, maxima, models,
  // downdrag, user curve and p-multiplier.
  void fill(int n) {
    // Only places 1 to n are written. Places beyond n keep what an earlier fill left there, so a
    // test that refills the same project must not assume that they are blank.
    project().SOILLAYERTABLE.NUMLAYERS = n;
    for (int k = 1; k <= n; ++k) {
      project().SOILLAYERPROPS.OLDNAME[k].assign(labelled('L', k));
      // This is a mark, not a valid model code: with 50 layers it runs from 201 to 250 so that
      // each place differs.
      project().SOILLAYERPROPS.OLDMETHODCODE[k] = 200 + k;
      project().SOILLAYERPROPS.OLDPARAMS[k][8] = k;
      project().SOILLAYERPROPS.OLDLAYEROPTIONS[k][5] = k;
      project().SOILLAYERTABLE.LAYERTHICKNESS[k] = k;
      project().TZQZMODELTABLE.FSMAX[k] = 10.0 * k;
      project().TZQZMODELTABLE.TZMODEL[k] = k;
      project().SOILLAYERTABLE.DOWNDRAGLOAD[k] = 5.0 * k;
      project().USERCURVETABLE.TZPOINTS[k] = k;
      project().USERCURVETABLE.QZDISP[k][3] = 0.01 * k;
      project().LATERALLOADINPUT.PMULTIPLIER[k] = 0.1 * k;
      soil_layer_descriptions()[k].assign(labelled('D', k));
    }
  }

  // The layer number each place holds, from its marks; -1 where they disagree.
  int mark(int place) {
    // One parameter names the candidate layer and every other mark is held against it. If a shift
    // moved the parameters but not the thickness, place 2 could read k = 1 beside a thickness of 2
    // and give -1.
    const int k = static_cast<int>(project().SOILLAYERPROPS.OLDPARAMS[place][8]);
    // Exact comparison of the doubles works because fill() computed them with the same
    // expressions. Write 0.1 * k differently in one of the two and the marks may stop matching.
    const bool whole = project().SOILLAYERPROPS.OLDNAME[place].trimmed() == labelled('L', k) &&
                       project().SOILLAYERPROPS.OLDMETHODCODE[place] == 200 + k &&
                       project().SOILLAYERPROPS.OLDLAYEROPTIONS[place][5] == k &&
                       project().SOILLAYERTABLE.LAYERTHICKNESS[place] == k &&
                       project().TZQZMODELTABLE.FSMAX[place] == 10.0 * k &&
                       project().TZQZMODELTABLE.TZMODEL[place] == k &&
                       project().SOILLAYERTABLE.DOWNDRAGLOAD[place] == 5.0 * k &&
                       project().USERCURVETABLE.TZPOINTS[place] == k &&
                       project().USERCURVETABLE.QZDISP[place][3] == 0.01 * k &&
                       project().LATERALLOADINPUT.PMULTIPLIER[place] == 0.1 * k &&
                       soil_layer_descriptions()[place].trimmed() == labelled('D', k);
    return whole ? k : -1;
  }
  // Whether a place holds a new project's models, downdrag, curves and p-multiplier.
  bool fresh(int place) {
    // The defaults are not all zero: a new curve has 8 points and a displacement of 0.013 in its
    // third place. A slot that was merely zeroed would fail, and so would one still marked by
    // fill(), whose downdrag is at least 5.
    return project().TZQZMODELTABLE.TZMODEL[place] == 0 && project().SOILLAYERTABLE.DOWNDRAGLOAD[place] == 0.0 &&
           project().USERCURVETABLE.TZPOINTS[place] == 8 && project().USERCURVETABLE.QZDISP[place][3] == 0.013 &&
           project().LATERALLOADINPUT.PMULTIPLIER[place] == 0.0;
  }

 private:
  std::unique_ptr<model::ProjectModel> project_;
};

TEST_F(SoilLayerList, InsertMovesEveryFieldDownAndFillsTheNewLayer) {
  fill(3);
  INSERTLAYERLIST(project(), 1);
  ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 4);
  // Layers 1 to 3 now stand in places 2 to 4, so each place holds the layer numbered one less.
  for (int place = 2; place <= 4; ++place) EXPECT_EQ(mark(place), place - 1);
  const model::SoilLayerProps& p = project().SOILLAYERPROPS;
  EXPECT_EQ(p.OLDNAME[1].trimmed(), "New Layer Inserted");
  EXPECT_EQ(soil_layer_descriptions()[1].trimmed(), "Clay");
  // 221, 0.55 and 90000 are the bored pile's defaults. The driven pile in
  // NewLayerDefaultsByUnitSystem gets 121, 0.5 and 900000.
  EXPECT_EQ(p.OLDMETHODCODE[1], 221);
  EXPECT_EQ(p.OLDSOILTYPE[1], kClassCohesive);
  EXPECT_EQ(p.OLDCOLOUR[1], layer_colour_preset(1));
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[1][3], 0.55);
  // The former first layer had 1 here, so a zero shows that the new layer did not inherit its
  // parameters.
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[1][8], 0.0);
  EXPECT_DOUBLE_EQ(project().TZQZMODELTABLE.FBMAX[1], 90000.0);
  EXPECT_TRUE(fresh(1));

  // Past the end it appends; at 50 layers nothing changes.
  INSERTLAYERLIST(project(), 9);
  // Position 9 with four layers gives layer 5, leaving no gap before it.
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 5);
  EXPECT_EQ(p.OLDNAME[5].trimmed(), "New Layer Inserted");
  // Filling again restores the marks that the two inserts disturbed. The marks at both ends then
  // show that a full list is refused, rather than its last layer being pushed out.
  fill(50);
  INSERTLAYERLIST(project(), 1);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 50);
  EXPECT_EQ(mark(1), 1);
  EXPECT_EQ(mark(50), 50);
}

TEST_F(SoilLayerList, InsertIntoAnEmptyListMakesLayerOne) {
  INSERTLAYERLIST(project(), 1);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 1);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[1].trimmed(), "New Layer Inserted");
}

TEST_F(SoilLayerList, DeleteMovesLaterLayersUp) {
  struct Case {
    int count, deleted;
  };
  // The cases take the first, middle and last layer, and both ends of a full list, where no slot
  // follows the last one. Deleting 2 of 3 leaves layers 1 and 3 in places 1 and 2.
  for (const Case c : {Case{3, 1}, Case{3, 2}, Case{3, 3}, Case{50, 1}, Case{50, 50}, Case{2, 1}}) {
    fill(c.count);
    DELETELAYERLIST(project(), c.deleted);
    ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, c.count - 1);
    // The loop stops at the new count. Place c.count has just been vacated and is checked
    // separately below.
    for (int place = 1; place < c.count; ++place)
      EXPECT_EQ(mark(place), place < c.deleted ? place : place + 1) << c.count << " delete " << c.deleted;
    // The slot the last layer left holds nothing of it for a layer added later.
    EXPECT_TRUE(fresh(c.count)) << c.count << " delete " << c.deleted;
  }
  fill(3);
  // Valid positions run from 1 to NUMLAYERS, and anything else leaves the list as it was.
  for (const int outside : {0, 4, -1}) DELETELAYERLIST(project(), outside);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 3);
}

TEST_F(SoilLayerList, NewLayerDefaultsByUnitSystem) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = kDriven;
  // NEWSOILLAYER takes no position: it fills the slot that NUMLAYERS names on entry. The count
  // must therefore be raised before the call, or the last existing layer would be overwritten.
  project().SOILLAYERTABLE.NUMLAYERS = 23;
  NEWSOILLAYER(project());
  const model::SoilLayerProps& p = project().SOILLAYERPROPS;
  EXPECT_EQ(p.OLDNAME[23].trimmed(), "New Layer");
  EXPECT_EQ(p.OLDCOLOUR[23], layer_colour_preset(3));
  EXPECT_EQ(p.OLDMETHODCODE[23], 121);
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[23][1], 18.0);
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[23][3], 0.5);
  EXPECT_DOUBLE_EQ(project().SOILLAYERTABLE.LAYERTHICKNESS[23], 10.0);
  EXPECT_DOUBLE_EQ(project().TZQZMODELTABLE.FBMAX[23], 900000.0);

  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  // The defaults are the same quantities in the other units: a thickness of 10 m becomes
  // 32.80839895 ft. The unit flag must be set before the call, since it selects the values stored.
  project().SOILLAYERTABLE.NUMLAYERS = 24;
  NEWSOILLAYER(project());
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[24][1], 114.5858463);
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[24][2], 730.9901974);
  EXPECT_DOUBLE_EQ(project().SOILLAYERTABLE.LAYERTHICKNESS[24], 32.80839895);
  EXPECT_DOUBLE_EQ(project().TZQZMODELTABLE.FSMAX[24], 62656.3);
}

TEST(SoilLayerCorrelations, PublishedExamples) {
  struct Case {
    const char* what;
    double value, expected, tolerance;
  };
  // The angle of 34.5 degrees feeds the beta and Nq rows too, so an error in it shows up in
  // several rows at once.
  const double phi_spt = friction_angle_from_strength(kStrengthSptN, 25.0, model::kUnitsSI);
  // Tolerances follow how the expected value is known: 1e-12 where it is exact, wider where it is
  // a rounded figure. The English inputs are 200 kPa and 5 MPa converted, so they must give the
  // same 0.5026 and 35.585 as the SI rows.
  const Case cases[] = {
      {"phi from SPT-N 25", phi_spt, 34.5, 1e-12},
      {"API beta", beta_driven_sand(phi_spt), std::tan(29.5 * std::numbers::pi / 180.0), 1e-12},
      {"API beta rounded", beta_driven_sand(phi_spt), 0.566, 5e-4},
      {"API Nq", nq_api_driven(phi_spt), 38.0, 1e-12},
      {"phi from qc 5 MPa", friction_angle_from_strength(kStrengthCpt, 5.0, model::kUnitsSI), 35.585, 5e-4},
      {"alpha, Su 200 kPa", alpha_bored_clay(undrained_strength_kpa(kStrengthValue, 200.0, model::kUnitsSI)), 0.5026,
       5e-4},
      {"alpha, Su 300 kPa", alpha_bored_clay(300.0), 0.4, 1e-12},
      {"FHWA sand z 4", beta_bored_sand(231, 4.0), 1.01, 1e-12},
      {"FHWA sand z 0", beta_bored_sand(231, 0.0), 1.2, 1e-12},
      {"FHWA gravelly sand z 1", beta_bored_sand(232, 1.0), 1.8, 1e-12},
      {"FHWA gravelly sand z 3", beta_bored_sand(232, 3.0), 1.658, 5e-4},
      {"FHWA gravel z 30", beta_bored_sand(233, 30.0), 0.27, 5e-3},
      {"rock modulus qu 4 MPa", rock_mass_modulus(rock_strength_mpa(kStrengthValue, 4.0, model::kUnitsSI),
                                                  model::kUnitsSI),
       430000.0, 1e-6},
      // The interval edges of the API Nq rule are closed below.
      {"API Nq at 20", nq_api_driven(20.0), 8.0, 1e-12},
      {"API Nq at 35", nq_api_driven(35.0), 40.0, 1e-12},
      {"API Nq at 40", nq_api_driven(40.0), 50.0, 1e-12},
      {"beta below 5.1", beta_driven_sand(5.0), 0.1, 0.0},
      // English strengths reach the correlations in SI.
      {"alpha, Su 4177 psf", alpha_bored_clay(undrained_strength_kpa(kStrengthValue, 4177.087, model::kUnitsEnglish)),
       0.5026, 5e-4},
      {"phi from qc 725.19 psi", friction_angle_from_strength(kStrengthCpt, 725.1887, model::kUnitsEnglish), 35.585,
       5e-4},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
}

TEST(SoilLayerCorrelations, RationalBetaK0IsCappedByThePassiveCoefficient) {
  // phi 30: N60 = 10^(2.5 / 9.2); K0 = (1 - sin phi) (0.3526340218 N60)^sin phi.
  const double s = 0.5;
  // This gives N60 of about 1.87 and K0 of about 0.406, far below the cap of 1.5 / 0.5 = 3, so the
  // uncapped formula is what is tested.
  const double n60 = std::pow(10.0, 2.5 / 9.2);
  EXPECT_NEAR(k0_rational_beta(kStrengthValue, 30.0, model::kUnitsSI), (1.0 - s) * std::pow(0.3526340218 * n60, s),
              1e-12);
  // A dense sand would exceed (1 + sin phi) / (1 - sin phi).
  const double sine = std::sin(50.0 * std::numbers::pi / 180.0);
  // For 50 degrees the cap is about 7.55. The result must equal the cap itself, so the check
  // allows only rounding error.
  EXPECT_DOUBLE_EQ(k0_rational_beta(kStrengthValue, 50.0, model::kUnitsSI), (1.0 + sine) / (1.0 - sine));
}

}  // namespace
