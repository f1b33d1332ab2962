#pragma once
// The axial load transfer plot (dialog 145): the axial force along a single pile against level
// over coloured bands of the soil layers it passes, on the page "Plot" (184), and its table of
// depth and axial load on the page "Numeric values" (185). No command opens it.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "resources/names/settlement_charts.h"

namespace results_settlement {

inline constexpr int kLoadTransferDialog = res::settlement_charts::load_transfer_dialog;
inline constexpr int kLoadTransferTabs = res::settlement_charts::load_transfer_tabs;
inline constexpr int kLoadTransferPlotPage = res::settlement_charts::load_transfer_plot_page;
inline constexpr int kLoadTransferPicture = res::settlement_charts::load_transfer_plot_picture;
inline constexpr int kLoadTransferTablePage = res::settlement_charts::load_transfer_table_page;
inline constexpr int kLoadTransferGrid = res::settlement_charts::load_transfer_table_grid;
inline constexpr int kSettlementChartIcon = 2022;

// The force ratios along the pile the plot scales by the head load: r(i) at entry i. Nothing in
// the program fills it, so it holds zeros until a caller (a test) does.
struct AxialLoadTransferTable {
  model::Array<double, model::kMaxNodes> ratio;
};
AxialLoadTransferTable& AXIALLOADTRANSFERTABLE();

// One soil band of the plot, in levels: its top and bottom and its fill colour.
struct LoadTransferBand {
  int layer = 0;
  float top = 0.0f, bottom = 0.0f;
  std::int32_t colour = 0;
};

// What the plot and the table show, worked out before anything is drawn.
struct LoadTransferPlot {
  int segments = 0;            // n, the load increments held within 0 .. 500
  bool has_curve = false;      // r(1) non-zero and every force finite
  std::vector<float> force;    // F(i), i = 1 .. n + 1 (empty without a curve)
  std::vector<float> level;    // Y(i)
  std::vector<double> depth;   // the table's depths, (i - 1) L / n
  std::vector<double> load;    // the table's loads, P r(i) / r(1) (empty without a curve)
  float c = 1.0f;              // the largest absolute force; 1 when that is 0 or there is no curve
  float top = 0.0f, bottom = 0.0f, height = 1.0f;  // T, B and D
  float xr = 0.0f;             // right side of the plot box
  std::vector<LoadTransferBand> bands;
  float level_step = 0.0f;     // b of the level scale
  float force_step = 0.0f;     // s of the force scale
  std::string level_title, force_title, depth_heading, load_heading;
};

LoadTransferPlot load_transfer_plot(const model::ProjectModel& project, const AxialLoadTransferTable& table);

// The level ticks of one kind (step s): from the first multiple at or below T downward.
std::vector<float> load_transfer_level_ticks(float top, float height, float step);

// Draws the plot into picture field 1187 of page 184 (dialog 145 loaded when it is not).
void AXIALLOADTRANSFERRESULTSPLOT(const model::ProjectModel& project);
// Loads dialog 145 on its plot page with icon 2022, draws the plot and fills the table; the
// caller shows it.
void LOADAXIALLOADTRANSFERCURVEDIALOG(const model::ProjectModel& project);

}  // namespace results_settlement
