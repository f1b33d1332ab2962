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
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"
#include "settlement_run/capacity_run.h"

namespace {

using Units = model::UnitConstants;

// An older clay layer (API clay, older code 121) 6 m over sand (API sand, older code 131) 14 m;
// a 12 m pile in 6 segments from 1 m down; a circular and a pipe section.
std::unique_ptr<model::ProjectModel> si_project() {
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  model::DEFAULTNEWINPUTFILE(p);
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  p.ANALYSISOPTIONS.NUMPILELENGTHS = 6;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 12.0;
  p.ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
  p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.5;
  p.SOILLAYERTABLE.NUMLAYERS = 2;
  p.SOILLAYERTABLE.WATERTABLEDEPTH = 3.0;
  p.SOILLAYERTABLE.LAYERTHICKNESS[1] = 6.0;
  p.SOILLAYERTABLE.LAYERTHICKNESS[2] = 14.0;
  auto& old = p.SOILLAYERPROPS;
  old.OLDSOILTYPE[1] = 2;
  old.OLDMETHODCODE[1] = 121;
  old.OLDSTRENGTHINPUT[1] = 3;
  old.BELOWWATERTABLE[1] = 0;
  old.OLDSOILTYPE[2] = 3;
  old.OLDMETHODCODE[2] = 131;
  old.OLDSTRENGTHINPUT[2] = 1;
  old.BELOWWATERTABLE[2] = 1;
  for (int k = 1; k <= 8; ++k) old.OLDPARAMS[1][k] = old.OLDPARAMS[2][k] = 0.0;
  old.OLDPARAMS[1][1] = 18.0;
  old.OLDPARAMS[1][2] = 40.0;
  old.OLDPARAMS[1][8] = 3.0;
  old.OLDPARAMS[2][1] = 20.0;
  old.OLDPARAMS[2][2] = 32.0;
  old.OLDPARAMS[2][3] = 0.8;
  old.OLDPARAMS[2][4] = 25.0;
  for (int l = 1; l <= 2; ++l) {
    p.TZQZMODELTABLE.FSMAX[l] = 1e5;
    p.TZQZMODELTABLE.FBMAX[l] = 1e5;
  }
  auto& sections = p.PILESECTIONTABLE;
  sections.NUMSECTIONS = 2;
  sections.SECTIONTYPE[1] = model::kSectionCircular;
  sections.SECTIONPROPS[1][2] = 0.6;
  sections.SECTIONTYPE[2] = model::kSectionPipe;
  sections.SECTIONPROPS[2][2] = 0.8;
  sections.SECTIONPROPS[2][3] = 0.76;
  p.PILEINFO.PLUGGED = 1;
  p.PILEINFO.LOADDIRECTION = 1;
  p.PILEINFO.CURRENTZONEABOVE = 1.5;
  p.PILEINFO.CURRENTZONEBELOW = 1.5;
  p.PILEINFO.CURRENTDIMS[1] = 0.6;
  p.RESULTSFLAG = 1;  // a project that was run before: the file keeps the results block
  return project;
}

// The same project entered in English units.
std::unique_ptr<model::ProjectModel> english_twin(const model::ProjectModel& si) {
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  p = si;
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  double dims[4] = {}, area = 0, perimeter = 0, inertia = 0, modulus = 0, eb = 0, ground = 0, load = 0;
  double max_length = 0, length = 0, head = 0;
  model::Array<double, model::kMaxLayers> downdrag{};
  model::IS2USINPUTPROPS(dims[0], dims[1], dims[2], dims[3], area, perimeter, inertia, modulus, eb, max_length,
                         length, ground, head, p.SOILLAYERTABLE.LAYERTHICKNESS, p.SOILLAYERPROPS.OLDPARAMS,
                         p.TZQZMODELTABLE.FSMAX, p.TZQZMODELTABLE.FBMAX, downdrag, load, 2, 2,
                         p.SOILLAYERPROPS.OLDMETHODCODE, p.SOILLAYERPROPS.OLDSTRENGTHINPUT, 1);
  for (int s = 1; s <= 2; ++s)
    for (int k = 2; k <= 5; ++k) p.PILESECTIONTABLE.SECTIONPROPS[s][k] /= Units::m_per_ft;
  for (double* x : {&p.ANALYSISOPTIONS.MAXPILELENGTH, &p.ANALYSISOPTIONS.PILEHEADDEPTH,
                    &p.SOILLAYERTABLE.WATERTABLEDEPTH, &p.PILEINFO.CURRENTZONEABOVE, &p.PILEINFO.CURRENTZONEBELOW,
                    &p.PILEINFO.CURRENTDIMS[1]})
    *x /= Units::m_per_ft;
  return project;
}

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

  // A section without a usable diameter stores nothing; the other one runs.
  run_test::TempFolder folder;
  project->PILESECTIONTABLE.SECTIONPROPS[1][2] = 0.0;
  project->AXIALCAPACITYRESULTS.shaft_capacity[1][3] = -9.0;
  const auto report = settlement_run::RUNFUNDARACAPACITY(*project, folder.file("bad.fdr"));
  EXPECT_EQ(report.sections_run, 1);
  EXPECT_EQ(report.sections_refused, 1);
  EXPECT_EQ(project->AXIALCAPACITYRESULTS.shaft_capacity[1][3], -9.0);
  EXPECT_GT(project->AXIALCAPACITYRESULTS.shaft_capacity[2][3], 0.0);

  // N outside 1..500: nothing for any section.
  project->ANALYSISOPTIONS.NUMPILELENGTHS = 501;
  EXPECT_EQ(settlement_run::RUNFUNDARACAPACITY(*project, folder.file("bad.fdr")).sections_refused, 2);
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
