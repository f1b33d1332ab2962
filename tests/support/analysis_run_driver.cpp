/*
 * Loads a project file into the caller's model, then passes both to the given run routine.
 */
#include "analysis_run_driver.h"

#include "model/project_file.h"

namespace run_support {

DriveResult open_and_run(model::ProjectModel& project, const std::string& file,
                         const settlement_run::RunSettings& settings, RunRoutine run) {
  // After a failed open the report stays default, and completed() and saved() give false.
  DriveResult result;
  result.opened = model::OPENINPUTBINARYFILE(project, file).opened();
  if (result.opened) result.report = run(project, file, settings);
  return result;
}

}  // namespace run_support
