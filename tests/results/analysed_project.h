#pragma once
// The two-section project of the run tests (a solid pile and an open-ended pipe) run for real
// in SI or English units, its sections named: the results views' project with real results.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis_run_driver.h"
#include "model/project_model.h"
#include "run_project_fixture.h"
#include "run_test_support.h"

namespace results_test {

inline std::unique_ptr<model::ProjectModel> analysed_project(int units) {
  run_support::RunProjectSpec spec = run_test::two_section_spec();
  spec.units = units;
  auto project = run_support::make_run_project(spec);
  project->PILESECTIONTABLE.SECTIONNAME[1] = "Bored 600";
  project->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe 900";
  const std::string folder = run_support::make_temp_folder();
  const std::string file = folder + "/charts.fdr";
  EXPECT_TRUE(run_support::write_project(*project, file));
  const run_support::DriveResult run =
      run_support::open_and_run(*project, file, run_test::settings_for(nullptr));
  EXPECT_TRUE(run.completed());
  run_support::remove_temp_folder(folder);
  return project;
}

// A suite on the project analysed once in each unit system, for all of the suite's tests.
template <class Base = ::testing::Test>
class AnalysedRuns : public Base {
 protected:
  static void SetUpTestSuite() {
    si_ = analysed_project(model::kUnitsSI).release();
    english_ = analysed_project(model::kUnitsEnglish).release();
  }
  static void TearDownTestSuite() {
    delete si_;
    delete english_;
  }
  static inline model::ProjectModel* si_ = nullptr;
  static inline model::ProjectModel* english_ = nullptr;
};

}  // namespace results_test
