// The CPT Plot Layout dialog: the item and x range of the panel last right-clicked. Choosing
// another item shows its values' extremes without storing anything; Apply, OK and the close box
// store what the dialog shows.

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "cpt/import.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/text_fields.h"
#include "dispatch/steps.h"
#include "model/records_project.h"

namespace cpt {
namespace {

constexpr double kNoPointsMin = 3.4028234663852886e38;

std::string_view trailing_trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The panel the dialog works on; a value outside 1 to 5 (never set so by the pick) reads as 1.
int current_panel(const model::ProjectModel& project) {
  const int panel = project.CPTPLOTLAYOUT.PANEL;
  return panel >= 1 && panel <= model::kCptPlotColumns ? panel : 1;
}

// The item's name for the title after a change: its SI list text without "N. ".
std::string_view item_name(std::int32_t item) {
  std::string_view text = cpt_plot_list_text(item, model::kUnitsSI);
  const std::size_t dot = text.find(". ");
  if (dot != std::string_view::npos) text.remove_prefix(dot + 2);
  return trailing_trimmed(text);
}

// The item whose extremes or stored range the dialog shows.
dispatch::steps::ShownEntry& shown_plot_item() {
  static dispatch::steps::ShownEntry entry;
  return entry;
}

}  // namespace

void OPENPLOTSELECTION(const model::ProjectModel& project, std::int32_t unit_system) {
  std::array<std::string_view, kCptListedPlotItems> texts{};
  for (int i = 1; i <= kCptListedPlotItems; ++i)
    texts[static_cast<std::size_t>(i - 1)] = cpt_plot_list_text(i, unit_system);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  const int panel = current_panel(project);
  const std::int32_t item = project.CPTPLOTCOLUMNS[panel];
  dialogs::WDialogTitle(trailing_trimmed(cpt_plot_list_text(item, unit_system)));
  dialogs::WDialogPutMenu(kPlotItemList, texts, kCptListedPlotItems, item);
  int listed = 0;
  dialogs::WDialogGetMenu(kPlotItemList, listed);
  shown_plot_item().shown(listed);
  dialogs::WDialogPutDouble(kPlotMinField, project.CPTPLOTLAYOUT.XMIN[panel]);
  dialogs::WDialogPutDouble(kPlotMaxField, project.CPTPLOTLAYOUT.XMAX[panel]);
}

// The item list puts the new item's extremes at every change, as documented, and stands outside
// the rule of a choice moved back (input/choice_memory.h): it stores nothing until Apply, OK or
// the close box, a panel's layout is a display setting that no result depends on and no unlock
// guards, and the range shown is the one the user reads for the item chosen.
void CLICKPLOTSELECTIONMENU(const capacity::CptWork& work, std::int32_t unit_system) {
  dialogs::WDialogSelect(kPlotLayoutDialog);
  int item = 0;
  dialogs::WDialogGetMenu(kPlotItemList, item);
  // The item shown: the range typed for it stays.
  if (!shown_plot_item().changes_to(item)) return;
  dialogs::WDialogTitle(item_name(item));

  const int n = std::clamp(work.settings.n, 0, model::kMaxCptPoints);
  const auto values = std::make_unique<CptPlotValues>();
  values->fill(std::numeric_limits<float>::quiet_NaN());
  CALCULATECPTPLOTDATA(work, *values, n, item, unit_system);
  // Zeros count; missing points do not.
  double low = kNoPointsMin;
  double high = -kNoPointsMin;
  for (int i = 1; i <= n; ++i) {
    const double v = (*values)[i];
    if (v != v) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (item == kIcItem) {
    low = 1.0;
    high = 4.0;
  }
  if (item == kPermeabilityItem) low = 1e-10;
  if (item == kSbtnItem) high = 8.0;
  dialogs::WDialogPutDouble(kPlotMinField, low);
  dialogs::WDialogPutDouble(kPlotMaxField, high);
}

void CLOSEPLOTSELECTION(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotLayoutDialog);
  int item = 0;
  double low = 0.0;
  double high = 0.0;
  dialogs::WDialogGetMenu(kPlotItemList, item);
  dialogs::WDialogGetDouble(kPlotMinField, low);
  dialogs::WDialogGetDouble(kPlotMaxField, high);
  const int panel = current_panel(project);
  // A list always has a choice; should it ever have none the panel keeps its item.
  if (item >= 1 && item <= kCptListedPlotItems) project.CPTPLOTCOLUMNS[panel] = item;
  project.CPTPLOTLAYOUT.XMIN[panel] = low;
  project.CPTPLOTLAYOUT.XMAX[panel] = high;
}

}  // namespace cpt
