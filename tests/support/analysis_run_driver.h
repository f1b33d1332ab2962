#pragma once
// The test driver of Run Analysis, shared by the tests and the benchmark (never part of the
// program, which has no batch mode): a project file opened as a user opens it and the analysis
// run on it. Headless: the run's road alone, what it shows going to the settings' observer.

#include <string>

#include "model/project_model.h"
#include "settlement_run/analysis_run.h"

namespace run_support {

struct DriveResult {
  bool opened = false;              // the file was read into the project
  settlement_run::RunReport report;  // the run's report (a busy report when not opened)

  // The run ended with its completion message (every load step carried, file saved).
  bool completed() const { return opened && report.outcome == settlement_run::RunOutcome::completed; }
  // The project was saved with its results.
  bool saved() const { return opened && report.saved(); }
};

// How a driver runs an opened project: the run's road, or the application's command.
using RunRoutine = settlement_run::RunReport (*)(model::ProjectModel& project, std::string_view file,
                                                 const settlement_run::RunSettings& settings);

// Opens `file` into the project (OPENINPUTBINARYFILE) and, when it opened, runs the analysis
// on it with `run`, saving it back under the same name.
DriveResult open_and_run(model::ProjectModel& project, const std::string& file,
                         const settlement_run::RunSettings& settings = {},
                         RunRoutine run = &settlement_run::TESTFUNDARAREV3);

}  // namespace run_support
