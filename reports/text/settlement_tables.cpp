#include "reports_text/report_sections.h"

namespace reports_text {

void write_settlement_results(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  (void)out;
  (void)project;
  (void)labels;
}

}  // namespace reports_text
