#include "cpt/data_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "cpt_plot/data_table.h"
#include "cpt_plot/plot_data.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "grid/api.h"
#include "model/limits.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace cpt {
namespace {

constexpr int kColumnWidth = 65;
constexpr int kLineColour = 13882323;       // red, green and blue 211
constexpr int kMeasuredColour = 16767963;   // red 219, green 219, blue 255
constexpr int kDerivedColour = 16777215;    // white
constexpr int kLastMeasuredColumn = 5;

std::string row_label(int i) {
  services::FixedText<4> text{};
  services::IntegerToString(i, text.ref(), "(I4)");
  return std::string(text.view());
}

// The cell's text in the column's format. A value without a number fills the field with
// asterisks, as one too wide for it does.
std::string cell_text(int column, double value) {
  services::FixedText<16> text{};
  if (cpt_table_integer_column(column)) {
    services::IntegerToString(services::saturated_int(value), text.ref(), "(I10)");
  } else if (std::isfinite(value)) {
    services::IDoubleToString(value, text.ref(), cpt_table_format(column));
  } else {
    return std::string(column == 21 ? 12 : 13, '*');
  }
  std::string_view t = text.trimmed();
  t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
  return std::string(t);
}

}  // namespace

void DISPLAYGENERALCPTDATA(model::ProjectModel& project, std::int32_t k, std::int32_t unit_system,
                           capacity::CptWork& work) {
  dialogs::WDialogLoad(kDataTableDialog);
  dialogs::WDialogSelect(kDataTableDialog);
  dialogs::WDialogTitle(std::nullopt, kDataTableIcon);

  const model::CptStore& store = project.CPTSTORE;
  const bool stored = interpret_cpt_for_display(project, k, unit_system, work) == capacity::CptStatus::ok;
  std::string title = "CPT Data Table - ";
  if (stored) {
    std::string_view name = store.CPTNAME[k].trimmed();
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    title += name;
  }
  dialogs::WDialogTitle(title);

  const int n = stored ? work.settings.n : 0;
  // A grid keeps one row at least: with no points it is one blank row, not the last CPT's.
  grid::WGridRows(kDataTableGrid, std::max(n, 1));
  grid::WGridColourLines(kDataTableGrid, kLineColour);
  std::array<int, kCptTableColumns> kinds{}, widths{};
  for (int c = 1; c <= kCptTableColumns; ++c) {
    kinds[static_cast<std::size_t>(c - 1)] = c;  // each column its own field of the column dialog
    widths[static_cast<std::size_t>(c - 1)] = kColumnWidth;
  }
  grid::WGridColumns(kDataTableGrid, kCptTableColumns, kinds, std::span<const int>(widths));

  if (n == 0) {
    grid::WGridLabelRow(kDataTableGrid, 1, "");
    for (int c = 1; c <= kCptTableColumns; ++c) grid::WGridPutCellString(kDataTableGrid, c, 1, "");
  }
  for (int i = 1; i <= n; ++i) {
    grid::WGridLabelRow(kDataTableGrid, i, row_label(i));
    for (int c = 1; c <= kCptTableColumns; ++c) {
      grid::WGridPutCellString(kDataTableGrid, c, i, cell_text(c, cpt_table_value(store, k, work, c, i, unit_system)));
    }
  }

  for (int c = 1; c <= kCptTableColumns; ++c) {
    grid::WGridLabelColumn(kDataTableGrid, c, cpt_table_heading(c, unit_system));
    grid::WGridColourColumn(kDataTableGrid, c, -1, c <= kLastMeasuredColumn ? kMeasuredColour : kDerivedColour);
  }
}

}  // namespace cpt
