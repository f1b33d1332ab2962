#pragma once
// The distributions dialog (250, "More Pile Settlement Analysis Results") and its chart: one of
// five quantities along the pile against the depth below the pile top, one curve per listed pile
// length of a section, with the axes exchangeable. The chart reads the dialog's section and plot
// type lists, so dialog 250 must be loaded whenever it draws.

#include <span>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "resources/names/settlement_charts.h"
#include "results_settlement/settlement_chart.h"

namespace results_settlement {

inline constexpr int kDistributionDialog = res::settlement_charts::distributions_dialog;
inline constexpr int kDistributionPicture = res::settlement_charts::distributions_picture;
inline constexpr int kDistributionGrid = res::settlement_charts::distributions_grid;
inline constexpr int kDistributionAxesBox = res::settlement_charts::distributions_exchange_axes_check;
inline constexpr int kDistributionSectionList = res::settlement_charts::distributions_section_menu;
inline constexpr int kDistributionPlotList = res::settlement_charts::distributions_plot_menu;
inline constexpr int kDistributionGridLines = 16185078;  // RGB (246, 246, 246)
inline constexpr int kPlotTypeTextLength = 35;

// The plot type list's items, each cut to 35 characters as the list holds them.
std::vector<std::string> distribution_plot_items();

// The chart's texts and scale decimals for plot type t (1 .. 5), the axes mode
// (DISTRIBUTIONAXESMODE: 1 depth across, any other the quantity across), the unit system and
// the section's name.
struct DistributionTexts {
  std::string title, xTitle, yTitle, legendHeading;
  std::string_view xPlacement = "C";
  int xDecimals = 0, yDecimals = 0;
};
DistributionTexts distribution_texts(int type, int axes, int unitSystem, std::string_view sectionName);

// Matrices of p rows and c columns, column j at (j - 1) p; curve j is drawn through its first
// counts[j] rows. The screen form draws into field 1623 of dialog 250; the bitmap form into the
// current target, after setting the whole target as the graphics area; the printer form is the
// screen form under another name.
void DRAWAFCURVE(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y, int c,
                 int p, std::span<const int> counts, std::span<const LegendText> legend, int unitSystem);
void DRAWAFCURVEBITMAP(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y,
                       int c, int p, std::span<const int> counts, std::span<const LegendText> legend,
                       int unitSystem);
void DRAWAFCURVEHARDCOPY(const model::ProjectModel& project, std::span<const double> x,
                         std::span<const double> y, int c, int p, std::span<const int> counts,
                         std::span<const LegendText> legend, int unitSystem);

// The message when no pile length of the section was solved at the full load.
inline constexpr std::string_view kNoDistributionLengths =
    "No valid pile lengths have been found from the pile settlement analysis. ";

// Opens the dialog: loads it with icon 2022, puts the remembered section (1 when it is beyond
// the project's sections), axes and plot type (1 outside 1 .. 5) into its fields, lists the
// pile lengths solved at the full load, shows it and draws all of them; every listed length
// starts ticked. With no such length (or a length count outside 1 .. 500) it shows the message
// and leaves the dialog hidden. Writes DISTRIBUTIONGRIDROWS and marks each analysed length 1
// (with results) or 0 in the section's DISTRIBUTIONLENGTHLIST; keeps the section it shows in
// DISTRIBUTIONSECTION.
void LOADAFCURVEDIALOG(model::ProjectModel& project);

}  // namespace results_settlement
