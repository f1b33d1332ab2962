#pragma once
// Display settings of the results views. They belong to the run of the program, not to a
// project: set once at program start, kept across New and Open, never saved.

#include <cstdint>

namespace model {

// The chart choice of the results page.
struct ChartSelection {
  std::int32_t CURRENTCHART;      // 1 .. CHARTCOUNT, the chart a click last chose
  std::int32_t SELECTEDSECTION;   // the pile section the grid tabulates and the legend names
  std::int32_t CHARTCOUNT;        // charts side by side, 1 to 3
  std::int32_t DESIGNACTION;      // 1: draw the design-load lines, 0: not
};

struct ResultsDisplayState {
  ChartSelection CHARTSELECTION;
  // Text size of the results page and its charts, in tenths of the sizes at 10.
  std::int32_t OUTPUTTEXTSCALE;
  // The pipe end condition (PIPEEND) of the section whose design values are being shown.
  std::int32_t CURRENTPIPEEND;
  // How far the load-transfer load-settlement curves go: 1 up to the applied load, 0 beyond it.
  std::int32_t SETTLEMENTCURVEMODE;
};

}  // namespace model
