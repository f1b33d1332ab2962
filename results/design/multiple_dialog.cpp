#include "results_design/multiple_dialog.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <span>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/api.h"
#include "model/limits.h"
#include "plot_curves.h"
#include "results/shown_flags.h"
#include "results_design/results_guard.h"
#include "results_design/design_curves.h"
#include "results_values/capacity_values.h"

namespace results_design {
namespace {

constexpr int kTitleIcon = 2004;
constexpr int kGridLines = 16185078;  // RGB 246, 246, 246
constexpr int kWhite = 16777215;
constexpr int kHidden = 3;
constexpr std::size_t kEntryLength = 128;
constexpr std::string_view kTitle = "Single Axial Design Capacity Plot for Multiple Pile Sections";
constexpr std::string_view kNothingSelected =
    "No pile section has been selected for the plot.Please select at least one pile section to continue.";

struct UnitItems {
  std::string_view shaft;
  std::string_view base;
};

UnitItems unit_items(std::int32_t standard) {
  switch (standard) {
    case 1: return {"Unit Side Resistance - fs", "Unit End Bearing Resistance - fb"};
    case 2: return {"Unit Side Resistance - qs", "Unit End Bearing Resistance - qb"};
    case 5: return {"Ultimate Unit Shaft Resistance - fs", "Ultimate Unit End Bearing Resistance - fb"};
    default: return {"Unit Shaft Resistance - qsk", "Unit End Bearing Resistance - qbk"};
  }
}

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

// The item chosen in the combo, within the standard's list.
std::int32_t chosen_item(std::int32_t items) {
  int item = 0;
  dialogs::WDialogGetMenu(kMultipleItemCombo, item);
  return std::clamp<std::int32_t>(item, 1, std::max<std::int32_t>(items, 1));
}

// Fields 1180 and 1184, the target and the chart of the item for the sections.
void draw_sections(model::ProjectModel& project, const std::vector<int>& sections, std::int32_t item, bool screen) {
  const DesignChartData data = multiple_chart_data(project, item, sections);
  dialogs::WDialogSelect(kMultiplePlotDialog);
  dialogs::WDialogPutDouble(kMinValueField, data.smallest);
  dialogs::WDialogPutDouble(kMaxValueField, std::isfinite(data.largest) ? data.largest : 0.0f);
  prepare_picture(kMultiplePlotDialog, kMultiplePlotPicture, screen);
  MULTIPLEPLOTFUNDARADATA(project, data.chart(), data.smallest, 1.2f * data.largest, item);
}

struct Selection {
  std::vector<int> sections;
  std::int32_t item = 1;
};

// The grid's names and ticks read back, the ticks stored as shown flags and the item as
// MULTIPLEPLOTITEM. Departure: a flag is stored only where its tick changed what it means
// (above 0 charted), where the documented plot stores every tick; because every redraw (a
// curve style changed or closed) reads the grid back, and a file's flag of 2 or -1 would be
// rewritten though no tick was touched.
Selection select_sections(model::ProjectModel& project) {
  Selection s;
  dialogs::WDialogSelect(kMultiplePlotDialog);
  const int count = section_count(project);
  for (int row = 1; row <= count; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(kSectionGrid, 2, row, ticked);
    auto& shown = project.PLOTSETTINGS.SECTIONSHOWN[row];
    shown = results::shown_flag_after(shown, results::shown_flag_filled(results::ShownFlagView::section_grid, row),
                                      results::section_shown, ticked);
    if (ticked == 1) s.sections.push_back(row);
  }
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const auto items = static_cast<std::int32_t>(result_item_names(standard).size());
  s.item = chosen_item(items);
  project.RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM = s.item;
  return s;
}

}  // namespace

std::vector<std::string> result_item_names(std::int32_t standard) {
  std::vector<std::string> names;
  const std::vector<std::string> curves = design_curve_names(standard, false);
  if (curves.empty()) return names;
  const UnitItems units = unit_items(standard);
  names.emplace_back(units.shaft);
  names.emplace_back(units.base);
  names.insert(names.end(), curves.begin(), curves.end());
  names.emplace_back("Effective Vertical Stress");
  return names;
}

std::vector<std::string> result_item_entries(std::int32_t standard) {
  std::vector<std::string> entries;
  const std::vector<std::string> names = result_item_names(standard);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string entry;
    if (number >= 10) entry += static_cast<char>('0' + number / 10);
    entry += static_cast<char>('0' + number % 10);
    entry.append(number >= 10 ? 2 : 4, ' ');
    entry += names[i];
    if (entry.size() > kEntryLength) entry.resize(kEntryLength);
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool multiple_plot_open() { return dialogs::dialog_window_by_id(kMultiplePlotDialog) != platform::Handle::none; }

bool LOADFUNDARAMULTIPLEPLOT(model::ProjectModel& project) {
  if (!results_available(project, ViewKind::capacity)) return false;
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const std::vector<std::string> names = result_item_names(standard);
  auto& stored = project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
  for (std::size_t i = 0; i < names.size(); ++i) stored[static_cast<int>(i) + 1].assign(names[i]);
  const std::vector<std::string> entries = result_item_entries(standard);
  const auto items = static_cast<std::int32_t>(entries.size());

  dialogs::WDialogLoad(kMultiplePlotDialog);
  dialogs::WDialogSelect(kMultiplePlotDialog);
  dialogs::WDialogTitle(kTitle, kTitleIcon);
  std::vector<std::string_view> views(entries.begin(), entries.end());
  // An item kept from a standard with a longer list is the last of this one.
  const std::int32_t item = multiple_plot_item(project);
  dialogs::WDialogPutMenu(kMultipleItemCombo, views, items, item);

  const int count = section_count(project);
  std::vector<int> sections;
  for (int s = 1; s <= count; ++s) sections.push_back(s);
  dialogs::WDialogPutCheckBox(kMultipleActionBox, project.RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG > 0 ? 1 : 0);
  grid::WGridRows(kSectionGrid, count);
  grid::WGridColourLines(kSectionGrid, kGridLines);
  grid::WGridLabelColumn(kSectionGrid, 0, "No");
  // Departure: a section is ticked when its flag is above 0, where the documented plot ticks a
  // flag of 1; the flag is the results page's too, which charts every flag above 0.
  for (int row = 1; row <= count; ++row) {
    grid::WGridPutCellString(kSectionGrid, 1, row, stripped(project.PILESECTIONTABLE.SECTIONNAME[row].view()));
    grid::WGridPutCellCheckBox(kSectionGrid, 2, row, results::section_shown(project.PLOTSETTINGS.SECTIONSHOWN[row]) ? 1 : 0);
    grid::WGridPutCellString(kSectionGrid, 2, row, "Select");
  }
  for (const int column : {1, 2}) grid::WGridColourColumn(kSectionGrid, column, -1, kWhite);
  results::shown_flags_filled(results::ShownFlagView::section_grid,
                              std::span(project.PLOTSETTINGS.SECTIONSHOWN.data(), static_cast<std::size_t>(count)));

  const std::int32_t chosen = chosen_item(items);
  dialogs::WDialogFieldState(kCustomerData, kHidden);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  // The first chart shows every section, ticked or not.
  draw_sections(project, sections, chosen, true);
  return true;
}

bool multiple_plot_selection(model::ProjectModel& project) {
  if (!multiple_plot_open() || !results_current(project, ViewKind::capacity)) return false;
  if (!select_sections(project).sections.empty()) return true;
  warn_nothing_selected(kNothingSelected);
  return false;
}

bool update_multiple_plot(model::ProjectModel& project, PlotForm form) {
  if (!multiple_plot_open() || !results_current(project, ViewKind::capacity)) return false;
  const Selection s = select_sections(project);
  if (s.sections.empty()) {
    warn_nothing_selected(kNothingSelected);
    return false;
  }
  draw_sections(project, s.sections, s.item, form == PlotForm::screen);
  return true;
}

}  // namespace results_design
