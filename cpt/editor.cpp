// The Edit CPT Data dialog. Values are shown and read back in the units the store holds them
// in; depths are shown only, so the points keep their order and count.

#include "cpt/editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cpt/import.h"
#include "cpt/manager.h"
#include "cpt_reader/store.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/api.h"
#include "model/limits.h"
#include "model/records_project.h"
#include "services/fixed_text.h"

namespace cpt {
namespace {

constexpr int kGridLineColour = 16185078;  // red, green and blue 246
constexpr std::string_view kCellFormat = "(F13.3)";

std::int32_t point_count(const model::CptStore& store, std::int32_t k) {
  return std::clamp<std::int32_t>(store.CPTPOINTCOUNT[k], 0, model::kMaxCptPoints);
}

}  // namespace

void LOADCPTDATAEDITDIALOG(const model::CptStore& store, std::int32_t unit_system, std::int32_t k) {
  if (!cpt_stored(store, k)) return;
  const std::int32_t p = point_count(store, k);
  dialogs::WDialogLoad(kEditorDialog);
  dialogs::WDialogSelect(kEditorDialog);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  // A grid keeps one row at least: a CPT without points shows it blank, not another CPT's.
  grid::WGridRows(kEditorGrid, std::max(p, 1));
  if (p == 0)
    for (int column = 1; column <= 5; ++column) grid::WGridPutCellString(kEditorGrid, column, 1, "");
  grid::WGridColourLines(kEditorGrid, kGridLineColour);
  dialogs::WDialogPutString(kEditorName, services::trimmed(store.CPTNAME[k].view()));
  for (std::int32_t i = 1; i <= p; ++i) {
    grid::WGridPutCellInteger(kEditorGrid, 1, i, i);
    grid::WGridPutCellDouble(kEditorGrid, 2, i, store.CPTDEPTH[k][i], kCellFormat);
    grid::WGridPutCellDouble(kEditorGrid, 3, i, store.CPTQC[k][i], kCellFormat);
    grid::WGridPutCellDouble(kEditorGrid, 4, i, store.CPTFS[k][i], kCellFormat);
    grid::WGridPutCellDouble(kEditorGrid, 5, i, store.CPTU2[k][i], kCellFormat);
  }
  const bool si = unit_system == model::kUnitsSI;
  grid::WGridLabelColumn(kEditorGrid, 2, si ? "Depth (m)" : "Depth (ft)");
  grid::WGridLabelColumn(kEditorGrid, 3, si ? "qc (MPa)" : "qc (tsf)");
  grid::WGridLabelColumn(kEditorGrid, 4, si ? "fs (kPa)" : "fs (psi)");
  grid::WGridLabelColumn(kEditorGrid, 5, si ? "u2 (kPa)" : "u2 (psi)");
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void CLOSECPTDATAEDITDIALOG(model::CptStore& store) {
  const std::int32_t k = store.DISPLAYEDCPT;
  if (!cpt_stored(store, k) || dialogs::dialog_window_by_id(kEditorDialog) == platform::Handle::none) return;
  const std::int32_t p = point_count(store, k);
  dialogs::WDialogSelect(kEditorDialog);
  services::FixedText<model::kNameLength> name{};
  dialogs::WDialogGetString(kEditorName, name.ref());
  store.CPTNAME[k] = name.view();
  for (std::int32_t i = 1; i <= p; ++i) {
    grid::WGridGetCellDouble(kEditorGrid, 3, i, store.CPTQC[k][i]);
    grid::WGridGetCellDouble(kEditorGrid, 4, i, store.CPTFS[k][i]);
    grid::WGridGetCellDouble(kEditorGrid, 5, i, store.CPTU2[k][i]);
  }
  // The edited CPT becomes the analysis choice the manager shows; it counts once the manager
  // is saved.
  if (dialogs::dialog_window_by_id(kManagerDialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(kManagerDialog);
  put_manager_names(store, k, k + 1);
}

}  // namespace cpt
