#include "design_table_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "results_design/design_tables.h"

namespace app {

void register_design_table_entries() {
  auto& table = entries().routines;
  table["SHOWDESIGNCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) {
    results_design::SHOWDESIGNCURVERESULTSTABLE(app_state().project);
    return std::int32_t{0};
  };
  table["SHOWDESIGNCURVERESULTSTABLEPIPESECTION"] = [](std::span<const std::int32_t>) {
    results_design::SHOWDESIGNCURVERESULTSTABLEPIPESECTION(app_state().project);
    return std::int32_t{0};
  };
  table["SHOWSINGLEDESIGNCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) {
    results_design::SHOWSINGLEDESIGNCURVERESULTSTABLE(app_state().project);
    return std::int32_t{0};
  };
}

}  // namespace app
