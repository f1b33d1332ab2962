#include "reports_text/report_sections.h"

namespace reports_text {

void write_cpt_and_sections(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  (void)out;
  (void)project;
  (void)labels;
}

}  // namespace reports_text
