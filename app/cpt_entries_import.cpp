#include "cpt_entries_import.h"

#include <cstdint>
#include <span>
#include <string>

#include "app_state.h"
#include "cpt/import.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "entries.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"

namespace app {
namespace {

std::int32_t argument(std::span<const std::int32_t> arguments, std::size_t i, std::int32_t otherwise) {
  return i < arguments.size() ? arguments[i] : otherwise;
}

// The new CPT is the one the CPT views show: interpreted, then drawn in the plots window,
// which stays usable beside the manager.
void show_imported(std::int32_t n, std::int32_t units) {
  model::CptStore& store = app_state().project.CPTSTORE;
  cpt::refill_manager_after_import(store, n);
  store.DISPLAYEDCPT = n;
  (void)call_routine("CALCULATEDISPLAYCPTDATASIDMORA", {n, units});
  if (services::find_dialog_template(cpt::kPlotsDialog) == nullptr) return;
  dialogs::WDialogLoad(cpt::kPlotsDialog);
  dialogs::WDialogSelect(cpt::kPlotsDialog);
  std::string_view name = store.CPTNAME[n].trimmed();
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  dialogs::WDialogTitle("CPT Plots - " + std::string(name), cpt::kCptIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
  (void)call_routine("PLOTCPTDATASIDMORA", {units});
}

}  // namespace

void register_cpt_import_entries() {
  auto& routines = entries().routines;
  routines["OPENCPTFILEFUNDARA"] = [](std::span<const std::int32_t> arguments) {
    cpt::OPENCPTFILEFUNDARA(argument(arguments, 0, 1), argument(arguments, 1, 1));
    return 0;
  };
  routines["IMPORTCPTFILEFUNDARA"] = [](std::span<const std::int32_t> arguments) {
    const std::int32_t units = argument(arguments, 0, 1);
    const std::int32_t n = cpt::IMPORTCPTFILEFUNDARA(app_state().project.CPTSTORE, units);
    if (n > 0) show_imported(n, units);
    return n;
  };
}

}  // namespace app
