// A project in English units is run in SI and ends in English units: its input as it was, its
// results those of the same project in SI divided by the unit of each value.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "cpt_reader/column_file.h"
#include "cpt_reader/store.h"
#include "example_project.h"
#include "model/project_file.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "model_digest.h"
#include "run_test_support.h"

namespace run_test {
namespace {

bool close_relative(double a, double b, double tolerance) {
  if (a == b) return true;
  return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// The results of two sections and N pile lengths of an English run that are not those of its SI
// twin in the English unit of each value (within 1e-9 relative, codes exactly), each reported.
int english_mismatches(const model::ProjectModel& english, const model::ProjectModel& si, int N) {
  MismatchLog log;
  visit_results(english, si, 2, N, [&](const char* table, Quantity q, const std::string& where, double e, double s) {
    const double expected = s / unit_of(q);
    if (!close_relative(e, expected, q == Quantity::code ? 0.0 : 1e-9)) log.fail(table, where, e, expected);
  });
  return log.count();
}

// The input values a run converts to SI and back, with their names.
std::vector<std::pair<std::string, double>> input_values(const model::ProjectModel& p) {
  std::vector<std::pair<std::string, double>> v;
  const auto& o = p.ANALYSISOPTIONS;
  v.emplace_back("MAXPILELENGTH", o.MAXPILELENGTH);
  v.emplace_back("MINPILELENGTH", o.MINPILELENGTH);
  v.emplace_back("PILEHEADDEPTH", o.PILEHEADDEPTH);
  v.emplace_back("ICPROUGHNESS", o.ICPROUGHNESS);
  v.emplace_back("SETTLEMENTLOAD", p.PILEHEADLOAD.SETTLEMENTLOAD);
  v.emplace_back("WATERTABLEDEPTH", p.SOILLAYERTABLE.WATERTABLEDEPTH);
  const auto& sections = p.PILESECTIONTABLE;
  for (int s = 1; s <= sections.NUMSECTIONS; ++s) {
    for (int k = 1; k <= model::kSavedSectionValues; ++k)
      v.emplace_back(named("SECTIONPROPS", {s, k}), sections.SECTIONPROPS[s][k]);
    v.emplace_back(named("ZONEABOVE", {s}), sections.ZONEABOVE[s]);
    v.emplace_back(named("ZONEBELOW", {s}), sections.ZONEBELOW[s]);
  }
  for (int l = 1; l <= p.SOILLAYERTABLE.NUMLAYERS; ++l) {
    v.emplace_back(named("LAYERTOP", {l}), p.SOILLAYERTABLE.LAYERTOP[l]);
    v.emplace_back(named("LAYERBOTTOM", {l}), p.SOILLAYERTABLE.LAYERBOTTOM[l]);
    v.emplace_back(named("FSMAX", {l}), p.TZQZMODELTABLE.FSMAX[l]);
    v.emplace_back(named("FBMAX", {l}), p.TZQZMODELTABLE.FBMAX[l]);
    v.emplace_back(named("TZMODULUS", {l}), p.TZQZMODELTABLE.TZMODULUS[l]);
    v.emplace_back(named("QZMODULUS", {l}), p.TZQZMODELTABLE.QZMODULUS[l]);
  }
  for (int set = 1; set <= model::kMaterialSets; ++set)
    for (int m = 1; m <= p.MATERIALSET[set].NUMMATERIALS; ++m)
      for (int k = 1; k <= model::kMaterialParams; ++k)
        v.emplace_back(named("MATERIALPARAMS", {set, m, k}),
                       p.MATERIALSET[set].MATERIALPARAMS[m][k]);
  for (int i = 1; i <= o.NUMPILELENGTHS; ++i) v.emplace_back(named("FLEMINGEB", {i}), p.SETTLEMENTPILELENGTHS.FLEMINGEB[i]);
  return v;
}

TEST(RunUnits, AnEnglishProjectEndsInEnglishUnitsWithEveryResultConverted) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();

  const std::string si_file = folder.file("si.fdr");
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), si_file));
  auto si = model::make_project_model();
  ASSERT_TRUE(run_support::open_and_run(*si, si_file, settings_for(nullptr)).saved());

  spec.units = model::kUnitsEnglish;
  const std::string english_file = folder.file("english.fdr");
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), english_file));
  auto before = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*before, english_file).opened());
  auto english = model::make_project_model();
  const run_support::DriveResult run = run_support::open_and_run(*english, english_file, settings_for(nullptr));
  ASSERT_TRUE(run.saved());
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);

  // The input is back in English units, as entered.
  EXPECT_EQ(english->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  const auto entered = input_values(*before);
  const auto now = input_values(*english);
  ASSERT_EQ(entered.size(), now.size());
  for (std::size_t i = 0; i < entered.size(); ++i)
    EXPECT_TRUE(close_relative(now[i].second, entered[i].second, 1e-12))
        << entered[i].first << ": " << now[i].second << " after the run, " << entered[i].second << " before";
  EXPECT_NEAR(before->ANALYSISOPTIONS.MAXPILELENGTH, spec.Lmax / 0.3048, 1e-9);
  EXPECT_TRUE(close_relative(english->ANALYSISOPTIONS.ANALYSISMAXLENGTH, before->ANALYSISOPTIONS.MAXPILELENGTH, 1e-12))
      << english->ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  EXPECT_EQ(si->ANALYSISOPTIONS.ANALYSISMAXLENGTH, spec.Lmax);

  // Every result is the SI run's in the English unit of its quantity.
  EXPECT_EQ(english_mismatches(*english, *si, spec.N), 0);
  EXPECT_GT(si->AXIALCAPACITYRESULTS.shaft_capacity[1][spec.N + 1], 0.0);

  // The calculation texts are written in the project's units.
  EXPECT_NE(model::node_text(english->SHAFTRESISTANCERESULTS.calc_text, 1, 5).view().find("(ft)"), std::string::npos);
  EXPECT_EQ(model::node_text(si->SHAFTRESISTANCERESULTS.calc_text, 1, 5).view().find("(ft)"), std::string::npos);

  // And so is the saved file.
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, english_file).opened());
  EXPECT_EQ(reopened->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  EXPECT_EQ(reopened->AXIALCAPACITYRESULTS.shaft_capacity[2][spec.N + 1],
            english->AXIALCAPACITYRESULTS.shaft_capacity[2][spec.N + 1]);
}


// A clay whose shaft reads the CPT below its testing top: the distance is entered in the
// project's length unit, so an English project's run, which converts it to SI with the other
// lengths, gives every node the values of the same project in SI.
TEST(RunUnits, ARunWithACptGivesTheSameNodeValuesInSiAndEnglishUnits) {
  TempFolder folder;
  const auto with_cpt = [](int units, double top_distance) {
    RunProjectSpec spec = two_section_spec();
    spec.units = units;
    spec.in_si = [top_distance](model::ProjectModel& p) {
      model::MaterialSet& driven = p.MATERIALSET[model::kDrivenSet];
      driven.MODELNUMBER[run_support::kClay] = 104;  // ICP clay: from the CPT
      // Its yield stress ratio, sensitivity and interface angle, which the run takes only above 0.
      driven.MATERIALPARAMS[run_support::kClay][3] = 2.0;
      driven.MATERIALPARAMS[run_support::kClay][4] = 5.0;
      driven.MATERIALPARAMS[run_support::kClay][5] = 25.0;
      model::CptStore& cpt = p.CPTSTORE;
      cpt.NUMCPT = 1;
      cpt.SELECTEDCPT = 1;
      cpt.CPTPOINTCOUNT[1] = 700;
      for (int i = 1; i <= 700; ++i) {
        // A spacing that puts no point on a node or at the end of another point's averaging
        // window, where a last-place difference of a depth brought back from feet could count
        // a point in or out.
        cpt.CPTDEPTH[1][i] = 0.0437 * i + 0.011;
        cpt.CPTQC[1][i] = 1.0 + 0.4 * cpt.CPTDEPTH[1][i];
        cpt.CPTFS[1][i] = 20.0 + cpt.CPTDEPTH[1][i];
        cpt.CPTU2[1][i] = 10.0 * cpt.CPTDEPTH[1][i];
      }
      cpt.TOPDISTANCE = top_distance;
      model::prepare_selected_cpt(p);
    };
    return run_support::make_run_project(spec);
  };
  const auto run = [&folder](model::ProjectModel& p, const char* name) {
    const std::string file = folder.file(name);
    ASSERT_TRUE(run_support::write_project(p, file));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(p, file, settings_for(nullptr));
    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::completed) << name;
  };

  auto si = with_cpt(model::kUnitsSI, 2.0);
  auto english = with_cpt(model::kUnitsEnglish, 2.0);
  EXPECT_DOUBLE_EQ(english->CPTSTORE.TOPDISTANCE, 2.0 / 0.3048);
  auto at_the_top = with_cpt(model::kUnitsSI, 0.0);
  run(*si, "si.fdr");
  run(*english, "english.fdr");
  run(*at_the_top, "top.fdr");

  const int N = two_section_spec().N;
  EXPECT_EQ(english_mismatches(*english, *si, N), 0);
  // The distance matters: with the testing top at the pile head a toe in the clay (node 5,
  // 5 m down) bears otherwise.
  EXPECT_NE(si->ENDBEARINGRESULTS.unit_base_plugged[1][5], at_the_top->ENDBEARINGRESULTS.unit_base_plugged[1][5]);
  // And it is back in feet after the run.
  EXPECT_NEAR(english->CPTSTORE.TOPDISTANCE, 2.0 / 0.3048, 1e-12);
}

// Two projects built apart: an English project importing a CPT column file in tsf, and an SI
// project importing the same points in MPa (each value times 0.0957605, the short ton's MPa,
// depths in m). tsf is 2000 lbf/ft^2 in the import and the run alike, so both give one result.
TEST(RunUnits, ACptImportedInTsfGivesWhatTheSamePointsInMegapascalsGive) {
  TempFolder folder;
  constexpr double kMpaPerTsf = 0.0957605179606717;
  std::string tsf, mpa;
  for (int i = 1; i <= 700; ++i) {
    // Depths in feet on no node and at no end of an averaging window.
    const double ft = 0.1437 * i + 0.037;
    const double qc = 10.0 + 0.12 * ft, fs = 0.2 + 0.004 * ft, u2 = 0.03 * ft;  // tsf
    const auto line = [](std::initializer_list<double> values) {
      std::string text;
      for (const double v : values) {
        std::array<char, 32> digits{};
        text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr);
        text += ' ';
      }
      return text + "\n";
    };
    tsf += line({ft, qc, fs, u2});
    mpa += line({ft * 0.3048, qc * kMpaPerTsf, fs * kMpaPerTsf, u2 * kMpaPerTsf});
  }
  const auto importing = [](int units, const std::string& column_file) {
    RunProjectSpec spec = two_section_spec();
    spec.units = units;
    spec.in_si = [](model::ProjectModel& p) {
      model::MaterialSet& driven = p.MATERIALSET[model::kDrivenSet];
      driven.MODELNUMBER[run_support::kClay] = 104;  // ICP clay: from the CPT
      driven.MATERIALPARAMS[run_support::kClay][3] = 2.0;
      driven.MATERIALPARAMS[run_support::kClay][4] = 5.0;
      driven.MATERIALPARAMS[run_support::kClay][5] = 25.0;
      p.CPTSTORE.TOPDISTANCE = 2.0;
    };
    auto p = run_support::make_run_project(spec);
    cpt::CptReadSettings read;
    read.unit_system = units;
    read.units = {1, 1, 1};  // qc, fs and u2 in tsf, or in MPa
    read.file_name = "/site/probe.txt";
    const cpt::CptReadOutcome out = cpt::read_cpt_file(column_file, read);
    EXPECT_TRUE(out.ok()) << out.error_text;
    EXPECT_EQ(cpt::store_imported_cpt(p->CPTSTORE, out, read.file_name), 1);
    // The CPT's ground and water, as its options dialog takes them: in the project's lengths.
    const double length = units == model::kUnitsEnglish ? 0.3048 : 1.0;
    p->CPTSTORE.CPTGROUNDLEVEL[1] = 0.0;
    p->CPTSTORE.CPTWATERDEPTH[1] = 2.0 / length;
    p->CPTSTORE.SELECTEDCPT = 1;
    model::prepare_selected_cpt(*p);
    return p;
  };
  auto english = importing(model::kUnitsEnglish, tsf);
  auto si = importing(model::kUnitsSI, mpa);
  for (auto* p : {english.get(), si.get()}) {
    const std::string file = folder.file(p == si.get() ? "si.fdr" : "english.fdr");
    ASSERT_TRUE(run_support::write_project(*p, file));
    ASSERT_EQ(settlement_run::TESTFUNDARAREV3(*p, file, settings_for(nullptr)).outcome,
              settlement_run::RunOutcome::completed) << file;
  }
  EXPECT_EQ(english_mismatches(*english, *si, two_section_spec().N), 0);
  EXPECT_GT(si->AXIALCAPACITYRESULTS.shaft_capacity[1][two_section_spec().N + 1], 0.0);
}

// ---- a unit switch there and back, and the run's own ----

std::unique_ptr<model::ProjectModel> copy_of(const model::ProjectModel& project) {
  auto copy = model::make_project_model();
  std::memcpy(static_cast<void*>(copy.get()), &project, sizeof project);
  return copy;
}

// The project switched to the other unit system and back as the units menu does it.
void switch_there_and_back(model::ProjectModel& p) {
  const bool si = p.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  ASSERT_FALSE(model::switch_input_units(p, si ? model::kToEnglish : model::kToSI));
  p.ANALYSISOPTIONS.UNITFLAG = si ? model::kUnitsEnglish : model::kUnitsSI;
  ASSERT_FALSE(model::switch_input_units(p, si ? model::kToSI : model::kToEnglish));
  p.ANALYSISOPTIONS.UNITFLAG = si ? model::kUnitsSI : model::kUnitsEnglish;
}

void run_completed(model::ProjectModel& p, const std::string& file) {
  ASSERT_TRUE(run_support::write_project(p, file)) << file;
  EXPECT_EQ(settlement_run::TESTFUNDARAREV3(p, file, settings_for(nullptr)).outcome,
            settlement_run::RunOutcome::completed) << file;
}

// The example project and one with a layer boundary on a node, in SI and in English units,
// switched there and back: every byte of the project as it was, and the run's results those of
// the project never switched. Dividing and multiplying alone moves the boundary a hair, which
// leaves the node at 14 m in the clay.
TEST(RunUnits, ASwitchThereAndBackLeavesTheInputAndTheResultsAsTheyWere) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::unique_ptr<model::ProjectModel> project;
  };
  Case cases[] = {{"example", fundara_example::example_project()}, {"boundary", boundary_on_a_node()}};
  for (Case& c : cases) {
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      SCOPED_TRACE(testing::Message() << c.name << (units == model::kUnitsSI ? " in SI" : " in English units"));
      const auto typed = copy_of(*c.project);
      if (units == model::kUnitsEnglish) {
        model::FUNDARAINPUTUNITCONVERSION(*typed, model::kToEnglish);
        typed->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
      }
      const auto switched = copy_of(*typed);
      switch_there_and_back(*switched);
      EXPECT_EQ(fundara_test::model_digest(*switched), fundara_test::model_digest(*typed));

      run_completed(*typed, folder.file("typed.fdr"));
      run_completed(*switched, folder.file("switched.fdr"));
      EXPECT_EQ(differing_results(*switched, *typed, true), 0);
    }
  }

  // The boundary the plain quotient and product bring back, a hair above the node: the node
  // still takes the clay, and the results are those of the level typed.
  const auto plain = boundary_on_a_node();
  model::SoilLayerTable& soil = plain->SOILLAYERTABLE;
  const auto there_and_back = [](double v) {
    return model::plain_unit_conversion(model::plain_unit_conversion(v, 0.3048, model::kToEnglish), 0.3048, model::kToSI);
  };
  soil.LAYERBOTTOM[run_support::kClay] = soil.LAYERTOP[run_support::kSand] = there_and_back(-14.0);
  EXPECT_EQ(soil.LAYERBOTTOM[run_support::kClay], -13.999999999999998);
  const auto typed = boundary_on_a_node();
  run_completed(*typed, folder.file("typed.fdr"));
  run_completed(*plain, folder.file("plain.fdr"));
  EXPECT_EQ(differing_results(*plain, *typed, true), 0);
}

// Switched from SI to English units and run, the project gives the SI project's results in
// English units: the run works on the SI values the switch found.
TEST(RunUnits, AProjectSwitchedToEnglishUnitsRunsOnTheValuesTypedInSi) {
  TempFolder folder;
  const auto si = boundary_on_a_node();
  const auto english = copy_of(*si);
  ASSERT_FALSE(model::switch_input_units(*english, model::kToEnglish));
  english->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  run_completed(*si, folder.file("si.fdr"));
  run_completed(*english, folder.file("english.fdr"));
  EXPECT_EQ(english_mismatches(*english, *si, two_section_spec().N), 0);
}

// A project switched to English units and run gives the results of its saved file reopened and
// run: the run converts without what the switch kept, as the reopened file must. A load of
// seventeen digits that the conversions there and back miss in its last place shows it.
TEST(RunUnits, ASwitchedProjectAndItsFileReopenedGiveOneResult) {
  TempFolder folder;
  const auto p = boundary_on_a_node();
  const auto there_and_back = [](double v) {
    const double kn_per_kip = model::UnitConstants::kn_per_kip;
    return model::convert_unit_value(model::convert_unit_value(v, kn_per_kip, model::kToEnglish), kn_per_kip,
                                     model::kToSI);
  };
  double load = 600.0;
  while (there_and_back(load) == load && load < 601.0) load = std::nextafter(load, 700.0);
  ASSERT_NE(there_and_back(load), load);
  p->PILEHEADLOAD.SETTLEMENTLOAD = load;
  ASSERT_FALSE(model::switch_project_units(*p, model::kUnitsEnglish));
  const std::string file = folder.file("switched.fdr");
  run_completed(*p, file);
  const auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  run_completed(*reopened, file);
  EXPECT_EQ(differing_results(*reopened, *p, true), 0);
}

// Byte for byte alike, or the name of the record that differs.
template <typename Record>
void expect_same_bytes(const Record& a, const Record& b, const char* name) {
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << name << " changed";
}

// Every input record of an English project as typed (0.03 ft among them) after each of two
// runs; only what the run writes on purpose (the date, the current pile, the analysed length,
// the single Fleming values) differs.
TEST(RunUnits, AnEnglishProjectRunTwiceKeepsEveryInputValueAsTyped) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  spec.units = model::kUnitsEnglish;
  const auto project = run_support::make_run_project(spec);
  project->PILESECTIONTABLE.ZONEABOVE[1] = 0.03;
  project->SOILLAYERTABLE.WATERTABLEDEPTH = 6.3;
  project->TZQZMODELTABLE.FSMAX[2] = 1234.5;
  ASSERT_NE(0.03 * 0.3048 / 0.3048, 0.03);
  const auto typed = copy_of(*project);
  const std::string file = folder.file("english.fdr");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    run_completed(*project, file);
    const model::ProjectModel& p = *project;
    const auto expected = copy_of(*typed);
    expected->PROJECTTITLE.PROJECTDATE = p.PROJECTTITLE.PROJECTDATE;
    expected->PROJECTTITLE.ANALYSISTIME = p.PROJECTTITLE.ANALYSISTIME;
    expected->ANALYSISOPTIONS.ANALYSISMAXLENGTH = p.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
    expected->SETTLEMENTPILELENGTHS.OLDFLEMINGMS = p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS;
    expected->SETTLEMENTPILELENGTHS.OLDFLEMINGKE = p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE;
    expected->PILEINFO = p.PILEINFO;
    const model::ProjectModel& e = *expected;
    expect_same_bytes(p.PROJECTTITLE, e.PROJECTTITLE, "PROJECTTITLE");
    expect_same_bytes(p.ANALYSISOPTIONS, e.ANALYSISOPTIONS, "ANALYSISOPTIONS");
    expect_same_bytes(p.DESIGNFACTORS, e.DESIGNFACTORS, "DESIGNFACTORS");
    expect_same_bytes(p.PILEHEADLOAD, e.PILEHEADLOAD, "PILEHEADLOAD");
    expect_same_bytes(p.SETTLEMENTPILELENGTHS, e.SETTLEMENTPILELENGTHS, "SETTLEMENTPILELENGTHS");
    expect_same_bytes(p.PILESECTIONTABLE, e.PILESECTIONTABLE, "PILESECTIONTABLE");
    expect_same_bytes(p.MATERIALSET, e.MATERIALSET, "MATERIALSET");
    expect_same_bytes(p.SOILLAYERTABLE, e.SOILLAYERTABLE, "SOILLAYERTABLE");
    expect_same_bytes(p.TZQZMODELTABLE, e.TZQZMODELTABLE, "TZQZMODELTABLE");
    expect_same_bytes(p.USERCURVETABLE, e.USERCURVETABLE, "USERCURVETABLE");
    expect_same_bytes(p.CPTSTORE, e.CPTSTORE, "CPTSTORE");
    expect_same_bytes(p.SELECTEDCPTDATA, e.SELECTEDCPTDATA, "SELECTEDCPTDATA");
    EXPECT_EQ(p.PILESECTIONTABLE.ZONEABOVE[1], 0.03);
  }
}

}  // namespace
}  // namespace run_test
