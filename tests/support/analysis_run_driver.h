#pragma once
// The test driver of Run Analysis, shared by the tests and the benchmark (never part of the
// program, which has no batch mode): the toolkit started with the program's resources and its
// main window open on the offscreen platform, then a project file opened as a user opens it
// and the analysis run on it.

#include <string>

#include "model/project_model.h"
#include "settlement_run/analysis_run.h"

namespace run_support {

// Registers the program's resources, starts the application on the offscreen platform, then
// the toolkit, and opens the main window as the program does. Once per process; it opens the
// main window again if a test closed it.
void ensure_run_toolkit();

struct DriveResult {
  bool opened = false;              // the file was read into the project
  settlement_run::RunReport report;  // the run's report (a busy report when not opened)

  // The run ended with its completion message (every load step carried, file saved).
  bool completed() const { return opened && report.outcome == settlement_run::RunOutcome::completed; }
  // The project was saved with its results.
  bool saved() const { return opened && report.saved(); }
};

// Opens `file` into the project (OPENINPUTBINARYFILE) and, when it opened, runs the analysis
// on it, saving it back under the same name. Starts the toolkit first if need be.
DriveResult open_and_run(model::ProjectModel& project, const std::string& file,
                         const settlement_run::RunSettings& settings = {});

}  // namespace run_support
