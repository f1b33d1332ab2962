#pragma once
// The one drawing sequence of the capacity charts. The page chart, the open-pipe chart and
// their printer-page twins are options of it.

#include <span>

#include "model/project_model.h"
#include "results/capacity_charts.h"

namespace results {

enum class ChartKind { capacity, pipe };

struct ChartCall {
  ChartKind kind = ChartKind::capacity;
  bool printerPage = false;  // the twin: one curve, chart t of three on a page
  std::span<const float> x, y;
  int npts = 0, ncurves = 0;
  int item = 0;
  int slot = 1;  // s on the page, t on the printer page
  CurveStyles styles{};
  // The printer page's one curve and the section it belongs to.
  int lineType = 0, colour = 0, thickness = 0, section = 0;
};

void draw_capacity_chart(const model::ProjectModel& project, const ChartCall& call);

}  // namespace results
