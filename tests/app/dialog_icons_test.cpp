// Every icon the program gives a dialog's title bar is one of its resources: WDialogTitle finds
// it, where a missing one would report 1015 and leave the dialog with the program's icon.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_run_driver.h"
#include "cpt/data_table.h"
#include "cpt/import.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "results/output_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/node_curve_tables.h"
#include "services/errors.h"
#include "tools/short_pile_tool.h"
#include "windows/resources.h"

namespace {

struct TitleIcon {
  int icon;
  std::string where;
};

// Each number the program passes to WDialogTitle, by name where its folder names it, else as the
// file writes it; the numbers passed through a variable by the values the variable takes.
const std::vector<TitleIcon>& title_icons() {
  static const std::vector<TitleIcon> icons{
      {app::kAnalyzeIcon, "the Analyze dialog"},
      {cpt::kCptIcon, "the CPT dialogs"},
      {cpt::kDataTableIcon, "the CPT data table and the CPT Manager command"},
      {2040, "the CPT plots' Copying notice (cpt/rows.cpp, through show_copying_notice)"},
      {results::kOutputIcon, "the results window"},
      {2004, "the results dialog (results/results_dialog.cpp), the design views, Edit Plot Setting"},
      {2002, "the t-z calculation text (results/grid_buttons.cpp)"},
      {2020, "the q-z calculation text (results/grid_buttons.cpp)"},
      {results_settlement::kTzTable.icon, "the t-z curves table"},
      {results_settlement::kQzTable.icon, "the q-z curves table"},
      {2002, "the t-z curves window (results/settlement/node_curve_window.cpp)"},
      {2020, "the q-z curves window (results/settlement/node_curve_window.cpp)"},
      {results_settlement::kLoadSettlementIcon, "the load-settlement windows and their table"},
      {2018, "the Fleming window (results/settlement/fleming_window.cpp)"},
      {results_settlement::kSettlementChartIcon, "the settlement charts and the distributions"},
      {2032, "the CPT plots from the results window (results/command_rows.cpp)"},
      {tools::kShortPileIcon, "the short-pile tool's input dialog"},
      {2008, "Analysis Option and the pile lengths for settlement"},
      {2010, "Project Properties"},
      {2045, "Display Settings"},
      {2012, "Material Sets and the older Soil Layer dialog"},
      {2030, "Downdrag Option"},
      {2041, "Soil Layers and a layer's T-Z and Q-Z curve models"},
      {2042, "the design approach dialogs"},
      {2037, "the soil summary"},
      {2038, "the pile summary"},
      {2039, "Define Pile Section"},
      {2043, "End Bearing Option"},
  };
  return icons;
}

TEST(DialogIcons, EveryTitleIconIsAResource) {
  run_support::ensure_run_toolkit();
  dialogs::WDialogLoad(app::kAnalyzeDialog);
  dialogs::WDialogSelect(app::kAnalyzeDialog);
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
  ASSERT_NE(dialog, platform::Handle::none);
  (void)services::ErrorQuery(1);
  for (const TitleIcon& t : title_icons()) {
    SCOPED_TRACE(std::to_string(t.icon) + ", " + t.where);
    EXPECT_NE(windows::IconResourceFind(t.icon), nullptr);
    dialogs::WDialogTitle(std::nullopt, t.icon);
    EXPECT_EQ(services::ErrorQuery(1), 0) << "the title bar keeps the program's icon";
  }
  dialogs::WDialogUnload();
}

}  // namespace
