#include "reports_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "main_commands.h"
#include "reports/text_results_file.h"

namespace app {

void register_reports_entries() {
  // View Output File, from the results window's File menu and its toolbar: always opened for
  // viewing, under the project's own (absolute) name.
  entries().routines["SAVEFUNDARARESULTSINTOTEXTFILE"] = [](std::span<const std::int32_t>) {
    reports::TEXTREPORTPRINTMODE = 0;
    (void)reports::SAVEFUNDARARESULTSINTOTEXTFILE(app_state().project, PROJECTFILENAME(),
                                                  reports::TEXTREPORTPRINTMODE, web_host());
    return std::int32_t{0};
  };
}

}  // namespace app
