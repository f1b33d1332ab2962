// The capacity-only run of the earlier path: a two-section project over the older layer list,
// in SI and in English units, stored, saved and opened again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "older_project_fixture.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"
#include "settlement_run/capacity_run.h"

namespace {

using Units = model::UnitConstants;
using older_fixture::si_project;
using older_fixture::english_twin;

struct CapacityRecorder : settlement_run::CapacityRunObserver {
  int starts = 0;
  std::vector<settlement::SummaryMessage> messages;
  void starting() override { ++starts; }
  void closing_message(const settlement::SummaryMessage& m) override { messages.push_back(m); }
};

TEST(CapacityRun, StoresEverySectionAndSavesWithTheCompletionMessage) {
  run_test::TempFolder folder;
  const std::string file = folder.file("older.fdr");
  auto project = si_project();
  CapacityRecorder observer;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, file, &observer);
  ASSERT_FALSE(report.refused);
  EXPECT_EQ(report.check_code, 0);
  EXPECT_EQ(report.sections_run, 2);
  EXPECT_TRUE(report.save && report.save->saved());
  EXPECT_EQ(observer.starts, 1);
  ASSERT_EQ(observer.messages.size(), 1u);
  const auto completed = settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted);
  EXPECT_EQ(observer.messages[0].text, completed.text);
  EXPECT_EQ(observer.messages[0].colour, settlement::kSummaryBlue);
  EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, 1);
  EXPECT_EQ(project->PILEINFO.CURRENTSECTIONTYPE, model::kSectionPipe);
  EXPECT_EQ(project->ANALYSISOPTIONS.ANALYSISMAXLENGTH, 12.0);
  EXPECT_EQ(project->RESULTSFLAG, 1);

  const auto& r = project->AXIALCAPACITYRESULTS;
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(r.shaft_capacity[s][1], 0.0);  // node 0, at the head
    for (int node = 2; node <= 7; ++node) {
      EXPECT_GE(r.shaft_capacity[s][node], r.shaft_capacity[s][node - 1]);
      EXPECT_GT(r.base_capacity_plugged[s][node], 0.0);
      EXPECT_EQ(r.base_capacity_copy[s][node], r.base_capacity_plugged[s][node]);
      EXPECT_GT(r.self_weight[s][node], r.self_weight[s][node - 1]);
    }
    // Clay at the head (1 m): sigma'v 18 kPa, Su 40 + 3 x 1; the older API clay is API soft
    // clay: alpha 0.5 psi^-0.25.
    EXPECT_NEAR(r.effective_stress[s][1], 18.0, 1e-9);
    EXPECT_NEAR(r.unit_shaft[s][1], 0.5 * std::pow(43.0 / 18.0, -0.25) * 43.0, 1e-9);
    EXPECT_EQ(r.effective_stress[s][8], 0.0);  // nothing past node N + 1
  }

  // The saved file opens with them.
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  for (int s = 1; s <= 2; ++s)
    for (int node = 1; node <= 7; ++node) {
      EXPECT_EQ(reopened->AXIALCAPACITYRESULTS.shaft_capacity[s][node], r.shaft_capacity[s][node]);
      EXPECT_EQ(reopened->AXIALCAPACITYRESULTS.base_capacity_plugged[s][node], r.base_capacity_plugged[s][node]);
      EXPECT_EQ(reopened->AXIALCAPACITYRESULTS.unit_shaft[s][node], r.unit_shaft[s][node]);
    }
}

TEST(CapacityRun, EnglishTablesAreTheSiValuesInKipAndPsf) {
  run_test::TempFolder folder;
  auto si = si_project();
  auto english = english_twin(*si);
  ASSERT_TRUE(settlement_run::RUNFUNDARACAPACITY(*si, folder.file("si.fdr")).save->saved());
  ASSERT_TRUE(settlement_run::RUNFUNDARACAPACITY(*english, folder.file("us.fdr")).save->saved());
  const auto& a = si->AXIALCAPACITYRESULTS;
  const auto& b = english->AXIALCAPACITYRESULTS;
  const auto near = [](double us, double metric, double factor) {
    EXPECT_NEAR(us, metric / factor, 1e-6 * std::max(1.0, std::abs(metric / factor)));
  };
  for (int s = 1; s <= 2; ++s)
    for (int node = 1; node <= 7; ++node) {
      SCOPED_TRACE(s * 100 + node);
      near(b.effective_stress[s][node], a.effective_stress[s][node], Units::kpa_per_psf);
      near(b.unit_shaft[s][node], a.unit_shaft[s][node], Units::kpa_per_psf);
      near(b.shaft_capacity[s][node], a.shaft_capacity[s][node], Units::kn_per_kip);
      near(b.base_capacity_plugged[s][node], a.base_capacity_plugged[s][node], Units::kn_per_kip);
      near(b.self_weight[s][node], a.self_weight[s][node], Units::kn_per_kip);
    }
  // The English project's own values are left in its units.
  EXPECT_NEAR(english->ANALYSISOPTIONS.MAXPILELENGTH, 12.0 / Units::m_per_ft, 1e-9);
}

TEST(CapacityRun, CheckCodeReplacesTheMessageButDoesNotStopTheRun) {
  run_test::TempFolder folder;
  auto project = si_project();
  project->PILESECTIONTABLE.SECTIONPROPS[1][2] = 3.0;  // section 1: 5 D >= Lmax
  project->PILEINFO.CURRENTDIMS[1] = 3.0;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, folder.file("short.fdr"));
  EXPECT_EQ(report.check_code, 28);
  EXPECT_EQ(report.sections_run, 2);
  EXPECT_EQ(report.message.text, settlement::DISPLAYSUMMARYINFOFDR(28, settlement::kAnalysisCompleted).text);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
}

TEST(CapacityRun, RefusalsAndSectionsThatCannotBeComputed) {
  auto project = si_project();
  auto before = model::make_project_model();
  *before = *project;
  for (const char* name : {"", "   "}) {
    CapacityRecorder observer;
    const auto report = settlement_run::RUNFUNDARACAPACITY(*project, name, &observer);
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(observer.starts, 0);
    EXPECT_EQ(project->ANALYSISOPTIONS.ANALYSISMAXLENGTH, before->ANALYSISOPTIONS.ANALYSISMAXLENGTH);
    EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, before->PILEINFO.PROFILEWITHRESULTS);
  }

  // A section without a usable diameter stores nothing; the other one runs. The run shows Run
  // Analysis's own refusal and, as Run Analysis does, saves nothing.
  run_test::TempFolder folder;
  const std::string file = folder.file("bad.fdr");
  project->PILESECTIONTABLE.SECTIONPROPS[1][2] = 0.0;
  project->AXIALCAPACITYRESULTS.shaft_capacity[1][3] = -9.0;
  CapacityRecorder observer;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, file, &observer);
  EXPECT_EQ(report.sections_run, 1);
  EXPECT_EQ(report.sections_refused, 1);
  EXPECT_EQ(project->AXIALCAPACITYRESULTS.shaft_capacity[1][3], -9.0);
  EXPECT_GT(project->AXIALCAPACITYRESULTS.shaft_capacity[2][3], 0.0);
  const auto zero_diameter =
      settlement::warning_message("Pile Section 1: Diameter, D must be greater than zero (it is 0).",
                                  "Review the dimensions of the pile section.");
  EXPECT_EQ(report.message.text, zero_diameter.text);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, zero_diameter.text);
  EXPECT_FALSE(report.save.has_value());
  EXPECT_TRUE(run_test::file_bytes(file).empty());

  // N outside 1..500: nothing for any section, the reason shown, nothing saved.
  project->PILESECTIONTABLE.SECTIONPROPS[1][2] = 0.6;
  project->ANALYSISOPTIONS.NUMPILELENGTHS = 501;
  const auto n_refused = settlement_run::RUNFUNDARACAPACITY(*project, file);
  EXPECT_EQ(n_refused.sections_run, 0);
  EXPECT_EQ(n_refused.sections_refused, 2);
  EXPECT_EQ(n_refused.message.text,
            settlement::warning_message("Pile Section 1: the length increment number is 501, outside 1 to 500.",
                                        "Set the length increment number between 1 and 500.")
                .text);
  EXPECT_FALSE(n_refused.save.has_value());
  EXPECT_TRUE(run_test::file_bytes(file).empty());
}

// An older layer's strength rate at the top of its field overflows at the second node (3 m): each
// section is refused, named with the layer, the layer's name and the depth; nothing is saved.
TEST(CapacityRun, AStrengthThatOverflowsRefusesTheSectionsNamingTheLayerAndTheDepth) {
  run_test::TempFolder folder;
  const std::string file = folder.file("rate.fdr");
  auto project = si_project();
  project->SOILLAYERPROPS.OLDNAME[1] = "Soft Clay";
  project->SOILLAYERPROPS.OLDPARAMS[1][8] = 1.79e308;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, file);
  EXPECT_EQ(report.sections_run, 0);
  EXPECT_EQ(report.sections_refused, 2);
  EXPECT_EQ(report.message.text,
            settlement::warning_message(
                "Pile Section 1, soil layer 1 (Soft Clay): the strength at a depth of 3 m is not a finite number.",
                "Reduce the strength, its rate of change or the CPT's readings there.")
                .text);
  EXPECT_FALSE(report.save.has_value());
  EXPECT_TRUE(run_test::file_bytes(file).empty());
}

// A maximum length at the top of its range, over a layer as thick, makes the pile's self weight
// infinite: the run stops at the first section, names what and where, saves nothing, flags the
// tables as holding no results and leaves the project's own values as they were.
TEST(CapacityRun, AResultThatIsNotAFiniteNumberStopsTheRun) {
  run_test::TempFolder folder;
  const std::string file = folder.file("top.fdr");
  auto project = si_project();
  project->ANALYSISOPTIONS.MAXPILELENGTH = 1.79e308;
  project->SOILLAYERTABLE.LAYERTHICKNESS[2] = 1.79e308;
  project->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 7.0;
  project->PILEINFO.PROFILEWITHRESULTS = 0;
  project->PILEINFO.CURRENTSECTIONTYPE = model::kSectionOctagonal;
  CapacityRecorder observer;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, file, &observer);
  EXPECT_TRUE(report.stopped);
  EXPECT_EQ(report.sections_run, 0);
  const auto named = settlement::warning_message(
      "Pile Section 1: the pile self weight at node 2 is infinite.",
      "Review the input values at the top of their ranges (unit weights, dimensions, lengths, loads).");
  EXPECT_EQ(report.message.text, named.text);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, named.text);
  EXPECT_FALSE(report.save.has_value());
  EXPECT_TRUE(run_test::file_bytes(file).empty());
  EXPECT_EQ(project->RESULTSFLAG, 0);
  EXPECT_EQ(project->ANALYSISOPTIONS.ANALYSISMAXLENGTH, 7.0);
  EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, 0);
  EXPECT_EQ(project->PILEINFO.CURRENTSECTIONTYPE, model::kSectionOctagonal);
}

// The project-wide end-bearing zone is a length: Run Analysis of an English project leaves the
// last section's zones there in feet, like the sections' own, and a unit switch of the model
// converts it with them.
TEST(CapacityRun, TheProjectZoneIsALength) {
  run_test::TempFolder folder;
  run_test::RunProjectSpec spec = run_test::two_section_spec();
  spec.units = model::kUnitsEnglish;
  spec.selected = {20};
  auto project = run_support::make_run_project(spec);
  const auto run = settlement_run::TESTFUNDARAREV3(*project, folder.file("live.fdr"));
  EXPECT_TRUE(run.saved());
  const auto& sections = project->PILESECTIONTABLE;
  EXPECT_NEAR(project->PILEINFO.CURRENTZONEABOVE, 2.0 / Units::m_per_ft, 1e-9);
  EXPECT_NEAR(project->PILEINFO.CURRENTZONEABOVE, sections.ZONEABOVE[2], 1e-12);
  EXPECT_NEAR(project->PILEINFO.CURRENTZONEBELOW, sections.ZONEBELOW[2], 1e-12);

  model::FUNDARAINPUTUNITCONVERSION(*project, model::kToSI);
  EXPECT_NEAR(project->PILEINFO.CURRENTZONEABOVE, 2.0, 1e-9);
  EXPECT_NEAR(project->PILEINFO.CURRENTZONEBELOW, 3.0, 1e-9);
}

}  // namespace
