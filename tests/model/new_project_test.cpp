/*
 * Checks the values a new project starts with, and just as much which fields it leaves as the
 * project before had them. The tests put old values into a model, run DEFAULTNEWINPUTFILE on it
 * and compare the fields exactly, floating-point values included. The last test does this for each
 * byte ahead of the results, against a map of the fields that may be written, so a default that is
 * added or dropped has to be changed there as well as in the test of its values. A fixed clock
 * keeps the project date the same on every run.
 */
#include "model/new_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "model_digest.h"
#include "services/hooks.h"

namespace {

using model::DEFAULTNEWINPUTFILE;
using model::make_project_model;
using model::ProjectModel;

// Text fields are compared over their full width, blanks included. A text longer than size would
// be cut, so size has to be the width of the field.
std::string padded(std::string text, std::size_t size) {
  text.resize(size, ' ');
  return text;
}

// The doubles nearest to nothing shorter: they are 0.6, 0.05 and 1.2 rounded to single precision
// and then widened. EXPECT_EQ compares every bit, so a plain 0.6 in their place would fail.
const double kSingle06 = 0.6000000238418579;
const double kSingle005 = 0.05000000074505806;
const double kSingle12 = 1.2000000476837158;

void fixed_clock(services::LocalDateTime& now) { now = {2024, 3, 7, 13, 5, 9, 42}; }

// Every test here runs with the fixed clock, also those that do not look at the date, since each
// of them creates a new project.
class NewProject : public testing::Test {
 protected:
  // Without this the expected date would be right on one day only.
  void SetUp() override { services::service_hooks().local_clock = fixed_clock; }
  // The hooks outlive the test, so the fixed clock has to be taken out again or it would reach the
  // tests that run after it.
  void TearDown() override { services::reset_service_hooks(); }
};

TEST_F(NewProject, TitleOptionsAndFactors) {
  auto m = make_project_model();
  // Old text of a different length, so that a field only partly overwritten would still show its
  // rest.
  m->PROJECTTITLE.TITLE = "old title";
  m->PROJECTTITLE.DESCRIPTION = "old description";
  DEFAULTNEWINPUTFILE(*m);

  const auto& t = m->PROJECTTITLE;
  // A cleared text field is 64 blanks, not zero bytes, and view() gives the whole field where
  // trimmed() would hide the difference.
  for (const auto* field : {&t.TITLE, &t.JOBNUMBER, &t.ENGINEER, &t.CLIENT})
    EXPECT_EQ(field->view(), std::string(64, ' '));
  EXPECT_EQ(t.DESCRIPTION.view(), std::string(1280, ' '));
  // Day before month: the clock says month 3, day 7.
  EXPECT_EQ(t.PROJECTDATE.view(), padded("07/03/2024", 64));

  const auto& o = m->ANALYSISOPTIONS;
  EXPECT_EQ(o.NUMPILELENGTHS, 100);
  EXPECT_EQ(o.SELECTEDPILETYPE, 1);
  EXPECT_EQ(o.MINPILELENGTH, 0.0);
  EXPECT_EQ(o.MAXPILELENGTH, 25.0);
  EXPECT_EQ(o.SHAFTREDUCTIONFACTOR, 0.8);
  EXPECT_EQ(o.PILEHEADDEPTH, 0.0);
  EXPECT_EQ(o.UNITFLAG, 1);

  const auto& f = m->DESIGNFACTORS;
  EXPECT_EQ(f.STANDARD, 5);
  EXPECT_EQ(f.SLSCHECK, 1);
  // Both groups of factors start alike, while the model factor below has a value of its own.
  for (double factor : {f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1,
                        f.SHAFTFACTOR2, f.BASEFACTOR2, f.TOTALFACTOR2, f.TENSIONFACTOR2})
    EXPECT_EQ(factor, 0.5);
  EXPECT_EQ(f.MODELFACTOR, 1.4);
  for (double load : {f.COMPRESSIONLOAD1, f.TENSIONLOAD1, f.COMPRESSIONLOAD2, f.TENSIONLOAD2})
    EXPECT_EQ(load, 0.0);

  EXPECT_EQ(m->PILEHEADLOAD.SETTLEMENTLOAD, 1500.0);
  EXPECT_EQ(m->PILEHEADLOAD.LOADINCREMENTS, 10);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGMS, 0.001);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGKE, 0.65);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGEB, 50000.0);
  // One node is selected, number 2. The slots of nodes after the count are not written, as the
  // byte test below confirms.
  EXPECT_EQ(m->TZCURVESELECTION.count, 1);
  EXPECT_EQ(m->TZCURVESELECTION.nodes[1], 2);
}

TEST_F(NewProject, DefaultPileAndItsSectionProperties) {
  auto m = make_project_model();
  DEFAULTNEWINPUTFILE(*m);
  const auto& p = m->PILEINFO;
  EXPECT_EQ(p.CURRENTSECTIONTYPE, 1);
  EXPECT_EQ(p.CURRENTMODULUS, 35000000.0);
  EXPECT_EQ(p.CURRENTDIMS[1], kSingle06);
  EXPECT_EQ(p.CURRENTDIMS[2], 0.5);
  EXPECT_EQ(p.CURRENTDIMS[3], kSingle005);
  EXPECT_EQ(p.CURRENTDIMS[4], kSingle005);
  EXPECT_EQ(p.PILEWIDTH, kSingle06);
  // The circular section of diameter 0.6 (single precision), to the last bit.
  EXPECT_EQ(p.PERIMETER, 1.8849556670552816);
  // The area is pi * d * d / 4 with d = 0.6 and the second moment pi * d^4 / 64 = 0.00636. They
  // carry the single-precision error of d, so they differ from the values for an exact 0.6 in the
  // later digits.
  EXPECT_EQ(p.AREA, 0.2827433612935035);
  // The section is solid, so its toe area is the whole area.
  EXPECT_EQ(p.TOEAREA, 0.2827433612935035);
  EXPECT_EQ(p.SECONDMOMENT, 0.006361726134688367);
  EXPECT_EQ(p.PILELENGTH, 25.0);
  EXPECT_EQ(p.LOADDIRECTION, 1);
  EXPECT_EQ(p.PLUGGED, 1);
  EXPECT_EQ(p.CURRENTZONEABOVE, 0.0);
  EXPECT_EQ(p.CURRENTZONEBELOW, 0.0);
  EXPECT_EQ(p.PROFILEWITHRESULTS, 0);
  EXPECT_EQ(p.ADVANCEDINPUT, 1);
  EXPECT_EQ(p.LEGACYCODE, 9);

  const auto& s = m->PILESECTIONTABLE;
  EXPECT_EQ(s.NUMSECTIONS, 1);
  // The table row holds the modulus first and then the four dimensions, so slot k + 1 here is
  // CURRENTDIMS[k] of the current pile. A new project has to give both places the same section.
  const double section1[] = {35000000.0, kSingle06, 0.5, kSingle005, kSingle005};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.SECTIONPROPS[1][k], section1[k - 1]) << k;
  // All ten sections get a type, a pipe end and a name, although only one is in use; the
  // properties are written for section 1 alone.
  for (int section = 1; section <= 10; ++section) {
    EXPECT_EQ(s.SECTIONTYPE[section], 1);
    EXPECT_EQ(s.PIPEEND[section], 1);
  }
  // The field is 35 wide: 14 characters and 21 blanks here, 15 and 20 for section 10. Spelling the
  // blanks out checks the width apart from padded().
  EXPECT_EQ(s.SECTIONNAME[1].view(), "Pile Section 1" + std::string(21, ' '));
  EXPECT_EQ(s.SECTIONNAME[2].view(), padded("Pile Section 2", 35));
  EXPECT_EQ(s.SECTIONNAME[9].view(), padded("Pile Section 9", 35));
  EXPECT_EQ(s.SECTIONNAME[10].view(), "Pile Section 10" + std::string(20, ' '));
}

TEST_F(NewProject, SelectsTheLastTenOfTheHundredLengths) {
  auto m = make_project_model();
  // An old count of 300 would move the last ten lengths to 291 to 300, so the selection has to go
  // by the new count of 100.
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 300;
  for (int i = 1; i <= 5; ++i) m->SETTLEMENTPILELENGTHS.SELECTED[i] = 1;
  m->SETTLEMENTPILELENGTHS.SELECTED[300] = 1;
  // Selected beyond the new count, where a reset of the first hundred lengths alone would miss it.
  m->SETTLEMENTPILELENGTHS.SELECTED[500] = 1;
  DEFAULTNEWINPUTFILE(*m);
  for (int i = 1; i <= model::kMaxPileLengths; ++i)
    EXPECT_EQ(m->SETTLEMENTPILELENGTHS.SELECTED[i], (i >= 91 && i <= 100) ? 1 : 0) << i;
}

TEST_F(NewProject, LayersMaterialsAndTheOlderLayerList) {
  auto m = make_project_model();
  DEFAULTNEWINPUTFILE(*m);
  const auto& layers = m->SOILLAYERTABLE;
  EXPECT_EQ(layers.NUMLAYERS, 1);
  EXPECT_EQ(layers.GROUNDELEVATION, 0.0);
  EXPECT_EQ(layers.LAYERTOP[1], 0.0);
  // Levels are elevations, so the bottom lies below zero: 0 - 30 = -30.
  EXPECT_EQ(layers.LAYERBOTTOM[1], -30.0);
  EXPECT_EQ(layers.LAYERTHICKNESS[1], 30.0);
  // Layer 2 is not in use, yet its thickness and its downdrag fields are set, while its top and
  // bottom stay as they were.
  EXPECT_EQ(layers.LAYERTHICKNESS[2], 15.0);
  for (int l : {1, 2}) {
    EXPECT_EQ(layers.DOWNDRAGFLAG[l], 0);
    EXPECT_EQ(layers.DOWNDRAGLOAD[l], 0.0);
  }
  // The two limits are written for every layer there is room for, not just for the one in use.
  for (int l = 1; l <= model::kMaxLayers; ++l) {
    EXPECT_EQ(m->TZQZMODELTABLE.FSMAX[l], 3000.0);
    EXPECT_EQ(m->TZQZMODELTABLE.FBMAX[l], 900000.0);
  }

  // One expected row of the older layer list, with colour, soil type and method as that list codes
  // them. Its soil codes are not those of the material sets: 3 goes with a sand here and with a
  // clay in the sets below.
  struct OldLayer { const char* name; int colour, soil, method; double params[8]; };
  const OldLayer old[] = {
      {"FHWA Sand - Bored Pile", 16184544, 3, 15, {17, 35, kSingle12, 0, 0, 0, 0, 0}},
      {"General Rock - Bored Pile", 10283244, 4, 24, {20, 5, 0.63, 0.5, 2.5, 480000, 0.25, 0}},
  };
  const auto& props = m->SOILLAYERPROPS;
  for (int l = 1; l <= 2; ++l) {
    const OldLayer& e = old[l - 1];
    EXPECT_EQ(props.OLDNAME[l].view(), padded(e.name, 256));
    EXPECT_EQ(props.OLDCOLOUR[l], e.colour);
    EXPECT_EQ(props.BELOWWATERTABLE[l], 1);
    EXPECT_EQ(props.OLDSOILTYPE[l], e.soil);
    EXPECT_EQ(props.OLDSTRENGTHINPUT[l], 1);
    EXPECT_EQ(props.OLDMETHODCODE[l], e.method);
    // The 1.2 of the first row is the single-precision value, while the 0.63 of the second is a
    // full double. The comparison is exact, so the two kinds must not be mixed up.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(props.OLDPARAMS[l][k], e.params[k - 1]) << l << ' ' << k;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(props.OLDLAYEROPTIONS[l][k], 1);
  }

  struct Set { int index; const char* name; int number; };
  // Both sets get a first material whatever the pile type. They differ only in name and model
  // number, 101 against 201, the first clay method of each pile type.
  for (const Set& set : {Set{model::kDrivenSet, "API Clay", 101}, Set{model::kBoredSet, "FHWA Clay", 201}}) {
    const auto& s = m->MATERIALSET[set.index];
    EXPECT_EQ(s.NUMMATERIALS, 1);
    EXPECT_EQ(s.MATERIALCOLOUR[1], 16184544);
    EXPECT_EQ(s.MATERIALNAME[1].view(), padded(set.name, 256));
    EXPECT_EQ(s.MATERIALSOILTYPE[1], 3);
    EXPECT_EQ(s.MODELNUMBER[1], set.number);
    // Slot 3, which no routine reads, holds what the material dialog's OK stores there.
    const double params[] = {17, 50, 0, 0, 0, 0, 0, 0};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.MATERIALPARAMS[1][k], params[k - 1]);
  }
}

TEST_F(NewProject, UserCurvesOfEveryLayerStartAtTheOrigin) {
  auto m = make_project_model();
  // A reference into the model, so what is read through it after the call is what the new project
  // left there.
  auto& c = m->USERCURVETABLE;
  c.TZDISP[100][1] = 0.125;  // point 1 and the points after the defaults are left alone
  c.TZRATIO[1][9] = 7.0;
  c.QZDISP[50][8] = 3.0;
  // The point counts of a layer are inherited too, so these odd values have to survive.
  c.TZPOINTS[7] = 3;
  c.QZPOINTS[7] = 10;
  DEFAULTNEWINPUTFILE(*m);

  // The arrays start with point 2, hence the k - 2 below. The third value is a neighbour of the
  // double 0.0057 and not the same number, so tidying the literal would make the exact comparison
  // fail.
  const double tz_disp[] = {0.0016, 0.0031, 0.005699999999999999, 0.008, 0.01, 0.02, 0.05};
  const double tz_ratio[] = {0.3, 0.5, 0.75, 0.9, 1.0, 0.9, 0.9};
  const double qz_disp[] = {0.002, 0.013, 0.042, 0.073, 0.1, 0.5};
  const double qz_ratio[] = {0.25, 0.5, 0.75, 0.9, 1.0, 1.0};
  for (int l = 1; l <= model::kUserCurveLayers; ++l) {
    for (int k = 2; k <= 8; ++k) {
      EXPECT_EQ(c.TZDISP[l][k], tz_disp[k - 2]);
      EXPECT_EQ(c.TZRATIO[l][k], tz_ratio[k - 2]);
    }
    for (int k = 2; k <= 7; ++k) {
      EXPECT_EQ(c.QZDISP[l][k], qz_disp[k - 2]);
      EXPECT_EQ(c.QZRATIO[l][k], qz_ratio[k - 2]);
    }
  }
  EXPECT_EQ(c.TZDISP[1][1], 0.0);
  // The new project does not write the counts, as the byte test below holds them unmarked; 8 and 7
  // are there from make_project_model. They fit the curves: the origin and seven points, the
  // origin and six.
  EXPECT_EQ(c.TZPOINTS[1], 8);
  EXPECT_EQ(c.QZPOINTS[1], 7);
  EXPECT_EQ(c.TZDISP[100][1], 0.125);
  EXPECT_EQ(c.TZRATIO[1][9], 7.0);
  EXPECT_EQ(c.QZDISP[50][8], 3.0);
  EXPECT_EQ(c.TZPOINTS[7], 3);
  EXPECT_EQ(c.QZPOINTS[7], 10);
}

TEST_F(NewProject, ChartSettings) {
  auto m = make_project_model();
  DEFAULTNEWINPUTFILE(*m);
  const auto& p = m->PLOTSETTINGS;
  // The two lists differ in their items: the first passes over 2 and ends with 5, the second runs
  // from 1 to 4.
  const int others[] = {1, 3, 4, 5}, open_pipe[] = {1, 2, 3, 4};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(p.CHARTITEMOTHERS[k], others[k - 1]);
    EXPECT_EQ(p.CHARTITEMOPENPIPE[k], open_pipe[k - 1]);
  }
  const auto& styles = m->CAPACITYCHARTCURVESTYLE;
  const int colours[] = {12615680, 16711680, 48896};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(styles.COLOUR[k], colours[k - 1]);
    EXPECT_EQ(styles.LINETHICKNESS[k], 2);
    EXPECT_EQ(styles.LINETYPE[k], 0);
  }
  // Curve 1 has a colour of its own. The eight colours of curves 2 to 9 then repeat, so curves 10
  // and 18 have the colour of curve 2.
  const int curve_colours[] = {0,        32768,    12615935, 12566272, 12517567, 16744576, 8421631,
                               4194432,  49087,    32768,    12615935, 12566272, 12517567, 16744576,
                               8421631,  4194432,  49087,    32768,    12615935, 12566272};
  // Even curves have type 3 and odd ones 0, except the last: curve 20 has 0, so the row cannot be
  // replaced by a test for even numbers.
  const int curve_types[] = {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 0};
  for (int c = 1; c <= 20; ++c) {
    EXPECT_EQ(p.CURVECOLOUR[c], curve_colours[c - 1]) << c;
    EXPECT_EQ(p.CURVELINETHICKNESS[c], 2) << c;
    EXPECT_EQ(p.CURVELINETYPE[c], curve_types[c - 1]) << c;
  }
  const int section_colours[] = {0,     16711680, 128,   16744448, 255,
                                 33023, 32768,    65280, 8421376,  8404992};
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(p.SECTIONCOLOUR[s], section_colours[s - 1]) << s;
    EXPECT_EQ(p.SECTIONSHOWN[s], 1) << s;
  }
}

TEST_F(NewProject, CptRecordsTakeTheWaterTableOfTheProjectBefore) {
  auto m = make_project_model();
  m->SOILLAYERTABLE.WATERTABLEDEPTH = 7.25;
  m->SOILLAYERTABLE.GROUNDELEVATION = 12.0;  // reset to 0 before the CPT records take it
  // A count and a selection from the project before; both have to go back to 0, though the data of
  // the records themselves stay.
  m->CPTSTORE.NUMCPT = 4;
  m->CPTSTORE.SELECTEDCPT = 2;
  m->CPTSTORE.DISPLAYEDCPT = 7;  // a record of the project before means nothing in the new one
  m->SELECTEDCPTDATA.SELPOINTCOUNT = 300;
  // Far beyond the 300 points counted above, to show that the whole depth column is cleared and
  // not just the part in use.
  m->SELECTEDCPTDATA.SELDEPTH[10000] = 5.0;
  m->CPTSTORE.TOPDISTANCE = 4.5;
  DEFAULTNEWINPUTFILE(*m);

  const auto& cpt = m->CPTSTORE;
  EXPECT_EQ(cpt.NUMCPT, 0);
  EXPECT_EQ(cpt.SELECTEDCPT, 0);
  // Record 1 is shown even while there are no records, so the displayed number stays a valid
  // index.
  EXPECT_EQ(cpt.DISPLAYEDCPT, 1);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 2);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELDEPTH[10000], 0.0);
  // The settings go to all records there is room for, although NUMCPT is 0, so a record added
  // later already has them.
  for (int c = 1; c <= model::kMaxCptRecords; ++c) {
    EXPECT_EQ(cpt.CPTGROUNDLEVEL[c], 0.0);
    // Copied from the old project's water table, which is why the depth has to be kept and not
    // reset before this step.
    EXPECT_EQ(cpt.CPTWATERDEPTH[c], 7.25);
    EXPECT_EQ(cpt.CPTAREARATIO[c], 0.8);
    EXPECT_EQ(cpt.CPTSOILWEIGHT[c], 19.0);
    EXPECT_EQ(cpt.CPTWATERWEIGHT[c], 9.81);
    EXPECT_EQ(cpt.CPTATMPRESSURE[c], 100.0);
    EXPECT_EQ(cpt.CPTNKT[c], 14.0);
    EXPECT_EQ(cpt.CPTAVERAGING[c], 1);
    EXPECT_EQ(cpt.CPTUSELEVELS[c], 0);
    EXPECT_EQ(cpt.CPTDRILLOUT[c], 0.0);
  }
  EXPECT_EQ(cpt.TOPDISTANCE, 0.0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(m->CPTPLOTCOLUMNS[k], k);
  EXPECT_EQ(m->CPTCALCOPTION, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(m->CPTCALCPARAMS[k], 0.0);
  EXPECT_EQ(m->CPTPLOTOPTION, 1);
  // The copy leaves its source as it was.
  EXPECT_EQ(m->SOILLAYERTABLE.WATERTABLEDEPTH, 7.25);
}

// The fields a new project inherits from the project before keep whatever they held.
TEST_F(NewProject, LeavesTheInheritedFieldsAlone) {
  auto m = make_project_model();
  ProjectModel& p = *m;
  p.PROJECTTITLE.ANALYSISTIME = "13:05";
  p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 33.5;
  p.ANALYSISOPTIONS.ICPROUGHNESS = 7e-06;
  p.ANALYSISOPTIONS.ENDBEARINGLOADING = 2;
  p.SOILLAYERTABLE.WATERTABLEDEPTH = -1.5;
  p.SETTLEMENTPILELENGTHS.FLEMINGMS[500] = 0.002;
  p.SETTLEMENTPILELENGTHS.FLEMINGKE[1] = 0.9;
  p.SETTLEMENTPILELENGTHS.FLEMINGEB[250] = 123.0;
  // The first and the last section stand for the ten. Section 1 is the telling one, since the new
  // project does write other fields of it.
  for (int s : {1, 10}) {
    p.PILESECTIONTABLE.ZONEABOVE[s] = 1.5;
    p.PILESECTIONTABLE.ZONEBELOW[s] = 2.5;
    p.PILESECTIONTABLE.SECTIONLINETHICK[s] = 7;
    p.PILESECTIONTABLE.SECTIONDRAWCOLOUR[s] = 255;
    p.PILESECTIONTABLE.LCPCCATEGORY[s] = 4;
    p.PILESECTIONTABLE.LCPCGROUP[s] = 5;
    // Slot 6 lies just behind the five properties that section 1 is given.
    p.PILESECTIONTABLE.SECTIONPROPS[s][6] = 9.0;
    p.PLOTSETTINGS.SECTIONLINETYPE[s] = 2;
    p.PLOTSETTINGS.SECTIONLINETHICKNESS[s] = 6;
  }
  p.PILESECTIONTABLE.SECTIONPROPS[2][1] = 2e8;  // sections 2 to 10 keep their values
  // Again the two ends: layer 1, which the new project sets up, and layer 50, which it does not
  // use.
  for (int l : {1, 50}) {
    p.SOILLAYERTABLE.LAYERMATERIAL[l] = -3;
    p.TZQZMODELTABLE.TZMODEL[l] = 9;
    p.TZQZMODELTABLE.QZMODEL[l] = 8;
    p.TZQZMODELTABLE.TZMODULUS[l] = 1.0;
    p.TZQZMODELTABLE.TZRESIDUALRATIO[l] = 2.0;
    p.TZQZMODELTABLE.QZMODULUS[l] = 3.0;
    p.TZQZMODELTABLE.QZPOISSON[l] = 0.49;
    p.TZQZMODELTABLE.QZEPS50[l] = 0.02;
  }
  p.SOILLAYERTABLE.LAYERTOP[2] = -30.0;  // layers 2 to 50 keep their values
  p.MATERIALSET[model::kBoredSet].MODELNUMBER[2] = 247;
  p.PLOTSETTINGS.CURVESHOWN[20] = 0;
  p.CPTSTORE.CPTNAME[3] = "cpt 3";
  p.CPTSTORE.CPTPOINTCOUNT[3] = 12;
  // The last point that the count of 12 above covers.
  p.CPTSTORE.CPTQC[3][12] = 4.5;
  p.SELECTEDCPTDATA.SELQC[1] = 6.5;
  p.SELECTEDCPTDATA.SELQCMAX = 6.5;
  p.CURRENTLCPCCATEGORIES = {3, 4};

  DEFAULTNEWINPUTFILE(p);

  EXPECT_EQ(p.PROJECTTITLE.ANALYSISTIME.trimmed(), "13:05");
  EXPECT_EQ(p.ANALYSISOPTIONS.ANALYSISMAXLENGTH, 33.5);
  EXPECT_EQ(p.ANALYSISOPTIONS.ICPROUGHNESS, 7e-06);
  EXPECT_EQ(p.ANALYSISOPTIONS.ENDBEARINGLOADING, 2);
  EXPECT_EQ(p.SOILLAYERTABLE.WATERTABLEDEPTH, -1.5);
  EXPECT_EQ(p.SETTLEMENTPILELENGTHS.FLEMINGMS[500], 0.002);
  EXPECT_EQ(p.SETTLEMENTPILELENGTHS.FLEMINGKE[1], 0.9);
  EXPECT_EQ(p.SETTLEMENTPILELENGTHS.FLEMINGEB[250], 123.0);
  // Nothing in this test set length 1. The value is the one make_project_model gave it, and a new
  // project leaves that alone as well.
  EXPECT_EQ(p.SETTLEMENTPILELENGTHS.FLEMINGMS[1], 0.0005);
  for (int s : {1, 10}) {
    EXPECT_EQ(p.PILESECTIONTABLE.ZONEABOVE[s], 1.5);
    EXPECT_EQ(p.PILESECTIONTABLE.ZONEBELOW[s], 2.5);
    EXPECT_EQ(p.PILESECTIONTABLE.SECTIONLINETHICK[s], 7);
    EXPECT_EQ(p.PILESECTIONTABLE.SECTIONDRAWCOLOUR[s], 255);
    EXPECT_EQ(p.PILESECTIONTABLE.LCPCCATEGORY[s], 4);
    EXPECT_EQ(p.PILESECTIONTABLE.LCPCGROUP[s], 5);
    EXPECT_EQ(p.PILESECTIONTABLE.SECTIONPROPS[s][6], 9.0);
    EXPECT_EQ(p.PLOTSETTINGS.SECTIONLINETYPE[s], 2);
    EXPECT_EQ(p.PLOTSETTINGS.SECTIONLINETHICKNESS[s], 6);
  }
  EXPECT_EQ(p.PILESECTIONTABLE.SECTIONPROPS[2][1], 2e8);
  // Layer 1, the new project's one layer, names its one material; the layers beyond it keep theirs.
  EXPECT_EQ(p.SOILLAYERTABLE.LAYERMATERIAL[1], 1);
  EXPECT_EQ(p.SOILLAYERTABLE.LAYERMATERIAL[50], -3);
  for (int l : {1, 50}) {
    EXPECT_EQ(p.TZQZMODELTABLE.TZMODEL[l], 9);
    EXPECT_EQ(p.TZQZMODELTABLE.QZMODEL[l], 8);
    EXPECT_EQ(p.TZQZMODELTABLE.TZMODULUS[l], 1.0);
    EXPECT_EQ(p.TZQZMODELTABLE.TZRESIDUALRATIO[l], 2.0);
    EXPECT_EQ(p.TZQZMODELTABLE.QZMODULUS[l], 3.0);
    EXPECT_EQ(p.TZQZMODELTABLE.QZPOISSON[l], 0.49);
    EXPECT_EQ(p.TZQZMODELTABLE.QZEPS50[l], 0.02);
  }
  EXPECT_EQ(p.SOILLAYERTABLE.LAYERTOP[2], -30.0);
  EXPECT_EQ(p.MATERIALSET[model::kBoredSet].MODELNUMBER[2], 247);
  EXPECT_EQ(p.PLOTSETTINGS.CURVESHOWN[20], 0);
  EXPECT_EQ(p.CPTSTORE.CPTNAME[3].trimmed(), "cpt 3");
  EXPECT_EQ(p.CPTSTORE.CPTPOINTCOUNT[3], 12);
  EXPECT_EQ(p.CPTSTORE.CPTQC[3][12], 4.5);
  EXPECT_EQ(p.SELECTEDCPTDATA.SELQC[1], 6.5);
  EXPECT_EQ(p.SELECTEDCPTDATA.SELQCMAX, 6.5);
  EXPECT_EQ(p.CURRENTLCPCCATEGORIES.category, 3);
  EXPECT_EQ(p.CURRENTLCPCCATEGORIES.group, 4);
}

// Results survive a new project byte for byte, whatever they hold.
TEST_F(NewProject, LeavesTheResultStoreAlone) {
  auto m = make_project_model();
  // The result store is the tail of the model, from RESULTSFLAG on.
  // The pointer comes from the model's own address: one derived from the int32 field would
  // be an out-of-bounds write as far as the optimiser is concerned.
  auto* first = reinterpret_cast<unsigned char*>(m.get()) + offsetof(ProjectModel, RESULTSFLAG);
  // Runs to the end of the object, so padding is filled and compared too.
  const auto size = sizeof(ProjectModel) - offsetof(ProjectModel, RESULTSFLAG);
  // 131 is odd, so the pattern goes through all 256 byte values before it repeats: 7, 138, 13 and
  // so on. A stretch that is cleared or set to one value cannot match it.
  for (std::size_t i = 0; i < size; ++i) first[i] = static_cast<unsigned char>(i * 131 + 7);
  const auto before = fundara_test::bytes_digest(first, size);
  DEFAULTNEWINPUTFILE(*m);
  EXPECT_EQ(fundara_test::bytes_digest(first, size), before);
}

// Every byte of the project records that a new project writes, and no other: a model filled
// with one byte pattern and then with another goes through the new-project values; a byte that
// changes in either run was written.
TEST_F(NewProject, WritesExactlyTheFieldsOfANewProject) {
  // The test fills the model with raw bytes and compares it as raw bytes, which the language
  // allows only for a type like this.
  static_assert(std::is_trivially_copyable_v<ProjectModel>);
  auto m = make_project_model();
  ProjectModel& p = *m;
  auto* base = reinterpret_cast<unsigned char*>(m.get());
  // The map ends where the results begin; the test before this one covers the rest.
  const std::size_t records = offsetof(ProjectModel, RESULTSFLAG);

  // One entry for each byte, 1 where a new project is expected to write.
  std::vector<char> expected(records, 0);
  // Marks the bytes of the object it is given, so a whole array can be passed as easily as one
  // slot. A pointer has to be dereferenced first: mark(field) would take the address and size of
  // the loop variable, which is not in the model.
  const auto mark = [&](const auto& field) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&field) - base);
    // Keeps the fill below inside the vector. In a lambda ASSERT leaves only the lambda, so the
    // test goes on and reports the rest.
    ASSERT_LE(offset + sizeof field, records);
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(offset), sizeof field, 1);
  };

  const auto& t = p.PROJECTTITLE;
  for (const auto* field : {&t.TITLE, &t.JOBNUMBER, &t.PROJECTDATE, &t.ENGINEER, &t.CLIENT})
    mark(*field);
  mark(t.DESCRIPTION);

  const auto& o = p.ANALYSISOPTIONS;
  mark(o.SELECTEDPILETYPE), mark(o.NUMPILELENGTHS), mark(o.MINPILELENGTH), mark(o.MAXPILELENGTH);
  mark(o.SHAFTREDUCTIONFACTOR), mark(o.PILEHEADDEPTH), mark(o.UNITFLAG);
  const auto& f = p.DESIGNFACTORS;
  mark(f.STANDARD), mark(f.SLSCHECK), mark(f.MODELFACTOR);
  for (const double* v : {&f.SHAFTFACTOR1, &f.BASEFACTOR1, &f.TOTALFACTOR1, &f.TENSIONFACTOR1,
                          &f.SHAFTFACTOR2, &f.BASEFACTOR2, &f.TOTALFACTOR2, &f.TENSIONFACTOR2,
                          &f.COMPRESSIONLOAD1, &f.TENSIONLOAD1, &f.COMPRESSIONLOAD2, &f.TENSIONLOAD2})
    mark(*v);
  mark(p.PILEHEADLOAD.SETTLEMENTLOAD), mark(p.PILEHEADLOAD.LOADINCREMENTS);
  const auto& lengths = p.SETTLEMENTPILELENGTHS;
  mark(lengths.SELECTED), mark(lengths.OLDFLEMINGMS), mark(lengths.OLDFLEMINGKE), mark(lengths.OLDFLEMINGEB);

  const auto& plot = p.PLOTSETTINGS;
  mark(plot.CHARTITEMOTHERS), mark(plot.CHARTITEMOPENPIPE), mark(plot.SECTIONCOLOUR);
  mark(plot.SECTIONSHOWN), mark(plot.CURVECOLOUR), mark(plot.CURVELINETHICKNESS), mark(plot.CURVELINETYPE);
  mark(p.CAPACITYCHARTCURVESTYLE);

  const auto& sections = p.PILESECTIONTABLE;
  mark(sections.NUMSECTIONS), mark(sections.SECTIONNAME), mark(sections.SECTIONTYPE), mark(sections.PIPEEND);
  // Slot by slot, because slot 6 of the row is inherited and marking the row would ask for a write
  // to it.
  for (int k = 1; k <= 5; ++k) mark(sections.SECTIONPROPS[1][k]);
  const auto& pile = p.PILEINFO;
  mark(pile.CURRENTSECTIONTYPE), mark(pile.CURRENTMODULUS), mark(pile.PILEWIDTH);
  for (int k = 1; k <= 4; ++k) mark(pile.CURRENTDIMS[k]);
  for (const double* v : {&pile.PERIMETER, &pile.AREA, &pile.TOEAREA, &pile.SECONDMOMENT,
                          &pile.PILELENGTH, &pile.CURRENTZONEABOVE, &pile.CURRENTZONEBELOW})
    mark(*v);
  for (const std::int32_t* v : {&pile.LOADDIRECTION, &pile.PLUGGED, &pile.PROFILEWITHRESULTS,
                                &pile.ADVANCEDINPUT, &pile.LEGACYCODE})
    mark(*v);

  // The same fields for the driven and the bored set, and material 1 only: the other materials
  // keep their values.
  for (const auto& set : p.MATERIALSET) {
    mark(set.NUMMATERIALS), mark(set.MATERIALCOLOUR[1]), mark(set.MATERIALNAME[1]);
    mark(set.MATERIALPARAMS[1]), mark(set.MODELNUMBER[1]), mark(set.MATERIALSOILTYPE[1]);
  }
  const auto& layers = p.SOILLAYERTABLE;
  mark(layers.NUMLAYERS), mark(layers.GROUNDELEVATION), mark(layers.LAYERTOP[1]), mark(layers.LAYERBOTTOM[1]);
  // A layer's material is inherited except for layer 1, which has to name the one material of the
  // new project.
  mark(layers.LAYERMATERIAL[1]);
  for (int l : {1, 2})
    mark(layers.LAYERTHICKNESS[l]), mark(layers.DOWNDRAGFLAG[l]), mark(layers.DOWNDRAGLOAD[l]);
  mark(p.TZQZMODELTABLE.FSMAX), mark(p.TZQZMODELTABLE.FBMAX);
  const auto& curves = p.USERCURVETABLE;
  // Point 1 and the point counts are left out on purpose: a new project relies on what the model
  // already holds there.
  for (int l = 1; l <= model::kUserCurveLayers; ++l) {
    for (int k = 2; k <= 8; ++k) mark(curves.TZDISP[l][k]), mark(curves.TZRATIO[l][k]);
    for (int k = 2; k <= 7; ++k) mark(curves.QZDISP[l][k]), mark(curves.QZRATIO[l][k]);
  }
  const auto& old = p.SOILLAYERPROPS;
  for (int l : {1, 2}) {
    mark(old.OLDSOILTYPE[l]), mark(old.BELOWWATERTABLE[l]), mark(old.OLDCOLOUR[l]);
    mark(old.OLDSTRENGTHINPUT[l]), mark(old.OLDMETHODCODE[l]), mark(old.OLDPARAMS[l]);
    mark(old.OLDNAME[l]), mark(old.OLDLAYEROPTIONS[l]);
  }

  const auto& cpt = p.CPTSTORE;
  mark(cpt.NUMCPT), mark(cpt.SELECTEDCPT), mark(cpt.DISPLAYEDCPT), mark(cpt.CPTGROUNDLEVEL), mark(cpt.CPTAREARATIO);
  mark(cpt.CPTSOILWEIGHT), mark(cpt.CPTWATERWEIGHT), mark(cpt.CPTWATERDEPTH), mark(cpt.CPTATMPRESSURE);
  mark(cpt.CPTNKT), mark(cpt.CPTAVERAGING), mark(cpt.CPTUSELEVELS), mark(cpt.CPTDRILLOUT);
  mark(cpt.TOPDISTANCE);
  // Of the selected CPT data only the count and the depths are written; its other columns are
  // inherited.
  mark(p.SELECTEDCPTDATA.SELPOINTCOUNT), mark(p.SELECTEDCPTDATA.SELDEPTH);
  mark(p.TZCURVESELECTION.count), mark(p.TZCURVESELECTION.nodes[1]);
  mark(p.CPTPLOTCOLUMNS), mark(p.CPTCALCOPTION), mark(p.CPTCALCPARAMS), mark(p.CPTPLOTOPTION);

  std::vector<char> written(records, 0);
  // One run is not enough: a byte that is written with 0x5a looks unchanged on a background of
  // 0x5a. It cannot equal 0xa5 as well, so the second run shows it.
  for (unsigned char pattern : {0x5a, 0xa5}) {
    std::memset(base, pattern, records);
    // A copied pattern would look unwritten in both runs, as the copy changes with the background.
    // No byte of 4.0 equals either pattern.
    p.SOILLAYERTABLE.WATERTABLEDEPTH = 4.0;  // the CPT records copy it: not the pattern
    // Taken after the water table is set, so that this assignment is not counted as a write of the
    // new project.
    const std::vector<unsigned char> before(base, base + records);
    DEFAULTNEWINPUTFILE(p);
    // Collects over both runs: a byte counts as written if it changed in at least one.
    for (std::size_t i = 0; i < records; ++i) written[i] |= base[i] != before[i];
  }

  // The records in the model's order, to name the first bytes that differ.
  struct Record { const char* name; std::size_t offset; };
  // The offsets have to rise from row to row, since the search below takes the last row that
  // starts at or before the byte. Bytes behind the last row are reported under its name.
  const Record names[] = {
      {"PROJECTTITLE", offsetof(ProjectModel, PROJECTTITLE)},
      {"ANALYSISOPTIONS", offsetof(ProjectModel, ANALYSISOPTIONS)},
      {"DESIGNFACTORS", offsetof(ProjectModel, DESIGNFACTORS)},
      {"PILEHEADLOAD", offsetof(ProjectModel, PILEHEADLOAD)},
      {"SETTLEMENTPILELENGTHS", offsetof(ProjectModel, SETTLEMENTPILELENGTHS)},
      {"PLOTSETTINGS", offsetof(ProjectModel, PLOTSETTINGS)},
      {"CAPACITYCHARTCURVESTYLE", offsetof(ProjectModel, CAPACITYCHARTCURVESTYLE)},
      {"PILESECTIONTABLE", offsetof(ProjectModel, PILESECTIONTABLE)},
      {"PILEINFO", offsetof(ProjectModel, PILEINFO)},
      {"MATERIALSET", offsetof(ProjectModel, MATERIALSET)},
      {"SOILLAYERTABLE", offsetof(ProjectModel, SOILLAYERTABLE)},
      {"TZQZMODELTABLE", offsetof(ProjectModel, TZQZMODELTABLE)},
      {"USERCURVETABLE", offsetof(ProjectModel, USERCURVETABLE)},
      {"SOILLAYERPROPS", offsetof(ProjectModel, SOILLAYERPROPS)},
      {"CPTSTORE", offsetof(ProjectModel, CPTSTORE)},
      {"SELECTEDCPTDATA", offsetof(ProjectModel, SELECTEDCPTDATA)},
      {"TZCURVESELECTION", offsetof(ProjectModel, TZCURVESELECTION)},
      {"CPTPLOTCOLUMNS", offsetof(ProjectModel, CPTPLOTCOLUMNS)},
      {"CPTCALCOPTION", offsetof(ProjectModel, CPTCALCOPTION)},
  };
  // A field that is missed can differ in thousands of bytes, so the report stops after ten.
  int reported = 0;
  for (std::size_t i = 0; i < records && reported < 10; ++i) {
    if (written[i] == expected[i]) continue;
    const Record* in = &names[0];
    for (const Record& r : names)
      if (r.offset <= i) in = &r;
    // "written" means a write that the map does not expect, "not written" an expected one that did
    // not happen. The byte number counts from the start of the named record.
    ADD_FAILURE() << (written[i] ? "written" : "not written") << ": byte " << i - in->offset
                  << " of " << in->name;
    ++reported;
  }
}

}  // namespace
