// The CPT Manager and the CPT Tool dialog. The manager's fields hold the user's choices until
// OK, Apply or its close box saves them; the list's selection is never saved.

#include "cpt/manager.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cpt/import.h"
#include "cpt_reader/store.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "model/limits.h"
#include "model/project_file.h"
#include "model/records_project.h"

namespace cpt {
namespace {

std::int32_t stored_count(const model::CptStore& store) {
  return std::clamp<std::int32_t>(store.NUMCPT, 0, model::kMaxCptRecords);
}

void put_states(std::int32_t count) {
  using dialogs::field_state::disabled;
  using dialogs::field_state::enabled;
  dialogs::WDialogFieldState(kAddButton, count < model::kMaxCptRecords ? enabled : disabled);
  dialogs::WDialogFieldState(kDeleteButton, count > 0 ? enabled : disabled);
  for (const int field : {kTopDistanceField, kAnalysisMenu, kEditButton, kDisplayButton, kOptionButton})
    dialogs::WDialogFieldState(field, count > 0 ? enabled : disabled);
}

}  // namespace

void fill_manager(const model::CptStore& store, std::int32_t list_item, std::int32_t menu_item) {
  const std::int32_t c = stored_count(store);
  if (c == 0) {
    const std::string_view hint[] = {kNoCptHint};
    const std::string_view none[] = {"None"};
    dialogs::WDialogPutMenu(kManagerList, hint, 1, 1);
    dialogs::WDialogPutMenu(kAnalysisMenu, none, 1, 1);
    dialogs::WDialogPutString(kManagerFileName, kNoCptHint);
    put_states(0);
    return;
  }
  const std::int32_t item = std::clamp(list_item, 1, c);
  put_manager_names(store, item, menu_item);
  dialogs::WDialogPutString(kManagerFileName, store.CPTFILE[item].view());
  put_states(c);
}

void put_manager_names(const model::CptStore& store, std::int32_t list_item, std::int32_t menu_item) {
  const std::int32_t c = stored_count(store);
  if (c == 0) return;
  std::vector<std::string_view> names;
  names.emplace_back("None");
  for (std::int32_t i = 1; i <= c; ++i) names.push_back(store.CPTNAME[i].view());
  const std::span<const std::string_view> all(names);
  dialogs::WDialogPutMenu(kManagerList, all.subspan(1), c, std::clamp(list_item, 1, c));
  dialogs::WDialogPutMenu(kAnalysisMenu, all, c + 1, std::clamp(menu_item, 1, c + 1));
}

void LOADCPTFILEMANAGER(const model::ProjectModel& project) {
  const model::CptStore& store = project.CPTSTORE;
  dialogs::WDialogLoad(kManagerDialog);
  dialogs::WDialogSelect(kManagerDialog);
  const std::int32_t c = stored_count(store);
  // An analysis choice that names no stored CPT shows as None.
  fill_manager(store, c, cpt_stored(store, store.SELECTEDCPT) ? store.SELECTEDCPT + 1 : 1);
  if (c > 0) dialogs::WDialogPutDouble(kTopDistanceField, store.TOPDISTANCE);
  dialogs::WDialogPutString(kTopDistanceLabel, project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI
                                                   ? "Distance of CPT testing top from pile head (m)"
                                                   : "Distance of CPT testing top from pile head (ft)");
}

std::int32_t SAVECPTFILEMANAGER(model::ProjectModel& project) {
  model::CptStore& store = project.CPTSTORE;
  dialogs::WDialogSelect(kManagerDialog);
  if (store.NUMCPT <= 0) {
    store.SELECTEDCPT = 0;
    model::prepare_selected_cpt(project);
    return 0;
  }
  int item = 0;
  dialogs::WDialogGetMenu(kAnalysisMenu, item);
  double distance = 0.0;
  dialogs::WDialogGetDouble(kTopDistanceField, distance);
  store.TOPDISTANCE = distance;
  store.SELECTEDCPT = cpt_stored(store, item - 1) ? item - 1 : 0;
  // No choice clears the trace (its qc maximum kept); a choice copies its depth and qc.
  model::prepare_selected_cpt(project);
  return store.SELECTEDCPT;
}

bool DELETECPTFILE(model::ProjectModel& project, std::int32_t& item) {
  model::CptStore& store = project.CPTSTORE;
  dialogs::WDialogSelect(kManagerDialog);
  int selected = 0;
  dialogs::WDialogGetMenu(kManagerList, selected);
  item = selected;
  // The analysis CPT the menu shows (0: None), chosen there or stored, not yet saved.
  int shown_item = 1;
  dialogs::WDialogGetMenu(kAnalysisMenu, shown_item);
  const std::int32_t analysis = shown_item - 1;
  const std::int32_t c = store.NUMCPT;
  if (!remove_cpt(project, item)) return false;
  // The list keeps the position (the last CPT's predecessor when the last went).
  // Departure: the Delete as written selects the CPT before the deleted one for the analysis
  // (None only when CPT 1 went), whatever CPT the menu showed. Here the menu keeps the CPT it
  // showed, at its new number, so that deleting another CPT does not change the analysis; only
  // in place of the deleted CPT itself does it show the one before, or None.
  std::int32_t kept = analysis;
  if (analysis == item) {
    kept = item - 1;
  } else if (analysis > item) {
    kept = analysis - 1;
  }
  fill_manager(store, item == c ? item - 1 : item, std::max(kept, 0) + 1);
  dialogs::WDialogFieldState(kOptionButton, dialogs::field_state::hidden);
  return true;
}

void LOADCPTTOOLDIALOG() {
  dialogs::WDialogLoad(kToolDialog);
  dialogs::WDialogSelect(kToolDialog);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

}  // namespace cpt
