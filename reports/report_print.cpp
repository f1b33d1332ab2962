#include "reports/report_print.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "graphics/colours.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "model/maker_notice.h"
#include "profile/ground_profile.h"
#include "reports/material_page.h"
#include "reports/page_template.h"
#include "results/output_window.h"
#include "results_settlement/chart_message.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/message_boxes.h"

namespace reports {
namespace {

constexpr int kConfirmed = 1;
constexpr int kCancelled = 2;
// Left, right, top and bottom, in the order they are set.
constexpr int kMarginOptions[] = {34, 36, 35, 37};

// The warning box of a job that did not start or did not end: the toolkit's text of the status,
// then the system's reason when the failing routine left one.
void tell_failure(int status, int system_code) {
  auto text = services::FixedText<300>::blank();
  services::ErrorText(status, text, services::kTextToolkit);
  std::string message(text.trimmed());
  if (system_code != 0) {
    auto reason = services::FixedText<300>::blank();
    services::ErrorText(system_code, reason, services::kTextOsCode);
    if (!reason.is_blank()) {
      if (!message.empty()) message += ": ";
      message += reason.trimmed();
    }
  }
  results_settlement::chart_message_box(message);
}

// Status and detail of what the hardcopy layer reported since the last call, both cleared.
struct Reported {
  int status = 0;
  int detail = 0;
};
Reported take_reported() {
  Reported r;
  r.status = services::ErrorQuery(1);
  r.detail = services::ErrorQuery(2);
  return r;
}

// The graphics state back to its defaults, the screen's included, however the print ends: at
// the latest when the print unwinds, and before any box, which must not meet a printer state.
class ResetAfterPrint {
 public:
  ResetAfterPrint() = default;
  ResetAfterPrint(const ResetAfterPrint&) = delete;
  ResetAfterPrint& operator=(const ResetAfterPrint&) = delete;
  ~ResetAfterPrint() { now(); }
  void now() {
    if (done_) return;
    done_ = true;
    graphics::IGrStateReset("P");
  }

 private:
  bool done_ = false;
};

void end_page(const model::ProjectModel& project, std::string_view project_file_name) {
  FUNDARAOUTPUTTEMPLATE(project, project_file_name);
  hardcopy::IGrEndPage();
}

void draw_pages(model::ProjectModel& project, const profile::DisplaySettings& display,
                std::string_view project_file_name) {
  graphics::IGrAreaErase();
  if (project.RESULTSFLAG == 1) {
    const results::OutputNames names{project_file_name, model::kProductName, model::kNoticeLine};
    (void)results::UPDATEOUTPUTWINDOWHARDCOPY(project, names);
  }
  end_page(project, project_file_name);

  // Counts read once, kept within the tables whatever a file held.
  const int layers = std::clamp<int>(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  const auto page_template = [&project, project_file_name] { FUNDARAOUTPUTTEMPLATE(project, project_file_name); };
  for (int layer = 1; layer <= layers; ++layer) {
    PRINTFUNDARAMATERIAL(project, layer, page_template);
    end_page(project, project_file_name);
  }
  const int sections = std::clamp<int>(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  for (int section = 1; section <= sections; ++section) {
    profile::PILEGROUNDPROFILEHARDCOPY(project, display, section);
    end_page(project, project_file_name);
  }
}

}  // namespace

ReportOutcome PRINTFUNDARAOUTPUT(model::ProjectModel& project, const profile::DisplaySettings& display,
                                 std::string_view project_file_name) {
  hardcopy::WHardcopyOptions();
  if (windows::WDialogInfo(15) != kConfirmed) return ReportOutcome::not_confirmed;

  graphics::IGrStateReset("HP");
  ResetAfterPrint reset_after;
  for (const int option : kMarginOptions) hardcopy::IGrHardcopySet(option, kReportMargin);

  (void)take_reported();  // only the job's own start and end count below
  hardcopy::IGrHardcopy(std::nullopt, kReportJobTitle);
  const Reported start = take_reported();
  if (start.status != 0) {
    // No job: nothing may be drawn, or it would land on the screen.
    reset_after.now();
    if (start.detail == ECANCELED || windows::WDialogInfo(15) == kCancelled) return ReportOutcome::not_started;
    tell_failure(start.status, start.detail);
    return ReportOutcome::failed;
  }

  draw_pages(project, display, project_file_name);

  (void)take_reported();
  hardcopy::IGrHardcopy("S");
  const Reported end = take_reported();
  reset_after.now();
  if (end.status != 0) {
    tell_failure(end.status, end.detail);
    return ReportOutcome::failed;
  }
  return ReportOutcome::printed;
}

}  // namespace reports
