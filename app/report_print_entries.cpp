#include "report_print_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "reports/page_template.h"
#include "reports/report_print.h"

namespace app {

void register_report_print_entries() {
  Entries& e = entries();
  // The frame and title block that the single-page prints draw after their picture.
  e.FUNDARAOUTPUTTEMPLATE = [] { reports::FUNDARAOUTPUTTEMPLATE(app_state().project, PROJECTFILENAME()); };
  // Print Report, from the results window's File menu and its toolbar.
  e.routines["PRINTFUNDARAOUTPUT"] = [](std::span<const std::int32_t>) {
    (void)reports::PRINTFUNDARAOUTPUT(app_state().project, app_state().display, PROJECTFILENAME());
    return std::int32_t{0};
  };
}

}  // namespace app
