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
#include "dialogs/lists.h"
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

bool manager_loaded() { return dialogs::dialog_window_by_id(kManagerDialog) != platform::Handle::none; }

// The manager's analysis menu item as the editor's last close found it, for a close whose change
// was refused to put back.
std::int32_t& analysis_item_before_close() {
  static std::int32_t item = 1;
  return item;
}

// The cell of `column` in row i read back into `value`; true when it differs from what was there.
bool read_cell(int column, std::int32_t i, double& value) {
  const double before = value;
  grid::WGridGetCellDouble(kEditorGrid, column, i, value);
  return value != before;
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
  bool points_changed = false;
  for (std::int32_t i = 1; i <= p; ++i) {
    points_changed |= read_cell(3, i, store.CPTQC[k][i]);
    points_changed |= read_cell(4, i, store.CPTFS[k][i]);
    points_changed |= read_cell(5, i, store.CPTU2[k][i]);
  }
  if (!manager_loaded()) return;
  dialogs::WDialogSelect(kManagerDialog);
  int shown = 1;
  dialogs::WDialogGetMenu(kAnalysisMenu, shown);
  analysis_item_before_close() = shown;
  // The manager's list and menu show the names as they now are. Departure: the edited CPT
  // becomes the analysis choice shown only when the close changed one of its points; a look at
  // the points, or a new name alone, leaves the choice the menu showed, which the manager's OK
  // would otherwise store as a change of the analysed CPT (and after a run, ask to unlock for).
  put_manager_names(store, k, points_changed ? k + 1 : shown);
}

void restore_editor(const model::CptStore& store, std::int32_t unit_system) {
  LOADCPTDATAEDITDIALOG(store, unit_system, store.DISPLAYEDCPT);
  if (!manager_loaded()) return;
  dialogs::WDialogSelect(kManagerDialog);
  put_manager_names(store, store.DISPLAYEDCPT, analysis_item_before_close());
}

}  // namespace cpt
