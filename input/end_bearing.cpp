// The End Bearing Option dialog.

#include "input/end_bearing.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "profile/figures.h"

namespace input {
namespace {

constexpr int kIcon = 2043;
constexpr int kSectionColumn = 1;
constexpr int kAboveColumn = 2;
constexpr int kBelowColumn = 3;
constexpr int kEnabled = 1;
constexpr int kReadOnly = 2;
constexpr int kGridLines = 246 + 256 * 246 + 65536 * 246;

// The count is held within the tables' size, so that a negative or oversized one cannot send the
// row loops past their ends.
int section_count(const model::ProjectModel& project) {
  return std::clamp<int>(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

}  // namespace

// The ticks live here for the run of the program, not in the project: every section starts at 1,
// and the load and save below share this one array. Indices are 1-based, like the grid rows and
// the section tables.
model::Array<std::int32_t, model::kMaxSections>& ENDBEARINGFLAG() {
  static model::Array<std::int32_t, model::kMaxSections> flags = [] {
    model::Array<std::int32_t, model::kMaxSections> all{};
    for (int s = 1; s <= model::kMaxSections; ++s) all[s] = 1;
    return all;
  }();
  return flags;
}

// Fills one grid row per section, row r from entry r of the section table, with the tick in the
// same cell as the name. The project is only read; edits reach it through SAVEENDBEARINGOPTION.
void LOADENDBEARINGOPTION(const model::ProjectModel& project) {
  dialogs::WDialogLoad(kEndBearingDialog);
  dialogs::WDialogSelect(kEndBearingDialog);
  dialogs::WDialogTitle(std::nullopt, kIcon);
  const auto& table = project.PILESECTIONTABLE;
  const int n = section_count(project);
  // A grid keeps one row at least: without sections it is an empty one that takes no input.
  grid::WGridRows(kEndBearingGrid, std::max(n, 1));
  grid::WGridColourLines(kEndBearingGrid, kGridLines);
  if (n == 0) grid::WGridDeleteRows(kEndBearingGrid, 1, 1);
  // Row 1 is given its state in both cases, so the read-only state meant for an empty grid is not
  // kept once there are sections.
  for (const int column : {kSectionColumn, kAboveColumn, kBelowColumn})
    grid::WGridStateCell(kEndBearingGrid, column, 1, n == 0 ? kReadOnly : kEnabled);
  for (int r = 1; r <= n; ++r) {
    grid::WGridPutCellString(kEndBearingGrid, kSectionColumn, r, table.SECTIONNAME[r].view());
    grid::WGridPutCellCheckBox(kEndBearingGrid, kSectionColumn, r, ENDBEARINGFLAG()[r]);
    grid::WGridPutCellDouble(kEndBearingGrid, kAboveColumn, r, table.ZONEABOVE[r]);
    grid::WGridPutCellDouble(kEndBearingGrid, kBelowColumn, r, table.ZONEBELOW[r]);
  }
  // The unit flag picks the column headings only; the distances are shown as stored, with no
  // conversion.
  const bool metres = project.ANALYSISOPTIONS.UNITFLAG == 1;
  grid::WGridLabelColumn(kEndBearingGrid, kAboveColumn,
                         metres ? "Distance above pile toe (m)" : "Distance above pile toe (ft)");
  grid::WGridLabelColumn(kEndBearingGrid, kBelowColumn,
                         metres ? "Distance below pile toe (m)" : "Distance below pile toe (ft)");
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  profile::DRAWENDBEARINGFIGURE();
}

// Without a loaded dialog there is nothing to read, and the stored distances and ticks stay as
// they are. Rows are matched to sections by number alone, so the section table must still be in
// the order the grid was filled from.
void SAVEENDBEARINGOPTION(model::ProjectModel& project) {
  if (dialogs::dialog_window_by_id(kEndBearingDialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(kEndBearingDialog);
  auto& table = project.PILESECTIONTABLE;
  const int n = section_count(project);
  for (int r = 1; r <= n; ++r) {
    int flag = 0;
    grid::WGridGetCellCheckBox(kEndBearingGrid, kSectionColumn, r, flag);
    ENDBEARINGFLAG()[r] = flag;
    grid::WGridGetCellDouble(kEndBearingGrid, kAboveColumn, r, table.ZONEABOVE[r]);
    grid::WGridGetCellDouble(kEndBearingGrid, kBelowColumn, r, table.ZONEBELOW[r]);
  }
  // The file carries one project-wide pair too: the last section's.
  if (n >= 1) {
    project.PILEINFO.CURRENTZONEABOVE = table.ZONEABOVE[n];
    project.PILEINFO.CURRENTZONEBELOW = table.ZONEBELOW[n];
  }
}

}  // namespace input
