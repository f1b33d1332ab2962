#include "cpt_entries_data.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "cpt/data_table.h"
#include "cpt_plot/plot_data.h"
#include "entries.h"

namespace app {
namespace {

std::int32_t argument(std::span<const std::int32_t> arguments, std::size_t i, std::int32_t otherwise) {
  return i < arguments.size() ? arguments[i] : otherwise;
}

}  // namespace

void register_cpt_data_entries() {
  auto& routines = entries().routines;
  // The analysis run interprets its CPT through capacity directly; the views come here, so that
  // their ranges follow every interpretation.
  routines["CALCULATEDISPLAYCPTDATASIDMORA"] = [](std::span<const std::int32_t> arguments) {
    (void)cpt::interpret_cpt_for_display(app_state().project, argument(arguments, 0, 1), argument(arguments, 1, 1),
                                         cpt::CPTWORKINGDATA());
    return 0;
  };
  routines["DISPLAYGENERALCPTDATA"] = [](std::span<const std::int32_t> arguments) {
    cpt::DISPLAYGENERALCPTDATA(app_state().project, argument(arguments, 0, 1), argument(arguments, 1, 1),
                               cpt::CPTWORKINGDATA());
    return 0;
  };
}

}  // namespace app
