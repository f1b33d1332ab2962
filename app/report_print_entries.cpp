#include "report_print_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "reports/page_template.h"

namespace app {

void register_report_print_entries() {
  Entries& e = entries();
  // The frame and title block that the single-page prints draw after their picture.
  e.FUNDARAOUTPUTTEMPLATE = [] { reports::FUNDARAOUTPUTTEMPLATE(app_state().project, PROJECTFILENAME()); };
}

}  // namespace app
