#pragma once
// Print Report: the calculation report as one print job on the current hardcopy device. Page 1
// is the results window's printed page, then one material page per soil layer and one ground
// profile page per pile section, each closed by the page frame and title block.

#include <string_view>

#include "model/project_model.h"
#include "profile/display_settings.h"

namespace reports {

inline constexpr std::string_view kReportJobTitle = "Fundara Calculation Report";
inline constexpr int kReportMargin = 20;  // points, on every side

enum class ReportOutcome {
  not_confirmed,  // the page set-up was cancelled: nothing touched
  printed,        // the job was handed to the device
  not_started,    // the output file prompt was cancelled: nothing drawn, nothing shown
  failed,         // the job did not start or did not end: the warning box said why
};

// Runs the whole print synchronously. The page set-up's answer decides whether anything
// happens; once confirmed, the graphics state is reset for the printer first and reset again
// afterwards on every path. A job that does not start draws nothing (the pages would land on
// the screen). With RESULTSFLAG not 1 the first page holds only its frame, since the stored
// results belong to older input. project_file_name: the project's full path (blank when
// untitled), shown in every page's title block.
ReportOutcome PRINTFUNDARAOUTPUT(model::ProjectModel& project, const profile::DisplaySettings& display,
                                 std::string_view project_file_name);

}  // namespace reports
